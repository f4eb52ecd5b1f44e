/*
 * Keeps a container's controls in stacking order, paints and routes mouse input to those drawn
 * without a window of their own, and answers the ambient properties a user control reads. Adding,
 * removing or restacking a control updates the order at once, while a moved box is only queued and
 * gets filed in the grid of cells by the next area query. Painting and mouse routing both start
 * from that query, painting from back to front and hit testing from front to back. Tab numbering
 * is cached per collection and checked against one stamp shared by all collections. An ambient
 * property comes from an override if one is set, otherwise mostly from the owning container, with
 * a fixed default when there is none.
 */
#include "host/runtime/container.h"

#include <algorithm>

#include "host/platform/gdi/gdi.h"
#include "host/platform/user/user.h"
#include "host/runtime/bind.h"
#include "host/runtime/extender.h"
#include "host/runtime/usercontrol.h"

namespace runtime {

namespace {

// Raised by the Item member when no control bears the given name; a bad numeric index raises the
// subscript error instead.
constexpr int32_t kErrControlNotFound = 730;

}  // namespace

// ---- ControlCollection ----

namespace {

// The windowless members are filed in square cells of client pixels; a box over more cells than
// kWideCells is kept apart and looked at by every query.
constexpr int kCellShift = 6;  // 64 pixels
// A 512 by 512 box aligned to the grid covers 8 x 8 = 64 cells and is still filed by cell; one
// pixel wider makes 9 x 8 = 72, which is wide.
constexpr int64_t kWideCells = 64;

// A range of cell numbers, not pixels. Count cannot overflow: 32-bit pixel coordinates give at
// most 2^26 cells per axis, so the product stays within 2^52.
struct Cells {
    int64_t left, top, right, bottom;  // inclusive
    int64_t Count() const { return (right - left + 1) * (bottom - top + 1); }
};

// The cells of every pixel of `box`; an empty box is filed under the cell of its corner.
Cells CellsOf(const RECT& box) {
    // The right and bottom edges of a RECT are exclusive, so the last pixel is one less: 0 to 64
    // ends in cell 0, 0 to 65 in cell 1. Taking at least left + 1 gives an empty or inverted box
    // one pixel, and the 64-bit sum cannot overflow at the largest LONG.
    int64_t right = std::max<int64_t>(box.right, int64_t{box.left} + 1) - 1;
    int64_t bottom = std::max<int64_t>(box.bottom, int64_t{box.top} + 1) - 1;
    // The shift rounds down for negative coordinates too, so pixel -1 falls in cell -1 and not in
    // cell 0 beside pixel 0.
    return Cells{box.left >> kCellShift, box.top >> kCellShift, right >> kCellShift,
                 bottom >> kCellShift};
}

// Packs x into the high half and y into the low half. Narrowing to 32 unsigned bits first keeps
// the sign of a negative y from spilling over x.
uint64_t CellKey(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

// Edges are exclusive, so boxes that merely touch do not meet: 0 to 10 and 10 to 20 share no
// pixel.
bool Meets(const RECT& a, const RECT& b) {
    return !(a.left >= b.right || b.left >= a.right || a.top >= b.bottom || b.top >= a.bottom);
}

bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Bumped by every reassignment of tab indices: the collections' next tab index is taken afresh.
uint64_t g_tabStamp = 1;

}  // namespace

// Decides whether a member takes part in windowless painting and hit testing. Add asks this once;
// a member that fails gets no entry in m_placed, so later box changes of it are ignored.
bool ControlCollection::DrawsHere(const Control& control) const {
    return m_childHost ? !control.Window() : control.IsWindowless();
}

// Puts the control in front of all others. One that is already a member is removed first, so
// adding it again moves it to the front instead of listing it twice.
void ControlCollection::Add(ControlRef control) {
    if (!control) return;
    if (m_zOf.count(control.get())) Remove(control.get());
    // m_front only grows, so the new value is the largest and pushing it at the end keeps m_z
    // sorted and parallel to m_items.
    int64_t z = ++m_front;
    m_zOf[control.get()] = z;
    m_z.push_back(z);
    // A current cache can be raised in place; an outdated one is left for NextTabIndex to recount.
    if (m_nextTabStamp == g_tabStamp && control->InTabOrder()) {
        m_nextTab = std::max(m_nextTab, control->TabIndex() + 1);
    }
    if (DrawsHere(*control)) {
        Placed& placed = m_placed[control.get()];
        placed.control = control;
        placed.z = z;
        // Only queued here: the box depends on the pixel scale, which is known when an area is
        // queried.
        m_stale.push_back(control.get());
    }
    m_items.push_back(std::move(control));
}

void ControlCollection::Remove(const Control* control) {
    auto found = m_zOf.find(control);
    if (found == m_zOf.end()) return;
    // m_z is sorted and holds unique values at the same positions as m_items, so a binary search
    // for the control's z yields its index in both.
    auto at = std::lower_bound(m_z.begin(), m_z.end(), found->second) - m_z.begin();
    m_zOf.erase(found);
    m_z.erase(m_z.begin() + at);
    m_items.erase(m_items.begin() + at);
    // The removed control may have held the highest tab index, so the cached next one must be
    // counted again.
    m_nextTabStamp = 0;
    auto placed = m_placed.find(control);
    if (placed == m_placed.end()) return;
    // The cells hold pointers to the entry, so it has to leave them before it is erased from
    // m_placed.
    if (placed->second.filed) Unfile(placed->second);
    m_placed.erase(placed);
}

// Moves a member to the front or back by giving it a z beyond the current end. Its cells stay as
// they are, since queries sort by z only after collecting.
void ControlCollection::Restack(const Control* control, bool toFront) {
    auto found = m_zOf.find(control);
    if (found == m_zOf.end()) return;
    auto at = std::lower_bound(m_z.begin(), m_z.end(), found->second) - m_z.begin();
    // Holds a reference while the control is out of m_items.
    ControlRef moved = m_items[static_cast<size_t>(at)];
    m_z.erase(m_z.begin() + at);
    m_items.erase(m_items.begin() + at);
    int64_t z = toFront ? ++m_front : --m_back;
    found->second = z;
    if (toFront) {
        m_z.push_back(z);
        m_items.push_back(std::move(moved));
    } else {
        m_z.insert(m_z.begin(), z);
        m_items.insert(m_items.begin(), std::move(moved));
    }
    auto placed = m_placed.find(control);
    if (placed != m_placed.end()) placed->second.z = z;
}

void ControlCollection::Clear() {
    m_items.clear();
    m_z.clear();
    m_zOf.clear();
    m_placed.clear();
    m_cells.clear();
    m_wide.clear();
    m_stale.clear();
    m_nextTabStamp = 0;
}

// Called when a control's box may have changed. The stale flag keeps a control that moves many
// times between two queries from being queued more than once.
void ControlCollection::BoxChanged(const Control* control) {
    auto placed = m_placed.find(control);
    if (placed == m_placed.end() || placed->second.stale) return;
    placed->second.stale = true;
    m_stale.push_back(control);
}

// Takes the control's present box and enters it in the grid. The entry must not be filed already,
// or its pointer would be listed twice.
void ControlCollection::File(Placed& placed) {
    placed.box = placed.control->PixelRect();
    placed.stale = false;
    placed.filed = true;
    Cells cells = CellsOf(placed.box);
    placed.wide = cells.Count() > kWideCells;
    if (placed.wide) {
        m_wide.push_back(&placed);
        return;
    }
    for (int64_t y = cells.top; y <= cells.bottom; ++y) {
        for (int64_t x = cells.left; x <= cells.right; ++x)
            m_cells[CellKey(x, y)].push_back(&placed);
    }
}

// Walks the cells of the stored box, not the control's present one: after a move only the stored
// box tells where the pointers are. Cells left empty are dropped so the map does not grow as
// controls move about.
void ControlCollection::Unfile(Placed& placed) {
    placed.filed = false;
    if (placed.wide) {
        std::erase(m_wide, &placed);
        return;
    }
    Cells cells = CellsOf(placed.box);
    for (int64_t y = cells.top; y <= cells.bottom; ++y) {
        for (int64_t x = cells.left; x <= cells.right; ++x) {
            auto cell = m_cells.find(CellKey(x, y));
            if (cell == m_cells.end()) continue;
            std::erase(cell->second, &placed);
            if (cell->second.empty()) m_cells.erase(cell);
        }
    }
}

// Brings the grid up to date before a query. A new scale changes pixel boxes throughout, so
// everything is filed afresh; otherwise only the queued controls are.
void ControlCollection::Refile(const PixelScale& scale) {
    if (!m_scaleKnown || !(scale == m_scale)) {
        m_scale = scale;
        m_scaleKnown = true;
        m_cells.clear();
        m_wide.clear();
        m_stale.clear();
        for (auto& [control, placed] : m_placed) File(placed);
        return;
    }
    std::vector<const Control*> stale;
    stale.swap(m_stale);
    for (const Control* control : stale) {
        // A queued pointer serves only as a lookup key, because its control may have been removed
        // since. One queued twice is filed the first time and skipped the second, its flag being
        // clear by then.
        auto placed = m_placed.find(control);
        if (placed == m_placed.end() || !placed->second.stale) continue;
        if (placed->second.filed) Unfile(placed->second);
        File(placed->second);
    }
}

// Returns the windowless members whose boxes meet the area, back to front, hidden ones included.
// The result holds references, so callers can go on using it if the collection changes meanwhile.
std::vector<ControlRef> ControlCollection::WindowlessIn(const RECT& area, const PixelScale& scale) {
    std::vector<ControlRef> out;
    if (m_placed.empty()) return out;
    Refile(scale);
    std::vector<Placed*> found;
    Cells cells = CellsOf(area);
    // With at least as many cells as members, testing each member is no dearer than visiting the
    // cells: an area of 640 by 480 at the origin spans 10 x 8 = 80 cells, so 50 members are
    // scanned directly.
    if (cells.Count() >= static_cast<int64_t>(m_placed.size())) {
        for (auto& [control, placed] : m_placed) {
            if (Meets(area, placed.box)) found.push_back(&placed);
        }
    } else {
        for (int64_t y = cells.top; y <= cells.bottom; ++y) {
            for (int64_t x = cells.left; x <= cells.right; ++x) {
                auto cell = m_cells.find(CellKey(x, y));
                if (cell == m_cells.end()) continue;
                for (Placed* placed : cell->second) {
                    if (Meets(area, placed->box)) found.push_back(placed);
                }
            }
        }
        for (Placed* placed : m_wide) {
            if (Meets(area, placed->box)) found.push_back(placed);
        }
    }
    std::sort(found.begin(), found.end(), [](Placed* a, Placed* b) { return a->z < b->z; });
    // A box spanning several cells was found once in each. As z values are unique, the sort has
    // made its copies adjacent, and one remains.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    out.reserve(found.size());
    for (Placed* placed : found) out.push_back(placed->control);
    return out;
}

// One past the highest tab index in use, not the first gap: 0, 1 and 5 give 6, and no members in
// the tab order give 0. The result is capped at 32767 to fit the 16-bit type.
int16_t ControlCollection::NextTabIndex() const {
    if (m_nextTabStamp != g_tabStamp) {
        m_nextTab = 0;
        for (const auto& c : m_items) {
            if (c->InTabOrder()) m_nextTab = std::max(m_nextTab, c->TabIndex() + 1);
        }
        m_nextTabStamp = g_tabStamp;
    }
    return static_cast<int16_t>(std::min(m_nextTab, 32767));
}

// Positions follow the stacking order, so 0 is the rearmost control and Restack changes the
// indices. Past the end the result is null.
ControlRef ControlCollection::At(size_t index) const {
    return index < m_items.size() ? m_items[index] : nullptr;
}

ControlRef ControlCollection::Find(std::string_view name) const {
    for (const auto& c : m_items) {
        if (SameName(c->Name(), name)) return c;
    }
    return nullptr;
}

const ClassDesc& ControlCollection::Class() {
    static const ClassDesc desc = [] {
        ClassDesc d;
        d.name = "Object";
        d.members = {
            Custom(
                "Item", kDispidValue, MemberKind::PropertyGet, {Param("Index", AnyValue())},
                ObjectType(),
                [](Dispatchable& self, CallArgs args) {
                    // A string key is always taken as a name, even "2"; any other type is
                    // converted to a zero-based index.
                    auto& list = static_cast<ControlCollection&>(self);
                    if (args.empty()) base::Raise(449);
                    const base::Variant& key = args[0].Deref();
                    ControlRef found;
                    if (key.Type() == base::VarType::String) {
                        found = list.Find(key.ToString());
                        if (!found) {
                            base::Raise(kErrControlNotFound, "",
                                        "Control '" + key.ToString() + "' not found");
                        }
                    } else {
                        int32_t index = key.ToLong();
                        if (index < 0) base::Raise(base::kErrSubscript);
                        found = list.At(static_cast<size_t>(index));
                        if (!found) base::Raise(base::kErrSubscript);
                    }
                    return base::Variant(std::static_pointer_cast<base::Object>(found));
                },
                "", kFlagDefault),
            Custom("Count", 0x60020000, MemberKind::PropertyGet, {}, Long(),
                   [](Dispatchable& self, CallArgs) {
                       return base::Variant(
                           static_cast<int32_t>(static_cast<ControlCollection&>(self).Count()));
                   }),
        };
        return d;
    }();
    return desc;
}

// Moves the control to the given place among the others in the tab order and renumbers them all
// from 0. With A, B, C at 0, 1, 2, setting C to 0 gives C 0, A 1, B 2. An index past the end puts
// it last.
void SetTabIndexIn(const ControlCollection& controls, Control& control, int16_t index) {
    if (index < 0) base::Raise(base::kErrInvalidProperty);
    std::vector<Control*> order;
    for (const auto& c : controls.Items()) {
        if (c->InTabOrder() && c.get() != &control) order.push_back(c.get());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    size_t at = std::min(static_cast<size_t>(index), order.size());
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), &control);
    for (size_t i = 0; i < order.size(); ++i) order[i]->AssignTabIndex(static_cast<int16_t>(i));
    // Outdates the cached next tab index of every collection, since this function has only const
    // access to the one it renumbers.
    ++g_tabStamp;
}

void PaintWindowlessControls(ControlCollection& controls, HDC dc, const PixelScale& scale) {
    RECT clip{};
    int kind = GetClipBox(dc, &clip);
    if (kind == NULLREGION || kind == ERROR) return;
    // What meets the clip box now: a control may change the collection while it paints.
    std::vector<ControlRef> under = controls.WindowlessIn(clip, scale);
    // Those beneath the topmost one that covers the whole clip box would be painted over.
    size_t from = under.size();
    // Leaves from at the nearest covering control, or at 0 if there is none. With five found and
    // the fourth covering, only the fourth and fifth are painted.
    while (from > 0) {
        const Control& c = *under[--from];
        if (c.Visible() && c.CoversBox() && Contains(c.PixelRect(), clip)) break;
    }
    for (size_t i = from; i < under.size(); ++i) {
        // Visibility is asked again here because painting one control may hide another.
        if (under[i]->Visible()) under[i]->PaintWindowless(dc);
    }
}

// Passes a button or move message to a windowless control and returns true, or returns false so
// the container handles it itself. After a press, pressed receives everything up to the last
// release, even outside its box.
bool RouteWindowlessMouse(ControlCollection& controls, const PixelScale& scale, ControlRef& pressed,
                          HWND container, UINT msg, WPARAM wparam, LPARAM lparam) {
    int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
    bool press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
                 msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
    bool release = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
    if (!press && !release && msg != WM_MOUSEMOVE) return false;
    ControlRef target = pressed;
    if (!target) {
        auto under = controls.WindowlessIn(RECT{x, y, x + 1, y + 1}, scale);
        for (auto it = under.rbegin(); it != under.rend(); ++it) {
            if ((*it)->Visible() && (*it)->HitsPixel(x, y)) {
                target = *it;
                break;
            }
        }
    }
    if (!target) return false;
    if (press) {
        pressed = target;
        SetCapture(container);
    }
    // The wparam of a release lists the buttons still down. If left and right are held and left
    // goes up, MK_RBUTTON remains, so the control keeps the mouse until right goes up too.
    bool lastUp = release && (wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0;
    if (lastUp) {
        // Cleared before the control is called, so that its handler already runs with the press
        // ended and the capture released.
        pressed = nullptr;
        if (GetCapture() == container) ReleaseCapture();
    }
    target->WindowlessMouse(msg, wparam, x, y);
    return true;
}

// ---- AmbientProperties ----

namespace {

// Null when the control has no extender; callers then fall back to their defaults.
Container* OwnerOf(const UserControl& control) {
    auto ext = control.ExtenderObject();
    return ext ? &ext->Owner() : nullptr;
}

}  // namespace

// Replaces any earlier override of the same name. An empty value only removes it, which brings
// back the container's value.
void AmbientProperties::Override(const std::string& property, base::Variant value) {
    std::erase_if(m_overrides, [&](const auto& e) { return SameName(e.first, property); });
    if (!value.Deref().IsEmpty()) m_overrides.emplace_back(property, value.Deref());
}

// The pointer leads into m_overrides, so it is good only until the next Override.
const base::Variant* AmbientProperties::Overridden(std::string_view property) const {
    for (const auto& [name, value] : m_overrides) {
        if (SameName(name, property)) return &value;
    }
    return nullptr;
}

bool AmbientProperties::UserMode() const {
    if (auto* v = Overridden("UserMode")) return v->ToBool();
    Container* owner = OwnerOf(m_owner);
    return owner ? owner->AmbientUserMode() : true;
}

// Hands out a clone, so changing the returned font does not alter the container's font or the
// override. An override that is not a StdFont is passed over in favour of the container's.
FontRef AmbientProperties::Font() const {
    if (auto* v = Overridden("Font")) {
        if (auto font = std::dynamic_pointer_cast<StdFont>(v->ToObject())) return font->Clone();
    }
    Container* owner = OwnerOf(m_owner);
    FontRef font = owner ? owner->AmbientFont() : nullptr;
    return font ? font->Clone() : StdFont::Create();
}

OLE_COLOR AmbientProperties::BackColor() const {
    if (auto* v = Overridden("BackColor")) return static_cast<OLE_COLOR>(v->ToLong());
    Container* owner = OwnerOf(m_owner);
    return owner ? owner->AmbientBackColor() : 0x8000000F;
}

OLE_COLOR AmbientProperties::ForeColor() const {
    if (auto* v = Overridden("ForeColor")) return static_cast<OLE_COLOR>(v->ToLong());
    Container* owner = OwnerOf(m_owner);
    return owner ? owner->AmbientForeColor() : 0x80000012;
}

std::string AmbientProperties::DisplayName() const {
    if (auto* v = Overridden("DisplayName")) return v->ToString();
    auto ext = m_owner.ExtenderObject();
    return ext ? ext->Name() : std::string();
}

bool AmbientProperties::DisplayAsDefault() const {
    auto ext = m_owner.ExtenderObject();
    return ext && ext->Default();
}

const ClassDesc& AmbientProperties::Class() {
    using A = AmbientProperties;
    static const ClassDesc desc = [] {
        ClassDesc d;
        d.name = "AmbientProperties";
        d.members = {
            Get("BackColor", kDispidBackColor, &A::BackColor, Colour()),
            Get("DisplayAsDefault", -713, &A::DisplayAsDefault, Boolean()),
            Get("DisplayName", -702, &A::DisplayName, Text()),
            Get("Font", kDispidFont, &A::Font, FontType()),
            Get("ForeColor", kDispidForeColor, &A::ForeColor, Colour()),
            Get("LocaleID", -705, &A::LocaleID, Long()),
            Get("MessageReflect", -706, &A::MessageReflect, Boolean()),
            Get("ScaleUnits", -707, &A::ScaleUnits, Text()),
            Get("ShowGrabHandles", -711, &A::ShowGrabHandles, Boolean()),
            Get("ShowHatching", -712, &A::ShowHatching, Boolean()),
            Get("SupportsMnemonics", -714, &A::SupportsMnemonics, Boolean()),
            Get("TextAlign", -708, &A::TextAlign, Integer()),
            Get("UserMode", -709, &A::UserMode, Boolean()),
        };
        return d;
    }();
    return desc;
}

}  // namespace runtime
