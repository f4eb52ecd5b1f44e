// Circle with start and end angles and aspect; Print with its ";" and "," separators.
#include <gtest/gtest.h>

#include <cmath>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr float kPi = 3.14159265f;

// A 200 x 200 pixel control with a white persistent image, in pixels.
class Drawing : public RuntimeHost {
  protected:
    void SetUp() override {
        RuntimeHost::SetUp();
        control = Place("a");
        probe = Probe(control);
        probe->SetExtent(3000, 3000);
        probe->SetAutoRedraw(true);
        probe->SetBackColor(kWhite);
    }
    COLORREF Pixel(int x, int y) { return GetPixel(static_cast<HDC>(probe->hDC()), x, y); }
    // Arcs are ours to the pixel: a point counts as drawn when one pixel next to it is.
    bool DrawnNear(int x, int y, COLORREF colour = kBlue) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (Pixel(x + dx, y + dy) == colour) return true;
            }
        }
        return false;
    }

    runtime::ExtenderRef control;
    std::shared_ptr<ProbeControl> probe;
};

TEST_F(Drawing, AnArcRunsCounterClockwiseFromStartToEnd) {
    probe->Circle(100, 100, 40, kBlue, 0.0f, kPi / 2, std::nullopt);
    EXPECT_TRUE(DrawnNear(140, 100));  // start
    EXPECT_TRUE(DrawnNear(128, 72));   // 45 degrees: up and right on the screen
    EXPECT_TRUE(DrawnNear(100, 60));   // end
    EXPECT_FALSE(DrawnNear(60, 100));  // the other three quarters stay empty
    EXPECT_FALSE(DrawnNear(100, 140));
    EXPECT_FALSE(DrawnNear(128, 128));
    EXPECT_FALSE(DrawnNear(120, 100));  // no radius without a negative angle
    EXPECT_EQ(probe->CurrentX(), 100);
    EXPECT_EQ(probe->CurrentY(), 100);

    // An end below the start wraps through zero.
    probe->Cls();
    probe->Circle(100, 100, 40, kBlue, 3 * kPi / 2, kPi / 2, std::nullopt);
    EXPECT_TRUE(DrawnNear(140, 100));
    EXPECT_TRUE(DrawnNear(128, 128));
    EXPECT_FALSE(DrawnNear(60, 100));
}

TEST_F(Drawing, NegativeAnglesDrawRadiiAndTwoMakeAFilledPie) {
    probe->SetFillStyle(0);
    probe->SetFillColor(kRed);
    // Only the start is negative: its radius, and an open figure that is not filled.
    probe->Circle(100, 100, 40, kBlue, -kPi / 2, kPi, std::nullopt);
    EXPECT_TRUE(DrawnNear(100, 80));   // the radius up to the start
    EXPECT_FALSE(DrawnNear(80, 100));  // no radius to the end
    EXPECT_TRUE(DrawnNear(72, 72));    // the arc
    EXPECT_EQ(Pixel(85, 85), kWhite);  // not filled

    probe->Cls();
    probe->Circle(100, 100, 40, kBlue, -kPi / 2, -kPi, std::nullopt);
    EXPECT_TRUE(DrawnNear(100, 80));
    EXPECT_TRUE(DrawnNear(80, 100));
    EXPECT_EQ(Pixel(85, 85), kRed);      // inside the slice
    EXPECT_EQ(Pixel(115, 115), kWhite);  // the opposite quarter
    EXPECT_EQ(Pixel(115, 85), kWhite);
}

TEST_F(Drawing, TheAspectSquashesOrStretchesWithTheRadiusOnTheLongerAxis) {
    struct Case {
        float aspect;
        int rx, ry;
    } cases[] = {{0.5f, 40, 20}, {2.0f, 20, 40}, {1.0f, 40, 40}};
    for (const Case& c : cases) {
        probe->Cls();
        probe->Circle(100, 100, 40, kBlue, c.aspect);
        EXPECT_TRUE(DrawnNear(100 + c.rx, 100)) << c.aspect;
        EXPECT_TRUE(DrawnNear(100, 100 - c.ry)) << c.aspect;
        EXPECT_FALSE(DrawnNear(100 + c.rx + 5, 100)) << c.aspect;
        EXPECT_FALSE(DrawnNear(100, 100 - c.ry - 5)) << c.aspect;
        EXPECT_FALSE(DrawnNear(100, 100 - c.ry + 5)) << c.aspect;
    }
    // The same with an arc: the quarter ends on the shorter axis.
    probe->Cls();
    probe->Circle(100, 100, 40, kBlue, 0.0f, kPi / 2, 0.5f);
    EXPECT_TRUE(DrawnNear(140, 100));
    EXPECT_TRUE(DrawnNear(100, 80));
    EXPECT_FALSE(DrawnNear(100, 60));
}

