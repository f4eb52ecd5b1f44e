// PrintDlgA over the platform's printers. The answers come back in fresh device-mode and
// device-names blocks sized to fit, which replace the blocks the caller passed.
#include <algorithm>
#include <cstring>

#include "host/platform/comdlg/dialog.h"
#include "host/platform/comdlg/internal.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/msgbox.h"

namespace comdlg {

namespace {

// A printer's own settings before the dialog changes them.
DEVMODEA DefaultMode(const Printer& printer) {
    DEVMODEA dm;
    std::memcpy(dm.dmDeviceName, printer.name.data(),
                std::min<size_t>(printer.name.size(), CCHDEVICENAME - 1));
    dm.dmSpecVersion = 0x0401;
    dm.dmDriverVersion = 0x0100;
    dm.dmSize = sizeof(DEVMODEA);
    // Marks the fields given a value below as valid; a setting added here needs both its bit and
    // its value.
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE |
                  DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX |
                  DM_YRESOLUTION | DM_TTOPTION | DM_COLLATE | DM_FORMNAME;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = 1;  // letter
    // Length and width are in tenths of a millimetre: 279.4 by 215.9 mm, or 11 by 8.5 inches.
    dm.dmPaperLength = 2794;
    dm.dmPaperWidth = 2159;
    dm.dmScale = 100;
    dm.dmCopies = 1;
    dm.dmDefaultSource = 7;  // automatic
    dm.dmPrintQuality = -4;  // high
    dm.dmColor = 2;          // colour
    dm.dmDuplex = 1;         // simplex
    dm.dmYResolution = 600;
    dm.dmTTOption = 1;
    dm.dmCollate = 0;
    std::strcpy(dm.dmFormName, "Letter");
    return dm;
}

// The fields of the caller's device mode that it marks as set.
void ApplyGiven(DEVMODEA& dm, const DEVMODEA& given) {
    // A clear bit keeps the printer's default: with DM_COPIES alone, dmCopies changes and a given
    // orientation is ignored. The mask in dm itself is not touched.
    DWORD f = given.dmFields;
    if ((f & DM_ORIENTATION) != 0) dm.dmOrientation = given.dmOrientation;
    if ((f & DM_PAPERSIZE) != 0) dm.dmPaperSize = given.dmPaperSize;
    if ((f & DM_COPIES) != 0) dm.dmCopies = given.dmCopies;
    if ((f & DM_DEFAULTSOURCE) != 0) dm.dmDefaultSource = given.dmDefaultSource;
    if ((f & DM_PRINTQUALITY) != 0) dm.dmPrintQuality = given.dmPrintQuality;
    if ((f & DM_COLOR) != 0) dm.dmColor = given.dmColor;
    if ((f & DM_DUPLEX) != 0) dm.dmDuplex = given.dmDuplex;
    if ((f & DM_COLLATE) != 0) dm.dmCollate = given.dmCollate;
}

// A fixed-size field may be full and have no NUL, so the scan stops at its size.
std::string Text(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

// The device name that a device-names block holds, "" when there is none to read.
std::string NamedDevice(HGLOBAL names) {
    if (names == 0) return "";
    ADDR32 at = GlobalLock(names);
    DWORD size = GlobalSize(names);
    std::string device;
    // The block comes from the caller, so it must be large enough for the header before the header
    // is read.
    if (at != 0 && size >= sizeof(DEVNAMES)) {
        auto header = kernel::Read<DEVNAMES>(at);
        // The offset is the caller's too. It must fall inside the block, and the read is limited
        // to the bytes left after it.
        if (header.wDeviceOffset < size)
            device = kernel::ReadStringA(at + header.wDeviceOffset, size - header.wDeviceOffset);
    }
    if (at != 0) GlobalUnlock(names);
    return device;
}

// Two runs must stay consecutive: kAll to kPages follow the order of Range, and kPortrait and
// kLandscape follow the orientation values 1 and 2. Show and OnNotice convert between them by
// subtraction.
constexpr int kPrinterList = 10;
constexpr int kAll = 11;
constexpr int kSelection = 12;
constexpr int kPages = 13;
constexpr int kFrom = 14;
constexpr int kTo = 15;
constexpr int kCopies = 16;
constexpr int kCollate = 17;
constexpr int kToFile = 18;
constexpr int kPortrait = 19;
constexpr int kLandscape = 20;
constexpr int kPort = 21;

// Cast to and from control ids as id - kAll, so a new value or another order needs the ids changed
// to match.
enum class Range { All, Selection, Pages };

// Serves both as the print dialog and, under PD_PRINTSETUP, as the smaller setup dialog. As well
// as the record's page and copy answers it keeps a full device mode for the chosen printer, which
// Choose rebuilds at each change of printer.
class PrintDialog : public Dialog {
  public:
    // The start index must be valid in Printers(). The given mode is copied, so the pointer need
    // not outlive this call.
    PrintDialog(const PRINTDLGA& pd, size_t start, const DEVMODEA* given)
        : m_flags(pd.Flags),
          m_min(pd.nMinPage),
          m_max(pd.nMaxPage),
          m_from(pd.nFromPage),
          m_to(pd.nToPage),
          m_given(given ? std::optional<DEVMODEA>(*given) : std::nullopt) {
        // Page numbers win when the caller sets both range flags.
        m_range = (m_flags & PD_PAGENUMS) != 0    ? Range::Pages
                  : (m_flags & PD_SELECTION) != 0 ? Range::Selection
                                                  : Range::All;
        m_collate = (m_flags & PD_COLLATE) != 0;
        m_toFile = (m_flags & PD_PRINTTOFILE) != 0;
        // Must follow the line that sets m_collate, since Choose may turn it on, and precede the
        // copy count below, since Choose overwrites m_copies.
        Choose(start);
        // With 3 copies in an applied device mode and 2 in the record, the dialog starts at 2;
        // under PD_USEDEVMODECOPIES it starts at 3.
        if ((m_flags & PD_USEDEVMODECOPIES) == 0 && pd.nCopies > 0) m_copies = pd.nCopies;
    }

    std::string Caption() const override { return Setup() ? "Print Setup" : "Print"; }

    // Sets the printer key apart from the others because Choose resets the mode and the copy
    // count: an orientation or copies answer applied before it would be lost.
    int Rank(const std::string& key) const override { return SameText(key, "printer") ? 0 : 1; }

    // Applies one keyed answer. In setup mode the keys for copies, pages, selection, collating and
    // printing to file are refused, as Build makes no controls for them.
    Answered Answer(const std::string& key, const std::string& value) override {
        // Both readings of the text are tried up front; each branch checks the one it needs, and
        // an empty one means Refused.
        std::optional<long long> n = AnswerNumber(value);
        std::optional<bool> on = AnswerBool(value);
        if (SameText(key, "printer")) {
            const auto& printers = Printers();
            for (size_t i = 0; i < printers.size(); ++i) {
                if (SameText(printers[i].name, value)) {
                    Choose(i);
                    return Answered::Applied;
                }
            }
            return Answered::Refused;
        }
        if (SameText(key, "copies")) {
            if (!n || *n < 1 || *n > 9999 || Setup()) return Answered::Refused;
            m_copies = static_cast<int>(*n);
            return Answered::Applied;
        }
        // Either page key also switches the range to Pages. The limit here is what a WORD can
        // hold; the document's own page limits wait for Confirm, when both ends are known.
        if (SameText(key, "from") || SameText(key, "to")) {
            if (!n || *n < 0 || *n > 0xFFFF || Setup() || (m_flags & PD_NOPAGENUMS) != 0)
                return Answered::Refused;
            (SameText(key, "from") ? m_from : m_to) = static_cast<int>(*n);
            m_range = Range::Pages;
            return Answered::Applied;
        }
        if (SameText(key, "selection")) {
            if (!on || Setup() || (m_flags & PD_NOSELECTION) != 0) return Answered::Refused;
            // Turning the selection off falls back to All only if it was the active range, so a
            // page range chosen earlier survives.
            if (*on)
                m_range = Range::Selection;
            else if (m_range == Range::Selection)
                m_range = Range::All;
            return Answered::Applied;
        }
        if (SameText(key, "collate")) {
            if (!on || Setup()) return Answered::Refused;
            m_collate = *on;
            return Answered::Applied;
        }
        if (SameText(key, "tofile")) {
            if (!on || Setup() || (m_flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)) != 0)
                return Answered::Refused;
            m_toFile = *on;
            return Answered::Applied;
        }
        // Allowed in setup mode too, since orientation lives in the device mode and not among the
        // print-only answers.
        if (SameText(key, "orientation")) {
            if (!n || (*n != DMORIENT_PORTRAIT && *n != DMORIENT_LANDSCAPE))
                return Answered::Refused;
            m_mode.dmOrientation = static_cast<SHORT>(*n);
            return Answered::Applied;
        }
        return Answered::Unknown;
    }

    // The page range matters only when it will be used, so All, Selection and setup mode pass at
    // once. With limits 1 and 10, pages 3 to 12 or 5 to 4 bring up the message and return false.
    bool Confirm() override {
        if (m_range != Range::Pages || Setup()) return true;
        if (m_from <= m_to && m_from >= m_min && m_to <= m_max) return true;
        std::string text = "This value is not within the page range.\nEnter a number between " +
                           std::to_string(m_min) + " and " + std::to_string(m_max) + ".";
        MessageBoxA(0, text.c_str(), Caption().c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    size_t Chosen() const { return m_printer; }

    // The answers: the record's fields and the chosen printer's device mode.
    DEVMODEA Result(PRINTDLGA& pd) const {
        DEVMODEA dm = m_mode;
        // These four flags report the answers, so the caller's settings are cleared first and set
        // again below where they still hold. In setup mode they stay cleared.
        DWORD flags = pd.Flags & ~(PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE);
        if (!Setup()) {
            if (m_range == Range::Selection) flags |= PD_SELECTION;
            if (m_range == Range::Pages) {
                flags |= PD_PAGENUMS;
                pd.nFromPage = static_cast<WORD>(m_from);
                pd.nToPage = static_cast<WORD>(m_to);
            }
            if (m_toFile) flags |= PD_PRINTTOFILE;
            // The count goes in one place and the other gets 1, so that a caller who honours both
            // does not multiply them. For 3 copies: dmCopies 3 and nCopies 1 with the flag,
            // dmCopies 1 and nCopies 3 without it.
            if ((pd.Flags & PD_USEDEVMODECOPIES) != 0) {
                dm.dmCopies = static_cast<SHORT>(m_copies);
                dm.dmCollate = m_collate ? 1 : 0;
                pd.nCopies = 1;
            } else {
                dm.dmCopies = 1;
                pd.nCopies = static_cast<WORD>(m_copies);
                if (m_collate) flags |= PD_COLLATE;
            }
        }
        // Stored last because the test of PD_USEDEVMODECOPIES above reads the caller's original
        // flags.
        pd.Flags = flags;
        return dm;
    }

    SIZE Build() override {
        Add(Part::Label, 0, RECT{8, 8, 120, 22}, "Printer:");
        Add(Part::List, kPrinterList, RECT{8, 24, 300, 92});
        Add(Part::Label, kPort, RECT{8, 96, 300, 110});
        bool setup = Setup();
        // Running top edge of the next section. The print-only block adds 86, so the dialog is 264
        // high in print mode and 178 in setup mode.
        int y = 118;
        if (!setup) {
            Add(Part::Label, 0, RECT{8, y, 140, y + 14}, "Print range");
            Add(Part::Check, kAll, RECT{8, y + 16, 140, y + 34}, "All");
            Add(Part::Check, kSelection, RECT{8, y + 36, 140, y + 54}, "Selection").enabled =
                (m_flags & PD_NOSELECTION) == 0;
            Add(Part::Check, kPages, RECT{8, y + 56, 70, y + 74}, "Pages").enabled =
                (m_flags & PD_NOPAGENUMS) == 0;
            Add(Part::Edit, kFrom, RECT{72, y + 54, 104, y + 74}).enabled =
                (m_flags & PD_NOPAGENUMS) == 0;
            Add(Part::Edit, kTo, RECT{108, y + 54, 140, y + 74}).enabled =
                (m_flags & PD_NOPAGENUMS) == 0;
            Add(Part::Label, 0, RECT{160, y, 300, y + 14}, "Number of copies:");
            Add(Part::Edit, kCopies, RECT{160, y + 16, 220, y + 36});
            Add(Part::Check, kCollate, RECT{160, y + 40, 300, y + 58}, "Collate");
            Add(Part::Check, kToFile, RECT{160, y + 60, 300, y + 78}, "Print to file").visible =
                (m_flags & PD_HIDEPRINTTOFILE) == 0;
            // Visibility and enabling come from separate flags, so the box may be shown but greyed
            // out.
            Find(kToFile)->enabled = (m_flags & PD_DISABLEPRINTTOFILE) == 0;
            y += 86;
        }
        Add(Part::Label, 0, RECT{8, y, 140, y + 14}, "Orientation");
        Add(Part::Check, kPortrait, RECT{8, y + 16, 140, y + 34}, "Portrait");
        Add(Part::Check, kLandscape, RECT{8, y + 36, 140, y + 54}, "Landscape");
        Add(Part::Button, kIdOk, RECT{150, y + 30, 220, y + 52}, "OK");
        Add(Part::Button, kIdCancel, RECT{228, y + 30, 300, y + 52}, "Cancel");
        return SIZE{308, y + 60};
    }

    // Copies the fields to the controls. It indexes Printers() with m_printer, so that index must
    // remain valid while the dialog is open.
    void Show() override {
        const auto& printers = Printers();
        for (Control& c : controls) {
            switch (c.id) {
                case kPrinterList:
                    c.items.clear();
                    for (const Printer& p : printers) c.items.push_back(p.name);
                    c.selected = static_cast<int>(m_printer);
                    break;
                case kPort:
                    c.text = "Where: " + printers[m_printer].port;
                    break;
                case kAll:
                case kSelection:
                case kPages:
                    // Makes the three boxes act as one choice: for kSelection, 12 - 11 = 1, which
                    // is Range::Selection, and the other two are unticked.
                    c.checked = static_cast<int>(m_range) == c.id - kAll;
                    break;
                case kFrom:
                case kTo:
                    // The field being typed in keeps its text; otherwise clearing it would at once
                    // put back a \"0\".
                    if (m_editing != c.id) c.text = std::to_string(c.id == kFrom ? m_from : m_to);
                    break;
                case kCopies:
                    if (m_editing != c.id) c.text = std::to_string(m_copies);
                    break;
                case kCollate:
                    c.checked = m_collate;
                    break;
                case kToFile:
                    c.checked = m_toFile;
                    break;
                case kPortrait:
                case kLandscape:
                    // Maps the ids to the orientation values: kPortrait gives 1 and kLandscape
                    // gives 2.
                    c.checked = m_mode.dmOrientation == c.id - kPortrait + 1;
                    break;
                default:
                    break;
            }
        }
    }

    // Carries a control's new state into the fields. The editing mark is cleared first and set
    // again only by a change of text, so another control's notice lets Show reformat the edits.
    void OnNotice(int id, Notice notice) override {
        m_editing = 0;
        Control* c = Find(id);
        if (c == nullptr) return;
        if (id == kPrinterList && c->selected >= 0) {
            // Also replaces the orientation and copy count with those of the newly chosen
            // printer's mode.
            Choose(static_cast<size_t>(c->selected));
        } else if (id >= kAll && id <= kPages) {
            // Set from the id and not from the tick, so clicking the active box again can't leave
            // the range without a choice.
            m_range = static_cast<Range>(id - kAll);
        } else if ((id == kFrom || id == kTo || id == kCopies) && notice == Notice::TextChanged) {
            m_editing = id;
            // Text that is no number counts as 0; an emptied first page thus fails in Confirm when
            // the lowest page is 1.
            int value = AnswerNumber(c->text).value_or(0);
            (id == kFrom ? m_from : id == kTo ? m_to : m_copies) = value;
            if (id != kCopies) m_range = Range::Pages;
        } else if (id == kCollate) {
            m_collate = c->checked;
        } else if (id == kToFile) {
            m_toFile = c->checked;
        } else if (id == kPortrait || id == kLandscape) {
            m_mode.dmOrientation = static_cast<SHORT>(id - kPortrait + 1);
        }
    }

  private:
    bool Setup() const { return (m_flags & PD_PRINTSETUP) != 0; }

    // Makes a printer current and rebuilds everything that depends on it, starting from its
    // defaults. The index must be valid in Printers().
    void Choose(size_t index) {
        m_printer = index;
        const Printer& printer = Printers()[index];
        m_mode = DefaultMode(printer);
        std::string givenName =
            m_given ? Text(m_given->dmDeviceName, CCHDEVICENAME) : std::string();
        // The caller's settings belong to the device they name, or to whichever is chosen if they
        // name none. Switching to another printer drops them, and switching back applies them
        // again, since m_given is never changed.
        if (m_given && (givenName.empty() || SameText(givenName, printer.name)))
            ApplyGiven(m_mode, *m_given);
        m_copies = m_mode.dmCopies > 0 ? m_mode.dmCopies : 1;
        // Only ever turns collating on, so a mode without it does not cancel the caller's
        // PD_COLLATE.
        if (m_mode.dmCollate != 0) m_collate = true;
    }

    DWORD m_flags;
    int m_min, m_max, m_from, m_to;
    // Empty when the caller passed no readable device mode; kept whole for later calls to Choose.
    std::optional<DEVMODEA> m_given;
    size_t m_printer = 0;
    DEVMODEA m_mode;
    Range m_range;
    int m_copies = 1;
    bool m_collate = false;
    bool m_toFile = false;
    // Id of the edit whose text changed in the last notice, or 0 for none.
    int m_editing = 0;
};

// Builds the header followed by three NUL-ended strings, and returns an unlocked block the
// receiver must free, or 0 when memory runs out.
HGLOBAL NamesBlock(const Printer& printer, bool isDefault) {
    // The NULs are added as characters because a string literal of one would add nothing.
    std::string text = printer.driver + '\0' + printer.name + '\0' + printer.port + '\0';
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                static_cast<DWORD>(sizeof(DEVNAMES) + text.size()));
    if (block == 0) return 0;
    DEVNAMES names;
    names.wDriverOffset = sizeof(DEVNAMES);
    // Offsets count from the start of the block. With the 8-byte header, driver \"winspool\"
    // starts at 8, so the device name starts at 8 + 8 + 1 = 17; a 5-letter name puts the port at
    // 23.
    names.wDeviceOffset = static_cast<WORD>(names.wDriverOffset + printer.driver.size() + 1);
    names.wOutputOffset = static_cast<WORD>(names.wDeviceOffset + printer.name.size() + 1);
    names.wDefault = isDefault ? DN_DEFAULTPRN : 0;
    ADDR32 at = GlobalLock(block);
    kernel::Write(at, names);
    kernel::WriteMemory(at + sizeof(DEVNAMES), text.data(), static_cast<uint32_t>(text.size()));
    GlobalUnlock(block);
    return block;
}

// Returns an unlocked block that the receiver owns, or 0 when the allocation fails.
HGLOBAL ModeBlock(const DEVMODEA& dm) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
    if (block == 0) return 0;
    kernel::Write(GlobalLock(block), dm);
    GlobalUnlock(block);
    return block;
}

// The given blocks give way to fresh ones that fit the answers.
bool ReplaceBlocks(PRINTDLGA& pd, const DEVMODEA& dm, size_t printer) {
    // Both new blocks are made before either old one is freed, so a failure leaves the caller's
    // handles usable and frees whichever new block was made.
    HGLOBAL mode = ModeBlock(dm);
    // The first printer in the list is taken as the default, in line with PrintDlgA starting at
    // index 0.
    HGLOBAL names = NamesBlock(Printers()[printer], printer == 0);
    if (mode == 0 || names == 0) {
        if (mode != 0) GlobalFree(mode);
        if (names != 0) GlobalFree(names);
        SetExtendedError(CDERR_MEMALLOCFAILURE);
        return false;
    }
    if (pd.hDevMode != 0) GlobalFree(pd.hDevMode);
    if (pd.hDevNames != 0) GlobalFree(pd.hDevNames);
    pd.hDevMode = mode;
    pd.hDevNames = names;
    return true;
}

// Copies the caller's device mode out of its block, so the block can be freed later without
// affecting the dialog. Empty for a null handle or a failed lock.
std::optional<DEVMODEA> GivenMode(HGLOBAL block) {
    if (block == 0) return std::nullopt;
    DWORD size = GlobalSize(block);
    ADDR32 at = GlobalLock(block);
    if (at == 0) return std::nullopt;
    DEVMODEA dm;
    // Never reads past a block shorter than the structure; in a longer one, whatever follows the
    // structure is not carried over.
    kernel::ReadMemory(at, &dm, std::min<DWORD>(size, sizeof(DEVMODEA)));
    GlobalUnlock(block);
    return dm;
}

}  // namespace

}  // namespace comdlg

