// SplitPanel's design, accessors, layout, drag and persistence.
#include "panels/SplitPanel/splitpanel.h"

#include <string>

#include "host/base/numbers.h"

namespace splitpanel {

namespace {

using runtime::intrinsics::PictureBox;

// Stored names and their defaults.
constexpr const char* kMinPanelSizeName = "MinPanelSize";
constexpr const char* kHorizontalName = "Horizontal";
constexpr const char* kSnapToEdgeName = "SnapToEdge";
constexpr const char* kSplitterWidthName = "SplitterWidth";
constexpr const char* kDragColorName = "DragColor";
constexpr const char* kBackColorName = "BackColor";
constexpr const char* kSnappedName = "Snapped";
constexpr int32_t kDefaultMinPanelSize = 2000;
constexpr int32_t kDefaultSplitterWidth = 75;
constexpr uint32_t kDefaultDragColor = 0x80000012;  // button text
constexpr uint32_t kDefaultBackColor = 0x8000000F;  // button face
constexpr int32_t kInitialPosition = 3000;

constexpr int16_t kPointerSizeNS = 7;
constexpr int16_t kPointerSizeWE = 9;

struct Box {
    int32_t left, top, width, height;
};

// Every width and height below 1 becomes 1; lefts and tops stay as they are.
Box AtLeastOne(Box box) {
    if (box.width < 1) box.width = 1;
    if (box.height < 1) box.height = 1;
    return box;
}

void MoveLateBound(const base::ObjectRef& control, const Box& box) {
    base::Variant left(box.left), top(box.top), width(box.width), height(box.height);
    runtime::CallMethod(control, "Move",
                        {base::Variant::ByRef(&left), base::Variant::ByRef(&top),
                         base::Variant::ByRef(&width), base::Variant::ByRef(&height)});
}

}  // namespace

SplitPanel::SplitPanel() {
    SetDesignedExtent(3240, 3270);
    SetScaleMode(runtime::kScaleTwips);
}

// ---- the design ----

void SplitPanel::Initialize() {
    CreateDesign();
}

void SplitPanel::CreateDesign() {
    runtime::Placement bar;
    bar.name = "pbSplit";
    bar.left = 1320;
    bar.top = 720;
    bar.width = 165;
    bar.height = 1380;
    m_bar = runtime::intrinsics::Create<PictureBox>(*this, bar);
    m_bar->SetBorderStyle(0);
    std::weak_ptr<runtime::UserControl> self =
        std::static_pointer_cast<runtime::UserControl>(shared_from_this());
    m_bar->SetEventHandler(
        [self](runtime::intrinsics::Intrinsic&, const std::string& event, runtime::CallArgs args) {
            auto panel = std::static_pointer_cast<SplitPanel>(self.lock());
            if (!panel) return;
            panel->BarEvent(event, args);
        });
}

PictureBox& SplitPanel::TheBar() const {
    if (!m_bar) base::Raise(base::kErrObjectVariable);
    return *m_bar;
}

float SplitPanel::Extent() const {
    return m_horizontal ? ScaleHeight() : ScaleWidth();
}

void SplitPanel::ApplyDesignBorder() {
    SetBorderStyle(Ambient().UserMode() ? 0 : 1);
}

// ---- accessors ----

void SplitPanel::SetControl1(base::ObjectRef value) {
    m_control1 = std::move(value);
    Layout();
}

void SplitPanel::SetControl2(base::ObjectRef value) {
    m_control2 = std::move(value);
    Layout();
}

void SplitPanel::SetMinPanelSize(int32_t value) {
    m_minPanelSize = value;
    PropertyChanged(kMinPanelSizeName);
    Layout();
}

void SplitPanel::SetHorizontal(bool value) {
    m_horizontal = value;
    PropertyChanged(kHorizontalName);
    TheBar().Surface().SetMousePointer(value ? kPointerSizeNS : kPointerSizeWE);
    Layout();
}

void SplitPanel::SetSnapToEdge(bool value) {
    m_snapToEdge = value;
    PropertyChanged(kSnapToEdgeName);
    Layout();
}

void SplitPanel::SetSplitterWidth(int32_t value) {
    m_splitterWidth = value;
    PropertyChanged(kSplitterWidthName);
    Layout();
}

void SplitPanel::SetPosition(int32_t value) {
    m_position = value;
    // Not stored: a loaded panel places its bar afresh. The host still hears of the change.
    PropertyChanged("Position");
    m_snapped = kNotSnapped;
    Layout();
}

void SplitPanel::SetPanelBackColor(uint32_t value) {
    TheBar().Surface().SetBackColor(value);
    SetBackColor(value);
    PropertyChanged(kBackColorName);
}

void SplitPanel::SetDragColor(uint32_t value) {
    m_dragColor = value;
    PropertyChanged(kDragColorName);
}

void SplitPanel::SetSnapped(int16_t value) {
    if (!m_snapToEdge) value = kNotSnapped;
    m_snapped = value;
    if (value == kSnappedStart) {
        m_position = 0;
    } else if (value == kSnappedEnd) {
        m_position = base::CLng(m_horizontal ? ScaleHeight() : ScaleWidth());
    } else {
        m_snapped = kNotSnapped;
    }
    // Reported, so that a designer saves it.
    PropertyChanged(kSnappedName);
    TheBar().ZOrder(0);
    Layout();
}

// ---- layout ----

void SplitPanel::Resize() {
    Layout(MoveErrors::Skip);
}

void SplitPanel::ApplyVisibility() {
    auto show = [](const base::ObjectRef& control, bool visible) {
        runtime::ResumeNext next;
        next([&] { runtime::PutProperty(control, "Visible", base::Variant::FromBool(visible)); });
    };
    switch (m_snapped) {
        case kNotSnapped:
            show(m_control1, true);
            show(m_control2, true);
            break;
        case kSnappedStart:
            show(m_control1, false);
            show(m_control2, true);
            break;
        case kSnappedEnd:
            show(m_control1, true);
            show(m_control2, false);
            break;
        default:
            break;
    }
}

void SplitPanel::PlacePosition(float extent) {
    const double d = extent;
    const int32_t min = m_minPanelSize;
    const int32_t halfBar = m_splitterWidth / 2;
    if (m_snapped == kSnappedEnd) m_position = base::CLng(d - halfBar);
    if (d >= 2.0 * min) {
        if (m_position < min) {
            m_position = m_snapped == kSnappedStart ? 0 : min;
        } else if (m_position > d - min) {
            m_position = m_snapped == kSnappedEnd ? base::CLng(d - halfBar) : base::CLng(d - min);
        }
        return;
    }
    switch (m_snapped) {
        case kNotSnapped:
            m_position = base::CLng(d) / 2;
            break;
        case kSnappedStart:
            m_position = 0;
            break;
        case kSnappedEnd:
            m_position = base::CLng(d - halfBar);
            break;
        default:
            break;
    }
}

void SplitPanel::Layout(MoveErrors errors) {
    ApplyVisibility();
    PlacePosition(Extent());

    const int32_t sw = m_splitterWidth;
    // Where the bar starts and ends; CLng refuses what a Long cannot hold (error 6).
    const int32_t a = base::CLng(static_cast<double>(m_position) - sw / 2);
    const int32_t b = base::CLng(static_cast<double>(a) + sw);
    const int32_t w = base::CLng(ScaleWidth());
    const int32_t h = base::CLng(ScaleHeight());
    Box first, bar, second;
    if (m_horizontal) {
        first = {0, 0, w, a};
        bar = {0, a, w, sw};
        second = {0, b, w, base::CLng(ScaleHeight() - static_cast<double>(b))};
    } else {
        first = {0, 0, a, h};
        bar = {a, 0, sw, h};
        second = {b, 0, base::CLng(ScaleWidth() - static_cast<double>(b)), h};
    }
    first = AtLeastOne(first);
    bar = AtLeastOne(bar);
    second = AtLeastOne(second);

    TheBar().Move(static_cast<float>(bar.left), static_cast<float>(bar.top),
                  static_cast<float>(bar.width), static_cast<float>(bar.height));
    for (const auto& [control, box] : {std::pair{m_control1, first}, {m_control2, second}}) {
        if (!control) continue;
        if (errors == MoveErrors::Skip) {
            runtime::ResumeNext next;
            next([&, &c = control, &b = box] { MoveLateBound(c, b); });
        } else {
            MoveLateBound(control, box);
        }
    }
    RaiseEvent(kEventChange, m_position);
}

// ---- the drag ----

void SplitPanel::BarEvent(const std::string& event, runtime::CallArgs args) {
    if (args.size() < 4) return;
    const int16_t button = args[0].Deref().ToInteger();
    if (event == "MouseDown") {
        CallHandler("pbSplit_MouseDown", [&] { BarMouseDown(button); });
    } else if (event == "MouseMove") {
        const float x = args[2].Deref().ToSingle();
        const float y = args[3].Deref().ToSingle();
        CallHandler("pbSplit_MouseMove", [&] { BarMouseMove(x, y); });
    } else if (event == "MouseUp") {
        CallHandler("pbSplit_MouseUp", [&] { BarMouseUp(button); });
    }
}

void SplitPanel::BarMouseDown(int16_t button) {
    if (button != 1) return;
    m_dragActive = true;
    TheBar().Surface().SetBackColor(m_dragColor);
    TheBar().ZOrder(0);
}

void SplitPanel::BarMouseMove(float x, float y) {
    if (!m_dragActive) return;
    // The bar's centre follows the pointer; the layout at the release brings it back inside.
    const double halfBar = m_splitterWidth / 2;
    PictureBox& bar = TheBar();
    if (m_horizontal) {
        bar.SetTop(static_cast<float>(bar.Top() - (halfBar - y)));
    } else {
        bar.SetLeft(static_cast<float>(bar.Left() - (halfBar - x)));
    }
}

void SplitPanel::BarMouseUp(int16_t button) {
    if (button != 1) return;
    m_dragActive = false;
    PictureBox& bar = TheBar();
    bar.Surface().SetBackColor(BackColor());
    m_position = base::CLng(static_cast<double>(m_horizontal ? bar.Top() : bar.Left()) +
                            m_splitterWidth / 2);
    const int16_t before = m_snapped;
    if (m_snapToEdge) {
        const int32_t dn = base::CLng(Extent());
        const int32_t q = m_minPanelSize / 4;
        if (m_position < q) {
            m_position = 0;
            m_snapped = kSnappedStart;
        } else if (m_position > static_cast<int64_t>(dn) - q) {
            m_snapped = kSnappedEnd;
        } else {
            m_snapped = kNotSnapped;
        }
    }
    // A designer must hear of the new edge to save it.
    if (m_snapped != before) PropertyChanged(kSnappedName);
    Layout();
}

// ---- persistence ----

void SplitPanel::InitProperties() {
    m_minPanelSize = kDefaultMinPanelSize;
    SetHorizontal(false);
    m_snapToEdge = false;
    m_splitterWidth = kDefaultSplitterWidth;
    m_position = kInitialPosition;
    SetDragColor(kDefaultDragColor);
    SetPanelBackColor(kDefaultBackColor);
    SetSnapped(kNotSnapped);
    ApplyDesignBorder();
}

void SplitPanel::ReadProperties(runtime::PropertyBag& bag) {
    m_minPanelSize = bag.ReadLong(kMinPanelSizeName, kDefaultMinPanelSize);
    SetHorizontal(bag.ReadBool(kHorizontalName, false));
    m_snapToEdge = bag.ReadBool(kSnapToEdgeName, false);
    m_splitterWidth = bag.ReadLong(kSplitterWidthName, kDefaultSplitterWidth);
    SetDragColor(static_cast<uint32_t>(
        bag.ReadLong(kDragColorName, static_cast<int32_t>(kDefaultDragColor))));
    SetPanelBackColor(static_cast<uint32_t>(
        bag.ReadLong(kBackColorName, static_cast<int32_t>(kDefaultBackColor))));
    SetSnapped(bag.ReadInteger(kSnappedName, kNotSnapped));
    ApplyDesignBorder();
}

void SplitPanel::WriteProperties(runtime::PropertyBag& bag) {
    bag.WriteLong(kMinPanelSizeName, m_minPanelSize, kDefaultMinPanelSize);
    bag.WriteBoolean(kHorizontalName, m_horizontal, false);
    bag.WriteBoolean(kSnapToEdgeName, m_snapToEdge, false);
    bag.WriteLong(kSplitterWidthName, m_splitterWidth, kDefaultSplitterWidth);
    bag.WriteLong(kDragColorName, static_cast<int32_t>(m_dragColor),
                  static_cast<int32_t>(kDefaultDragColor));
    bag.WriteLong(kBackColorName, static_cast<int32_t>(BackColor()),
                  static_cast<int32_t>(kDefaultBackColor));
    bag.WriteInteger(kSnappedName, m_snapped, kNotSnapped);
}

void SplitPanel::Terminate() {
    m_control1.reset();
    m_control2.reset();
}

}  // namespace splitpanel
