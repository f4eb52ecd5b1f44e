// The client extent follows the window's real frame: a frame the control sets on its own window
// (extended style bits and SWP_FRAMECHANGED), BorderStyle and Appearance; a frame change that
// changes the client extent runs Resize before SetWindowPos returns.
#include <gtest/gtest.h>

#include "host/platform/gdi/gdi.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

// What one Resize saw.
struct Seen {
    bool insideFrameCall;  // ran while the frame change's SetWindowPos was running
    float scaleWidth, scaleHeight;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{" << s.insideFrameCall << ", " << s.scaleWidth << ", " << s.scaleHeight << "}";
}

// A probe of 100 x 40 pixels (its design, ScaleMode pixels) whose Resize calls are recorded.
class OwnFrame : public RuntimeHost {
  protected:
    void SetUp() override {
        RuntimeHost::SetUp();
        extender = Place("a");
        probe = Probe(extender);
        hwnd = extender->Window();
        probe->onResize = [this] {
            seen.push_back({inFrameCall, probe->ScaleWidth(), probe->ScaleHeight()});
            if (onResize) onResize();
        };
    }

    // What a control with its own border look does: new extended bits, then the frame change.
    void SetExStyleFrame(DWORD exStyle) {
        SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
        ApplyFrame();
    }
    void ApplyFrame() {
        inFrameCall = true;
        SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        inFrameCall = false;
    }

    runtime::ExtenderRef extender;
    std::shared_ptr<ProbeControl> probe;
    HWND hwnd = 0;
    bool inFrameCall = false;
    std::vector<Seen> seen;
    std::function<void()> onResize;
};

TEST_F(OwnFrame, EachFrameChangeThatChangesTheClientRunsOneResizeInsideTheCall) {
    struct Case {
        DWORD exStyle;
        std::vector<Seen> expected;
    } cases[] = {
        {WS_EX_CLIENTEDGE, {{true, 96, 36}}},
        {WS_EX_CLIENTEDGE, {}},  // the same frame again
        {WS_EX_STATICEDGE, {{true, 98, 38}}},
        {WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, {{true, 94, 34}}},
        {0, {{true, 100, 40}}},
    };
    for (const Case& c : cases) {
        seen.clear();
        SetExStyleFrame(c.exStyle);
        EXPECT_EQ(seen, c.expected) << std::hex << c.exStyle;
        RECT client{};
        GetClientRect(hwnd, &client);
        EXPECT_FLOAT_EQ(probe->ScaleWidth(), static_cast<float>(client.right)) << c.exStyle;
        EXPECT_FLOAT_EQ(probe->ScaleHeight(), static_cast<float>(client.bottom)) << c.exStyle;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(OwnFrame, AStyleChangeCountsFromItsFrameChange) {
    SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(WS_EX_CLIENTEDGE));
    EXPECT_TRUE(seen.empty());
    EXPECT_FLOAT_EQ(probe->ScaleWidth(), 100);
    ApplyFrame();
    EXPECT_EQ(seen, (std::vector<Seen>{{true, 96, 36}}));
}

TEST_F(OwnFrame, AnotherFrameOfTheSameWidthRunsNone) {
    SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) | static_cast<LONG>(WS_BORDER));
    ApplyFrame();
    ASSERT_EQ(seen, (std::vector<Seen>{{true, 98, 38}}));
    seen.clear();
    SetWindowLongA(hwnd, GWL_STYLE,
                   GetWindowLongA(hwnd, GWL_STYLE) & ~static_cast<LONG>(WS_BORDER));
    SetExStyleFrame(WS_EX_STATICEDGE);
    EXPECT_TRUE(seen.empty());
    EXPECT_FLOAT_EQ(probe->ScaleWidth(), 98);
}

// A control that sets its frame inside Resize (as a layout routine does) gets the nested Resize
// for it before the frame call returns, and none for setting the same frame once more.
TEST_F(OwnFrame, AFrameSetInsideResizeRunsOneNestedResize) {
    int depth = 0;
    std::vector<int> depths;
    onResize = [&] {
        ++depth;
        depths.push_back(depth);
        SetExStyleFrame(WS_EX_CLIENTEDGE);
        --depth;
    };
    extender->SetWidth(1800);
    EXPECT_EQ(depths, (std::vector<int>{1, 2}));
    EXPECT_EQ(seen, (std::vector<Seen>{{false, 120, 40}, {true, 116, 36}}));
    EXPECT_FLOAT_EQ(probe->ScaleWidth(), 116);
}

TEST_F(OwnFrame, ThePersistentImageHasTheNewClientSizeWhenResizeRuns) {
    probe->SetAutoRedraw(true);
    BITMAP image{};
    onResize = [&] { GetObjectA(probe->Image(), sizeof(image), &image); };
    SetExStyleFrame(WS_EX_CLIENTEDGE);
    EXPECT_EQ(image.bmWidth, 96);
    EXPECT_EQ(image.bmHeight, 36);
}

TEST_F(OwnFrame, BorderStyleAndAppearanceGoTheSameWay) {
    struct Step {
        const char* property;
        int16_t value;
        std::vector<Seen> expected;
    } steps[] = {
        {"BorderStyle", 1, {{false, 96, 36}}},  // Appearance 1: the sunken edge
        {"Appearance", 0, {{false, 98, 38}}},   // the flat single line
        {"Appearance", 0, {}},
        {"BorderStyle", 0, {{false, 100, 40}}},
    };
    for (const Step& s : steps) {
        seen.clear();
        if (std::string(s.property) == "BorderStyle") {
            probe->SetBorderStyle(s.value);
        } else {
            probe->SetAppearance(s.value);
        }
        EXPECT_EQ(seen, s.expected) << s.property << " " << s.value;
    }
}

using FrameInTwips = RuntimeHost;

// The frame's pixels become twips with the runtime's twips per pixel; the extent stays exact.
TEST_F(FrameInTwips, TheClientExtentIsTheExactExtentLessTheFrame) {
    runtime::SetTwipsPerPixel(12, 12);
    auto probe = Probe(Place("a"));
    probe->SetScaleMode(runtime::kScaleTwips);
    probe->SetExtent(1510, 605);  // 125.83 x 50.42 pixels: the window takes 126 x 50
    HWND hwnd = probe->SurfaceWindow();
    SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(WS_EX_CLIENTEDGE));
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_FLOAT_EQ(probe->ScaleWidth(), 1510 - 4 * 12);
    EXPECT_FLOAT_EQ(probe->ScaleHeight(), 605 - 4 * 12);
    runtime::SetTwipsPerPixel(0, 0);
}

}  // namespace
}  // namespace runtime_test
