// The print, folder and help dialogs.
#include <algorithm>
#include <cstring>

#include "host/base/text.h"
#include "host/platform/comdlg/comdlg.h"
#include "host/platform/ole/taskmem.h"
#include "host/platform/shell/folders.h"
#include "host/platform/shell/shell.h"
#include "host/runtime/intrinsics/globals.h"
#include "pickers/QzCommonDialog/commondialog.h"
#include "pickers/QzCommonDialog/memory.h"

namespace qzcommondialog {

namespace {

using runtime::intrinsics::PrinterObject;
using runtime::intrinsics::PrinterRef;

// The device-names text area always has room for 100 characters.
constexpr size_t kNamesText = 100;

template <class F>
void Skipping(F&& step) {
    try {
        step();
    } catch (const base::Error&) {
    }
}

PrinterRef CurrentPrinter() {
    return std::dynamic_pointer_cast<PrinterObject>(runtime::intrinsics::Globals()->Printer());
}

std::string NameAt(const std::string& bytes, size_t offset) {
    if (offset >= bytes.size()) return "";
    return bytes.substr(offset, bytes.find('\0', offset) - offset);
}

// The device-names block from the runtime's current printer: the offsets, then driver, device
// and port, each ended by a NUL, blank-filled to at least 100 characters.
std::string NamesRecord() {
    std::string driver, device, port;
    Skipping([&] { driver = base::Utf8ToAnsi(CurrentPrinter()->DriverName()); });
    Skipping([&] { device = base::Utf8ToAnsi(CurrentPrinter()->DeviceName()); });
    Skipping([&] { port = base::Utf8ToAnsi(CurrentPrinter()->Port()); });
    DEVNAMES names;
    names.wDriverOffset = sizeof(DEVNAMES);
    names.wDeviceOffset = static_cast<WORD>(names.wDriverOffset + driver.size() + 1);
    names.wOutputOffset = static_cast<WORD>(names.wDeviceOffset + device.size() + 1);
    std::string text = driver + '\0' + device + '\0' + port + '\0';
    if (text.size() < kNamesText) text.append(kNamesText - text.size(), ' ');
    std::string record(sizeof names, '\0');
    std::memcpy(record.data(), &names, sizeof names);
    return record + text;
}

HGLOBAL GlobalHolding(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes.size()));
    if (block == 0) return 0;
    ADDR32 at = GlobalLock(block);
    kernel::WriteMemory(at, bytes.data(), static_cast<uint32_t>(bytes.size()));
    GlobalUnlock(block);
    return block;
}

}  // namespace

