// ZidurUzirUdo: an owner-drawn list box that paints every pixel of itself (gradient or picture
// background, curved corners with a border ring, a gradient selection bar, an optional check-box
// column) and carries a scroll bar of its own.
//
// The code is split by concern: store.cpp (the items and the list methods), drawing.cpp
// (gradients, background, region, back buffer), rows.cpp (rows and items), input.cpp (handlers
// and window messages), selection.cpp (mouse selection), keys.cpp (keyboard navigation),
// scrollbar.cpp, properties.cpp (accessors, colour sets, themes, storage) and members.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/subclass.h"
#include "host/platform/gdi/gdi.h"
#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/usercontrol.h"

namespace zidur {

// SelectionOptions
enum Selection : int32_t { kSelectNone = 0, kSelectSimple = 1, kSelectExtended = 2 };
// ListItemOptions
enum ItemStyle : int32_t { kStandard = 0, kCheckBox = 1 };
// PictureModeOptions
enum PictureModeValue : int32_t { kPictureNormal = 0, kPictureStretch = 1, kPictureTiled = 2 };

// Event ids of the event interface.
constexpr int32_t kEventClick = 1;
constexpr int32_t kEventDblClick = 2;
constexpr int32_t kEventKeyDown = 3;
constexpr int32_t kEventKeyPress = 4;
constexpr int32_t kEventKeyUp = 5;
constexpr int32_t kEventMouseDown = 6;
constexpr int32_t kEventMouseMove = 7;
constexpr int32_t kEventMouseUp = 8;
constexpr int32_t kEventResize = 9;
constexpr int32_t kEventMouseEnter = 10;
constexpr int32_t kEventMouseLeave = 11;

constexpr int kMaxRows = 100;
constexpr int kBarWidth = 15;

// The values every drawing routine reads, filled from the normal or the disabled properties.
struct ColorSet {
    OLE_COLOR arrowDown = 0, arrowUp = 0, back1 = 0, back2 = 0, border = 0, button1 = 0,
              button2 = 0, checkArrow = 0, checkBox = 0, focusRect = 0;
    runtime::PictureRef picture;
    int32_t pictureMode = 0;
    OLE_COLOR sel1 = 0, sel2 = 0, selText = 0, text = 0, thumbBorder = 0, thumb1 = 0, thumb2 = 0,
              track1 = 0, track2 = 0;
};

// A 32-bit bottom-up bitmap of a gradient.
struct GradientBitmap {
    BITMAPINFO info{};
    std::vector<uint32_t> pixels;
    int Width() const { return info.bmiHeader.biWidth; }
    int Height() const { return info.bmiHeader.biHeight; }
};

// Fills `bitmap` with a W x H gradient from colour 1 to colour 2 (RGB) at `angle` degrees; a
// size below 1 leaves it as it was.
void BuildGradient(int32_t width, int32_t height, COLORREF colour1, COLORREF colour2, float angle,
                   bool middleOut, GradientBitmap& bitmap);

// One item: its text, its data and its selected (or checked) flag.
struct Item {
    std::string text;
    int32_t data = 0;
    int16_t selected = 0;
};

class ZidurUzirUdo : public runtime::UserControl {
  public:
    ZidurUzirUdo();
    ~ZidurUzirUdo() override;

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Methods ----
    void SubclassProc(bool bBefore, int16_t& bHandled, int32_t& lReturn, int32_t& lng_hWnd,
                      int32_t& uMsg, int32_t& wParam, int32_t& lParam);
    void DisplayFrom(int32_t itemIndex);
    int32_t FindIndex(std::string sStringToMatch, bool& caseSensitive);
    int32_t MouseOverIndex(float yPos);
    void RefreshList();  // the Refresh method: shows the persistent image
    void AddItem(std::string itemToAdd, int32_t index);
    void RemoveItem(int32_t index);
    void Clear();

