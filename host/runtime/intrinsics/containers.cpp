#include "host/runtime/intrinsics/containers.h"

#include <map>

#include "host/platform/gdi/text/text.h"
#include "host/runtime/intrinsics/paint.h"

namespace runtime::intrinsics {

namespace {

int16_t InRange(int16_t v, int16_t low, int16_t high) {
    if (v < low || v > high) base::Raise(base::kErrInvalidProperty);
    return v;
}

// The surface's members, performed on the picture box's surface.
std::vector<MemberDesc> SurfaceMembersOfBox() {
    std::vector<MemberDesc> out;
    for (MemberDesc m : DrawingSurface::SurfaceMembers()) {
        // BorderStyle, Appearance and Picture have their own entries in PictureBox::Class(), whose
        // setters also update the frame or fit the size. Enabled is left out too, because the box
        // must change it on both itself and its surface.
        if (SameName(m.name, "Enabled") || SameName(m.name, "BorderStyle") ||
            SameName(m.name, "Appearance") || SameName(m.name, "Picture")) {
            continue;
        }
        Invoker inner = m.invoke;
        if (inner) {
            // The caller passes the box as self, but the inherited invoker works on a surface, so
            // the wrapper swaps one for the other. It holds its own copy of the old invoker
            // because m.invoke is being replaced.
            m.invoke = [inner](Dispatchable& self, CallArgs args) {
                return inner(dynamic_cast<PictureBox&>(self).Surface(), args);
            };
        }
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace

// ---- PictureSurface ----

HWND PictureSurface::SurfaceWindow() const {
    return m_box.Window();
}

double PictureSurface::ClientWidthTwips() const {
    // Goes from the container's units to pixels, takes off the frame on both sides, then converts
    // to twips. A box 100 pixels wide with a 2-pixel frame has 96 left, or 1440 twips at 15 per
    // pixel. A box narrower than its frame gives 0, not a negative size.
    double pixels = m_box.UnitsToPixelsX(m_box.Width()) - 2 * m_box.FramePixels();
    return std::max(0.0, pixels) * TwipsPerPixelX();
}

double PictureSurface::ClientHeightTwips() const {
    double pixels = m_box.UnitsToPixelsY(m_box.Height()) - 2 * m_box.FramePixels();
    return std::max(0.0, pixels) * TwipsPerPixelY();
}

const ClassDesc& PictureSurface::Describe() const {
    return PictureBox::Class();
}

void PictureSurface::RaisePaint() {
    m_box.Raise("Paint");
}

void PictureSurface::PaintWindowlessChildren(HDC dc) {
    m_box.PaintChildren(dc);
}

// ---- PictureBox ----

PictureBox::PictureBox() : Intrinsic(false), m_surface(std::make_shared<PictureSurface>(*this)) {}

PictureBox::~PictureBox() = default;

// Pixels on one side of the box: 2 for the sunken edge, 1 for the flat line, 0 without a border.
// These widths must match the window styles that ApplyFrame sets, since the client size and
// AutoSize are computed from them.
int PictureBox::FramePixels() const {
    if (m_borderStyle == 0) return 0;
    return m_appearance == 1 ? 2 : 1;
}

DWORD PictureBox::WindowExStyle() const {
    return m_borderStyle == 1 && m_appearance == 1 ? WS_EX_CLIENTEDGE : 0;
}

void PictureBox::ApplyFrame() {
    if (!m_hwnd) return;
    const LONG before = GetWindowLongA(m_hwnd, GWL_STYLE);
    LONG style = before & ~static_cast<LONG>(WS_BORDER);
    if (m_borderStyle == 1 && m_appearance == 0) style |= WS_BORDER;
    const auto ex = static_cast<LONG>(WindowExStyle());
    // The frame follows the styles: when they stay (a box placed as it was created), so does it.
    if (style != before || ex != GetWindowLongA(m_hwnd, GWL_EXSTYLE)) {
        SetWindowLongA(m_hwnd, GWL_STYLE, style);
        SetWindowLongA(m_hwnd, GWL_EXSTYLE, ex);
        SetWindowPos(m_hwnd, 0, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    m_surface->Resized();
    Invalidate();
}

void PictureBox::OnPlaced() {
    m_surface->SetFont(Font());
    m_surface->SetFontTransparent(true);
    ApplyFrame();
    ApplyAlign();
}

void PictureBox::OnResized() {
    m_surface->Resized();
    Raise("Resize");
}

void PictureBox::SetAutoSize(bool on) {
    m_autoSize = on;
    FitToPicture();
}

void PictureBox::SetPicture(const PictureRef& picture) {
    m_surface->SetPicture(picture);
    FitToPicture();
    Invalidate();
}

void PictureBox::FitToPicture() {
    PictureRef p = m_surface->Picture();
    if (!m_autoSize || !p || p->IsEmpty() || !Owner()) return;
    // The frame is added on both sides so that the client area fits the picture exactly: a picture
    // 32 pixels wide in a 2-pixel frame makes the box 36 wide. The top left corner stays put.
    int frame = 2 * FramePixels();
    Move(Left(), Top(), static_cast<float>(PixelsToUnitsX(p->PixelWidth() + frame)),
         static_cast<float>(PixelsToUnitsY(p->PixelHeight() + frame)));
}

void PictureBox::SetAlign(int16_t align) {
    m_align = InRange(align, 0, 4);
    ApplyAlign();
}

// An aligned box spans the container's side it sits on.
void PictureBox::ApplyAlign() {
    if (m_align == 0 || !Owner()) return;
    HWND parent = ParentWindow();
    RECT client{};
    if (!parent || !GetClientRect(parent, &client)) return;
    float width = static_cast<float>(PixelsToUnitsX(client.right));
    float height = static_cast<float>(PixelsToUnitsY(client.bottom));
    // Positions are in the container's scale, whose origin need not be 0: on a form with ScaleLeft
    // -100 the left edge is at -100. A box inside another control is placed from 0.
    const DrawingSurface* scale = dynamic_cast<const DrawingSurface*>(Owner());
    float originX = scale && !Inside() ? scale->ScaleLeft() : 0;
    float originY = scale && !Inside() ? scale->ScaleTop() : 0;
    switch (m_align) {
        case 1:
            Move(originX, originY, width, Height());
            break;
        case 2:
            // The box keeps its own height and ends at the bottom edge: with a client height of
            // 3000 and a box of 500, its top is 2500 below the origin. Case 4 does the same for
            // the right side.
            Move(originX, originY + height - Height(), width, Height());
            break;
        case 3:
            Move(originX, originY, Width(), height);
            break;
        case 4:
            Move(originX + width - Width(), originY, Width(), height);
            break;
        default:
            break;
    }
}

void RealignPictureBoxes(Container& owner) {
    // Works on a copy of the list, because moving a box can raise Resize, and a handler may add or
    // remove controls.
    auto items = owner.ControlList().Items();
    for (const auto& c : items) {
        if (auto* box = dynamic_cast<PictureBox*>(c.get()); box && box->Align() != 0) {
            box->Realign();
        }
    }
}

void PictureBox::SetBorderStyle(int16_t style) {
    m_borderStyle = InRange(style, 0, 1);
    ApplyFrame();
}

void PictureBox::SetAppearance(int16_t appearance) {
    m_appearance = InRange(appearance, 0, 1);
    ApplyFrame();
}

void PictureBox::SetEnabled(bool enabled) {
    Intrinsic::SetEnabled(enabled);
    m_surface->SetEnabled(enabled);
}

void PictureBox::Destroy() {
    // Children go first, while the window that holds them still exists. The surface follows before
    // the base class, since it takes its window from this box.
    for (const auto& child : Children().Items()) child->Destroy();
    m_surface->Release();
    Intrinsic::Destroy();
}

LRESULT PictureBox::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    auto keepAlive = shared_from_this();
    // A message taken by a child ends here, so the box does not handle it a second time.
    if (RouteChildMouse(msg, wparam, lparam)) return 0;
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            // BeginPaint also validates the update region; without it Windows would keep sending
            // WM_PAINT.
            HDC dc = BeginPaint(m_hwnd, &ps);
            m_surface->Paint(dc);
            EndPaint(m_hwnd, &ps);
            return 0;
        }
        case WM_SIZE:
            // Only the surface is updated here; the Resize event is raised by OnResized.
            m_surface->Resized();
            return 0;
        default:
            return Intrinsic::HandleMessage(msg, wparam, lparam);
    }
}

const ClassDesc& PictureBox::Class() {
    using P = PictureBox;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "PictureBox", .progId = "VB.PictureBox"};
        constexpr int32_t b = 0x40030000;
        // Picture has both a Put and a PutRef entry with the same setter, so either form of
        // assignment works.
        std::vector<MemberDesc> own = {
            Get("Picture", 0, &P::Picture, PictureType(), "", kFlagDefault),
            PutRef("Picture", 0, &P::SetPicture, {Param("v", PictureType())}),
            Put("Picture", 0, &P::SetPicture, {Param("v", PictureType())}),
            Get("AutoSize", b + 1, &P::AutoSize, Boolean()),
            Put("AutoSize", b + 1, &P::SetAutoSize, {Param("v", Boolean())}),
            Get("Align", b + 2, &P::Align, Integer()),
            Put("Align", b + 2, &P::SetAlign, {Param("v", Integer())}),
            Get("BorderStyle", kDispidBorderStyle, &P::BorderStyle, Integer()),
            Put("BorderStyle", kDispidBorderStyle, &P::SetBorderStyle, {Param("v", Integer())}),
            Get("Appearance", kDispidAppearance, &P::Appearance, Integer()),
            Put("Appearance", kDispidAppearance, &P::SetAppearance, {Param("v", Integer())}),
        };
        d.members = Merge(Merge(own, SurfaceMembersOfBox()), CommonMembers());
        d.events = Table({MouseEvents(),
                          KeyEvents(),
                          {Event("Paint", 0x40030101), Event("Resize", 0x40030102)}});
        return d;
    }();
    return desc;
}

// ---- Frame ----

Frame::Frame() : Intrinsic(false) {
    SetTabStop(false);
}

void Frame::SetCaption(std::string caption) {
    m_caption = std::move(caption);
    Invalidate();
}

void Frame::SetBorderStyle(int16_t style) {
    m_borderStyle = InRange(style, 0, 1);
    Invalidate();
}

void Frame::SetAppearance(int16_t appearance) {
    m_appearance = InRange(appearance, 0, 1);
    Invalidate();
}

// The etched border runs through the middle of the caption's line; the caption stands on the
// back colour eight pixels from the left.
void Frame::Draw(HDC dc, const RECT& box) {
    paint::Fill(dc, box, BackColor());
    HGDIOBJ old = SelectFont(dc);
    TEXTMETRICA tm{};
    // The metrics are those of the font selected in dc, so SelectFont must come first.
    GetTextMetricsA(dc, &tm);
    RECT border = box;
    // With a line height of 16 the border starts 8 pixels down, level with the middle of the
    // caption.
    border.top += tm.tmHeight / 2;
    if (m_borderStyle == 1) {
        if (m_appearance == 1) {
            DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
        } else {
            paint::Frame(dc, border, 0x80000006);
        }
    }
    if (!m_caption.empty()) {
        RECT text = paint::Measure(FontHandle(), m_caption, {0, 0, 0, 0}, DT_SINGLELINE);
        // Leaves 2 pixels on each side of the text. A caption 40 wide clears 8 to 52 and is drawn
        // from 10 to 50. The fill must follow the border, as it cuts the gap in the line.
        RECT place{box.left + 8, box.top, box.left + 8 + text.right + 4, box.top + tm.tmHeight};
        paint::Fill(dc, place, BackColor());
        RECT inner = place;
        inner.left += 2;
        UINT format = DT_SINGLELINE | DT_LEFT;
        if (Enabled()) {
            paint::Text(dc, m_caption, inner, format, ForeColor());
        } else {
            paint::GrayText(dc, m_caption, inner, format);
        }
    }
    DeselectFont(dc, old);
    // Children are painted last, or the frame's background fill would cover them.
    PaintChildren(dc);
}

LRESULT Frame::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    auto keepAlive = shared_from_this();
    if (RouteChildMouse(msg, wparam, lparam)) return 0;
    return Intrinsic::HandleMessage(msg, wparam, lparam);
}

