// The open, save, colour and font dialogs.
#include <cmath>
#include <cstring>

#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/comdlg/comdlg.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/ole/olecolor.h"
#include "host/platform/user/user.h"
#include "host/runtime/intrinsics/globals.h"
#include "pickers/QzCommonDialog/commondialog.h"
#include "pickers/QzCommonDialog/memory.h"

namespace qzcommondialog {

namespace {

// A running App object of another type gives an instance handle of 0 instead of a failed cast, and
// the file and colour records then carry that 0.
HINSTANCE AppInstance() {
    auto app = std::dynamic_pointer_cast<runtime::intrinsics::AppObject>(
        runtime::intrinsics::Globals()->App());
    return app ? static_cast<HINSTANCE>(app->hInstance()) : 0;
}

// The dialog records need a plain RGB value, while a colour property may hold a system colour such
// as 0x80000005, which OleTranslateColor looks up. If the translation fails, the low 24 bits are
// used, so 0x12345678 would become 0x00345678.
COLORREF AsRgb(uint32_t color) {
    COLORREF rgb = 0;
    if (OleTranslateColor(color, 0, &rgb) != S_OK) rgb = color & 0x00FFFFFF;
    return rgb;
}

// An ANSI text and its NUL, for a record's text field.
Block TextBlock(const std::string& utf8) {
    return Block::Holding(base::Utf8ToAnsi(utf8) + '\0');
}

// A file list's text up to its first two NULs in a row (a single name ends so too); the whole
// buffer, less a NUL at its end, when there are none.
std::string UpToDoubleNul(const std::string& buffer) {
    // The search text is built by count because a literal would stop at its first NUL. Single NULs
    // stay in the result: "a", NUL, "b", NUL, NUL gives "a", NUL, "b".
    size_t end = buffer.find(std::string(2, '\0'));
    if (end != std::string::npos) return buffer.substr(0, end);
    if (!buffer.empty() && buffer.back() == '\0') return buffer.substr(0, buffer.size() - 1);
    return buffer;
}

// Strips spaces only, at both ends; inner ones stay. For "  a b  " the first kept index is 2 and
// the last 4, so three characters are copied. Text that is all blanks gives an empty string.
std::string TrimBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int ScreenLogPixelsY() {
    HDC screen = GetDC(0);
    int pixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    return pixels;
}

}  // namespace

void QzCommonDialog::ShowOpen() {
    ShowFile(false);
}

void QzCommonDialog::ShowSave() {
    ShowFile(true);
}

void QzCommonDialog::ShowFile(bool save) {
    ApplyOwnerRule();
    if (m_maxFileSize < 0) base::Raise(base::kErrInvalidCall);
    // The buffer length is a 16-bit sum.
    if (m_maxFileSize == INT16_MAX) base::Raise(base::kErrOverflow);
    // MaxFileSize leaves out the closing NUL, so the default 260 gives 261 bytes: 260 blanks and
    // the NUL. Zero is accepted and leaves room for the NUL alone.
    auto length = static_cast<uint32_t>(m_maxFileSize + 1);
    std::string blanks(length - 1, ' ');
    Block file = Block::Holding(blanks + '\0');
    Block title = Block::Holding(blanks + '\0');
    // The stored "|" form becomes the NUL-separated list (a filter loaded with NULs stays as it
    // is), ended by two NULs.
    std::string filter = base::Utf8ToAnsi(m_filter);
    // "Text|*.txt" turns into "Text", NUL, "*.txt"; the two NULs added below then end both the
    // last pattern and the list.
    for (char& c : filter) {
        if (c == '|') c = '\0';
    }
    Block filterList = Block::Holding(filter + std::string(2, '\0'));
    Block initDir = TextBlock(m_initDir);
    Block dialogTitle = TextBlock(m_dialogTitle);
    Block defaultExt = TextBlock(m_defaultExt);

    OPENFILENAMEA ofn;
    ofn.lStructSize = sizeof(OPENFILENAMEA);
    ofn.hwndOwner = static_cast<HWND>(m_ownerHwnd);
    ofn.hInstance = AppInstance();
    ofn.lpstrFilter = filterList.Address();
    ofn.lpstrFile = file.Address();
    ofn.nMaxFile = length;
    ofn.lpstrFileTitle = title.Address();
    ofn.nMaxFileTitle = length;
    ofn.lpstrInitialDir = initDir.Address();
    ofn.lpstrTitle = dialogTitle.Address();
    ofn.Flags = static_cast<DWORD>(m_flags);
    ofn.lpstrDefExt = defaultExt.Address();
    // The record holds only the addresses of the text blocks, so these locals have to live until
    // the results have been read.
    Block record(sizeof ofn);
    kernel::Write(record.Address(), ofn);

    BOOL ok = save ? GetSaveFileNameA(record.Address()) : GetOpenFileNameA(record.Address());
    if (!ok) return AfterZero();
    // The dialog changed the copy in the block, not the local structure, so the offsets and filter
    // index are read back from there. A zero result has already returned, before any property was
    // assigned.
    ofn = kernel::Read<OPENFILENAMEA>(record.Address());
    m_fileName = TrimBlanks(base::AnsiToUtf8(UpToDoubleNul(file.Bytes())));
    m_fileOffset = static_cast<int16_t>(ofn.nFileOffset);
    m_extensionOffset = static_cast<int16_t>(ofn.nFileExtension);
    m_fileTitle = base::AnsiToUtf8(UpToNul(title.Bytes()));
    m_filterIndex = static_cast<int16_t>(ofn.nFilterIndex);
}

void QzCommonDialog::ShowColor() {
    ApplyOwnerRule();
    // Sixteen colours of four bytes make a 64-byte block. The dialog edits that block, and it is
    // copied back only after OK, so the custom colours carry over to this control's next
    // ShowColor.
    std::string cells(sizeof m_customColors, '\0');
    std::memcpy(cells.data(), m_customColors.data(), cells.size());
    Block custom = Block::Holding(cells);

    CHOOSECOLORA cc;
    cc.lStructSize = sizeof(CHOOSECOLORA);
    cc.hwndOwner = static_cast<HWND>(m_ownerHwnd);
    cc.hInstance = AppInstance();
    // With cdlCCRGBInit the dialog starts from Color.
    cc.rgbResult = AsRgb(m_color);
    cc.lpCustColors = custom.Address();
    cc.Flags = static_cast<DWORD>(m_flags);
    Block record(sizeof cc);
    kernel::Write(record.Address(), cc);

    if (!ChooseColorA(record.Address())) return AfterZero();
    cc = kernel::Read<CHOOSECOLORA>(record.Address());
    m_color = cc.rgbResult;
    cells = custom.Bytes();
    std::memcpy(m_customColors.data(), cells.data(), cells.size());
}

void QzCommonDialog::ShowFont() {
    // The dialog starts from the font the properties describe.
    LOGFONTA lf;
    // A negative height asks for character height, not cell height. Size 8 at 96 pixels per inch
    // is 10.67, rounded to 11 and stored as -11.
    lf.lfHeight = -static_cast<LONG>(
        base::RoundHalfEven(static_cast<double>(m_fontSize) * ScreenLogPixelsY() / 72.0));
    lf.lfWeight = m_fontBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = m_fontItalic ? 1 : 0;
    lf.lfUnderline = m_fontUnderline ? 1 : 0;
    lf.lfStrikeOut = m_fontStrikethru ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(m_fontCharSet);
    lf.lfPitchAndFamily = FF_ROMAN | DEFAULT_PITCH;
    // The cut is made after conversion to ANSI, since the field's limit counts bytes; one byte is
    // left for the NUL.
    std::string face = base::Utf8ToAnsi(m_fontName).substr(0, LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    Block font = Block::Global(sizeof lf);
    kernel::Write(font.Address(), lf);

    ApplyOwnerRule();
    CHOOSEFONTA cf;
    cf.lStructSize = sizeof(CHOOSEFONTA);
    cf.hwndOwner = static_cast<HWND>(m_ownerHwnd);
    cf.lpLogFont = font.Address();
    // Without the first flag the dialog would ignore the LOGFONT filled above. Flags naming
    // neither screen nor printer fonts get screen fonts. Both additions stay in the local copy, so
    // the flags property keeps the host's value.
    auto flags = static_cast<DWORD>(m_flags) | CF_INITTOLOGFONTSTRUCT;
    if ((flags & CF_BOTH) == 0) flags |= CF_SCREENFONTS;
    cf.Flags = flags;
    cf.rgbColors = AsRgb(m_color);
    cf.nFontType = SCREEN_FONTTYPE;
    // Min and Max take effect only when the host's flags include cdlCFLimitSize.
    cf.nSizeMin = m_min;
    cf.nSizeMax = m_max;
    Block record(sizeof cf);
    kernel::Write(record.Address(), cf);

    if (!ChooseFontA(record.Address())) return AfterZero();
    cf = kernel::Read<CHOOSEFONTA>(record.Address());
    lf = kernel::Read<LOGFONTA>(font.Address());
    m_fontName = base::AnsiToUtf8(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)));
    m_color = cf.rgbColors;
    m_fontCharSet = lf.lfCharSet;
    m_fontItalic = lf.lfItalic != 0;
    // Any weight above normal counts as bold, so a semi-bold 600 is kept as True and goes out as
    // FW_BOLD next time.
    m_fontBold = lf.lfWeight > FW_NORMAL;
    m_fontStrikethru = lf.lfStrikeOut != 0;
    m_fontUnderline = lf.lfUnderline != 0;
    // The dialog reports tenths of a point: 85 becomes 8.5.
    m_fontSize = static_cast<float>(cf.iPointSize / 10.0);
    m_hdc = static_cast<int32_t>(cf.hDC);
}

}  // namespace qzcommondialog
