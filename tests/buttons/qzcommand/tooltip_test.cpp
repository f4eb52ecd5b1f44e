// QzCommand's tooltip window: made on entering with a non-empty ToolTip, before MouseEnter;
// its tool, title and colours; the text update; destroyed on leaving and with the control.
#include <gtest/gtest.h>

#include "host/platform/kernel/memory.h"
#include "host/platform/user/tooltip.h"
#include "host/runtime/dispatch.h"
#include "tests/support/qzcommand_host.h"

namespace qzcommand_test {
namespace {

using Strings = std::vector<std::string>;

// One tool message as it arrived. The text is copied at that moment because info.lpszText is just
// an address in the sender's memory, which need not stay valid after the call.
struct SentTool {
    UINT message;
    TOOLINFOA info;
    std::string text;
};
struct SentMessage {
    UINT message;
    WPARAM wparam;
    std::string text;  // lParam read as a string, where it is one
};

// SpyProc is a plain function with no access to the fixture, so the records live in function
// statics. They outlast a test, which is why SetUp clears them.
std::vector<SentTool>& SentTools() {
    static std::vector<SentTool> sent;
    return sent;
}
std::vector<SentMessage>& SentMessages() {
    static std::vector<SentMessage> sent;
    return sent;
}
// SetUp must fill this before a tooltip window exists, since SpyProc forwards its messages to it.
WNDPROC& RealTooltipProc() {
    static WNDPROC proc = 0;
    return proc;
}

// Records what reaches tooltip windows, then lets the real class answer.
LRESULT SpyProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == TTM_ADDTOOLA || msg == TTM_UPDATETIPTEXTA) {
        // The message carries an address in lparam, so the structure and then its string are read
        // through the kernel's memory functions.
        auto info = kernel::Read<TOOLINFOA>(static_cast<ADDR32>(lparam));
        SentTools().push_back({msg, info, kernel::ReadStringA(info.lpszText)});
    }
    if (msg == TTM_SETTITLEA)
        SentMessages().push_back({msg, wparam, kernel::ReadStringA(static_cast<ADDR32>(lparam))});
    // For the two colour messages the colour is in wparam and lparam is no string, so the text
    // stays empty.
    if (msg == TTM_SETTIPTEXTCOLOR || msg == TTM_SETTIPBKCOLOR)
        SentMessages().push_back({msg, wparam, ""});
    return CallWindowProcA(RealTooltipProc(), hwnd, msg, wparam, lparam);
}

class ToolTip : public QzHost {
  protected:
    // The order matters: the real class is read and its procedure kept before the class is
    // unregistered, and the spy takes over the name before the button is placed. The spy differs
    // from the real class just in its procedure, so tips behave as usual while being recorded.
    void SetUp() override {
        QzHost::SetUp();
        SentTools().clear();
        SentMessages().clear();
        ASSERT_TRUE(GetClassInfoA(0, TOOLTIPS_CLASSA, &m_real));
        m_real.lpszClassName = TOOLTIPS_CLASSA;
        RealTooltipProc() = m_real.lpfnWndProc;
        WNDCLASSA spy = m_real;
        spy.lpfnWndProc = user::RegisterWindowProc("test.qzcommand.tooltip", SpyProc);
        ASSERT_TRUE(UnregisterClassA(TOOLTIPS_CLASSA, 0));
        ASSERT_NE(RegisterClassA(&spy), 0);
        button = PlaceButton();
        hwnd = extender->Window();
    }
    void TearDown() override {
        // The host is torn down first because a class cannot be unregistered while windows of it
        // exist. Then the real class gets its name back for later tests.
        QzHost::TearDown();
        UnregisterClassA(TOOLTIPS_CLASSA, 0);
        RegisterClassA(&m_real);
    }
    void Enter() { MoveTo(hwnd, 50, 20); }
    void Leave() { MoveTo(form->SurfaceWindow(), 300, 200); }

    std::shared_ptr<CountingQzCommand> button;
    HWND hwnd = 0;

  private:
    WNDCLASSA m_real{};
};

TEST_F(ToolTip, EnteringMakesOneTipWindowAndToolBeforeMouseEnter) {
    // Style 0x03 is always-tip plus no-prefix, and ToolTipStyle 1 adds the balloon bit 0x40,
    // giving 0x43. Flag 0x10 subclasses the tool's window, and centring adds 0x02, giving 0x12.
    struct Case {
        int32_t style;
        bool centred;
        DWORD windowStyle;
        UINT flags;
    } cases[] = {{0, false, 0x03, 0x10}, {1, false, 0x43, 0x10}, {1, true, 0x43, 0x12}};
    runtime::PutProperty(extender, "ToolTip", "Tip");
    for (const Case& c : cases) {
        SentTools().clear();
        runtime::PutProperty(extender, "ToolTipStyle", c.style);
        runtime::PutProperty(extender, "ToolTipCentered", base::Variant::FromBool(c.centred));
        size_t windowsAtEnter = 0, toolsAtEnter = 0;
        DWORD styleAtEnter = 0;
        // The handler samples the tip while MouseEnter is being raised, which shows that window
        // and tool existed by then; a look after Enter could not prove the order. It captures
        // locals of this loop by reference, so it is removed before they go out of scope.
        onEvent = [&](runtime::Extender&, const std::string& event, runtime::CallArgs) {
            if (event != "MouseEnter") return;
            auto tips = user::tooltip::TooltipWindows();
            windowsAtEnter = tips.size();
            // With no tip the counts stay short and the checks below fail, instead of tips[0]
            // reading an empty list.
            if (tips.empty()) return;
            styleAtEnter = static_cast<DWORD>(GetWindowLongA(tips[0], GWL_STYLE)) & 0xFF;
            toolsAtEnter = user::tooltip::Tools(tips[0]).size();
        };
        Enter();
        EXPECT_EQ(windowsAtEnter, 1u) << c.style;
        EXPECT_EQ(toolsAtEnter, 1u) << c.style;
        EXPECT_EQ(styleAtEnter, c.windowStyle) << c.style;
        ASSERT_EQ(SentTools().size(), 1u);
        const SentTool& tool = SentTools()[0];
        EXPECT_EQ(tool.message, TTM_ADDTOOLA);
        // 44 is the 32-bit layout that ends with lParam: four fields of 4 bytes, a rectangle of 16
        // and three more fields of 4.
        EXPECT_EQ(tool.info.cbSize, 44u);
        EXPECT_EQ(tool.info.uFlags, c.flags);
        EXPECT_EQ(tool.info.hwnd, hwnd);
        EXPECT_EQ(tool.info.uId, 0u);
        EXPECT_EQ(tool.info.rect.right, 82);
        EXPECT_EQ(tool.info.rect.bottom, 34);
        EXPECT_EQ(tool.text, "Tip");
        // A popup made under a child window is owned by that window's top-level ancestor.
        EXPECT_EQ(GetParent(button->ToolTipHwnd()), form->SurfaceWindow());
        onEvent = nullptr;
        Leave();
        EXPECT_TRUE(user::tooltip::TooltipWindows().empty());
        EXPECT_EQ(button->ToolTipHwnd(), 0u);
    }
}

