/*
 * Draws lines, circles, text and pictures in a chosen scale, either straight into a window or into
 * a bitmap that outlives repainting. A drawing method takes its DC from DrawingDC, turns scale
 * units into pixels, draws, and ends in AfterDrawing, which shows the bitmap and gives back a
 * borrowed window DC. With AutoRedraw the DC belongs to m_image, which SyncImageSize keeps at
 * client size; otherwise it is the painting DC during Paint or the window's own. PaintWindow
 * rebuilds the window from the bitmap or the background and then raises Paint. For a transparent
 * surface the parent and the lower siblings are composed first, and SurfaceMembers offers the
 * whole to late-bound callers.
 */
#include "host/runtime/surface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/user.h"
#include "host/runtime/bind.h"

namespace runtime {

namespace {

// 0: follow the platform's LOGPIXELSX.
double g_twipsPerPixelX = 0;
// Set together with the horizontal value but tested on its own; 0 has the same meaning for this
// axis.
double g_twipsPerPixelY = 0;

// An inch has 1440 twips, so 96 dpi gives 15 and 120 dpi gives 12. The fallback of 15 is the 96
// dpi value.
double PlatformTwipsPerPixel() {
    int dpi = gdi::LogPixels();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// The client pixels a figure from (left, top) to (right, bottom), both included, can reach with
// a pen `width` wide, with a pixel to spare for rounding.
RECT Around(int left, int top, int right, int bottom, int width) {
    // Half the pen plus the spare pixel: a pen 1 wide gives a margin of 1, a pen 5 wide a margin
    // of 3.
    const int64_t margin = std::max(1, width) / 2 + 1;
    auto clamp = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
    };
    // The extra 1 on the right and bottom is there because the figure includes those edges while a
    // RECT leaves them out.
    return {clamp(left - margin), clamp(top - margin), clamp(right + 1 + margin),
            clamp(bottom + 1 + margin)};
}

// GDI draws dashes and dots with pens one pixel wide, so a wider pen falls back to solid. Styles 0
// to 4 have the numbers of PS_SOLID to PS_DASHDOTDOT: style 2 is PS_DOT at width 1 and PS_SOLID at
// width 3.
int PenStyleFor(int16_t drawStyle, int16_t drawWidth) {
    if (drawStyle == 5) return PS_NULL;
    if (drawStyle == 6) return PS_INSIDEFRAME;
    if (drawWidth > 1) return PS_SOLID;
    return drawStyle;
}

// Brush of the FillStyle: 0 solid, 1 none, 2..7 the hatch styles.
HBRUSH FillBrush(int16_t style, COLORREF colour) {
    if (style == 0) return CreateSolidBrush(colour);
    // GDI numbers its hatches from 0, so style 2 becomes HS_HORIZONTAL and style 7 becomes
    // HS_DIAGCROSS.
    if (style >= 2 && style <= 7) return CreateHatchBrush(style - 2, colour);
    // Zero tells the caller not to fill. A brush returned above belongs to the caller, who must
    // delete it.
    return 0;
}

// CR, LF and CR LF each end one line. The result has at least one element: empty text gives one
// empty line, and "a\r\n" gives "a" and an empty line. TextHeight relies on this to measure a
// single line from empty text.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            // Steps over the LF of a CR LF pair, which would otherwise count as a second break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
        } else if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

// An argument past the end, a missing marker and Empty all mean omitted, so the called method
// applies its own default. OptInteger and OptColour follow the same rule.
std::optional<float> OptSingle(CallArgs args, size_t i) {
    if (i >= args.size() || IsMissing(args[i]) || args[i].IsEmpty()) return std::nullopt;
    return args[i].ToSingle();
}
std::optional<int16_t> OptInteger(CallArgs args, size_t i) {
    if (i >= args.size() || IsMissing(args[i]) || args[i].IsEmpty()) return std::nullopt;
    return args[i].ToInteger();
}
std::optional<OLE_COLOR> OptColour(CallArgs args, size_t i) {
    if (i >= args.size() || IsMissing(args[i]) || args[i].IsEmpty()) return std::nullopt;
    // System colours have the top bit set and arrive as negative Longs; the cast keeps their bits.
    return static_cast<OLE_COLOR>(args[i].ToLong());
}
// Copies `image` (whose pixel (0, 0) lies at screen point `imageOrigin`) into `out` (whose
// pixel (0, 0) lies at `outOrigin`) wherever the screen region `area` holds.
void CopyRegion(gdi::Surface& out, POINT outOrigin, const gdi::Surface& image, POINT imageOrigin,
                HRGN area) {
    for (const RECT& r : gdi::RegionRects(area)) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                // Both images are addressed through screen coordinates. With outOrigin (100, 50),
                // screen point (110, 60) lands on pixel (10, 10) of the output.
                out.SetPixel(x - outOrigin.x, y - outOrigin.y,
                             image.Pixel(x - imageOrigin.x, y - imageOrigin.y));
            }
        }
    }
}

// Composes `hwnd` with its children into `out` as the compositor does, inside screen region
// `clip`.
void ComposeWindowInto(gdi::Surface& out, POINT outOrigin, HWND hwnd, HRGN clip) {
    // Tests the window's own style bit. Children of a hidden window need no test for it, since the
    // recursion stops here before reaching them.
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE)) return;
    auto image = user::WindowImage(hwnd);
    RECT bounds{};
    GetWindowRect(hwnd, &bounds);
    HRGN area = CreateRectRgnIndirect(&bounds);
    // The area shrinks step by step: window rectangle, then the caller's clip, then the window's
    // own region if it has one.
    CombineRgn(area, area, clip, RGN_AND);
    // GetWindowRgn fills an existing region, so an empty one is made for it. It returns ERROR when
    // the window has no region, and the rectangle then stands.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(hwnd, shape) != ERROR) {
        // A window region is relative to the window's corner and must be moved to screen
        // coordinates before it can be combined.
        OffsetRgn(shape, bounds.left, bounds.top);
        CombineRgn(area, area, shape, RGN_AND);
    }
    DeleteObject(shape);
    if (image) CopyRegion(out, outOrigin, *image, {bounds.left, bounds.top}, area);
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    OffsetRect(&client, origin.x, origin.y);
    HRGN inner = CreateRectRgnIndirect(&client);
    // Children are confined to the client area and to what is left of their parent, so they cannot
    // cover its frame.
    CombineRgn(inner, inner, area, RGN_AND);
    std::vector<HWND> children;  // front to back
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        children.push_back(c);
    }
    // Drawn from back to front, so that a child higher in the z-order overwrites those below it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        ComposeWindowInto(out, outOrigin, *it, inner);
    }
    // Both regions were made by this call. The clip belongs to the caller and is left alone.
    DeleteObject(inner);
    DeleteObject(area);
}

// What lies beneath the client rectangle `part` of `hwnd`: its parent's image and the visible
// siblings below it with their children, as the screen would show them without `hwnd` and what
// is above it. Pixel (0, 0) of the result is the top-left corner of `part`.
std::shared_ptr<gdi::Surface> ComposeBeneath(HWND hwnd, RECT part) {
    // A size of at least 1 by 1 keeps the surface usable for an empty rectangle. Without a parent,
    // or without an image of it, this surface is returned with nothing copied in.
    auto out = std::make_shared<gdi::Surface>(std::max<int>(part.right - part.left, 1),
                                              std::max<int>(part.bottom - part.top, 1));
    HWND parent = hwnd ? GetParent(hwnd) : 0;
    auto below = parent ? user::WindowImage(parent) : nullptr;
    if (!below) return out;
    POINT origin{part.left, part.top};
    // From here on origin is the screen position of the requested corner and links the output to
    // every other image.
    ClientToScreen(hwnd, &origin);
    RECT parentWindow{};
    GetWindowRect(parent, &parentWindow);
    for (int y = 0; y < out->Height(); ++y) {
        for (int x = 0; x < out->Width(); ++x) {
            // The parent's image covers its whole window, frame included, so the offset is taken
            // from its window rectangle and not from its client area.
            out->SetPixel(
                x, y,
                below->Pixel(x + origin.x - parentWindow.left, y + origin.y - parentWindow.top));
        }
    }
    RECT screenPart{origin.x, origin.y, origin.x + out->Width(), origin.y + out->Height()};
    RECT parentClient{};
    GetClientRect(parent, &parentClient);
    POINT parentOrigin{0, 0};
    ClientToScreen(parent, &parentOrigin);
    OffsetRect(&parentClient, parentOrigin.x, parentOrigin.y);
    HRGN clip = CreateRectRgnIndirect(&screenPart);
    HRGN inside = CreateRectRgnIndirect(&parentClient);
    // Siblings may draw just where the requested part and the parent's client area overlap.
    CombineRgn(clip, clip, inside, RGN_AND);
    DeleteObject(inside);
    std::vector<HWND> siblings;  // below hwnd, nearest first
    // The walk starts at hwnd and goes down the z-order, so hwnd itself and the siblings above it
    // are left out.
    for (HWND s = GetWindow(hwnd, GW_HWNDNEXT); s; s = GetWindow(s, GW_HWNDNEXT)) {
        siblings.push_back(s);
    }
    // The list is nearest first, so it is run backwards to let nearer siblings cover farther ones.
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
        ComposeWindowInto(*out, origin, *it, clip);
    }
    DeleteObject(clip);
    return out;
}

