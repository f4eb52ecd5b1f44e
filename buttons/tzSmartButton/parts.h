// The three designed children of tzSmartButton: a picture box (Picture1) that holds an image
// (Image1), and a label (Label1). They stand for the runtime's intrinsic PictureBox, Image and
// Label with just the members the button uses, drawn windowless into the button's client area.
// Places and extents are exact singles in twips (the button's scale and the box's own scale).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/runtime/container.h"
#include "host/runtime/font.h"
#include "host/runtime/picture.h"

namespace smartbuttons {

// What a child reports to the control that holds it; coordinates in twips from the child's
// own top-left corner.
struct PartEvents {
    std::function<void()> click;
    std::function<void(int16_t button, int16_t shift, float x, float y)> mouseMove;
    std::function<void()> changed;  // the child's look changed: the holder shows it again
};

// Common ground of the three: name, place, visibility, and the windowless mouse rules (a
// press, then Click on a release inside, and every move).
class Part : public runtime::Control {
  public:
    explicit Part(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const override { return m_name; }
    float Left() const override { return m_left; }
    float Top() const override { return m_top; }
    float Width() const override { return m_width; }
    float Height() const override { return m_height; }
    void SetLeft(float v);
    void SetTop(float v);
    virtual void SetWidth(float v);   // error 380 when negative
    virtual void SetHeight(float v);  // error 380 when negative
    void Move(float left, float top, float width, float height) override;
    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    void Destroy() override { m_events = PartEvents{}; }

    bool IsWindowless() const override { return true; }
    bool HitsPixel(int x, int y) const override;
    void WindowlessMouse(UINT msg, WPARAM wparam, int x, int y) override;

    PartEvents& Events() { return m_events; }
    // The child's rectangle in pixels of a surface whose origin is `originX`, `originY` pixels.
    RECT PixelRect(int originX = 0, int originY = 0) const;

  protected:
    void Changed();

  private:
    std::string m_name;
    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_pressed = false;
    PartEvents m_events;
};

class ImagePart : public Part {
  public:
    explicit ImagePart(std::string name) : Part(std::move(name)) {}

    runtime::PictureRef Picture() const { return m_picture; }
    // Without stretching, the image takes the size of a picture that has one.
    void SetPicture(const runtime::PictureRef& picture);
    // Draws into `dc` with the holder's client origin at (originX, originY) pixels.
    void PaintAt(HDC dc, int originX, int originY) const;
    void PaintWindowless(HDC dc) override { PaintAt(dc, 0, 0); }

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

  private:
    runtime::PictureRef m_picture;
};

class PictureBoxPart : public Part {
  public:
    explicit PictureBoxPart(std::string name) : Part(std::move(name)) {}

    // No border and twips scale: the scale extent is the extent.
    float ScaleWidth() const { return Width(); }
    float ScaleHeight() const { return Height(); }
    OLE_COLOR BackColor() const { return m_backColor; }
    void SetBackColor(OLE_COLOR colour);
    ImagePart& Image() { return *m_image; }
    const ImagePart& Image() const { return *m_image; }

    void PaintWindowless(HDC dc) override;
    void WindowlessMouse(UINT msg, WPARAM wparam, int x, int y) override;

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

  private:
    OLE_COLOR m_backColor = 0x8000000F;
    std::shared_ptr<ImagePart> m_image = std::make_shared<ImagePart>("Image1");
};

class LabelPart : public Part {
  public:
    explicit LabelPart(std::string name);
    ~LabelPart() override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);
    int16_t Alignment() const { return m_alignment; }
    void SetAlignment(int16_t alignment);  // 0 left, 1 right, 2 centre
    int16_t Appearance() const { return m_appearance; }
    void SetAppearance(int16_t appearance);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    OLE_COLOR BackColor() const { return m_backColor; }
    void SetBackColor(OLE_COLOR colour);
    int16_t BackStyle() const { return m_backStyle; }
    void SetBackStyle(int16_t style);  // 0 transparent, 1 opaque
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t style);
    OLE_COLOR ForeColor() const { return m_foreColor; }
    void SetForeColor(OLE_COLOR colour);
    runtime::FontRef Font() const { return m_font; }
    void SetFont(const runtime::FontRef& font);  // the object itself (put by reference)

    void PaintWindowless(HDC dc) override;

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

  private:
    void Watch();
    void FitToCaption();

    std::string m_caption;
    int16_t m_alignment = 0;
    int16_t m_appearance = 1;
    bool m_autoSize = false;
    OLE_COLOR m_backColor = 0x8000000F;
    int16_t m_backStyle = 1;
    int16_t m_borderStyle = 0;
    OLE_COLOR m_foreColor = 0x80000012;
    runtime::FontRef m_font;
};

}  // namespace smartbuttons