TEST_F(ToolTip, TitleIconAndColoursGoToTheNewTip) {
    runtime::PutProperty(extender, "ToolTip", "Tip");
    runtime::PutProperty(extender, "ToolTipTitle", "Title");
    runtime::PutProperty(extender, "ToolTipIcon", int32_t{2});
    runtime::PutProperty(extender, "ToolTipForeColor", int32_t{0x00112233});
    Enter();
    // The title goes first, with the icon number in wparam, then the text colour and the
    // background colour.
    ASSERT_EQ(SentMessages().size(), 3u);
    EXPECT_EQ(SentMessages()[0].message, TTM_SETTITLEA);
    EXPECT_EQ(SentMessages()[0].wparam, 2u);
    EXPECT_EQ(SentMessages()[0].text, "Title");
    EXPECT_EQ(SentMessages()[1].message, TTM_SETTIPTEXTCOLOR);
    EXPECT_EQ(SentMessages()[1].wparam, 0x00112233u);
    EXPECT_EQ(SentMessages()[2].message, TTM_SETTIPBKCOLOR);
    // ToolTipBackColor was left at its default 0x80000018, so the system index must be turned into
    // a real colour before it is sent.
    EXPECT_EQ(SentMessages()[2].wparam, GetSysColor(COLOR_INFOBK));
}

TEST_F(ToolTip, WithoutTitleOrIconNoTitleIsSent) {
    runtime::PutProperty(extender, "ToolTip", "Tip");
    Enter();
    // With neither title nor icon set, just the two colour messages remain, so the text colour
    // moves up to index 0.
    ASSERT_EQ(SentMessages().size(), 2u);
    EXPECT_EQ(SentMessages()[0].message, TTM_SETTIPTEXTCOLOR);
    EXPECT_EQ(SentMessages()[0].wparam, GetSysColor(COLOR_INFOTEXT));
}

TEST_F(ToolTip, AnEmptyToolTipMakesNoWindow) {
    Enter();
    EXPECT_TRUE(user::tooltip::TooltipWindows().empty());
    // MouseEnter is raised even though there is no tip to make.
    EXPECT_EQ(Only({"MouseEnter"}), (Strings{"MouseEnter"}));
}

TEST_F(ToolTip, ANewTextReachesTheShownTipAndOtherSettingsWaitForTheNextEntry) {
    runtime::PutProperty(extender, "ToolTip", "Tip");
    Enter();
    HWND tip = button->ToolTipHwnd();
    ASSERT_NE(tip, 0u);
    runtime::PutProperty(extender, "ToolTip", "New");
    runtime::PutProperty(extender, "ToolTipCentered", base::Variant::FromBool(true));
    // One message added the tool on entering and one updated its text. Centring sent neither, so
    // the shown tool still has the plain subclass flag.
    ASSERT_EQ(SentTools().size(), 2u);
    EXPECT_EQ(SentTools()[1].message, TTM_UPDATETIPTEXTA);
    EXPECT_EQ(SentTools()[1].text, "New");
    ASSERT_EQ(user::tooltip::Tools(tip).size(), 1u);
    EXPECT_EQ(user::tooltip::Tools(tip)[0].text, "New");
    EXPECT_EQ(user::tooltip::Tools(tip)[0].flags, TTF_SUBCLASS);
    Leave();
    Enter();
    // Leaving destroyed the first tip window, so its handle is stale and the new one has to be
    // fetched.
    tip = button->ToolTipHwnd();
    ASSERT_EQ(user::tooltip::Tools(tip).size(), 1u);
    EXPECT_EQ(user::tooltip::Tools(tip)[0].flags, TTF_SUBCLASS | TTF_CENTERTIP);
}

TEST_F(ToolTip, TheTipGoesWithTheControl) {
    runtime::PutProperty(extender, "ToolTip", "Tip");
    Enter();
    ASSERT_EQ(user::tooltip::TooltipWindows().size(), 1u);
    // The mouse is still over the button, so destroying the control has to remove the tip without
    // a leave coming first.
    extender->Destroy();
    EXPECT_TRUE(user::tooltip::TooltipWindows().empty());
}

}  // namespace
}  // namespace qzcommand_test
