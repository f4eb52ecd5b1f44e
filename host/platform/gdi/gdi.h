// The Win32-style GDI surface of the stand-in: records, constants and functions with their
// classic names. Pointer parameters are process pointers; handles are 32-bit.
//
// Threads: these are user-interface-thread functions (any thread that CreateThread did not
// start). The object table, its counters, the stock objects and the screen image are shared
// process state, so every call from a worker thread that reaches them (creating, looking up or
// deleting an object, which covers every function taking a handle) is refused: it fails
// (0, FALSE or an empty result, GetLastError ERROR_INVALID_THREAD_ID) and says so on standard
// error, without touching any object.
#pragma once

#include <cstdint>

#include "host/platform/win32_types.h"

// ---- Records -------------------------------------------------------------------------------

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    ADDR32 bmBits = 0;  // always 0: bitmap bits never live in the 32-bit space
};
// 16 bytes of LONGs, 4 of WORDs and a 4-byte address. The size is fixed because callers read this
// record as raw bytes; a 64-bit host pointer in place of ADDR32 would bring padding and grow it to
// 32.
static_assert(sizeof(BITMAP) == 24);

// A default-constructed header already describes a 40-byte, one-plane, uncompressed DIB; width,
// height and depth remain to be set. For a GetDIBits query with null `bits`, a depth of 0 asks for
// the bitmap's own depth.
struct BITMAPINFOHEADER {
    // Also locates what follows: ReadDib looks for the colour table this many bytes after the
    // header's start, and accepts sizes from 40 to 1024.
    DWORD biSize = 40;
    LONG biWidth = 0;
    // The sign gives the row order: positive is bottom-up, negative top-down. Code that needs the
    // extent must take the absolute value.
    LONG biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    // Filled in by the GetDIBits query; ReadDib works out the row size itself and does not read
    // this.
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    // 0 stands for a full table at 8 bits or less, and for no table at higher depths.
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Blue comes first here, while a COLORREF keeps red in its low byte, so converting between the two
// means swapping red and blue rather than copying the four bytes.
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

// The one-element array only marks where the colour table begins. Storage has to be sized for the
// real table: a full 8-bit one takes 40 + 256 * 4 = 1064 bytes, not sizeof(BITMAPINFO).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
static_assert(sizeof(BITMAPINFO) == 44);

// The width is a POINT of which only x counts. Pen::Width raises anything below 1 to 1, so a pen
// of width 0 draws one pixel wide.
struct LOGPEN {
    UINT lopnStyle = 0;
    POINT lopnWidth;
    COLORREF lopnColor = 0;
};
static_assert(sizeof(LOGPEN) == 16);

// The meaning of lbHatch depends on lbStyle: an HS_ value for a hatched brush, a bitmap handle for
// a pattern one. It is 32 bits wide, like the handles, which keeps the record at 12 bytes on a
// 64-bit host.
struct LOGBRUSH {
    UINT lbStyle = 0;
    COLORREF lbColor = 0;
    uint32_t lbHatch = 0;
};
static_assert(sizeof(LOGBRUSH) == 12);

// fIcon tells an icon from a cursor, for which the hotspot matters. Without hbmColor the mask
// bitmap is twice the icon's height, AND half above XOR half, so a 32 x 32 icon then needs a 32 x
// 64 mask.
struct ICONINFO {
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = 0;
    HBITMAP hbmColor = 0;
};
static_assert(sizeof(ICONINFO) == 20);

// ---- Constants -----------------------------------------------------------------------------

// Object types (GetObjectType, GetCurrentObject).
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_METADC = 4;
constexpr DWORD OBJ_PAL = 5;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_METAFILE = 9;
// DeviceContext::Type reports this instead of OBJ_DC for a memory context, so a test for "any DC"
// has to accept both values.
constexpr DWORD OBJ_MEMDC = 10;
constexpr DWORD OBJ_EXTPEN = 11;
constexpr DWORD OBJ_ENHMETADC = 12;
constexpr DWORD OBJ_ENHMETAFILE = 13;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// The numbering skips 9. The span from here to DEFAULT_GUI_FONT is not all fonts either: 15 is the
// palette.
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;
constexpr int DC_BRUSH = 18;
constexpr int DC_PEN = 19;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
// Pen::Style keeps only these low four bits, so a style word of 0x0102 counts as PS_DOT.
constexpr int PS_STYLE_MASK = 0x0F;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;
constexpr UINT BS_DIBPATTERN = 5;
constexpr UINT BS_DIBPATTERNPT = 6;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Binary raster operations (SetROP2).
constexpr int R2_BLACK = 1;
// Each code minus one is a truth table whose bit number is 2 * pen + destination. R2_COPYPEN is
// 13, and 12 is binary 1100: set exactly where the pen bit is 1. R2_XORPEN is 7, and 6 is binary
// 0110: set where the two differ.
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Ternary raster operations: the high word's low byte is the truth table over (P, S, D).
constexpr DWORD SRCCOPY = 0x00CC0020;
// The table's bit number is 4 * P + 2 * S + D. Here 0xEE is binary 11101110, clear only at bits 0
// and 4, where S and D are both 0, so the result is S OR D.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
// In 0xF0 the upper four bits are set, so the result is P whatever S holds. A code needs no source
// when its table gives the same bit for S = 0 and S = 1, as this one, PATINVERT and DSTINVERT do.
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
// This flag and CAPTUREBLT lie above the table byte and may be combined with an operation. Compare
// only after removing them: CAPTUREBLT | SRCCOPY is 0x40CC0020, yet its table is still 0xCC.
constexpr DWORD NOMIRRORBITMAP = 0x80000000;
constexpr DWORD CAPTUREBLT = 0x40000000;

// Stretch modes.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
// These are second names for the same four values, so a switch that lists both names of a pair
// does not compile.
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
constexpr int STRETCH_HALFTONE = HALFTONE;

// Regions.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int RGN_ERROR = 0;
// Same value as RGN_ERROR. An empty region is NULLREGION, 1, so a zero result means failure and
// not "nothing there".
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
// The two polygon fill modes differ where an outline overlaps itself: the centre of a five-pointed
// star drawn in one stroke stays empty with ALTERNATE (even-odd) and is filled with WINDING.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// DIBs.
constexpr UINT DIB_RGB_COLORS = 0;
// ReadDib refuses this for depths of 8 bits or less, where the table would hold palette indexes
// instead of colours; at higher depths it ignores the usage.
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD BI_RGB = 0;
// ReadDib accepts this at 16 and 32 bits only, and GetDIBits does not produce it.
constexpr DWORD BI_BITFIELDS = 3;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// GetDeviceCaps indexes.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int COLORRES = 108;
// Mind the order: here the vertical index comes before the horizontal one, unlike in the pairs
// above.
constexpr int DESKTOPVERTRES = 117;
constexpr int DESKTOPHORZRES = 118;
// The RC_ values are bits of the RASTERCAPS answer, to be tested with &, not compared for
// equality.
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_STRETCHDIB = 0x2000;

// DrawIconEx.
constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
// Both parts together, 1 | 2: the mask is applied first, then the image.
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_COMPAT = 0x0004;
constexpr UINT DI_DEFAULTSIZE = 0x0008;

// CopyImage.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
// Being 0, this cannot be tested with &; it only means that LR_MONOCHROME is absent.
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_MONOCHROME = 0x0001;
constexpr UINT LR_COPYDELETEORG = 0x0008;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// ---- Device contexts -----------------------------------------------------------------------

HDC CreateCompatibleDC(HDC dc);
// Only "DISPLAY" is known: a DC on the stand-in's screen image.
HDC CreateDCA(const char* driver, const char* device, const char* output, const void* initData);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
// A positive `saved` names a level returned by SaveDC, a negative one counts back from the latest,
// so -1 undoes the last save. Levels above the restored one are discarded.
BOOL RestoreDC(HDC dc, int saved);
// Returns the object that was selected before. Callers keep it and select it back before deleting
// their own, so that no object is deleted while a DC still uses it.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int rop2);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
// The brush origin is kept in device coordinates, unlike the current position, so moving the
// viewport does not shift brush patterns along with the drawing.
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetBrushOrgEx(HDC dc, POINT* origin);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
// Moves where logical (0, 0) falls: with an origin of 10 and a device origin of 100, logical x = 5
// lands on surface pixel 115.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
// Takes logical coordinates, while the clip itself is stored in device ones; a later viewport
// change therefore leaves the clip where it was.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* box);
// 1 and a copy of the application clip in `region`, 0 without one, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int GetDeviceCaps(HDC dc, int index);
BOOL GdiFlush();

// ---- Objects -------------------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// `packedDib`: a BITMAPINFOHEADER, its colour table, then the bits.
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HGDIOBJ GetStockObject(int index);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 1 bit per pixel (rows padded to 16 bits) or 32 bits per pixel; `bits` may be null.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// 32 bits per pixel only; *bits receives the pixels in DIB order (bottom-up for a positive
// height), shared with the bitmap.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
int GetObjectA(HGDIOBJ object, int size, void* out);
DWORD GetObjectType(HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// Bits of 24 or 32 bits per pixel; null `bits` fills in the header only.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);

// ---- Drawing -------------------------------------------------------------------------------

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);
// Draws up to but not including the end point, then makes it the current position, so joined lines
// do not paint their shared pixel twice. That matters with R2_XORPEN.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
// The right and bottom edges are exclusive: 0, 0, 10, 10 covers pixels 0 to 9.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
BOOL PaintRgn(HDC dc, HRGN region);
BOOL InvertRgn(HDC dc, HRGN region);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
// Returns the number of scan lines copied (0 on failure).
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop);
// `transparent` is a colour key: source pixels of that colour leave the destination untouched.
BOOL TransparentBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, UINT transparent);

// ---- Icons ---------------------------------------------------------------------------------

HICON CreateIconIndirect(const ICONINFO* info);
// Hands out fresh copies of the mask and colour bitmaps; the caller deletes them.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flickerFree, UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags);

// ---- Regions -------------------------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// `width` and `height` are the full axes of the corner ellipse, so 10 rounds each corner with a
// radius of 5.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
// `destination` must be an existing region and may also be one of the sources. RGN_DIFF depends on
// order: source1 minus source2.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN region1, HRGN region2);
int GetRgnBox(HRGN region, RECT* box);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