float NeedSingle(CallArgs args, size_t i) {
    // Unlike OptSingle, an Empty argument is not treated as omitted here; it goes on to the
    // conversion.
    if (i >= args.size() || IsMissing(args[i])) base::Raise(449);
    return args[i].ToSingle();
}

}  // namespace

double TwipsPerPixelX() {
    return g_twipsPerPixelX > 0 ? g_twipsPerPixelX : PlatformTwipsPerPixel();
}
double TwipsPerPixelY() {
    return g_twipsPerPixelY > 0 ? g_twipsPerPixelY : PlatformTwipsPerPixel();
}
// Passing 0 for an axis returns that axis to the platform's resolution.
void SetTwipsPerPixel(double x, double y) {
    g_twipsPerPixelX = x;
    g_twipsPerPixelY = y;
}

// User scale is not in this table and would raise, so the callers test for kScaleUser first and
// work that unit out from the client size.
double TwipsPerUnit(int16_t mode, bool vertical) {
    switch (mode) {
        case kScaleTwips:
            return 1;
        case kScalePoints:
            return 20;
        case kScalePixels:
            return vertical ? TwipsPerPixelY() : TwipsPerPixelX();
        case kScaleCharacters:
            // A character cell counts as 120 by 240 twips, that is 12 to the inch across and 6 to
            // the inch down, whatever the font.
            return vertical ? 240 : 120;
        case kScaleInches:
            return 1440;
        case kScaleMillimeters:
            return 1440 / 25.4;
        case kScaleCentimeters:
            return 1440 / 2.54;
        case kScaleHimetric:
            // A himetric unit is a hundredth of a millimetre, 2540 to the inch.
            return 1440 / 2540.0;
        // SetScaleMode stops at 7, so these two are of use as arguments of ScaleX and ScaleY and
        // cannot become the surface's own mode.
        case 9:   // container position
        case 10:  // container size
            return 1;
        default:
            base::Raise(base::kErrInvalidProperty);
    }
}

DrawingSurface::DrawingSurface() {
    m_font = StdFont::Create();
    // The font keeps a callback that captures this surface. It must be removed before the surface
    // dies or changes its font.
    m_font->AddHolder(this, [this](const std::string&) { OnFontChanged(); });
}

DrawingSurface::~DrawingSurface() {
    if (m_font) m_font->RemoveHolder(this);
    // The DCs go first because the font may still be selected into them, and GDI does not delete
    // an object that is selected.
    ReleaseSurfaceResources();
    if (m_hfont) DeleteObject(m_hfont);
}

COLORREF DrawingSurface::ToRgb(OLE_COLOR colour) {
    COLORREF out = 0;
    // Turns system colours into actual RGB values. If the translation fails, the low 24 bits are
    // taken as the colour.
    if (OleTranslateColor(colour, 0, &out) != S_OK) return colour & 0x00FFFFFF;
    return out;
}

// ---- persistent image ----

void DrawingSurface::SetAutoRedraw(bool on) {
    if (on == m_autoRedraw) return;
    m_autoRedraw = on;
    // Turning it on creates the bitmap at once. Turning it off keeps the bitmap, and PaintWindow
    // goes on showing it as the background.
    if (on) SyncImageSize();
}

void DrawingSurface::SyncImageSize() {
    HWND hwnd = SurfaceWindow();
    // A bitmap left from an earlier AutoRedraw still follows the window's size, even though
    // drawing no longer goes into it.
    if (!m_autoRedraw && !m_image) return;
    if (!hwnd) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    // A client area of zero size still gets a bitmap of 1 by 1.
    int w = std::max<int>(client.right, 1), h = std::max<int>(client.bottom, 1);
    if (m_image && w == m_imageWidth && h == m_imageHeight) return;
    HDC screen = GetDC(0);
    // Made from the screen DC because a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    HBITMAP image = CreateCompatibleBitmap(screen, w, h);
    if (!image) {
        // Larger than any bitmap can be: keep the image we have rather than a DC without one.
        ReleaseDC(0, screen);
        return;
    }
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(0, screen);
    // The DC's first bitmap is remembered, since it must be selected back before the image can be
    // deleted.
    HGDIOBJ old = SelectObject(dc, image);
    // The background goes in first and the old contents over it. Growing from 100 to 150 pixels
    // wide leaves 50 columns of background; shrinking cuts the contents off.
    FillBackground(dc, w, h);
    if (m_image) {
        BitBlt(dc, 0, 0, std::min(w, m_imageWidth), std::min(h, m_imageHeight), m_imageDC, 0, 0,
               SRCCOPY);
        // The order is fixed: free the old bitmap from its DC, then delete the DC, then the
        // bitmap.
        SelectObject(m_imageDC, m_imageOldBitmap);
        DeleteDC(m_imageDC);
        DeleteObject(m_image);
    }
    m_image = image;
    m_imageDC = dc;
    m_imageOldBitmap = old;
    m_imageWidth = w;
    m_imageHeight = h;
    // A new DC starts with stock font and colours, so the surface's own are applied before anyone
    // draws.
    ApplyFont(m_imageDC);
}

void DrawingSurface::DropWindowDC() {
    if (!m_windowDC) return;
    // ReleaseDC needs the window the DC came from, which may no longer be the one SurfaceWindow
    // returns; hence the remembered owner.
    ReleaseDC(m_windowDCOwner, m_windowDC);
    m_windowDC = 0;
    m_windowDCOwner = 0;
}

// Goes further than DropWindowDC: the bitmap and its DC are given up too. Handles are zeroed, so a
// second call does nothing.
void DrawingSurface::ReleaseSurfaceResources() {
    if (m_windowDC) {
        ReleaseDC(m_windowDCOwner, m_windowDC);
        m_windowDC = 0;
        m_windowDCOwner = 0;
    }
    if (m_image) {
        SelectObject(m_imageDC, m_imageOldBitmap);
        DeleteDC(m_imageDC);
        DeleteObject(m_image);
        m_image = 0;
        m_imageDC = 0;
    }
}

// Chooses the target of every drawing call: the bitmap with AutoRedraw, else the painting DC while
// Paint runs, else a DC of the window. It gives 0 when there is no window to draw on, and the
// drawing methods then skip their output.
HDC DrawingSurface::DrawingDC() {
    if (m_autoRedraw) {
        // Synchronising first lets drawing right after a resize reach the newly uncovered area.
        SyncImageSize();
        return m_imageDC;
    }
    HWND hwnd = SurfaceWindow();
    if (!hwnd) return 0;
    // A surface with HasDC keeps using its own window DC even during Paint; one without it draws
    // into the painting DC.
    if (!m_hasDC && m_paintDC) {
        ApplyFont(m_paintDC);
        return m_paintDC;
    }
    // The cached DC belongs to an earlier window and cannot be used for the present one.
    if (m_windowDC && m_windowDCOwner != hwnd) ReleaseSurfaceResources();
    if (!m_windowDC) {
        m_windowDC = GetDC(hwnd);
        m_windowDCOwner = hwnd;
        ApplyFont(m_windowDC);
    }
    return m_windowDC;
}

void DrawingSurface::SetHasDC(bool on) {
    m_hasDC = on;
    // During Paint the drop is left to AfterDrawing or Point, which run the same test once
    // painting is over.
    if (!on && !m_paintDC) DropWindowDC();
}

int32_t DrawingSurface::hDC() {
    // With none of the three there is just a DC borrowed per call, which AfterDrawing would
    // release, so no handle is given out.
    if (!m_hasDC && !m_autoRedraw && !m_paintDC) return 0;
    HDC dc = DrawingDC();
    // The receiver draws with GDI directly, so font and colours are brought up to date before the
    // handle leaves.
    if (dc) ApplyFont(dc);
    return static_cast<int32_t>(dc);
}

