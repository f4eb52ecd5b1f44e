// ChooseColorA and what every dialog function checks before it opens.
#include <array>
#include <cstddef>

#include "tests/platform/comdlg/fixture.h"

namespace {

using comdlg_test::ComdlgTest;

// Every test here builds its record through Record, apart from the record checks, and reads the
// outcome back from the 32-bit space, since the dialog writes to the placed copy and not to a
// local struct.
class ColorTest : public ComdlgTest {
  protected:
    // Allocates 64 zero bytes, room for 16 colours of four bytes each, and points `custom` at
    // them. Each call replaces `custom`, so Custom reads the slots of the latest record only.
    // `initial` counts as the starting colour only if `flags` holds CC_RGBINIT.
    ADDR32 Record(DWORD flags, COLORREF initial = 0) {
        custom = Hold(std::string(64, '\0'));
        CHOOSECOLORA cc;
        cc.lStructSize = sizeof cc;
        cc.rgbResult = initial;
        cc.lpCustColors = custom;
        cc.Flags = flags;
        return Place(cc);
    }
    static COLORREF Result(ADDR32 record) { return kernel::Read<CHOOSECOLORA>(record).rgbResult; }
    // Slots count from 1 as in the answer keys: slot 2 lies at byte 4 and slot 16 at byte 60, the
    // last one in the block. The range is not checked, so `n` must stay within 1 to 16.
    COLORREF Custom(int n) const { return kernel::Read<COLORREF>(custom + 4u * (n - 1)); }
    ADDR32 custom = 0;
};

TEST_F(ColorTest, AnswersPickBasicAndCustomColours) {
    ADDR32 cc = Record(CC_RGBINIT, 255);
    Answer({});
    ASSERT_TRUE(ChooseColorA(cc));
    EXPECT_EQ(Result(cc), 255u) << "confirmed as it opened, from rgbResult";

    cc = Record(0, 255);
    Answer({});
    ASSERT_TRUE(ChooseColorA(cc));
    EXPECT_EQ(Result(cc), 0u) << "without CC_RGBINIT the dialog starts from black";

    // The same record serves the three calls from here on, so a custom colour stored by one of
    // them is there for the next. 65280 is 0xFF00, pure green.
    Answer({{"color", "65280"}, {"custom2", "255"}});
    ASSERT_TRUE(ChooseColorA(cc));
    EXPECT_EQ(Result(cc), 65280u);
    EXPECT_EQ(Custom(2), 255u);
    // The value names a slot instead of a number. Slot 2 still holds 255 from the call before, and
    // that becomes the result.
    Answer({{"color", "custom2"}});
    ASSERT_TRUE(ChooseColorA(cc));
    EXPECT_EQ(Result(cc), 255u);
    Answer({{"color", "&H123456"}});
    ASSERT_TRUE(ChooseColorA(cc));
    EXPECT_EQ(Result(cc), 0x123456u);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_TRUE(unanswered.empty());
}

TEST_F(ColorTest, ACancelKeepsTheCustomColoursAddedMeanwhile) {
    ADDR32 cc = Record(CC_RGBINIT, 42);
    // The map sorts "cancel" ahead of both slot keys, so the slots must be stored even though the
    // cancel is met first in key order. Slot 16 also covers the end of the block.
    Answer({{"cancel", "True"}, {"custom3", "255"}, {"custom16", "7"}});
    EXPECT_FALSE(ChooseColorA(cc));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no failure";
    EXPECT_EQ(Custom(3), 255u);
    EXPECT_EQ(Custom(16), 7u);
    EXPECT_EQ(Result(cc), 42u);
}

TEST_F(ColorTest, RefusedAndUnknownAnswersCancel) {
    // `reported` tells two refusals apart: a known key with a bad value cancels quietly, while a
    // key this dialog does not have also goes to the unanswered reporter.
    struct Case {
        DWORD flags;
        std::map<std::string, std::string> keys;
        bool reported;
    } cases[] = {
        {0, {{"custom17", "1"}}, false},
        {0, {{"custom0", "1"}}, false},
        {0, {{"color", "custom99"}}, false},
        {0, {{"color", "16777216"}}, false},
        {0, {{"color", "red"}}, false},
        {CC_PREVENTFULLOPEN, {{"custom1", "255"}}, false},
        {CC_PREVENTFULLOPEN, {{"color", "1193046"}}, false},  // 0x123456 is no basic colour
        {0, {{"font", "Arial"}}, true},
    };
    for (const Case& c : cases) {
        // One case adds an entry, so the list is emptied each time to keep the size check about
        // the current case.
        unanswered.clear();
        // The start colour 9 is neither black nor a colour from the table, so a result of 9
        // afterwards shows that the refused answer wrote nothing.
        ADDR32 cc = Record(c.flags | CC_RGBINIT, 9);
        Answer(c.keys);
        EXPECT_FALSE(ChooseColorA(cc)) << c.keys.begin()->first;
        EXPECT_EQ(Result(cc), 9u);
        // Slot 1 would hold 255 if CC_PREVENTFULLOPEN failed to block the "custom1" answer.
        EXPECT_EQ(Custom(1), 0u);
        EXPECT_EQ(unanswered.size(), c.reported ? 1u : 0u) << c.keys.begin()->first;
    }
    ADDR32 cc = Record(CC_PREVENTFULLOPEN);
    Answer({{"color", "255"}});
    EXPECT_TRUE(ChooseColorA(cc)) << "a basic colour needs no full part";
}

TEST_F(ColorTest, WithoutAnAnswerAScriptedDialogIsCancelledAndReported) {
    ADDR32 cc = Record(0);
    EXPECT_FALSE(ChooseColorA(cc));
    // The fixture's reporter joins kind and title with a colon, which gives this text.
    EXPECT_EQ(unanswered, std::vector<std::string>{"dialog:Color"});
}

TEST_F(ColorTest, RecordsAreCheckedBeforeADialogOpens) {
    CHOOSECOLORA cc;
    cc.lStructSize = sizeof cc;
    cc.lpCustColors = Hold(std::string(64, '\0'));
    // Copies the valid record, applies one change and places the copy, so each case built this way
    // differs from a good record in its named point only. The unchanged record is opened at the
    // end to show that it passes.
    auto with = [&](auto change) {
        CHOOSECOLORA copy = cc;
        change(copy);
        return Place(copy);
    };
    struct Case {
        const char* what;
        ADDR32 record;
        DWORD code;
    } cases[] = {
        {"size", with([](CHOOSECOLORA& r) { r.lStructSize = 40; }), CDERR_STRUCTSIZE},
        {"no block", 0x7000, CDERR_INITIALIZATION},
        {"custom colours outside", with([](CHOOSECOLORA& r) { r.lpCustColors = 0x7000; }),
         CDERR_INITIALIZATION},
        {"hook flag, no hook", with([](CHOOSECOLORA& r) { r.Flags = CC_ENABLEHOOK; }),
         CDERR_NOHOOK},
        {"a hook", with([](CHOOSECOLORA& r) {
             r.Flags = CC_ENABLEHOOK;
             r.lpfnHook = 0x10000;
         }),
         CDERR_DIALOGFAILURE},
        {"template flag, no name", with([](CHOOSECOLORA& r) { r.Flags = CC_ENABLETEMPLATE; }),
         CDERR_NOTEMPLATE},
        {"a template handle", with([](CHOOSECOLORA& r) {
             r.Flags = CC_ENABLETEMPLATEHANDLE;
             r.hInstance = 5;
         }),
         CDERR_DIALOGFAILURE},
    };
    for (const Case& c : cases) {
        // An empty answer would confirm the dialog, so a false result has to come from the record
        // check. Clearing afterwards keeps an answer that was not used from reaching the next
        // case.
        Answer({});
        EXPECT_FALSE(ChooseColorA(c.record)) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.code) << c.what;
        user::answers::Clear();
    }
    // The last case left CDERR_DIALOGFAILURE behind, so a code of 0 after this call shows that it
    // was reset.
    Answer({});
    EXPECT_TRUE(ChooseColorA(Place(cc)));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "success clears the last code";
    EXPECT_TRUE(unanswered.empty());
}

