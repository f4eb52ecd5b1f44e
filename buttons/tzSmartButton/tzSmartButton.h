// tzSmartButton: a picture button built from child controls, a picture (Image1 inside the box
// Picture1) above a centred caption (Label1). The control draws only a thin bevel along its
// edges: raised while the pointer is over it, held by mouse capture, and sunken while a button
// is down on it. Nearly every property is handed straight to Label1 or Image1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/runtime/errors.h"
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/windowless.h"
#include "host/runtime/usercontrol.h"

namespace smartbuttons {

// The 32 x 32 pixel, 16-colour placeholder that the design gives Image1.
runtime::PictureRef PlaceholderPicture();

class tzSmartButton : public runtime::UserControl {
  public:
    static constexpr int32_t kEventClick = 1;
    static constexpr int32_t kEventMouseDown = 2;
    static constexpr int32_t kEventMouseMove = 3;
    static constexpr int32_t kEventMouseOut = 4;
    static constexpr int32_t kEventMouseUp = 5;

    tzSmartButton();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // Public: the host may call it with a point of its own.
    base::Variant UserControl_MouseOut(int16_t& button, int16_t& shift, float& x, float& y);

    // ---- Properties ----
    runtime::PictureRef GetPicture() const { return m_image1->Picture(); }
    void PutPicture(const runtime::PictureRef& picture);
    std::string GetCaption() const { return m_label1->Caption(); }
    void PutCaption(std::string caption);
    int16_t GetAlignment() const { return m_label1->Alignment(); }
    void PutAlignment(int16_t alignment);
    int16_t GetAppearance() const { return m_label1->Appearance(); }
    void PutAppearance(int16_t appearance);
    bool GetAutoSize() const { return m_label1->AutoSize(); }
    void PutAutoSize(bool on);
    OLE_COLOR GetBackColor() const { return m_label1->BackColor(); }
    void PutBackColor(OLE_COLOR colour);
    int16_t GetBackStyle() const { return m_label1->BackStyle(); }
    void PutBackStyle(int16_t style);
    int16_t GetBorderStyle() const { return m_label1->BorderStyle(); }
    void PutBorderStyle(int16_t style);
    runtime::FontRef GetFont() const { return m_label1->Font(); }
    void PutFont(const runtime::FontRef& font);
    bool GetFontBold() const { return m_label1->Font()->Bold(); }
    void PutFontBold(bool on);
    bool GetFontItalic() const { return m_label1->Font()->Italic(); }
    void PutFontItalic(bool on);
    std::string GetFontName() const { return m_label1->Font()->Name(); }
    void PutFontName(std::string name);
    float GetFontSize() const { return static_cast<float>(m_label1->Font()->Size()); }
    void PutFontSize(float size);
    bool GetFontStrikethru() const { return m_label1->Font()->Strikethrough(); }
    void PutFontStrikethru(bool on);
    bool GetFontTransparent() const { return m_fontTransparent; }
    void PutFontTransparent(bool on);
    bool GetFontUnderline() const { return m_label1->Font()->Underline(); }
    void PutFontUnderline(bool on);
    OLE_COLOR GetForeColor() const { return m_label1->ForeColor(); }
    void PutForeColor(OLE_COLOR colour);
    base::ObjectRef GetHyperLink() const { return m_hyperLink; }
    void PutHyperLink(const base::ObjectRef& link);

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Click() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;

    // ---- The children and the state (also for tests) ----
    runtime::intrinsics::PictureBox& Picture1() { return *m_picture1; }
    runtime::intrinsics::Image& Image1() { return *m_image1; }
    runtime::intrinsics::Label& Label1() { return *m_label1; }
    bool IsPressed() const { return m_isPressed; }

  private:
    void DrawHoverBevel();
    void DrawPressedBevel();
    void DrawBevel(OLE_COLOR topLeft, OLE_COLOR bottomRight);
    void CreateDesignedChildren();
    void PartEvent(const std::string& child, const std::string& event, runtime::CallArgs args);

    bool m_isPressed = false;
    bool m_fontTransparent = false;
    base::ObjectRef m_hyperLink;
    std::shared_ptr<runtime::intrinsics::PictureBox> m_picture1;
    std::shared_ptr<runtime::intrinsics::Image> m_image1;
    std::shared_ptr<runtime::intrinsics::Label> m_label1;
};

}  // namespace smartbuttons
