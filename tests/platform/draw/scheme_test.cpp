/*
 * Tests the system colours, the brushes tied to them and the system metrics. All of this is state
 * shared by the whole process, so the fixture restores the defaults and removes the change hook
 * after each test. Colour changes are followed along three paths: the value read back, the brush
 * handle fetched earlier, and the number of hook calls.
 */
#include <gtest/gtest.h>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"

namespace {

class SchemeTest : public ::testing::Test {
  protected:
    // GoogleTest runs this even when a failed ASSERT ends the test body early, so changed state
    // does not reach the next test.
    void TearDown() override {
        user::draw::SetSysColorChangeHook(nullptr);
        user::draw::ResetSchemeToDefault();
        user::draw::ResetMetricsToDefault();
    }
};

TEST_F(SchemeTest, DefaultColoursAreBgrValues) {
    struct Case {
        int index;
        COLORREF colour;
    };
    // A COLORREF holds blue in its high colour byte: 0x6A240A is red 10, green 36, blue 106.
    const Case cases[] = {
        {COLOR_SCROLLBAR, 0xC8D0D4},     {COLOR_BACKGROUND, 0xA56E3A},
        {COLOR_ACTIVECAPTION, 0x6A240A}, {COLOR_WINDOW, 0xFFFFFF},
        {COLOR_WINDOWFRAME, 0x000000},   {COLOR_BTNFACE, 0xC8D0D4},
        {COLOR_BTNSHADOW, 0x808080},     {COLOR_BTNHIGHLIGHT, 0xFFFFFF},
        {COLOR_3DDKSHADOW, 0x404040},    {COLOR_3DLIGHT, 0xC8D0D4},
        {COLOR_INFOBK, 0xE1FFFF},        {25, 0xB5B5B5},
        {COLOR_HOTLIGHT, 0x800000},      {COLOR_GRADIENTACTIVECAPTION, 0xF0CAA6},
        {COLOR_MENUBAR, 0xC8D0D4},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
    // 31 is one past the last index. Out-of-range indexes give 0, which a caller can't tell from
    // black.
    EXPECT_EQ(GetSysColor(31), 0u);
    EXPECT_EQ(GetSysColor(-1), 0u);
}

// At namespace scope the hook's lambda can count without capturing anything.
int g_hookCalls = 0;

TEST_F(SchemeTest, SetSysColorsChangesSchemeBrushesAndCallsHook) {
    g_hookCalls = 0;
    user::draw::SetSysColorChangeHook([] { ++g_hookCalls; });
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, 0u);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    EXPECT_EQ(GetSysColorBrush(kSystemColorCount), 0u);

    // 99 is no colour index. That entry is skipped, while the call succeeds and the colours on
    // either side of it are applied.
    const INT indexes[] = {COLOR_BTNFACE, 99, COLOR_WINDOW};
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(9, 9, 9), RGB(4, 5, 6)};
    ASSERT_TRUE(SetSysColors(3, indexes, colours));
    // The hook runs once for the whole call, not once for each colour.
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(4, 5, 6));

    // A brush handle kept across the change follows the scheme.
    LOGBRUSH log{};
    ASSERT_EQ(GetObjectA(face, sizeof log, &log), static_cast<int>(sizeof log));
    EXPECT_EQ(log.lbColor, RGB(1, 2, 3));

    user::draw::ResetSchemeToDefault();
    // Going back to the default scheme changes the colours without calling the hook.
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC8D0D4u);
    ASSERT_EQ(GetObjectA(face, sizeof log, &log), static_cast<int>(sizeof log));
    EXPECT_EQ(log.lbColor, 0xC8D0D4u);

    // A count of 0 is a failure, and the hook stays silent.
    EXPECT_FALSE(SetSysColors(0, indexes, colours));
    EXPECT_EQ(g_hookCalls, 1);
}

TEST_F(SchemeTest, SystemBrushesArePermanent) {
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    // Fetching a system brush adds nothing to the live object counts.
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
    // Deleting a system brush reports success but has no effect: the handle still names a brush
    // and is handed out again.
    EXPECT_TRUE(DeleteObject(shadow));
    EXPECT_EQ(GetObjectType(shadow), OBJ_BRUSH);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNSHADOW), shadow);
}

TEST_F(SchemeTest, Metrics) {
    struct Case {
        int index, value;
    };
    const Case cases[] = {
        {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
        {SM_CXEDGE, 2},      {SM_CYEDGE, 2},     {SM_CXBORDER, 1},    {SM_CYBORDER, 1},
        {SM_CYCAPTION, 19},  {SM_CXFRAME, 4},    {SM_CXVSCROLL, 16},  {SM_CYHSCROLL, 16},
        {SM_CXICON, 32},     {SM_CYICON, 32},    {SM_CXSMICON, 16},   {SM_CYSMICON, 16},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
    // Unknown metric indexes, negative or too large, read as 0.
    EXPECT_EQ(GetSystemMetrics(-1), 0);
    EXPECT_EQ(GetSystemMetrics(5000), 0);
}

TEST_F(SchemeTest, ScreenSizeIsASettingThatDerivedMetricsFollow) {
    user::draw::SetSystemMetric(SM_CXSCREEN, 800);
    user::draw::SetSystemMetric(SM_CYSCREEN, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 800);
    // The full-screen height is the screen height less the 19-pixel caption, 581 here. It is
    // worked out from the current setting, so it follows the change.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 600 - 19);
    EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 600);
    user::draw::ResetMetricsToDefault();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

}  // namespace
