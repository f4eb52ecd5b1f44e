// The drawing surface shared by a user control, a form and a picture box: the persistent image
// (AutoRedraw), the scale, the drawing methods and the appearance settings. Coordinates of the
// drawing methods are in the surface's scale; a coordinate becomes a pixel by rounding half to
// even.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/ole/olecolor.h"
#include "host/platform/win32_types.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/font.h"
#include "host/runtime/picture.h"

namespace runtime {

// Scale modes (ScaleModeConstants).
enum ScaleModeValue : int16_t {
    kScaleUser = 0,
    kScaleTwips = 1,
    kScalePoints = 2,
    kScalePixels = 3,
    kScaleCharacters = 4,
    kScaleInches = 5,
    kScaleMillimeters = 6,
    kScaleCentimeters = 7,
    kScaleHimetric = 8,  // ScaleX/ScaleY only
};

// The screen's twips per pixel: 1440 / LOGPIXELSX of the stand-in's screen (15 at 96 dpi),
// unless set here; SetTwipsPerPixel(0, 0) follows the screen again.
double TwipsPerPixelX();
double TwipsPerPixelY();
void SetTwipsPerPixel(double x, double y);
// Twips per unit of a standard scale mode (not kScaleUser).
double TwipsPerUnit(int16_t mode, bool vertical);

// How the scale coordinates of what holds a control map to its client pixels: with the
// control's own position and extent, all its pixel rectangle depends on.
struct PixelScale {
    double originX = 0, originY = 0;                // the scale coordinates of the client's corner
    double unitsPerPixelX = 0, unitsPerPixelY = 0;  // 0 for a degenerate scale
    double ToPixelsX(double units) const {
        return unitsPerPixelX != 0 ? units / unitsPerPixelX : 0;
    }
    double ToPixelsY(double units) const {
        return unitsPerPixelY != 0 ? units / unitsPerPixelY : 0;
    }
    // The pixel rectangle of (left, top, width, height) in scale units, rounded half to even.
    RECT Box(double left, double top, double width, double height) const;
    bool operator==(const PixelScale&) const = default;
};

enum class LineBox : uint8_t { None, Box, FilledBox };

// What follows an item of Print: a new line, ";" (the next item goes on where this one ended) or
// "," (the next item goes to the next print zone, every 14 columns of the font's average
// character width).
enum class PrintSeparator : uint8_t { NewLine, Semicolon, Comma };

class DrawingSurface : public Dispatchable {
  public:
    DrawingSurface();
    ~DrawingSurface() override;

    // The window the surface belongs to (0 before it exists).
    virtual HWND SurfaceWindow() const = 0;
    // The exact client extent in twips (the extent less the frame).
    virtual double ClientWidthTwips() const = 0;
    virtual double ClientHeightTwips() const = 0;

    // ---- Persistent image ----
    bool AutoRedraw() const { return m_autoRedraw; }
    void SetAutoRedraw(bool on);
    bool HasDC() const { return m_hasDC; }
    // False: the surface keeps no DC of its own; drawing fetches one for each call and hDC is
    // valid only while Paint runs.
    void SetHasDC(bool on);
    // The persistent image's DC with AutoRedraw, else the window's own DC (with HasDC False: the
    // painting DC during Paint, 0 otherwise).
    int32_t hDC();
    // Copies the persistent image (if any) into the window and raises Paint. Virtual so that a
    // control whose own Refresh is its redraw pipeline can take the name.
    virtual void Refresh();
    HBITMAP Image() const { return m_image; }  // 0 without a persistent image

    // ---- Scale ----
    int16_t ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(int16_t mode);  // error 380 outside 0..7
    float ScaleLeft() const { return m_scaleLeft; }
    float ScaleTop() const { return m_scaleTop; }
    float ScaleWidth() const;
    float ScaleHeight() const;
    void SetScaleLeft(float value);
    void SetScaleTop(float value);
    void SetScaleWidth(float value);   // error 380 for 0
    void SetScaleHeight(float value);  // error 380 for 0
    // Scale (x1, y1)-(x2, y2): a user scale; with no arguments back to twips.
    void Scale(std::optional<float> x1 = {}, std::optional<float> y1 = {},
               std::optional<float> x2 = {}, std::optional<float> y2 = {});
    // Converts a width or height between scale modes; `from` defaults to HIMETRIC, `to` to
    // the surface's ScaleMode (kScaleUser means this surface's user scale).
    float ScaleX(float value, std::optional<int16_t> from = {},
                 std::optional<int16_t> to = {}) const;
    float ScaleY(float value, std::optional<int16_t> from = {},
                 std::optional<int16_t> to = {}) const;

