// QzCommonDialog: an invisible component that shows the platform's open, save, colour, font,
// print, folder and help dialogs. The host sets input properties, calls a Show method (or sets
// Action) and reads the results back from properties.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "host/runtime/usercontrol.h"

namespace qzcommondialog {

// The error a cancelled dialog raises while CancelError is True.
constexpr int32_t kErrCancel = 32755;
constexpr const char* kSource = "QzCommonDialog user control";
constexpr const char* kCancelText = "Cancel was selected.";
// The face every host sees, in twips.
constexpr float kFaceTwips = 420;

constexpr int32_t MethodId(int32_t n) {
    return 0x60030000 + n;
}
constexpr int32_t PropertyId(int32_t n) {
    return 0x68030000 + n;
}

class QzCommonDialog;

// A property's backing member.
using Field =
    std::variant<int16_t QzCommonDialog::*, int32_t QzCommonDialog::*, uint32_t QzCommonDialog::*,
                 bool QzCommonDialog::*, float QzCommonDialog::*, std::string QzCommonDialog::*>;

enum class PutKind {
    None,      // read-only
    Plain,     // store, report under the stored name
    Guarded,   // 387 in the designer, then as Plain
    Text,      // HelpKey: the text form of a Variant
    Action,    // runs a dialog
    NoReport,  // OwnerHwnd
};

// One property of the interface: its id, type, backing member, put and storage. The member table
// and persistence are both built from the one list of these.
struct PropertyRow {
    const char* name;
    int32_t id;  // low part of the dispatch id
    runtime::TypeDesc type;
    Field field;
    PutKind put;
    const char* stored;  // nullptr: not stored
    double number;       // default of a stored number or Boolean (-1 True)
};
const std::vector<PropertyRow>& Properties();

class QzCommonDialog : public runtime::UserControl {
  public:
    QzCommonDialog();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Methods ----
    void About();
    std::string ShowBrowseForFolder();
    void ShowHelp();
    void ShowPrinter();
    void ShowSave();
    void ShowOpen();
    void ShowFont();
    void ShowColor();

    // ---- Properties with their own accessors ----
    base::Variant GetHelpKey() const;
    void PutAction(int16_t value);
    const std::array<uint32_t, 16>& CustomColors() const { return m_customColors; }

    // The generic accessors of a property row.
    base::Variant Read(const PropertyRow& row) const;
    void Write(const PropertyRow& row, const base::Variant& value);

  protected:
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;

  private:
    friend const std::vector<PropertyRow>& Properties();

    void ApplyOwnerRule();
    void ShowFile(bool save);
    // After a zero result: a dialog that failed raises its code's error, a cancel the cancel rule.
    void AfterZero();
    void CancelRule();

    // Stored properties, in interface order.
    uint32_t m_color = 0;
    bool m_cancelError = false;
    int32_t m_flags = 0;
    std::string m_defaultExt;
    std::string m_fileName;
    std::string m_filter;
    std::string m_initDir;
    std::string m_dialogTitle;
    std::string m_fileTitle;
    int16_t m_copies = 1;
    int16_t m_filterIndex = 0;
    int16_t m_maxFileSize = 260;
    int16_t m_fileOffset = 0;
    int16_t m_extensionOffset = 0;
    bool m_fontBold = false;
    std::string m_fontName;
    float m_fontSize = 8;
    bool m_fontStrikethru = false;
    bool m_fontUnderline = false;
    int32_t m_fontCharSet = 0;
    bool m_fontItalic = false;
    int32_t m_hdc = 0;
    bool m_printerDefault = false;
    int16_t m_min = 0;
    int16_t m_max = 0;
    int16_t m_fromPage = 0;
    int16_t m_toPage = 0;
    int32_t m_orientation = 1;
    int16_t m_action = 0;
    int16_t m_helpCommand = 0;
    int32_t m_helpContext = 0;
    std::string m_helpFile;
    std::string m_helpKey;
    std::string m_printerName;
    int32_t m_printerDefaultSource = 0;
    std::string m_folderPath;
    int32_t m_browseSpecialFolder = 0;

    // Run-time state.
    int32_t m_ownerHwnd = 0;
    std::array<uint32_t, 16> m_customColors{};

    // The print dialog's read-only results.
    int16_t m_extraCollate = 0;
    int16_t m_extraColor = 0;
    int32_t m_extraDisplayFlags = 0;
    int16_t m_extraDriverVersion = 0;
    int16_t m_extraDuplex = 0;
    int32_t m_extraFields = 0;
    int16_t m_extraPaperLength = 0;
    int16_t m_extraPaperSize = 0;
    int16_t m_extraPaperWidth = 0;
    int16_t m_extraPrintQuality = 0;
    int16_t m_extraScale = 0;
    int16_t m_extraSpecVersion = 0;
    int16_t m_extraTTOption = 0;
    int16_t m_extraYResolution = 0;
    std::string m_extraExtra;
    int16_t m_extraDefault = 0;
    int16_t m_extraDeviceOffset = 0;
    int16_t m_extraDriverOffset = 0;
    int16_t m_extraOutputOffset = 0;
};

}  // namespace qzcommondialog
