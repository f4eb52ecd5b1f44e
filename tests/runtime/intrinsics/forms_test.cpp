// Forms (load, modal show, unload, activation, key preview), buttons and menus.
#include "host/platform/user/answers.h"
#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/intrinsics/menu.h"
#include "host/runtime/intrinsics/textbox.h"
#include "host/runtime/intrinsics/windowless.h"
#include "tests/runtime/intrinsics/fixture.h"

namespace intrinsics_test {
namespace {

using namespace runtime::intrinsics;

// Drives forms, buttons and menus with simulated input and checks the events, focus, geometry and
// pixels that result. The Forms fixture adds a dialog beside the host's own form. Its handler
// first logs each event as "name.event" in formEvents, then passes it to onFormEvent, where a test
// can write to the arguments to cancel a key or an unload. Show(1) blocks its caller, so a modal
// test must set up a timer or idle hook beforehand to close the dialog from inside. The Buttons
// tests need just the host form and its event log.
class Forms : public IntrinsicHost {
  protected:
    void SetUp() override {
        IntrinsicHost::SetUp();
        user::answers::Clear();
        dialog = Form::New("dlgPick", 200, 100);
        dialog->SetEventHandler([this](Form& f, const std::string& event, runtime::CallArgs args) {
            formEvents.push_back(f.Name() + "." + event);
            if (onFormEvent) onFormEvent(event, args);
        });
    }
    void TearDown() override {
        // The hooks go first: they may capture locals of a finished test, and the Unload below
        // raises QueryUnload and Unload, which a leftover hook could cancel.
        onFormEvent = nullptr;
        user::SetIdleHook(nullptr);
        if (dialog->Loaded()) {
            // Control handlers capture test locals as well, so they are detached before unloading
            // can raise anything more.
            runtime::intrinsics::WireEvents(dialog->Host(), nullptr);
            dialog->Unload();
        }
        dialog.reset();
        user::answers::Clear();
        IntrinsicHost::TearDown();
    }
    // A control on the dialog (loaded first).
    template <class T>
    std::shared_ptr<T> OnDialog(const std::string& name, float left, float top) {
        // Controls need a loaded form to sit on. The first call logs "dlgPick.Load"; a later Show
        // does not log it again.
        dialog->Load();
        runtime::Placement p;
        p.name = name;
        p.left = left;
        p.top = top;
        return Create<T>(dialog->Host(), p);
    }
    FormRef dialog;
    std::vector<std::string> formEvents;
    std::function<void(const std::string&, runtime::CallArgs)> onFormEvent;
};

// The click handler calls Show(1) and stays inside it while the modal loop delivers timer events.
// The third tick hides the dialog, which lets Show return into the handler, so the tick count
// recorded there is exactly 3.
TEST_F(Forms, ModalShowReturnsAfterHideWhileTimersKeepFiring) {
    auto open = Add<CommandButton>("cmdOpen", 0, 0);
    auto timer = OnDialog<Timer>("tmrTick", 0, 0);
    timer->SetInterval(100);
    int ticks = 0;
    runtime::intrinsics::WireEvents(dialog->Host(),
                                    [&](Intrinsic&, const std::string& event, runtime::CallArgs) {
                                        // The name is tested first, so other events do not advance
                                        // the count.
                                        if (event == "Timer" && ++ticks == 3) dialog->Hide();
                                    });
    std::vector<std::string> order;
    onEvent = [&](Intrinsic& source, const std::string& event, runtime::CallArgs) {
        if (source.Name() != "cmdOpen" || event != "Click") return;
        order.push_back("show");
        dialog->Show(1);
        order.push_back("returned after " + std::to_string(ticks));
    };
    ClickAt(open->Window(), 5, 5);
    EXPECT_EQ(order, (std::vector<std::string>{"show", "returned after 3"}));
    EXPECT_FALSE(dialog->Visible());
    // Hide ends the modal state but does not unload the form.
    EXPECT_TRUE(dialog->Loaded());
    // The host form, disabled during a modal show, must be usable again.
    EXPECT_TRUE(IsWindowEnabled(form->ContainerWindow()));
}

TEST_F(Forms, ScriptClicksInsideTheModalForm) {
    auto ok = OnDialog<CommandButton>("cmdOK", 150, 150);
    runtime::intrinsics::WireEvents(
        dialog->Host(), [&](Intrinsic& source, const std::string& event, runtime::CallArgs) {
            if (source.Name() == "cmdOK" && event == "Click") {
                dialog->Unload();
            }
        });
    bool clicked = false;
    // Runs from within Show(1), the one place where the test can act while its own code is
    // blocked. The flag is set before the click, so a nested run of the hook would return at once
    // and not click twice.
    user::SetIdleHook([&] {
        if (clicked) return false;
        clicked = true;
        EXPECT_FALSE(IsWindowEnabled(form->ContainerWindow()));
        ClickAt(ok->Window(), 5, 5);
        return true;
    });
    dialog->Show(1);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(dialog->Loaded());
    // Load comes from OnDialog and Activate from Show. Unloading from the button's own click
    // handler ends the modal show.
    EXPECT_EQ(formEvents, (std::vector<std::string>{"dlgPick.Load", "dlgPick.Activate",
                                                    "dlgPick.QueryUnload", "dlgPick.Unload"}));
}

TEST_F(Forms, QueryUnloadAndUnloadMayCancel) {
    struct Case {
        std::string cancelIn;
        bool unloaded;
    };
    // The empty name matches no event, so the third case cancels nothing and the unload goes
    // through. The two cancelled cases leave the dialog loaded for the next round.
    for (const Case& c : {Case{"QueryUnload", false}, Case{"Unload", false}, Case{"", true}}) {
        dialog->Show();
        onFormEvent = [cancelIn = c.cancelIn](const std::string& event, runtime::CallArgs args) {
            // The first argument is the cancel flag, passed by reference: a nonzero value keeps
            // the form loaded and makes Unload return false.
            if (event == cancelIn) args[0].Assign(base::Variant(int16_t{1}));
        };
        EXPECT_EQ(dialog->Unload(), c.unloaded) << c.cancelIn;
        EXPECT_EQ(dialog->Loaded(), !c.unloaded);
        onFormEvent = nullptr;
    }
    dialog->Show();
    // Starts at a value that would show up in the check below if QueryUnload were not raised.
    int16_t mode = -1;
    onFormEvent = [&](const std::string& event, runtime::CallArgs args) {
        if (event == "QueryUnload") mode = args[1].Deref().ToInteger();
    };
    // Closing through the window message, not Unload, must report the control menu as the reason
    // in the second argument.
    SendMessageA(static_cast<HWND>(dialog->hWnd()), WM_CLOSE, 0, 0);
    EXPECT_EQ(mode, kUnloadFormControlMenu);
    EXPECT_FALSE(dialog->Loaded());
}

TEST_F(Forms, ActivationMovesBetweenForms) {
    auto other = Form::New("frmOther", 100, 100);
    // Both forms write to one log, so it shows how their events interleave: the new form loads
    // before the old one is deactivated, and is activated after that.
    other->SetEventHandler([&](Form& f, const std::string& event, runtime::CallArgs) {
        formEvents.push_back(f.Name() + "." + event);
    });
    dialog->Show();
    other->Show();
    EXPECT_EQ(Form::ActiveForm(), other);
    EXPECT_EQ(formEvents,
              (std::vector<std::string>{"dlgPick.Load", "dlgPick.Activate", "frmOther.Load",
                                        "dlgPick.Deactivate", "frmOther.Activate"}));
    // TearDown unloads only the dialog, so this form has to be unloaded here.
    other->Unload();
}

TEST_F(Forms, KeyPreviewSeesKeysFirstAndMayCancelThem) {
    auto ok = OnDialog<CommandButton>("cmdOK", 0, 0);
    dialog->SetKeyPreview(true);
    dialog->Show();
    onFormEvent = [](const std::string& event, runtime::CallArgs args) {
        // Setting the key code to 0 swallows the character: the button still gets KeyDown and
        // KeyUp but no KeyPress.
        if (event == "KeyPress") args[0].Assign(base::Variant(int16_t{0}));
    };
    std::vector<std::string> seen;
    ok->SetEventHandler(
        [&](Intrinsic&, const std::string& event, runtime::CallArgs) { seen.push_back(event); });
    ok->SetFocus();
    // Drops whatever taking the focus has raised, leaving only the events of the key.
    seen.clear();
    Type('A');
    EXPECT_EQ(seen, (std::vector<std::string>{"KeyDown", "KeyUp"}));
    EXPECT_EQ(std::count(formEvents.begin(), formEvents.end(), "dlgPick.KeyPress"), 1);
}

TEST_F(Forms, PlacementInScreenTwipsAndLateBoundMembers) {
    dialog->Load();
    dialog->SetBorderStyle(0);
    // Positions are in twips, 15 to a pixel: 1500 is 100 pixels and 750 is 50, so no rounding to
    // pixels disturbs the values read back.
    dialog->SetLeft(1500);
    dialog->SetTop(750);
    EXPECT_FLOAT_EQ(dialog->Left(), 1500);
    EXPECT_FLOAT_EQ(dialog->Top(), 750);
    runtime::PutProperty(dialog, "Caption", base::Variant("Pick"));
    EXPECT_EQ(runtime::GetProperty(dialog, "Caption").ToString(), "Pick");
    runtime::PutProperty(dialog, "BackColor", base::Variant(int32_t{0xFF}));
    EXPECT_EQ(dialog->Host().BackColor(), 0xFFu);
    EXPECT_THROW(dialog->SetBorderStyle(6), base::Error);
    for (int16_t style = 0; style <= 5; ++style) {
        dialog->SetBorderStyle(style);
        RECT client{};
        GetClientRect(static_cast<HWND>(dialog->hWnd()), &client);
        EXPECT_EQ(client.right, 200) << style;  // the frame grows outwards
        EXPECT_EQ(client.bottom, 100) << style;
        // The client area stays 200 pixels, 3000 twips, so only the frameless style 0 has an outer
        // width of exactly that.
        EXPECT_EQ(dialog->Width() > 200 * 15, style != 0) << style;
    }
    runtime::CallMethod(dialog, "Show");
    EXPECT_TRUE(dialog->Visible());
    // Without a frame the outer size equals the client size, so the aligned bar can be checked
    // against the form's own width and height.
    dialog->SetBorderStyle(0);
    auto bar = OnDialog<PictureBox>("picBar", 0, 0);
    bar->SetAlign(2);  // bottom
    dialog->SetWidth(300 * 15);
    dialog->SetHeight(150 * 15);
    EXPECT_FLOAT_EQ(bar->Width(), 300 * 15);
    EXPECT_FLOAT_EQ(bar->Top() + bar->Height(), 150 * 15);
    auto menu = OnDialog<Menu>("mnuEdit", 0, 0);
    auto copy = menu->AddItem("mnuCopy", "&Copy");
    std::vector<std::string> clicked;
    copy->SetEventHandler(
        [&](Intrinsic&, const std::string& event, runtime::CallArgs) { clicked.push_back(event); });
    user::answers::PushMenuAnswer(1);
    // The second argument is left out; the two after it give the position.
    runtime::CallMethod(dialog, "PopupMenu",
                        {base::Variant(std::static_pointer_cast<base::Object>(menu)),
                         runtime::Missing(), base::Variant(10.0f), base::Variant(10.0f)});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Click"}));
    // The menu item lives on with the dialog until TearDown, while the handler refers to a local
    // vector.
    copy->SetEventHandler(nullptr);
}

class Buttons : public IntrinsicHost {};

TEST_F(Buttons, CommandButtonClicksByMouseSpaceAndDefault) {
    auto button = Add<CommandButton>("cmdGo", 0, 0);
    auto other = Add<CommandButton>("cmdOther", 0, 600);
    ClickAt(button->Window(), 5, 5);
    // Focus arrives between the press and the release, and Click comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"cmdGo.MouseDown", "cmdGo.GotFocus",
                                                "cmdGo.MouseUp", "cmdGo.Click"}));
    events.clear();
    Type(VK_SPACE);
    EXPECT_EQ(Count("cmdGo.Click"), 1);
    MoveTo(button->Window(), 5, 5);  // a press released outside clicks nothing
    user::input::MouseButton(1, true);
    MoveTo(button->Window(), 300, 300);
    user::input::MouseButton(1, false);
    EXPECT_EQ(Count("cmdGo.Click"), 1);
    button->SetDefault(true);
    other->SetDefault(true);
    // Only one button can be the default: setting the second cleared the first.
    EXPECT_FALSE(button->Default());
    EXPECT_TRUE(PressDefaultButton(*form, false));
    EXPECT_EQ(Count("cmdOther.Click"), 1);
    // With true the Cancel button is asked for, and none has been set yet.
    EXPECT_FALSE(PressDefaultButton(*form, true));
    Type(VK_TAB);
    EXPECT_EQ(GetFocus(), other->Window());

    auto text = Add<TextBox>("txtName", 0, 1200);
    button->SetCancel(true);
    text->SetFocus();
    Type(VK_RETURN);
    // A single-line text box does not keep Return, so the default button gets its second click;
    // Escape likewise goes to the Cancel button.
    EXPECT_EQ(Count("cmdOther.Click"), 2);
    Type(VK_ESCAPE);
    EXPECT_EQ(Count("cmdGo.Click"), 2);
    text->SetMultiLine(true);
    Type(VK_RETURN);
    EXPECT_EQ(Count("cmdOther.Click"), 2);
    // One line break only: the Return typed while the box was single-line left no text.
    EXPECT_EQ(text->Text(), "\r\n");
}