const ClassDesc& Frame::Class() {
    using F = Frame;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Frame", .progId = "VB.Frame"};
        d.members = Table({
            {
                Get("Caption", kDispidCaption, &F::Caption, Text(), "", kFlagDefault),
                Put("Caption", kDispidCaption, &F::SetCaption, {Param("v", Text())}),
                Get("BorderStyle", kDispidBorderStyle, &F::BorderStyle, Integer()),
                Put("BorderStyle", kDispidBorderStyle, &F::SetBorderStyle, {Param("v", Integer())}),
                Get("Appearance", kDispidAppearance, &F::Appearance, Integer()),
                Put("Appearance", kDispidAppearance, &F::SetAppearance, {Param("v", Integer())}),
            },
            CommonMembers(),
        });
        d.events = MouseEvents();
        return d;
    }();
    return desc;
}

// ---- Timer ----

namespace {

// Maps system timer ids to controls. The references are weak, so an entry does not keep a removed
// timer alive.
std::map<UINT, std::weak_ptr<Timer>>& Timers() {
    static std::map<UINT, std::weak_ptr<Timer>> timers;
    return timers;
}

void TimerProc(HWND, UINT, UINT id, DWORD) {
    Timer::Tick(id);
}

}  // namespace

Timer::Timer() : Intrinsic(true) {
    SetTabStop(false);
}

