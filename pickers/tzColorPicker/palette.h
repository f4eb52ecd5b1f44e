// fzColPikColorPalette: the borderless palette the colour picker shows modally under itself. It
// paints 60 cells of its own (Default, 48 colours or the system colours, 8 recent colours,
// Normal, System and More Colors), tracks the pointer under its capture, shows delayed tips on
// fzColPikTip through two system timers, and reports the choice in SelectedColor and IsCanceled.
//
// mzColPikCommon is the per-thread state the pickers and the palette share: the settings of the
// drop in progress and the recent colours, which every picker on the thread sees and nobody
// stores; and TipTimerProc, the tip timers' callback.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/ole/olecolor.h"
#include "host/platform/win32_types.h"
#include "host/runtime/intrinsics/form.h"

namespace colpik {

// ---- mzColPikCommon (per thread) ----

struct PaletteSettings {
    OLE_COLOR DefaultColor = 0xFFFFFF;
    std::string DefaultCaption = "Default";
    std::string MoreColorsCaption = "More Colors...";
    bool ShowDefault = true;
    bool ShowCustomColors = true;
    bool ShowMoreColors = true;
    bool ShowSysColorButton = true;
    bool ShowToolTips = true;
};

constexpr int kRecentSlots = 8;

PaletteSettings& ThreadPaletteSettings();
// Slots 1..8 as indexes 0..7; empty until the first colour from the dialog.
std::vector<OLE_COLOR>& RecentColors();
// The slot of the last stored recent colour; 0 for none yet.
int16_t& RecentColorIndex();
// The tip timers' callback: hands the tick to the thread's palette.
void TipTimerProc(HWND hwnd, UINT uMsg, UINT idEvent, DWORD dwTime);

// ---- fzColPikColorPalette ----

constexpr int kCellCount = 60;
constexpr int kDefaultCell = 1;
constexpr int kFirstRecentCell = 50;
constexpr int kNormalCell = 58;
constexpr int kSystemCell = 59;
constexpr int kMoreColorsCell = 60;
constexpr UINT kTipDelayTimer = 1;
constexpr UINT kTipHideTimer = 2;
constexpr UINT kTipDelayMs = 1000;
constexpr UINT kTipHideMs = 4000;
constexpr int kPaletteWidth = 143;

struct PaletteCell {
    OLE_COLOR Color = 0;
    RECT CellRect{};
    std::string TipText;
};

class ColorPalette : public std::enable_shared_from_this<ColorPalette> {
  public:
    // A palette not loaded yet: Form()->Load() lays it out from the thread's settings.
    static std::shared_ptr<ColorPalette> Create();
    // The thread's loaded palette, or nullptr.
    static std::shared_ptr<ColorPalette> Current();

    runtime::intrinsics::FormRef Form() const { return m_form; }
    runtime::intrinsics::FormRef TipForm() const { return m_tip; }

    OLE_COLOR SelectedColor = 0;
    bool IsCanceled = true;
    void TipTimer(HWND hwnd, UINT uMsg, UINT idEvent, DWORD dwTime);

    // ---- State, for tests ----
    const PaletteCell& Cell(int index) const { return m_cells[static_cast<size_t>(index - 1)]; }
    int16_t HotCell() const { return m_hotCell; }
    int16_t PressedCell() const { return m_pressedCell; }
    bool SystemMode() const { return m_systemMode; }
    bool TipDelayRunning() const { return m_tipDelayRunning; }
    bool TipHideRunning() const { return m_tipHideRunning; }

  private:
    void OnEvent(const std::string& event, runtime::CallArgs args);
    void Load();
    void Unload();
    void KeyDown(int16_t keyCode);
    void MouseDown(int16_t button, float x, float y);
    void MouseMove(float x, float y);
    void MouseUp(float x, float y);

    // Lays out and paints the cells shown; returns the height they take (pixels).
    int LayoutCells();
    void DrawSeparator(int top);
    void DrawCell(int index, bool pressed);
    void DrawCellEdge(int index, int state);
    void SelectCell(int index);
    bool IsCursorInCell(int index) const;
    OLE_COLOR ShowColorDialog();
    void AddCustomColor(OLE_COLOR colour);
    void ShowTip(bool show);
    // The first shown cell whose rectangle holds the point, edges included; -1 for none.
    int16_t HitTest(int x, int y) const;
    void Close();
    PaletteCell& CellAt(int index) { return m_cells[static_cast<size_t>(index - 1)]; }
    HWND Window() const { return static_cast<HWND>(m_form->hWnd()); }

    runtime::intrinsics::FormRef m_form;
    runtime::intrinsics::FormRef m_tip;
    std::array<PaletteCell, kCellCount> m_cells{};
    int16_t m_hotCell = -1;
    int16_t m_pressedCell = -1;
    bool m_systemMode = false;
    bool m_tipDelayRunning = false;
    bool m_tipHideRunning = false;
    std::array<COLORREF, 16> m_customColorBuffer{};
};

// The frame colour of every swatch.
constexpr OLE_COLOR kGrayText = 0x80000011;

// The RGB of an OLE colour (system colours translated now); the low three bytes when the value
// names no colour.
COLORREF RgbOf(OLE_COLOR colour);
// A rectangle filled, or framed one pixel, with an OLE colour; the brush is deleted at once.
void FillWith(HDC dc, const RECT& rect, OLE_COLOR colour);
void FrameWith(HDC dc, const RECT& rect, OLE_COLOR colour);

}  // namespace colpik
