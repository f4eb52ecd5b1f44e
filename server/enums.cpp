#include "server/enums.h"

#include <iterator>

namespace server {
namespace {

constexpr EnumRecord kEnums[] = {
    {"cpAppearanceConstants", "tzColorPicker", false},
    {"dcAppearanceConstants", "tzDDCalculator", false},
    {"dcAlignmentConstants", "tzDDCalculator", false},
    {"EMsgResponse", "czDDCalcISubclass", false},
    {"MoveButtons", "tzDualList", false},
    {"DateNTimeStyleConstants", "tzDateNTime", false},
    {"GB_PIC_POSITION", "tySmartButton", true},
    {"GB_PIC_SIZE", "tySmartButton", true},
    {"ThreadPriority", "tzThread", false},
    {"ActionConstants", "tyHyperlinkLabel", false},
    {"BorderType", "tzAbstractPane", false},
    {"pbBackStyle", "tzTransPicBox", false},
    {"pbBorderstyle", "tzTransPicBox", false},
    {"pbAppearance", "tzTransPicBox", false},
    {"enum_qzcmd_BorderState", "QzCommand", true},
    {"enum_qzcmd_Border3DStyle", "QzCommand", true},
    {"enum_qzcmd_Alignment", "QzCommand", true},
    {"enum_qzcmd_ToolTipIcon", "QzCommand", true},
    {"enum_qzcmd_ToolTipStyle", "QzCommand", true},
    {"enum_qzcmd_GradientOrientation", "QzCommand", true},
    {"ColorConstants", "QzCommonDialog", true},
    {"FileOpenConstants", "QzCommonDialog", true},
    {"FontsConstants", "QzCommonDialog", true},
    {"HelpConstants", "QzCommonDialog", true},
    {"PrinterConstants", "QzCommonDialog", true},
    {"PrinterOrientationConstants", "QzCommonDialog", true},
    {"BrowseForFolderConstants", "QzCommonDialog", true},
    {"BrowseForFolderSpecialFolder", "QzCommonDialog", true},
    {"BorderStyleEnum", "QzProgressBar", false},
    {"OrientationEnum", "QzProgressBar", false},
    {"ScrollingEnum", "QzProgressBar", false},
    {"SelectionOptions", "ZidurUzirUdo", false},
    {"ListItemOptions", "ZidurUzirUdo", false},
    {"ThemeOptions", "ZidurUzirUdo", false},
    {"DblClickBehaviorOptions", "ZidurUzirUdo", false},
    {"PictureModeOptions", "ZidurUzirUdo", false},
    {"CheckStyleOptions", "ZidurUzirUdo", false},
    {"isbStyle", "riDadude", false},
    {"isbButtonType", "riDadude", false},
    {"isbAlign", "riDadude", false},
    {"ttIconType", "riDadude", false},
    {"ttStyleEnum", "riDadude", false},
    {"SpeedEnum", "ucSlidePanel", false},
    {"BackStyleEnum", "ucSlidePanel", false},
    {"ClipBehaviorEnum", "ucSlidePanel", false},
    {"enuOrientation", "RazizIzave", false},
    {"enuScaleMode", "RazizIzave", false},
    {"enuBorderStyle", "RazizIzave", false},
};
// Guards the number of enumerations only. A member lost from one of the arrays above does not trip
// it.
static_assert(std::size(kEnums) == 48);

}  // namespace

// Gives the rows in table order without copying them.
std::span<const EnumRecord> Enumerations() {
    return kEnums;
}

// Linear scan with an exact, case-sensitive match: "pbBorderstyle" is found, "pbBorderStyle" gives
// nullptr. The loop variable must stay a reference, because the returned address has to be that of
// the table's row and not of a local copy.
const EnumRecord* FindEnumeration(std::string_view name) {
    for (const EnumRecord& e : kEnums)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace server
