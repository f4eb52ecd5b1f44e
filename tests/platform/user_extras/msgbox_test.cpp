// Message boxes: prepared answers, defaults, and the dialog a person uses.
#include "host/platform/user/msgbox.h"

#include "host/platform/user/input.h"
#include "tests/platform/user_extras/fixture.h"

namespace {

using extras_test::Centre;
using extras_test::ExtrasTest;

// Checks what MessageBoxA returns when the reply comes from a prepared answer, from the default or
// from simulated input. The call blocks while a box is up, so clicks and keys are queued as steps
// beforehand and the dialog is inspected from inside them. The fixture collects reports of boxes
// that got no usable answer in unanswered, and SetUp empties the log of calls so that a test
// counts its own.
class MessageBoxTest : public ExtrasTest {
  protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        owner = extras_test::MakeWindow(100, 100, 400, 300);
        user::msgbox::TakeCalls();
    }
    void Press(UINT key) {
        Then([key] {
            user::input::Key(key, true);
            user::input::Key(key, false);
        });
    }
    HWND owner = 0;
};

TEST_F(MessageBoxTest, PreparedAnswersMustNameAButtonOfTheBox) {
    struct Case {
        UINT type;
        int answer;
        int expected;
        bool reported;
    } cases[] = {
        {MB_YESNO, IDYES, IDYES, false},
        {MB_YESNO | MB_ICONQUESTION, IDNO, IDNO, false},
        {MB_OKCANCEL, IDCANCEL, IDCANCEL, false},
        {MB_RETRYCANCEL, IDRETRY, IDRETRY, false},
        {MB_YESNOCANCEL, IDCANCEL, IDCANCEL, false},
        {MB_OK, IDOK, IDOK, false},
        {MB_OK, IDYES, IDOK, true},
        {MB_YESNO, IDOK, IDNO, true},
    };
    // An answer that names no button of the box is reported and replaced by the default: IDYES on
    // an OK box gives IDOK, and IDOK on a Yes/No box gives IDNO.
    for (const Case& c : cases) {
        unanswered.clear();
        user::answers::PushMessageBoxAnswer(c.answer);
        EXPECT_EQ(MessageBoxA(owner, "Text", "Caption", c.type), c.expected) << c.type;
        EXPECT_EQ(!unanswered.empty(), c.reported) << c.type;
        EXPECT_EQ(user::msgbox::ActiveBox(), 0u);
    }
}

TEST_F(MessageBoxTest, UnansweredBoxesUnderAScriptGiveTheDefault) {
    user::answers::SetScripted(true);
    struct Case {
        UINT type;
        int expected;
    } cases[] = {{MB_OK, IDOK},
                 {MB_OKCANCEL, IDCANCEL},
                 {MB_YESNO, IDNO},
                 {MB_YESNOCANCEL, IDCANCEL},
                 {MB_RETRYCANCEL, IDCANCEL},
                 {MB_OK | MB_ICONERROR, IDOK}};
    for (const Case& c : cases) EXPECT_EQ(MessageBoxA(owner, "t", "Title", c.type), c.expected);
    EXPECT_EQ(unanswered.size(), 6u);
    EXPECT_EQ(unanswered[0], "msgbox:Title");
    // Entries follow the order of the cases, so index 2 is the MB_YESNO box.
    auto calls = user::msgbox::TakeCalls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_FALSE(calls[0].answered);
    EXPECT_EQ(calls[2].result, IDNO);
    EXPECT_EQ(calls[2].text, "t");
}

TEST_F(MessageBoxTest, OnTheVirtualClockNothingWaitsForAPersonUnlessAsked) {
    // Removes the fixture's explicit choice, after which Scripted() is true by itself. The queued
    // step shows that no modal loop ran, as it would have set looped.
    user::answers::SetScripted(std::nullopt);
    EXPECT_TRUE(user::answers::Scripted());
    bool looped = false;
    Then([&] { looped = true; });
    EXPECT_EQ(MessageBoxA(owner, "x", "Auto", MB_YESNO), IDNO);
    EXPECT_FALSE(looped);
    EXPECT_EQ(unanswered, std::vector<std::string>{"msgbox:Auto"});
}

TEST_F(MessageBoxTest, APersonClicksAButtonOfARealDialog) {
    bool ownerDisabled = false;
    std::string caption;
    // Everything seen while the box is up is copied out, since the owner is enabled again and the
    // box gone once MessageBoxA returns.
    Then([&] {
        HWND box = user::msgbox::ActiveBox();
        ASSERT_NE(box, 0u);
        EXPECT_TRUE(IsWindowVisible(box));
        char text[64] = {};
        GetWindowTextA(box, text, sizeof text);
        caption = text;
        ownerDisabled = !IsWindowEnabled(owner);
        RECT box_rect;
        GetWindowRect(box, &box_rect);
        RECT owner_rect;
        GetWindowRect(owner, &owner_rect);
        EXPECT_NEAR(Centre(box_rect).x, Centre(owner_rect).x, 1) << "centred on its owner";
        ASSERT_EQ(user::msgbox::ButtonRects().size(), 2u);
        // Index 1 is the No button, the second of the two.
        POINT no = Centre(user::msgbox::ButtonRects()[1]);
        user::input::MouseMove(no.x, no.y);
        user::input::MouseButton(user::input::kLeftButton, true);
        user::input::MouseButton(user::input::kLeftButton, false);
    });
    EXPECT_EQ(MessageBoxA(owner, "Save changes?", "Editor", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(caption, "Editor");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(user::msgbox::ActiveBox(), 0u);
    EXPECT_TRUE(unanswered.empty());
}

TEST_F(MessageBoxTest, KeysChooseTheFocusedButtonOrAMnemonic) {
    // MB_DEFBUTTON2 puts the focus on No, so Enter alone picks it. In the next box the focus
    // starts on OK and Tab moves it to Cancel.
    Press(VK_RETURN);
    EXPECT_EQ(MessageBoxA(owner, "x", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
    Press(VK_TAB);
    Press(VK_RETURN);
    EXPECT_EQ(MessageBoxA(owner, "x", "c", MB_OKCANCEL), IDCANCEL);
    Press(VK_ESCAPE);
    EXPECT_EQ(MessageBoxA(owner, "x", "c", MB_RETRYCANCEL), IDCANCEL);
    Press(VK_ESCAPE);  // a Yes/No box cannot be escaped ...
    // GetFocus is called inside the step, when the focus is in the box; the lower-case letter is
    // enough to pick Yes.
    Then([] { SendMessageA(GetFocus(), WM_CHAR, 'y', 0); });
    EXPECT_EQ(MessageBoxA(owner, "x", "c", MB_YESNO), IDYES);
    EXPECT_TRUE(unanswered.empty());
}

TEST_F(MessageBoxTest, ABoxNobodyCanAnswerGivesTheDefault) {
    // No step is queued, so the loop stalls and the box falls back to its default. The owner must
    // be enabled again on this path too, or it would stay deaf to input.
    EXPECT_EQ(MessageBoxA(owner, "x", "Lonely", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(unanswered, std::vector<std::string>{"msgbox:Lonely"});
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
