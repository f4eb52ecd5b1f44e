// tzAbstractPane's border: what each style draws, the inner scale it sets, when it is drawn, and
// panes too small for a scale.
#include "tests/panels/abstractpane/abstractpane_fixture.h"

namespace abstractpane_test {
namespace {

using Border = PaneHost;

constexpr uint32_t kGrey = 0x808080, kWhite = 0xFFFFFF, kBlack = 0x000000, kDesign = 0xC0C0C0;

TEST_F(Border, ANewPaneHasTheDesignBackgroundAndATwipScale) {
    auto p1 = Place("p1", nullptr);
    EXPECT_EQ(p1->PaneBackColor(), 12632256u);
    // The scale counts twips at 15 to the pixel, so this pane is 200 by 100 pixels and its last
    // column and row are 199 and 99.
    EXPECT_EQ(ScaleOf(*p1), (Scale{0, 0, 3000, 1500}));
    EXPECT_EQ(p1->BorderStyleField(), 0);
    EXPECT_EQ(ImagePixel(*p1, 0, 0), kDesign);
}

TEST_F(Border, APutReportsButDrawsNothingUntilTheBorderIsRead) {
    auto p1 = Place("p1", nullptr);
    p1->SetPaneBorderStyle(1);
    EXPECT_EQ(changes, (Strings{"p1.BorderStyle"}));
    EXPECT_EQ(ImagePixel(*p1, 0, 50), kDesign);
    EXPECT_EQ(ScaleOf(*p1), (Scale{0, 0, 3000, 1500}));
    // Reading the property is what draws the border and sets the inner scale, so the pixel check
    // has to come after it.
    EXPECT_EQ(p1->PaneBorderStyle(), 1);
    EXPECT_EQ(ImagePixel(*p1, 0, 50), kGrey);
}

TEST_F(Border, EachStyleDrawsItsEdgesAndSetsTheScaleInside) {
    // Probe positions are in pixels, whereas the scales in the cases are in twips.
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    struct Case {
        int32_t style;
        Scale scale;
        std::vector<Probe> probes;
    };
    // Style 1 starts at 8 and takes 12 off each extent, 3000 - 12 = 2988; style 2 starts at 23 and
    // takes 27. Styles 3 and 4 swap grey and white, and 7 and -1 fall back to a black line with
    // the scale of style 1. Style 0 comes last because all cases share one pane: it shows that the
    // previous border and scale are removed.
    const Case cases[] = {
        {1,
         {8, 8, 2988, 1488},
         {{100, 0, kGrey},
          {100, 99, kGrey},
          {0, 50, kGrey},
          {199, 50, kGrey},
          {0, 0, kGrey},
          {198, 99, kGrey},
          {199, 98, kGrey},
          {199, 99, kDesign},  // a plain line leaves out its end point
          {1, 1, kDesign},
          {100, 50, kDesign}}},
        {2,
         {23, 23, 2973, 1473},
         {{100, 0, kGrey},
          {199, 50, kWhite},
          {100, 99, kWhite},
          {0, 50, kGrey},
          {100, 1, kWhite},
          {198, 50, kGrey},
          {100, 98, kGrey},
          {1, 50, kWhite},
          {2, 50, kDesign}}},
        {3,
         {8, 8, 2988, 1488},
         {{100, 0, kGrey}, {199, 50, kWhite}, {100, 99, kWhite}, {0, 50, kGrey}, {1, 50, kDesign}}},
        {4,
         {8, 8, 2988, 1488},
         {{100, 0, kWhite}, {199, 50, kGrey}, {100, 99, kGrey}, {0, 50, kWhite}}},
        {7, {8, 8, 2988, 1488}, {{100, 0, kBlack}, {199, 50, kBlack}, {0, 50, kBlack}}},
        {-1, {8, 8, 2988, 1488}, {{100, 99, kBlack}}},
        {0, {0, 0, 3000, 1500}, {{100, 0, kDesign}, {0, 50, kDesign}}},
    };
    auto p1 = Place("p1", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        p1->SetPaneBorderStyle(c.style);
        // This read draws the style, so it must stand before the scale and the probes.
        EXPECT_EQ(p1->PaneBorderStyle(), c.style);
        EXPECT_EQ(ScaleOf(*p1), c.scale);
        for (const auto& probe : c.probes) {
            EXPECT_EQ(ImagePixel(*p1, probe.x, probe.y), probe.colour)
                << probe.x << ", " << probe.y;
        }
    }
}

TEST_F(Border, ANewBackColorClearsAndDrawsTheBorderAgain) {
    auto p1 = Place("p1", nullptr);
    p1->SetPaneBorderStyle(1);
    // The result is not needed; the call is there to draw the border before the background
    // changes.
    p1->PaneBorderStyle();
    p1->SetPaneBackColor(0xFF0000);
    // The put has blue in its high byte and the pixel reads as RRGGBB, so 0xFF0000 comes back as
    // 0x0000FF. The border is back without another read of the style.
    EXPECT_EQ(ImagePixel(*p1, 100, 50), 0x0000FFu);
    EXPECT_EQ(ImagePixel(*p1, 0, 50), kGrey);
    EXPECT_EQ(ScaleOf(*p1), (Scale{8, 8, 2988, 1488}));
}

TEST_F(Border, AHostScaleLastsUntilTheBorderIsDrawnAgain) {
    auto p1 = Place("p1", nullptr);
    p1->SetScaleLeftValue(-100);
    p1->SetScaleWidthValue(10);
    EXPECT_EQ(changes, (Strings{"p1.ScaleLeft", "p1.ScaleWidth"}));
    EXPECT_EQ(ScaleOf(*p1), (Scale{-100, 0, 10, 1500}));
    // Even style 0 sets the scale when it is drawn, so the host's values are lost here. The new
    // background colour below has the same effect on ScaleTop.
    p1->PaneBorderStyle();
    EXPECT_EQ(ScaleOf(*p1), (Scale{0, 0, 3000, 1500}));
    p1->SetScaleTopValue(7);
    p1->SetPaneBackColor(0xFF);
    EXPECT_EQ(ScaleOf(*p1), (Scale{0, 0, 3000, 1500}));
}

TEST_F(Border, PanesTooSmallForAScaleKeepTheOneTheyHave) {
    struct Case {
        float width, height;
        int32_t style;
        Scale scale;
    };
    // Only an extent of exactly zero is refused. 12 - 12 = 0 keeps the full 12, while 5 - 12 = -7
    // is accepted; the left and top move to 8 either way.
    const Case cases[] = {
        // Flat leaves no room at 12 twips, Frame at 27; 0 twips leaves none at all.
        {12, 12, 1, {8, 8, 12, 12}},
        {27, 300, 2, {23, 23, 27, 273}},
        {0, 300, 1, {8, 8, -12, 288}},
        {5, 300, 1, {8, 8, -7, 288}},  // a negative extent is a scale like any other
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        auto p = Place("p", nullptr);
        p->SetPaneBorderStyle(c.style);
        // The resize itself draws the border, so the scale is right before the style is read. The
        // extent that is kept is the new size, not the 2988 of the pane as placed.
        p->SetExtent(c.width, c.height);
        EXPECT_EQ(ScaleOf(*p), c.scale);
        EXPECT_EQ(p->PaneBorderStyle(), c.style);
        form->FindControl("p")->Destroy();
    }
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace abstractpane_test