TEST_F(Drawing, AnglesBeyondAFullTurnAreRefusedAndLateBindingPassesThemOn) {
    for (float bad : {7.0f, -7.0f}) {
        try {
            probe->Circle(100, 100, 40, kBlue, bad, 1.0f, std::nullopt);
            ADD_FAILURE() << bad;
        } catch (const base::Error& e) {
            EXPECT_EQ(e.number, 5);
        }
    }
    EXPECT_NO_THROW(probe->Circle(100, 100, 40, kBlue, 2 * kPi, -2 * kPi, std::nullopt));

    // The form's late-bound Circle (a surface in twips, 15 to the pixel).
    form->SetAutoRedraw(true);
    form->SetBackColor(kWhite);
    runtime::CallMethod(form, "Circle",
                        {1500.0f, 1500.0f, 600.0f, static_cast<int32_t>(kBlue), 0.0f, kPi / 2});
    HDC dc = static_cast<HDC>(form->hDC());
    auto near = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (GetPixel(dc, x + dx, y + dy) == kBlue) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(near(128, 72));
    EXPECT_FALSE(near(72, 128));
}

// ---- Print ----

class Printing : public Drawing {
  protected:
    // One print zone in pixels: 14 average character widths of the control's font.
    int Zone() {
        TEXTMETRICA tm{};
        GetTextMetricsA(static_cast<HDC>(probe->hDC()), &tm);
        return 14 * tm.tmAveCharWidth;
    }
    // Whether any pixel of the first text line in [x0, x1) differs from the background.
    bool Inked(int x0, int x1) {
        int h = static_cast<int>(probe->TextHeight("W"));
        for (int y = 0; y < h; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (Pixel(x, y) != kWhite) return true;
            }
        }
        return false;
    }
};

TEST_F(Printing, ASemicolonKeepsThePositionAndACommaGoesToTheNextZone) {
    const float zone = static_cast<float>(Zone());
    ASSERT_GT(zone, 0);
    const float lineHeight = probe->TextHeight("W");

    probe->Print("ab", runtime::PrintSeparator::Semicolon);
    EXPECT_FLOAT_EQ(probe->CurrentX(), probe->TextWidth("ab"));
    EXPECT_FLOAT_EQ(probe->CurrentY(), 0);
    probe->Print("cd", runtime::PrintSeparator::Comma);
    EXPECT_FLOAT_EQ(probe->CurrentX(), zone);
    EXPECT_FLOAT_EQ(probe->CurrentY(), 0);
    // Standing on a zone's start, a comma moves on to the next zone.
    probe->Print("", runtime::PrintSeparator::Comma);
    EXPECT_FLOAT_EQ(probe->CurrentX(), 2 * zone);
    probe->Print("x");
    EXPECT_FLOAT_EQ(probe->CurrentX(), 0);
    EXPECT_FLOAT_EQ(probe->CurrentY(), lineHeight);
    // The old form: newLine false is a semicolon.
    probe->Print("ab", false);
    EXPECT_FLOAT_EQ(probe->CurrentX(), probe->TextWidth("ab"));
}

TEST_F(Printing, TheNextItemIsDrawnAtItsZone) {
    const int zone = Zone();
    probe->Print("", runtime::PrintSeparator::Comma);
    probe->Print("W");
    EXPECT_FALSE(Inked(0, zone));
    EXPECT_TRUE(Inked(zone, zone + static_cast<int>(probe->TextWidth("W"))));
}

TEST_F(Printing, ZonesCountFromTheLeftEdgeInAnyScale) {
    const int zone = Zone();
    probe->SetScaleMode(runtime::kScaleTwips);
    probe->SetCurrentX(15);  // one pixel in
    probe->Print("", runtime::PrintSeparator::Comma);
    EXPECT_FLOAT_EQ(probe->CurrentX(), zone * 15.0f);

    probe->Scale(100, 0, 300, 200);  // a user scale whose left edge is 100, one unit a pixel
    probe->SetCurrentX(100);
    probe->Print("", runtime::PrintSeparator::Comma);
    EXPECT_FLOAT_EQ(probe->CurrentX(), 100.0f + zone);
}

TEST_F(Printing, LateBoundPrintTakesTheSeparatorAsText) {
    // The form's late-bound Print, in pixels; its font is the same default as the control's.
    form->SetScaleMode(runtime::kScalePixels);
    const float zone = static_cast<float>(Zone());
    runtime::CallMethod(form, "Print", {std::string("ab"), std::string(";")});
    EXPECT_FLOAT_EQ(form->CurrentX(), form->TextWidth("ab"));
    runtime::CallMethod(form, "Print", {std::string("ab"), std::string(",")});
    EXPECT_FLOAT_EQ(form->CurrentX(), zone);
    runtime::CallMethod(form, "Print", {std::string("ab")});
    EXPECT_FLOAT_EQ(form->CurrentX(), 0);
    try {
        runtime::CallMethod(form, "Print", {std::string("ab"), std::string(":")});
        ADD_FAILURE();
    } catch (const base::Error& e) {
        EXPECT_EQ(e.number, 5);
    }
}

}  // namespace
}  // namespace runtime_test
