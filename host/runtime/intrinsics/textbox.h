// TextBox: single or multi-line text with a caret, selection by mouse and keys, the clipboard
// keys and the edit context menu.
#pragma once

#include <string>
#include <vector>

#include "host/runtime/intrinsics/intrinsic.h"

namespace runtime::intrinsics {

class TextBox : public Intrinsic {
  public:
    TextBox();

    const std::string& Text() const { return m_text; }
    // Every write raises Change, an identical text included.
    void SetText(std::string text);
    // The anchor may lie on either side of the caret, so the smaller offset is the start: anchor 7
    // with caret 3 gives start 3 and length 4.
    int32_t SelStart() const { return std::min(m_anchor, m_caret); }
    void SetSelStart(int32_t start);
    int32_t SelLength() const { return std::abs(m_caret - m_anchor); }
    void SetSelLength(int32_t length);
    std::string SelText() const;
    void SetSelText(const std::string& text);
    int32_t MaxLength() const { return m_maxLength; }
    void SetMaxLength(int32_t length);
    bool Locked() const { return m_locked; }
    void SetLocked(bool on) { m_locked = on; }
    std::string PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(const std::string& c);
    int16_t Alignment() const { return m_alignment; }
    void SetAlignment(int16_t v);
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t v);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool on);
    int16_t ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(int16_t v);
    bool HideSelection() const { return m_hideSelection; }
    // The first line shown of a multi-line box.
    int TopLine() const { return m_topLine; }
    void SetHideSelection(bool on);

    // Stored for the reading order and the pointer over the box.
    bool RightToLeft() const { return m_rightToLeft; }
    void SetRightToLeft(bool on) { m_rightToLeft = on; }
    int16_t MousePointer() const { return m_mousePointer; }
    void SetMousePointer(int16_t pointer);  // 0..15 or 99, error 380 otherwise
    PictureRef MouseIcon() const { return m_mouseIcon; }
    void SetMouseIcon(const PictureRef& icon) { m_mouseIcon = icon; }

    // Link* members: stored; the methods are recorded ("LinkPoke", "LinkExecute cmd" ...)
    // since no conversation partner exists.
    const std::string& LinkTopic() const { return m_linkTopic; }
    void SetLinkTopic(std::string v) { m_linkTopic = std::move(v); }
    const std::string& LinkItem() const { return m_linkItem; }
    void SetLinkItem(std::string v) { m_linkItem = std::move(v); }
    int16_t LinkMode() const { return m_linkMode; }
    void SetLinkMode(int16_t v);
    int16_t LinkTimeout() const { return m_linkTimeout; }
    void SetLinkTimeout(int16_t v) { m_linkTimeout = v; }
    void LinkExecute(const std::string& command);
    void LinkPoke();
    void LinkRequest();
    void LinkSend();
    const std::vector<std::string>& LinkRecord() const { return m_linkRecord; }

    // The edit commands of the keys and the context menu.
    void Copy();
    void Cut();
    void Paste();

    // Class needs no instance, while Describe reaches the same descriptor through a base
    // reference.
    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    DWORD WindowStyle() const override { return WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP; }
    DWORD WindowExStyle() const override;
    float DefaultWidth() const override { return 1215; }
    float DefaultHeight() const override { return 285; }
    void Draw(HDC dc, const RECT& box) override;
    void OnKeyDown(int16_t keyCode, int16_t shift) override;
    void OnChar(int16_t keyAscii) override;
    void OnMouse(UINT msg, WPARAM wparam, int x, int y) override;
    void OnFocus(bool gained) override;
    LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
    bool ClicksOnRelease() const override { return true; }
    // Read from the property at each call, so turning MultiLine off also gives up the claim on
    // Enter.
    bool WantsEnter() const override { return m_multiLine; }

  private:
    // A run of the text as offset and count, not a copy: start 6 with length 5 covers offsets 6 to
    // 10. It means something only for the text and width it was computed from.
    struct Line {
        int32_t start;
        int32_t length;
    };
    // The text as shown (PasswordChar in place of every character).
    std::string Shown() const;
    std::vector<Line> Lines(HDC dc, int width) const;
    int LineOf(const std::vector<Line>& lines, int32_t pos) const;
    int32_t PositionAt(int x, int y);
    POINT CaretPoint(HDC dc, const std::vector<Line>& lines, int32_t pos) const;
    int LineX(HDC dc, const Line& line, int width) const;
    int Extent(HDC dc, int32_t start, int32_t length) const;
    RECT TextArea() const;
    int LineHeight(HDC dc) const;
    void Replace(const std::string& text);
    void MoveCaret(int32_t pos, bool extend);
    void ScrollToCaret();
    void ShowContextMenu(int screenX, int screenY);
    // A multi-line box with ScrollBars 2 or 3 keeps a vertical bar at its right.
    bool HasVerticalBar() const { return m_multiLine && (m_scrollBars == 2 || m_scrollBars == 3); }
    RECT VerticalBar() const;
    void ScrollLines(int delta);
    void DrawVerticalBar(HDC dc);
    // Counts the chars of the string, cast to the signed type of the caret and anchor so that they
    // compare without mixing signedness.
    int32_t Length() const { return static_cast<int32_t>(m_text.size()); }

    std::string m_text;
    int32_t m_anchor = 0;
    int32_t m_caret = 0;
    int32_t m_maxLength = 0;
    bool m_locked = false;
    std::string m_passwordChar;
    int16_t m_alignment = 0;
    int16_t m_borderStyle = 1;
    bool m_multiLine = false;
    int16_t m_scrollBars = 0;
    bool m_hideSelection = true;
    bool m_focused = false;
    bool m_dragging = false;
    int m_scrollX = 0;
    int m_topLine = 0;
    std::string m_linkTopic, m_linkItem;
    int16_t m_linkMode = 0;
    int16_t m_linkTimeout = 50;
    std::vector<std::string> m_linkRecord;
    bool m_rightToLeft = false;
    int16_t m_mousePointer = 0;
    PictureRef m_mouseIcon;
};

}  // namespace runtime::intrinsics