TEST_F(Buttons, GraphicalButtonShowsItsPictures) {
    auto solid = [](uint32_t rgb) {
        auto surface = std::make_shared<gdi::Surface>(10, 10, rgb);
        return runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(surface));
    };
    form->SetScaleMode(runtime::kScalePixels);
    auto button = Add<CommandButton>("cmdPic", 0, 0, 100, 40);
    button->SetStyle(1);
    button->SetBackColor(0x0000FF00);
    button->SetPicture(solid(0xFF0000));
    button->SetDownPicture(solid(0x0000FF));
    button->SetDisabledPicture(solid(0x808080));
    auto pixel = [&](int x, int y) {
        // The composed screen is read in screen coordinates, so the client point is converted
        // first.
        POINT p{x, y};
        ClientToScreen(button->Window(), &p);
        return user::ComposeScreen()->Pixel(p.x, p.y);
    };
    // A 10 x 10 picture centred on the 100 x 40 face spans x 45 to 54 and y 15 to 24, so (50, 20)
    // hits it and (10, 10) hits the bare face.
    EXPECT_EQ(pixel(50, 20), 0xFF0000u);
    EXPECT_EQ(pixel(10, 10), 0x00FF00u);  // BackColor
    MoveTo(button->Window(), 5, 5);
    user::input::MouseButton(1, true);
    EXPECT_EQ(pixel(51, 21), 0x0000FFu);
    user::input::MouseButton(1, false);
    button->SetEnabled(false);
    EXPECT_EQ(pixel(50, 20), 0x808080u);
    button->SetStyle(0);
    EXPECT_EQ(pixel(10, 10), 0xD4D0C8u);  // the standard face ignores BackColor
}

