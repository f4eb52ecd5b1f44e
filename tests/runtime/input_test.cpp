// Keys, focus, visibility and containment as the runtime hands them to a control.
#include <gtest/gtest.h>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

using Input = RuntimeHost;
using Strings = std::vector<std::string>;

// The log is cleared after placing, so only the two focus moves count. LogOf gives the entries of
// one control, so the order between a and b is not compared here.
TEST_F(Input, FocusRunsEnterGotThenLostExit) {
    auto a = Place("a");
    auto b = Place("b", 3000, 0);
    HandlerLog().clear();
    SetFocus(a->Window());
    SetFocus(b->Window());
    EXPECT_EQ(LogOf("a"), (Strings{"EnterFocus", "GotFocus", "LostFocus", "ExitFocus"}));
    EXPECT_EQ(LogOf("b"), (Strings{"EnterFocus", "GotFocus"}));

    // Into a child window of b and back: b keeps the focus within itself.
    HWND child = CreateWindowExA(0, "VellacordUserControl", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5,
                                 b->Window(), 0, 0, 0);
    // Enter and Exit concern the control with its child windows, Got and Lost its own window
    // alone. An ExitFocus or EnterFocus here would fail the exact comparison.
    HandlerLog().clear();
    SetFocus(child);
    SetFocus(b->Window());
    EXPECT_EQ(LogOf("b"), (Strings{"LostFocus", "GotFocus"}));
    DestroyWindow(child);
}

// The number after the slash is the shift state. Shift already counts in its own KeyDown (16/1,
// then 65/1 for the A); KeyUp is logged without a state.
TEST_F(Input, KeysGoToTheFocusedControlWithTheirShiftState) {
    auto a = Place("a");
    SetFocus(a->Window());
    HandlerLog().clear();
    user::input::Key(VK_SHIFT, true);
    user::input::Key('A', true);
    user::input::Key('A', false);
    user::input::Key(VK_SHIFT, false);
    SendMessageA(a->Window(), WM_CHAR, 'a', 0);
    Strings log = LogOf("a");
    // Injected keys can log characters of their own, which are dropped. A 97 from the shifted A
    // would stay as an extra entry and fail the comparison.
    std::erase_if(
        log, [](const std::string& s) { return s.rfind("KeyPress", 0) == 0 && s != "KeyPress97"; });
    EXPECT_EQ(log, (Strings{"KeyDown16/1", "KeyDown65/1", "KeyUp65", "KeyUp16", "KeyPress97"}));
}

TEST_F(Input, ADisabledControlGetsNoMouseInput) {
    auto a = Place("a");
    Probe(a)->SetEnabled(false);
    HandlerLog().clear();
    ClickAt(a->Window(), 5, 5);
    EXPECT_TRUE(LogOf("a").empty());
    Probe(a)->SetEnabled(true);
    // Moves the clock past the double-click time, so that the click at the same spot counts as a
    // new one.
    kernel::clock::Advance(1000);
    ClickAt(a->Window(), 5, 5);
    EXPECT_FALSE(LogOf("a").empty());
}

TEST_F(Input, TheExtendersVisibleShowsAndHides) {
    auto a = Place("a");
    HandlerLog().clear();
    runtime::PutProperty(a, "Visible", base::Variant::FromBool(false));
    EXPECT_FALSE(IsWindowVisible(a->Window()));
    runtime::PutProperty(a, "Visible", base::Variant::FromBool(true));
    EXPECT_TRUE(IsWindowVisible(a->Window()));
    EXPECT_EQ(LogOf("a"), (Strings{"Hide", "Show", "Paint"}));
}

TEST_F(Input, AControlPlacedInsideAnotherIsAmongItsContainedControls) {
    auto outer = Place("outer");
    // The inner probe is 100 pixels wide and starts at pixel 20, so it would not fit into outer's
    // own 100 pixels; 4000 twips make about 266.
    outer->SetWidth(4000);
    runtime::Placement p;
    p.name = "inner";
    p.left = 300;
    p.top = 150;
    auto inner = form->AddControl("ProbeControl", p, nullptr, outer.get());
    EXPECT_EQ(GetParent(inner->Window()), outer->Window());
    // Names are found without regard to case. The collection gives back the extender, while the
    // Container property gives the container's control object.
    EXPECT_EQ(Probe(outer)->ContainedControls().Find("INNER"), inner);
    EXPECT_EQ(runtime::GetProperty(inner, "Container").ToObject(), outer->ControlObject());
    EXPECT_EQ(Probe(inner)->ContainerHwnd(), outer->Window());
    POINT origin{0, 0};
    // At 15 twips to the pixel, 300 and 150 become 20 and 10, counted from outer's client corner.
    MapWindowPoints(inner->Window(), outer->Window(), &origin, 1);
    EXPECT_EQ(origin.x, 20);
    EXPECT_EQ(origin.y, 10);
    // Its events still go to the host.
    runtime::CallMethod(inner, "Fire", {int32_t{1}});
    EXPECT_EQ(events, (Strings{"inner.Changed", "inner.Done"}));
    outer->Destroy();
    EXPECT_EQ(form->FindControl("inner"), nullptr);
}

