// QzCommonDialog's properties, persistence, life cycle, Action and About, and the rules every
// dialog shares: the owner, the cancel and the failed-dialog rule.
#include <type_traits>

#include "host/base/text.h"
#include "host/platform/comdlg/comdlg.h"
#include "host/platform/user/msgbox.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/propertybag.h"
#include "pickers/QzCommonDialog/commondialog.h"

namespace qzcommondialog {

QzCommonDialog::QzCommonDialog() {
    SetDesignedExtent(kFaceTwips, kFaceTwips);
}

base::Variant QzCommonDialog::Read(const PropertyRow& row) const {
    if (row.put == PutKind::Text) return base::Variant(m_helpKey);
    return std::visit(
        [this](auto member) -> base::Variant {
            using T = std::decay_t<decltype(this->*member)>;
            const T& value = this->*member;
            if constexpr (std::is_same_v<T, bool>)
                return base::Variant::FromBool(value);
            else if constexpr (std::is_same_v<T, uint32_t>)
                return base::Variant(static_cast<int32_t>(value));
            else
                return base::Variant(value);
        },
        row.field);
}

void QzCommonDialog::Write(const PropertyRow& row, const base::Variant& value) {
    if (row.put == PutKind::Guarded && !Ambient().UserMode()) base::Raise(base::kErrNotAllowed);
    if (row.put == PutKind::Action) return PutAction(value.ToInteger());
    std::visit(
        [this, &value](auto member) {
            using T = std::decay_t<decltype(this->*member)>;
            if constexpr (std::is_same_v<T, bool>)
                this->*member = value.ToBool();
            else if constexpr (std::is_same_v<T, int16_t>)
                this->*member = value.ToInteger();
            else if constexpr (std::is_same_v<T, int32_t>)
                this->*member = value.ToLong();
            else if constexpr (std::is_same_v<T, uint32_t>)
                this->*member = static_cast<uint32_t>(value.ToLong());
            else if constexpr (std::is_same_v<T, float>)
                this->*member = value.ToSingle();
            else
                this->*member = value.ToString();
        },
        row.field);
    if (row.put != PutKind::NoReport) PropertyChanged(row.stored);
}

base::Variant QzCommonDialog::GetHelpKey() const {
    return base::Variant(m_helpKey);
}

void QzCommonDialog::PutAction(int16_t value) {
    if (!Ambient().UserMode()) base::Raise(base::kErrNotAllowed);
    if (value < 0 || value > 6) base::Raise(base::kErrInvalidProperty);
    m_action = value;
    switch (value) {
        case 1:
            ShowOpen();
            break;
        case 2:
            ShowSave();
            break;
        case 3:
            ShowColor();
            break;
        case 4:
            ShowFont();
            break;
        case 5:
            ShowPrinter();
            break;
        case 6:
            ShowHelp();
            break;
        default:
            break;
    }
    PropertyChanged("Action");
}

// ---- Life cycle and persistence ----

void QzCommonDialog::Initialize() {
    m_customColors.fill(0);
}

void QzCommonDialog::InitProperties() {
    for (const PropertyRow& row : Properties()) {
        if (row.stored == nullptr) continue;
        std::visit(
            [this, &row](auto member) {
                using T = std::decay_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, std::string>)
                    this->*member = "";
                else if constexpr (std::is_same_v<T, bool>)
                    this->*member = row.number != 0;
                else
                    this->*member = static_cast<T>(row.number);
            },
            row.field);
    }
}

void QzCommonDialog::ReadProperties(runtime::PropertyBag& bag) {
    for (const PropertyRow& row : Properties()) {
        if (row.stored == nullptr) continue;
        std::visit(
            [this, &row, &bag](auto member) {
                using T = std::decay_t<decltype(this->*member)>;
                const char* name = row.stored;
                if constexpr (std::is_same_v<T, std::string>) {
                    this->*member = bag.ReadString(name, "");
                } else if constexpr (std::is_same_v<T, bool>) {
                    this->*member = bag.ReadBool(name, row.number != 0);
                } else if constexpr (std::is_same_v<T, int16_t>) {
                    this->*member = bag.ReadInteger(name, static_cast<int16_t>(row.number));
                } else if constexpr (std::is_same_v<T, float>) {
                    this->*member = bag.ReadSingle(name, static_cast<float>(row.number));
                } else {
                    this->*member =
                        static_cast<T>(bag.ReadLong(name, static_cast<int32_t>(row.number)));
                }
            },
            row.field);
    }
}

void QzCommonDialog::WriteProperties(runtime::PropertyBag& bag) {
    for (const PropertyRow& row : Properties()) {
        if (row.stored == nullptr) continue;
        std::visit(
            [this, &row, &bag](auto member) {
                using T = std::decay_t<decltype(this->*member)>;
                const T& value = this->*member;
                const char* name = row.stored;
                if constexpr (std::is_same_v<T, std::string>) {
                    bag.WriteString(name, value, "");
                } else if constexpr (std::is_same_v<T, bool>) {
                    bag.WriteBoolean(name, value, row.number != 0);
                } else if constexpr (std::is_same_v<T, int16_t>) {
                    bag.WriteInteger(name, value, static_cast<int16_t>(row.number));
                } else if constexpr (std::is_same_v<T, float>) {
                    bag.WriteSingle(name, value, static_cast<float>(row.number));
                } else {
                    bag.WriteLong(name, static_cast<int32_t>(value),
                                  static_cast<int32_t>(row.number));
                }
            },
            row.field);
    }
}

void QzCommonDialog::Resize() {
    SetExtent(kFaceTwips, kFaceTwips);
}

void QzCommonDialog::About() {
    MessageBoxA(ContainerHwnd(),
                "QzCommonDialog user control\n\nShows the open, save, color, font, print, folder "
                "and help dialogs of the system.",
                "About QzCommonDialog", MB_OK | MB_ICONINFORMATION);
}

// ---- The rules every dialog shares ----

void QzCommonDialog::ApplyOwnerRule() {
    if (m_ownerHwnd != 0) return;
    m_ownerHwnd = runtime::GetProperty(Parent(), "hWnd").ToLong();
}

void QzCommonDialog::CancelRule() {
    if (m_cancelError) base::Raise(kErrCancel, kSource, kCancelText);
}

void QzCommonDialog::AfterZero() {
    DWORD code = CommDlgExtendedError();
    if (code == 0) return CancelRule();
    // A dialog that failed says so, whatever CancelError holds.
    int32_t number = 32767 - static_cast<int32_t>(code);
    base::Raise(number, kSource, base::StandardErrorText(number));
}

}  // namespace qzcommondialog
