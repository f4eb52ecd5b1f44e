// QzCommonDialog's member table: the default interface _QzCommonDialog in slot order (its event
// interface is empty) and the enumerations declared with the class.
#include "pickers/QzCommonDialog/commondialog.h"

#include "host/runtime/bind.h"

namespace qzcommondialog {

namespace {

using namespace runtime;
using Q = QzCommonDialog;

}  // namespace

// The list is a function static, so it is built on the first call and is ready whenever another
// static initialiser asks for it. Being a friend of the class is what lets it take pointers to the
// private members. Ids fall by one from row to row, from 0x38 down to 0x00, and the order of the
// rows is also the order in which Members lists the properties.
const std::vector<PropertyRow>& Properties() {
    // The type column and the member pointer are not checked against each other by the compiler,
    // so change them together: Integer goes with int16_t, Long and Enum with int32_t, Colour with
    // uint32_t, Single with float. The stored name may differ from the interface name in case, as
    // with "flags" and "Flags" or "hdc" and "hDC", so neither can stand in for the other. The last
    // column repeats the member's initialiser in the class, for example 1 for Copies, 260 for
    // MaxFileSize and 8 for FontSize; a new default belongs in both places.
    static const std::vector<PropertyRow> rows = {
        {"OwnerHwnd", 0x38, Long(), &Q::m_ownerHwnd, PutKind::NoReport, nullptr, 0},
        {"Color", 0x37, Colour(), &Q::m_color, PutKind::Plain, "Color", 0},
        {"CancelError", 0x36, Boolean(), &Q::m_cancelError, PutKind::Plain, "CancelError", 0},
        {"flags", 0x35, Long(), &Q::m_flags, PutKind::Plain, "Flags", 0},
        {"DefaultExt", 0x34, Text(), &Q::m_defaultExt, PutKind::Plain, "DefaultExt", 0},
        {"FileName", 0x33, Text(), &Q::m_fileName, PutKind::Plain, "FileName", 0},
        {"Filter", 0x32, Text(), &Q::m_filter, PutKind::Plain, "Filter", 0},
        {"InitDir", 0x31, Text(), &Q::m_initDir, PutKind::Plain, "InitDir", 0},
        {"DialogTitle", 0x30, Text(), &Q::m_dialogTitle, PutKind::Plain, "DialogTitle", 0},
        {"FileTitle", 0x2F, Text(), &Q::m_fileTitle, PutKind::Guarded, "FileTitle", 0},
        {"Copies", 0x2E, Integer(), &Q::m_copies, PutKind::Plain, "Copies", 1},
        {"FilterIndex", 0x2D, Integer(), &Q::m_filterIndex, PutKind::Plain, "FilterIndex", 0},
        {"MaxFileSize", 0x2C, Integer(), &Q::m_maxFileSize, PutKind::Plain, "MaxFileSize", 260},
        {"FileOffset", 0x2B, Integer(), &Q::m_fileOffset, PutKind::Guarded, "FileOffset", 0},
        {"ExtensionOffset", 0x2A, Integer(), &Q::m_extensionOffset, PutKind::Guarded,
         "ExtensionOffset", 0},
        {"FontBold", 0x29, Boolean(), &Q::m_fontBold, PutKind::Plain, "FontBold", 0},
        {"FontName", 0x28, Text(), &Q::m_fontName, PutKind::Plain, "FontName", 0},
        {"FontSize", 0x27, Single(), &Q::m_fontSize, PutKind::Plain, "FontSize", 8},
        {"FontStrikethru", 0x26, Boolean(), &Q::m_fontStrikethru, PutKind::Plain, "FontStrikeThru",
         0},
        {"FontUnderline", 0x25, Boolean(), &Q::m_fontUnderline, PutKind::Plain, "FontUnderLine", 0},
        {"FontCharSet", 0x24, Long(), &Q::m_fontCharSet, PutKind::Plain, "FontCharSet", 0},
        {"FontItalic", 0x23, Boolean(), &Q::m_fontItalic, PutKind::Plain, "FontItalic", 0},
        {"hdc", 0x22, Long(), &Q::m_hdc, PutKind::Guarded, "hDC", 0},
        {"PrinterDefault", 0x21, Boolean(), &Q::m_printerDefault, PutKind::Plain, "PrinterDefault",
         0},
        {"Min", 0x20, Integer(), &Q::m_min, PutKind::Plain, "Min", 0},
        {"Max", 0x1F, Integer(), &Q::m_max, PutKind::Plain, "Max", 0},
        {"FromPage", 0x1E, Integer(), &Q::m_fromPage, PutKind::Plain, "FromPage", 0},
        {"ToPage", 0x1D, Integer(), &Q::m_toPage, PutKind::Plain, "ToPage", 0},
        {"Orientation", 0x1C, Enum("PrinterOrientationConstants"), &Q::m_orientation,
         PutKind::Plain, "Orientation", 1},
        {"Action", 0x1B, Integer(), &Q::m_action, PutKind::Action, "Action", 0},
        {"HelpCommand", 0x1A, Integer(), &Q::m_helpCommand, PutKind::Plain, "HelpCommand", 0},
        {"HelpContext", 0x19, Long(), &Q::m_helpContext, PutKind::Plain, "HelpContext", 0},
        {"HelpFile", 0x18, Text(), &Q::m_helpFile, PutKind::Plain, "HelpFile", 0},
        {"HelpKey", 0x17, AnyValue(), &Q::m_helpKey, PutKind::Text, "HelpKey", 0},
        {"PrinterName", 0x16, Text(), &Q::m_printerName, PutKind::Guarded, "PrinterName", 0},
        {"PrinterDefaultSource", 0x15, Long(), &Q::m_printerDefaultSource, PutKind::Guarded,
         "PrinterDefaultSource", 0},
        {"PrinterExtraCollate", 0x14, Integer(), &Q::m_extraCollate, PutKind::None, nullptr, 0},
        {"PrinterExtraColor", 0x13, Integer(), &Q::m_extraColor, PutKind::None, nullptr, 0},
        {"PrinterExtraDisplayFlags", 0x12, Long(), &Q::m_extraDisplayFlags, PutKind::None, nullptr,
         0},
        {"PrinterExtraDriverVersion", 0x11, Integer(), &Q::m_extraDriverVersion, PutKind::None,
         nullptr, 0},
        {"PrinterExtraDuplex", 0x10, Integer(), &Q::m_extraDuplex, PutKind::None, nullptr, 0},
        {"PrinterExtraFields", 0x0F, Long(), &Q::m_extraFields, PutKind::None, nullptr, 0},
        {"PrinterExtraPaperLength", 0x0E, Integer(), &Q::m_extraPaperLength, PutKind::None, nullptr,
         0},
        {"PrinterExtraPaperSize", 0x0D, Integer(), &Q::m_extraPaperSize, PutKind::None, nullptr, 0},
        {"PrinterExtraPaperWidth", 0x0C, Integer(), &Q::m_extraPaperWidth, PutKind::None, nullptr,
         0},
        {"PrinterExtraPrintQuality", 0x0B, Integer(), &Q::m_extraPrintQuality, PutKind::None,
         nullptr, 0},
        {"PrinterExtraScale", 0x0A, Integer(), &Q::m_extraScale, PutKind::None, nullptr, 0},
        {"PrinterExtraSpecVersion", 0x09, Integer(), &Q::m_extraSpecVersion, PutKind::None, nullptr,
         0},
        {"PrinterExtraTTOption", 0x08, Integer(), &Q::m_extraTTOption, PutKind::None, nullptr, 0},
        {"PrinterExtraYResolution", 0x07, Integer(), &Q::m_extraYResolution, PutKind::None, nullptr,
         0},
        {"PrinterExtraExtra", 0x06, Text(), &Q::m_extraExtra, PutKind::None, nullptr, 0},
        {"PrinterExtraDefault", 0x05, Integer(), &Q::m_extraDefault, PutKind::None, nullptr, 0},
        {"PrinterExtraDeviceOffset", 0x04, Integer(), &Q::m_extraDeviceOffset, PutKind::None,
         nullptr, 0},
        {"PrinterExtraDriverOffset", 0x03, Integer(), &Q::m_extraDriverOffset, PutKind::None,
         nullptr, 0},
        {"PrinterExtraOutputOffset", 0x02, Integer(), &Q::m_extraOutputOffset, PutKind::None,
         nullptr, 0},
        {"FolderPath", 0x01, Text(), &Q::m_folderPath, PutKind::Plain, "FolderPath", 0},
        {"BrowseSpecialFolder", 0x00, Enum("BrowseForFolderSpecialFolder"),
         &Q::m_browseSpecialFolder, PutKind::Plain, "BrowseSpecialFolder", 0},
    };
    // Callers may keep the address of a row: the vector is const and lives until the program ends,
    // so its rows never move. The accessors depend on this.
    return rows;
}

namespace {

// The get and, unless read-only, the put of one row.
std::vector<MemberDesc> Accessors(const PropertyRow& row) {
    std::vector<MemberDesc> members;
    // Get and put share one dispatch id, which makes them two halves of the same property to a COM
    // caller. For Color the row's 0x37 gives 0x68030037.
    int32_t dispid = PropertyId(row.id);
    // The lambda holds a reference to the row, not a copy, so a row passed to this function has to
    // outlive the member table; a temporary PropertyRow would leave the reference dangling. The
    // cast to a reference throws if the object is not a QzCommonDialog, so Read is never reached
    // with a wrong one.
    members.push_back(
        Custom(row.name, dispid, MemberKind::PropertyGet, {}, row.type,
               [&row](Dispatchable& self, CallArgs) { return dynamic_cast<Q&>(self).Read(row); }));
    // The printer result rows, PrinterExtraCollate to PrinterExtraOutputOffset, end here with a
    // get alone. Their members are filled from inside the class, never through the interface.
    if (row.put == PutKind::None) return members;
    // OwnerHwnd takes its value by reference.
    bool byRef = row.put == PutKind::NoReport;
    // The parameter takes its name from the property, so Color's put declares New_Color. One
    // lambda serves every kind of put; what sets the kinds apart, such as the designer check or
    // running a dialog, is left to Write, which gets the whole row.
    members.push_back(Custom(row.name, dispid, MemberKind::PropertyPut,
                             {Param(std::string("New_") + row.name, row.type, byRef)}, Void(),
                             [&row](Dispatchable& self, CallArgs args) {
                                 // The count is checked first because the next line reads args[0],
                                 // which an empty argument list does not have.
                                 if (args.size() != 1) base::Raise(450);
                                 base::Variant value = args[0].Deref();
                                 // Converting here means Write receives a value of the row's
                                 // declared type, and a value that cannot be converted does not
                                 // reach the backing member. A row of variant type skips this and
                                 // hands its value on as it came; HelpKey, declared AnyValue(),
                                 // relies on its Text put to make text of it.
                                 if (!row.type.isVariant) value = Coerce(value, row.type);
                                 dynamic_cast<Q&>(self).Write(row, value);
                                 // A put has no result, but the lambda must still return a
                                 // Variant, so it gives an empty one.
                                 return base::Variant();
                             }));
    return members;
}

// The names and numbers are what host code compiles against, so an existing pair has to stay as it
// is. Most of the groups are bit flags to be added together: cdlOFNExplorer and
// cdlOFNAllowMultiselect make 524288 + 512 = 524800, which the host puts in flags and ShowFile
// passes to the dialog unchanged. Others are plain choices. Values need not be unique, since
// cdlHelpContents and cdlHelpIndex are both 3, so a number cannot always be turned back into one
// name. The special folder numbers have gaps, with none for 12 to 15 or 28.
std::vector<EnumDesc> Enumerations() {
    return {
        {"ColorConstants",
         {{"cdlCCFullOpen", 2},
          {"cdlCCHelpButton", 8},
          {"cdlCCPreventFullOpen", 4},
          {"cdlCCRGBInit", 1}},
         "",
         false},
        {"FileOpenConstants",
         {{"cdlOFNAllowMultiselect", 512},
          {"cdlOFNCreatePrompt", 8192},
          {"cdlOFNExplorer", 524288},
          {"cdlOFNExtensionDifferent", 1024},
          {"cdlOFNFileMustExist", 4096},
          {"cdlOFNHelpButton", 16},
          {"cdlOFNHideReadOnly", 4},
          {"cdlOFNLongNames", 2097152},
          {"cdlOFNNoChangeDir", 8},
          {"cdlOFNNoDereferenceLinks", 1048576},
          {"cdlOFNNoLongNames", 262144},
          {"cdlOFNNoReadOnlyReturn", -32768},
          {"cdlOFNNoValidate", 256},
          {"cdlOFNOverwritePrompt", 2},
          {"cdlOFNPathMustExist", 2048},
          {"cdlOFNReadOnly", 1},
          {"cdlOFNShareAware", 16384}},
         "",
         false},
        {"FontsConstants",
         {{"cdlCFANSIOnly", 1024},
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
          {"cdlCFWYSIWYG", -32768}},
         "",
         false},
        {"HelpConstants",
         {{"cdlHelpCommandHelp", 258},
          {"cdlHelpContents", 3},
          {"cdlHelpContext", 1},
          {"cdlHelpContextPopup", 8},
          {"cdlHelpForceFile", 9},
          {"cdlHelpHelpOnHelp", 4},
          {"cdlHelpIndex", 3},
          {"cdlHelpKey", 257},
          {"cdlHelpPartialKey", 261},
          {"cdlHelpQuit", 2},
          {"cdlHelpSetContents", 5},
          {"cdlHelpSetIndex", 5}},
         "",
         false},
        {"PrinterConstants",
         {{"cdlPDAllPages", 0},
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
          {"cdlPDUseDevModeCopies", 262144}},
         "",
         false},
        {"PrinterOrientationConstants", {{"cdlLandscape", 2}, {"cdlPortrait", 1}}, "", false},
        {"BrowseForFolderConstants",
         {{"BIF_RETURNONLYFSDIRS", 1},
          {"BIF_DONTGOBELOWDOMAIN", 2},
          {"BIF_STATUSTEXT", 4},
          {"BIF_RETURNFSANCESTORS", 8},
          {"BIF_EDITBOX", 16},
          {"BIF_VALIDATE", 32},
          {"BIF_BROWSEFORCOMPUTER", 4096},
          {"BIF_BROWSEFORPRINTER", 8192},
          {"BIF_BROWSEINCLUDEFILES", 16384}},
         "",
         false},
        {"BrowseForFolderSpecialFolder",
         {{"CSIDL_DESKTOP", 0},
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
          {"CSIDL_HISTORY", 34}},
         "",
         false},
    };
}

// Puts the members together in interface order, which is neither the order of the rows nor that of
// the ids: About, OwnerHwnd, the seven dialog methods, then the remaining properties. In all that
// makes 103 entries: 8 methods, 57 gets and 38 puts, as 19 rows are read-only.
std::vector<MemberDesc> Members() {
    const std::vector<PropertyRow>& rows = Properties();
    std::vector<MemberDesc> members = {
        Method("About", kDispidAboutBox, &Q::About),
    };
    // OwnerHwnd stands before the methods in the interface, so its row is taken out of turn. This
    // works only while it is the first row of the list; a row inserted above it would land in this
    // place instead.
    auto owner = Accessors(rows.front());
    members.insert(members.end(), owner.begin(), owner.end());
    // The method ids carry on from OwnerHwnd's 0x38 but use the other base, so ShowBrowseForFolder
    // is 0x60030039 and ShowColor 0x6003003F. ShowBrowseForFolder is the only one declared with a
    // result, the text that its C++ method returns.
    std::vector<MemberDesc> methods = {
        Method("ShowBrowseForFolder", MethodId(0x39), &Q::ShowBrowseForFolder, {}, Text()),
        Method("ShowHelp", MethodId(0x3A), &Q::ShowHelp),
        Method("ShowPrinter", MethodId(0x3B), &Q::ShowPrinter),
        Method("ShowSave", MethodId(0x3C), &Q::ShowSave),
        Method("ShowOpen", MethodId(0x3D), &Q::ShowOpen),
        Method("ShowFont", MethodId(0x3E), &Q::ShowFont),
        Method("ShowColor", MethodId(0x3F), &Q::ShowColor),
    };
    members.insert(members.end(), methods.begin(), methods.end());
    // Starts at 1 because row 0 was added above; from 0, OwnerHwnd would be listed twice. Each row
    // adds its get and, where it has one, its put right after it.
    for (size_t i = 1; i < rows.size(); ++i) {
        auto accessors = Accessors(rows[i]);
        members.insert(members.end(), accessors.begin(), accessors.end());
    }
    return members;
}

}  // namespace

// The descriptor is built once, on the first call, and shared by all instances, since Describe
// returns this same object. The Enum columns of the property rows name their types by text, so
// PrinterOrientationConstants and BrowseForFolderSpecialFolder have to be spelt the same in the
// rows and in the enumerations.
const ClassDesc& QzCommonDialog::Class() {
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "QzCommonDialog", .progId = "Vellacord.QzCommonDialog"};
        d.members = Members();
        d.enums = Enumerations();
        // Each call makes a separate control with its own property values; the table reaches them
        // through the self argument, so it holds no state of any one instance.
        d.create = [] { return std::make_shared<QzCommonDialog>(); };
        return d;
    }();
    return desc;
}

// The descriptor and the row list behind it are built on first use, so this line does not depend
// on the order in which the statics of different source files are set up.
VC_REGISTER_CLASS(QzCommonDialog::Class());

}  // namespace qzcommondialog
