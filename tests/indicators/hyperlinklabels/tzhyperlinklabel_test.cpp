// tzHyperlinkLabel: its design and defaults, Navigate and the shell, the label's events and the
// double click, the pass-through properties and the persistence.
#include <gtest/gtest.h>

#include "indicators/tzHyperlinkLabel/tzHyperlinkLabel.h"
#include "tests/indicators/hyperlinklabels/label_host.h"
#include "tests/support/round_trip.h"

namespace hyperlinklabels_test {
namespace {

using hyperlinklabels::tzHyperlinkLabel;
using Ids = std::vector<int32_t>;
using V = base::Variant;

// Checks a hosted tzHyperlinkLabel through its properties, its Navigate method and simulated
// presses, using the events, change names and shell requests that the host records. Navigate turns
// URLName and URLDir into text and queues one request, or none when no target is set; a double
// click takes the same path if NavigateOnDoubleClick is on, after the DblClick handler has run.
// Taking the requests empties the queue, so each check sees just what came since the last one. The
// test clock has to be moved on by hand to join presses into a double click or keep them apart.
constexpr const char* kProgId = "Vellacord.tzHyperlinkLabel";

class TzHyperlinkLabelTest : public LabelHost {
  protected:
    // For members called directly on the class, such as Width and GetFont. The cast is unchecked,
    // so e must come from kProgId.
    static std::shared_ptr<tzHyperlinkLabel> Control(const runtime::ExtenderRef& e) {
        return std::static_pointer_cast<tzHyperlinkLabel>(e->ControlObject());
    }
    static V Get(const runtime::ExtenderRef& e, const char* member) {
        return runtime::GetProperty(e, member);
    }
    // Moves in and delivers what is pending first, then presses twice with a short clock step
    // between, so that the second press counts as a double click. A caller that has just clicked
    // must advance the clock beforehand, or the first press here may pair with that click.
    static void DoubleClickAt(HWND hwnd, int x, int y) {
        MoveTo(hwnd, x, y);
        user::PumpPending();
        Press();
        Release();
        kernel::clock::Advance(100);
        Press();
        Release();
    }
};

TEST_F(TzHyperlinkLabelTest, ANewInstanceIsTheDesignAndSavesOnlyItsFontAndBackStyle) {
    auto h1 = Add(kProgId, "h1");
    // Sizes are in twips: 2040 by 345 is 136 by 23 pixels.
    EXPECT_FLOAT_EQ(Control(h1)->Width(), 2040);
    EXPECT_FLOAT_EQ(Control(h1)->Height(), 345);
    EXPECT_EQ(Get(h1, "Caption").ToString(), "Hyperlink Label");
    EXPECT_EQ(Get(h1, "BackStyle").ToInteger(), 0);
    // Unset here means an Integer 0, not an Empty variant or an empty string. Navigate has to
    // treat that 0 as no target, and an unset folder turns into the text "0".
    for (const char* unset : {"URLName", "URLDir", "URLStartupMode"}) {
        V v = Get(h1, unset);
        EXPECT_EQ(v.Type(), base::VarType::Integer) << unset;
        EXPECT_EQ(v.ToInteger(), 0) << unset;
    }
    EXPECT_FALSE(Get(h1, "NavigateOnDoubleClick").ToBool());
    // The value has its high bit set, so as a signed Long it is negative. The cast lets it be
    // compared with the unsigned constant.
    EXPECT_EQ(static_cast<uint32_t>(Get(h1, "BackColor").ToLong()), 0x8000000Fu);
    EXPECT_EQ(static_cast<uint32_t>(Get(h1, "ForeColor").ToLong()), 0x80000012u);
    auto font = Control(h1)->GetFont();
    EXPECT_EQ(font->Name(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(font->Size(), 8.25);
    EXPECT_TRUE(font->Underline());

    auto saved = Save(h1);
    // BackStyle is written although nothing was put: a new instance holds 0, while a bag without
    // the entry loads as 1. Leaving it out would make a new label opaque after a reload.
    EXPECT_EQ(NamesOf(*saved), (std::vector<std::string>{"Font", "BackStyle"}));
    EXPECT_EQ(saved->Find("BackStyle")->ToInteger(), 0);

    // Opaque is the stored default: it is not written, and the reload is opaque.
    runtime::PutProperty(h1, "BackStyle", V(int16_t{1}));
    auto opaque = Save(h1);
    EXPECT_FALSE(opaque->Contains("BackStyle"));
    EXPECT_EQ(Get(Add(kProgId, "h2", opaque.get()), "BackStyle").ToInteger(), 1);
    // An empty bag is not the same as no bag: h1 was made without storage and got 0 from the
    // design, while h3 loads from storage and gets the stored default, 1.
    runtime::PropertyBag empty;
    EXPECT_EQ(Get(Add(kProgId, "h3", &empty), "BackStyle").ToInteger(), 1);
}

TEST_F(TzHyperlinkLabelTest, NavigateAsksTheShellOnlyForATargetThatIsSet) {
    // A name or dir without a value is not put at all, so the control keeps its Integer 0. Other
    // types are turned into text: the number 12345 asks for the file "12345", and 3.5 gives the
    // folder "3.5".
    struct Case {
        const char* what;
        std::optional<V> name;  // none: as a new instance holds it
        std::optional<V> dir;
        std::vector<std::pair<std::string, std::string>> expected;  // file, directory
    } cases[] = {
        {"new", {}, {}, {}},
        {"empty", V(std::string()), {}, {}},
        {"a page",
         V(std::string("http://example.test/page")),
         V(std::string("C:\\docs")),
         {{"http://example.test/page", "C:\\docs"}}},
        {"a number", V(int32_t{12345}), V(std::string("C:\\docs")), {{"12345", "C:\\docs"}}},
        {"a numeric folder", V(std::string("x.txt")), V(3.5), {{"x.txt", "3.5"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto h = Add(kProgId, "h" + std::to_string(++n));
        if (c.name) runtime::PutProperty(h, "URLName", *c.name);
        if (c.dir) runtime::PutProperty(h, "URLDir", *c.dir);
        V result = runtime::CallMethod(h, "Navigate", {});
        // Navigate returns Empty whether or not it asked the shell, so a caller can't tell from
        // the result if anything was opened.
        EXPECT_TRUE(result.IsEmpty()) << c.what;
        auto requests = Requests();
        // Stops the test on a wrong count, since the loop uses the same index for requests and
        // expected.
        ASSERT_EQ(requests.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < requests.size(); ++i) {
            const shell::Request& r = requests[i];
            EXPECT_EQ(r.kind, "shell");
            // The request names the form's container window as its owner.
            EXPECT_EQ(r.hwnd, form->ContainerWindow()) << c.what;
            EXPECT_EQ(r.verb, "open");
            EXPECT_EQ(r.file, c.expected[i].first);
            EXPECT_EQ(r.parameters, "");
            EXPECT_EQ(r.directory, c.expected[i].second);
            EXPECT_EQ(r.show, SW_SHOWNORMAL);
        }
    }
}

TEST_F(TzHyperlinkLabelTest, URLStartupModeNeverChangesTheShowCommand) {
    auto h = Add(kProgId, "h");
    runtime::PutProperty(h, "URLName", V(std::string("a.doc")));
    // The mode is stored and can be read back, but the request still carries SW_SHOWNORMAL.
    runtime::PutProperty(h, "URLStartupMode", V(int16_t{3}));
    runtime::CallMethod(h, "Navigate", {});
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(requests[0].directory, "0");  // the unset folder, as its text
}

// The second press raises DblClick in place of MouseDown, and the second release raises MouseUp
// without another Click.
TEST_F(TzHyperlinkLabelTest, ADoubleClickRaisesTheLabelsEventsAndNavigatesAfterTheHandler) {
    constexpr int32_t kClick = tzHyperlinkLabel::kEventClick;
    constexpr int32_t kDbl = tzHyperlinkLabel::kEventDblClick;
    constexpr int32_t kDown = tzHyperlinkLabel::kEventMouseDown;
    constexpr int32_t kUp = tzHyperlinkLabel::kEventMouseUp;
    auto h = Add(kProgId, "h");
    runtime::PutProperty(h, "URLName", V(std::string("http://first/")));
    MoveTo(h->Window(), 10, 5);
    // Delivers the moves of the entry now, so that the clear below removes them and they don't mix
    // with the presses.
    user::PumpPending();
    raised.clear();
    DoubleClickAt(h->Window(), 10, 5);
    // The moves the runtime delivers with the presses are the label's own; the rest in order.
    std::erase_if(
        raised, [](const RaisedEvent& e) { return e.dispid == tzHyperlinkLabel::kEventMouseMove; });
    EXPECT_EQ(RaisedIds(), (Ids{kDown, kUp, kClick, kDbl, kUp}));
    // With the moves erased, raised[0] is the first MouseDown. It carries button 1, a 0, and then
    // X and Y in twips: 10 * 15 = 150 and 5 * 15 = 75.
    ASSERT_EQ(raised[0].args.size(), 4u);
    EXPECT_EQ(raised[0].args[0].ToInteger(), 1);
    EXPECT_EQ(raised[0].args[1].ToInteger(), 0);
    EXPECT_FLOAT_EQ(raised[0].args[2].ToSingle(), 150);
    EXPECT_FLOAT_EQ(raised[0].args[3].ToSingle(), 75);
    // URLName is set and DblClick was raised, but NavigateOnDoubleClick is still false, so nothing
    // is asked of the shell.
    EXPECT_TRUE(Requests().empty());

    // With the flag the request follows DblClick's handler, which may still change the target.
    runtime::PutProperty(h, "NavigateOnDoubleClick", V::FromBool(true));
    onRaised = [&](const std::string& event, runtime::CallArgs) {
        if (event == "DblClick") {
            // Nothing may be queued yet when the handler runs. The new target put here then shows
            // up in the request, which proves that URLName is read after the handler returns.
            EXPECT_TRUE(shell::TakeRequests().empty());
            runtime::PutProperty(h, "URLName", V(std::string("http://second/")));
        }
    };
    // Keeps the first press of this double click from pairing with the last press of the one
    // before.
    kernel::clock::Advance(1000);
    DoubleClickAt(h->Window(), 10, 5);
    // The handler puts URLName on each DblClick, so it is removed before the checks that follow.
    onRaised = nullptr;
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, "http://second/");

    // A click opens nothing; a disabled label raises nothing and opens nothing.
    kernel::clock::Advance(1000);
    // NavigateOnDoubleClick is still on here, so this shows that a single click does not navigate
    // even then.
    ClickAt(h->Window(), 10, 5);
    EXPECT_TRUE(Requests().empty());
    // The target and the flag both stay set, so being disabled is what stops the events and the
    // request.
    runtime::PutProperty(h, "Enabled", V::FromBool(false));
    kernel::clock::Advance(1000);
    raised.clear();
    MoveTo(h->Window(), 20, 6);
    DoubleClickAt(h->Window(), 20, 6);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(TzHyperlinkLabelTest, EveryPutReportsItsName) {
    auto h = Add(kProgId, "h");
    const std::vector<std::pair<std::string, V>> puts = {
        {"BackColor", V(int32_t{0x0000FF})},
        {"ForeColor", V(int32_t{0x00FF00})},
        {"Enabled", V::FromBool(false)},
        {"BackStyle", V(int16_t{1})},
        {"BorderStyle", V(int16_t{1})},
        {"AutoSize", V::FromBool(true)},
        {"URLName", V(std::string("http://example.test/"))},
        {"URLDir", V(std::string("C:\\work"))},
        {"URLStartupMode", V(int32_t{3})},
        {"Caption", V(std::string("Visit"))},
        {"NavigateOnDoubleClick", V::FromBool(true)},
        {"Appearance", V(int16_t{0})},
    };
    std::vector<std::string> expected;
    for (const auto& [member, value] : puts) {
        runtime::PutProperty(h, member, value);
        // The expected list is built from the member names, so each put must report exactly once,
        // under its own name and in the order of the puts.
        expected.push_back(member);
    }
    // The font is an object, so it goes in by reference and stands outside the table of plain
    // values.
    runtime::PutPropertyRef(h, "Font", V(base::ObjectRef(runtime::StdFont::Create("Arial", 9))));
    expected.push_back("Font");
    EXPECT_EQ(changes, expected);
    changes.clear();
    runtime::CallMethod(h, "Refresh", {});
    EXPECT_TRUE(changes.empty());
    // raised was not cleared after the puts, so this covers them as well as Refresh.
    EXPECT_TRUE(raised.empty());
}

TEST_F(TzHyperlinkLabelTest, TheThirteenNamesAreSavedInOrderAndRoundTrip) {
    test_support::RoundTrip trip{.progId = kProgId, .width = 2040, .height = 345};
    // BackStyle is listed with 0 because that is the value that gets written; 1 is the stored
    // default and would leave no entry.
    trip.stored = {{"BackColor"},
                   {"ForeColor"},
                   {"Enabled"},
                   {"Font"},
                   {"BackStyle", V(int16_t{0})},
                   {"BorderStyle", V(int16_t{1})},
                   {"AutoSize"},
                   {"URLName", V(std::string("http://example.test/"))},
                   {"URLDir", V(std::string("C:\\work"))},
                   {"URLStartupMode", V(int32_t{3})},
                   {"Caption"},
                   {"NavigateOnDoubleClick"},
                   {"Appearance", V(int16_t{0})}};
    test_support::ExpectRoundTrip(*form, trip);

    // The order of the names, with every one of them away from its default.
    auto h = Add(kProgId, "h");
    runtime::PutProperty(h, "BackColor", V(int32_t{1}));
    runtime::PutProperty(h, "ForeColor", V(int32_t{2}));
    runtime::PutProperty(h, "Enabled", V::FromBool(false));
    runtime::PutProperty(h, "BorderStyle", V(int16_t{1}));
    runtime::PutProperty(h, "AutoSize", V::FromBool(true));
    runtime::PutProperty(h, "URLName", V(std::string("a")));
    runtime::PutProperty(h, "URLDir", V(std::string("b")));
    // URLStartupMode takes a string here and a Long above, and both are saved, since the property
    // holds a variant of no fixed type.
    runtime::PutProperty(h, "URLStartupMode", V(std::string("c")));
    runtime::PutProperty(h, "Caption", V(std::string("d")));
    runtime::PutProperty(h, "NavigateOnDoubleClick", V::FromBool(true));
    runtime::PutProperty(h, "Appearance", V(int16_t{0}));
    EXPECT_EQ(
        NamesOf(*Save(h)),
        (std::vector<std::string>{"BackColor", "ForeColor", "Enabled", "Font", "BackStyle",
                                  "BorderStyle", "AutoSize", "URLName", "URLDir", "URLStartupMode",
                                  "Caption", "NavigateOnDoubleClick", "Appearance"}));
}

TEST_F(TzHyperlinkLabelTest, AnOpaqueLabelFillsTheControl) {
    auto h = Add(kProgId, "h");
    // With no caption there is no text that could cover the points read below.
    runtime::PutProperty(h, "Caption", V(std::string()));
    runtime::PutProperty(h, "BackColor", V(int32_t{0x0000FF}));
    // A new label has BackStyle 0, which would let what lies behind show through, so it has to be
    // made opaque for BackColor to fill it.
    runtime::PutProperty(h, "BackStyle", V(int16_t{1}));
    user::PumpPending();
    // One point is near the top left corner and the other near the bottom right of the 136 by 23
    // pixels, so a fill that covered only part of the control would be noticed.
    for (POINT at : {POINT{5, 5}, POINT{130, 20}}) {
        POINT p = at;
        ClientToScreen(h->Window(), &p);
        // The red byte is the low one in BackColor and the high one in the composed pixel, hence
        // 0xFF0000.
        EXPECT_EQ(user::ComposeScreen()->Pixel(p.x, p.y), 0xFF0000u) << at.x;
    }
}

}  // namespace
}  // namespace hyperlinklabels_test