TEST_F(ColorTest, APersonPicksASwatchAndAddsACustomColour) {
    Person();
    HWND capture = 0;
    bool cancelModeSeen = false;
    // The window procedure below captures nothing and reaches the local flag through this static
    // pointer. It is set back to null before the test ends, as the flag's lifetime ends there.
    static bool* seen = nullptr;
    seen = &cancelModeSeen;
    WNDCLASSA wc;
    wc.lpfnWndProc = user::RegisterWindowProc("comdlg-test.owner",
                                              [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                                  if (m == WM_CANCELMODE && seen) *seen = true;
                                                  return DefWindowProcA(h, m, w, l);
                                              });
    wc.lpszClassName = "ComdlgOwner";
    RegisterClassA(&wc);
    HWND owner =
        CreateWindowExA(0, "ComdlgOwner", "", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, 0, 0, 0, 0);
    capture = owner;
    // The owner holds the mouse capture before the dialog opens, so the first step can check that
    // it was taken away and the window procedure can note WM_CANCELMODE.
    SetCapture(capture);

    ADDR32 cc = Record(CC_FULLOPEN);
    // Record leaves the owner unset, so the handle is written straight into the placed record at
    // the field's offset.
    kernel::Write<HWND>(cc + offsetof(CHOOSECOLORA, hwndOwner), owner);
    bool ownerDisabled = false;
    // Steps run inside the dialog's modal loop, the one time at which the owner is disabled.
    // Checking after ChooseColorA returns would be too late.
    Then([&] {
        ownerDisabled = !IsWindowEnabled(owner);
        EXPECT_NE(GetCapture(), capture);
        ClickControl(100 + 8);  // second row, first cell: red
    });
    Then([] { ClickControl(11); });  // add to the custom colours
    Then([] { ClickControl(comdlg::kIdOk); });
    ASSERT_TRUE(ChooseColorA(cc));
    EXPECT_EQ(Result(cc), 0x0000FFu);
    EXPECT_EQ(Custom(1), 0x0000FFu);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(cancelModeSeen);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(comdlg::ActiveWindow(), 0u);
    seen = nullptr;

    // The record is used again, now with Escape as the only step, and the call has to end as a
    // cancel.
    Then([] { Press(VK_ESCAPE); });
    EXPECT_FALSE(ChooseColorA(cc));
    EXPECT_TRUE(unanswered.empty());
}

}  // namespace
