// tyHyperlinkLabel: a label that holds the mouse capture while the pointer is over it, so that it
// sees the move that leaves, shows a hover look chosen by Action and asks the shell to open URL
// on every release of a mouse button. The label's and the control's mouse events reach the host
// as one stream.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/runtime/intrinsics/windowless.h"
#include "host/runtime/usercontrol.h"

namespace hyperlinklabels {

enum ActionConstants : int32_t { Custom = 0, Underline = 1, Bold = 2 };

class tyHyperlinkLabel : public runtime::UserControl {
  public:
    static constexpr int32_t kEventClick = runtime::kDispidClick;
    static constexpr int32_t kEventDblClick = 1;
    static constexpr int32_t kEventMouseDown = 2;
    static constexpr int32_t kEventMouseMove = 3;
    static constexpr int32_t kEventMouseUp = 4;
    static constexpr int32_t kEventResize = 5;
    static constexpr int32_t kEventOnMouseOver = 6;
    static constexpr int32_t kEventOnMouseOut = 7;

    tyHyperlinkLabel();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Properties and methods ----
    void Capture(bool& pbValue);
    int16_t GetBorderStyle() const { return BorderStyle(); }
    void PutBorderStyle(int16_t style);
    std::string GetCaption() const { return m_label->Caption(); }
    void PutCaption(std::string caption);
    bool GetEnabled() const { return Enabled(); }
    void PutEnabled(bool on);
    // The font set or loaded, never the hover look's copy.
    runtime::FontRef GetFont() const { return m_font; }
    void PutFont(const runtime::FontRef& font);
    std::string GetURL() const { return m_url; }
    void PutURL(std::string url);
    int32_t GetAction() const { return m_action; }
    void PutAction(int32_t action);
    OLE_COLOR GetBackColor() const { return m_label->BackColor(); }
    void PutBackColor(OLE_COLOR colour);
    OLE_COLOR GetForeColor() const { return m_label->ForeColor(); }
    void PutForeColor(OLE_COLOR colour);

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Click() override;
    void DblClick() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;

    // ---- The label and the state (also for tests) ----
    runtime::intrinsics::Label& Label() { return *m_label; }
    bool HoverActive() const { return m_hoverActive; }

  private:
    struct Stored;
    static std::span<const Stored> StoredProperties();
    void LabelEvent(const std::string& event, runtime::CallArgs args);
    void SetHover(bool on);
    void ApplyHoverStyle(bool on);
    void OpenURL();
    std::string ExtenderName() const;

    std::shared_ptr<runtime::intrinsics::Label> m_label;
    runtime::FontRef m_font;
    std::string m_url;
    int32_t m_action = Custom;
    bool m_hoverActive = false;
};

}  // namespace hyperlinklabels
