// QzCommand's tooltip: a "tooltips_class32" window owned by the control, made when the pointer
// enters with a non-empty ToolTip and destroyed when it leaves.
#include "host/platform/user/tooltip.h"
#include "buttons/QzCommand/qzcommand.h"
#include "host/base/text.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/ole/olecolor.h"

namespace qzcommand {

namespace {

// A block in the 32-bit space for the length of one call.
class ScopedBlock {
  public:
    explicit ScopedBlock(uint32_t bytes) : m_address(kernel::AllocateBlock(bytes)) {}
    ~ScopedBlock() {
        if (m_address) kernel::FreeBlock(m_address);
    }
    // A copy would free the same block a second time in its destructor.
    ScopedBlock(const ScopedBlock&) = delete;
    ScopedBlock& operator=(const ScopedBlock&) = delete;
    ADDR32 Address() const { return m_address; }

  private:
    // Zero stands for a failed allocation: the destructor, ScopedText and SendToolInfo test for it
    // before they use the block.
    ADDR32 m_address;
};

// An ANSI string in the 32-bit space.
class ScopedText : public ScopedBlock {
  public:
    explicit ScopedText(const std::string& ansi)
        : ScopedBlock(static_cast<uint32_t>(ansi.size() + 1)) {
        if (Address()) kernel::WriteStringA(Address(), ansi);
    }
};

HINSTANCE ModuleInstance() {
    return static_cast<HINSTANCE>(GetModuleHandleA(nullptr));
}

// An OLE_COLOR with the high bit set names a system colour: 0x80000005 becomes the current window
// background. If the translation fails, rgb keeps its 0 and the result is black.
WPARAM Translated(OLE_COLOR colour) {
    COLORREF rgb = 0;
    OleTranslateColor(colour, 0, &rgb);
    return static_cast<WPARAM>(rgb);
}

}  // namespace

void QzCommand::CreateToolTip() {
    // The control keeps one handle, so an earlier tooltip goes first; overwriting the handle would
    // leave that window with nothing here to destroy it.
    if (m_toolTipHwnd) DestroyToolTip();
    HWND self = SurfaceWindow();
    DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX;
    if (m_toolTipStyle == kToolTipBalloon) style |= TTS_BALLOON;
    {
        ScopedBlock creationData(sizeof(uint32_t));
        m_toolTipHwnd = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, style, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, self, 0,
                                        ModuleInstance(), creationData.Address());
    }
    SetWindowPos(m_toolTipHwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);

    // TTF_SUBCLASS lets the tooltip window watch the control's mouse messages by itself, so
    // nothing here has to relay them.
    m_tipToolInfo.flags = m_toolTipCentered ? (TTF_SUBCLASS | TTF_CENTERTIP) : TTF_SUBCLASS;
    m_tipToolInfo.hwnd = self;
    GetClientRect(self, &m_tipToolInfo.rect);
    m_tipToolInfo.hinst = ModuleInstance();
    m_tipToolInfo.text = m_toolTip;
    SendToolInfo(TTM_ADDTOOLA);

    if (!m_toolTipTitle.empty() || m_toolTipIcon != 0) {
        ScopedText title(base::Utf8ToAnsi(m_toolTipTitle));
        SendMessageA(m_toolTipHwnd, TTM_SETTITLEA, static_cast<WPARAM>(m_toolTipIcon),
                     static_cast<LPARAM>(title.Address()));
    }
    SendMessageA(m_toolTipHwnd, TTM_SETTIPTEXTCOLOR, Translated(m_toolTipForeColor), 0);
    SendMessageA(m_toolTipHwnd, TTM_SETTIPBKCOLOR, Translated(m_toolTipBackColor), 0);
}

// Builds the record anew from m_tipToolInfo in the 32-bit space. SendMessageA returns only after
// the message is handled, so both blocks live long enough and are freed on the way out.
void QzCommand::SendToolInfo(UINT message) {
    ScopedText text(base::Utf8ToAnsi(m_tipToolInfo.text));
    TOOLINFOA info{};
    info.cbSize = sizeof(TOOLINFOA);
    info.uFlags = m_tipToolInfo.flags;
    info.hwnd = m_tipToolInfo.hwnd;
    // Together with hwnd this identifies the tool, so a later message about it must repeat the
    // same pair.
    info.uId = 0;
    info.rect = m_tipToolInfo.rect;
    info.hinst = m_tipToolInfo.hinst;
    info.lpszText = text.Address();
    info.lParam = 0;
    ScopedBlock record(sizeof(TOOLINFOA));
    if (!record.Address()) return;
    kernel::Write(record.Address(), info);
    SendMessageA(m_toolTipHwnd, message, 0, static_cast<LPARAM>(record.Address()));
}

void QzCommand::DestroyToolTip() {
    if (m_toolTipHwnd) DestroyWindow(m_toolTipHwnd);
    // Marks the tooltip as gone, so a second call does nothing.
    m_toolTipHwnd = 0;
}

}  // namespace qzcommand
