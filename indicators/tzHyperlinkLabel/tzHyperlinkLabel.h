// tzHyperlinkLabel: one underlined label that asks the shell to open URLName in the folder
// URLDir, on Navigate or on a double click when NavigateOnDoubleClick is True. The label's look
// is passed through to the host and its mouse events are raised as the control's own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/runtime/intrinsics/windowless.h"
#include "host/runtime/usercontrol.h"

namespace hyperlinklabels {

class tzHyperlinkLabel : public runtime::UserControl {
  public:
    static constexpr int32_t kEventClick = 1;
    static constexpr int32_t kEventDblClick = 2;
    static constexpr int32_t kEventKeyDown = 3;
    static constexpr int32_t kEventKeyPress = 4;
    static constexpr int32_t kEventKeyUp = 5;
    static constexpr int32_t kEventMouseDown = 6;
    static constexpr int32_t kEventMouseMove = 7;
    static constexpr int32_t kEventMouseUp = 8;

    tzHyperlinkLabel();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Properties and methods ----
    OLE_COLOR GetBackColor() const { return m_label->BackColor(); }
    void PutBackColor(OLE_COLOR colour);
    OLE_COLOR GetForeColor() const { return m_label->ForeColor(); }
    void PutForeColor(OLE_COLOR colour);
    bool GetEnabled() const { return m_label->Enabled(); }
    void PutEnabled(bool on);
    runtime::FontRef GetFont() const { return m_label->Font(); }
    void PutFont(const runtime::FontRef& font);
    int16_t GetBackStyle() const { return m_label->BackStyle(); }
    void PutBackStyle(int16_t style);
    int16_t GetBorderStyle() const { return m_label->BorderStyle(); }
    void PutBorderStyle(int16_t style);
    void RefreshLabel() { m_label->Refresh(); }
    bool GetAutoSize() const { return m_label->AutoSize(); }
    void PutAutoSize(bool on);
    int32_t GetHwnd() const { return hWnd(); }
    base::Variant Navigate();
    base::Variant GetURLName() const { return m_urlName; }
    void PutURLName(base::Variant value);
    base::Variant GetURLDir() const { return m_urlDir; }
    void PutURLDir(base::Variant value);
    base::Variant GetURLStartupMode() const { return m_urlStartupMode; }
    void PutURLStartupMode(base::Variant value);
    std::string GetCaption() const { return m_label->Caption(); }
    void PutCaption(std::string caption);
    bool GetNavigateOnDoubleClick() const { return m_navigateOnDoubleClick; }
    void PutNavigateOnDoubleClick(bool on);
    int16_t GetAppearance() const { return m_label->Appearance(); }
    void PutAppearance(int16_t appearance);

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;

    runtime::intrinsics::Label& Label() { return *m_label; }

  private:
    struct Stored;
    static std::span<const Stored> StoredProperties();
    void LabelEvent(const std::string& event, runtime::CallArgs args);

    std::shared_ptr<runtime::intrinsics::Label> m_label;
    base::Variant m_urlName;
    base::Variant m_urlDir;
    base::Variant m_urlStartupMode;
    bool m_navigateOnDoubleClick = false;
};

}  // namespace hyperlinklabels
