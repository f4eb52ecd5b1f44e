// The common dialogs: open, save, colour, font and print. Every record, and every buffer a record
// points to, lies in the 32-bit space; each function takes its record's address. A dialog is a
// modal window a person uses (its owner disabled while it runs), or, under a script, it takes the
// next prepared dialog answer (user::answers) as a person would enter it: its checks apply, its
// prompts take message-box answers, and a refused answer cancels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/platform/win32_types.h"

#pragma pack(push, 1)

struct OPENFILENAMEA {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HINSTANCE hInstance = 0;
    ADDR32 lpstrFilter = 0;
    ADDR32 lpstrCustomFilter = 0;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;
    ADDR32 lpstrFile = 0;
    DWORD nMaxFile = 0;
    ADDR32 lpstrFileTitle = 0;
    DWORD nMaxFileTitle = 0;
    ADDR32 lpstrInitialDir = 0;
    ADDR32 lpstrTitle = 0;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    ADDR32 lpstrDefExt = 0;
    LPARAM lCustData = 0;
    ADDR32 lpfnHook = 0;
    ADDR32 lpTemplateName = 0;
};
static_assert(sizeof(OPENFILENAMEA) == 76);

struct CHOOSECOLORA {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HWND hInstance = 0;
    COLORREF rgbResult = 0;
    ADDR32 lpCustColors = 0;  // 16 COLORREF values
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    ADDR32 lpfnHook = 0;
    ADDR32 lpTemplateName = 0;
};
static_assert(sizeof(CHOOSECOLORA) == 36);

struct CHOOSEFONTA {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HDC hDC = 0;
    ADDR32 lpLogFont = 0;
    INT iPointSize = 0;  // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
    LPARAM lCustData = 0;
    ADDR32 lpfnHook = 0;
    ADDR32 lpTemplateName = 0;
    HINSTANCE hInstance = 0;
    ADDR32 lpszStyle = 0;
    WORD nFontType = 0;
    WORD alignment = 0;
    INT nSizeMin = 0;
    INT nSizeMax = 0;
};
static_assert(sizeof(CHOOSEFONTA) == 60);

struct PRINTDLGA {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HGLOBAL hDevMode = 0;
    HGLOBAL hDevNames = 0;
    HDC hDC = 0;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 0;
    HINSTANCE hInstance = 0;
    LPARAM lCustData = 0;
    ADDR32 lpfnPrintHook = 0;
    ADDR32 lpfnSetupHook = 0;
    ADDR32 lpPrintTemplateName = 0;
    ADDR32 lpSetupTemplateName = 0;
    HGLOBAL hPrintTemplate = 0;
    HGLOBAL hSetupTemplate = 0;
};
static_assert(sizeof(PRINTDLGA) == 66);

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

// The device mode as far as the display fields.
struct DEVMODEA {
    CHAR dmDeviceName[CCHDEVICENAME] = {};
    WORD dmSpecVersion = 0;
    WORD dmDriverVersion = 0;
    WORD dmSize = 0;
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;
    SHORT dmOrientation = 0;
    SHORT dmPaperSize = 0;
    SHORT dmPaperLength = 0;
    SHORT dmPaperWidth = 0;
    SHORT dmScale = 0;
    SHORT dmCopies = 0;
    SHORT dmDefaultSource = 0;
    SHORT dmPrintQuality = 0;
    SHORT dmColor = 0;
    SHORT dmDuplex = 0;
    SHORT dmYResolution = 0;
    SHORT dmTTOption = 0;
    SHORT dmCollate = 0;
    CHAR dmFormName[CCHFORMNAME] = {};
    WORD dmLogPixels = 0;
    DWORD dmBitsPerPel = 0;
    DWORD dmPelsWidth = 0;
    DWORD dmPelsHeight = 0;
    DWORD dmDisplayFlags = 0;
    DWORD dmDisplayFrequency = 0;
};
static_assert(sizeof(DEVMODEA) == 124);

