// tyHyperlinkLabel: its defaults, hover by capture, the shell request on every release, the hover
// look on a copy of the font, the puts and the persistence.
#include <gtest/gtest.h>

#include "indicators/tyHyperlinkLabel/tyHyperlinkLabel.h"
#include "tests/indicators/hyperlinklabels/label_host.h"
#include "tests/support/round_trip.h"

namespace hyperlinklabels_test {
namespace {

using hyperlinklabels::tyHyperlinkLabel;
using Ids = std::vector<int32_t>;
using V = base::Variant;

// Drives a hosted tyHyperlinkLabel with pointer moves, presses and property puts, then compares
// what the host recorded: events in raised, property names in changes, and the shell's requests.
// These records build up during a test, so raised is cleared, or the requests are taken, before
// the step being measured. Pointer positions go in as pixels and come back in the events as twips,
// 15 to the pixel. A hover begins with a move into the control, which takes the capture and keeps
// it until a move lands outside.
constexpr const char* kProgId = "Vellacord.tyHyperlinkLabel";
constexpr int32_t kClick = tyHyperlinkLabel::kEventClick;
constexpr int32_t kDbl = tyHyperlinkLabel::kEventDblClick;
constexpr int32_t kDown = tyHyperlinkLabel::kEventMouseDown;
constexpr int32_t kMove = tyHyperlinkLabel::kEventMouseMove;
constexpr int32_t kUp = tyHyperlinkLabel::kEventMouseUp;
constexpr int32_t kResize = tyHyperlinkLabel::kEventResize;
constexpr int32_t kOver = tyHyperlinkLabel::kEventOnMouseOver;
constexpr int32_t kOut = tyHyperlinkLabel::kEventOnMouseOut;

class TyHyperlinkLabelTest : public LabelHost {
  protected:
    // Gives the tests the members they call directly on the class, such as HoverActive and Label.
    // The cast is not checked at run time, so e must have been made from kProgId.
    static std::shared_ptr<tyHyperlinkLabel> Control(const runtime::ExtenderRef& e) {
        return std::static_pointer_cast<tyHyperlinkLabel>(e->ControlObject());
    }
    // A y1 with a URL, hovered.
    runtime::ExtenderRef Hovered(const std::string& url = "http://x/",
                                 const std::string& name = "y1") {
        // The URL is put and the pointer moved in before the two records are cleared, so a test
        // that starts here sees neither the URL change nor the MouseMove and OnMouseOver of the
        // entry.
        auto y = Add(kProgId, name);
        runtime::PutProperty(y, "URL", V(url));
        MoveTo(y->Window(), 10, 5);
        raised.clear();
        changes.clear();
        return y;
    }
};

TEST_F(TyHyperlinkLabelTest, ANewInstanceTakesItsNameAsCaptionAndStoresNothing) {
    auto y1 = Add(kProgId, "y1");
    RECT r{};
    GetWindowRect(y1->Window(), &r);
    // 151 by 17 pixels is 2265 by 255 twips, the size the round trip below gives.
    EXPECT_EQ(r.right - r.left, 151);
    EXPECT_EQ(r.bottom - r.top, 17);
    EXPECT_EQ(runtime::GetProperty(y1, "Caption").ToString(), "y1");
    EXPECT_EQ(runtime::GetProperty(y1, "URL").ToString(), "");
    EXPECT_EQ(runtime::GetProperty(y1, "Action").ToLong(), 0);
    EXPECT_EQ(Control(y1)->MousePointer(), 99);
    // An empty bag means that the caption taken from the name counts as a default and is not
    // written.
    EXPECT_TRUE(Save(y1)->Empty());
    struct Id {
        const char* member;
        int32_t dispid;
    } ids[] = {{"BorderStyle", -504}, {"Caption", -518}, {"Enabled", -514}, {"Font", -512}};
    // The negative ids are the standard dispids of OLE stock properties, so a host can find these
    // members by number as well as by name.
    for (const Id& id : ids) EXPECT_EQ(runtime::GetIDsOfNames(y1, id.member), id.dispid);

    runtime::PropertyBag stored;
    // The bag holds the action under DefaultAction, while the member is called Action. It has no
    // Caption entry, so the caption still falls back to the name, y7.
    stored.Set("DefaultAction", V(int32_t{2}));
    auto y7 = Add(kProgId, "y7", &stored);
    EXPECT_EQ(runtime::GetProperty(y7, "Action").ToLong(), 2);
    EXPECT_EQ(runtime::GetProperty(y7, "Caption").ToString(), "y7");
}

TEST_F(TyHyperlinkLabelTest, HoverFollowsTheMovesUnderTheCapture) {
    auto y1 = Add(kProgId, "y1");
    // The steps share one control and build on each other: the capture left by one move decides
    // whether the next is heard. The control is 151 by 17 pixels, yet x = 151 and y = 17 still
    // count as over, so both far edges are inclusive and x = 152 is the first column outside.
    struct Step {
        int x, y;
        Ids ids;
        float ex, ey;  // the MouseMove's X and Y, when one comes
    } steps[] = {
        {10, 5, {kMove, kOver}, 150, 75},
        {151, 16, {kMove}, 2265, 240},
        {150, 17, {kMove}, 2250, 255},
        {152, 5, {kMove, kOut}, 2280, 75},
        {10, 5, {kMove, kOver}, 150, 75},
        {-3, 5, {kMove, kOut}, -45, 75},
        {-10, 5, {}, 0, 0},
    };
    for (const Step& s : steps) {
        raised.clear();
        MoveTo(y1->Window(), s.x, s.y);
        EXPECT_EQ(RaisedIds(), s.ids) << s.x << "," << s.y;
        // The step to x = -10 follows one that already left, so the capture is gone and no event
        // arrives. There is then no raised[0] to read.
        if (s.ids.empty()) continue;
        // MouseMove comes first in each list that is not empty, with X and Y as its third and
        // fourth arguments. For x = 151 that gives 151 * 15 = 2265.
        EXPECT_FLOAT_EQ(raised[0].args[2].ToSingle(), s.ex) << s.x;
        EXPECT_FLOAT_EQ(raised[0].args[3].ToSingle(), s.ey) << s.x;
        // A lone MouseMove means the pointer was over already and still is, so OnMouseOut as the
        // last id is the one sign of leaving.
        const bool over = s.ids.back() != kOut;
        EXPECT_EQ(Control(y1)->HoverActive(), over) << s.x;
        EXPECT_EQ(GetCapture() == y1->Window(), over) << s.x;
    }
}

// In the double click the second press raises DblClick in place of MouseDown, and its release
// raises MouseUp and OnMouseOver but no Click. The request hangs on the release and not on Click,
// which is why that case expects two requests from one Click.
TEST_F(TyHyperlinkLabelTest, EveryReleaseReannouncesTheHoverAndOpensTheURL) {
    struct Case {
        const char* what;
        std::string url;
        int button;
        bool doubleClick;
        Ids ids;
        size_t requests;
    } cases[] = {
        {"left", "http://x/", 1, false, {kDown, kUp, kOver, kClick}, 1},
        {"right", "http://x/", 2, false, {kDown, kUp, kOver, kClick}, 1},
        {"double", "http://x/", 1, true, {kDown, kUp, kOver, kClick, kDbl, kUp, kOver}, 2},
        {"empty URL", "", 1, false, {kDown, kUp, kOver, kClick}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each case a control name of its own, y1 to y4.
        auto y1 = Hovered(c.url, "y" + std::to_string(++n));
        Press(c.button);
        Release(c.button);
        if (c.doubleClick) {
            // A short step of the test clock, so that the second press pairs with the first as a
            // double click.
            kernel::clock::Advance(100);
            Press(c.button);
            Release(c.button);
        }
        EXPECT_EQ(RaisedIds(), c.ids) << c.what;
        // The capture must outlast the release, or the control would miss the move that takes the
        // pointer out.
        EXPECT_EQ(GetCapture(), y1->Window()) << c.what;
        auto requests = Requests();
        ASSERT_EQ(requests.size(), c.requests) << c.what;
        for (const shell::Request& r : requests) {
            EXPECT_EQ(r.hwnd, 0u);
            EXPECT_EQ(r.verb, "Open");
            EXPECT_EQ(r.file, c.url);
            EXPECT_EQ(r.parameters, "");
            EXPECT_EQ(r.directory, "");
            EXPECT_EQ(r.show, SW_SHOWNORMAL);
        }
        y1->Destroy();
        // Without this wait the first press of the next case could count as the second half of a
        // double click. The pointer also goes back outside, so the next hover starts with a real
        // entry.
        kernel::clock::Advance(1000);
        user::input::MouseMove(1000, 700);
    }
}

TEST_F(TyHyperlinkLabelTest, TheRequestComesBeforeClick) {
    auto y1 = Hovered();
    // The 99 can't pass for a real count: if Click is never raised, the test fails instead of
    // passing by chance.
    size_t requestsAtClick = 99;
    onRaised = [&](const std::string& event, runtime::CallArgs) {
        // Taking the requests inside the handler fixes the order: the one request must already be
        // queued when Click runs.
        if (event == "Click") requestsAtClick = shell::TakeRequests().size();
    };
    Press();
    Release();
    EXPECT_EQ(requestsAtClick, 1u);
}

TEST_F(TyHyperlinkLabelTest, ACaptureTakenAwayGivesOnMouseOutAtTheNextMove) {
    auto y1 = Add(kProgId, "y1");
    MoveTo(y1->Window(), -40, -30);
    raised.clear();
    // The pointer is at (-40, -30), outside the control, so without this capture the next move
    // would not reach it. That move raises OnMouseOut although no OnMouseOver came before.
    runtime::CallMethod(y1, "Capture", {V::FromBool(true)});
    MoveTo(y1->Window(), -25, -20);
    EXPECT_EQ(RaisedIds(), (Ids{kMove, kOut}));
    EXPECT_FLOAT_EQ(raised[0].args[2].ToSingle(), -375);
    EXPECT_FLOAT_EQ(raised[0].args[3].ToSingle(), -300);
    raised.clear();
    MoveTo(y1->Window(), -26, -20);
    // The capture ended with OnMouseOut, so a further move outside goes unheard.
    EXPECT_TRUE(raised.empty());

    // A disabled control hears nothing and opens nothing.
    auto y2 = Add(kProgId, "y2");
    runtime::PutProperty(y2, "URL", V(std::string("http://y/")));
    runtime::PutProperty(y2, "Enabled", V::FromBool(false));
    raised.clear();
    ClickAt(y2->Window(), 10, 5);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(TyHyperlinkLabelTest, TheHoverLookUsesACopyOfTheFontAndLeavingGivesItBack) {
    // The bold font case shows why leaving must put back the font object itself: merely switching
    // bold off would spoil a font that was bold from the start. Action 7 stands for values outside
    // the known ones and adds no style.
    struct Case {
        const char* what;
        int32_t action;
        bool fontBold;  // the font given
        bool overUnderline, overBold;
    } cases[] = {
        {"custom", 0, false, false, false},
        {"underline", 1, false, true, false},
        {"bold", 2, false, false, true},
        {"bold on a bold font", 2, true, false, true},
        {"any other value", 7, false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto y1 = Add(kProgId, "y" + std::to_string(++n));
        auto font = runtime::StdFont::Create("Arial", 10);
        font->SetBold(c.fontBold);
        runtime::PutPropertyRef(y1, "Font", V(base::ObjectRef(font)));
        runtime::PutProperty(y1, "Action", V(c.action));
        // Label().Font() is what is drawn, and GetFont() is what the host gave. During a hover the
        // two may differ, so both are checked.
        auto& label = Control(y1)->Label();
        // This compares pointers, so it asks for the same font object and not just an equal one.
        EXPECT_EQ(label.Font(), font) << c.what;  // an Action put alone changes nothing
        MoveTo(y1->Window(), 10, 5);
        EXPECT_EQ(label.Font()->Underline(), c.overUnderline) << c.what;
        EXPECT_EQ(label.Font()->Bold(), c.overBold) << c.what;
        // The font given stays as it was, for the host and for a save during the hover.
        EXPECT_FALSE(font->Underline()) << c.what;
        EXPECT_EQ(font->Bold(), c.fontBold) << c.what;
        EXPECT_EQ(Control(y1)->GetFont(), font) << c.what;
        auto bag = Save(y1);
        const base::Variant* saved = bag->Find("Font");
        // The entry is dereferenced on the next line, so the test has to stop here if it is
        // absent.
        ASSERT_NE(saved, nullptr);
        auto savedFont = std::dynamic_pointer_cast<runtime::StdFont>(saved->ToObject());
        ASSERT_NE(savedFont, nullptr);
        EXPECT_FALSE(savedFont->Underline()) << c.what;
        EXPECT_EQ(savedFont->Bold(), c.fontBold) << c.what;
        // Leaving gives the font back, whatever Action holds by then.
        runtime::PutProperty(y1, "Action", V(int32_t{0}));
        // The pointer is outside, but the capture still brings this move to the control, and that
        // is what ends the hover.
        MoveTo(y1->Window(), -5, 5);
        EXPECT_EQ(label.Font(), font) << c.what;
        y1->Destroy();
    }
}

TEST_F(TyHyperlinkLabelTest, URLAndActionReportTheirStoredNamesAndTheEightNamesRoundTrip) {
    auto y1 = Add(kProgId, "y1");
    runtime::PutProperty(y1, "URL", V(std::string("http://x/")));
    runtime::PutProperty(y1, "Action", V(int32_t{1}));
    // A put of Action is reported as DefaultAction, the name it is stored under, and not as the
    // member that was put.
    EXPECT_EQ(changes, (std::vector<std::string>{"URL", "DefaultAction"}));

    test_support::RoundTrip trip{.progId = kProgId, .width = 2265, .height = 255};
    // The third field of the Action entry is its name in the bag. The other members are stored
    // under their own names.
    trip.stored = {{"BorderStyle", V(int16_t{1})},  {"Caption"},   {"Enabled"},  {"Font"}, {"URL"},
                   {"Action", {}, "DefaultAction"}, {"BackColor"}, {"ForeColor"}};
    test_support::ExpectRoundTrip(*form, trip);

    // The order of the names, with every one of them away from its default.
    auto y2 = Add(kProgId, "y2");
    runtime::PutProperty(y2, "BorderStyle", V(int16_t{1}));
    runtime::PutProperty(y2, "Caption", V(std::string("Go there")));
    runtime::PutProperty(y2, "Enabled", V::FromBool(false));
    runtime::PutPropertyRef(y2, "Font", V(base::ObjectRef(runtime::StdFont::Create("Arial", 9))));
    runtime::PutProperty(y2, "URL", V(std::string("http://example.test/")));
    runtime::PutProperty(y2, "Action", V(int32_t{2}));
    runtime::PutProperty(y2, "BackColor", V(int32_t{1}));
    runtime::PutProperty(y2, "ForeColor", V(int32_t{2}));
    // A value at its default may be left out of the bag, so all eight have to be changed before
    // the full order can be seen.
    EXPECT_EQ(NamesOf(*Save(y2)),
              (std::vector<std::string>{"BorderStyle", "Caption", "Enabled", "Font", "URL",
                                        "DefaultAction", "BackColor", "ForeColor"}));
}

TEST_F(TyHyperlinkLabelTest, AResizeRaisesResizeAndTheLabelFillsTheControl) {
    auto y1 = Add(kProgId, "y1");
    runtime::PutProperty(y1, "BackColor", V(int32_t{0x0000FF}));
    raised.clear();
    // Move takes twips, so this makes the control 200 by 30 pixels.
    y1->Move(0, 0, 200 * 15, 30 * 15);
    EXPECT_EQ(RaisedIds(), (Ids{kResize}));
    user::PumpPending();
    // Both points lie to the right of the original 151 pixels, and (199, 29) is the last pixel of
    // the new size. A label left at its old size would miss them.
    for (POINT at : {POINT{199, 29}, POINT{180, 2}}) {
        POINT p = at;
        ClientToScreen(y1->Window(), &p);
        // BackColor keeps red in its low byte, while the composed screen has it in the high byte,
        // so 0x0000FF reads back as 0xFF0000.
        EXPECT_EQ(user::ComposeScreen()->Pixel(p.x, p.y), 0xFF0000u) << at.x;
    }
}

}  // namespace
}  // namespace hyperlinklabels_test
