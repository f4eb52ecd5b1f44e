// The clipboard: opening, ownership of the data blocks and CF_TEXT.
#include "host/platform/user/clipboard.h"

#include <gtest/gtest.h>

#include "host/platform/kernel/memory.h"

namespace {

// Drives the clipboard through its Win32 calls, covering a text round trip, ownership of stored
// blocks and the rule that one window holds it open at a time. Text goes in as a movable global
// block from TextBlock, one byte longer than the string to leave room for the terminator.
// ClipboardTest resets the clipboard around each test.
HGLOBAL TextBlock(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    kernel::WriteStringA(GlobalLock(block), text);
    GlobalUnlock(block);
    return block;
}

class ClipboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        user::clipboard::ResetForTests();
        // Counted after the reset, so the ownership test can compare against whatever else is
        // already allocated instead of against zero.
        blocks = kernel::LiveBlockCount();
    }
    void TearDown() override { user::clipboard::ResetForTests(); }
    uint32_t blocks = 0;
};

TEST_F(ClipboardTest, TextRoundTripsThroughAnOpenClipboard) {
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock("hello");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u) << "reading needs the clipboard open";
    ASSERT_TRUE(OpenClipboard(0));
    HGLOBAL got = GetClipboardData(CF_TEXT);
    EXPECT_EQ(kernel::ReadStringA(GlobalLock(got)), "hello");
    GlobalUnlock(got);
    CloseClipboard();
    EXPECT_EQ(user::clipboard::Text(), "hello");
}

TEST_F(ClipboardTest, TheClipboardOwnsAndFreesItsBlocks) {
    OpenClipboard(0);
    // The handle is not kept, because a block the clipboard accepts belongs to it and the test
    // must not free it.
    SetClipboardData(CF_TEXT, TextBlock("one"));
    SetClipboardData(CF_TEXT, TextBlock("two"));
    EXPECT_EQ(kernel::LiveBlockCount(), blocks + 1) << "a replaced block is freed";
    EmptyClipboard();
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

TEST_F(ClipboardTest, OpeningIsExclusiveAndWritesNeedIt) {
    // Both stores below fail, so this block stays with the test, which frees it at the end.
    HGLOBAL block = TextBlock("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0u);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(5));
    EXPECT_FALSE(OpenClipboard(6));
    // Window 5 may open again what it already holds, while window 6 was refused.
    EXPECT_TRUE(OpenClipboard(5));
    EXPECT_EQ(SetClipboardData(CF_TEXT, 0), 0u);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), 5u);
    CloseClipboard();
    GlobalFree(block);

    user::clipboard::SetText("direct");
    EXPECT_EQ(user::clipboard::Text(), "direct");
}

}  // namespace
