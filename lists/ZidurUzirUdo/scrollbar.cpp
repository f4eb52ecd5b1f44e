// The scroll bar: geometry, drawing from the prepared gradients, hit tests, the line and page
// actions with their auto-repeat loop, the thumb drag and the wheel.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/base/numbers.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/ole/olecolor.h"
#include "host/platform/user/user.h"
#include "host/runtime/pressloop.h"
#include "lists/ZidurUzirUdo/listbox.h"

namespace zidur {

namespace {

constexpr uint32_t kFirstRepeatMs = 400;
constexpr uint32_t kRepeatMs = 50;
constexpr uint32_t kPollMs = 25;

int Round(double value) {
    return base::CLng(value);
}

}  // namespace

int ZidurUzirUdo::BarLeft() const {
    return Round(ScaleWidth() - kBarWidth - Border());
}

// ---- size and position of the thumb ----

int32_t ZidurUzirUdo::CalcThumbHeight() {
    // The thumb takes the visible rows' share of the track: 10 rows of 100 on a track of 200 give
    // 20, made odd as 19. RedrawList shows the bar just for a count above m_rowsPerPage, so a
    // visible bar has no zero divisor.
    const float share = static_cast<float>(m_rowsPerPage) / static_cast<float>(m_listCount);
    int32_t h = static_cast<int32_t>(std::floor(static_cast<double>(share) * m_trackHeight));
    if (h < 9) {
        h = 9;
    } else if (h % 2 == 0) {
        --h;
    }
    m_thumbSizeDirty = false;
    return h;
}

int32_t ZidurUzirUdo::CalcThumbTop() {
    const double bw = Border(), sh = ScaleHeight();
    // DragThumb measures its travel with these two limits, so they are set before the early
    // returns for the ends.
    m_thumbCentreMin = Round(bw + 15 + m_thumbHeight / 2.0 + 1);
    m_thumbCentreMax = Round(sh - bw - 15 - m_thumbHeight / 2.0 + 1);
    // Both ends are placed directly, so the scaled formula's rounding leaves no gap at a button.
    // In between the thumb moves in proportion: 100 items and 10 rows give 90 steps, and
    // m_firstVisible 45 puts it halfway.
    if (m_firstVisible == 0) return static_cast<int32_t>(bw) + 15;
    if (m_lastVisible == m_listCount - 1) return Round(sh - bw - m_thumbHeight - 15);
    const int32_t spread = m_listCount - m_rowsPerPage;
    if (spread <= 0) return static_cast<int32_t>(bw) + 15;
    const float s =
        static_cast<float>(static_cast<double>(m_thumbCentreMax - m_thumbCentreMin) / spread);
    const float offset = static_cast<float>(static_cast<double>(s) * m_firstVisible);
    return Round(offset + m_thumbCentreMin - m_thumbHeight / 2.0);
}

// ---- drawing ----

void ZidurUzirUdo::DrawScrollBar(float position) {
    if (!m_scrollBarVisible) return;
    // The track comes first: it settles the thumb's size and m_thumbTop, which DrawThumb reads,
    // and it would paint over a thumb drawn earlier.
    DrawTrack();
    DrawScrollButton(1);
    DrawScrollButton(2);
    DrawThumb(position);
    CalcScrollBarRects();
}

void ZidurUzirUdo::DrawTrack() {
    if (!m_scrollBarVisible) return;
    // The thumb's size is needed for its position (its first drawing after a count change).
    if (m_thumbSizeDirty) m_thumbHeight = CalcThumbHeight();
    m_thumbTop = CalcThumbTop();
    const int x = BarLeft(), bw = Border();
    const int sourceWidth = Round(ScaleWidth() - kBarWidth - bw);
    HDC dc = SurfaceDC();
    const int trackBottom = Round(ScaleHeight() - bw - 15);  // the down button's top
    auto clipped = [&](int top, int height) { return std::min(height, trackBottom - top); };
    Blit(m_trackBarGradient, dc, x, bw + 15, kBarWidth, clipped(bw + 15, m_trackHeight), 0, 0,
         sourceWidth, m_trackHeight);
    // Part 2 is the track above the thumb and part 3 the track below it; the pressed stretch is
    // painted over the plain track.
    if (m_pressedPart == 2) {
        const int height = m_thumbRect.top - m_thumbHeight - 7;
        Blit(m_trackClickGradient, dc, x, bw + 15, kBarWidth, clipped(bw + 15, height), 0, 0,
             sourceWidth, m_trackHeight);
    } else if (m_pressedPart == 3) {
        const int top = m_thumbTop + m_thumbHeight;
        Blit(m_trackClickGradient, dc, x, top, kBarWidth,
             clipped(top, Round(ScaleHeight() - m_thumbTop - m_thumbHeight - 15)), 0, 0,
             sourceWidth, m_trackHeight);
    }
}

void ZidurUzirUdo::DrawScrollButton(int which) {
    if (!m_scrollBarVisible) return;
    const int x = BarLeft(), bw = Border();
    const int sourceWidth = Round(ScaleWidth() - kBarWidth - bw);
    if (which == 1) {
        Blit(m_buttonGradient, SurfaceDC(), x, bw, kBarWidth, kBarWidth, 0, 0, sourceWidth,
             kBarWidth);
        DrawScrollArrow(1);
    } else if (which == 2) {
        Blit(m_buttonGradient, SurfaceDC(), x, Round(ScaleHeight() - bw - 15), kBarWidth, kBarWidth,
             0, 0, sourceWidth, kBarWidth);
        DrawScrollArrow(2);
    }
}

void ZidurUzirUdo::DrawScrollArrow(int which) {
    const int bw = Border();
    const int x0 = Round(ScaleWidth() - 15 - bw + 3);
    int y0, dy;
    OLE_COLOR colour;
    if (which == 1) {
        y0 = bw + 9;
        dy = -1;
        // A press on the up button is part 5, one on the down button part 4.
        colour = m_pressedPart == 5 ? m_active.arrowDown : m_active.arrowUp;
    } else {
        y0 = Round(ScaleHeight() - bw - 15 + 6);
        dy = 1;
        colour = m_pressedPart == 4 ? m_active.arrowDown : m_active.arrowUp;
    }
    HDC dc = SurfaceDC();
    HPEN pen = CreatePen(PS_SOLID, 1, TranslateColor(colour));
    HGDIOBJ old = SelectObject(dc, pen);
    // LineTo leaves out its end point, so the lines are 9, 7, 5, 3 and 1 pixels long. With dy -1
    // they climb from the base to the tip, with 1 they descend.
    for (int k = 0; k <= 4; ++k) {
        MoveToEx(dc, x0 + k, y0 + k * dy, nullptr);
        ::LineTo(dc, x0 + 9 - k, y0 + k * dy);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

void ZidurUzirUdo::DrawThumb(float position) {
    if (m_thumbSizeDirty) m_thumbHeight = CalcThumbHeight();
    int t;
    // A position of -1 takes the place computed from the visible rows. Otherwise it is the
    // pointer's distance from the thumb's top: m_mouseY 120 and position 6 put the top at 114,
    // then held between the buttons. The upper limit is applied last and wins on a short track.
    if (position == -1) {
        t = m_thumbTop;
    } else {
        t = Round(m_mouseY - position);
        if (t + m_thumbHeight > m_downButtonRect.top) t = m_downButtonRect.top - m_thumbHeight;
        if (t <= m_upButtonRect.bottom) t = m_upButtonRect.bottom + 1;
    }
    const int x = BarLeft();
    // Right and bottom are the last pixels inside, which is why the hit tests compare with <=.
    m_thumbRect = RECT{x, t, x + 14, t + m_thumbHeight - 1};
    // A track shorter than the thumb shows only the part of it on the track.
    const int trackBottom = Round(ScaleHeight() - Border() - 15);
    const int height = std::min(m_thumbHeight, trackBottom - t);
    Blit(m_thumbGradient, SurfaceDC(), x, t, kBarWidth, height, 0, 0,
         Round(ScaleWidth() - kBarWidth - Border()), m_thumbHeight);
    if (height == m_thumbHeight) {
        DrawFrame(m_thumbRect.left + 1, m_thumbRect.top, m_thumbRect.right, m_thumbRect.bottom,
                  m_active.thumbBorder);
    } else if (height > 0) {
        DrawFrame(m_thumbRect.left + 1, m_thumbRect.top, m_thumbRect.right, t + height,
                  m_active.thumbBorder);
    }
}

void ZidurUzirUdo::CalcScrollBarRects() {
    const int x = BarLeft(), bw = Border();
    const int downTop = Round(ScaleHeight() - bw - 15);
    // The three areas meet without overlap: at height 232 and border 1 the up button covers y 1 to
    // 15, the track 16 to 215 and the down button 216 to 230.
    m_upButtonRect = RECT{x, bw, x + 14, bw + 14};
    m_downButtonRect = RECT{x, downTop, x + 14, downTop + 14};
    m_trackRect = RECT{x, bw + 15, x + 14, Round(ScaleHeight() - bw - 15 - 1)};
}

// ---- hit tests ----

bool ZidurUzirUdo::IsInScrollColumn(float x) const {
    return m_scrollBarVisible && m_trackRect.left <= x && x <= m_trackRect.right;
}

bool ZidurUzirUdo::IsOnThumb(float x, float y) const {
    return m_scrollBarVisible && m_thumbRect.top <= y && y <= m_thumbRect.bottom &&
           m_thumbRect.left <= x && x <= m_thumbRect.right;
}

bool ZidurUzirUdo::IsOnTrack(float x, float y) const {
    return IsInScrollColumn(x) && m_trackRect.top <= y && y <= m_trackRect.bottom &&
           !IsOnThumb(x, y);
}

bool ZidurUzirUdo::IsOnUpButton(float x, float y) const {
    return IsInScrollColumn(x) && m_upButtonRect.top <= y && y <= m_upButtonRect.bottom;
}

bool ZidurUzirUdo::IsOnDownButton(float x, float y) const {
    return IsInScrollColumn(x) && m_downButtonRect.top <= y && y <= m_downButtonRect.bottom;
}

// ---- line and page actions ----

void ZidurUzirUdo::ScrollLineUp() {
    // The first step is made at once; ScrollWithRepeat then pumps messages until the press ends or
    // the target item shows. The call can therefore last as long as the button is held, and the
    // list may have changed when it returns.
    if (IsIndexVisible(0)) return;
    --m_firstVisible;
    --m_lastVisible;
    RedrawList();
    ScrollWithRepeat(-1);
}

void ZidurUzirUdo::ScrollLineDown() {
    if (IsIndexVisible(m_listCount - 1)) return;
    ++m_firstVisible;
    ++m_lastVisible;
    RedrawList();
    ScrollWithRepeat(1);
}

void ZidurUzirUdo::ScrollPageUp() {
    if (IsIndexVisible(0)) return;
    const int32_t n = m_listCount, r = m_rowsPerPage;
    // One row of the old page stays in view: with 10 rows, 20 to 29 becomes 11 to 20. The repeats
    // that follow move by the full 10.
    m_firstVisible = std::max(m_firstVisible - r + 1, 0);
    m_lastVisible = m_firstVisible + r - 1 > n ? n - 1 : m_firstVisible + r - 1;
    RedrawList();
    ScrollWithRepeat(-r);
}

void ZidurUzirUdo::ScrollPageDown() {
    if (IsIndexVisible(m_listCount - 1)) return;
    const int32_t n = m_listCount, r = m_rowsPerPage;
    // The old last row leads the new page: with 100 items and 10 rows, 20 to 29 becomes 29 to 39,
    // which RedrawList trims to 38. Near the end the window is set to 91 to 99, and RedrawList
    // widens it to 90.
    m_firstVisible = m_lastVisible + r - 1 > n - 1 ? n - r + 1 : m_lastVisible;
    m_lastVisible = std::min(m_firstVisible + r, n - 1);
    RedrawList();
    ScrollWithRepeat(r);
}

// ---- the press loops ----

bool ZidurUzirUdo::PressGone() const {
    const HWND hwnd = SurfaceWindow();
    // Losing the mouse capture ends the press, just as losing the window does.
    return Terminated() || !hwnd || !IsWindow(hwnd) || GetCapture() != hwnd;
}

// On false the press is over and its state already cleared, so callers return at once. On true the
// handled messages may still have changed the count, the window or the pressed part, so values
// read before the call need a fresh look.
bool ZidurUzirUdo::PumpRound() {
    if (!runtime::PumpPressLoop()) {
        // Nothing more will come: the press ends as released.
        m_pressedPart = 0;
        m_buttonHeld = false;
        return false;
    }
    if (PressGone()) {
        m_pressedPart = 0;
        m_buttonHeld = false;
        return false;
    }
    return true;
}

void ZidurUzirUdo::ScrollWithRepeat(int32_t delta) {
    // A message handled in the pump may drop the last outside reference; this one keeps the
    // members valid until the loop returns.
    auto keepAlive = shared_from_this();
    const int32_t n = m_listCount;
    const int32_t target = delta > 0 ? n - 1 : 0;
    if (PressGone()) return;
    if (!m_autoScrolling) {
        const uint32_t start = GetTickCount();
        // The unsigned difference stays right when the tick count wraps to zero. Auto-scrolling
        // skips this first wait.
        while (m_pressedPart != 0 && GetTickCount() - start < kFirstRepeatMs) {
            if (!PumpRound()) return;
        }
    }
    uint32_t stepTime = GetTickCount();
    for (;;) {
        if (Terminated() || IsIndexVisible(target) || m_pressedPart == 0) return;
        if (!PumpRound()) return;
        Sleep(kPollMs);
        // A release handled in the pump stops at once.
        if (Terminated() || m_pressedPart == 0) return;
        if (!m_autoScrolling && m_hitPart != 2 && m_hitPart != 3 && m_hitPart != 4) continue;
        if (GetTickCount() - stepTime < kRepeatMs) continue;
        const int32_t r = m_rowsPerPage;
        // Page steps stop once the thumb has reached the pointer, so it does not run past the
        // place being pressed.
        if (std::abs(delta) > 1) {
            if ((m_pressedPart == 3 && m_mouseY < m_thumbRect.top) ||
                (m_pressedPart == 2 && m_mouseY >= m_thumbRect.top)) {
                return;
            }
        }
        if (m_listCount == 0) return;  // emptied during the press
        // The ends are clamped separately, which can shorten the window: with 10 rows, 4 to 13
        // moved by -10 becomes 0 to 3, and RedrawList restores 0 to 9.
        m_firstVisible = std::max(m_firstVisible + delta, 0);
        m_lastVisible = std::min(m_lastVisible + delta, m_listCount - 1);
        if (std::abs(delta) > 1 && m_firstVisible + r - 1 > m_listCount) {
            m_firstVisible = m_listCount - r + 1;
        }
        if (m_autoScrolling) {
            // The current item follows the edge being scrolled into view, except in kSelectSimple.
            // DragSelect runs before the redraw, so its changes show in the same step.
            if (m_multiSelect != kSelectSimple) {
                m_currentIndex = delta > 0 ? m_lastVisible : m_firstVisible;
            }
            DragSelect();
        }
        RedrawList();
        stepTime = GetTickCount();
    }
}

void ZidurUzirUdo::DragThumb() {
    auto keepAlive = shared_from_this();
    m_thumbDragging = true;
    m_thumbGrabOffset = m_mouseY - m_thumbRect.top;
    if (m_pressedPart == 0) return;
    const double bw = Border(), sh = ScaleHeight();
    while (m_buttonHeld) {
        if (!PumpRound()) return;
        Sleep(kPollMs);
        if (Terminated()) return;
        const int32_t n = m_listCount, r = m_rowsPerPage;
        // Beyond either end of the track the list jumps to that end and the drag finishes, even
        // with the button still down.
        if (m_mouseY > sh - bw - 15) {
            m_lastVisible = n - 1;
            m_firstVisible = n - r + 1;
            RedrawList();
            m_thumbDragging = false;
            return;
        }
        if (m_mouseY <= bw + 15) {
            m_firstVisible = 0;
            m_lastVisible = r - 1;
            RedrawList();
            m_thumbDragging = false;
            return;
        }
        const int32_t d = Round(m_mouseY - m_thumbDragStartY);
        const int32_t span = m_thumbCentreMax - m_thumbCentreMin + 1;
        // A track shorter than the thumb gives nothing to drag along.
        if (span <= 0) continue;
        const float p = static_cast<float>(std::abs(d) / static_cast<double>(span));
        // Pointer travel becomes items by its share of the span: 10 pixels of 180 with 100 items
        // give 5. Flooring the absolute value treats both directions alike.
        int32_t k = static_cast<int32_t>(std::floor(static_cast<double>(p) * n));
        if (d < 0) k = -k;
        // While k is 0 the start point stays put, so slow movements add up until they are worth an
        // item.
        if (k != 0) {
            m_firstVisible = std::max(m_firstVisible + k, 0);
            if (m_firstVisible + r - 1 > n) m_firstVisible = n - r + 1;
            m_lastVisible = std::min(m_firstVisible + r - 1, n - 1);
            // Passing the grab offset draws the thumb under the pointer instead of at its computed
            // place. The offset is measured again afterwards, because DrawThumb may have held the
            // thumb back at a button.
            RedrawList(m_thumbGrabOffset);
            m_thumbDragStartY = m_mouseY;
            m_thumbGrabOffset = m_mouseY - m_thumbRect.top;
        }
        if (m_pressedPart == 0) return;
    }
}

// Returns true when the pointer lies at or past an end of the track and the list was moved there;
// without a held button nothing changes.
bool ZidurUzirUdo::JumpThumbToEnd() {
    if (!m_buttonHeld) return false;
    const int32_t n = m_listCount, r = m_rowsPerPage;
    if (m_mouseY <= Border() + 15) {
        m_firstVisible = 0;
        m_lastVisible = r - 1;
        RedrawList();
        return true;
    }
    if (m_mouseY >= m_downButtonRect.top) {
        m_firstVisible = n - r + 1;
        m_lastVisible = n - 1;
        RedrawList();
        return true;
    }
    return false;
}

}  // namespace zidur
