// The public surface: defaults, storage, the member table's ids, the run-time menu and the About
// form.
#include "host/platform/user/menu.h"
#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/intrinsics/windowless.h"
#include "tests/pickers/calculator/calculator_fixture.h"
#include "tests/support/round_trip.h"

namespace calculator_test {
namespace {

class Properties : public CalculatorHost {
  protected:
    runtime::PropertyBagRef Save(const std::string& name) {
        return form->SaveControl(*form->FindControl(name));
    }
    static std::vector<std::string> Keys(const runtime::PropertyBag& bag) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : bag.Entries()) keys.push_back(k);
        return keys;
    }
};

void ExpectNewDefaults(const tzDDCalculator& c) {
    EXPECT_EQ(c.Value(), 0);
    EXPECT_EQ(c.txtEdit().Text(), "0");
    EXPECT_EQ(c.AppearanceValue(), 1);
    EXPECT_EQ(c.CalcButtonTextColor(), 0x80000012u);
    EXPECT_EQ(c.ForeColorValue(), 0x80000012u);
    EXPECT_EQ(c.DropButtonForeColor(), 0x80000012u);
    EXPECT_EQ(c.BackColorValue(), 0x80000005u);
    EXPECT_EQ(c.BackColor(), 0x80000005u);
    EXPECT_EQ(c.LinkTimeout(), 50);
    EXPECT_TRUE(c.HotTracking());
    EXPECT_EQ(c.DropButtonForeColorOnMouse(), 0xFF0000u);
}

TEST_F(Properties, ANewInstanceAndOneLoadedFromItsSave) {
    auto fresh = Place("calc", nullptr, false);
    ExpectNewDefaults(*fresh);
    EXPECT_EQ(fresh->TxtEditContextMenu(), 0);
    auto saved = Save("calc");
    EXPECT_EQ(Keys(*saved), (std::vector<std::string>{"Font", "MouseIcon"}));
    auto designer = Place("designer", saved.get(), false, 0, 0);
    ExpectNewDefaults(*designer);
    EXPECT_EQ(designer->TxtEditContextMenu(), 0);
    auto running = Place("running", saved.get(), true, 0, 1000);
    ExpectNewDefaults(*running);
    EXPECT_NE(running->TxtEditContextMenu(), 0);
}

TEST_F(Properties, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.tzDDCalculator", .height = 285};
    trip.stored = {
        {"Appearance", base::Variant(int32_t{0})},
        {"CalcButtonTextColor"},
        {"Value", base::Variant(2.5)},
        {"BackColor"},
        {"Font"},
        {"ForeColor"},
        {"Alignment", base::Variant(int32_t{2})},
        {"Locked"},
        {"RightToLeft"},
        {"Enabled"},
        {"MouseIcon"},
        {"MousePointer", base::Variant(int32_t{11})},
        {"LinkItem"},
        {"LinkMode", base::Variant(int32_t{1})},
        {"LinkTimeout", base::Variant(int16_t{75})},
        {"LinkTopic"},
        {"NumberFormat", base::Variant("0.000")},
        {"DropButtonForeColor"},
        {"HotTracking"},
        {"DropButtonForeColorOnMouse"},
    };
    trip.notStored = {"TxtEditContextMenu"};
    test_support::ExpectRoundTrip(*form, trip);
}

TEST_F(Properties, BackColorGoesToTheBoxAndTheControlAndValueIsADouble) {
    auto c = Place("calc", nullptr);
    c->SetBackColorValue(0xFF);
    c->SetValue(2.5);
    auto saved = Save("calc");
    EXPECT_EQ(saved->Find("Value")->Type(), base::VarType::Double);
    auto copy = Place("copy", saved.get(), true, 0, 0);
    EXPECT_EQ(copy->txtEdit().BackColor(), 0xFFu);
    EXPECT_EQ(copy->BackColor(), 0xFFu);
    EXPECT_EQ(copy->Value(), 2.5);
    EXPECT_EQ(Text(*copy), "2.5");
    EXPECT_TRUE(std::count(changes.begin(), changes.end(), "copy.MouseIcon"));  // on load
}

TEST_F(Properties, TheMemberTableIds) {
    const auto& desc = tzDDCalculator::Class();
    const std::pair<const char*, int32_t> members[] = {
        {"Value", 0x6803000D},
        {"NumberFormat", 0x68030003},
        {"LinkExecute", 0x6003002A},
        {"TxtEditContextMenu", 0x40030006},
        {"Appearance", -520},
        {"About", -552},
        {"CalcButtonTextColor", 0x6803000E},
        {"DropButtonForeColorOnMouse", 0x68030000},
    };
    for (const auto& [name, id] : members) EXPECT_EQ(desc.FindDispid(name), id) << name;
    const std::pair<const char*, int32_t> events[] = {
        {"Validate", 1}, {"BeforeCalculatorOpen", 2}, {"AfterCalculatorClose", 3}, {"Change", 4}};
    for (const auto& [name, id] : events) {
        auto event = desc.FindEvent(std::string_view(name));
        ASSERT_TRUE(event) << name;
        EXPECT_EQ(event->dispid, id) << name;
    }
    std::set<std::string> names;
    for (const auto& m : desc.members) names.insert(m.name);
    EXPECT_EQ(names.size(), 26u);
    EXPECT_EQ(desc.events.size(), 12u);
}

