// tzDateNTime: a label that shows the current date, time or both and refreshes them once a
// second from its timer, in the designer as well as at run time. The label's look is passed
// through to the host; the last texts the clock formatted are published as ValueDate and
// ValueTime.
//
// members.cpp holds the member table, datentime.cpp the accessors, the persistence, the tick
// and the handlers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/windowless.h"
#include "host/runtime/usercontrol.h"

namespace datentime {

// DateNTimeStyleConstants
enum Style : int32_t { DATE_ONLY = 0, TIME_ONLY = 1, DATETIME_BOTH = 2 };

// Event ids of the event interface.
namespace event {
constexpr int32_t kClick = 1;
constexpr int32_t kDblClick = 2;
constexpr int32_t kKeyDown = 3;
constexpr int32_t kKeyPress = 4;
constexpr int32_t kKeyUp = 5;
constexpr int32_t kMouseDown = 6;
constexpr int32_t kMouseMove = 7;
constexpr int32_t kMouseUp = 8;
}  // namespace event

class tzDateNTime : public runtime::UserControl {
  public:
    tzDateNTime();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Interface ----
    int32_t StyleValue() const { return m_style; }
    void SetStyleValue(int32_t value);
    base::Variant TimeValue() const { return m_timeValue; }
    void SetTimeValue(base::Variant value);
    int32_t HWndValue() const { return hWnd(); }
    OLE_COLOR LabelBackColor() const;
    void SetLabelBackColor(OLE_COLOR value);
    OLE_COLOR LabelForeColor() const;
    void SetLabelForeColor(OLE_COLOR value);
    bool LabelEnabled() const;
    void SetLabelEnabled(bool value);
    runtime::FontRef LabelFont() const;
    void SetLabelFont(runtime::FontRef font);
    int16_t LabelAppearance() const;
    void SetLabelAppearance(int16_t value);
    int16_t LabelBackStyle() const;
    void SetLabelBackStyle(int16_t value);
    int16_t LabelBorderStyle() const;
    void SetLabelBorderStyle(int16_t value);
    void RefreshLabel();
    std::string Caption() const;
    void SetCaption(std::string value);
    bool LabelAutoSize() const;
    void SetLabelAutoSize(bool value);
    base::Variant ValueDate() const { return m_valueDate; }
    void SetValueDate(base::Variant value);
    base::Variant ValueTime() const { return m_valueTime; }
    void SetValueTime(base::Variant value);
    std::string FormatDate() const { return m_formatDate.value_or(""); }
    void SetFormatDate(std::string value);
    std::string FormatTime() const { return m_formatTime.value_or(""); }
    void SetFormatTime(std::string value);
    std::string FormatSeperator() const { return m_formatSeperator.value_or(""); }
    void SetFormatSeperator(std::string value);

    // ---- For hosts and tests ----
    runtime::intrinsics::Label& lblDateNTimeLabel() const { return *m_label; }
    runtime::intrinsics::Timer& Timer1() const { return *m_timer; }
    const base::Variant& FormatValue() const { return m_format; }

  protected:
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;

  private:
    void Tick();
    void LabelEvent(const std::string& name, runtime::CallArgs args);

    int32_t m_style = DATE_ONLY;
    base::Variant m_timeValue;
    base::Variant m_valueDate;
    base::Variant m_valueTime;
    base::Variant m_format;
    // A pattern never set counts as missing; the tick then gives it its default.
    std::optional<std::string> m_formatDate;
    std::optional<std::string> m_formatTime;
    std::optional<std::string> m_formatSeperator;

    std::shared_ptr<runtime::intrinsics::Timer> m_timer;
    std::shared_ptr<runtime::intrinsics::Label> m_label;
};

}  // namespace datentime
