/*
 * Runs the drop-down palette from load to choice: the cells are laid out and painted from the
 * thread's settings, pointer events turn into a hot, a pressed and finally a selected cell, and
 * the result is left in SelectedColor and IsCanceled. Painting also fills in each shown cell's
 * colour and tip text, which selection and tips read later, so a cell must be drawn before it can
 * be chosen. Settings, recent colours and a weak link to the loaded palette live in one per-thread
 * state, through which the timer callback finds its palette. The settings must be in place before
 * the form loads, since layout reads them then.
 */
#include "pickers/tzColorPicker/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/platform/comdlg/comdlg.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"
#include "host/runtime/intrinsics/globals.h"
#include "host/runtime/surface.h"

namespace colpik {

namespace {

// Cells 2..49, eight hexadecimal digits each.
constexpr char kStandardColors[] =
    "00FFFFFF00C0C0FF00C0E0FF00C0FFFF00C0FFC000FFFFC000FFC0C000FFC0FF"
    "00E0E0E0008080FF0080C0FF0080FFFF0080FF8000FFFF8000FF808000FF80FF"
    "00C0C0C0000000FF000080FF0000FFFF0000FF0000FFFF0000FF000000FF00FF"
    "00808080000000C0000040C00000C0C00000C00000C0C00000C0000000C000C0"
    "0040404000000080000040800000808000008000008080000080000000800080"
    "0000000000000040004040800000404000004000004040000040000000400040";
// A cell's digits start at (cell - 2) * 8, so cell 10, the first of the second row, starts at
// character 64.
constexpr size_t kColorField = 8;

// The names of system colours 0..24 (cells 2..26), 23 characters each.
constexpr char kSystemColorNames[] =
    "Scroll Bars            Desktop                Active Title Bar       Inactive Titl Bar      "
    "Menu Bar               Window Background      Window Frame           Menu Text              "
    "Window Text            Active Title Bar Text  Active Border          Inactive Border        "
    "Application Workspace  Highlight              Highlight Text         Button Face            "
    "Button Shadow          Disabled Text          Button Text            Inactive Title Bar Text"
    "Button Highlight       Button Dark Shadow     Button Light Shadow    ToolTip Text           "
    "ToolTip                ";
// Names are padded with spaces to this width because they are found by offset alone. "Inactive
// Title Bar Text" fills all 23 characters; a longer name would shift every name after it.
constexpr size_t kNameField = 23;
// Cell 2 holds system colour 0, so colour 24 falls in cell 26. Cells 27 to 49 have no system
// colour to show.
constexpr int kLastSystemCell = 26;

// The tips of cells 58..60, 17 characters each.
constexpr char kButtonTips[] = "Normal Colors    System Colors    Show Color Dialog";
// Cell 58 has index 0, so the tip of cell 60 starts at character 34.
constexpr size_t kButtonTipField = 17;

constexpr OLE_COLOR kWhite = 0xFFFFFF;
constexpr OLE_COLOR kButtonShadow = 0x80000010;
constexpr OLE_COLOR kHighlight3D = 0x80000014;
// Adding a system colour's index gives its OLE colour: cell 26 becomes 0x80000000 + 24 =
// 0x80000018.
constexpr OLE_COLOR kSystemColorBase = 0x80000000;
constexpr UINT kCentred = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
// Every option on: the tallest palette, so that nothing drawn at load falls off its image.
constexpr int kTallestHeight = 203;

// The link to the palette is weak, so this state doesn't keep a palette alive after its owner lets
// go. A recentColorIndex of 0 means that no colour is stored; otherwise it is the one-based slot
// written last.
struct CommonState {
    PaletteSettings settings;
    std::vector<OLE_COLOR> recentColors;
    int16_t recentColorIndex = 0;
    std::weak_ptr<ColorPalette> palette;
};

CommonState& Common() {
    // Every thread gets its own copy. The accessors below hand out references into it, so such a
    // reference must not be passed to another thread or outlive its own.
    thread_local CommonState state;
    return state;
}

std::string Trimmed(std::string text) {
    size_t first = text.find_first_not_of(' ');
    // Text of nothing but spaces gives an empty string; without this test the subtraction below
    // would work on npos.
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Nothing checks the offset, so index must name a field that the table really holds.
std::string Field(const char* text, size_t width, size_t index) {
    return Trimmed(std::string(text + index * width, width));
}

OLE_COLOR StandardColor(int cell) {
    // The eight digits are copied out first because strtoul reads on as long as it finds
    // hexadecimal digits, and the next colour follows without a separator.
    std::string item(kStandardColors + static_cast<size_t>(cell - 2) * kColorField, kColorField);
    return static_cast<OLE_COLOR>(std::strtoul(item.c_str(), nullptr, 16));
}

// The box is taken by value because DrawTextA wants a rectangle it may write to.
void DrawCaption(HDC dc, const std::string& text, RECT box) {
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, kCentred);
}

int Pixels(float twips, double twipsPerPixel) {
    // The cast drops the fraction: at 15 twips per pixel, 310 twips give 20 pixels.
    return static_cast<int>(twips / twipsPerPixel);
}

}  // namespace

COLORREF RgbOf(OLE_COLOR colour) {
    COLORREF rgb = 0;
    if (OleTranslateColor(colour, 0, &rgb) != S_OK) rgb = colour & 0xFFFFFF;
    return rgb;
}

void FillWith(HDC dc, const RECT& rect, OLE_COLOR colour) {
    HBRUSH brush = CreateSolidBrush(RgbOf(colour));
    // FillRect leaves out the right and bottom edges, so a rectangle from 4 to 20 paints pixels 4
    // to 19. HitTest, by contrast, counts those edges as inside.
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameWith(HDC dc, const RECT& rect, OLE_COLOR colour) {
    HBRUSH brush = CreateSolidBrush(RgbOf(colour));
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

PaletteSettings& ThreadPaletteSettings() {
    return Common().settings;
}

std::vector<OLE_COLOR>& RecentColors() {
    return Common().recentColors;
}

int16_t& RecentColorIndex() {
    return Common().recentColorIndex;
}

// A timer callback carries no object pointer, so the palette is looked up through the thread's
// state and then matched by window handle.
void TipTimerProc(HWND hwnd, UINT uMsg, UINT idEvent, DWORD dwTime) {
    // A tick that was queued before its timer stopped, or that outlives the palette, finds no
    // palette of this window here and does nothing.
    auto palette = ColorPalette::Current();
    if (!palette || !palette->Form()->Loaded() || palette->Form()->hWnd() == 0 ||
        static_cast<HWND>(palette->Form()->hWnd()) != hwnd) {
        return;
    }
    palette->TipTimer(hwnd, uMsg, idEvent, dwTime);
}

namespace {

TIMERPROC TipTimerAddress() {
    // Registered once, on first use; both timers are then started with the same address.
    static const TIMERPROC proc =
        user::RegisterTimerProc("mzColPikCommon.TipTimerProc", &TipTimerProc);
    return proc;
}

runtime::intrinsics::FormRef NewTipForm() {
    auto tip = runtime::intrinsics::Form::New("fzColPikTip");
    tip->SetBorderStyle(0);
    tip->SetShowInTaskbar(false);
    return tip;
}

}  // namespace

std::shared_ptr<ColorPalette> ColorPalette::Create() {
    auto palette = std::shared_ptr<ColorPalette>(new ColorPalette);
    palette->m_form =
        runtime::intrinsics::Form::New("fzColPikColorPalette", kPaletteWidth, kTallestHeight);
    auto& form = *palette->m_form;
    form.SetBorderStyle(0);
    form.SetShowInTaskbar(false);
    // The handler is stored in the form, which the palette owns. A strong pointer here would make
    // the two keep each other alive.
    std::weak_ptr<ColorPalette> weak = palette;
    form.SetEventHandler(
        [weak](runtime::intrinsics::Form&, const std::string& event, runtime::CallArgs args) {
            if (auto self = weak.lock()) self->OnEvent(event, args);
        });
    palette->m_tip = NewTipForm();
    return palette;
}

std::shared_ptr<ColorPalette> ColorPalette::Current() {
    // Gives nullptr before Load has run, after Unload, and once the palette is destroyed.
    return Common().palette.lock();
}

void ColorPalette::OnEvent(const std::string& event, runtime::CallArgs args) {
    auto keepAlive = shared_from_this();
    // Arguments may arrive by reference, so they are dereferenced before conversion.
    auto integer = [&](size_t i) { return args[i].Deref().ToInteger(); };
    auto single = [&](size_t i) { return args[i].Deref().ToSingle(); };
    if (event == "Load") {
        Load();
    } else if (event == "Unload") {
        Unload();
    } else if (event == "KeyDown") {
        KeyDown(integer(0));
    } else if (event == "MouseDown") {
        MouseDown(integer(0), single(2), single(3));
    } else if (event == "MouseMove") {
        MouseMove(single(2), single(3));
    } else if (event == "MouseUp") {
        MouseUp(single(2), single(3));
    }
}

// ---- Life cycle ----

void ColorPalette::Load() {
    // With the scale in pixels, mouse coordinates, lines and cell rectangles share one unit, while
    // the form's Width and Height stay in twips and need converting.
    runtime::HostForm& host = m_form->Host();
    host.SetAutoRedraw(true);
    host.SetScaleMode(runtime::kScalePixels);
    host.SetFontName("Arial");
    // Published before any tip timer can start, because TipTimerProc drops ticks for which it
    // finds no current palette.
    Common().palette = weak_from_this();
    // Capture brings in mouse events from outside the window too, which is how MouseUp notices a
    // click elsewhere and closes the palette.
    SetCapture(Window());
    m_hotCell = -1;
    m_pressedCell = -1;
    // Cancelled until a cell is chosen, so Escape or a click outside needs no extra bookkeeping.
    IsCanceled = true;
    m_systemMode = false;
    const double tppX = runtime::TwipsPerPixelX(), tppY = runtime::TwipsPerPixelY();
    m_form->SetWidth(static_cast<float>(kPaletteWidth * tppX));
    m_form->SetHeight(static_cast<float>(kTallestHeight * tppY));
    // The form first gets its full height, the cells are painted, and then it shrinks to fit. With
    // every option on, the layout ends at 199 and the height is 203; with all of them off it ends
    // at 105 and the height is 109.
    const int height = LayoutCells() + 4;
    m_form->SetHeight(static_cast<float>(height * tppY));
    RECT border{0, 0, kPaletteWidth, height};
    DrawEdge(static_cast<HDC>(host.hDC()), &border, BDR_RAISEDINNER, BF_RECT);
    host.Refresh();
    m_tip->Load();
    runtime::HostForm& tip = m_tip->Host();
    tip.SetAutoRedraw(true);
    tip.SetScaleMode(runtime::kScalePixels);
    tip.SetBackColor(0x80000018);
    tip.SetForeColor(0x80000017);
}

int ColorPalette::LayoutCells() {
    // t is the bottom of what has been placed so far. Options that are off get no rectangle, and
    // the empty one they keep is what hides them from HitTest. With everything shown, t runs 26,
    // 131, 134, 152, 155, 177, 199.
    const PaletteSettings& s = ThreadPaletteSettings();
    int t = 0;
    if (s.ShowDefault) {
        SetRect(&CellAt(kDefaultCell).CellRect, 4, 4, 139, 26);
        t = 26;
    }
    for (int i = 2; i < kFirstRecentCell; ++i) {
        // Eight columns by six rows, 17 pixels apart, with cells 16 pixels wide. Cell 49 has c = 7
        // and r = 5, so it spans 123 to 139 across and t + 89 to t + 105 down; hence the 105 added
        // after the loop.
        int c = (i - 2) % 8, r = (i - 2) / 8;
        int left = 4 + 17 * c, top = t + 4 + 17 * r;
        SetRect(&CellAt(i).CellRect, left, top, left + 16, top + 16);
    }
    t += 105;
    if (s.ShowCustomColors) {
        DrawSeparator(t);
        t += 3;
        for (int i = kFirstRecentCell; i < kNormalCell; ++i) {
            int left = 4 + 17 * (i - kFirstRecentCell);
            SetRect(&CellAt(i).CellRect, left, t + 2, left + 16, t + 18);
        }
        t += 18;
    }
    // The two button rows share one separator, drawn if either of them is shown.
    if (s.ShowSysColorButton || s.ShowMoreColors) {
        DrawSeparator(t);
        t += 3;
    }
    if (s.ShowSysColorButton) {
        SetRect(&CellAt(kNormalCell).CellRect, 4, t + 2, 68, t + 22);
        SetRect(&CellAt(kSystemCell).CellRect, 75, t + 2, 139, t + 22);
        t += 22;
    }
    if (s.ShowMoreColors) {
        SetRect(&CellAt(kMoreColorsCell).CellRect, 4, t + 2, 139, t + 22);
        t += 22;
    }
    // Runs after all rectangles are set, since DrawCell paints into them. This pass also gives the
    // shown cells their colours and tips.
    for (int i = 1; i <= kCellCount; ++i) DrawCell(i, false);
    return t;
}

void ColorPalette::DrawSeparator(int top) {
    runtime::HostForm& host = m_form->Host();
    // The form's text colour is borrowed for the two lines, one dark and one light just below it,
    // and then put back for the captions drawn later.
    const OLE_COLOR saved = host.ForeColor();
    host.SetForeColor(kButtonShadow);
    host.Line(4, static_cast<float>(top + 2), 139, static_cast<float>(top + 2));
    host.SetForeColor(kHighlight3D);
    host.Line(4, static_cast<float>(top + 3), 139, static_cast<float>(top + 3));
    host.SetForeColor(saved);
}

void ColorPalette::Unload() {
    // Emptied so that a later load with fewer options doesn't inherit rectangles for cells it no
    // longer shows.
    for (PaletteCell& cell : m_cells) SetRectEmpty(&cell.CellRect);
    if (m_tipDelayRunning) KillTimer(Window(), kTipDelayTimer);
    if (m_tipHideRunning) KillTimer(Window(), kTipHideTimer);
    m_tipDelayRunning = false;
    m_tipHideRunning = false;
    m_tip->Unload();
    // Cleared only if the link still points here; another palette loaded on this thread meanwhile
    // keeps its place.
    if (Common().palette.lock().get() == this) Common().palette.reset();
}

void ColorPalette::Close() {
    // Hiding leaves the object and its result intact, so the choice can still be read afterwards.
    m_form->Hide();
}

// ---- Painting ----

void ColorPalette::DrawCell(int index, bool pressed) {
    // Besides painting, this sets the cell's Color and TipText from the current mode and settings.
    // A cell whose option is off keeps its old values, which does no harm while its rectangle is
    // empty.
    runtime::HostForm& host = m_form->Host();
    const PaletteSettings& s = ThreadPaletteSettings();
    HDC dc = static_cast<HDC>(host.hDC());
    PaletteCell& cell = CellAt(index);
    const RECT& r = cell.CellRect;
    // Wipes the whole cell, including any edge drawn on it, so DrawCellEdge has to come after
    // DrawCell.
    FillWith(dc, r, host.BackColor());
    auto swatch = [&] {
        // The two-pixel inset leaves a rim where DrawCellEdge can draw and erase without touching
        // the swatch. A 16-pixel cell gets a 12-pixel swatch.
        RECT box{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        FillWith(dc, box, cell.Color);
        FrameWith(dc, box, kGrayText);
    };
    auto button = [&](const std::string& caption) {
        RECT box = r;
        // A pressed button shifts its caption one pixel right and down; the sunken edge is drawn
        // separately by DrawCellEdge.
        if (pressed) OffsetRect(&box, 1, 1);
        DrawCaption(dc, caption, box);
        cell.TipText =
            Field(kButtonTips, kButtonTipField, static_cast<size_t>(index - kNormalCell));
    };
    if (index == kDefaultCell) {
        if (s.ShowDefault) {
            cell.Color = s.DefaultColor;
            cell.TipText = "Default";
            FrameWith(dc, {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, kGrayText);
            RECT box{r.left + 5, r.top + 5, r.left + 17, r.top + 17};
            FillWith(dc, box, cell.Color);
            FrameWith(dc, box, kGrayText);
            DrawCaption(dc, s.DefaultCaption, {r.left + 17, r.top + 3, r.right - 2, r.bottom - 3});
        }
    } else if (index < kFirstRecentCell) {
        if (!m_systemMode) {
            cell.Color = StandardColor(index);
            cell.TipText.clear();
        } else if (index <= kLastSystemCell) {
            cell.Color = kSystemColorBase + static_cast<OLE_COLOR>(index - 2);
            cell.TipText = Field(kSystemColorNames, kNameField, static_cast<size_t>(index - 2));
        } else {
            // Cells past the last system colour stay on show as white swatches and can still be
            // chosen.
            cell.Color = kWhite;
            cell.TipText.clear();
        }
        swatch();
    } else if (index < kNormalCell) {
        if (s.ShowCustomColors) {
            const int k = index - kFirstRecentCell + 1;
            const auto& recent = RecentColors();
            // Slots without a stored colour show white, and a click on one selects white.
            cell.Color = RecentColorIndex() != 0 && k <= static_cast<int>(recent.size())
                             ? recent[static_cast<size_t>(k - 1)]
                             : kWhite;
            cell.TipText = "Custom Color " + std::to_string(k);
            swatch();
        }
    } else if (index == kNormalCell || index == kSystemCell) {
        if (s.ShowSysColorButton) button(index == kNormalCell ? "Normal" : "System");
    } else if (s.ShowMoreColors) {
        button(s.MoreColorsCaption);
    }
    host.Refresh();
}

void ColorPalette::DrawCellEdge(int index, int state) {
    runtime::HostForm& host = m_form->Host();
    RECT r = CellAt(index).CellRect;
    HDC dc = static_cast<HDC>(host.hDC());
    // State 0 flattens the edge of a cell the pointer has left, 1 raises the hot cell and 2 sinks
    // the pressed one.
    switch (state) {
        case 0:
            DrawEdge(dc, &r, BDR_RAISEDINNER, BF_FLAT | BF_RECT);
            break;
        case 1:
            DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
            break;
        case 2:
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
            break;
        default:
            break;
    }
    host.Refresh();
}

// ---- Input ----

int16_t ColorPalette::HitTest(int x, int y) const {
    for (int i = 1; i <= kCellCount; ++i) {
        const RECT& r = Cell(i).CellRect;
        // With edges counted as inside, an empty rectangle at the origin would otherwise match the
        // point 0,0.
        if (IsRectEmpty(&r)) continue;
        // Counting the right and bottom edges closes the one-pixel gaps between swatches: cell 2
        // covers x from 4 to 20 and cell 3 starts at 21.
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            return static_cast<int16_t>(i);
    }
    return -1;
}

bool ColorPalette::IsCursorInCell(int index) const {
    if (index < 1 || index > kCellCount) return false;
    // Asks for the pointer's position now instead of using the event's coordinates, so the answer
    // reflects where the pointer is when the release is handled.
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(Window(), &p);
    const RECT& r = Cell(index).CellRect;
    return !IsRectEmpty(&r) && p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

void ColorPalette::MouseMove(float x, float y) {
    // While a button is held, the hot cell stays frozen, so dragging lights up no other cells.
    if (m_pressedCell != -1) return;
    // floor keeps points just outside on the outside: -0.5 becomes -1, where a plain cast would
    // give 0.
    const int16_t hit = HitTest(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    // The old cell is flattened before the new one is raised. ShowTip(false) also stops a pending
    // delay, so the wait starts afresh for the next cell.
    if (m_hotCell != -1 && m_hotCell != hit) {
        DrawCellEdge(m_hotCell, 0);
        m_hotCell = -1;
        ShowTip(false);
    }
    if (hit != -1 && hit != m_hotCell) {
        m_hotCell = hit;
        DrawCellEdge(hit, 1);
        if (ThreadPaletteSettings().ShowToolTips) {
            // Reached only on entering a cell, so moving about inside it doesn't postpone the tip.
            // TipTimer shows it when the delay runs out.
            SetTimer(Window(), kTipDelayTimer, kTipDelayMs, TipTimerAddress());
            m_tipDelayRunning = true;
        }
    }
    if (hit == -1 && m_tipDelayRunning) {
        KillTimer(Window(), kTipDelayTimer);
        m_tipDelayRunning = false;
    }
}

void ColorPalette::MouseDown(int16_t button, float, float) {
    // Reacts to the left button, and only when an earlier move has made a cell hot.
    if (button != 1 || m_hotCell == -1) return;
    // Buttons are repainted to shift their captions; swatches look the same when pressed and need
    // just the sunken edge.
    if (m_hotCell >= kNormalCell) DrawCell(m_hotCell, true);
    DrawCellEdge(m_hotCell, 2);
    m_pressedCell = m_hotCell;
    ShowTip(false);
}

void ColorPalette::MouseUp(float x, float y) {
    if (m_pressedCell != -1) {
        const int16_t cell = m_pressedCell;
        if (cell >= kNormalCell) DrawCell(cell, false);
        DrawCellEdge(cell, 1);
        // Releasing the button away from the pressed cell abandons the choice.
        if (IsCursorInCell(cell)) SelectCell(cell);
        // Cleared after SelectCell returns, so moves that arrive while the colour dialog is open
        // are still ignored.
        m_pressedCell = -1;
    }
    // The choice above may have closed the palette and led to its unloading, after which there is
    // no host to measure.
    if (!m_form->Loaded()) return;
    runtime::HostForm& host = m_form->Host();
    // A release outside closes the palette. If no cell was chosen, IsCanceled is still true from
    // Load.
    if (x < 0 || y < 0 || x > host.ScaleWidth() || y > host.ScaleHeight()) {
        ReleaseCapture();
        Close();
    } else if (m_form->Visible()) {
        // A palette that a choice has hidden keeps no capture: the next press is the picker's.
        SetCapture(Window());
    }
}

void ColorPalette::KeyDown(int16_t keyCode) {
    if (keyCode == VK_ESCAPE) Close();
}

// ---- Choosing ----

void ColorPalette::SelectCell(int index) {
    // Default, the 48 swatches and the recent colours all return the colour last painted in the
    // cell, so in system mode the result is an OLE system colour, not an RGB value.
    if (index < kNormalCell) {
        SelectedColor = CellAt(index).Color;
        IsCanceled = false;
        Close();
    } else if (index == kNormalCell || index == kSystemCell) {
        const bool system = index == kSystemCell;
        if (m_systemMode == system) return;
        // Set before the loop because DrawCell reads it to pick the colours. The palette stays
        // open after a mode switch.
        m_systemMode = system;
        for (int i = 2; i < kFirstRecentCell; ++i) DrawCell(i, false);
    } else {
        SelectedColor = ShowColorDialog();
        // After a cancelled dialog SelectedColor is left holding this marker, so IsCanceled must
        // be checked before the colour is used.
        if (SelectedColor == static_cast<OLE_COLOR>(-1)) {
            IsCanceled = true;
        } else {
            AddCustomColor(SelectedColor);
            IsCanceled = false;
        }
        Close();
    }
}

OLE_COLOR ColorPalette::ShowColorDialog() {
    // Cleared at every opening, so custom colours mixed in the dialog don't carry over to the next
    // one. The recent colours are kept separately by AddCustomColor.
    m_customColorBuffer.fill(0);
    const uint32_t bufferSize = static_cast<uint32_t>(sizeof m_customColorBuffer);
    // The record refers to its colour array by a 32-bit address, so both are placed in allocated
    // blocks and copied in and out. The array is 16 colours of 4 bytes, 64 bytes in all.
    ADDR32 buffer = kernel::AllocateBlock(bufferSize);
    ADDR32 record = kernel::AllocateBlock(sizeof(CHOOSECOLORA));
    // Stands for both a cancelled dialog and a failed allocation. A real RGB result has a zero top
    // byte and can't equal it.
    OLE_COLOR result = static_cast<OLE_COLOR>(-1);
    if (buffer != 0 && record != 0) {
        kernel::WriteMemory(buffer, m_customColorBuffer.data(), bufferSize);
        CHOOSECOLORA cc;
        cc.lStructSize = sizeof(CHOOSECOLORA);
        cc.hwndOwner = Window();
        auto app = std::dynamic_pointer_cast<runtime::intrinsics::AppObject>(
            runtime::intrinsics::Globals()->App());
        cc.hInstance = app ? static_cast<HWND>(app->hInstance()) : 0;
        cc.rgbResult = 0;
        cc.lpCustColors = buffer;
        cc.Flags = CC_FULLOPEN;
        kernel::Write(record, cc);
        // The dialog writes to the block, not to cc, so the chosen colour has to be read back from
        // there.
        if (ChooseColorA(record)) result = kernel::Read<CHOOSECOLORA>(record).rgbResult;
        kernel::ReadMemory(buffer, m_customColorBuffer.data(), bufferSize);
    }
    // Tested one by one, since one allocation may have succeeded where the other failed.
    if (record != 0) kernel::FreeBlock(record);
    if (buffer != 0) kernel::FreeBlock(buffer);
    return result;
}

void ColorPalette::AddCustomColor(OLE_COLOR colour) {
    auto& recent = RecentColors();
    int16_t& index = RecentColorIndex();
    if (index == 0) {
        recent.resize(1);
    } else if (recent.size() < kRecentSlots) {
        recent.resize(recent.size() + 1);
    }
    // Slots are filled in a ring. The first colour gives 0 % 8 + 1 = 1 and the eighth gives 8; the
    // ninth gives 8 % 8 + 1 = 1 and replaces the oldest. The list has already grown by then, so
    // index - 1 is within it. Equal colours aren't merged.
    index = static_cast<int16_t>(index % kRecentSlots + 1);
    recent[static_cast<size_t>(index - 1)] = colour;
}

// ---- Tips ----

void ColorPalette::TipTimer(HWND, UINT, UINT idEvent, DWORD) {
    if (idEvent == kTipDelayTimer) {
        // A tick already queued when the timer was stopped can still arrive; the flag filters it
        // out.
        if (!m_tipDelayRunning) return;
        ShowTip(true);
        // System timers repeat until killed, so the delay is stopped after its first tick.
        KillTimer(Window(), kTipDelayTimer);
        m_tipDelayRunning = false;
    } else if (idEvent == kTipHideTimer) {
        if (m_tipHideRunning) ShowTip(false);
    }
}

void ColorPalette::ShowTip(bool show) {
    if (!show) {
        // The tip form is just hidden and stays loaded for the next cell.
        if (m_tip->Loaded()) ShowWindow(static_cast<HWND>(m_tip->hWnd()), SW_HIDE);
        if (m_tipHideRunning) {
            KillTimer(Window(), kTipHideTimer);
            m_tipHideRunning = false;
        }
        // Stops a tip that is still waiting, so that none pops up after a press or after the
        // pointer has left the cell.
        if (m_tipDelayRunning) {
            KillTimer(Window(), kTipDelayTimer);
            m_tipDelayRunning = false;
        }
        return;
    }
    if (m_hotCell < 1 || m_hotCell > kCellCount) return;
    const std::string text = Cell(m_hotCell).TipText;
    // Standard colours have no tip text, so resting on them shows nothing.
    if (text.empty() || !m_tip->Loaded()) return;
    runtime::HostForm& tip = m_tip->Host();
    POINT cursor{};
    GetCursorPos(&cursor);
    // DT_CALCRECT draws nothing; it adjusts the rectangle to the size of the text, from which w
    // and h are taken.
    RECT measure{0, 0, Pixels(tip.Width(), runtime::TwipsPerPixelX()),
                 Pixels(tip.Height(), runtime::TwipsPerPixelY())};
    DrawTextA(static_cast<HDC>(tip.hDC()), text.c_str(), static_cast<int>(text.size()), &measure,
              DT_CALCRECT);
    const int w = measure.right - measure.left, h = measure.bottom - measure.top;
    const double tppX = runtime::TwipsPerPixelX(), tppY = runtime::TwipsPerPixelY();
    // Sized before it is drawn, so the persistent image holds the whole tip.
    m_tip->MoveTo(static_cast<float>((cursor.x + 2) * tppX),
                  static_cast<float>((cursor.y + 20) * tppY), static_cast<float>((w + 8) * tppX),
                  static_cast<float>((h + 6) * tppY));
    tip.Cls();
    HDC dc = static_cast<HDC>(tip.hDC());
    // The margins add 8 pixels across and 6 down: text of 60 by 14 gets a tip of 68 by 20, with
    // the caption centred in it.
    RECT box{0, 0, w + 8, h + 6};
    DrawCaption(dc, text, box);
    DrawEdge(dc, &box, BDR_RAISEDINNER, BF_RECT);
    m_tip->ZOrder(0);
    tip.Refresh();
    // Shown without activation, so the palette keeps the keyboard and Escape still reaches it.
    ShowWindow(static_cast<HWND>(m_tip->hWnd()), SW_SHOWNOACTIVATE);
    // The timer belongs to the palette's window, not the tip's, because TipTimerProc accepts ticks
    // for that window alone.
    SetTimer(Window(), kTipHideTimer, kTipHideMs, TipTimerAddress());
    m_tipHideRunning = true;
}

}  // namespace colpik
