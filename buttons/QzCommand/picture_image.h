// imgPicture, QzCommand's image child. The control needs little of it: its position in the
// control's scale, its picture, and its mouse events. PictureImage is that need; ImageChild
// provides it as a windowless control drawn over the control's face, with the classic image's
// behaviour (without Stretch the image takes its picture's size; mouse coordinates in twips
// from its own corner).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/runtime/container.h"
#include "host/runtime/picture.h"

namespace runtime {
class UserControl;
}

namespace qzcommand {

// The image's mouse events, coordinates in twips from the image's top-left corner.
class PictureImageEvents {
  public:
    virtual ~PictureImageEvents() = default;
    virtual void ImageDblClick() = 0;
    virtual void ImageMouseDown(int16_t button, int16_t shift, float x, float y) = 0;
    virtual void ImageMouseMove(int16_t button, int16_t shift, float x, float y) = 0;
    virtual void ImageMouseUp(int16_t button, int16_t shift, float x, float y) = 0;
};

class PictureImage {
  public:
    virtual ~PictureImage() = default;
    // Position in the container's scale.
    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual void MoveTo(float left, float top) = 0;
    // Never Nothing: a new image holds the empty picture.
    virtual runtime::PictureRef Picture() const = 0;
    virtual void SetPicture(const runtime::PictureRef& picture) = 0;
};

class ImageChild : public runtime::Control, public PictureImage {
  public:
    // `left` .. `height` in twips, as designed; `owner` draws it and receives its events.
    ImageChild(runtime::UserControl& owner, PictureImageEvents& events, std::string name,
               float left, float top, float width, float height);

    // PictureImage
    float Left() const override { return m_left; }
    float Top() const override { return m_top; }
    void MoveTo(float left, float top) override;
    runtime::PictureRef Picture() const override { return m_picture; }
    void SetPicture(const runtime::PictureRef& picture) override;

    // Control
    const std::string& Name() const override { return m_name; }
    float Width() const override { return m_width; }
    float Height() const override { return m_height; }
    void Move(float left, float top, float width, float height) override;
    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    void Destroy() override;
    bool IsWindowless() const override { return true; }
    void PaintWindowless(HDC containerDC) override;
    bool HitsPixel(int x, int y) const override;
    void WindowlessMouse(UINT msg, WPARAM wparam, int x, int y) override;

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

  private:
    RECT PixelRect() const;

    runtime::UserControl* m_owner;
    PictureImageEvents& m_events;
    std::string m_name;
    float m_left = 0;  // the container's scale
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_visible = true;
    runtime::PictureRef m_picture;
};

}  // namespace qzcommand