    // Scale coordinates <-> client pixels.
    int PixelX(double x) const;
    int PixelY(double y) const;
    double PixelsToScaleX(double px) const;
    double PixelsToScaleY(double py) const;
    // The exact client size in pixels (not rounded).
    double ClientPixelWidth() const { return ClientWidthTwips() / TwipsPerPixelX(); }
    double ClientPixelHeight() const { return ClientHeightTwips() / TwipsPerPixelY(); }

    // ---- Drawing ----
    void Cls();
    void Line(float x1, float y1, float x2, float y2, std::optional<OLE_COLOR> colour = {},
              LineBox box = LineBox::None);
    // Line -(x2, y2): from the current point.
    void LineTo(float x2, float y2, std::optional<OLE_COLOR> colour = {},
                LineBox box = LineBox::None);
    void PSet(float x, float y, std::optional<OLE_COLOR> colour = {});
    void Circle(float x, float y, float radius, std::optional<OLE_COLOR> colour = {},
                std::optional<float> aspect = {});
    // Circle with start and end angles in radians (-2 pi .. 2 pi, error 5 beyond): an arc
    // running counter-clockwise from start to end; a negative angle also draws the radius to
    // it, and two negative angles make a pie slice, filled like a circle. `aspect` is the
    // vertical radius over the horizontal one; the radius given is the longer one.
    void Circle(float x, float y, float radius, std::optional<OLE_COLOR> colour,
                std::optional<float> start, std::optional<float> end, std::optional<float> aspect);
    // Print: the text at CurrentX/CurrentY; a new line follows unless `newLine` is false.
    void Print(const std::string& text, bool newLine = true);
    // One item of a Print statement with what follows it: Print "a"; "b", "c" is
    // Print("a", Semicolon), Print("b", Comma), Print("c", NewLine).
    void Print(const std::string& text, PrintSeparator after);
    float TextWidth(const std::string& text);
    float TextHeight(const std::string& text);
    // PaintPicture picture, x1, y1, [w1, h1, x2, y2, w2, h2, opcode]: scale units; missing
    // sizes take the picture's own; a negative size mirrors.
    void PaintPicture(const PictureRef& picture, float x1, float y1, std::optional<float> w1 = {},
                      std::optional<float> h1 = {}, std::optional<float> x2 = {},
                      std::optional<float> y2 = {}, std::optional<float> w2 = {},
                      std::optional<float> h2 = {}, std::optional<int32_t> opcode = {});
    // The colour at a point, -1 outside the surface.
    int32_t Point(float x, float y);
    float CurrentX() const { return m_currentX; }
    float CurrentY() const { return m_currentY; }
    void SetCurrentX(float x) { m_currentX = x; }
    void SetCurrentY(float y) { m_currentY = y; }

