// The two invisible helpers of tySmartButton's design: the canvas PICT (a hidden picture box
// with a persistent image, pixel scale and no border) and OverTimer (a timer with Enabled and
// Interval in ms). They stand for the runtime's picture box and timer, of which the button uses
// only these few members.
#pragma once

#include <cstdint>
#include <functional>

#include "host/platform/ole/olecolor.h"
#include "host/platform/win32_types.h"

namespace smartbuttons {

class HiddenPictureBox {
  public:
    explicit HiddenPictureBox(OLE_COLOR backColor) : m_backColor(backColor) {}
    ~HiddenPictureBox();
    HiddenPictureBox(const HiddenPictureBox&) = delete;
    HiddenPictureBox& operator=(const HiddenPictureBox&) = delete;

    OLE_COLOR BackColor() const { return m_backColor; }
    void SetBackColor(OLE_COLOR colour);  // clears the image to the new colour
    // The client extent in pixels (the box has no border, so Width and Height are the same).
    void SetSize(int width, int height);
    float ScaleLeft() const { return 0; }
    float ScaleTop() const { return 0; }
    float ScaleWidth() const { return static_cast<float>(m_width); }
    float ScaleHeight() const { return static_cast<float>(m_height); }
    void Cls();
    HDC hDC();

  private:
    void EnsureImage();
    void Release();

    OLE_COLOR m_backColor;
    int m_width = 0;
    int m_height = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    HDC m_dc = 0;
    HBITMAP m_bitmap = 0;
    HGDIOBJ m_oldBitmap = 0;
};

// Ticks every Interval ms while Enabled; Interval 0 never ticks. The tick runs on the
// user-interface thread from the message pump.
class PollTimer {
  public:
    explicit PollTimer(uint32_t intervalMs, std::function<void()> tick)
        : m_interval(intervalMs), m_tick(std::move(tick)) {}
    ~PollTimer();
    PollTimer(const PollTimer&) = delete;
    PollTimer& operator=(const PollTimer&) = delete;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    uint32_t Interval() const { return m_interval; }

  private:
    static void OnTimer(HWND, UINT, UINT id, DWORD);
    void Start();
    void Stop();

    uint32_t m_interval;
    std::function<void()> m_tick;
    bool m_enabled = false;
    UINT m_id = 0;
};

}  // namespace smartbuttons
