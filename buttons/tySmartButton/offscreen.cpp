/*
 * Gives the button a memory bitmap to draw on and a periodic callback, both on plain GDI and USER
 * calls. The image is made lazily: Cls and hDC call EnsureImage, which replaces the bitmap once
 * the requested size differs, so earlier drawing is then lost. The timer finds its object through
 * a map from timer id to instance, since the system callback carries no pointer; Start adds the
 * entry and Stop removes it.
 */
#include "buttons/tySmartButton/offscreen.h"

#include <algorithm>
#include <map>

#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/user.h"

namespace smartbuttons {

// ---- HiddenPictureBox ----

HiddenPictureBox::~HiddenPictureBox() {
    Release();
}

void HiddenPictureBox::Release() {
    if (!m_dc) return;
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    SelectObject(m_dc, m_oldBitmap);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
    m_dc = 0;
    m_bitmap = 0;
    m_oldBitmap = 0;
}

void HiddenPictureBox::SetBackColor(OLE_COLOR colour) {
    m_backColor = colour;
    Cls();
}

void HiddenPictureBox::SetSize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
}

void HiddenPictureBox::EnsureImage() {
    // A box of no extent still keeps one pixel of image, so that its background can be copied.
    int w = std::max(m_width, 1), h = std::max(m_height, 1);
    if (m_dc && w == m_imageWidth && h == m_imageHeight) return;
    Release();
    HDC screen = GetDC(0);
    m_dc = CreateCompatibleDC(screen);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
    // compatible with it would lose colour.
    m_bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(0, screen);
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    m_imageWidth = w;
    m_imageHeight = h;
}

void HiddenPictureBox::Cls() {
    EnsureImage();
    COLORREF rgb = 0;
    if (OleTranslateColor(m_backColor, 0, &rgb) != S_OK) rgb = m_backColor & 0x00FFFFFF;
    RECT all{0, 0, m_imageWidth, m_imageHeight};
    HBRUSH brush = CreateSolidBrush(rgb);
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
}

HDC HiddenPictureBox::hDC() {
    EnsureImage();
    return m_dc;
}

// ---- PollTimer ----

namespace {

std::map<UINT, PollTimer*>& Running() {
    static std::map<UINT, PollTimer*> running;
    return running;
}

}  // namespace

PollTimer::~PollTimer() {
    Stop();
}

void PollTimer::SetEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    if (on) {
        Start();
    } else {
        Stop();
    }
}

void PollTimer::Start() {
    if (m_interval == 0) return;
    static const TIMERPROC proc = user::RegisterTimerProc("smartbuttons.PollTimer", &OnTimer);
    m_id = SetTimer(0, 0, m_interval, proc);
    if (m_id) Running()[m_id] = this;
}

void PollTimer::Stop() {
    if (!m_id) return;
    KillTimer(0, m_id);
    Running().erase(m_id);
    m_id = 0;
}

void PollTimer::OnTimer(HWND, UINT, UINT id, DWORD) {
    auto it = Running().find(id);
    // A tick already queued when Stop ran finds no entry and is dropped.
    if (it == Running().end()) return;
    PollTimer* timer = it->second;
    if (timer->m_enabled && timer->m_tick) timer->m_tick();
}

}  // namespace smartbuttons
