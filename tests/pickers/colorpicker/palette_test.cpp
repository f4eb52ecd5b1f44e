// The drop: where the palette stands and what it shows, hover and press, choosing a colour, the
// Normal and System buttons, the colour dialog and the recent colours, the options, and what
// opens and closes it.
#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/memory.h"
#include "tests/pickers/colorpicker/picker_fixture.h"

namespace colorpicker_test {
namespace {

// These are colours as PaletteAt and At report them, 0xRRGGBB, while the picker's properties take
// 0x00BBGGRR. The same red is therefore 255 when set or read through Color and 0xFF0000 when read
// from a pixel, and an expected value has to be written in the order of the side it is compared
// with.
constexpr uint32_t kWhite = 0xFFFFFF, kShadow = 0x808080, kFace = 0xD4D0C8;

// The palette runs a modal loop, so the click that opens it returns after the palette has closed.
// The tests therefore act inside the WhileDropped callback, copy what they see into locals, and
// check the copies afterwards, when the palette and its window are gone.
class Drop : public PickerHost {
  protected:
    // The colour of grid cell i's swatch with the grid's first row at `top`.
    static uint32_t Swatch(int i, int top = 30) {
        // Five pixels in from the corner lies inside the coloured part, clear of the cell's edge,
        // which changes with hover and press. Cell 19 has its corner at (21, 64) and is read at
        // (26, 69). With Default hidden the grid starts higher, so pass `top` as 4 then.
        POINT c = CellCorner(i, top);
        return PaletteAt(c.x + 5, c.y + 5);
    }
    // The rectangle is in screen pixels, unlike PaletteAt's client pixels, and needs an open
    // palette.
    static RECT PaletteRect() {
        RECT r{};
        GetWindowRect(PaletteWindow(), &r);
        return r;
    }
    // Chooses in the colour dialog with `answer` through the More Colors button.
    void ChooseThroughDialog(tzColorPicker& p, std::map<std::string, std::string> answer) {
        // The answer has to be queued before the click, because the dialog opens within that click
        // and takes it from there. Point (10, 185) hits More Colors at (4, 179)-(139, 199), which
        // is its place with all the options on; hiding a row above it would move the button away
        // from the point.
        user::answers::PushDialogAnswer(std::move(answer));
        WhileDropped(p, [&] { ClickInPalette(10, 185); });
    }
};

// Covers the full layout with all the options on. The picker stands at 120 twips, 8 pixels at 15
// twips each, and is 21 pixels high, so the palette's top-left corner is (8, 8 + 21) = (8, 29).
TEST_F(Drop, ALeftReleaseOnTheSwatchDropsThePaletteUnderThePicker) {
    auto p = Place();
    p->SetDefaultColor(0x0000FF);
    RECT rect{};
    bool open = false;
    std::vector<RECT> cells;
    std::map<std::string, uint32_t> pixels;
    WhileDropped(*p, [&] {
        open = PaletteOpen();
        rect = PaletteRect();
        // Cells are numbered from 1 and the vector from 0, so cell i is cells[i - 1] below.
        for (int i = 1; i <= colpik::kCellCount; ++i) cells.push_back(Palette()->Cell(i).CellRect);
        // The points come in pairs on both sides of an edge where an extent matters: the line at y
        // 133 still shows at x 138 and has ended at x 139, and the default swatch's frame ends at
        // (20, 20) with the face beginning at (21, 21).
        pixels = {{"default swatch", PaletteAt(10, 10)},
                  {"its frame", PaletteAt(9, 9)},
                  {"its last pixel", PaletteAt(20, 20)},
                  {"past it", PaletteAt(21, 21)},
                  {"default frame", PaletteAt(7, 7)},
                  {"frame's end", PaletteAt(135, 22)},
                  {"shadow line", PaletteAt(4, 133)},
                  {"shadow's end", PaletteAt(138, 133)},
                  {"shadow excluded", PaletteAt(139, 133)},
                  {"highlight line", PaletteAt(4, 134)},
                  {"second shadow", PaletteAt(70, 154)},
                  {"second highlight", PaletteAt(70, 155)},
                  {"recent cell", PaletteAt(9, 141)},
                  {"border top", PaletteAt(50, 0)},
                  {"border right", PaletteAt(142, 50)},
                  {"cell 2", Swatch(2)},
                  {"cell 49", Swatch(49)}};
    });
    // The checks below index into `cells`, which stays empty if the palette did not open, so the
    // test has to stop here in that case.
    ASSERT_TRUE(open);
    EXPECT_EQ(rect, (RECT{8, 29, 8 + 143, 29 + 203}));
    // Cell 1 is the Default button. The grid takes 2 to 49, the recent colours 50 to 57, and the
    // Normal, System and More Colors buttons 58 to 60.
    EXPECT_EQ(cells[0], (RECT{4, 4, 139, 26}));
    // Six rows of eight, with 16-pixel cells at a pitch of 17. Cell 49 is column 7 of row 5, so
    // its corner is (4 + 119, 30 + 85) = (123, 115).
    for (int i = 2; i <= 49; ++i) {
        POINT c = CellCorner(i);
        EXPECT_EQ(cells[static_cast<size_t>(i - 1)], (RECT{c.x, c.y, c.x + 16, c.y + 16})) << i;
    }
    for (int i = 50; i <= 57; ++i) {
        int left = 4 + 17 * (i - 50);
        EXPECT_EQ(cells[static_cast<size_t>(i - 1)], (RECT{left, 136, left + 16, 152})) << i;
    }
    EXPECT_EQ(cells[57], (RECT{4, 157, 68, 177}));
    EXPECT_EQ(cells[58], (RECT{75, 157, 139, 177}));
    EXPECT_EQ(cells[59], (RECT{4, 179, 139, 199}));
    const std::map<std::string, uint32_t> expected = {
        {"default swatch", 0xFF0000}, {"its frame", kShadow},     {"its last pixel", kShadow},
        {"past it", kFace},           {"default frame", kShadow}, {"frame's end", kShadow},
        {"shadow line", kShadow},     {"shadow's end", kShadow},  {"shadow excluded", kFace},
        {"highlight line", kWhite},   {"second shadow", kShadow}, {"second highlight", kWhite},
        {"recent cell", kWhite},      {"border top", kWhite},     {"border right", kShadow},
        {"cell 2", kWhite},           {"cell 49", 0x400040}};
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(Palette(), nullptr);  // unloaded
}

// Follows the edge of cell 19 through hover, press, a release elsewhere and a move away. A white
// top with a shadowed right edge is raised, a shadowed top is sunken, and a face-coloured top is
// flat.
TEST_F(Drop, HoverRaisesACellAPressSinksItAndOnlyAReleaseOnItChooses) {
    auto p = Place();
    const POINT c19 = CellCorner(19), c20 = CellCorner(20);
    uint32_t hoverTop = 0, hoverRight = 0, pressedTop = 0, afterTop = 0, leftTop = 0;
    bool openAfterSlip = false;
    int16_t hotAfterSlip = 0;
    changes.clear();
    // While the host hears of the choice, the hidden palette holds no capture.
    HWND captureAtReport = HWND{1};
    // This handler fills `changes` itself, as the list is checked below. captureAtReport starts at
    // 1, so if no report came the comparison with 0 would fail rather than pass by default.
    form->SetChangeHandler([&](runtime::Extender& source, const std::string& property) {
        changes.push_back(source.Name() + "." + property);
        captureAtReport = GetCapture();
    });
    WhileDropped(*p, [&] {
        MoveInPalette(c19.x + 8, c19.y + 8);
        hoverTop = PaletteAt(c19.x + 8, c19.y);
        hoverRight = PaletteAt(c19.x + 15, c19.y + 8);
        Press();
        pressedTop = PaletteAt(c19.x + 8, c19.y);
        // The press began on cell 19 and ends over cell 20, so neither is chosen. Cell 19 stays
        // hot and is drawn raised again; it goes flat at the next mouse move, one pixel further
        // along on cell 20.
        MoveInPalette(c20.x + 8, c20.y + 8);
        Release();
        openAfterSlip = PaletteOpen();
        hotAfterSlip = Palette()->HotCell();
        afterTop = PaletteAt(c19.x + 8, c19.y);
        MoveInPalette(c20.x + 9, c20.y + 8);
        leftTop = PaletteAt(c19.x + 8, c19.y);
        // Past the double-click time: a press again where the first one was is a press.
        kernel::clock::Advance(600);
        ClickInPalette(c19.x + 8, c19.y + 8);
    });
    EXPECT_EQ(hoverTop, kWhite);
    EXPECT_EQ(hoverRight, kShadow);
    EXPECT_EQ(pressedTop, kShadow);
    EXPECT_TRUE(openAfterSlip);
    EXPECT_EQ(hotAfterSlip, 19);
    EXPECT_EQ(afterTop, kWhite);
    EXPECT_EQ(leftTop, kFace);
    EXPECT_EQ(p->Color(), 255u);
    EXPECT_EQ(changes, (Strings{"p1.Color"}));
    EXPECT_EQ(captureAtReport, HWND{0});
    EXPECT_EQ(At(*p, 60, 10), 0xFF0000u);
    // Nothing holds the capture: the picker hears the next press.
    EXPECT_EQ(GetCapture(), HWND{0});
    // The events so far are dropped so that the list holds just this right press. Its position
    // arrives in twips: pixel (10, 5) is (150, 75).
    events.clear();
    MoveTo(Window(*p), 10, 5);
    Press(2);
    Release(2);
    EXPECT_EQ(EventsOf("p1.MouseDown"), (Strings{"p1.MouseDown(2,0,150,75)"}));
}

// The second press comes without the clock moving on. The System button stays raised, no cell
// counts as pressed, and the release that follows leaves the mode as it was. `pressed` starts at 0
// because -1, no cell, is the value expected.
TEST_F(Drop, ASecondPressWithinTheDoubleClickTimePressesNothing) {
    auto p = Place();
    int16_t pressed = 0;
    uint32_t top = 0;
    bool system = false;
    WhileDropped(*p, [&] {
        ClickInPalette(100, 167);  // System
        Press();                   // at once, in place
        pressed = Palette()->PressedCell();
        top = PaletteAt(100, 157);
        Release();
        system = Palette()->SystemMode();
    });
    EXPECT_EQ(pressed, -1);
    EXPECT_EQ(top, kWhite);
    EXPECT_TRUE(system);
}

// Normal is clicked first to show that it neither closes the palette nor changes a mode that is
// already standard. Then System swaps both the colours and the tips of the grid cells.
TEST_F(Drop, SystemShowsTheSystemColoursAndNormalTheStandardOnes) {
    auto p = Place();
    bool openAfterNormal = false, systemAfterNormal = true;
    std::map<int, uint32_t> shown;
    std::map<int, std::string> tips;
    WhileDropped(*p, [&] {
        ClickInPalette(30, 167);  // Normal while the standard colours show
        openAfterNormal = PaletteOpen();
        systemAfterNormal = Palette()->SystemMode();
        kernel::clock::Advance(600);  // no double click with what follows
        ClickInPalette(100, 167);
        // Cell 26 is the last with a system colour's name and 27 the first without one, so the
        // pair marks the boundary; 49 is the end of the grid.
        for (int i : {2, 3, 5, 26, 27, 49}) {
            shown[i] = Swatch(i);
            tips[i] = Palette()->Cell(i).TipText;
        }
        tips[19] = Palette()->Cell(19).TipText;
        POINT c5 = CellCorner(5);
        kernel::clock::Advance(600);
        ClickInPalette(c5.x + 8, c5.y + 8);
    });
    EXPECT_TRUE(openAfterNormal);
    EXPECT_FALSE(systemAfterNormal);
    EXPECT_EQ(shown, (std::map<int, uint32_t>{{2, 0xD4D0C8},
                                              {3, 0x3A6EA5},
                                              {5, 0x808080},
                                              {26, 0xFFFFE1},
                                              {27, kWhite},
                                              {49, kWhite}}));
    EXPECT_EQ(tips, (std::map<int, std::string>{{2, "Scroll Bars"},
                                                {3, "Desktop"},
                                                {5, "Inactive Titl Bar"},
                                                {19, "Disabled Text"},
                                                {26, "ToolTip"},
                                                {27, ""},
                                                {49, ""}}));
    // A system choice is stored as a reference, not as the colour it shows: -2147483645 is
    // 0x80000003, the high bit plus index 3, which is cell 5 less 2. The picker resolves it when
    // it paints, hence the grey pixel below.
    EXPECT_EQ(static_cast<int32_t>(p->Color()), -2147483645);
    EXPECT_EQ(At(*p, 60, 10), 0x808080u);
    uint32_t again = 0;
    // System mode does not carry over to the next drop, which shows the standard colours again.
    WhileDropped(*p, [&] { again = Swatch(3); });
    EXPECT_EQ(again, 0xFFC0C0u);  // C0C0FF, the first row's light red
}

// Cell 40 lies past the last named cell, 26. It can still be chosen and stores plain white, not a
// system index such as 38.
TEST_F(Drop, ACellOfTheSystemModeBeyondTheNamesGivesWhite) {
    auto p = Place();
    p->SetColor(0x123456);
    WhileDropped(*p, [&] {
        ClickInPalette(100, 167);
        POINT c = CellCorner(40);
        kernel::clock::Advance(600);
        ClickInPalette(c.x + 8, c.y + 8);
    });
    EXPECT_EQ(p->Color(), 0xFFFFFFu);
}

// The fixture resets the recent colours and their index to 0 before each test, so an index of 0
// and a white first recent cell show that the cancelled dialog wrote to neither.
TEST_F(Drop, ACancelledDialogLeavesTheColourAndStoresNoRecentColour) {
    auto p = Place();
    p->SetColor(0x123456);
    changes.clear();
    ChooseThroughDialog(*p, {{"cancel", "True"}});
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_EQ(p->Color(), 0x123456u);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(colpik::RecentColorIndex(), 0);
    uint32_t cell50 = 0;
    WhileDropped(*p, [&] { cell50 = PaletteAt(9, 141); });
    EXPECT_EQ(cell50, kWhite);
}

// The first answer defines custom colour 3 as 255 and picks it. The second picks custom colour 3
// without defining it and gets 0, so the definition did not last. The third changes nothing and
// also gives 0, so the dialog does not start from the picker's 0x123456.
TEST_F(Drop, TheDialogOpensFromBlackWithBlackCustomColoursEveryTime) {
    auto p = Place();
    // Both counts are taken after the picker exists, so its own blocks and objects are part of the
    // baseline and any difference at the end comes from the three drops.
    const uint32_t blocks = kernel::LiveBlockCount();
    const gdi::ObjectCounts objects = gdi::LiveObjectCounts();
    ChooseThroughDialog(*p, {{"custom3", "255"}, {"color", "custom3"}});
    EXPECT_EQ(p->Color(), 255u);
    ChooseThroughDialog(*p, {{"color", "custom3"}});  // what the user defined is not kept
    EXPECT_EQ(p->Color(), 0u);
    p->SetColor(0x123456);
    ChooseThroughDialog(*p, {});  // confirmed as it opened
    EXPECT_EQ(p->Color(), 0u);
    EXPECT_EQ(GetCapture(), HWND{0});
    // The records, the palette and its tip leave nothing behind.
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
    EXPECT_EQ(gdi::LiveObjectCounts(), objects);
}

// The slots are shared between pickers: the fifth colour is chosen through p2 and still takes slot
// 5. There are eight slots, so the ninth colour, 0x90, wraps round to slot 1 and leaves the index
// at 1.
TEST_F(Drop, RecentColoursFillTheirSlotsInOrderAndTheNinthReplacesTheFirst) {
    auto p = Place();
    auto other = Place("p2", nullptr, 3000, 120);
    for (int n = 1; n <= 9; ++n)
        ChooseThroughDialog(n == 5 ? *other : *p, {{"color", std::to_string(n * 0x10)}});
    EXPECT_EQ(p->Color(), 0x90u);
    EXPECT_EQ(colpik::RecentColorIndex(), 1);
    // A picker without the recent row, then one with it: the colours stayed on the thread.
    p->SetShowCustomColors(false);
    uint32_t height = 0;
    WhileDropped(*p, [&] {
        RECT r = PaletteRect();
        height = static_cast<uint32_t>(r.bottom - r.top);
    });
    // Hiding the recent row takes 21 pixels off the full height of 203.
    EXPECT_EQ(height, 182u);
    std::vector<uint32_t> row;
    WhileDropped(*other, [&] {
        for (int k = 0; k < 8; ++k) row.push_back(PaletteAt(9 + 17 * k, 141));
    });
    // Slot 1 holds the ninth; the colours are 0x00BBGGRR values, shown as #RRGGBB.
    const std::vector<uint32_t> expected = {0x900000, 0x200000, 0x300000, 0x400000,
                                            0x500000, 0x600000, 0x700000, 0x800000};
    EXPECT_EQ(row, expected);
    uint32_t chosen = 0;
    // The second recent cell still holds the second colour, 0x20, so a click there chooses it
    // without a dialog.
    WhileDropped(*other, [&] { ClickInPalette(9 + 17 * 1, 141); });
    chosen = other->Color();
    EXPECT_EQ(chosen, 0x20u);
}

// The fields stand in the order of the aggregate rows below; adding or moving one means changing
// each row.
struct Options {
    bool showDefault, showCustom, showSysButtons, showMore;
    int height;
};

TEST_F(Drop, TheOptionsSetTheHeight) {
    // The grid alone is 109 high. Default adds 26, the recent row 21, and the first row of buttons
    // 25; when both Normal/System and More Colors show, the second adds 22. All together that is
    // 109 + 26 + 21 + 25 + 22 = 203.
    const Options cases[] = {
        {true, true, true, true, 203},     {false, true, true, true, 177},
        {false, false, false, false, 109}, {true, false, false, false, 135},
        {false, false, true, false, 134},  {false, false, false, true, 134},
        {false, true, false, false, 130},
    };
    auto p = Place();
    // One picker goes through all the cases, so the height has to follow the options at each drop,
    // both up and down, and not stay from the one before.
    for (const Options& o : cases) {
        SCOPED_TRACE(o.height);
        p->SetShowDefault(o.showDefault);
        p->SetShowCustomColors(o.showCustom);
        p->SetShowSysColorButton(o.showSysButtons);
        p->SetShowMoreColors(o.showMore);
        RECT r{};
        WhileDropped(*p, [&] { r = PaletteRect(); });
        EXPECT_EQ(r.right - r.left, 143);
        EXPECT_EQ(r.bottom - r.top, o.height);
    }
}

// Point (10, 10) lies in the Default button when that is shown and in cell 2 when the grid starts
// at y 4. The first drop lays Default out, so a rectangle left over from it would turn the click
// into red instead of white.
TEST_F(Drop, WithoutDefaultTheGridStartsAtTheTopAndNoOldRectangleRemains) {
    auto p = Place();
    p->SetDefaultColor(0x0000FF);
    WhileDropped(*p, nullptr);  // a drop with Default
    p->SetShowDefault(false);
    p->SetColor(0x123456);
    WhileDropped(*p, [&] { ClickInPalette(10, 10); });
    EXPECT_EQ(p->Color(), 0xFFFFFFu);  // cell 2, not Default's red

    // The top-left pixel selects nothing.
    p->SetColor(0x123456);
    bool open = false;
    WhileDropped(*p, [&] {
        ClickInPalette(0, 0);
        open = PaletteOpen();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(p->Color(), 0x123456u);
}

TEST_F(Drop, WithEveryOptionOffOnlyTheFortyEightCellsChoose) {
    auto p = Place();
    p->SetShowDefault(false);
    p->SetShowCustomColors(false);
    p->SetShowSysColorButton(false);
    p->SetShowMoreColors(false);
    p->SetColor(0x123456);
    RECT cell19{};
    int openClicks = 0;
    WhileDropped(*p, [&] {
        cell19 = Palette()->Cell(19).CellRect;
        // These points are inside the window but off the cells, which cover x 4 to 139 and y 4 to
        // 105: the corner, below the grid, right of it and above it. Each click must leave the
        // palette open, and the clock moves on so that the next is not a double click.
        for (POINT pt : {POINT{1, 1}, POINT{70, 107}, POINT{141, 50}, POINT{70, 2}}) {
            ClickInPalette(pt.x, pt.y);
            kernel::clock::Advance(600);
            if (PaletteOpen()) ++openClicks;
        }
        // Cell 19 is (21, 38)-(37, 54), and y 54 is one past its last drawn row. The hit test
        // still counts that line as the cell's; the next row of cells starts at 55.
        ClickInPalette(cell19.left, cell19.bottom);  // edges included
    });
    EXPECT_EQ(cell19, (RECT{21, 38, 37, 54}));
    EXPECT_EQ(openClicks, 4);
    EXPECT_EQ(p->Color(), 255u);
}

TEST_F(Drop, EscapeAndAReleaseOutsideCloseWithoutAChoice) {
    auto p = Place();
    p->SetColor(0x123456);
    changes.clear();
    bool open = false;
    WhileDropped(*p, [&] {
        open = PaletteOpen();
        Key(VK_ESCAPE);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_EQ(GetCapture(), HWND{0});
    WhileDropped(*p, [&] {
        // x 200 is beyond the palette's width of 143. The palette holds the capture while it is
        // open, so it hears this press and release although they happen outside it.
        MoveTo(PaletteWindow(), 200, 50);
        Press();
        Release();
    });
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_EQ(p->Color(), 0x123456u);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Drop, OnlyALeftReleaseOverThePickerOpensIt) {
    auto p = Place();
    int drops = 0;
    auto count = [&] {
        if (PaletteOpen()) ++drops;
        Key(VK_ESCAPE);
    };
    // The hook is set directly because most of the input here should open nothing. If a palette
    // does open, its modal loop runs the hook, which counts it and sends Escape; without that the
    // input call would not return.
    user::SetIdleHook([&] {
        count();
        return true;
    });
    SetFocus(Window(*p));
    events.clear();
    MoveTo(Window(*p), 20, 6);
    EXPECT_EQ(EventsOf("p1.MouseMove"), (Strings{"p1.MouseMove(0,0,300,90)"}));
    Key('A');
    Key(VK_F4);
    Key(VK_RETURN);
    user::input::Key(VK_MENU, true);
    Key(VK_DOWN);
    user::input::Key(VK_MENU, false);
    Press(2);
    Release(2);
    EXPECT_EQ(drops, 0);
    // The list is searched instead of compared whole, so other KeyDown events, such as one for Alt
    // itself, do not matter. The 4 in (40,4) is the Alt state during Down.
    const Strings keys = EventsOf("p1.KeyDown");
    for (const char* key :
         {"p1.KeyDown(65,0)", "p1.KeyDown(115,0)", "p1.KeyDown(13,0)", "p1.KeyDown(40,4)"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
    // A left press on the swatch released on the drop button.
    Press();
    // Press and release need not fall on the same part of the picker: the release at x 128 is on
    // the drop button and still opens the palette.
    MoveTo(Window(*p), 128, 10);
    Release();
    EXPECT_EQ(drops, 1);
    // The hook refers to this test's locals, so it has to go before they do.
    user::SetIdleHook(nullptr);
}

TEST_F(Drop, NearTheBottomThePaletteOpensAboveAndNearTheRightItRunsOff) {
    // The form is made as large as the screen so that both pickers lie within it.
    SetWindowPos(form->ContainerWindow(), 0, 0, 0, 1024, 768, SWP_NOMOVE | SWP_NOZORDER);
    auto low = Place("low", nullptr, 1200, 700 * 15);      // screen y 700..721
    auto right = Place("right", nullptr, 950 * 15, 1500);  // screen x 950
    RECT above{}, off{};
    WhileDropped(*low, [&] { above = PaletteRect(); });
    WhileDropped(*right, [&] { off = PaletteRect(); });
    // Below the low picker the palette would reach 721 + 203 = 924, past the screen's 768, so its
    // bottom edge goes to the picker's top at 700. The right one would end at 950 + 143 = 1093,
    // past 1024, and is not moved: just the vertical position adapts.
    EXPECT_EQ(above, (RECT{80, 700 - 203, 80 + 143, 700}));
    EXPECT_EQ(off, (RECT{950, 121, 950 + 143, 121 + 203}));
}

}  // namespace
}  // namespace colorpicker_test
