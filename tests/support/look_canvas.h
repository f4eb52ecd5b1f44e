// A control stand-in for riDadude's look painters: a memory surface with the properties a look
// reads (tests and the looks benchmark).
#pragma once

#include <cstdint>
#include <memory>

#include "buttons/riDadude/looks/look.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/ole/olecolor.h"
#include "host/platform/user/draw/draw.h"

namespace ridadude::testing {

// The public fields are the inputs a test sets before painting, apart from surfaceBackColor and
// backColorSets, which record what the painter did.
class FakeCanvas : public LookCanvas {
  public:
    // The DC is created from the surface, so m_surface must stay declared before m_dc: members are
    // initialised in declaration order.
    FakeCanvas(int width, int height, uint32_t clearPixel = 0xFFFFFF)
        : m_surface(std::make_shared<gdi::Surface>(width, height, clearPixel)),
          m_dc(gdi::CreateSurfaceDC(m_surface)),
          m_width(static_cast<float>(width)),
          m_height(static_cast<float>(height)) {}
    // Runs before the members are destroyed, so the surface still exists while its DC is deleted.
    ~FakeCanvas() override { DeleteDC(m_dc); }
    // A copy would hold the same DC and delete it a second time.
    FakeCanvas(const FakeCanvas&) = delete;
    FakeCanvas& operator=(const FakeCanvas&) = delete;

    HDC SurfaceDC() override { return m_dc; }
    float ScaleWidth() override { return m_width; }
    float ScaleHeight() override { return m_height; }
    RECT ClientRect() override {
        return RECT{0, 0, static_cast<LONG>(m_width), static_cast<LONG>(m_height)};
    }
    // The client area less 4 pixels on each side: a 75 x 23 canvas gives {4, 4, 71, 19}.
    RECT CaptionRect() override {
        return RECT{4, 4, static_cast<LONG>(m_width) - 4, static_cast<LONG>(m_height) - 4};
    }
    uint32_t BackColor() override { return backColor; }
    uint32_t HighlightColor() override { return highlightColor; }
    bool UseCustomColors() override { return useCustomColors; }
    bool ShowFocus() override { return showFocus; }
    bool HasFocus() override { return hasFocus; }
    int32_t ButtonState() override { return buttonState; }
    // Repaints the whole image, so anything drawn earlier is lost. A colour that cannot be
    // translated falls back to its low 24 bits.
    void SetSurfaceBackColor(uint32_t oleColor) override {
        COLORREF rgb = 0;
        if (OleTranslateColor(oleColor, 0, &rgb) != S_OK) rgb = oleColor & 0xFFFFFF;
        surfaceBackColor = oleColor;
        ++backColorSets;
        m_surface->Fill(gdi::PixelFromColorRef(rgb));
    }
    HWND Window() override { return 0; }

    // The pixel as #RRGGBB.
    uint32_t At(int x, int y) const { return m_surface->Pixel(x, y); }
    int Width() const { return m_surface->Width(); }
    int Height() const { return m_surface->Height(); }
    gdi::Surface& Image() { return *m_surface; }
    // Clears the image the way the refresh pipeline does before a renderer runs.
    void Clear(uint32_t pixel) { m_surface->Fill(pixel); }

    // System colours are read once, at construction; a later scheme change does not reach an
    // existing canvas.
    uint32_t backColor = GetSysColor(COLOR_BTNFACE);
    uint32_t highlightColor = GetSysColor(COLOR_HIGHLIGHT);
    bool useCustomColors = false;
    bool showFocus = false;
    bool hasFocus = false;
    int32_t buttonState = 1;
    // Keeps the OLE colour as passed, before translation. Zero is also a valid colour, so
    // backColorSets tells whether it was ever set.
    uint32_t surfaceBackColor = 0;
    int backColorSets = 0;

  private:
    std::shared_ptr<gdi::Surface> m_surface;
    HDC m_dc;
    float m_width;
    float m_height;
};

}  // namespace ridadude::testing
