// PictureBox and Frame, the intrinsic controls that hold other controls, and Timer.
#pragma once

#include <memory>
#include <string>

#include "host/runtime/intrinsics/intrinsic.h"
#include "host/runtime/picture.h"
#include "host/runtime/surface.h"

namespace runtime::intrinsics {

class PictureBox;

// The drawing surface of a picture box: the persistent image, the scale, the drawing methods.
class PictureSurface : public DrawingSurface {
  public:
    // Keeps a plain reference to the box and does not own it, so the surface must not be used once
    // the box is gone.
    explicit PictureSurface(PictureBox& box) : m_box(box) {}
    HWND SurfaceWindow() const override;
    double ClientWidthTwips() const override;
    double ClientHeightTwips() const override;
    const ClassDesc& Describe() const override;

    void Paint(HDC dc) { PaintWindow(dc); }
    // Must run after each change of the box's size. The window DC is dropped first, then the image
    // is brought to the new size.
    void Resized() {
        DropWindowDC();
        SyncImageSize();
    }
    void Release() { ReleaseSurfaceResources(); }

  protected:
    void RaisePaint() override;
    void PaintWindowlessChildren(HDC dc) override;

  private:
    PictureBox& m_box;
};

// A child window that can hold controls and be drawn on. Placement, frame and messages are handled
// here, while scale, picture and drawing belong to m_surface. The box and its surface refer to
// each other, which is why the class is declared ahead of PictureSurface.
class PictureBox : public Intrinsic, public ChildHost {
  public:
    PictureBox();
    ~PictureBox() override;

    // Dereferences m_surface without a check, so the surface has to exist before anything asks for
    // it, including the event coordinates below.
    DrawingSurface& Surface() { return *m_surface; }
    const DrawingSurface& Surface() const { return *m_surface; }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    // 0 none, 1 top, 2 bottom, 3 left, 4 right of the container.
    int16_t Align() const { return m_align; }
    void SetAlign(int16_t align);
    // Places an aligned box along its side of the container again (the container resized).
    void Realign() { ApplyAlign(); }
    PictureRef Picture() const { return m_surface->Picture(); }
    void SetPicture(const PictureRef& picture);
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t style);
    int16_t Appearance() const { return m_appearance; }
    void SetAppearance(int16_t appearance);
    void SetEnabled(bool enabled) override;
    void Refresh() override { m_surface->Refresh(); }
    void Destroy() override;
    // The frame width in pixels on each side.
    int FramePixels() const;

    HWND HostWindow() const override { return m_hwnd; }
    // Children are measured in the box's own scale, so changing that scale changes what their
    // coordinates mean.
    const DrawingSurface* ChildScale() const override { return m_surface.get(); }

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    // WS_CLIPCHILDREN keeps drawing in the box from painting over the windows of its child
    // controls, and WS_CLIPSIBLINGS does the same for overlapping neighbours.
    DWORD WindowStyle() const override { return WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN; }
    DWORD WindowExStyle() const override;
    // In twips: 1215 is 81 pixels at 96 dpi, where a pixel is 15 twips.
    float DefaultWidth() const override { return 1215; }
    float DefaultHeight() const override { return 1215; }
    void OnPlaced() override;
    void OnResized() override;
    LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
    // Mouse positions arrive in pixels and are reported in the surface's current scale, so
    // handlers can pass them straight back to the drawing methods.
    float EventX(int px) const override {
        return static_cast<float>(m_surface->PixelsToScaleX(px));
    }
    float EventY(int py) const override {
        return static_cast<float>(m_surface->PixelsToScaleY(py));
    }

  private:
    // The surface reads the box's window and other non-public state through its m_box reference.
    friend class PictureSurface;
    void FitToPicture();
    void ApplyAlign();
    void ApplyFrame();

    std::shared_ptr<PictureSurface> m_surface;
    bool m_autoSize = false;
    int16_t m_align = 0;
    int16_t m_borderStyle = 1;
    int16_t m_appearance = 1;
};

// Realigns every aligned picture box of `owner`.
void RealignPictureBoxes(Container& owner);

// A container with a caption and border but no drawing surface. It paints itself in Draw, whereas
// PictureBox leaves its painting to a PictureSurface.
class Frame : public Intrinsic, public ChildHost {
  public:
    Frame();
    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t style);
    int16_t Appearance() const { return m_appearance; }
    void SetAppearance(int16_t appearance);

    HWND HostWindow() const override { return m_hwnd; }
    // Null because a frame has no scale of its own. Code that asks a ChildHost for its scale has
    // to handle this case.
    const DrawingSurface* ChildScale() const override { return nullptr; }

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    DWORD WindowStyle() const override { return WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN; }
    float DefaultWidth() const override { return 1815; }
    float DefaultHeight() const override { return 1215; }
    void Draw(HDC dc, const RECT& box) override;
    LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
    // The frame itself refuses the focus. The controls inside it answer for themselves.
    bool CanFocus() const override { return false; }

  private:
    std::string m_caption;
    int16_t m_borderStyle = 1;
    int16_t m_appearance = 1;
};

// Raises Timer every Interval milliseconds while Enabled; Interval 0 never fires.
class Timer : public Intrinsic {
  public:
    bool InTabOrder() const override { return false; }
    Timer();
    ~Timer() override;
    int32_t Interval() const { return m_interval; }
    void SetInterval(int32_t ms);
    void SetEnabled(bool enabled) override;
    void Destroy() override;
    bool HitsPixel(int, int) const override { return false; }
    bool CanFocus() const override { return false; }

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

    // Static because it is given only a timer id and no object, so the Timer concerned has to be
    // found from that id.
    static void Tick(UINT id);

  protected:
    void OnPlaced() override { Restart(); }
    float DefaultWidth() const override { return 420; }
    float DefaultHeight() const override { return 420; }

  private:
    void Restart();
    void Stop();

    int32_t m_interval = 0;
    UINT m_id = 0;
};

}  // namespace runtime::intrinsics
