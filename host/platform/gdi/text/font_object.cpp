/*
 * Turns logical font descriptions into GDI font objects and finds the one a device context draws
 * with. Creation only stores a copy of the LOGFONTA; the glyph face is realised through the font
 * engine when Face() is first called, then kept with the object. Stock fonts come from a fixed
 * table, which serves both the maker registered with the core and the fallback in SelectedFont.
 */
#include "host/platform/gdi/text/font_object.h"

#include <algorithm>
#include <cstring>

namespace gdi::text {
namespace {

// The copy stops one byte short of the array, so the zero from LOGFONTA's default initialiser
// still terminates a name that is cut off.
LOGFONTA MakeLogFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face) {
    LOGFONTA log;
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfCharSet = ANSI_CHARSET;
    log.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return log;
}

// The sign of the height matters: -11 asks for an 11-pixel em, while 12 and 16 are cell heights
// that EmPixels scales down. With 1000 units per em and a 1250-unit cell, 16 gives an em of about
// 12.8 pixels.
LOGFONTA StockLogFont(int index) {
    switch (index) {
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            return MakeLogFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
        case ANSI_VAR_FONT:
        case DEFAULT_GUI_FONT:
            return MakeLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        default:  // SYSTEM_FONT, DEVICE_DEFAULT_FONT
            return MakeLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    }
}

std::shared_ptr<GdiObject> MakeStockFont(int index) {
    return std::make_shared<FontObject>(StockLogFont(index));
}

// The core asks for stock fonts through this maker; it must be in place before any
// GetStockObject call, hence a static initialiser.
const bool kStockFontsRegistered = [] {
    SetStockFontMaker(&MakeStockFont);
    return true;
}();

}  // namespace

FontObject::FontObject(const LOGFONTA& logfont) : log(logfont) {
    // A face name must stay terminated whatever the caller passed.
    log.lfFaceName[LF_FACESIZE - 1] = '\0';
}

int FontObject::GetObjectData(int size, void* out) const {
    if (!out) return static_cast<int>(sizeof(LOGFONTA));
    // A negative size copies nothing and an oversized one stops at the structure's end: -1 gives
    // 0, 20 gives 20, 100 gives 60.
    int count = std::clamp(size, 0, static_cast<int>(sizeof(LOGFONTA)));
    std::memcpy(out, &log, static_cast<size_t>(count));
    return count;
}

FontFace& FontObject::Face() const {
    // Concurrent first callers wait for a single realisation. Callers must not hold EngineLock()
    // here, as Realise requires, and later changes to log no longer affect the face.
    std::call_once(m_once, [this] { m_face = Realise(log); });
    return *m_face;
}

const FontObject& SelectedFont(const DeviceContext& dc) {
    if (auto* font = dynamic_cast<const FontObject*>(dc.state.fontObject.get())) return *font;
    // Built once and never deleted, so the returned reference stays valid even during static
    // destruction.
    static const FontObject* system = new FontObject(StockLogFont(SYSTEM_FONT));
    (void)kStockFontsRegistered;
    return *system;
}

}  // namespace gdi::text

HFONT CreateFontIndirectA(const LOGFONTA* logfont) {
    if (!logfont) return 0;
    return gdi::AddObject(std::make_shared<gdi::text::FontObject>(*logfont));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName) {
    LOGFONTA log;
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = static_cast<BYTE>(italic);
    log.lfUnderline = static_cast<BYTE>(underline);
    log.lfStrikeOut = static_cast<BYTE>(strikeOut);
    log.lfCharSet = static_cast<BYTE>(charSet);
    log.lfOutPrecision = static_cast<BYTE>(outPrecision);
    log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName) std::strncpy(log.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&log);
}
