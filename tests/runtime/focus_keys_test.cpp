// Focus entering and leaving a control through the windows inside it, KeyPreview of controls
// and forms, and a surface without a DC of its own (HasDC False).
#include <gtest/gtest.h>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/runtime/watch.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

using Strings = std::vector<std::string>;

// A plain child window that is no user control (as a constituent or intrinsic control's
// window is); it logs its keys as "child:...".
LRESULT ChildProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_KEYDOWN:
            HandlerLog().push_back("child:KeyDown" + std::to_string(wparam));
            return 0;
        case WM_CHAR:
            HandlerLog().push_back("child:KeyPress" + std::to_string(wparam));
            return 0;
        case WM_SETFOCUS:
            HandlerLog().push_back("child:GotFocus");
            return 0;
        case WM_KILLFOCUS:
            HandlerLog().push_back("child:LostFocus");
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

class FocusAndKeys : public RuntimeHost {
  protected:
    void SetUp() override {
        RuntimeHost::SetUp();
        user::EnsureWindowClass(
            {.name = "TestPlainChild", .procName = "test.PlainChild", .proc = &ChildProc});
    }
    static HWND PlainChild(HWND parent) {
        return CreateWindowExA(0, "TestPlainChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                               0, 0, 0);
    }
    // The log without the names' prefixes: "name:entry" for the names asked for.
    static Strings Entries(std::initializer_list<std::string> names) {
        Strings out;
        for (const auto& entry : HandlerLog()) {
            for (const auto& name : names) {
                if (entry.rfind(name + ":", 0) == 0) out.push_back(entry);
            }
        }
        return out;
    }
};

TEST_F(FocusAndKeys, FocusStraightIntoAChildWindowEntersAndLeavesTheControl) {
    auto a = Place("a");
    auto b = Place("b", 3000, 0);
    HWND child = PlainChild(b->Window());
    HWND grandchild = PlainChild(child);
    HWND sibling = PlainChild(b->Window());
    EXPECT_TRUE(runtime::IsWatchedWindow(child));
    EXPECT_TRUE(runtime::IsWatchedWindow(grandchild));
    SetFocus(a->Window());
    HandlerLog().clear();

    SetFocus(child);
    EXPECT_EQ(Entries({"a", "b", "child"}),
              (Strings{"a:LostFocus", "a:ExitFocus", "b:EnterFocus", "child:GotFocus"}));
    // Within b: no Enter or Exit.
    HandlerLog().clear();
    SetFocus(grandchild);
    SetFocus(sibling);
    SetFocus(b->Window());
    EXPECT_EQ(Entries({"b"}), (Strings{"b:GotFocus"}));
    SetFocus(grandchild);
    HandlerLog().clear();
    SetFocus(a->Window());
    EXPECT_EQ(Entries({"a", "b", "child"}),
              (Strings{"child:LostFocus", "b:ExitFocus", "a:EnterFocus", "a:GotFocus"}));
    // Away to nothing.
    SetFocus(child);
    HandlerLog().clear();
    SetFocus(0);
    EXPECT_EQ(Entries({"b"}), (Strings{"b:ExitFocus"}));
}

TEST_F(FocusAndKeys, NestedControlsEnterOutsideInAndExitInsideOut) {
    auto a = Place("a");
    auto outer = Place("outer", 3000, 0);
    outer->SetWidth(4000);
    runtime::Placement p;
    p.name = "inner";
    auto inner = form->AddControl("ProbeControl", p, nullptr, outer.get());
    HWND child = PlainChild(inner->Window());
    SetFocus(a->Window());
    HandlerLog().clear();
    SetFocus(child);
    EXPECT_EQ(Entries({"outer", "inner"}), (Strings{"outer:EnterFocus", "inner:EnterFocus"}));
    HandlerLog().clear();
    SetFocus(inner->Window());  // still inside both
    SetFocus(outer->Window());  // leaves inner only
    EXPECT_EQ(Entries({"outer", "inner"}),
              (Strings{"inner:GotFocus", "inner:LostFocus", "inner:ExitFocus", "outer:GotFocus"}));
    SetFocus(child);
    HandlerLog().clear();
    SetFocus(a->Window());
    EXPECT_EQ(Entries({"outer", "inner"}), (Strings{"inner:ExitFocus", "outer:ExitFocus"}));
}

TEST_F(FocusAndKeys, KeyPreviewGivesTheControlItsChildWindowsKeysFirst) {
    auto b = Place("b");
    auto probe = Probe(b);
    HWND child = PlainChild(b->Window());
    SetFocus(child);

    HandlerLog().clear();
    user::input::Key('A', true);
    EXPECT_EQ(Entries({"b", "child"}), (Strings{"child:KeyDown65", "child:KeyPress97"}));

    probe->SetKeyPreview(true);
    HandlerLog().clear();
    user::input::Key('B', true);
    EXPECT_EQ(Entries({"b", "child"}),
              (Strings{"b:KeyDown66/0", "child:KeyDown66", "b:KeyPress98", "child:KeyPress98"}));
    // A changed key goes on changed; a key set to 0 goes no further.
    probe->onKeyDown = [](int16_t& key) { key = 'Z'; };
    probe->onKeyPress = [](int16_t& key) { key = 0; };
    HandlerLog().clear();
    user::input::Key('C', true);
    EXPECT_EQ(Entries({"b", "child"}),
              (Strings{"b:KeyDown67/0", "child:KeyDown90", "b:KeyPress99"}));
}

TEST_F(FocusAndKeys, AFormWithKeyPreviewSeesItsControlsKeysFirst) {
    auto a = Place("a");
    Strings formKeys;
    int16_t replaceWith = -1;
    form->SetKeyHandler([&](const std::string& event, int16_t& key, int16_t) {
        formKeys.push_back(event + std::to_string(key));
        HandlerLog().push_back("form:" + event);
        if (replaceWith >= 0) key = replaceWith;
    });
    SetFocus(a->Window());
    user::input::Key('A', true);
    user::input::Key('A', false);
    EXPECT_TRUE(formKeys.empty());

    form->SetKeyPreview(true);
    HandlerLog().clear();
    user::input::Key('B', true);
    user::input::Key('B', false);
    EXPECT_EQ(formKeys, (Strings{"KeyDown66", "KeyPress98", "KeyUp66"}));
    EXPECT_EQ(Entries({"form", "a"}), (Strings{"form:KeyDown", "a:KeyDown66/0", "form:KeyPress",
                                               "a:KeyPress98", "form:KeyUp", "a:KeyUp66"}));

    // Through a plain child window too, and a key set to 0 is swallowed (the character of a
    // swallowed key press still comes, as a separate message).
    HWND child = PlainChild(form->SurfaceWindow());
    SetFocus(child);
    replaceWith = 0;
    HandlerLog().clear();
    user::input::Key('C', true);
    EXPECT_EQ(Entries({"form", "child"}), (Strings{"form:KeyDown", "form:KeyPress"}));

    // The form's own keys when it has the focus itself.
    form->SetKeyPreview(false);
    replaceWith = -1;
    formKeys.clear();
    SetFocus(form->SurfaceWindow());
    user::input::Key('D', true);
    EXPECT_EQ(formKeys.front(), "KeyDown68");
}

TEST_F(FocusAndKeys, WithoutItsOwnDCASurfaceHasAnHdcOnlyWhilePainting) {
    auto a = Place("a");
    auto probe = Probe(a);
    probe->SetHasDC(false);
    EXPECT_EQ(probe->hDC(), 0);
    int32_t inPaint = 0;
    probe->onPaint = [&] {
        inPaint = probe->hDC();
        probe->Line(0, 0, 10, 0, RGB(0, 0, 255));
    };
    InvalidateRect(a->Window(), nullptr, FALSE);
    UpdateWindow(a->Window());
    EXPECT_NE(inPaint, 0);
    EXPECT_EQ(probe->hDC(), 0);
    auto screen = user::ComposeScreen();
    POINT p{5, 0};
    ClientToScreen(a->Window(), &p);
    EXPECT_EQ(gdi::ColorRefFromPixel(screen->Pixel(p.x, p.y)), RGB(0, 0, 255));

    // Drawing outside Paint still works and keeps no DC afterwards.
    probe->onPaint = nullptr;
    int dcs = gdi::LiveObjectCounts().dcs;
    probe->Line(0, 5, 10, 5, RGB(255, 0, 0));
    EXPECT_EQ(probe->Point(5, 5), static_cast<int32_t>(RGB(255, 0, 0)));
    EXPECT_EQ(gdi::LiveObjectCounts().dcs, dcs);

    // A persistent image always has its DC.
    probe->SetAutoRedraw(true);
    EXPECT_NE(probe->hDC(), 0);
}

}  // namespace
}  // namespace runtime_test