    // ---- Appearance ----
    OLE_COLOR BackColor() const { return m_backColor; }
    void SetBackColor(OLE_COLOR colour);  // clears the surface to the new colour
    OLE_COLOR ForeColor() const { return m_foreColor; }
    void SetForeColor(OLE_COLOR colour) { m_foreColor = colour; }
    OLE_COLOR FillColor() const { return m_fillColor; }
    void SetFillColor(OLE_COLOR colour) { m_fillColor = colour; }
    int16_t FillStyle() const { return m_fillStyle; }
    void SetFillStyle(int16_t style);  // 0 solid .. 7 diagonal cross; 1 transparent
    int16_t DrawWidth() const { return m_drawWidth; }
    void SetDrawWidth(int16_t width);  // error 380 below 1
    int16_t DrawMode() const { return m_drawMode; }
    void SetDrawMode(int16_t mode);  // 1..16 (R2_*)
    int16_t DrawStyle() const { return m_drawStyle; }
    void SetDrawStyle(int16_t style);  // 0..6
    bool FontTransparent() const { return m_fontTransparent; }
    void SetFontTransparent(bool on) { m_fontTransparent = on; }
    FontRef Font() const { return m_font; }
    void SetFont(const FontRef& font);  // the same object (put by reference)
    std::string FontName() const { return m_font->Name(); }
    void SetFontName(const std::string& v) { m_font->SetName(v); }
    float FontSize() const { return static_cast<float>(m_font->Size()); }
    void SetFontSize(float v) { m_font->SetSize(v); }
    bool FontBold() const { return m_font->Bold(); }
    void SetFontBold(bool v) { m_font->SetBold(v); }
    bool FontItalic() const { return m_font->Italic(); }
    void SetFontItalic(bool v) { m_font->SetItalic(v); }
    bool FontUnderline() const { return m_font->Underline(); }
    void SetFontUnderline(bool v) { m_font->SetUnderline(v); }
    bool FontStrikethru() const { return m_font->Strikethrough(); }
    void SetFontStrikethru(bool v) { m_font->SetStrikethrough(v); }
    bool Enabled() const;
    void SetEnabled(bool enabled);
    int16_t MousePointer() const { return m_mousePointer; }
    void SetMousePointer(int16_t pointer);  // 0..15 or 99, error 380 otherwise
    PictureRef MouseIcon() const { return m_mouseIcon; }
    void SetMouseIcon(const PictureRef& icon) { m_mouseIcon = icon; }
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t style);
    int16_t Appearance() const { return m_appearance; }
    void SetAppearance(int16_t appearance);
    int16_t BackStyle() const { return m_backStyle; }
    // 0 transparent: what lies beneath (the container's own pixels and the sibling windows
    // below this one, as they stand when the surface paints) shows through wherever the
    // surface holds its back colour (the persistent image's BackColor pixels, or everything
    // without one), except inside a MaskPicture's shape, which shows the background; 1 opaque.
    void SetBackStyle(int16_t style);
    OLE_COLOR MaskColor() const { return m_maskColor; }
    void SetMaskColor(OLE_COLOR colour) {
        m_maskColor = colour;
        OnMaskChanged();
    }
    PictureRef MaskPicture() const { return m_maskPicture; }
    // With BackStyle 0, the pixels of MaskPicture other than MaskColor shape the window.
    void SetMaskPicture(const PictureRef& picture) {
        m_maskPicture = picture;
        OnMaskChanged();
    }
    PictureRef Picture() const { return m_picture; }
    void SetPicture(const PictureRef& picture);  // drawn as the background at (0, 0)
    // With BackStyle 0 and a MaskPicture: 1 (use region) clips the window and its drawing to
    // the mask; 0 (none) leaves the whole rectangle, what lies beneath showing outside the mask
    // wherever nothing is drawn. Error 380 outside 0..1.
    int16_t ClipBehavior() const { return m_clipBehavior; }
    void SetClipBehavior(int16_t v);
    // With BackStyle 0, what HitTest starts from: 0 none (outside everywhere), 1 use region
    // (hit inside the mask, everywhere without one), 2 use paint (hit where the surface shows
    // something other than its back colour). Error 380 outside 0..2.
    int16_t HitBehavior() const { return m_hitBehavior; }
    void SetHitBehavior(int16_t v);
    bool ClipControls() const { return m_clipControls; }
    void SetClipControls(bool on) { m_clipControls = on; }
    // True: the key events meant for the windows inside this surface's window (its constituent
    // controls) reach this surface's own key handlers first; a handler that sets the key to 0
    // swallows it.
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on) { m_keyPreview = on; }
    int32_t hWnd() const { return static_cast<int32_t>(SurfaceWindow()); }

    // RGB of an OLE colour (system colours translated now).
    static COLORREF ToRgb(OLE_COLOR colour);
    // The cursor for MousePointer, 0 for the default.
    HCURSOR CursorForPointer() const;

    // The surface members for a late-bound class (form, picture box): AutoRedraw ... hWnd.
    static std::vector<MemberDesc> SurfaceMembers();

    // The mapping of `surface`'s scale to its client pixels; twips for nullptr.
    static PixelScale PixelScaleOf(const DrawingSurface* surface);

  protected:
    // Client size changed: the persistent image follows, keeping what it holds.
    void SyncImageSize();
    // Copies the persistent image into the window (no Paint); `area` (client pixels), when
    // given, limits the copy to it, so that a drawing costs what it touched.
    void PresentImage(const RECT* area = nullptr);
    // PresentImage unless the window shows the persistent image already.
    void PresentIfAutoRedraw();
    // Paints the window's client area: image or background, then the Paint handler.
    void PaintWindow(HDC paintDC);
    virtual void RaisePaint() {}
    virtual void OnMaskChanged() {}
    // The transparent surface's mask (BackStyle 0 with a MaskPicture) in client pixels; 0 when
    // there is none. The surface keeps ownership.
    virtual HRGN MaskRegion() const { return 0; }
    // Whether client pixel (x, y) shows something other than the back colour (HitBehavior 2).
    bool PaintedAt(int x, int y);
    virtual void OnBackColorChanged() {}
    // BorderStyle or Appearance changed; the client extent was `oldWidth` x `oldHeight` twips.
    virtual void OnFrameChanged(double oldWidth, double oldHeight) {}
    // Draws the windowless child controls over what the surface shows.
    virtual void PaintWindowlessChildren(HDC dc) {}
    // True while the window waits for a show that paints all of it: presenting the
    // persistent image to it before would be painted over unseen.
    virtual bool AwaitsShow() const { return false; }
    // Whether PaintWindowlessChildren may draw anything.
    virtual bool HasWindowlessChildren() const { return true; }
    void ReleaseSurfaceResources();  // before the window goes
    // The window's size changed: its DC is fetched afresh at the next drawing.
    void DropWindowDC();
    // The DC the drawing methods use now.
    HDC DrawingDC();
    // After a drawing method; `touched` is the client rectangle it drew into, when known.
    void AfterDrawing(const RECT* touched = nullptr);

  private:
    void ApplyFont(HDC dc);
    void MoveToNextPrintZone();
    void OnFontChanged();
    double TwipsPerScaleUnitX() const;
    double TwipsPerScaleUnitY() const;
    void FreezeUserScale();
    void FillBackground(HDC dc, int width, int height);
    // BackStyle 0: what the container shows beneath the client area.
    void ShowContainerThrough(HDC dc, const RECT* area = nullptr);
    // BackStyle 0 without a persistent image: what lies beneath, and the background inside the
    // mask.
    void PaintTransparentBackground(HDC dc, int width, int height);
    void CopyImageTo(HDC dc, const RECT* area = nullptr);
    // Whether presenting the persistent image would leave the window as it is: an opaque
    // surface whose client pixels hold the image, with no windowless child to draw over it.
    bool WindowShowsImage() const;

    bool m_autoRedraw = false;
    bool m_hasDC = true;
    HBITMAP m_image = 0;
    HDC m_imageDC = 0;
    HGDIOBJ m_imageOldBitmap = 0;
    HDC m_windowDC = 0;
    HWND m_windowDCOwner = 0;
    HDC m_paintDC = 0;  // the DC of the Paint in progress
    HFONT m_hfont = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;

    int16_t m_scaleMode = kScaleTwips;
    float m_scaleLeft = 0;
    float m_scaleTop = 0;
    float m_scaleWidth = 0;   // user scale only
    float m_scaleHeight = 0;  // user scale only
    float m_currentX = 0;
    float m_currentY = 0;

    OLE_COLOR m_backColor = 0x8000000F;
    OLE_COLOR m_foreColor = 0x80000012;
    OLE_COLOR m_fillColor = 0;
    int16_t m_fillStyle = 1;
    int16_t m_drawWidth = 1;
    int16_t m_drawMode = 13;
    int16_t m_drawStyle = 0;
    bool m_fontTransparent = true;
    FontRef m_font;
    bool m_enabled = true;
    int16_t m_mousePointer = 0;
    PictureRef m_mouseIcon;
    int16_t m_borderStyle = 0;
    int16_t m_appearance = 1;
    int16_t m_backStyle = 1;
    OLE_COLOR m_maskColor = 0x00C0C0C0;
    PictureRef m_maskPicture;
    PictureRef m_picture;
    int16_t m_clipBehavior = 1;
    int16_t m_hitBehavior = 1;
    bool m_clipControls = true;
    bool m_keyPreview = false;
    bool m_inPaint = false;
};

}  // namespace runtime