// Checks the record, picks the starting printer, runs the dialog unless defaults were asked for,
// then hands back new blocks and the updated record.
BOOL PrintDlgA(ADDR32 address) {
    using namespace comdlg;
    std::optional<PRINTDLGA> pd = ReadRecord<PRINTDLGA>(address);
    if (!pd) return FALSE;
    // Both sets of hooks and templates are checked whichever dialog is wanted. The second is
    // looked at only if the first passes, so the first failure determines the error.
    if (!NoCustomisation({(pd->Flags & PD_ENABLEPRINTHOOK) != 0, pd->lpfnPrintHook,
                          (pd->Flags & PD_ENABLEPRINTTEMPLATE) != 0, pd->lpPrintTemplateName,
                          (pd->Flags & PD_ENABLEPRINTTEMPLATEHANDLE) != 0, pd->hPrintTemplate}) ||
        !NoCustomisation({(pd->Flags & PD_ENABLESETUPHOOK) != 0, pd->lpfnSetupHook,
                          (pd->Flags & PD_ENABLESETUPTEMPLATE) != 0, pd->lpSetupTemplateName,
                          (pd->Flags & PD_ENABLESETUPTEMPLATEHANDLE) != 0, pd->hSetupTemplate}))
        return FALSE;
    // A request for defaults must come with both handles null, because the blocks are output alone
    // in that case.
    if ((pd->Flags & PD_RETURNDEFAULT) != 0 && (pd->hDevMode != 0 || pd->hDevNames != 0)) {
        SetExtendedError(PDERR_RETDEFFAILURE);
        return FALSE;
    }
    const auto& printers = Printers();
    // Must precede the dialog, whose constructor indexes the printer list.
    if (printers.empty()) {
        SetExtendedError(PDERR_NODEFAULTPRN);
        return FALSE;
    }
    std::string named = NamedDevice(pd->hDevNames);
    // Stays at the first printer when no name was given or the name matches none.
    size_t start = 0;
    for (size_t i = 0; i < printers.size(); ++i) {
        if (SameText(printers[i].name, named)) {
            start = i;
            break;
        }
    }
    std::optional<DEVMODEA> given = GivenMode(pd->hDevMode);
    PrintDialog dialog(*pd, start, given ? &*given : nullptr);
    SetExtendedError(0);
    // PD_RETURNDEFAULT skips the dialog but takes the same path below, so the defaults come back
    // in the same form as a user's answers.
    if ((pd->Flags & PD_RETURNDEFAULT) == 0 && !RunDialog(dialog, pd->hwndOwner)) return FALSE;

    DEVMODEA dm = dialog.Result(*pd);
    if (!ReplaceBlocks(*pd, dm, dialog.Chosen())) return FALSE;
    // Both flags get the same thing: a memory device context compatible with the screen.
    if ((pd->Flags & (PD_RETURNDC | PD_RETURNIC)) != 0) pd->hDC = CreateCompatibleDC(0);
    // Must follow a successful ReplaceBlocks: the old blocks are freed by then, and the caller's
    // record still holds their handles until this write.
    kernel::Write(address, *pd);
    return TRUE;
}
