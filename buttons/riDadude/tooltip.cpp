// The button's own tooltip window, made anew at every entry of the pointer.
#include "buttons/riDadude/primitives.h"
#include "buttons/riDadude/ridadude.h"
#include "host/base/text.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/user/user.h"

namespace ridadude {

namespace {

// TTS_NOPREFIX keeps ampersands in the text as they are instead of treating them as accelerator
// marks.
constexpr DWORD kStandardStyle = TTS_ALWAYSTIP | TTS_NOPREFIX;

HINSTANCE ModuleInstance() {
    return static_cast<HINSTANCE>(GetModuleHandleA(nullptr));
}

// A zero-terminated ANSI copy of `text` in the 32-bit space; 0 when there is no room.
ADDR32 AnsiBlock(const std::string& text) {
    const std::string ansi = base::Utf8ToAnsi(text);
    // One byte more than the text for the terminator: "Hint" takes 5 bytes.
    const ADDR32 block = kernel::AllocateBlock(static_cast<uint32_t>(ansi.size() + 1));
    if (block) kernel::WriteStringA(block, ansi);
    return block;
}

}  // namespace

// Clearing both fields makes a repeated call harmless. The tooltip window must be destroyed first,
// since it may still read these blocks.
void riDadude::ReleaseToolTipRecord() {
    if (m_toolTipText) kernel::FreeBlock(m_toolTipText);
    if (m_toolTipRecord) kernel::FreeBlock(m_toolTipRecord);
    m_toolTipText = 0;
    m_toolTipRecord = 0;
}

// Replaces the whole window instead of updating it, so changed text, colours, type or client size
// take effect at the next call.
void riDadude::CreateToolTip() {
    const HWND owner = SurfaceWindow();
    const ADDR32 text = AnsiBlock(m_toolTip);
    if (m_toolTipWindow) DestroyWindow(m_toolTipWindow);
    // The old window is gone, and with it the last reader of the old record.
    ReleaseToolTipRecord();
    m_toolTipText = text;

    // Only type 1 gives a balloon; any other value gives the standard shape.
    const DWORD style = m_toolTipType == 1 ? (kStandardStyle | TTS_BALLOON) : kStandardStyle;
    m_toolTipWindow =
        CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, owner, 0, ModuleInstance(), 0);
    // The new text block stays in m_toolTipText and is freed by the next release.
    if (!m_toolTipWindow) return;
    SetWindowPos(m_toolTipWindow, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    RECT rect{};
    GetClientRect(owner, &rect);

    m_toolTipInfo = TOOLINFOA{};
    m_toolTipInfo.cbSize = sizeof(TOOLINFOA);
    // With TTF_SUBCLASS the tooltip watches the owner's mouse messages itself, so none have to be
    // relayed to it.
    m_toolTipInfo.uFlags = TTF_SUBCLASS;
    m_toolTipInfo.hwnd = owner;
    m_toolTipInfo.uId = 0;
    // The tool covers the owner's whole client area as measured now; a later resize does not alter
    // it.
    m_toolTipInfo.rect = rect;
    m_toolTipInfo.hinst = ModuleInstance();
    m_toolTipInfo.lpszText = m_toolTipText;
    m_toolTipRecord = kernel::AllocateBlock(sizeof(TOOLINFOA));
    // Without room for the record the window exists but has no tool to show.
    if (!m_toolTipRecord) return;
    kernel::Write(m_toolTipRecord, m_toolTipInfo);
    SendMessageA(m_toolTipWindow, TTM_ADDTOOLA, 0, static_cast<LPARAM>(m_toolTipRecord));

    // An icon alone is enough to send this message, then with an empty title.
    if (!m_toolTipTitle.empty() || m_toolTipIcon != 0) {
        const ADDR32 title = AnsiBlock(m_toolTipTitle);
        SendMessageA(m_toolTipWindow, TTM_SETTITLEA, static_cast<WPARAM>(m_toolTipIcon),
                     static_cast<LPARAM>(title));
        // SendMessageA returns only after the message is handled, so the title block is temporary,
        // unlike the tool's text, which lives as long as the window.
        if (title) kernel::FreeBlock(title);
    }
    // A colour of 0 leaves the tooltip's own colour.
    if (m_toolTipForeColor != 0) {
        SendMessageA(m_toolTipWindow, TTM_SETTIPTEXTCOLOR,
                     static_cast<WPARAM>(TranslateColor(m_toolTipForeColor)), 0);
    }
    if (m_toolTipBackColor != 0) {
        SendMessageA(m_toolTipWindow, TTM_SETTIPBKCOLOR,
                     static_cast<WPARAM>(TranslateColor(m_toolTipBackColor)), 0);
    }
}

}  // namespace ridadude
