// ChooseFontA over the faces the stand-in draws (the families its text engine maps them to) and
// its own Marlett.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/platform/comdlg/dialog.h"
#include "host/platform/comdlg/internal.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/user/msgbox.h"
#include "host/platform/user/user.h"

namespace comdlg {

namespace {

// Runs the font-choice dialog for a caller in the 32-bit address space. ChooseFontA reads and
// checks the record, Offered filters the face table by the caller's flags, and FontDialog holds
// the choice while the dialog runs. Keyed answers and notices from the controls change the same
// member fields; Show copies those fields back to the controls, and Confirm tests them before they
// are accepted. Sizes are held in tenths of a point and turned to and from pixel heights through
// LogPixelsY. Nothing is written to the caller until RunDialog succeeds, when Result fills both
// the LOGFONT and the record.
struct Face {
    const char* name;
    bool fixedPitch;
    // Doubles as the mark for scalable: Offered tests this one field for CF_TTONLY and for
    // CF_SCALABLEONLY.
    bool trueType;
    // SYMBOL_CHARSET here drops the face under CF_ANSIONLY and overrides the dialog's own
    // character set in Result.
    BYTE charset;
    BYTE pitchAndFamily;
};

// The names the text engine maps to an installed family; MS Sans Serif stands for the classic
// bitmap face, the others are outline faces.
constexpr Face kFaces[] = {
    {"Arial", false, true, ANSI_CHARSET, FF_SWISS | VARIABLE_PITCH},
    {"Courier New", true, true, ANSI_CHARSET, FF_MODERN | FIXED_PITCH},
    {"Helvetica", false, true, ANSI_CHARSET, FF_SWISS | VARIABLE_PITCH},
    {"Marlett", false, true, SYMBOL_CHARSET, FF_DONTCARE | DEFAULT_PITCH},
    {"Microsoft Sans Serif", false, true, ANSI_CHARSET, FF_SWISS | VARIABLE_PITCH},
    {"MS Sans Serif", false, false, ANSI_CHARSET, FF_SWISS | VARIABLE_PITCH},
    {"Tahoma", false, true, ANSI_CHARSET, FF_SWISS | VARIABLE_PITCH},
    {"Times New Roman", false, true, ANSI_CHARSET, FF_ROMAN | VARIABLE_PITCH},
    {"Verdana", false, true, ANSI_CHARSET, FF_SWISS | VARIABLE_PITCH},
};

// Whole points, while the dialog counts in tenths, so comparing with m_tenths needs a factor of
// 10.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The order is a code: 2 for bold plus 1 for italic, so Bold Italic is index 3. Show and OnNotice
// both rely on it.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

// Returns pointers into the static table, so they outlive the dialog. The filters combine:
// CF_TTONLY with CF_FIXEDPITCHONLY leaves just Courier New. ChooseFontA turns an empty result into
// CFERR_NOFONTS.
std::vector<const Face*> Offered(DWORD flags, HDC printer) {
    std::vector<const Face*> faces;
    bool screen = (flags & CF_SCREENFONTS) != 0;
    // CF_PRINTERFONTS counts only together with a device context; without one, and without
    // CF_SCREENFONTS, no face is offered.
    bool printerFonts = (flags & CF_PRINTERFONTS) != 0 && printer != 0;
    if (!screen && !printerFonts) return faces;
    for (const Face& f : kFaces) {
        if ((flags & CF_TTONLY) != 0 && !f.trueType) continue;
        if ((flags & CF_SCALABLEONLY) != 0 && !f.trueType) continue;
        if ((flags & CF_FIXEDPITCHONLY) != 0 && !f.fixedPitch) continue;
        if ((flags & CF_ANSIONLY) != 0 && f.charset == SYMBOL_CHARSET) continue;
        faces.push_back(&f);
    }
    return faces;
}

// These ids tie the controls made in Build to the cases in Show and OnNotice, so they must differ
// from one another; the plain captions share id 0.
constexpr int kFaceList = 10;
constexpr int kStyleList = 11;
constexpr int kSizeEdit = 12;
constexpr int kSizeList = 13;
constexpr int kStrikeout = 14;
constexpr int kUnderline = 15;
constexpr int kSample = 16;
constexpr int kFaceEdit = 17;

int LogPixelsY() {
    HDC screen = GetDC(0);
    int pixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    // The fallback keeps the result above zero, because the constructor divides by it.
    return pixels > 0 ? pixels : 96;
}

// The member fields are the truth and the controls a view of them: Answer and OnNotice write the
// fields, Show redraws from them, Result reads them.
class FontDialog : public Dialog {
  public:
    // Starts from 10 points, regular, with no face name; the caller's LOGFONT replaces these when
    // CF_INITTOLOGFONTSTRUCT is set.
    FontDialog(const CHOOSEFONTA& cf, const LOGFONTA& logfont, std::vector<const Face*> faces)
        : m_flags(cf.Flags), m_faces(std::move(faces)), m_color(cf.rgbColors & 0x00FFFFFF) {
        m_charset = DEFAULT_CHARSET;
        if ((m_flags & CF_LIMITSIZE) != 0) {
            m_min = cf.nSizeMin;
            m_max = cf.nSizeMax;
        }
        if ((m_flags & CF_INITTOLOGFONTSTRUCT) != 0) {
            // The name may fill its whole array without a NUL, so the length is capped at
            // LF_FACESIZE.
            m_face.assign(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
            // Weights shrink to a yes or no here: 600 counts as bold and comes back from Result as
            // 700.
            m_bold = logfont.lfWeight >= FW_SEMIBOLD;
            m_italic = logfont.lfItalic != 0;
            m_underline = logfont.lfUnderline != 0;
            m_strikeout = logfont.lfStrikeOut != 0;
            m_charset = logfont.lfCharSet;
            // A height of 0 names no size and leaves the 10-point default. Otherwise the sign is
            // dropped: at 96 pixels per inch, -13 gives 13 * 720 / 96 = 97.5, rounded to 98, or
            // 9.8 points.
            if (logfont.lfHeight != 0)
                m_tenths = static_cast<int>(
                    std::lround(std::abs(logfont.lfHeight) * 720.0 / LogPixelsY()));
        }
        // Takes the table's spelling of a known face. A name not on offer is kept as given, and
        // Confirm decides whether it may stand.
        if (const Face* f = Known(m_face)) m_face = f->name;
    }

    std::string Caption() const override { return "Font"; }

    // Sets one field from a key and its text. Refused means the key is known but the value or the
    // caller's flags forbid it, and the field keeps its old value; Unknown means no branch took
    // the key.
    Answered Answer(const std::string& key, const std::string& value) override {
        bool effects = (m_flags & CF_EFFECTS) != 0;
        if (SameText(key, "font")) {
            // With face selection off, repeating the current name still counts as applied.
            if ((m_flags & CF_NOFACESEL) != 0 && !SameText(value, m_face)) return Answered::Refused;
            m_face = value;
            if (const Face* f = Known(m_face)) m_face = f->name;
            return Answered::Applied;
        }
        if (SameText(key, "size")) {
            double pt = 0;
            try {
                size_t used = 0;
                pt = std::stod(value, &used);
                // stod stops at the first character it can't use, so \"12pt\" would pass as 12
                // without this check of the consumed length.
                if (used != value.size()) return Answered::Refused;
            } catch (const std::exception&) {
                return Answered::Refused;
            }
            // The caller's CF_LIMITSIZE bounds are not tested here; Confirm does that.
            if (pt <= 0 || pt > 1638 || (m_flags & CF_NOSIZESEL) != 0) return Answered::Refused;
            m_tenths = static_cast<int>(std::lround(pt * 10));
            return Answered::Applied;
        }
        if (SameText(key, "bold") || SameText(key, "italic")) {
            std::optional<bool> on = AnswerBool(value);
            if (!on || (m_flags & CF_NOSTYLESEL) != 0) return Answered::Refused;
            (SameText(key, "bold") ? m_bold : m_italic) = *on;
            return Answered::Applied;
        }
        if (SameText(key, "underline") || SameText(key, "strikeout")) {
            std::optional<bool> on = AnswerBool(value);
            if (!on || !effects) return Answered::Refused;
            (SameText(key, "underline") ? m_underline : m_strikeout) = *on;
            return Answered::Applied;
        }
        if (SameText(key, "color")) {
            std::optional<long long> c = AnswerNumber(value);
            if (!c || *c < 0 || *c > 0xFFFFFF || !effects) return Answered::Refused;
            m_color = static_cast<COLORREF>(*c);
            return Answered::Applied;
        }
        // No control shows the character set, so this key is the one way to change it after the
        // constructor.
        if (SameText(key, "charset")) {
            std::optional<long long> n = AnswerNumber(value);
            if (!n || *n < 0 || *n > 255) return Answered::Refused;
            m_charset = static_cast<BYTE>(*n);
            return Answered::Applied;
        }
        return Answered::Unknown;
    }

    // False keeps the choice from being accepted, after a message where the user has something to
    // correct. An empty name passes under CF_NOFACESEL, since no face can be picked then.
    bool Confirm() override {
        if (m_face.empty() && (m_flags & CF_NOFACESEL) == 0) return false;
        // Known searches the offered faces, so a face the caller's flags filtered out is refused
        // like a made-up one.
        if ((m_flags & CF_FORCEFONTEXIST) != 0 && !Known(m_face)) {
            MessageBoxA(0,
                        "There is no font with that name.\nChoose a font from the list of fonts.",
                        "Font", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // The limits are whole points, hence the factor of 10: with a maximum of 12, 12.0 points
        // (120) passes and 12.1 (121) does not.
        if ((m_flags & CF_LIMITSIZE) != 0 && (m_tenths < m_min * 10 || m_tenths > m_max * 10)) {
            std::string text = "Size must be between " + std::to_string(m_min) + " and " +
                               std::to_string(m_max) + " points.";
            MessageBoxA(0, text.c_str(), "Font", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        return true;
    }

    // Writes the choice into the caller's LOGFONT and record.
    void Result(LOGFONTA& lf, CHOOSEFONTA& cf) const {
        const Face* face = Known(m_face);
        // A negative height asks for character height rather than cell height. 98 tenths at 96
        // pixels per inch give 13.07, written as -13, so the size read in the constructor survives
        // the round trip.
        lf.lfHeight = -static_cast<LONG>(std::lround(m_tenths * LogPixelsY() / 720.0));
        lf.lfWidth = 0;
        lf.lfWeight = m_bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = m_italic ? 1 : 0;
        lf.lfUnderline = m_underline ? 1 : 0;
        lf.lfStrikeOut = m_strikeout ? 1 : 0;
        lf.lfCharSet =
            face != nullptr && face->charset == SYMBOL_CHARSET ? SYMBOL_CHARSET : m_charset;
        // An unknown face leaves the caller's pitch and family as they were.
        if (face != nullptr) lf.lfPitchAndFamily = face->pitchAndFamily;
        // Clearing first and copying at most LF_FACESIZE - 1 bytes keeps the name NUL-ended,
        // however long the typed one is.
        std::memset(lf.lfFaceName, 0, LF_FACESIZE);
        std::memcpy(lf.lfFaceName, m_face.data(), std::min<size_t>(m_face.size(), LF_FACESIZE - 1));
        cf.iPointSize = m_tenths;
        cf.rgbColors = m_color;
        cf.nFontType =
            static_cast<WORD>(SCREEN_FONTTYPE | (m_bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                              (m_italic ? ITALIC_FONTTYPE : 0));
    }

    SIZE Build() override {
        Add(Part::Label, 0, RECT{8, 8, 160, 22}, "Font:");
        Add(Part::Edit, kFaceEdit, RECT{8, 24, 180, 44});
        Add(Part::List, kFaceList, RECT{8, 46, 180, 166});
        Add(Part::Label, 0, RECT{190, 8, 300, 22}, "Font style:");
        Add(Part::List, kStyleList, RECT{190, 24, 300, 96});
        Add(Part::Label, 0, RECT{310, 8, 370, 22}, "Size:");
        Add(Part::Edit, kSizeEdit, RECT{310, 24, 370, 44});
        Add(Part::List, kSizeList, RECT{310, 46, 370, 166});
        bool effects = (m_flags & CF_EFFECTS) != 0;
        // Without CF_EFFECTS both boxes are still created, just hidden, and Answer refuses their
        // keys as well.
        Add(Part::Check, kStrikeout, RECT{8, 176, 120, 194}, "Strikeout").visible = effects;
        Add(Part::Check, kUnderline, RECT{8, 198, 120, 216}, "Underline").visible = effects;
        Add(Part::Label, kSample, RECT{130, 176, 370, 226}, "AaBbYyZz");
        Add(Part::Button, kIdOk, RECT{380, 24, 450, 46}, "OK");
        Add(Part::Button, kIdCancel, RECT{380, 52, 450, 74}, "Cancel");
        return SIZE{458, 236};
    }

    // Rebuilds lists from scratch, so it can run after every change without leaving stale items.
    void Show() override {
        for (Control& c : controls) {
            switch (c.id) {
                case kFaceEdit:
                    c.text = m_face;
                    c.enabled = (m_flags & CF_NOFACESEL) == 0;
                    break;
                case kFaceList:
                    c.items.clear();
                    // Stays -1 when the typed name matches no offered face, so the list shows no
                    // selection.
                    c.selected = -1;
                    for (const Face* f : m_faces) {
                        if (SameText(f->name, m_face))
                            c.selected = static_cast<int>(c.items.size());
                        c.items.push_back(f->name);
                    }
                    c.enabled = (m_flags & CF_NOFACESEL) == 0;
                    break;
                case kStyleList:
                    c.items.assign(std::begin(kStyles), std::end(kStyles));
                    c.selected = (m_bold ? 2 : 0) + (m_italic ? 1 : 0);
                    c.enabled = (m_flags & CF_NOSTYLESEL) == 0;
                    break;
                case kSizeEdit:
                    // Rewriting the text while the user types would undo it: \"10.\" parses as 10
                    // and would turn back into \"10\" before a decimal could follow.
                    if (m_editingSize) break;
                    c.text = m_tenths % 10 == 0 ? std::to_string(m_tenths / 10)
                                                : std::to_string(m_tenths / 10) + "." +
                                                      std::to_string(m_tenths % 10);
                    c.enabled = (m_flags & CF_NOSIZESEL) == 0;
                    break;
                case kSizeList:
                    c.items.clear();
                    c.selected = -1;
                    for (int size : kSizes) {
                        // Skipped sizes shift the later indexes, so a list position is not an
                        // index into kSizes.
                        if ((m_flags & CF_LIMITSIZE) != 0 && (size < m_min || size > m_max))
                            continue;
                        // A size between the entries, such as 9.8 points, selects nothing.
                        if (size * 10 == m_tenths) c.selected = static_cast<int>(c.items.size());
                        c.items.push_back(std::to_string(size));
                    }
                    c.enabled = (m_flags & CF_NOSIZESEL) == 0;
                    break;
                case kStrikeout:
                    c.checked = m_strikeout;
                    break;
                case kUnderline:
                    c.checked = m_underline;
                    break;
                default:
                    break;
            }
        }
    }

    // Carries a control's new state into the fields. Clearing the editing mark first lets Show
    // reformat the size text as soon as another control reports.
    void OnNotice(int id, Notice notice) override {
        m_editingSize = false;
        Control* c = Find(id);
        if (c == nullptr) return;
        if (id == kFaceList && c->selected >= 0) {
            m_face = c->items[static_cast<size_t>(c->selected)];
        } else if (id == kFaceEdit && notice == Notice::TextChanged) {
            m_face = c->text;
        } else if (id == kStyleList && c->selected >= 0) {
            m_bold = c->selected >= 2;
            m_italic = c->selected % 2 == 1;
        } else if (id == kSizeList && c->selected >= 0) {
            // Reads the item's text, not kSizes by index, because CF_LIMITSIZE may have left sizes
            // out.
            m_tenths = std::stoi(c->items[static_cast<size_t>(c->selected)]) * 10;
        } else if (id == kSizeEdit && notice == Notice::TextChanged) {
            m_editingSize = true;
            // stod throws on text without a leading number, such as an emptied field; the last
            // size that parsed then stays.
            try {
                m_tenths = static_cast<int>(std::lround(std::stod(c->text) * 10));
            } catch (const std::exception&) {
            }
        } else if (id == kStrikeout) {
            m_strikeout = c->checked;
        } else if (id == kUnderline) {
            m_underline = c->checked;
        }
        // Comes after the branches above so that Confirm tests the item just double-clicked.
        if (notice == Notice::DoubleClicked && Confirm()) End(true);
    }

  private:
    const Face* Known(const std::string& name) const {
        for (const Face* f : m_faces) {
            if (SameText(f->name, name)) return f;
        }
        return nullptr;
    }

    DWORD m_flags;
    std::vector<const Face*> m_faces;
    COLORREF m_color;
    std::string m_face;
    // Tenths of a point, the same unit as iPointSize.
    int m_tenths = 100;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeout = false;
    BYTE m_charset;
    int m_min = 0;
    int m_max = 0;
    // True from a change in the size field until the next notice.
    bool m_editingSize = false;
};

}  // namespace

}  // namespace comdlg

// Returns FALSE with an extended error for a bad record, before any dialog opens. The caller's
// memory stays untouched on each FALSE path.
BOOL ChooseFontA(ADDR32 address) {
    using namespace comdlg;
    std::optional<CHOOSEFONTA> cf = ReadRecord<CHOOSEFONTA>(address);
    if (!cf) return FALSE;
    if (!NoCustomisation({(cf->Flags & CF_ENABLEHOOK) != 0, cf->lpfnHook,
                          (cf->Flags & CF_ENABLETEMPLATE) != 0, cf->lpTemplateName,
                          (cf->Flags & CF_ENABLETEMPLATEHANDLE) != 0, cf->hInstance}))
        return FALSE;
    if (!kernel::IsValidRange(cf->lpLogFont, sizeof(LOGFONTA))) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    std::vector<const Face*> faces = Offered(cf->Flags, cf->hDC);
    if (faces.empty()) {
        SetExtendedError(CFERR_NOFONTS);
        return FALSE;
    }
    if ((cf->Flags & CF_LIMITSIZE) != 0 && cf->nSizeMax < cf->nSizeMin) {
        SetExtendedError(CFERR_MAXLESSTHANMIN);
        return FALSE;
    }
    // Read even without CF_INITTOLOGFONTSTRUCT: Result sets some of the fields and the whole
    // structure is written back, so the others, such as the escapement, must hold the caller's
    // values.
    LOGFONTA logfont = kernel::Read<LOGFONTA>(cf->lpLogFont);
    FontDialog dialog(*cf, logfont, std::move(faces));
    // Clears an error left by an earlier call before the dialog runs.
    SetExtendedError(0);
    if (!RunDialog(dialog, cf->hwndOwner)) return FALSE;
    dialog.Result(logfont, *cf);
    kernel::Write(cf->lpLogFont, logfont);
    kernel::Write(address, *cf);
    return TRUE;
}