TEST_F(Buttons, CheckBoxCyclesAndOptionButtonsFormGroups) {
    auto check = Add<CheckBox>("chkOn", 0, 0);
    ClickAt(check->Window(), 5, 5);
    EXPECT_EQ(check->Value(), 1);
    ClickAt(check->Window(), 5, 5);  // the second press is a double click: still a click
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(Count("chkOn.Click"), 2);
    Type(VK_SPACE);  // it has the focus from the clicks
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(Count("chkOn.Click"), 3);
    check->SetValue(2);
    // Setting the value from code raises Click just as the mouse does. Values run from 0 to 2, so
    // 3 throws.
    EXPECT_EQ(Count("chkOn.Click"), 4);
    EXPECT_THROW(check->SetValue(3), base::Error);

    auto frame = Add<Frame>("fraGroup", 0, 1500, 3000, 1500);
    auto a = Add<OptionButton>("optA", 0, 0);
    auto b = Add<OptionButton>("optB", 0, 300);
    auto c = Add<OptionButton>("optC", 150, 300, {}, {}, frame.get());
    c->SetValue(true);
    a->SetValue(true);
    ClickAt(b->Window(), 5, 5);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    EXPECT_TRUE(c->Value());  // another container, another group
    Type(VK_UP);              // b has the focus: the arrow selects a
    EXPECT_TRUE(a->Value());
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(GetFocus(), a->Window());
}

