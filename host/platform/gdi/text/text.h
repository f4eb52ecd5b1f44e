// Fonts and text output of the GDI stand-in.
//
// Fonts are FreeType faces found through fontconfig, rendered monochrome with hinting. The
// Win32 surface below works on the font selected into a device context; DrawText and the other
// helpers of the window manager build on the glyph runs of namespace gdi::text.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/win32_types.h"

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    CHAR lfFaceName[LF_FACESIZE] = {};
};
static_assert(sizeof(LOGFONTA) == 60);

struct TEXTMETRICA {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
static_assert(sizeof(TEXTMETRICA) == 56);

// Weights.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_EXTRALIGHT = 200;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_REGULAR = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_EXTRABOLD = 800;
constexpr LONG FW_HEAVY = 900;

// Character sets.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;

// Precision, quality, pitch and family.
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
// tmPitchAndFamily bits.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;  // set for a variable-pitch font, as the name hides
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT GDI_ERROR = 0xFFFFFFFF;

HFONT CreateFontIndirectA(const LOGFONTA* logfont);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName);

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count);
BOOL TextOutW(HDC hdc, int x, int y, const WCHAR* text, int count);
// `dx` (optional) gives each character's advance.
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text,
                 UINT count, const INT* dx);
BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size);
BOOL GetTextExtentPoint32W(HDC hdc, const WCHAR* text, int count, SIZE* size);
BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);
// Copies the selected font's face name as it was asked for ("MS Sans Serif" for the default
// font); returns the characters copied, terminating NUL included, or the size needed when
// `out` is null; 0 on failure.
int GetTextFaceA(HDC hdc, int count, char* out);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

namespace gdi::text {

// The extent of a run in the DC's font: the sum of the advances and the font's tmHeight.
SIZE MeasureText(HDC hdc, std::u16string_view text);

// Advance of every character of `text` in the DC's font (empty on a bad DC).
std::vector<int> CharacterAdvances(HDC hdc, std::u16string_view text);
// The same into `advances` (one per character, 0 on a bad DC), reusing its storage.
void CharacterAdvances(HDC hdc, std::u16string_view text, std::vector<int>& advances);

struct RunOptions {
    // One flag per character of the run: non-zero gets a mnemonic underline. May be empty.
    std::span<const uint8_t> underlined = {};
    // Clip in logical coordinates (half-open), on top of the DC's clip; null = none.
    const RECT* clip = nullptr;
};

// Draws `text` with its cell's top-left corner at logical (x, y), ignoring the DC's text
// alignment: glyphs in the text colour, the cell in the background colour when the background
// mode is OPAQUE, the font's own underline and strike-out, and the mnemonic underlines asked
// for. Returns the run's advance width.
int DrawTextRun(HDC hdc, int x, int y, std::u16string_view text, const RunOptions& options = {});

// The DC font's metrics (false on a bad DC).
bool FontMetrics(HDC hdc, TEXTMETRICA* metrics);

// cp1252 bytes to UTF-16.
std::u16string AnsiToUtf16(std::string_view ansi);

// An ANSI text as UTF-16, on the stack for the lengths a control's line holds.
class AnsiRun {
  public:
    explicit AnsiRun(std::string_view ansi);
    AnsiRun(const AnsiRun&) = delete;
    AnsiRun& operator=(const AnsiRun&) = delete;
    std::u16string_view View() const { return m_view; }

  private:
    std::array<char16_t, 256> m_inline;
    std::u16string m_heap;
    std::u16string_view m_view;
};

}  // namespace gdi::text