TEST_F(Input, ABorderTakesItsFrameFromTheClientExtent) {
    auto a = Place("a");
    auto probe = Probe(a);
    probe->SetScaleMode(runtime::kScaleTwips);
    HandlerLog().clear();
    // Appearance goes first, while there is no border for it to change, so the single Resize comes
    // from BorderStyle. The other way round the border would start as the sunken edge, 2 pixels a
    // side, then shrink to 1: two Resizes.
    probe->SetAppearance(0);
    probe->SetBorderStyle(1);  // one pixel each side
    EXPECT_FLOAT_EQ(probe->ScaleWidth(), 1500 - 30);
    EXPECT_EQ(LogOf("a"), (Strings{"Resize"}));
    RECT client{};
    GetClientRect(a->Window(), &client);
    EXPECT_EQ(client.right, 98);
}

// The mask is as large as the control, and only its black 10 x 10 corner differs from MaskColor,
// so just that corner takes the mouse. The test looks for MouseDown1 and not for an empty log,
// because a transparent control can log a HitTest for a click it does not get.
TEST_F(Input, AMaskPictureShapesATransparentControl) {
    auto a = Place("a");
    auto probe = Probe(a);
    auto mask = std::make_shared<gdi::Surface>(100, 40, 0xFFFFFF);  // white: the mask colour
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) mask->SetPixel(x, y, 0);
    }
    probe->SetMaskColor(RGB(255, 255, 255));
    probe->SetMaskPicture(runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(mask)));
    probe->SetBackStyle(0);
    HandlerLog().clear();
    ClickAt(a->Window(), 20, 20);  // outside the mask: the form's
    Strings log = LogOf("a");
    EXPECT_EQ(std::find(log.begin(), log.end(), "MouseDown1"), log.end());
    // The log needs no clearing here, since MouseDown1 was just shown to be missing. Before the
    // third click it does, as the entry is there by then.
    kernel::clock::Advance(1000);
    ClickAt(a->Window(), 5, 5);
    log = LogOf("a");
    EXPECT_NE(std::find(log.begin(), log.end(), "MouseDown1"), log.end());
    probe->SetBackStyle(1);  // opaque again: the whole rectangle
    HandlerLog().clear();
    kernel::clock::Advance(1000);
    ClickAt(a->Window(), 20, 20);
    log = LogOf("a");
    EXPECT_NE(std::find(log.begin(), log.end(), "MouseDown1"), log.end());
}

// Each source pixel becomes a 2 x 2 block: red covers x 10 and 11, blue x 12 and 13, both on rows
// 10 and 11.
TEST_F(Input, PaintPictureStretchesIntoTheImage) {
    auto a = Place("a");
    auto probe = Probe(a);
    probe->SetAutoRedraw(true);
    auto source = std::make_shared<gdi::Surface>(2, 1, 0);
    // A surface pixel is 0xRRGGBB, while RGB() keeps red in the low byte; this one reads back as
    // RGB(255, 0, 0).
    source->SetPixel(0, 0, 0xFF0000);
    source->SetPixel(1, 0, 0x0000FF);
    auto picture = runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(source));
    probe->PaintPicture(picture, 10, 10, 4, 2);
    HDC dc = static_cast<HDC>(probe->hDC());
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 11, 11), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 12, 10), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 13, 11), RGB(0, 0, 255));
    EXPECT_EQ(probe->Point(13, 11), static_cast<int32_t>(RGB(0, 0, 255)));
    EXPECT_EQ(probe->Point(-5, 0), -1);
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

