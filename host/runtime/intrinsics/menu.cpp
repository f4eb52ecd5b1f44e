/*
 * Keeps menu items in a tree and shows one branch of it as a Win32 popup. A parent holds shared
 * pointers to its items and each item a raw pointer back, so destruction has to undo both.
 * PopupMenu raises the menu's Click, turns the items into a native menu with a map from command id
 * to item, waits for the choice and raises Click of the chosen item.
 */
#include "host/runtime/intrinsics/menu.h"

#include <map>

#include "host/platform/user/input.h"
#include "host/platform/user/menu.h"

namespace runtime::intrinsics {

Menu::Menu() : Intrinsic(true) {
    SetTabStop(false);
}

std::shared_ptr<Menu> Menu::AddItem(const std::string& name, const std::string& caption,
                                    int16_t index) {
    if (!Owner()) base::Raise(base::kErrObjectVariable);
    Placement p;
    p.name = name;
    p.index = index;
    p.left = p.top = 0;
    p.width = p.height = 0.0f;
    auto item = Create<Menu>(*Owner(), p);
    item->m_caption = caption;
    item->m_parent = this;
    m_items.push_back(item);
    return item;
}

void Menu::Destroy() {
    // Iterates over a copy because each child's Destroy erases that child from m_items. The copy
    // also keeps the child alive while its Destroy runs.
    auto items = m_items;
    for (auto& item : items) item->Destroy();
    m_items.clear();
    if (m_parent) {
        std::erase_if(m_parent->m_items, [this](const auto& i) { return i.get() == this; });
    }
    Intrinsic::Destroy();
}

namespace {

// Builds the popup of the visible items of `menu`, numbering commands from `next`.
HMENU BuildPopup(const Menu& menu, UINT& next, std::map<UINT, std::shared_ptr<Menu>>& commands) {
    // `next` and `commands` are shared by the recursion, so ids stay unique over the whole tree.
    // Separators and items with sub-items use no id: A, S(B, C), D gives A=1, B=2, C=3, D=4.
    HMENU popup = CreatePopupMenu();
    for (const auto& item : menu.Items()) {
        if (!item->Visible()) continue;
        if (item->Caption() == "-") {
            AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if (!item->Enabled()) flags |= MF_GRAYED;
        if (item->Checked()) flags |= MF_CHECKED;
        if (!item->Items().empty()) {
            HMENU sub = BuildPopup(*item, next, commands);
            AppendMenuA(popup, flags | MF_POPUP, static_cast<UINT>(sub), item->Caption().c_str());
            continue;
        }
        UINT id = next++;
        commands[id] = item;
        AppendMenuA(popup, flags, id, item->Caption().c_str());
    }
    return popup;
}

}  // namespace

std::shared_ptr<Menu> PopupMenu(Menu& menu, std::optional<POINT> at) {
    auto keepAlive = menu.shared_from_this();
    // Raised before the popup is built, so that what the handler changes in captions, checks or
    // visibility still shows.
    menu.Raise("Click");
    // Ids start at 1 because TrackPopupMenu returns 0 on cancel, which must not match an entry.
    UINT next = 1;
    std::map<UINT, std::shared_ptr<Menu>> commands;
    HMENU popup = BuildPopup(menu, next, commands);
    POINT p = at.value_or(user::input::CursorPos());
    HWND owner = menu.ParentWindow();
    BOOL chosen =
        TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, 0, owner, nullptr);
    // Also destroys the submenus attached with MF_POPUP.
    DestroyMenu(popup);
    auto it = commands.find(static_cast<UINT>(chosen));
    if (it == commands.end()) return nullptr;
    it->second->Raise("Click");
    return it->second;
}

const ClassDesc& Menu::Class() {
    using M = Menu;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Menu", .progId = "VB.Menu"};
        d.members = Merge(
            {
                Get("Caption", kDispidCaption, &M::Caption, Text()),
                Put("Caption", kDispidCaption, &M::SetCaption, {Param("v", Text())}),
                Get("Checked", 0x40030001, &M::Checked, Boolean()),
                Put("Checked", 0x40030001, &M::SetChecked, {Param("v", Boolean())}),
            },
            CommonMembers());
        d.events = {Event("Click", kDispidClick)};
        return d;
    }();
    return desc;
}

namespace {

const bool kRegistered = [] {
    RegisterIntrinsic(Menu::Class(), [] { return std::make_shared<Menu>(); });
    return true;
}();

}  // namespace

}  // namespace runtime::intrinsics