    // ---- Properties (properties.cpp) ----
    float BackAngle() const { return m_backAngle; }
    void SetBackAngle(float value);
    bool BackMiddleOut() const { return m_backMiddleOut; }
    void SetBackMiddleOut(bool value);
    int16_t BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int16_t value);
    int32_t CurveBottomLeft() const { return m_curveBottomLeft; }
    void SetCurveBottomLeft(int32_t value);
    int32_t CurveBottomRight() const { return m_curveBottomRight; }
    void SetCurveBottomRight(int32_t value);
    int32_t CurveTopLeft() const { return m_curveTopLeft; }
    void SetCurveTopLeft(int32_t value);
    int32_t CurveTopRight() const { return m_curveTopRight; }
    void SetCurveTopRight(int32_t value);
    runtime::PictureRef DisPicture() const { return m_disabled.picture; }
    void SetDisPicture(runtime::PictureRef value);
    bool ListEnabled() const { return m_enabled; }
    void SetListEnabled(bool value);
    int32_t Hwnd() const { return hWnd(); }
    int32_t Hdc() { return hDC(); }
    runtime::PictureRef NormalPicture() const { return m_normal.picture; }
    void SetNormalPicture(runtime::PictureRef value);
    std::string List(int32_t index) const;
    int32_t ItemData(int32_t index) const;
    void SetItemData(int32_t index, int32_t& value);
    bool Selected(int32_t index) const;
    void SetSelected(int32_t index, bool& value);
    int32_t ListIndex() const { return m_listIndex; }
    void SetListIndex(int32_t value);
    int32_t ListCount() const { return m_listCount; }
    runtime::FontRef ListFont() const { return m_listFont; }
    void SetListFont(runtime::FontRef value);
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool value);
    bool RedrawFlag() const;
    void SetRedrawFlag(bool value);
    int32_t MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(int32_t value);
    int32_t Style() const { return m_style; }
    void SetStyle(int32_t value);
    int32_t SelCount() const { return m_selCount; }
    void SetSelCount(int32_t value);
    int32_t DblClickBehavior() const { return m_dblClickBehavior; }
    void SetDblClickBehavior(int32_t value);
    int32_t NewIndex() const { return m_newIndex; }
    void SetNewIndex(int32_t value);
    int32_t PictureMode() const;
    void SetPictureMode(int32_t value);
    int32_t CheckStyle() const { return m_checkStyle; }
    void SetCheckStyle(int32_t value);
    bool DragEnabled() const { return m_dragEnabled; }
    void SetDragEnabled(bool value);
    OLE_COLOR TrackClickColor1() const { return m_trackClick1; }
    void SetTrackClickColor1(OLE_COLOR value);
    OLE_COLOR TrackClickColor2() const { return m_trackClick2; }
    void SetTrackClickColor2(OLE_COLOR value);
    int32_t Theme() const { return m_theme; }
    void SetTheme(int32_t value);
    bool SortAsNumeric() const { return m_sortAsNumeric; }
    void SetSortAsNumeric(bool value);
    int32_t TopIndex() const { return m_topIndex; }
    void SetTopIndex(int32_t value);
    int32_t DisPictureMode() const { return m_disabled.pictureMode; }
    void SetDisPictureMode(int32_t value);

    // The colours of the normal and disabled sets, addressed by their entry (members.cpp builds
    // one accessor pair per entry).
    enum class Colour : uint8_t {
        ArrowDown,
        ArrowUp,
        Back1,
        Back2,
        Border,
        Button1,
        Button2,
        CheckArrow,
        CheckBox,
        FocusRect,
        Sel1,
        Sel2,
        SelText,
        Text,
        ThumbBorder,
        Thumb1,
        Thumb2,
        Track1,
        Track2,
    };
    OLE_COLOR NormalColour(Colour which) const;
    void SetNormalColour(Colour which, OLE_COLOR value);
    OLE_COLOR DisabledColour(Colour which) const;
    void SetDisabledColour(Colour which, OLE_COLOR value);
    // The property's name: the normal one or its disabled twin.
    static const char* ColourName(Colour which, bool disabled);

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;
    void Click() override;
    void DblClick() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void KeyDown(int16_t& keyCode, int16_t shift) override;
    void KeyPress(int16_t& keyAscii) override;
    void KeyUp(int16_t& keyCode, int16_t shift) override;

    // ---- Instance state, for tests ----
    const std::vector<Item>& Items() const { return m_items; }
    int32_t FirstVisible() const { return m_firstVisible; }
    int32_t LastVisible() const { return m_lastVisible; }
    int32_t RowsPerPage() const { return m_rowsPerPage; }
    int32_t LineHeight() const { return m_lineHeight; }
    int32_t RowTop(int row) const { return m_rowTop[row]; }
    int32_t CaretIndex() const { return m_caretIndex; }
    int32_t CurrentIndex() const { return m_currentIndex; }
    bool ScrollBarVisible() const { return m_scrollBarVisible; }
    int32_t ThumbHeight() const { return m_thumbHeight; }
    RECT ThumbRect() const { return m_thumbRect; }
    bool Subclassed() const { return m_subclass.HasEntryTable(); }
    bool HasFocus() const { return m_hasFocus; }
    HDC BufferDC() const { return m_bufferDC; }
    const GradientBitmap& BackGradient() const { return m_backGradient; }
    // Heap bytes the item store holds (its slots and the texts kept outside them).
    size_t StoreBytes() const;

  private:
    // Item store (store.cpp).
    int32_t SortedPosition(const std::string& text) const;
    void ShiftAfterInsert(int32_t position);
    bool SelectsFromZero() const;  // CheckBox style or a multiple selection

    // Drawing engine (drawing.cpp).
    void RebuildAll();
    void Redraw();
    void BuildAllGradients();
    void BuildBackGradient();
    void BuildSelGradient();
    void BuildTrackGradients();
    void BuildTrackBarGradient();
    void BuildTrackClickGradient();
    void BuildButtonGradient();
    void BuildThumbGradient();
    void DrawBackground();
    void DrawPicture();
    void StretchPicture();
    static COLORREF TranslateColor(OLE_COLOR colour);
    static bool HasPicture(const runtime::PictureRef& picture);
    bool CreateTileBrush(const runtime::PictureRef& picture);
    void FillTiled(HDC dc, int left, int top, int right, int bottom);
    void DeleteTileBrush();
    void ApplyCurvedRegion();
    void DrawFrame(int left, int top, int right, int bottom, OLE_COLOR colour);
    void CreateBackBuffer();
    bool HasBackBuffer() const { return m_bufferDC != 0; }
    void DestroyBackBuffer();
    void Blit(const GradientBitmap& bitmap, HDC dc, int x, int y, int w, int h, int sx, int sy,
              int sw, int sh);
    HDC SurfaceDC() { return static_cast<HDC>(hDC()); }
    int Border() const { return m_borderWidth > 0 ? m_borderWidth : 0; }
    int SW() const;  // CLng(ScaleWidth)
    int SH() const;

    // Rows (rows.cpp).
    void LayoutRows();
    int32_t FindRowAtY(float y) const;
    void RedrawList(float thumbOffset = -1);
    void DrawItem(int32_t index, bool highlight, bool focus);
    void DrawCheckBox(int row, bool checked);
    void DrawCheckArrow(int top);
    void DrawCheckTick(int top);
    void DrawCheckX(int top);
    void DrawFocusFrame(int row);
    bool IsIndexVisible(int32_t index) const;
    int32_t GetRowOfIndex(int32_t index) const;
    bool IsInList(float x, float y) const;
    int32_t RowPitch() const;
    int32_t CheckTop(int row) const;
    bool Flag(int32_t index) const;

    // Life cycle and input (input.cpp).
    void SubclassOwnWindow();
    void TrackMouseLeave(HWND hwnd);

    // Selection (selection.cpp).
    void ClickCheckMode();
    void ClickNoneMode();
    void ClickSimpleMode();
    void ClickExtendedMode();
    void UnhighlightCurrent(bool keep);
    bool AutoScrollAtEdge();
    void DragSelect();
    void DragCheckMode();
    void DragNoneMode();
    void DragSimpleMode();
    void DragExtendedMode();
    int32_t DragTarget();
    void ClassifyPoint(float x, float y);
    void SelectCurrent();
    void SelectSingle();
    void SelectAdd();
    void SelectExtend(bool count);
    void SetSelectedRange(int32_t first, int32_t last, bool value);
    void RecountSelected();
    void SetFlag(int32_t index, bool value);
    void ClearAll() { SetSelectedRange(0, m_listCount - 1, false); }
    // 0 check mode, 1 single, 2 simple, 3 extended, -1 none of them.
    int Mode() const;

    // Keys (keys.cpp).
    void HandlePageUpKey();
    void HandlePageDownKey();
    void MoveByPage(bool down);
    void HandleEndKey();
    void HandleHomeKey();
    void HandleLineUpKey();
    void HandleLineDownKey();
    void HandleSpaceKey();
    void CalcPageUpRange();
    void CalcPageDownRange();
    void CalcEndRange();
    void CalcHomeRange();
    void EnsureCaretVisible();
    bool KeysAllowed() const;
    void RepaintCaret(bool redrawAll);

    // Scroll bar (scrollbar.cpp).
    void ScrollLineUp();
    void ScrollLineDown();
    void ScrollPageUp();
    void ScrollPageDown();
    void ScrollWithRepeat(int32_t delta);
    void DrawScrollBar(float position);
    void CalcScrollBarRects();
    bool IsAboveThumb(float y) const { return y < m_thumbRect.top; }
    void DrawThumb(float position);
    int32_t CalcThumbTop();
    void DrawTrack();
    void DrawScrollButton(int which);
    void DrawScrollArrow(int which);
    int32_t CalcTrackHeight() const;
    int32_t CalcThumbHeight();
    void DragThumb();
    bool JumpThumbToEnd();
    bool IsInScrollColumn(float x) const;
    bool IsOnThumb(float x, float y) const;
    bool IsOnTrack(float x, float y) const;
    bool IsOnUpButton(float x, float y) const;
    bool IsOnDownButton(float x, float y) const;
    int BarLeft() const;
    // One round of a press loop; false when the press is over for the loop (released, lost,
    // or the control gone).
    bool PumpRound();
    bool PressGone() const;

    // Colour sets and storage (properties.cpp).
    void ApplyEnabledColors() { m_active = m_normal; }
    void ApplyDisabledColors() { m_active = m_disabled; }
    void ApplyDefaults();
    void Changed(const char* name) { PropertyChanged(name); }
    bool UserModeNow() const;
    void DesignOnly();   // 382 at run time
    void RunTimeOnly();  // 387 in the designer
    void CheckSubscript(int32_t index) const;
    void AfterBackPut();
    void AfterRowColourPut();
    OLE_COLOR& NormalField(Colour which);
    OLE_COLOR& DisabledField(Colour which);
    static OLE_COLOR& Field(ColorSet& set, Colour which);

    // Item store.
    std::vector<Item> m_items;  // ListCount + 1 entries: the last is a spare
    int32_t m_listCount = 0;
    int32_t m_newIndex = 0;

    // Visible range and rows.
    int32_t m_firstVisible = 0;
    int32_t m_lastVisible = 0;
    int32_t m_topIndex = 0;
    int32_t m_rowsPerPage = 0;
    std::array<int32_t, kMaxRows> m_rowTop{};
    int32_t m_lineHeight = 0;
    int32_t m_textLeft = 0;
    bool m_isWinNT = false;

    // Selection and keys.
    int32_t m_listIndex = 0;
    int32_t m_selCount = 0;
    int32_t m_caretIndex = 0;
    int32_t m_currentIndex = 0;
    int32_t m_shiftAnchor = 0;
    int32_t m_rangeStart = 0;
    int32_t m_rangeEnd = 0;
    int32_t m_lastDragIndex = 0;
    bool m_ctrlDown = false;
    bool m_shiftDown = false;

    // Scroll bar.
    bool m_scrollBarVisible = false;
    int32_t m_trackHeight = 0;
    int32_t m_thumbHeight = 0;
    int32_t m_thumbTop = 0;
    bool m_thumbSizeDirty = false;
    RECT m_upButtonRect{}, m_downButtonRect{}, m_trackRect{}, m_thumbRect{};
    int32_t m_thumbCentreMin = 0;
    int32_t m_thumbCentreMax = 0;
    int32_t m_pressedPart = 0;
    int32_t m_hitPart = 0;
    bool m_onCheckColumn = false;
    bool m_buttonHeld = false;
    bool m_thumbDragging = false;
    float m_thumbDragStartY = 0;
    float m_thumbGrabOffset = 0;
    bool m_autoScrolling = false;

    // Drawing.
    ColorSet m_active;
    GradientBitmap m_backGradient, m_selGradient, m_trackBarGradient, m_trackClickGradient,
        m_buttonGradient, m_thumbGradient;
    HDC m_bufferDC = 0;
    HBITMAP m_bufferBitmap = 0;
    HGDIOBJ m_bufferOldBitmap = 0;
    HBRUSH m_tileBrush = 0;
    bool m_copyBackPending = false;

    // Window, focus and pointer.
    common::Subclasser m_subclass;
    bool m_mouseInside = false;
    bool m_hasFocus = false;
    bool m_rightButtonDown = false;
    float m_mouseX = 0;
    float m_mouseY = 0;

    // Properties.
    ColorSet m_normal;
    ColorSet m_disabled;
    OLE_COLOR m_trackClick1 = 0, m_trackClick2 = 0;
    float m_backAngle = 0;
    bool m_backMiddleOut = false;
    int16_t m_borderWidth = 0;
    int32_t m_curveTopLeft = 0, m_curveTopRight = 0, m_curveBottomLeft = 0, m_curveBottomRight = 0;
    bool m_enabled = false;
    bool m_redrawFlag = false;
    bool m_sorted = false;
    bool m_sortAsNumeric = false;
    bool m_dragEnabled = false;
    bool m_storedDragEnabled = false;
    int32_t m_style = 0;
    int32_t m_multiSelect = 0;
    int32_t m_checkStyle = 0;
    int32_t m_dblClickBehavior = 0;
    int32_t m_theme = 0;
    runtime::FontRef m_listFont;
};

}  // namespace zidur