Timer::~Timer() {
    if (m_id) KillTimer(0, m_id);
    // Harmless when m_id is 0, since no entry is ever stored under that id.
    Timers().erase(m_id);
}

void Timer::Tick(UINT id) {
    // KillTimer does not remove a WM_TIMER already in the queue, so a tick can arrive for a timer
    // that has stopped. Such an id is no longer in the table and is ignored.
    auto it = Timers().find(id);
    if (it == Timers().end()) return;
    // The locked reference keeps the control alive while its handler runs, even if the handler
    // removes it.
    std::shared_ptr<Timer> timer = it->second.lock();
    if (!timer || !timer->Enabled() || timer->m_interval <= 0) return;
    timer->Raise("Timer");
}

void Timer::SetInterval(int32_t ms) {
    // 0 is valid and turns the timer off, as Restart starts nothing for it.
    if (ms < 0 || ms > 65535) base::Raise(base::kErrInvalidProperty);
    m_interval = ms;
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    Intrinsic::SetEnabled(enabled);
    Restart();
}

void Timer::Destroy() {
    Stop();
    Intrinsic::Destroy();
}

void Timer::Stop() {
    if (!m_id) return;
    KillTimer(0, m_id);
    Timers().erase(m_id);
    m_id = 0;
}

// Setting Interval or Enabled starts the count again from now.
void Timer::Restart() {
    // Stopping first ensures that a control never has two system timers running.
    Stop();
    if (!Owner() || !Enabled() || m_interval <= 0) return;
    static const TIMERPROC proc = user::RegisterTimerProc("runtime.Timer", &TimerProc);
    // Without a window SetTimer ignores the id passed in and returns a new one, or 0 on failure.
    // The entry can therefore be made only afterwards, and only for a nonzero id.
    m_id = SetTimer(0, 0, static_cast<UINT>(m_interval), proc);
    if (m_id) Timers()[m_id] = std::static_pointer_cast<Timer>(shared_from_this());
}

const ClassDesc& Timer::Class() {
    using T = Timer;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Timer", .progId = "VB.Timer"};
        d.members = Table({
            {
                Get("Interval", 0x40030001, &T::Interval, Long()),
                Put("Interval", 0x40030001, &T::SetInterval, {Param("v", Long())}),
            },
            CommonMembers(),
        });
        d.events = {Event("Timer", 0x40030100)};
        return d;
    }();
    return desc;
}

namespace {

// Registers the three classes during static initialization; the value itself carries no
// information.
const bool kRegistered = [] {
    RegisterIntrinsic(PictureBox::Class(), [] { return std::make_shared<PictureBox>(); });
    RegisterIntrinsic(Frame::Class(), [] { return std::make_shared<Frame>(); });
    RegisterIntrinsic(Timer::Class(), [] { return std::make_shared<Timer>(); });
    return true;
}();

}  // namespace

}  // namespace runtime::intrinsics