TEST_F(Buttons, AccessKeysClickButtonsAndLabelsFocusTheNextControl) {
    auto label = Add<Label>("lblName", 0, 0);
    label->SetCaption("&Name");
    label->SetTabIndex(0);
    auto text = Add<TextBox>("txtName", 0, 300);
    text->SetTabIndex(1);
    auto go = Add<CommandButton>("cmdGo", 0, 900);
    go->SetCaption("&Go");
    go->SetTabIndex(2);
    // A label cannot take the focus, so its key passes it to the next control in tab order, the
    // text box at 1. Case does not matter.
    EXPECT_TRUE(PressAccessKey(*form, 'n'));
    EXPECT_EQ(GetFocus(), text->Window());
    EXPECT_TRUE(PressAccessKey(*form, 'G'));
    EXPECT_EQ(Count("cmdGo.Click"), 1);
    // The ampersand now counts as plain text, so N no longer belongs to anything.
    label->SetUseMnemonic(false);
    EXPECT_FALSE(PressAccessKey(*form, 'N'));
    EXPECT_FALSE(PressAccessKey(*form, 'Q'));
}

TEST_F(Buttons, PopupMenuRaisesTheChosenItemsClickWithItsIndex) {
    auto menu = Add<Menu>("mnuScale", 0, 0);
    for (int16_t i = 0; i < 4; ++i) {
        menu->AddItem("mnuScaleMode", "Mode " + std::to_string(i), i);
    }
    // A disabled item keeps its place in the numbering, so answer 3 still means the third item.
    menu->Items()[1]->SetEnabled(false);
    user::answers::PushMenuAnswer(3);  // commands count from 1: the third item, Index 2
    auto chosen = PopupMenu(*menu, POINT{10, 10});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Index(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"mnuScale.Click", "mnuScaleMode.Click(2)"}));
    events.clear();
    EXPECT_FALSE(PopupMenu(*menu));  // unanswered: cancelled
    // The menu's own Click is raised before a choice is made, so it appears even when nothing is
    // chosen.
    EXPECT_EQ(events, (std::vector<std::string>{"mnuScale.Click"}));
}

}  // namespace
}  // namespace intrinsics_test
