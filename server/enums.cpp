#include "server/enums.h"

#include <iterator>

namespace server {
namespace {

constexpr EnumMember kCpAppearance[] = {{"Flat", 0}, {"3D", 1}};
constexpr EnumMember kDcAppearance[] = {{"Flat", 0}, {"3D", 1}};
constexpr EnumMember kDcAlignment[] = {{"Left Justify", 0}, {"Right Justify", 1}, {"Center", 2}};
constexpr EnumMember kMsgResponse[] = {
    {"emrConsume", 0}, {"emrPostProcess", 1}, {"emrPreprocess", 2}};

// The common-dialog constants carry the published values of the dialog flags they stand for;
// the two whose flag is bit 15 hold it as a negative 16-bit value.
constexpr EnumMember kColorConstants[] = {
    {"cdlCCFullOpen", 2}, {"cdlCCHelpButton", 8}, {"cdlCCPreventFullOpen", 4}, {"cdlCCRGBInit", 1}};
constexpr EnumMember kFileOpenConstants[] = {
    {"cdlOFNAllowMultiselect", 512}, {"cdlOFNCreatePrompt", 8192},
    {"cdlOFNExplorer", 524288},      {"cdlOFNExtensionDifferent", 1024},
    {"cdlOFNFileMustExist", 4096},   {"cdlOFNHelpButton", 16},
    {"cdlOFNHideReadOnly", 4},       {"cdlOFNLongNames", 2097152},
    {"cdlOFNNoChangeDir", 8},        {"cdlOFNNoDereferenceLinks", 1048576},
    {"cdlOFNNoLongNames", 262144},   {"cdlOFNNoReadOnlyReturn", -32768},
    {"cdlOFNNoValidate", 256},       {"cdlOFNOverwritePrompt", 2},
    {"cdlOFNPathMustExist", 2048},   {"cdlOFNReadOnly", 1},
    {"cdlOFNShareAware", 16384}};
constexpr EnumMember kFontsConstants[] = {{"cdlCFANSIOnly", 1024},
                                          {"cdlCFApply", 512},
                                          {"cdlCFBoth", 3},
                                          {"cdlCFEffects", 256},
                                          {"cdlCFFixedPitchOnly", 16384},
                                          {"cdlCFForceFontExist", 65536},
                                          {"cdlCFHelpButton", 4},
                                          {"cdlCFLimitSize", 8192},
                                          {"cdlCFNoFaceSel", 524288},
                                          {"cdlCFNoSimulations", 4096},
                                          {"cdlCFNoSizeSel", 2097152},
                                          {"cdlCFNoStyleSel", 1048576},
                                          {"cdlCFNoVectorFonts", 2048},
                                          {"cdlCFPrinterFonts", 2},
                                          {"cdlCFScalableOnly", 131072},
                                          {"cdlCFScreenFonts", 1},
                                          {"cdlCFTTOnly", 262144},
                                          {"cdlCFWYSIWYG", -32768}};
constexpr EnumMember kHelpConstants[] = {
    {"cdlHelpCommandHelp", 258}, {"cdlHelpContents", 3},    {"cdlHelpContext", 1},
    {"cdlHelpContextPopup", 8},  {"cdlHelpForceFile", 9},   {"cdlHelpHelpOnHelp", 4},
    {"cdlHelpIndex", 3},         {"cdlHelpKey", 257},       {"cdlHelpPartialKey", 261},
    {"cdlHelpQuit", 2},          {"cdlHelpSetContents", 5}, {"cdlHelpSetIndex", 5}};
constexpr EnumMember kPrinterConstants[] = {{"cdlPDAllPages", 0},
                                            {"cdlPDCollate", 16},
                                            {"cdlPDDisablePrintToFile", 524288},
                                            {"cdlPDHelpButton", 2048},
                                            {"cdlPDHidePrintToFile", 1048576},
                                            {"cdlPDNoPageNums", 8},
                                            {"cdlPDNoSelection", 4},
                                            {"cdlPDNoWarning", 128},
                                            {"cdlPDPageNums", 2},
                                            {"cdlPDPrintSetup", 64},
                                            {"cdlPDPrintToFile", 32},
                                            {"cdlPDReturnDC", 256},
                                            {"cdlPDReturnDefault", 1024},
                                            {"cdlPDReturnIC", 512},
                                            {"cdlPDSelection", 1},
                                            {"cdlPDUseDevModeCopies", 262144}};
constexpr EnumMember kPrinterOrientation[] = {{"cdlLandscape", 2}, {"cdlPortrait", 1}};
constexpr EnumMember kBrowseConstants[] = {{"BIF_RETURNONLYFSDIRS", 1},
                                           {"BIF_DONTGOBELOWDOMAIN", 2},
                                           {"BIF_STATUSTEXT", 4},
                                           {"BIF_RETURNFSANCESTORS", 8},
                                           {"BIF_EDITBOX", 16},
                                           {"BIF_VALIDATE", 32},
                                           {"BIF_BROWSEFORCOMPUTER", 4096},
                                           {"BIF_BROWSEFORPRINTER", 8192},
                                           {"BIF_BROWSEINCLUDEFILES", 16384}};
constexpr EnumMember kSpecialFolders[] = {{"CSIDL_DESKTOP", 0},
                                          {"CSIDL_INTERNET", 1},
                                          {"CSIDL_PROGRAMS", 2},
                                          {"CSIDL_CONTROLS", 3},
                                          {"CSIDL_PRINTERS", 4},
                                          {"CSIDL_PERSONAL", 5},
                                          {"CSIDL_FAVORITES", 6},
                                          {"CSIDL_STARTUP", 7},
                                          {"CSIDL_RECENT", 8},
                                          {"CSIDL_SENDTO", 9},
                                          {"CSIDL_BITBUCKET", 10},
                                          {"CSIDL_STARTMENU", 11},
                                          {"CSIDL_DESKTOPDIRECTORY", 16},
                                          {"CSIDL_DRIVES", 17},
                                          {"CSIDL_NETWORK", 18},
                                          {"CSIDL_NETHOOD", 19},
                                          {"CSIDL_FONTS", 20},
                                          {"CSIDL_TEMPLATES", 21},
                                          {"CSIDL_COMMON_STARTMENU", 22},
                                          {"CSIDL_COMMON_PROGRAMS", 23},
                                          {"CSIDL_COMMON_STARTUP", 24},
                                          {"CSIDL_COMMON_DESKTOPDIRECTORY", 25},
                                          {"CSIDL_APPDATA", 26},
                                          {"CSIDL_PRINTHOOD", 27},
                                          {"CSIDL_ALTSTARTUP", 29},
                                          {"CSIDL_COMMON_ALTSTARTUP", 30},
                                          {"CSIDL_COMMON_FAVORITES", 31},
                                          {"CSIDL_INTERNET_CACHE", 32},
                                          {"CSIDL_COOKIES", 33},
                                          {"CSIDL_HISTORY", 34}};

constexpr EnumMember kSelectionOptions[] = {{"None", 0}, {"Simple", 1}, {"Extended", 2}};
constexpr EnumMember kListItemOptions[] = {{"Standard", 0}, {"CheckBox", 1}};
constexpr EnumMember kThemeOptions[] = {
    {"None", 0},      {"Cyan Eyed", 1},       {"Gunmetal Grey", 2},       {"Blue Moon", 3},
    {"Red Rum", 4},   {"Green With Envy", 5}, {"Purple People Eater", 6}, {"Golden Goose", 7},
    {"Penny Wise", 8}};
constexpr EnumMember kDblClickBehavior[] = {{"Double Click", 0}, {"Two Single Clicks", 1}};
constexpr EnumMember kPictureMode[] = {{"Normal", 0}, {"Stretch", 1}, {"Tiled", 2}};
constexpr EnumMember kCheckStyle[] = {{"Arrow", 0}, {"Tick", 1}, {"X", 2}};

constexpr EnumRecord kEnums[] = {
    {"cpAppearanceConstants", "tzColorPicker", kCpAppearance, false},
    {"dcAppearanceConstants", "tzDDCalculator", kDcAppearance, false},
    {"dcAlignmentConstants", "tzDDCalculator", kDcAlignment, false},
    {"EMsgResponse", "czDDCalcISubclass", kMsgResponse, false},
    {"MoveButtons", "tzDualList", {}, false},
    {"DateNTimeStyleConstants", "tzDateNTime", {}, false},
    {"GB_PIC_POSITION", "tySmartButton", {}, true},
    {"GB_PIC_SIZE", "tySmartButton", {}, true},
    {"ThreadPriority", "tzThread", {}, false},
    {"ActionConstants", "tyHyperlinkLabel", {}, false},
    {"BorderType", "tzAbstractPane", {}, false},
    {"pbBackStyle", "tzTransPicBox", {}, false},
    {"pbBorderstyle", "tzTransPicBox", {}, false},
    {"pbAppearance", "tzTransPicBox", {}, false},
    {"enum_qzcmd_BorderState", "QzCommand", {}, true},
    {"enum_qzcmd_Border3DStyle", "QzCommand", {}, true},
    {"enum_qzcmd_Alignment", "QzCommand", {}, true},
    {"enum_qzcmd_ToolTipIcon", "QzCommand", {}, true},
    {"enum_qzcmd_ToolTipStyle", "QzCommand", {}, true},
    {"enum_qzcmd_GradientOrientation", "QzCommand", {}, true},
    {"ColorConstants", "QzCommonDialog", kColorConstants, true},
    {"FileOpenConstants", "QzCommonDialog", kFileOpenConstants, true},
    {"FontsConstants", "QzCommonDialog", kFontsConstants, true},
    {"HelpConstants", "QzCommonDialog", kHelpConstants, true},
    {"PrinterConstants", "QzCommonDialog", kPrinterConstants, true},
    {"PrinterOrientationConstants", "QzCommonDialog", kPrinterOrientation, true},
    {"BrowseForFolderConstants", "QzCommonDialog", kBrowseConstants, true},
    {"BrowseForFolderSpecialFolder", "QzCommonDialog", kSpecialFolders, true},
    {"BorderStyleEnum", "QzProgressBar", {}, false},
    {"OrientationEnum", "QzProgressBar", {}, false},
    {"ScrollingEnum", "QzProgressBar", {}, false},
    {"SelectionOptions", "ZidurUzirUdo", kSelectionOptions, false},
    {"ListItemOptions", "ZidurUzirUdo", kListItemOptions, false},
    {"ThemeOptions", "ZidurUzirUdo", kThemeOptions, false},
    {"DblClickBehaviorOptions", "ZidurUzirUdo", kDblClickBehavior, false},
    {"PictureModeOptions", "ZidurUzirUdo", kPictureMode, false},
    {"CheckStyleOptions", "ZidurUzirUdo", kCheckStyle, false},
    {"isbStyle", "riDadude", {}, false},
    {"isbButtonType", "riDadude", {}, false},
    {"isbAlign", "riDadude", {}, false},
    {"ttIconType", "riDadude", {}, false},
    {"ttStyleEnum", "riDadude", {}, false},
    {"SpeedEnum", "ucSlidePanel", {}, false},
    {"BackStyleEnum", "ucSlidePanel", {}, false},
    {"ClipBehaviorEnum", "ucSlidePanel", {}, false},
    {"enuOrientation", "RazizIzave", {}, false},
    {"enuScaleMode", "RazizIzave", {}, false},
    {"enuBorderStyle", "RazizIzave", {}, false},
};
static_assert(std::size(kEnums) == 48);

}  // namespace

std::span<const EnumRecord> Enumerations() {
    return kEnums;
}

const EnumRecord* FindEnumeration(std::string_view name) {
    for (const EnumRecord& e : kEnums)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace server