void QzCommonDialog::ShowPrinter() {
    Skipping([&] { ApplyOwnerRule(); });
    PRINTDLGA pd;
    pd.lStructSize = sizeof(PRINTDLGA);
    pd.hwndOwner = static_cast<HWND>(m_ownerHwnd);
    pd.nMinPage = static_cast<WORD>(m_min);
    pd.nMaxPage = static_cast<WORD>(m_max);
    pd.nFromPage = static_cast<WORD>(m_fromPage);
    pd.nToPage = static_cast<WORD>(m_toPage);
    pd.Flags = static_cast<DWORD>(m_flags);
    DEVMODEA mode;
    mode.dmSize = sizeof(DEVMODEA);
    std::string modeBytes(sizeof mode, '\0');
    std::memcpy(modeBytes.data(), &mode, sizeof mode);
    pd.hDevMode = GlobalHolding(modeBytes);
    std::string namesSent = NamesRecord();
    pd.hDevNames = GlobalHolding(namesSent);
    Block record(sizeof pd);
    kernel::Write(record.Address(), pd);

    BOOL ok = PrintDlgA(record.Address());
    pd = kernel::Read<PRINTDLGA>(record.Address());
    // Whatever blocks the record holds now are given back on both paths.
    std::string names = TakeGlobal(pd.hDevNames, UINT32_MAX);
    std::string modeBack = TakeGlobal(pd.hDevMode, sizeof(DEVMODEA));
    if (!ok) return AfterZero();

    DEVNAMES header{};
    std::memcpy(&header, names.data(), std::min(names.size(), sizeof header));
    std::string text = names.size() > sizeof header ? names.substr(sizeof header) : "";
    mode = DEVMODEA{};
    std::memcpy(&mode, modeBack.data(), std::min(modeBack.size(), sizeof mode));

    // The chosen printer is the one the device names name.
    std::string chosen = base::AnsiToUtf8(NameAt(names, header.wDeviceOffset));
    PrinterRef match;
    for (const PrinterRef& printer : runtime::intrinsics::Printers().List()) {
        if (base::CompareText(printer->DeviceName(), chosen, base::CompareMode::Text) == 0) {
            match = printer;
            break;
        }
    }
    if (match && m_printerDefault)
        Skipping([&] { runtime::intrinsics::Globals()->SetPrinter(match); });

    bool devModeCopies = (pd.Flags & PD_USEDEVMODECOPIES) != 0;
    m_flags = static_cast<int32_t>(pd.Flags);
    m_copies = devModeCopies ? mode.dmCopies : static_cast<int16_t>(pd.nCopies);
    m_fromPage = static_cast<int16_t>(pd.nFromPage);
    m_toPage = static_cast<int16_t>(pd.nToPage);
    m_orientation = mode.dmOrientation;
    m_hdc = static_cast<int32_t>(pd.hDC);
    m_printerName = chosen;
    m_printerDefaultSource = mode.dmDefaultSource;
    m_extraCollate = mode.dmCollate;
    m_extraColor = mode.dmColor;
    m_extraDisplayFlags = static_cast<int32_t>(mode.dmDisplayFlags);
    m_extraDriverVersion = static_cast<int16_t>(mode.dmDriverVersion);
    m_extraDuplex = mode.dmDuplex;
    m_extraFields = static_cast<int32_t>(mode.dmFields);
    m_extraPaperLength = mode.dmPaperLength;
    m_extraPaperSize = mode.dmPaperSize;
    m_extraPaperWidth = mode.dmPaperWidth;
    m_extraPrintQuality = mode.dmPrintQuality;
    m_extraScale = mode.dmScale;
    m_extraSpecVersion = static_cast<int16_t>(mode.dmSpecVersion);
    m_extraTTOption = mode.dmTTOption;
    m_extraYResolution = mode.dmYResolution;
    text = text.substr(0, kNamesText);
    text.append(kNamesText - text.size(), ' ');
    m_extraExtra = base::AnsiToUtf8(text);
    m_extraDefault = static_cast<int16_t>(header.wDefault);
    m_extraDeviceOffset = static_cast<int16_t>(header.wDeviceOffset);
    m_extraDriverOffset = static_cast<int16_t>(header.wDriverOffset);
    m_extraOutputOffset = static_cast<int16_t>(header.wOutputOffset);

    // The settings go only to the printer actually chosen.
    if (!match || !m_printerDefault) return;
    int16_t copies = m_copies;
    Skipping([&] { match->SetCopies(copies); });
    Skipping([&] { match->SetDuplex(mode.dmDuplex); });
    Skipping([&] { match->SetOrientation(mode.dmOrientation); });
    Skipping([&] { match->SetPaperSize(mode.dmPaperSize); });
    Skipping([&] { match->SetPrintQuality(mode.dmPrintQuality); });
    Skipping([&] { match->SetColorMode(mode.dmColor); });
    Skipping([&] { match->SetPaperBin(mode.dmDefaultSource); });
}

std::string QzCommonDialog::ShowBrowseForFolder() {
    ApplyOwnerRule();
    if (m_maxFileSize < 0) base::Raise(base::kErrInvalidCall);
    ADDR32 root = 0;
    if (m_browseSpecialFolder != CSIDL_DESKTOP &&
        SHGetSpecialFolderLocation(static_cast<HWND>(m_ownerHwnd), m_browseSpecialFolder, &root) !=
            S_OK)
        root = 0;  // a number that names nothing browses from the desktop
    struct RootList {
        ADDR32 list;
        ~RootList() { CoTaskMemFree(list); }
    } rootList{root};
    Block title = Block::Holding(base::Utf8ToAnsi(m_dialogTitle) + '\0');
    BROWSEINFOA bi;
    bi.hwndOwner = static_cast<HWND>(m_ownerHwnd);
    bi.pidlRoot = root;
    bi.lpszTitle = title.Address();
    bi.ulFlags = static_cast<UINT>(m_flags);
    Block record(sizeof bi);
    kernel::Write(record.Address(), bi);

    ADDR32 chosen = SHBrowseForFolderA(record.Address());
    if (chosen == 0) {
        CancelRule();
        m_folderPath.clear();
        return "";
    }
    Block path = Block::Holding(std::string(std::max<int>(m_maxFileSize, MAX_PATH), '\0'));
    SHGetPathFromIDListA(chosen, path.Address());
    CoTaskMemFree(chosen);
    m_folderPath = base::AnsiToUtf8(UpToNul(path.Bytes()));
    return m_folderPath;
}

void QzCommonDialog::ShowHelp() {
    ApplyOwnerRule();
    std::string file = base::Utf8ToAnsi(m_helpFile);
    Block key = Block::Holding(base::Utf8ToAnsi(m_helpKey) + '\0');
    auto command = static_cast<UINT>(static_cast<int32_t>(m_helpCommand));
    DWORD data = 0;
    switch (command) {
        case HELP_CONTEXT:
        case HELP_SETCONTENTS:
        case HELP_CONTEXTPOPUP:
            data = static_cast<DWORD>(m_helpContext);
            break;
        case HELP_KEY:
        case HELP_COMMAND:
        case HELP_PARTIALKEY:
            data = key.Address();
            break;
        default:
            break;
    }
    WinHelpA(static_cast<HWND>(m_ownerHwnd), file.c_str(), command, data);
}

}  // namespace qzcommondialog
