// ChooseColorA: 48 basic colours, the 16 custom colours of the caller and, when opened, the full
// part where a colour is made from its red, green and blue values and added to the custom ones.
#include <array>
#include <functional>

#include "host/platform/comdlg/dialog.h"
#include "host/platform/comdlg/internal.h"

namespace comdlg {

namespace {

// COLORREF keeps red in the lowest byte, so the outer bytes swap: 0xFF8040 becomes 0x4080FF.
constexpr COLORREF Rgb(uint32_t rrggbb) {
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

// Eight columns, six rows, as #RRGGBB.
constexpr std::array<COLORREF, 48> kBasic = {
    Rgb(0xFF8080), Rgb(0xFFFF80), Rgb(0x80FF80), Rgb(0x00FF80), Rgb(0x80FFFF), Rgb(0x0080FF),
    Rgb(0xFF80C0), Rgb(0xFF80FF), Rgb(0xFF0000), Rgb(0xFFFF00), Rgb(0x80FF00), Rgb(0x00FF40),
    Rgb(0x00FFFF), Rgb(0x0080C0), Rgb(0x8080C0), Rgb(0xFF00FF), Rgb(0x804040), Rgb(0xFF8040),
    Rgb(0x00FF00), Rgb(0x008080), Rgb(0x004080), Rgb(0x8080FF), Rgb(0x800040), Rgb(0xFF0080),
    Rgb(0x800000), Rgb(0xFF8000), Rgb(0x008000), Rgb(0x008040), Rgb(0x0000FF), Rgb(0x0000A0),
    Rgb(0x800080), Rgb(0x8000FF), Rgb(0x400000), Rgb(0x804000), Rgb(0x004000), Rgb(0x004040),
    Rgb(0x000080), Rgb(0x000040), Rgb(0x400040), Rgb(0x400080), Rgb(0x000000), Rgb(0x808000),
    Rgb(0x808040), Rgb(0x808080), Rgb(0x408080), Rgb(0xC0C0C0), Rgb(0x400040), Rgb(0xFFFFFF),
};
constexpr int kCustomCount = 16;

// Control ids.
constexpr int kBasicFirst = 100;
// Swatch ids are a base plus the cell index, 100..147 and 200..215, so handlers recover the index
// by subtraction; the two ranges must not meet each other or the small ids below.
constexpr int kCustomFirst = 200;
constexpr int kDefine = 10;
constexpr int kAdd = 11;
constexpr int kRed = 12;
constexpr int kGreen = 13;
constexpr int kBlue = 14;
// The three edits are found by channel: red + 0, 1, 2.
static_assert(kGreen == kRed + 1 && kBlue == kGreen + 1);
constexpr int kPreview = 15;

// Holds the running selection in m_color. Notices and prepared answers change it, Show copies it
// to the controls, and Result hands it over after OK. Custom cells are different: each change goes
// out through the callback at once, so a later cancel does not undo it.
class ColorDialog : public Dialog {
  public:
    // Without CC_RGBINIT the selection starts as black. The mask drops the unused high byte, and
    // CC_PREVENTFULLOPEN wins over CC_FULLOPEN.
    ColorDialog(DWORD flags, COLORREF initial, std::array<COLORREF, kCustomCount> custom,
                std::function<void(int, COLORREF)> customChanged)
        : m_flags(flags),
          m_color((flags & CC_RGBINIT) != 0 ? initial & 0x00FFFFFF : 0),
          m_custom(custom),
          m_customChanged(std::move(customChanged)),
          m_full((flags & CC_FULLOPEN) != 0 && (flags & CC_PREVENTFULLOPEN) == 0) {}

    COLORREF Result() const { return m_color; }

    std::string Caption() const override { return "Color"; }

    // Sets cell definitions apart from the other keys. The order of the two kinds matters, since a
    // "color" answer naming a cell takes what that cell holds at that moment.
    int Rank(const std::string& key) const override { return IsCustomKey(key) ? 0 : 1; }

    Answered Answer(const std::string& key, const std::string& value) override {
        if (int cell = CustomCell(key); cell >= 0) {
            std::optional<long long> c = AnswerNumber(value);
            if (!c || *c < 0 || *c > 0xFFFFFF || !CanDefine()) return Answered::Refused;
            SetCustom(cell, static_cast<COLORREF>(*c));
            return Answered::Applied;
        }
        // A key such as "custom17" has the right form but names no cell, so it is refused instead
        // of reported as unknown.
        if (IsCustomKey(key)) return Answered::Refused;
        if (!SameText(key, "color")) return Answered::Unknown;
        if (int cell = CustomCell(value); cell >= 0) {
            m_color = m_custom[static_cast<size_t>(cell)];
            return Answered::Applied;
        }
        // The number is in COLORREF order: 255 is pure red and 0xFF0000 pure blue.
        std::optional<long long> c = AnswerNumber(value);
        if (!c || *c < 0 || *c > 0xFFFFFF) return Answered::Refused;
        auto colour = static_cast<COLORREF>(*c);
        // Without the full part only the colours shown can be picked.
        if (!CanDefine() && !Shown(colour)) return Answered::Refused;
        m_color = colour;
        return Answered::Applied;
    }

    bool Confirm() override { return true; }

    // Lays out the controls for the current m_full and returns the size: 222 wide when closed, 450
    // when open. Custom swatches, the preview and the edits get their contents in Show.
    SIZE Build() override {
        Add(Part::Label, 0, RECT{8, 6, 214, 20}, "Basic colors:");
        for (int i = 0; i < 48; ++i) {
            RECT r = Cell(8, 22, i);
            Add(Part::Swatch, kBasicFirst + i, r).color = kBasic[static_cast<size_t>(i)];
        }
        Add(Part::Label, 0, RECT{8, 164, 214, 178}, "Custom colors:");
        for (int i = 0; i < kCustomCount; ++i) Add(Part::Swatch, kCustomFirst + i, Cell(8, 180, i));
        Add(Part::Button, kDefine, RECT{8, 234, 214, 256}, "Define Custom Colors >>").enabled =
            (m_flags & CC_PREVENTFULLOPEN) == 0;
        Add(Part::Button, kIdOk, RECT{8, 266, 78, 288}, "OK");
        Add(Part::Button, kIdCancel, RECT{84, 266, 154, 288}, "Cancel");
        if (!m_full) return SIZE{222, 296};
        Add(Part::Swatch, kPreview, RECT{232, 22, 440, 150});
        const char* names[] = {"Red:", "Green:", "Blue:"};
        for (int i = 0; i < 3; ++i) {
            int y = 164 + i * 26;
            Add(Part::Label, 0, RECT{232, y + 3, 280, y + 19}, names[i]);
            Add(Part::Edit, kRed + i, RECT{284, y, 344, y + 20});
        }
        Add(Part::Button, kAdd, RECT{232, 266, 440, 288}, "Add to Custom Colors");
        return SIZE{450, 296};
    }

    void Show() override {
        for (Control& c : controls) {
            if (c.id >= kCustomFirst && c.id < kCustomFirst + kCustomCount)
                c.color = m_custom[static_cast<size_t>(c.id - kCustomFirst)];
            // An m_chosen of 0 matches no swatch and so clears every mark.
            if (c.part == Part::Swatch && c.id != kPreview) c.checked = c.id == m_chosen;
            if (c.id == kPreview) c.color = m_color;
            if (c.id == kDefine) c.visible = !m_full;
            // The edit being typed in is left alone; otherwise an emptied field would be refilled
            // with "0" during typing.
            if (c.id >= kRed && c.id <= kBlue && c.id != m_editing) {
                // Red, green and blue sit at shifts 0, 8 and 16, so 0x4080FF shows as 255, 128 and
                // 64.
                int shift = 8 * (c.id - kRed);
                c.text = std::to_string((m_color >> shift) & 0xFF);
            }
        }
    }

    void OnNotice(int id, Notice notice) override {
        if (id >= kBasicFirst && id < kBasicFirst + 48) {
            m_color = kBasic[static_cast<size_t>(id - kBasicFirst)];
            m_chosen = id;
            // The colour is stored before the dialog ends, because Result reads it afterwards.
            if (notice == Notice::DoubleClicked) End(true);
        } else if (id >= kCustomFirst && id < kCustomFirst + kCustomCount) {
            m_color = m_custom[static_cast<size_t>(id - kCustomFirst)];
            m_chosen = id;
            // Picking a custom cell also makes it the one that the add button overwrites next.
            m_nextCustom = id - kCustomFirst;
            if (notice == Notice::DoubleClicked) End(true);
        } else if (id == kDefine) {
            // Must be set before Rebuild, as Build chooses the layout by it.
            m_full = true;
            Rebuild();
        } else if (id == kAdd) {
            SetCustom(m_nextCustom, m_color);
            m_chosen = kCustomFirst + m_nextCustom;
            // Successive additions fill successive cells, going from the last, 15, back to 0.
            m_nextCustom = (m_nextCustom + 1) % kCustomCount;
        } else if (id >= kRed && id <= kBlue && notice == Notice::TextChanged) {
            const Control* edit = Find(id);
            std::optional<long long> v = AnswerNumber(edit->text);
            // Out-of-range input is clamped, 300 counting as 255, and text that yields no number
            // counts as 0.
            long long part = v ? std::clamp<long long>(*v, 0, 255) : 0;
            int shift = 8 * (id - kRed);
            // Replaces one channel and keeps the others: typing 16 for green turns 0x4080FF into
            // 0x4010FF.
            m_color = (m_color & ~(0xFFu << shift)) | (static_cast<COLORREF>(part) << shift);
            m_chosen = 0;
            m_editing = id;
            // Returning here keeps m_editing set. Other notices reach the reset below, after which
            // Show may rewrite the field with the clamped value.
            return;
        }
        m_editing = 0;
    }

  private:
    // Eight cells to a row, each 24 by 20 with a gap of 2. Index 9 from (8, 22) is column 1, row
    // 1, at (34, 44).
    static RECT Cell(int left, int top, int index) {
        int x = left + (index % 8) * 26;
        int y = top + (index / 8) * 22;
        return RECT{x, y, x + 24, y + 20};
    }
    static bool IsCustomKey(const std::string& key) {
        // The length test requires something after "custom", so the bare word is not a cell key.
        return key.size() > 6 && SameText(key.substr(0, 6), "custom");
    }
    // The cell (0..15) that "customN" names, or -1.
    static int CustomCell(const std::string& text) {
        if (!IsCustomKey(text)) return -1;
        std::optional<long long> n = AnswerNumber(text.substr(6));
        // Names count from 1 and cells from 0: "custom16" is cell 15, while "custom0" gives -1.
        return n && *n >= 1 && *n <= kCustomCount ? static_cast<int>(*n - 1) : -1;
    }
    bool CanDefine() const { return (m_flags & CC_PREVENTFULLOPEN) == 0; }
    bool Shown(COLORREF colour) const {
        return std::find(kBasic.begin(), kBasic.end(), colour) != kBasic.end() ||
               std::find(m_custom.begin(), m_custom.end(), colour) != m_custom.end();
    }
    // Changes the dialog's copy and notifies the owner together, so the two stay in step.
    void SetCustom(int cell, COLORREF colour) {
        m_custom[static_cast<size_t>(cell)] = colour;
        m_customChanged(cell, colour);
    }

    DWORD m_flags;
    COLORREF m_color;
    std::array<COLORREF, kCustomCount> m_custom;
    std::function<void(int, COLORREF)> m_customChanged;
    bool m_full;
    // Id of the marked swatch, or 0 when the colour was mixed in the edits or nothing has been
    // picked.
    int m_chosen = 0;
    int m_nextCustom = 0;
    int m_editing = 0;
};

}  // namespace

}  // namespace comdlg

BOOL ChooseColorA(ADDR32 address) {
    using namespace comdlg;
    std::optional<CHOOSECOLORA> cc = ReadRecord<CHOOSECOLORA>(address);
    if (!cc) return FALSE;
    if (!NoCustomisation({(cc->Flags & CC_ENABLEHOOK) != 0, cc->lpfnHook,
                          (cc->Flags & CC_ENABLETEMPLATE) != 0, cc->lpTemplateName,
                          (cc->Flags & CC_ENABLETEMPLATEHANDLE) != 0, cc->hInstance}))
        return FALSE;
    constexpr uint32_t kCustomBytes = kCustomCount * sizeof(COLORREF);
    // The whole 64-byte array is checked before it is read, as the callback also writes into it
    // while the dialog runs.
    if (!kernel::IsValidRange(cc->lpCustColors, kCustomBytes)) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    std::array<COLORREF, kCustomCount> custom{};
    kernel::ReadMemory(cc->lpCustColors, custom.data(), kCustomBytes);
    ADDR32 cells = cc->lpCustColors;
    // The address is captured by value; cell 3 is written at cells + 12.
    ColorDialog dialog(cc->Flags, cc->rgbResult, custom, [cells](int cell, COLORREF colour) {
        kernel::Write<COLORREF>(cells + static_cast<ADDR32>(cell) * sizeof(COLORREF), colour);
    });
    // Cleared before the dialog runs, so a cancel reports 0 without wiping a code set during the
    // run.
    SetExtendedError(0);
    if (!RunDialog(dialog, cc->hwndOwner)) return FALSE;
    cc->rgbResult = dialog.Result();
    // The record is written back only after OK, with rgbResult as its one changed field; after a
    // cancel it stays untouched.
    kernel::Write(address, *cc);
    return TRUE;
}