TEST_F(Input, ATransparentControlShowsItsContainerAndHitTestsThroughHitBehavior) {
    form->SetBackColor(RGB(255, 0, 0));
    auto a = Place("a");
    auto probe = Probe(a);
    probe->SetAutoRedraw(true);
    // White must not show at the two points read: the line covers y = 5, and 10 pixels lower the
    // form's red comes through.
    probe->SetBackColor(RGB(255, 255, 255));
    probe->SetBackStyle(0);
    probe->Line(0, 5, 50, 5, RGB(0, 0, 255));
    probe->Refresh();
    auto screen = user::ComposeScreen();
    POINT p{10, 5};
    ClientToScreen(a->Window(), &p);
    EXPECT_EQ(gdi::ColorRefFromPixel(screen->Pixel(p.x, p.y)), RGB(0, 0, 255));
    EXPECT_EQ(gdi::ColorRefFromPixel(screen->Pixel(p.x, p.y + 10)), RGB(255, 0, 0));

    struct Case {
        int16_t behavior;
        int16_t handlerResult;  // -1: leave what the runtime proposed
        std::string hitTest;
        bool gotMouse;
    } cases[] = {
        {0, -1, "HitTest0", false},  // none: outside unless the handler says otherwise
        {0, 3, "HitTest0", true},
        {1, -1, "HitTest3", true},   // the whole client area hits
        {2, -1, "HitTest0", false},  // only painted pixels hit; (30, 20) holds the back colour
    };
    for (const Case& c : cases) {
        probe->SetHitBehavior(c.behavior);
        // The log holds the runtime's proposal, not the override: behaviour 0 with result 3 logs
        // HitTest0 and still gets the mouse. It is set in each round, or the 3 would carry over to
        // the next.
        probe->hitOverride = c.handlerResult;
        HandlerLog().clear();
        kernel::clock::Advance(1000);
        ClickAt(a->Window(), 30, 20);
        Strings log = LogOf("a");
        EXPECT_FALSE(log.empty());
        if (!log.empty()) {
            EXPECT_EQ(log.front(), c.hitTest) << c.behavior;
        }
        bool mouse = std::find(log.begin(), log.end(), "MouseDown1") != log.end();
        EXPECT_EQ(mouse, c.gotMouse) << c.behavior << " " << c.handlerResult;
    }
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

// A windowless control over form pixels [10, 30) x [10, 30).
class Patch : public runtime::Control {
  public:
    const std::string& Name() const override { return m_name; }
    // In twips: 150 / 15 = 10 and 300 / 15 = 20 pixels. PaintWindowless and HitsPixel hold the
    // same area in pixels, so all of them must change together.
    float Left() const override { return 150; }
    float Top() const override { return 150; }
    float Width() const override { return 300; }
    float Height() const override { return 300; }
    void Move(float, float, float, float) override {}
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    void Destroy() override {}
    bool IsWindowless() const override { return true; }
    // The coordinates count from the container's corner, not the patch's. The brush lives for this
    // call only, so repeated painting piles up no GDI objects.
    void PaintWindowless(HDC dc) override {
        RECT r{10, 10, 30, 30};
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    // Right and bottom edges are left out, as FillRect leaves them out: pixel 29 hits, pixel 30
    // does not.
    bool HitsPixel(int x, int y) const override { return x >= 10 && x < 30 && y >= 10 && y < 30; }
    void WindowlessMouse(UINT msg, WPARAM, int x, int y) override {
        seen.push_back(std::to_string(msg) + "@" + std::to_string(x));
    }
    static const runtime::ClassDesc& Class() {
        static const runtime::ClassDesc desc{.name = "Shape"};
        return desc;
    }
    const runtime::ClassDesc& Describe() const override { return Class(); }
    std::vector<std::string> seen;

  private:
    std::string m_name = "patch";
};

TEST_F(Input, WindowlessControlsDrawOnTheirContainerAndKeepThePressedMouse) {
    auto patch = std::make_shared<Patch>();
    form->Controls().Add(patch);
    form->Refresh();
    auto screen = user::ComposeScreen();
    EXPECT_EQ(gdi::ColorRefFromPixel(screen->Pixel(15, 15)), RGB(0, 0, 255));
    EXPECT_EQ(gdi::ColorRefFromPixel(screen->Pixel(35, 15)),
              runtime::DrawingSurface::ToRgb(form->BackColor()));

    // Messages 512, 513 and 514 are move, press and release, each with x in the container's
    // pixels. The press ties the mouse to the patch until the release, so the move to 50 arrives
    // although HitsPixel is false there.
    MoveTo(form->SurfaceWindow(), 15, 15);
    Press();
    MoveTo(form->SurfaceWindow(), 50, 15);  // outside: still the patch's
    Release();
    MoveTo(form->SurfaceWindow(), 60, 15);  // not pressed, not over it: the form's
    EXPECT_EQ(patch->seen, (Strings{"512@15", "513@15", "512@50", "514@50"}));
    EXPECT_EQ(GetCapture(), 0u);
    // Patch::Destroy does nothing, so the test itself takes the patch out of the form's
    // collection.
    form->Controls().Remove(patch.get());
}

}  // namespace
}  // namespace runtime_test
