// The windowless intrinsic controls: Label, Image and Shape. They draw into their container's
// client area and take their mouse input from it.
#pragma once

#include <string>

#include "host/runtime/intrinsics/intrinsic.h"
#include "host/runtime/picture.h"

namespace runtime::intrinsics {

// Declares three controls that hold plain state and paint through a Draw override into a DC and
// box handed to them. The getters are inline and the setters are not. Overrides answer the base
// class's questions about default size, tab order, hit testing and covering. Label leads
// placement, resizing and font changes into a single fitting routine, while Image and Shape stay
// out of the tab order. Describe() returns the class's static table, so instances of one class
// share one ClassDesc.
class Label : public Intrinsic {
  public:
    Label();
    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);
    int16_t Alignment() const { return m_alignment; }
    void SetAlignment(int16_t v);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);
    int16_t BackStyle() const { return m_backStyle; }
    void SetBackStyle(int16_t v);
    // Depends on the back style alone: the member starts at 1, which answers true, and any other
    // value answers false.
    bool CoversBox() const override { return m_backStyle == 1; }
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t v);
    int16_t Appearance() const { return m_appearance; }
    void SetAppearance(int16_t v);
    bool UseMnemonic() const { return m_useMnemonic; }
    void SetUseMnemonic(bool on);
    // The access key of the caption ("&File" -> 'F'), 0 without one.
    char AccessKey() const;

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    float DefaultWidth() const override { return 1215; }
    float DefaultHeight() const override { return 255; }
    void Draw(HDC dc, const RECT& box) override;
    void OnPlaced() override { FitToCaption(); }
    // A fit that changes the size from inside FitToCaption can come straight back here, so changes
    // to the fit have to allow for re-entry.
    void OnResized() override { FitToCaption(); }
    void OnFont() override { FitToCaption(); }
    // Of the three controls only Label overrides this; Image and Shape keep the base class's
    // answer.
    bool ClicksOnAnyButton() const override { return true; }

  private:
    UINT TextFormat() const;
    int BorderPixels() const;
    void FitToCaption();

    std::string m_caption;
    int16_t m_alignment = 0;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    int16_t m_backStyle = 1;
    int16_t m_borderStyle = 0;
    int16_t m_appearance = 1;
    bool m_useMnemonic = true;
    bool m_fitting = false;
};

class Image : public Intrinsic {
  public:
    bool InTabOrder() const override { return false; }
    Image();
    // Hands out a shared reference, so a caller can keep the picture alive after the control has
    // taken another one.
    PictureRef Picture() const { return m_picture; }
    void SetPicture(const PictureRef& picture);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool on);
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t v);

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    float DefaultWidth() const override { return 975; }
    float DefaultHeight() const override { return 975; }
    void Draw(HDC dc, const RECT& box) override;

  private:
    void FitToPicture();

    // Default-initialises to a null pointer, which is not the same as StdPicture::Empty(), an
    // object whose handle is 0.
    PictureRef m_picture;
    bool m_stretch = false;
    int16_t m_borderStyle = 0;
};

class Shape : public Intrinsic {
  public:
    bool InTabOrder() const override { return false; }
    Shape();
    int16_t ShapeKind() const { return m_shape; }
    void SetShapeKind(int16_t v);
    int16_t FillStyle() const { return m_fillStyle; }
    void SetFillStyle(int16_t v);
    OLE_COLOR FillColor() const { return m_fillColor; }
    void SetFillColor(OLE_COLOR c);
    OLE_COLOR BorderColor() const { return m_borderColor; }
    void SetBorderColor(OLE_COLOR c);
    int16_t BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int16_t v);
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t v);
    int16_t BackStyle() const { return m_backStyle; }
    void SetBackStyle(int16_t v);
    // A shape takes no mouse input: it goes to what lies beneath.
    bool HitsPixel(int, int) const override { return false; }

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    float DefaultWidth() const override { return 1215; }
    float DefaultHeight() const override { return 975; }
    void Draw(HDC dc, const RECT& box) override;

  private:
    RECT Figure(const RECT& box) const;
    void Outline(HDC dc, const RECT& r, HBRUSH brush, HPEN pen) const;

    int16_t m_shape = 0;
    int16_t m_fillStyle = 1;
    OLE_COLOR m_fillColor = 0;
    // In an OLE_COLOR this high bit marks a system colour index, here 8 (window text), so the
    // value needs translating before GDI can use it as a COLORREF.
    OLE_COLOR m_borderColor = 0x80000008;
    int16_t m_borderWidth = 1;
    int16_t m_borderStyle = 1;
    // Starts at 0, unlike Label's back style, which starts at 1.
    int16_t m_backStyle = 0;
};

}  // namespace runtime::intrinsics