// Followed in its block by the three names, each ended by a NUL; offsets count from the record.
struct DEVNAMES {
    WORD wDriverOffset = 0;
    WORD wDeviceOffset = 0;
    WORD wOutputOffset = 0;
    WORD wDefault = 0;
};
static_assert(sizeof(DEVNAMES) == 8);

#pragma pack(pop)

// Open and save.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
constexpr DWORD OFN_NOLONGNAMES = 0x00040000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
constexpr DWORD OFN_LONGNAMES = 0x00200000;

// Colour.
constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_ENABLEHOOK = 0x00000010;
constexpr DWORD CC_ENABLETEMPLATE = 0x00000020;
constexpr DWORD CC_ENABLETEMPLATEHANDLE = 0x00000040;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

// Font.
constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = 0x00000003;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_ENABLEHOOK = 0x00000008;
constexpr DWORD CF_ENABLETEMPLATE = 0x00000010;
constexpr DWORD CF_ENABLETEMPLATEHANDLE = 0x00000020;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_USESTYLE = 0x00000080;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_APPLY = 0x00000200;
constexpr DWORD CF_ANSIONLY = 0x00000400;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
constexpr DWORD CF_NOSIMULATIONS = 0x00001000;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
constexpr DWORD CF_WYSIWYG = 0x00008000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_SCALABLEONLY = 0x00020000;
constexpr DWORD CF_TTONLY = 0x00040000;
constexpr DWORD CF_NOFACESEL = 0x00080000;
constexpr DWORD CF_NOSTYLESEL = 0x00100000;
constexpr DWORD CF_NOSIZESEL = 0x00200000;
constexpr WORD BOLD_FONTTYPE = 0x0100;
constexpr WORD ITALIC_FONTTYPE = 0x0200;
constexpr WORD REGULAR_FONTTYPE = 0x0400;
constexpr WORD SCREEN_FONTTYPE = 0x2000;

// Print.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr DWORD PD_ENABLESETUPTEMPLATE = 0x00008000;
constexpr DWORD PD_ENABLEPRINTTEMPLATEHANDLE = 0x00010000;
constexpr DWORD PD_ENABLESETUPTEMPLATEHANDLE = 0x00020000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
constexpr WORD DN_DEFAULTPRN = 0x0001;

// Device-mode fields and values.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_SCALE = 0x00000010;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_DEFAULTSOURCE = 0x00000200;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_COLOR = 0x00000800;
constexpr DWORD DM_DUPLEX = 0x00001000;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_TTOPTION = 0x00004000;
constexpr DWORD DM_COLLATE = 0x00008000;
constexpr DWORD DM_FORMNAME = 0x00010000;
constexpr SHORT DMORIENT_PORTRAIT = 1;
constexpr SHORT DMORIENT_LANDSCAPE = 2;

// CommDlgExtendedError codes.
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_NOHINSTANCE = 0x0004;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD CDERR_NOHOOK = 0x000B;
constexpr DWORD PDERR_RETDEFFAILURE = 0x1003;
constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
constexpr DWORD CFERR_NOFONTS = 0x2001;
constexpr DWORD CFERR_MAXLESSTHANMIN = 0x2002;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

BOOL GetOpenFileNameA(ADDR32 ofn);
BOOL GetSaveFileNameA(ADDR32 ofn);
BOOL ChooseColorA(ADDR32 cc);
BOOL ChooseFontA(ADDR32 cf);
BOOL PrintDlgA(ADDR32 pd);
// The last dialog's code on this thread: 0 after a success or a cancel.
DWORD CommDlgExtendedError();

namespace comdlg {

// The printers of the platform, in order; the first is the default. The setting
// VELLACORD_PRINTERS lists them as "Name|Driver|Port" entries separated by ";" (an empty driver
// is "winspool", an empty port "FILE:"); set but empty, there is no printer; unset, there is one,
// "Vellacord Printer" on "winspool", port "FILE:".
struct Printer {
    std::string name;
    std::string driver;
    std::string port;
};
const std::vector<Printer>& Printers();
// Reads the setting again.
void ReloadPrinters();

// Sets the thread's extended error (the dialogs of other areas report through it too).
void SetExtendedError(DWORD code);

}  // namespace comdlg