TEST_F(Properties, TheControlDestroysOnlyTheMenuItMade) {
    auto c = Place("calc", nullptr);
    runtime::PropertyBag bag;
    auto loaded = Place("loaded", &bag, true, 0, 0);
    auto own = static_cast<HMENU>(loaded->TxtEditContextMenu());
    HMENU foreign = CreatePopupMenu();
    runtime::PutProperty(loaded, "TxtEditContextMenu",
                         base::Variant(static_cast<int32_t>(foreign)));
    EXPECT_EQ(loaded->TxtEditContextMenu(), static_cast<int32_t>(foreign));
    c->SetTxtEditContextMenu(static_cast<int32_t>(foreign));
    form->FindControl("calc")->Destroy();
    form->FindControl("loaded")->Destroy();
    EXPECT_TRUE(IsMenu(foreign));
    EXPECT_FALSE(IsMenu(own));
    DestroyMenu(foreign);
}

TEST_F(Properties, PutsReportTheirNames) {
    auto c = Place("calc", nullptr);
    changes.clear();
    c->SetValue(3);
    c->SetAlignmentValue(1);
    c->SetHotTracking(false);
    c->SetEnabledValue(false);
    EXPECT_EQ(changes,
              (Strings{"calc.Value", "calc.Alignment", "calc.HotTracking", "calc.Enabled"}));
    c->SetTxtEditContextMenu(5);
    EXPECT_EQ(changes.size(), 4u);  // the public variable reports nothing
}

TEST_F(Properties, AlignmentAtRunTimeRegistersTheContextMenuOnce) {
    runtime::PropertyBag bag;
    auto c = Place("calc", &bag);
    HWND text = TextWindow(*c);
    const std::string count = ddcalc::CountName(static_cast<int32_t>(text));
    const int32_t before = static_cast<int32_t>(GetPropA(text, count.c_str()));
    c->SetAlignmentValue(2);  // the second registration is refused and changes nothing
    EXPECT_EQ(static_cast<int32_t>(GetPropA(text, count.c_str())), before);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Properties, AboutShowsTheAboutFormModally) {
    auto c = Place("calc", nullptr);
    std::string caption;
    RECT frame{};
    std::pair<float, float> scale;
    bool imageBordered = false, closeCancels = false;
    std::string closeCaption;
    int turns = 0;
    user::SetIdleHook([&] {
        if (++turns > 1) return false;
        auto about = runtime::intrinsics::Form::ActiveForm();
        if (!about) return false;
        caption = about->Caption();
        GetClientRect(static_cast<HWND>(about->hWnd()), &frame);
        scale = {about->Host().ScaleWidth(), about->Host().ScaleHeight()};
        auto image = std::dynamic_pointer_cast<runtime::intrinsics::Image>(
            runtime::intrinsics::FindControl(about->Host(), "Image1"));
        imageBordered = image && image->BorderStyle() == 1 && image->Left() == 120 &&
                        image->Width() == 920 && image->Height() == 1650;
        auto close = std::dynamic_pointer_cast<runtime::intrinsics::CommandButton>(
            runtime::intrinsics::FindControl(about->Host(), "cmdClose"));
        if (close) {
            closeCaption = close->Caption();
            closeCancels = close->Cancel() && close->Left() == 4015 && close->Top() == 1260;
        }
        user::input::Key(VK_ESCAPE, true);  // the cancel button closes it
        user::input::Key(VK_ESCAPE, false);
        return true;
    });
    runtime::CallMethod(c, "About");
    user::SetIdleHook(nullptr);
    EXPECT_EQ(caption, ddcalc::kAboutCaption);
    EXPECT_EQ(caption.rfind("About tzDDCalculator ", 0), 0u);
    EXPECT_EQ(frame.right, 5580 / 15);  // the client area
    EXPECT_EQ(frame.bottom, 1860 / 15);
    EXPECT_EQ(scale, (std::pair<float, float>{5580, 1860}));
    EXPECT_TRUE(imageBordered);
    EXPECT_EQ(closeCaption, "&Close");
    EXPECT_TRUE(closeCancels);
    EXPECT_EQ(runtime::intrinsics::Form::LoadedCount(), 0);
}

}  // namespace
}  // namespace calculator_test