void DrawingSurface::ShowContainerThrough(HDC dc, const RECT* area) {
    HWND hwnd = SurfaceWindow();
    // A window without a parent has nothing beneath it that could be composed.
    if (!hwnd || !GetParent(hwnd)) return;
    RECT part{};
    GetClientRect(hwnd, &part);
    // Narrows the work to the requested area; an empty overlap leaves nothing to do.
    if (area && !IntersectRect(&part, &part, area)) return;
    auto copy = ComposeBeneath(hwnd, part);
    HBITMAP bitmap = gdi::CreateBitmapFromSurface(copy);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, part.left, part.top, copy->Width(), copy->Height(), source, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

void DrawingSurface::CopyImageTo(HDC dc, const RECT* area) {
    if (m_backStyle != 0) {
        // The whole image is passed on; when area is given, the clip that PresentImage has set
        // limits what is written.
        BitBlt(dc, 0, 0, m_imageWidth, m_imageHeight, m_imageDC, 0, 0, SRCCOPY);
        return;
    }
    // Transparent: what lies beneath shows wherever the image still holds the back colour,
    // except inside the mask, which is the surface's own.
    ShowContainerThrough(dc, area);
    // The back colour is the transparent key, so anything drawn in exactly that colour lets the
    // background through as well.
    TransparentBlt(dc, 0, 0, m_imageWidth, m_imageHeight, m_imageDC, 0, 0, m_imageWidth,
                   m_imageHeight, ToRgb(m_backColor));
    if (HRGN mask = MaskRegion()) {
        int saved = SaveDC(dc);
        SelectClipRgn(dc, mask);
        // SelectClipRgn replaces the DC's clip, including the one set by PresentImage, so the area
        // must be cut out again.
        if (area) IntersectClipRect(dc, area->left, area->top, area->right, area->bottom);
        BitBlt(dc, 0, 0, m_imageWidth, m_imageHeight, m_imageDC, 0, 0, SRCCOPY);
        // Brings back the clip that was in force before the mask.
        RestoreDC(dc, saved);
    }
}

// Without a mask just the composed background appears. With one, the surface's own back colour and
// picture are painted inside it and nowhere else.
void DrawingSurface::PaintTransparentBackground(HDC dc, int width, int height) {
    ShowContainerThrough(dc);
    HRGN mask = MaskRegion();
    if (!mask) return;
    int saved = SaveDC(dc);
    SelectClipRgn(dc, mask);
    FillBackground(dc, width, height);
    RestoreDC(dc, saved);
}

// Decides by colour whether a client pixel was drawn on. Something drawn in the back colour counts
// as not painted.
bool DrawingSurface::PaintedAt(int x, int y) {
    COLORREF back = ToRgb(m_backColor);
    if (m_image) return GetPixel(m_imageDC, x, y) != back;
    HWND hwnd = SurfaceWindow();
    auto shown = hwnd ? user::WindowImage(hwnd) : nullptr;
    if (!shown) return false;
    RECT window{};
    GetWindowRect(hwnd, &window);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The client point is moved by the client area's offset in the window, since the image starts
    // at the window's corner and not at the client's.
    COLORREF pixel =
        gdi::ColorRefFromPixel(shown->Pixel(x + origin.x - window.left, y + origin.y - window.top));
    if (pixel == back) return false;
    if (m_backStyle != 0) return true;
    // Transparent without an image: what merely shows through is not painted.
    auto beneath = ComposeBeneath(hwnd, RECT{x, y, x + 1, y + 1});
    return gdi::ColorRefFromPixel(beneath->Pixel(0, 0)) != pixel;
}

void DrawingSurface::PresentImage(const RECT* area) {
    HWND hwnd = SurfaceWindow();
    if (!m_image || !hwnd || AwaitsShow()) return;
    HDC dc = GetDC(hwnd);
    // The blits below cost what the clip leaves of them.
    if (area) IntersectClipRect(dc, area->left, area->top, area->right, area->bottom);
    CopyImageTo(dc, area);
    // Painted after the image, which would otherwise cover them, and under the same clip.
    PaintWindowlessChildren(dc);
    ReleaseDC(hwnd, dc);
}

void DrawingSurface::PresentIfAutoRedraw() {
    // Comparing the pixels first spares a window that is already up to date another blit.
    if (m_autoRedraw && !WindowShowsImage()) PresentImage();
}

bool DrawingSurface::WindowShowsImage() const {
    HWND hwnd = SurfaceWindow();
    // These are cases in which there is nothing to compare, or in which the window rightly differs
    // from the bitmap, as with a transparent back or windowless children. False just means that
    // the caller copies the image.
    if (!m_image || !hwnd || m_backStyle == 0 || AwaitsShow() || HasWindowlessChildren()) {
        return false;
    }
    auto shown = user::WindowImage(hwnd);
    auto own = gdi::SurfaceOfBitmap(m_image);
    if (!shown || !own) return false;
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The client area's place within the window image: with a border 2 pixels wide, x0 and y0 are
    // 2.
    const int x0 = origin.x - window.left, y0 = origin.y - window.top;
    // Just the part that bitmap and client area have in common is compared, as the two can differ
    // in size until the next SyncImageSize.
    const int w = std::min<int>({m_imageWidth, own->Width(), client.right});
    const int h = std::min<int>({m_imageHeight, own->Height(), client.bottom});
    // An empty common part, or one reaching outside the window image, must be caught before rows
    // are read below.
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > shown->Width() ||
        y0 + h > shown->Height()) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        // Pixels take 4 bytes each, so a row is compared in one go, and the first row that differs
        // ends the search.
        if (std::memcmp(shown->Row(y0 + y) + x0, own->Row(y), static_cast<size_t>(w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// Every drawing method ends here. The rectangle limits how much of the bitmap is shown again; null
// stands for all of it.
void DrawingSurface::AfterDrawing(const RECT* touched) {
    if (m_autoRedraw) PresentImage(touched);
    // Without a DC of its own the surface gives back the one it fetched for this call.
    if (!m_hasDC && !m_paintDC) DropWindowDC();
}

void DrawingSurface::Refresh() {
    HWND hwnd = SurfaceWindow();
    if (!hwnd) return;
    PresentImage();
    // UpdateWindow inside Paint would send another paint message from within the handler, so a
    // refresh there stops after showing the image.
    if (m_inPaint || !IsWindowVisible(hwnd)) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    // Has the window painted before Refresh returns instead of leaving the message in the queue.
    UpdateWindow(hwnd);
}

void DrawingSurface::FillBackground(HDC dc, int width, int height) {
    RECT r{0, 0, width, height};
    // The back colour covers the whole area first, then the picture is drawn in its natural size
    // at the top-left corner, neither stretched nor tiled.
    HBRUSH brush = CreateSolidBrush(ToRgb(m_backColor));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    if (m_picture && !m_picture->IsEmpty()) {
        m_picture->Draw(dc, 0, 0, m_picture->PixelWidth(), m_picture->PixelHeight(), 0, 0,
                        m_picture->PixelWidth(), m_picture->PixelHeight(), SRCCOPY);
    }
}

void DrawingSurface::PaintWindow(HDC paintDC) {
    HWND hwnd = SurfaceWindow();
    RECT client{};
    GetClientRect(hwnd, &client);
    if (m_image) {
        // The bitmap takes precedence over the plain background, even with AutoRedraw off. It is
        // not copied when the window already matches it.
        if (!WindowShowsImage()) CopyImageTo(paintDC);
    } else if (m_backStyle != 0) {
        FillBackground(paintDC, client.right, client.bottom);
    } else {
        PaintTransparentBackground(paintDC, client.right, client.bottom);
    }
    // A paint message arriving while the Paint handler runs restores the background but does not
    // raise Paint a second time.
    if (m_inPaint) return;
    {
        // hDC is the painting DC while Paint runs (HasDC False); an error leaves both reset.
        m_inPaint = true;
        HDC outerPaintDC = m_paintDC;
        m_paintDC = paintDC;
        // The reset sits in a destructor so that it also happens when RaisePaint throws. Otherwise
        // m_paintDC would keep a DC that is gone and m_inPaint would block every later Paint.
        struct Restore {
            DrawingSurface& self;
            HDC previous;
            ~Restore() {
                self.m_paintDC = previous;
                self.m_inPaint = false;
            }
        } restore{*this, outerPaintDC};
        RaisePaint();
    }
    // The Paint handler may have destroyed the window, so it is asked for again. The children come
    // last, on top of what the handler drew.
    if (SurfaceWindow()) PaintWindowlessChildren(paintDC);
}

// ---- scale ----

double DrawingSurface::TwipsPerScaleUnitX() const {
    if (m_scaleMode != kScaleUser) return TwipsPerUnit(m_scaleMode, false);
    // The client width is shared out among the user's units: 3000 twips with ScaleWidth 100 gives
    // 30 twips a unit. A negative ScaleWidth gives a negative unit and so reverses the axis.
    return m_scaleWidth != 0 ? ClientWidthTwips() / m_scaleWidth : 1;
}

double DrawingSurface::TwipsPerScaleUnitY() const {
    if (m_scaleMode != kScaleUser) return TwipsPerUnit(m_scaleMode, true);
    return m_scaleHeight != 0 ? ClientHeightTwips() / m_scaleHeight : 1;
}

float DrawingSurface::ScaleWidth() const {
    if (m_scaleMode == kScaleUser) return m_scaleWidth;
    // Worked out from the client area on each call, so it follows a resize: 3000 twips at 15 per
    // pixel are 200 in pixel mode. In user mode the stored number stays and the unit changes
    // instead.
    return static_cast<float>(ClientWidthTwips() / TwipsPerUnit(m_scaleMode, false));
}

float DrawingSurface::ScaleHeight() const {
    if (m_scaleMode == kScaleUser) return m_scaleHeight;
    return static_cast<float>(ClientHeightTwips() / TwipsPerUnit(m_scaleMode, true));
}

// Turns the present scale into a user scale with the same numbers. The sizes must be read before
// the mode changes, because afterwards the getters return the stored fields.
void DrawingSurface::FreezeUserScale() {
    if (m_scaleMode == kScaleUser) return;
    m_scaleWidth = ScaleWidth();
    m_scaleHeight = ScaleHeight();
    // Zero becomes 1, in keeping with SetScaleWidth and SetScaleHeight, which refuse zero.
    if (m_scaleWidth == 0) m_scaleWidth = 1;
    if (m_scaleHeight == 0) m_scaleHeight = 1;
    m_scaleMode = kScaleUser;
}

void DrawingSurface::SetScaleMode(int16_t mode) {
    if (mode < 0 || mode > 7) base::Raise(base::kErrInvalidProperty);
    if (mode == kScaleUser) {
        FreezeUserScale();
        return;
    }
    // A standard mode puts the origin back at 0, 0. The current point keeps its numbers and so may
    // mean another place in the new unit.
    m_scaleMode = mode;
    m_scaleLeft = 0;
    m_scaleTop = 0;
}

void DrawingSurface::SetScaleLeft(float value) {
    // Setting any one of the four scale values switches to user mode; freezing first keeps the
    // other three as they read before.
    FreezeUserScale();
    m_scaleLeft = value;
}

void DrawingSurface::SetScaleTop(float value) {
    FreezeUserScale();
    m_scaleTop = value;
}

void DrawingSurface::SetScaleWidth(float value) {
    // Checked before the freeze, so a refused value leaves the scale mode as it was.
    if (value == 0) base::Raise(base::kErrInvalidProperty);
    FreezeUserScale();
    m_scaleWidth = value;
}

void DrawingSurface::SetScaleHeight(float value) {
    if (value == 0) base::Raise(base::kErrInvalidProperty);
    FreezeUserScale();
    m_scaleHeight = value;
}

void DrawingSurface::Scale(std::optional<float> x1, std::optional<float> y1,
                           std::optional<float> x2, std::optional<float> y2) {
    // If any coordinate is absent, the others are ignored and the scale goes back to twips.
    if (!x1 || !y1 || !x2 || !y2) {
        SetScaleMode(kScaleTwips);
        return;
    }
    if (*x2 == *x1 || *y2 == *y1) base::Raise(base::kErrInvalidProperty);
    m_scaleMode = kScaleUser;
    m_scaleLeft = *x1;
    m_scaleTop = *y1;
    // The corners may run either way. Corners (0, 100) and (100, 0) give a height of -100, so y
    // grows upwards with 100 at the top edge.
    m_scaleWidth = *x2 - *x1;
    m_scaleHeight = *y2 - *y1;
}

float DrawingSurface::ScaleX(float value, std::optional<int16_t> from,
                             std::optional<int16_t> to) const {
    // Without arguments the value goes from himetric to the surface's own mode. It is treated as a
    // length, so the scale origin plays no part: 2540 himetric are 1440 twips, or 96 pixels at 15
    // twips each.
    int16_t f = from.value_or(kScaleHimetric), t = to.value_or(m_scaleMode);
    double fromTwips = f == kScaleUser ? TwipsPerScaleUnitX() : TwipsPerUnit(f, false);
    double toTwips = t == kScaleUser ? TwipsPerScaleUnitX() : TwipsPerUnit(t, false);
    return base::CSng(value * fromTwips / toTwips);
}

float DrawingSurface::ScaleY(float value, std::optional<int16_t> from,
                             std::optional<int16_t> to) const {
    int16_t f = from.value_or(kScaleHimetric), t = to.value_or(m_scaleMode);
    double fromTwips = f == kScaleUser ? TwipsPerScaleUnitY() : TwipsPerUnit(f, true);
    double toTwips = t == kScaleUser ? TwipsPerScaleUnitY() : TwipsPerUnit(t, true);
    return base::CSng(value * fromTwips / toTwips);
}

int DrawingSurface::PixelX(double x) const {
    // A position is taken relative to the origin, then to twips, then to pixels. With ScaleLeft
    // 100 in twips and 15 per pixel, x = 250 gives 150 twips, which is pixel 10.
    return base::ToPixels((x - m_scaleLeft) * TwipsPerScaleUnitX() / TwipsPerPixelX());
}

int DrawingSurface::PixelY(double y) const {
    return base::ToPixels((y - m_scaleTop) * TwipsPerScaleUnitY() / TwipsPerPixelY());
}

// The inverse of PixelX without its rounding, so the result can hold fractions of a unit.
double DrawingSurface::PixelsToScaleX(double px) const {
    return px * TwipsPerPixelX() / TwipsPerScaleUnitX() + m_scaleLeft;
}

double DrawingSurface::PixelsToScaleY(double py) const {
    return py * TwipsPerPixelY() / TwipsPerScaleUnitY() + m_scaleTop;
}

PixelScale DrawingSurface::PixelScaleOf(const DrawingSurface* surface) {
    // Without a surface the scale is plain twips from 0, 0.
    if (!surface) return PixelScale{0, 0, TwipsPerPixelX(), TwipsPerPixelY()};
    return PixelScale{surface->ScaleLeft(), surface->ScaleTop(),
                      surface->PixelsToScaleX(1) - surface->PixelsToScaleX(0),
                      surface->PixelsToScaleY(1) - surface->PixelsToScaleY(0)};
}

RECT PixelScale::Box(double left, double top, double width, double height) const {
    int x = base::ToPixels(ToPixelsX(left - originX));
    int y = base::ToPixels(ToPixelsY(top - originY));
    // Position and size are rounded separately, so a box keeps its pixel size wherever it is
    // moved. A negative size becomes 0 instead of turning the rectangle inside out.
    int w = std::max(0, base::ToPixels(ToPixelsX(width)));
    int h = std::max(0, base::ToPixels(ToPixelsY(height)));
    return RECT{x, y, x + w, y + h};
}

// ---- drawing ----

void DrawingSurface::ApplyFont(HDC dc) {
    if (!dc) return;
    // The font handle is made on first use and then shared by all DCs until OnFontChanged replaces
    // it.
    if (!m_hfont) m_hfont = m_font->CreateHFont();
    SelectObject(dc, m_hfont);
    SetTextColor(dc, ToRgb(m_foreColor));
    SetBkColor(dc, ToRgb(m_backColor));
    SetBkMode(dc, m_fontTransparent ? TRANSPARENT : OPAQUE);
}

void DrawingSurface::OnFontChanged() {
    HFONT fresh = m_font->CreateHFont();
    // The new font is selected into the cached DCs before the old one is deleted, since GDI does
    // not delete a font in use.
    if (m_imageDC) SelectObject(m_imageDC, fresh);
    if (m_windowDC) SelectObject(m_windowDC, fresh);
    if (m_hfont) DeleteObject(m_hfont);
    m_hfont = fresh;
}

void DrawingSurface::SetFont(const FontRef& font) {
    if (!font) base::Raise(base::kErrObjectRequired);
    // The same object needs no new callback, and its own changes already arrive through the
    // present one.
    if (font == m_font) return;
    m_font->RemoveHolder(this);
    m_font = font;
    m_font->AddHolder(this, [this](const std::string&) { OnFontChanged(); });
    // Swapping the object does not by itself notify anyone, so the handle is renewed here.
    OnFontChanged();
}

void DrawingSurface::Cls() {
    // The point goes to 0, 0 in scale units, even when there is no DC to clear.
    m_currentX = 0;
    m_currentY = 0;
    HDC dc = DrawingDC();
    if (!dc) return;
    RECT client{};
    GetClientRect(SurfaceWindow(), &client);
    int w = m_autoRedraw ? m_imageWidth : client.right;
    int h = m_autoRedraw ? m_imageHeight : client.bottom;
    // With AutoRedraw the bitmap gets the plain back colour even if the surface is transparent.
    // CopyImageTo uses that colour as its key and puts in the background when the image is shown.
    if (!m_autoRedraw && m_backStyle == 0) {
        PaintTransparentBackground(dc, w, h);
    } else {
        FillBackground(dc, w, h);
    }
    AfterDrawing();
}

void DrawingSurface::SetBackColor(OLE_COLOR colour) {
    m_backColor = colour;
    // Opaque text uses the DC's background colour, so the cached DCs are updated as well as the
    // field.
    if (m_imageDC) SetBkColor(m_imageDC, ToRgb(colour));
    if (m_windowDC) SetBkColor(m_windowDC, ToRgb(colour));
    // Changing the back colour erases what was drawn so far and resets the current point.
    Cls();
    OnBackColorChanged();
}

void DrawingSurface::Line(float x1, float y1, float x2, float y2, std::optional<OLE_COLOR> colour,
                          LineBox box) {
    // The end becomes the current point before the DC is asked for, so a chain of LineTo calls
    // keeps its place without a window.
    m_currentX = x2;
    m_currentY = y2;
    HDC dc = DrawingDC();
    if (!dc) return;
    COLORREF c = ToRgb(colour.value_or(m_foreColor));
    int px1 = PixelX(x1), py1 = PixelY(y1), px2 = PixelX(x2), py2 = PixelY(y2);
    // DrawMode has the same numbers, 1 to 16, as the GDI raster operations.
    int oldRop = SetROP2(dc, m_drawMode);
    if (box == LineBox::FilledBox) {
        // The filled box takes the line's colour and ignores FillStyle and FillColor. FillRect
        // leaves out the right and bottom edge, hence the added 1.
        RECT r{std::min(px1, px2), std::min(py1, py2), std::max(px1, px2) + 1,
               std::max(py1, py2) + 1};
        HBRUSH brush = CreateSolidBrush(c);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    } else {
        if (box == LineBox::Box) {
            // The inside is filled before the outline, so the pen stays visible on top.
            if (HBRUSH fill = FillBrush(m_fillStyle, ToRgb(m_fillColor))) {
                RECT r{std::min(px1, px2), std::min(py1, py2), std::max(px1, px2) + 1,
                       std::max(py1, py2) + 1};
                FillRect(dc, &r, fill);
                DeleteObject(fill);
            }
        }
        HPEN pen = CreatePen(PenStyleFor(m_drawStyle, m_drawWidth), m_drawWidth, c);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // GDI's LineTo leaves out its end pixel. The box still closes, because each corner it
        // leaves out is the start of the next side.
        MoveToEx(dc, px1, py1, nullptr);
        if (box == LineBox::Box) {
            ::LineTo(dc, px2, py1);
            ::LineTo(dc, px2, py2);
            ::LineTo(dc, px1, py2);
            ::LineTo(dc, px1, py1);
        } else {
            ::LineTo(dc, px2, py2);
        }
        // The pen must be out of the DC before it is deleted.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    SetROP2(dc, oldRop);
    // The corners are sorted first, since the line may run in any direction.
    RECT touched = Around(std::min(px1, px2), std::min(py1, py2), std::max(px1, px2),
                          std::max(py1, py2), m_drawWidth);
    AfterDrawing(&touched);
}

void DrawingSurface::LineTo(float x2, float y2, std::optional<OLE_COLOR> colour, LineBox box) {
    Line(m_currentX, m_currentY, x2, y2, colour, box);
}

void DrawingSurface::PSet(float x, float y, std::optional<OLE_COLOR> colour) {
    m_currentX = x;
    m_currentY = y;
    HDC dc = DrawingDC();
    if (!dc) return;
    COLORREF c = ToRgb(colour.value_or(m_foreColor));
    int px = PixelX(x), py = PixelY(y);
    if (m_drawWidth <= 1) {
        SetPixelV(dc, px, py, c);
    } else {
        // Spreads the width around the point, with the odd pixel to the right and below: width 3
        // covers px - 1 to px + 1, width 4 covers px - 1 to px + 2.
        int lo = (m_drawWidth - 1) / 2, hi = m_drawWidth / 2;
        RECT r{px - lo, py - lo, px + hi + 1, py + hi + 1};
        HBRUSH brush = CreateSolidBrush(c);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    RECT touched = Around(px, py, px, py, m_drawWidth);
    AfterDrawing(&touched);
}

void DrawingSurface::Circle(float x, float y, float radius, std::optional<OLE_COLOR> colour,
                            std::optional<float> aspect) {
    Circle(x, y, radius, colour, std::nullopt, std::nullopt, aspect);
}

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The points of the arc from `start` to `start + sweep` radians (counter-clockwise on the
// screen) of the ellipse with pixel radii rx, ry around (cx, cy).
std::vector<POINT> ArcPoints(int cx, int cy, int rx, int ry, double start, double sweep) {
    // About one step for each pixel of arc length, but at least 8: a quarter circle of radius 100
    // gives 158 steps.
    int steps = std::max(8, static_cast<int>(std::ceil(sweep * std::max(rx, ry))));
    std::vector<POINT> points;
    points.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        double a = start + sweep * i / steps;
        // The sine is subtracted from cy because screen y grows downwards; that makes the angles
        // run counter-clockwise.
        POINT p{cx + static_cast<int>(std::lround(rx * std::cos(a))),
                cy - static_cast<int>(std::lround(ry * std::sin(a)))};
        // Neighbouring steps often round to the same pixel, and the repeats are dropped.
        if (points.empty() || p.x != points.back().x || p.y != points.back().y) points.push_back(p);
    }
    return points;
}

}  // namespace

void DrawingSurface::Circle(float x, float y, float radius, std::optional<OLE_COLOR> colour,
                            std::optional<float> start, std::optional<float> end,
                            std::optional<float> aspect) {
    auto checkAngle = [](const std::optional<float>& angle) {
        // The small allowance is needed because a full turn stored as a float is slightly larger
        // than kTwoPi. The sign is ignored, as a negative angle asks for a line to the centre.
        if (angle && std::abs(*angle) > kTwoPi * (1 + 1e-6)) base::Raise(base::kErrInvalidCall);
    };
    // Both angles are checked before the current point moves, so a refused call changes nothing.
    checkAngle(start);
    checkAngle(end);
    m_currentX = x;
    m_currentY = y;
    HDC dc = DrawingDC();
    if (!dc) return;
    double a = aspect.value_or(1.0f);
    double rx = std::abs(radius), ry = std::abs(radius);
    // Radius 100 with aspect 2 gives 50 across and 100 down; aspect 0.5 gives 100 across and 50
    // down.
    if (a > 1)
        rx = ry / a;
    else
        ry = rx * std::abs(a);  // the radius is the longer axis
    int cx = PixelX(x), cy = PixelY(y);
    int prx = base::ToPixels(rx * TwipsPerScaleUnitX() / TwipsPerPixelX());
    // The vertical radius is measured in the horizontal unit, as the classic Circle does.
    int pry = base::ToPixels(ry * TwipsPerScaleUnitX() / TwipsPerPixelY());
    HPEN pen = CreatePen(PenStyleFor(m_drawStyle, m_drawWidth), m_drawWidth,
                         ToRgb(colour.value_or(m_foreColor)));
    bool arc = start || end;
    // Two negative angles close the figure into a slice. An arc that is not closed this way has no
    // inside and gets no brush.
    bool pie = start && end && *start < 0 && *end < 0;
    HBRUSH fill = arc && !pie ? 0 : FillBrush(m_fillStyle, ToRgb(m_fillColor));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, fill ? fill : GetStockObject(NULL_BRUSH));
    int oldRop = SetROP2(dc, m_drawMode);
    if (!arc) {
        // Ellipse leaves out the right and bottom edge of its box, so 1 is added to keep the
        // figure symmetrical about the centre.
        Ellipse(dc, cx - prx, cy - pry, cx + prx + 1, cy + pry + 1);
    } else {
        double from = std::abs(start.value_or(0.0f));
        double to = end ? std::abs(*end) : kTwoPi;
        double sweep = to - from;
        // An end at or before the start runs on through zero: from 4.71 to 1.57 is -3.14, which
        // becomes a sweep of about 3.14. Equal angles give a full turn.
        if (sweep <= 0) sweep += kTwoPi;
        std::vector<POINT> points = ArcPoints(cx, cy, prx, pry, from, sweep);
        POINT centre{cx, cy};
        // Each negative angle adds the centre at its own end of the list, which draws the radius
        // on that side.
        if (start && *start < 0) points.insert(points.begin(), centre);
        if (end && *end < 0) points.push_back(centre);
        if (pie) {
            points.pop_back();  // Polygon closes the figure at the centre
            Polygon(dc, points.data(), static_cast<int>(points.size()));
        } else {
            Polyline(dc, points.data(), static_cast<int>(points.size()));
        }
    }
    SetROP2(dc, oldRop);
    // Both go back before deletion. The stock brush used when there is no fill is not deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    if (fill) DeleteObject(fill);
    RECT touched = Around(cx - prx, cy - pry, cx + prx, cy + pry, m_drawWidth);
    AfterDrawing(&touched);
}

void DrawingSurface::Print(const std::string& text, bool newLine) {
    Print(text, newLine ? PrintSeparator::NewLine : PrintSeparator::Semicolon);
}

// The current point advances even when there is no DC, as the measuring functions use a DC of
// their own.
void DrawingSurface::Print(const std::string& text, PrintSeparator after) {
    HDC dc = DrawingDC();
    std::vector<std::string> lines = SplitLines(text);
    float lineHeight = TextHeight("");
    for (size_t i = 0; i < lines.size(); ++i) {
        // Text is held as UTF-8 but drawn with the ANSI call, so both the characters and the
        // length come from the converted string.
        std::string ansi = base::Utf8ToAnsi(lines[i]);
        if (dc) {
            ApplyFont(dc);
            TextOutA(dc, PixelX(m_currentX), PixelY(m_currentY), ansi.c_str(),
                     static_cast<int>(ansi.size()));
        }
        bool last = i + 1 == lines.size();
        // Just the last line can leave the point behind its text. Printing "a\nb" with a semicolon
        // ends the line after "a" and stays to the right of "b".
        if (last && after != PrintSeparator::NewLine) {
            m_currentX += TextWidth(lines[i]);
        } else {
            // A new line starts at the scale's left edge, which need not be 0.
            m_currentX = m_scaleLeft;
            m_currentY += lineHeight;
        }
    }
    // Comes after the text has moved the point, so the zone is counted from where the text ends.
    if (after == PrintSeparator::Comma) MoveToNextPrintZone();
    AfterDrawing();
}

void DrawingSurface::MoveToNextPrintZone() {
    // Measured on a memory DC, so it works without a window and leaves the drawing DCs alone.
    HDC dc = CreateCompatibleDC(0);
    if (!m_hfont) m_hfont = m_font->CreateHFont();
    HGDIOBJ old = SelectObject(dc, m_hfont);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    // A zone is 14 average characters wide. At 6 pixels a character it is 84: a point at pixel 50
    // moves to 84, and one at 84 moves to 168.
    double zone = 14.0 * std::max<LONG>(tm.tmAveCharWidth, 1);
    // Zones are counted in pixels from the scale's left edge and not from unit 0.
    double at = (m_currentX - m_scaleLeft) * TwipsPerScaleUnitX() / TwipsPerPixelX();
    // A position on a zone's start (within rounding) moves on to the next one.
    double next = (std::floor(at / zone + 1e-6) + 1) * zone;
    m_currentX = static_cast<float>(PixelsToScaleX(next));
}

float DrawingSurface::TextWidth(const std::string& text) {
    HDC dc = CreateCompatibleDC(0);
    if (!m_hfont) m_hfont = m_font->CreateHFont();
    HGDIOBJ old = SelectObject(dc, m_hfont);
    // Text of several lines is as wide as its widest line. The measure is taken in pixels and
    // converted to scale units at the end.
    int widest = 0;
    for (const std::string& line : SplitLines(text)) {
        std::string ansi = base::Utf8ToAnsi(line);
        SIZE size{};
        GetTextExtentPoint32A(dc, ansi.c_str(), static_cast<int>(ansi.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return static_cast<float>(widest * TwipsPerPixelX() / TwipsPerScaleUnitX());
}

float DrawingSurface::TextHeight(const std::string& text) {
    HDC dc = CreateCompatibleDC(0);
    if (!m_hfont) m_hfont = m_font->CreateHFont();
    HGDIOBJ old = SelectObject(dc, m_hfont);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The count includes an empty line after a trailing break, so "a\r\n" is two lines high and
    // empty text one.
    double lines = static_cast<double>(SplitLines(text).size());
    return static_cast<float>(lines * (tm.tmHeight + tm.tmExternalLeading) * TwipsPerPixelY() /
                              TwipsPerScaleUnitY());
}

void DrawingSurface::PaintPicture(const PictureRef& picture, float x1, float y1,
                                  std::optional<float> w1, std::optional<float> h1,
                                  std::optional<float> x2, std::optional<float> y2,
                                  std::optional<float> w2, std::optional<float> h2,
                                  std::optional<int32_t> opcode) {
    if (!picture) base::Raise(base::kErrInvalidProperty);
    // An empty picture is skipped quietly, while a null one raises an error.
    if (picture->IsEmpty()) return;
    HDC dc = DrawingDC();
    if (!dc) return;
    // Sizes are converted without the origin, unlike positions, which go through PixelX and
    // PixelY.
    auto sizeX = [&](double v) {
        return base::ToPixels(v * TwipsPerScaleUnitX() / TwipsPerPixelX());
    };
    auto sizeY = [&](double v) {
        return base::ToPixels(v * TwipsPerScaleUnitY() / TwipsPerPixelY());
    };
    int picW = picture->PixelWidth(), picH = picture->PixelHeight();
    int dx = PixelX(x1), dy = PixelY(y1);
    // An omitted target size means the picture's natural size in pixels, whatever the scale.
    int dw = w1 ? sizeX(*w1) : picW;
    int dh = h1 ? sizeY(*h1) : picH;
    int sx = x2 ? sizeX(*x2 - 0) : 0;
    int sy = y2 ? sizeY(*y2 - 0) : 0;
    // An omitted source size takes what lies beyond the source offset: 70 pixels for a picture 100
    // wide read from 30.
    int sw = w2 ? sizeX(*w2) : picW - sx;
    int sh = h2 ? sizeY(*h2) : picH - sy;
    picture->Draw(dc, dx, dy, dw, dh, sx, sy, sw, sh,
                  static_cast<DWORD>(opcode.value_or(static_cast<int32_t>(SRCCOPY))));
    // No rectangle is passed, so with AutoRedraw the whole bitmap is shown again.
    AfterDrawing();
}

int32_t DrawingSurface::Point(float x, float y) {
    HDC dc = DrawingDC();
    if (!dc) return -1;
    // For a point outside the DC, GetPixel returns CLR_INVALID, which as a signed number is -1,
    // the same answer as without a DC.
    auto colour = static_cast<int32_t>(GetPixel(dc, PixelX(x), PixelY(y)));
    // Gives back a borrowed DC as AfterDrawing does, but shows nothing, since nothing was drawn.
    if (!m_hasDC && !m_paintDC) DropWindowDC();
    return colour;
}

// ---- appearance ----

void DrawingSurface::SetFillStyle(int16_t style) {
    // The range is the one FillBrush knows: solid, none and six hatches.
    if (style < 0 || style > 7) base::Raise(base::kErrInvalidProperty);
    m_fillStyle = style;
}

void DrawingSurface::SetDrawWidth(int16_t width) {
    if (width < 1) base::Raise(base::kErrInvalidProperty);
    m_drawWidth = width;
}

void DrawingSurface::SetDrawMode(int16_t mode) {
    // The limits are those of the GDI raster operations, R2_BLACK to R2_WHITE, as the value goes
    // to SetROP2 unchanged.
    if (mode < 1 || mode > 16) base::Raise(base::kErrInvalidProperty);
    m_drawMode = mode;
}

void DrawingSurface::SetDrawStyle(int16_t style) {
    // PenStyleFor covers exactly these values; 5 draws no line and 6 keeps the line inside the
    // frame.
    if (style < 0 || style > 6) base::Raise(base::kErrInvalidProperty);
    m_drawStyle = style;
}

bool DrawingSurface::Enabled() const {
    return m_enabled;
}

void DrawingSurface::SetEnabled(bool enabled) {
    m_enabled = enabled;
    // The flag is kept even when there is no window to enable.
    if (HWND hwnd = SurfaceWindow()) EnableWindow(hwnd, enabled ? TRUE : FALSE);
}

void DrawingSurface::SetMousePointer(int16_t pointer) {
    // 99 stands outside the range of built-in pointers and selects MouseIcon.
    if ((pointer < 0 || pointer > 15) && pointer != 99) base::Raise(base::kErrInvalidProperty);
    m_mousePointer = pointer;
}

HCURSOR DrawingSurface::CursorForPointer() const {
    static constexpr uint32_t kCursors[16] = {
        0,          IDC_ARROW,    IDC_CROSS,  IDC_IBEAM,   IDC_ICON, IDC_SIZE, IDC_SIZENESW,
        IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE, IDC_UPARROW, IDC_WAIT, IDC_NO,   IDC_APPSTARTING,
        IDC_HELP,   IDC_SIZEALL};
    if (m_mousePointer == 99) {
        // A custom pointer without a usable icon gives 0, the same as pointer 0.
        return m_mouseIcon && !m_mouseIcon->IsEmpty() ? static_cast<HCURSOR>(m_mouseIcon->Handle())
                                                      : 0;
    }
    // Keeps the index within the table, whose entry 0 is just a placeholder.
    if (m_mousePointer <= 0 || m_mousePointer > 15) return 0;
    return LoadCursorA(0, kCursors[m_mousePointer]);
}

void DrawingSurface::SetBorderStyle(int16_t style) {
    if (style < 0 || style > 1) base::Raise(base::kErrInvalidProperty);
    if (style == m_borderStyle) return;
    // The client size is taken before the change because the border affects it, and OnFrameChanged
    // is told the old size.
    double oldWidth = ClientWidthTwips(), oldHeight = ClientHeightTwips();
    m_borderStyle = style;
    OnFrameChanged(oldWidth, oldHeight);
}

void DrawingSurface::SetAppearance(int16_t appearance) {
    if (appearance < 0 || appearance > 1) base::Raise(base::kErrInvalidProperty);
    if (appearance == m_appearance) return;
    // As with the border, the old client size must be read before the new value takes effect.
    double oldWidth = ClientWidthTwips(), oldHeight = ClientHeightTwips();
    m_appearance = appearance;
    OnFrameChanged(oldWidth, oldHeight);
}

void DrawingSurface::SetClipBehavior(int16_t v) {
    if (v < 0 || v > 1) base::Raise(base::kErrInvalidProperty);
    if (v == m_clipBehavior) return;
    m_clipBehavior = v;
    // The mask is renewed before the window is invalidated, so the repaint already works with the
    // new one.
    OnMaskChanged();
    if (HWND hwnd = SurfaceWindow()) InvalidateRect(hwnd, nullptr, TRUE);
}

void DrawingSurface::SetHitBehavior(int16_t v) {
    if (v < 0 || v > 2) base::Raise(base::kErrInvalidProperty);
    m_hitBehavior = v;
}

void DrawingSurface::SetBackStyle(int16_t style) {
    if (style < 0 || style > 1) base::Raise(base::kErrInvalidProperty);
    m_backStyle = style;
    // Runs even if the style stays the same, so setting it again also forces a repaint.
    OnMaskChanged();
    if (HWND hwnd = SurfaceWindow()) InvalidateRect(hwnd, nullptr, TRUE);
}

void DrawingSurface::SetPicture(const PictureRef& picture) {
    m_picture = picture;
    // The picture is part of the background, so setting it clears the drawing and paints the new
    // background. Null takes the picture away.
    Cls();
}

// ---- late-bound surface members ----

std::vector<MemberDesc> DrawingSurface::SurfaceMembers() {
    using S = DrawingSurface;
    auto line = [](Dispatchable& self, CallArgs args) {
        // Line [x1, y1,] x2, y2 [, colour [, "B" | "BF"]]: 4 coordinates or 2 (from the
        // current point).
        auto& s = static_cast<S&>(self);
        LineBox box = LineBox::None;
        // Compares through SameName. An absent flag leaves a plain line, and any other text raises
        // an error.
        auto parseBox = [&](size_t i) {
            if (i < args.size() && !IsMissing(args[i]) && !args[i].IsEmpty()) {
                std::string flag = args[i].ToString();
                if (SameName(flag, "B"))
                    box = LineBox::Box;
                else if (SameName(flag, "BF"))
                    box = LineBox::FilledBox;
                else
                    base::Raise(base::kErrInvalidCall);
            }
        };
        // The third and fourth argument decide the form: with both present the flag is the sixth
        // argument, otherwise the fourth. The flag is read before anything is drawn, so a wrong
        // one leaves the current point in place.
        if (args.size() >= 4 && !IsMissing(args[2]) && !IsMissing(args[3]) && !args[2].IsEmpty()) {
            parseBox(5);
            s.Line(NeedSingle(args, 0), NeedSingle(args, 1), NeedSingle(args, 2),
                   NeedSingle(args, 3), OptColour(args, 4), box);
        } else {
            parseBox(3);
            s.LineTo(NeedSingle(args, 0), NeedSingle(args, 1), OptColour(args, 2), box);
        }
        return base::Variant();
    };
    // Reading and writing a property share one id. Font, MouseIcon and Picture are objects and use
    // PutRef; HasDC, hDC and hWnd have no writer here. Custom serves the methods with optional
    // arguments, whose lambdas turn omitted ones into nullopt so that the C++ defaults apply.
    return {
        Get("AutoRedraw", 0x60010000, &S::AutoRedraw, Boolean()),
        Put("AutoRedraw", 0x60010000, &S::SetAutoRedraw, {Param("v", Boolean())}),
        Get("BackColor", kDispidBackColor, &S::BackColor, Colour()),
        Put("BackColor", kDispidBackColor, &S::SetBackColor, {Param("v", Colour())}),
        Get("ForeColor", kDispidForeColor, &S::ForeColor, Colour()),
        Put("ForeColor", kDispidForeColor, &S::SetForeColor, {Param("v", Colour())}),
        Get("FillColor", 0x60010001, &S::FillColor, Colour()),
        Put("FillColor", 0x60010001, &S::SetFillColor, {Param("v", Colour())}),
        Get("FillStyle", 0x60010002, &S::FillStyle, Integer()),
        Put("FillStyle", 0x60010002, &S::SetFillStyle, {Param("v", Integer())}),
        Get("DrawWidth", 0x60010003, &S::DrawWidth, Integer()),
        Put("DrawWidth", 0x60010003, &S::SetDrawWidth, {Param("v", Integer())}),
        Get("DrawMode", 0x60010004, &S::DrawMode, Integer()),
        Put("DrawMode", 0x60010004, &S::SetDrawMode, {Param("v", Integer())}),
        Get("DrawStyle", 0x60010005, &S::DrawStyle, Integer()),
        Put("DrawStyle", 0x60010005, &S::SetDrawStyle, {Param("v", Integer())}),
        Get("FontTransparent", 0x60010006, &S::FontTransparent, Boolean()),
        Put("FontTransparent", 0x60010006, &S::SetFontTransparent, {Param("v", Boolean())}),
        Get("Font", kDispidFont, &S::Font, FontType()),
        PutRef("Font", kDispidFont, &S::SetFont, {Param("v", FontType())}),
        Get("FontName", 0x60010007, &S::FontName, Text()),
        Put("FontName", 0x60010007, &S::SetFontName, {Param("v", Text())}),
        Get("FontSize", 0x60010008, &S::FontSize, Single()),
        Put("FontSize", 0x60010008, &S::SetFontSize, {Param("v", Single())}),
        Get("FontBold", 0x60010009, &S::FontBold, Boolean()),
        Put("FontBold", 0x60010009, &S::SetFontBold, {Param("v", Boolean())}),
        Get("FontItalic", 0x6001000A, &S::FontItalic, Boolean()),
        Put("FontItalic", 0x6001000A, &S::SetFontItalic, {Param("v", Boolean())}),
        Get("FontUnderline", 0x6001000B, &S::FontUnderline, Boolean()),
        Put("FontUnderline", 0x6001000B, &S::SetFontUnderline, {Param("v", Boolean())}),
        Get("FontStrikethru", 0x6001000C, &S::FontStrikethru, Boolean()),
        Put("FontStrikethru", 0x6001000C, &S::SetFontStrikethru, {Param("v", Boolean())}),
        Get("Enabled", kDispidEnabled, &S::Enabled, Boolean()),
        Put("Enabled", kDispidEnabled, &S::SetEnabled, {Param("v", Boolean())}),
        Get("MousePointer", 0x6001000D, &S::MousePointer, Integer()),
        Put("MousePointer", 0x6001000D, &S::SetMousePointer, {Param("v", Integer())}),
        Get("MouseIcon", 0x6001000E, &S::MouseIcon, PictureType()),
        PutRef("MouseIcon", 0x6001000E, &S::SetMouseIcon, {Param("v", PictureType())}),
        Get("BorderStyle", kDispidBorderStyle, &S::BorderStyle, Integer()),
        Put("BorderStyle", kDispidBorderStyle, &S::SetBorderStyle, {Param("v", Integer())}),
        Get("Appearance", kDispidAppearance, &S::Appearance, Integer()),
        Put("Appearance", kDispidAppearance, &S::SetAppearance, {Param("v", Integer())}),
        Get("BackStyle", 0x6001000F, &S::BackStyle, Integer()),
        Put("BackStyle", 0x6001000F, &S::SetBackStyle, {Param("v", Integer())}),
        Get("Picture", 0x60010010, &S::Picture, PictureType()),
        PutRef("Picture", 0x60010010, &S::SetPicture, {Param("v", PictureType())}),
        Get("ScaleMode", 0x60010011, &S::ScaleMode, Integer()),
        Put("ScaleMode", 0x60010011, &S::SetScaleMode, {Param("v", Integer())}),
        Get("ScaleLeft", 0x60010012, &S::ScaleLeft, Single()),
        Put("ScaleLeft", 0x60010012, &S::SetScaleLeft, {Param("v", Single())}),
        Get("ScaleTop", 0x60010013, &S::ScaleTop, Single()),
        Put("ScaleTop", 0x60010013, &S::SetScaleTop, {Param("v", Single())}),
        Get("ScaleWidth", 0x60010014, &S::ScaleWidth, Single()),
        Put("ScaleWidth", 0x60010014, &S::SetScaleWidth, {Param("v", Single())}),
        Get("ScaleHeight", 0x60010015, &S::ScaleHeight, Single()),
        Put("ScaleHeight", 0x60010015, &S::SetScaleHeight, {Param("v", Single())}),
        Get("CurrentX", 0x60010016, &S::CurrentX, Single()),
        Put("CurrentX", 0x60010016, &S::SetCurrentX, {Param("v", Single())}),
        Get("CurrentY", 0x60010017, &S::CurrentY, Single()),
        Put("CurrentY", 0x60010017, &S::SetCurrentY, {Param("v", Single())}),
        Get("KeyPreview", 0x60010018, &S::KeyPreview, Boolean()),
        Put("KeyPreview", 0x60010018, &S::SetKeyPreview, {Param("v", Boolean())}),
        Get("HasDC", 0x60010019, &S::HasDC, Boolean()),
        Get("hDC", 0x6001001A, &S::hDC, Long()),
        Get("hWnd", -515, &S::hWnd, Long()),
        Method("Cls", 0x6001001B, &S::Cls),
        Method("Refresh", 0x6001001C, &S::Refresh),
        Custom("Line", 0x6001001D, MemberKind::Method,
               {Param("x1", Single()), Param("y1", Single()), Optional("x2", Single()),
                Optional("y2", Single()), Optional("Color", Colour()), Optional("Flags", Text())},
               Void(), line),
        Custom("PSet", 0x6001001E, MemberKind::Method,
               {Param("x", Single()), Param("y", Single()), Optional("Color", Colour())}, Void(),
               [](Dispatchable& self, CallArgs args) {
                   static_cast<S&>(self).PSet(NeedSingle(args, 0), NeedSingle(args, 1),
                                              OptColour(args, 2));
                   return base::Variant();
               }),
        Custom("Circle", 0x6001001F, MemberKind::Method,
               {Param("x", Single()), Param("y", Single()), Param("Radius", Single()),
                Optional("Color", Colour()), Optional("Start", Single()), Optional("End", Single()),
                Optional("Aspect", Single())},
               Void(),
               [](Dispatchable& self, CallArgs args) {
                   // Both angles are optional: with neither, the call draws a full ellipse, which
                   // may be filled.
                   static_cast<S&>(self).Circle(NeedSingle(args, 0), NeedSingle(args, 1),
                                                NeedSingle(args, 2), OptColour(args, 3),
                                                OptSingle(args, 4), OptSingle(args, 5),
                                                OptSingle(args, 6));
                   return base::Variant();
               }),
        Custom("Print", 0x60010020, MemberKind::Method,
               {Optional("Text", AnyValue()), Optional("Separator", Text())}, Void(),
               [](Dispatchable& self, CallArgs args) {
                   // Print text [, ";" | ","]: what follows the item; none is a new line.
                   std::string text;
                   // Without text the call prints one empty line and so just moves to the next
                   // line.
                   if (!args.empty() && !IsMissing(args[0])) text = args[0].ToString();
                   PrintSeparator after = PrintSeparator::NewLine;
                   if (args.size() > 1 && !IsMissing(args[1]) && !args[1].IsEmpty()) {
                       std::string separator = args[1].ToString();
                       if (separator == ";")
                           after = PrintSeparator::Semicolon;
                       else if (separator == ",")
                           after = PrintSeparator::Comma;
                       else if (!separator.empty())
                           base::Raise(base::kErrInvalidCall);
                   }
                   static_cast<S&>(self).Print(text, after);
                   return base::Variant();
               }),
        Method("TextWidth", 0x60010021, &S::TextWidth, {Param("Str", Text())}, Single()),
        Method("TextHeight", 0x60010022, &S::TextHeight, {Param("Str", Text())}, Single()),
        Custom(
            "PaintPicture", 0x60010023, MemberKind::Method,
            {Param("Picture", PictureType()), Param("X1", Single()), Param("Y1", Single()),
             Optional("Width1", AnyValue()), Optional("Height1", AnyValue()),
             Optional("X2", AnyValue()), Optional("Y2", AnyValue()), Optional("Width2", AnyValue()),
             Optional("Height2", AnyValue()), Optional("Opcode", AnyValue())},
            Void(),
            [](Dispatchable& self, CallArgs args) {
                if (args.empty()) base::Raise(449);
                // Nothing and objects of another class both give null from the cast, so either is
                // reported as a type mismatch.
                auto picture = std::dynamic_pointer_cast<StdPicture>(args[0].ToObject());
                if (!picture) base::Raise(base::kErrTypeMismatch);
                std::optional<int32_t> op;
                if (args.size() > 9 && !IsMissing(args[9])) op = args[9].ToLong();
                static_cast<S&>(self).PaintPicture(
                    picture, NeedSingle(args, 1), NeedSingle(args, 2), OptSingle(args, 3),
                    OptSingle(args, 4), OptSingle(args, 5), OptSingle(args, 6), OptSingle(args, 7),
                    OptSingle(args, 8), op);
                return base::Variant();
            }),
        Method("Point", 0x60010024, &S::Point, {Param("x", Single()), Param("y", Single())},
               Long()),
        Custom("ScaleX", 0x60010025, MemberKind::Method,
               {Param("Width", Single()), Optional("FromScale", AnyValue()),
                Optional("ToScale", AnyValue())},
               Single(),
               [](Dispatchable& self, CallArgs args) {
                   // The value is required; omitted modes leave ScaleX to convert from himetric to
                   // the surface's own mode.
                   return base::Variant(static_cast<S&>(self).ScaleX(
                       NeedSingle(args, 0), OptInteger(args, 1), OptInteger(args, 2)));
               }),
        Custom("ScaleY", 0x60010026, MemberKind::Method,
               {Param("Height", Single()), Optional("FromScale", AnyValue()),
                Optional("ToScale", AnyValue())},
               Single(),
               [](Dispatchable& self, CallArgs args) {
                   return base::Variant(static_cast<S&>(self).ScaleY(
                       NeedSingle(args, 0), OptInteger(args, 1), OptInteger(args, 2)));
               }),
        Custom("Scale", 0x60010027, MemberKind::Method,
               {Optional("x1", Single()), Optional("y1", Single()), Optional("x2", Single()),
                Optional("y2", Single())},
               Void(),
               [](Dispatchable& self, CallArgs args) {
                   // Called without arguments, or with any one left out, this puts the scale back
                   // to twips.
                   static_cast<S&>(self).Scale(OptSingle(args, 0), OptSingle(args, 1),
                                               OptSingle(args, 2), OptSingle(args, 3));
                   return base::Variant();
               }),
    };
}

}  // namespace runtime
