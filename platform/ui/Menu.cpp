// Menus as an in-memory tree, accelerator tables, and the CMenu wrapper.
#include "platform/ui/Menu.h"
#include "platform/ui/LanguageTexts.h"

#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WindowTable.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A popup item keeps its submenu handle in `popup` and leaves `id` at 0. Command and separator
// items use `id` instead.
struct MenuItem {
    UINT flags = 0;
    UINT_PTR id = 0;
    std::string text;
    HMENU popup = nullptr;
};

struct MenuData {
    std::vector<MenuItem> items;
};

// Every menu made by newMenu and not yet destroyed. An HMENU is a MenuData pointer, and only
// pointers in this set are accepted as menus.
std::set<MenuData*>& liveMenus()
{
    static std::set<MenuData*> menus;
    return menus;
}

// Turns a handle back into its data. A handle that was never made, or was already destroyed, gives
// null, so calls on it fail rather than reach freed memory.
MenuData* data(HMENU menu)
{
    auto* d = reinterpret_cast<MenuData*>(menu);
    return liveMenus().count(d) ? d : nullptr;
}

HMENU newMenu()
{
    auto* d = new MenuData;
    liveMenus().insert(d);
    return reinterpret_cast<HMENU>(d);
}

// Finds an item by position, or by command anywhere in the tree.
MenuItem* findItem(HMENU menu, UINT item, UINT flags)
{
    MenuData* d = data(menu);
    if (!d)
        return nullptr;
    // By position, only this menu's own items count. By command, the search goes depth first into
    // submenus, and when an id repeats the first match wins.
    if (flags & MF_BYPOSITION)
        return item < d->items.size() ? &d->items[item] : nullptr;
    for (MenuItem& m : d->items) {
        if (!(m.flags & MF_POPUP) && m.id == item && !(m.flags & MF_SEPARATOR))
            return &m;
        if (m.flags & MF_POPUP)
            if (MenuItem* inner = findItem(m.popup, item, flags))
                return inner;
    }
    return nullptr;
}

// The list holding an item and its index, for insertion and removal.
bool locate(HMENU menu, UINT item, UINT flags, MenuData** owner, size_t* index)
{
    MenuData* d = data(menu);
    if (!d)
        return false;
    // A position equal to the item count is accepted and means the end, which lets InsertMenu
    // append. RemoveMenu and DeleteMenu reject that index with their own check.
    if (flags & MF_BYPOSITION) {
        if (item > d->items.size())
            return false;
        *owner = d;
        *index = item;
        return true;
    }
    for (size_t i = 0; i < d->items.size(); ++i) {
        MenuItem& m = d->items[i];
        // Matches any non-popup item with this id, separators included, and gives back the list
        // that holds it.
        if (!(m.flags & MF_POPUP) && m.id == item) {
            *owner = d;
            *index = i;
            return true;
        }
        if ((m.flags & MF_POPUP) && locate(m.popup, item, flags, owner, index))
            return true;
    }
    return false;
}

MenuItem makeItem(UINT flags, UINT_PTR id, LPCSTR text)
{
    MenuItem m;
    // Operation flags are dropped, so the stored flags hold only the item's kind and state.
    m.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP)
        m.popup = reinterpret_cast<HMENU>(id);
    else
        m.id = id;
    // Separators and owner-drawn items keep no text.
    if (text && !(flags & (MF_SEPARATOR | MF_OWNERDRAW)))
        m.text = text;
    return m;
}

struct AccelTable {
    std::vector<ACCEL> entries;
};

// Live accelerator tables, checked the same way as live menus before a handle is used.
std::set<AccelTable*>& liveTables()
{
    static std::set<AccelTable*> tables;
    return tables;
}

} // namespace

HMENU CreateMenu() { return newMenu(); }
HMENU CreatePopupMenu() { return newMenu(); }
BOOL IsMenu(HMENU menu) { return data(menu) != nullptr; }

BOOL DestroyMenu(HMENU menu)
{
    MenuData* d = data(menu);
    if (!d)
        return FALSE;
    // The handle leaves the live set before its submenus go, and each submenu is destroyed with
    // its parent.
    liveMenus().erase(d);
    for (MenuItem& m : d->items)
        if (m.flags & MF_POPUP)
            DestroyMenu(m.popup);
    delete d;
    return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    MenuData* d = data(menu);
    // A popup item must name a live menu, whose handle is then stored as the item's popup.
    if (!d || ((flags & MF_POPUP) && !data(reinterpret_cast<HMENU>(idOrPopup))))
        return FALSE;
    d->items.push_back(makeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    MenuData* owner = nullptr;
    size_t index = 0;
    // Position 0xFFFFFFFF with MF_BYPOSITION appends at the end.
    if (position == 0xFFFFFFFF && (flags & MF_BYPOSITION))
        return AppendMenu(menu, flags, idOrPopup, text);
    if (!locate(menu, position, flags, &owner, &index))
        return FALSE;
    // Looked up by command, the new item goes just before the found item, in whichever submenu
    // holds it.
    owner->items.insert(owner->items.begin() + static_cast<long>(index), makeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    // The item is rebuilt from the arguments alone; nothing of the old item is kept.
    MenuItem* m = findItem(menu, position, flags);
    if (!m)
        return FALSE;
    *m = makeItem(flags, idOrPopup, text);
    return TRUE;
}

// Takes the item out but leaves a popup's submenu alive for the caller, whereas DeleteMenu
// destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    MenuData* owner = nullptr;
    size_t index = 0;
    if (!locate(menu, position, flags, &owner, &index) || index >= owner->items.size())
        return FALSE;
    owner->items.erase(owner->items.begin() + static_cast<long>(index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    MenuData* owner = nullptr;
    size_t index = 0;
    if (!locate(menu, position, flags, &owner, &index) || index >= owner->items.size())
        return FALSE;
    // The submenu handle is read before the erase, which would invalidate the reference to the
    // item.
    HMENU popup = (owner->items[index].flags & MF_POPUP) ? owner->items[index].popup : nullptr;
    owner->items.erase(owner->items.begin() + static_cast<long>(index));
    if (popup)
        DestroyMenu(popup);
    return TRUE;
}

namespace {

// Replaces the flags under mask, keeping the rest; the old ones, or -1 without such an item.
UINT replaceFlags(HMENU menu, UINT item, UINT flags, UINT mask)
{
    // `flags` carries both the lookup mode and the new bits, and only the bits under `mask` are
    // written. EnableMenuItem with MF_GRAYED on an enabled item returns 0, sets MF_GRAYED and
    // clears MF_DISABLED.
    MenuItem* m = findItem(menu, item, flags);
    if (!m)
        return 0xFFFFFFFF;
    UINT old = m->flags & mask;
    m->flags = (m->flags & ~mask) | (flags & mask);
    return old;
}

} // namespace

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) { return replaceFlags(menu, item, enable, MF_GRAYED | MF_DISABLED); }

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) { return replaceFlags(menu, item, check, MF_CHECKED); }

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    bool found = false;
    // Each id from first to last that exists gets its check set or cleared. The result tells
    // whether `check` itself was found.
    for (UINT i = first; i <= last; ++i)
        if (MenuItem* m = findItem(menu, i, flags)) {
            m->flags = (i == check) ? (m->flags | MF_CHECKED) : (m->flags & ~MF_CHECKED);
            found = found || i == check;
        }
    return found;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* m = findItem(menu, item, flags);
    if (!m)
        return 0xFFFFFFFF;
    // For a popup, the submenu's item count goes above the low byte, and only the low byte of the
    // flags is kept. A popup holding 3 items with flags 0x10 gives 0x310.
    if (m->flags & MF_POPUP) {
        MenuData* sub = data(m->popup);
        return ((sub ? static_cast<UINT>(sub->items.size()) : 0) << 8) | (m->flags & 0xFF);
    }
    return m->flags;
}

int GetMenuItemCount(HMENU menu)
{
    MenuData* d = data(menu);
    return d ? static_cast<int>(d->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    MenuData* d = data(menu);
    if (!d || position < 0 || static_cast<size_t>(position) >= d->items.size())
        return 0xFFFFFFFF;
    const MenuItem& m = d->items[static_cast<size_t>(position)];
    return (m.flags & MF_POPUP) ? 0xFFFFFFFF : static_cast<UINT>(m.id);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    MenuData* d = data(menu);
    if (!d || position < 0 || static_cast<size_t>(position) >= d->items.size())
        return nullptr;
    const MenuItem& m = d->items[static_cast<size_t>(position)];
    return (m.flags & MF_POPUP) ? m.popup : nullptr;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    MenuItem* m = findItem(menu, item, flags);
    if (!m)
        return 0;
    // Without a buffer, only the text length is returned; CMenu::GetMenuString uses this to size
    // its buffer.
    if (!buffer || size <= 0)
        return static_cast<int>(m->text.size());
    // The text is cut to size - 1 characters and always ends with a zero. "Open" in a 3-byte
    // buffer gives "Op" and returns 2.
    int n = std::min<int>(static_cast<int>(m->text.size()), size - 1);
    memcpy(buffer, m->text.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

HMENU GetMenu(HWND hwnd)
{
    // A top-level window keeps its menu handle in its GWL_ID slot. Child windows use that slot for
    // their id, so they report no menu.
    if (!hwnd || (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD))
        return nullptr;
    return reinterpret_cast<HMENU>(GetWindowLongPtr(hwnd, GWL_ID));
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    if (!IsWindow(hwnd) || (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) || (menu && !IsMenu(menu)))
        return FALSE;
    HMENU old = GetMenu(hwnd);
    SetWindowLongPtr(hwnd, GWL_ID, reinterpret_cast<LONG_PTR>(menu));
    // Gaining or losing a menu changes the non-client area, so the frame is recalculated. Swapping
    // one menu for another only marks a visible window's frame for repainting.
    if ((old != nullptr) != (menu != nullptr))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else if (ui::Window* w = ui::Find(hwnd); w && ui::IsVisibleChain(w))
        w->frameNeeded = true;
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    ui::Window* w = ui::Find(hwnd);
    if (!w)
        return FALSE;
    // Only a window whose whole parent chain is visible is marked.
    w->frameNeeded = ui::IsVisibleChain(w);
    return TRUE;
}

namespace {

// With an owner, each nested popup tells it that it opens (WM_INITMENUPOPUP with its handle and
// its place in the parent) and is filled only then, so it shows the state the owner gave it.
void fillQtMenu(QMenu* target, HMENU menu, UINT* chosen, HWND owner = nullptr)
{
    MenuData* d = data(menu);
    if (!d)
        return;
    for (size_t i = 0; i < d->items.size(); ++i) {
        const MenuItem& m = d->items[i];
        // Qt marks mnemonics and literal ampersands as menus here do: "&N" and "&&".
        QString text = QString::fromLatin1(Parlex_ShownText(m.text).c_str());
        if (m.flags & MF_SEPARATOR) {
            target->addSeparator();
        } else if (m.flags & MF_POPUP) {
            QMenu* sub = target->addMenu(text);
            // This first fill passes no owner, so deeper submenus get their own opening handlers
            // only when this submenu is refilled as it opens.
            fillQtMenu(sub, m.popup, chosen);
            if (!owner)
                continue;
            const HMENU popup = m.popup;
            const auto index = static_cast<WORD>(i);
            QObject::connect(sub, &QMenu::aboutToShow, [sub, popup, index, chosen, owner] {
                // The owner window or the menu may be gone by the time the submenu opens.
                if (!IsWindow(owner) || !IsMenu(popup))
                    return;
                // The item's position in its parent goes in the low word of lParam. The submenu is
                // then rebuilt from the state the owner has just set.
                SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, 0));
                sub->clear();
                fillQtMenu(sub, popup, chosen, owner);
            });
        } else {
            QAction* a = target->addAction(text);
            a->setEnabled(!(m.flags & (MF_GRAYED | MF_DISABLED)));
            // Only a checked item is made checkable, so an unchecked item shows no check box.
            a->setCheckable(m.flags & MF_CHECKED);
            a->setChecked(m.flags & MF_CHECKED);
            UINT id = static_cast<UINT>(m.id);
            // Triggering stores the command id in the caller's `chosen`, which the caller reads
            // once the menu has closed.
            QObject::connect(a, &QAction::triggered, [chosen, id] { *chosen = id; });
        }
    }
}

// The nested popups a pick of the command opens on its way, outermost first, in the order
// the command is looked up; each tells the owner it opens before the next is searched.
std::vector<HMENU> openPopupsTo(HMENU menu, UINT command, HWND owner)
{
    std::vector<HMENU> opened;
    // Each level scans its own items in order. A command found directly in this menu ends the
    // walk; otherwise the first popup whose subtree holds the command is announced with
    // WM_INITMENUPOPUP and searched next.
    for (HMENU current = menu; MenuData* d = data(current);) {
        HMENU next = nullptr;
        for (size_t i = 0; i < d->items.size() && !next; ++i) {
            const MenuItem& m = d->items[i];
            if (!(m.flags & MF_POPUP)) {
                if (m.id == command && !(m.flags & MF_SEPARATOR))
                    return opened;
                continue;
            }
            // findItem searches the whole subtree, so a popup is opened only when the command lies
            // somewhere beneath it.
            if (!findItem(m.popup, command, MF_BYCOMMAND))
                continue;
            next = m.popup;
            if (owner && IsWindow(owner))
                SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(next), MAKELPARAM(static_cast<WORD>(i), 0));
        }
        // When no popup at this level holds the command, the popups opened so far are returned.
        if (!next)
            break;
        opened.push_back(next);
        current = next;
    }
    return opened;
}

// "menu.png" and 2 give "menu-2.png".
std::string numberedPicture(const std::string& pngPath, size_t number)
{
    const size_t dot = pngPath.rfind('.');
    const size_t slash = pngPath.rfind('/');
    // A dot counts only after the last slash, so "out.d/menu" gives "out.d/menu-2" without
    // splitting at the directory's dot.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? pngPath.substr(0, dot) : pngPath;
    return stem + "-" + std::to_string(number) + (hasExtension ? pngPath.substr(dot) : std::string());
}

// The picture goes to the file and the texts, as shown, to the script's log; each nested popup
// opened on the way to the pick is pictured beside it, numbered from 1.
void NoteShownMenu(HMENU menu, const std::vector<HMENU>& opened, const std::string& pngPath)
{
    UiTestHook::SnapshotPopupMenu(menu, pngPath);
    for (size_t i = 0; i < opened.size(); ++i)
        UiTestHook::SnapshotPopupMenu(opened[i], numberedPicture(pngPath, i + 1));
    std::string texts = "menu:";
    for (const std::string& text : UiTestHook::ShownMenuTexts(menu))
        texts += " [" + text + "]";
    UiTestScript::NoteEvent(texts);
}

// The program's windows paint while the menu shows, as under the desktop's own menu loop: what
// the click that opened it selected or pressed is on the screen meanwhile. The menu keeps the
// input; no other message of the program's is handled until it closes.
void trackShown(QMenu& popup, QPoint at)
{
    ui::PaintAllPending();
    popup.popup(at);
    UiTestScript::NoteEvent("menu: shown");
    // Returns only after the popup has hidden, by a pick, Escape or a click elsewhere.
    while (popup.isVisible()) {
        ui::ProcessHostEvents(true, -1);
        ui::PaintAllPending();
    }
}

// `keys`, when given, watches the drop-down's events while it shows.
UINT showMenu(HMENU menu, int x, int y, HWND owner, QObject* keys = nullptr)
{
    // 0 means nothing was chosen. Both callers treat that as a dismissed menu.
    UINT chosen = 0;
    std::string shot;
    // A script can ask for a picture of the menu and can pick a command without anything being
    // shown.
    const bool pictured = TakeScriptedMenuSnapshot(shot);
    if (TakeScriptedMenuPick(chosen)) {
        // A scripted pick of 0 opens no popups and sends no WM_INITMENUPOPUP.
        const std::vector<HMENU> opened = chosen ? openPopupsTo(menu, chosen, owner) : std::vector<HMENU>{};
        if (pictured)
            NoteShownMenu(menu, opened, shot);
        // A user can't pick a grayed item, so neither can a script. The log tells what was read.
        UINT state = chosen ? GetMenuState(menu, chosen, MF_BYCOMMAND) : 0xFFFFFFFF;
        if (const MenuItem* item = state != 0xFFFFFFFF ? findItem(menu, chosen, MF_BYCOMMAND) : nullptr)
            UiTestScript::NoteEvent("picked: " + item->text);
        // A grayed or disabled pick gives 0. A command that is not in the menu has state
        // 0xFFFFFFFF and is returned as picked.
        return state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED)) ? 0 : chosen;
    }
    if (pictured)
        NoteShownMenu(menu, {}, shot);
    const bool live = UiTestHook::TakeLiveMenu() && ui::HaveDisplay();
    // With neither a live display requested nor a user to ask, no menu is shown.
    if (!live && !ui::CanAskUser())
        return chosen;
    QMenu popup;
    fillQtMenu(&popup, menu, &chosen, owner);
    // Installed before the menu shows, so the filter sees the Show event that marks the menu as
    // opened.
    if (keys)
        popup.installEventFilter(keys);
    trackShown(popup, QPoint(x, y));
    return chosen;
}

// Opened from the keyboard, a drop-down starts on its first item that can be chosen, so that
// the first Enter picks it.
void highlightFirst(QMenu& popup)
{
    // A highlight that is already set, for example by the mouse, is kept.
    if (popup.activeAction())
        return;
    for (QAction* action : popup.actions())
        if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
            popup.setActiveAction(action);
            return;
        }
}

// Left and Right leave a drop-down of the menu bar for its neighbour, unless Right opens a
// nested drop-down; Escape goes back to the bar. Until it shows, it counts as left by Escape.
class MenuBarPopupKeys : public QObject {
public:
    ui::MenuBarExit exit = ui::MenuBarExit::escape;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* popup = qobject_cast<QMenu*>(watched);
        if (event->type() == QEvent::Show) {
            exit = ui::MenuBarExit::closed;
            if (popup)
                QTimer::singleShot(0, popup, [popup] { highlightFirst(*popup); });
        }
        if (!popup || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QAction* active = popup->activeAction();
        if (key == Qt::Key_Escape)
            exit = ui::MenuBarExit::escape;
        // Right on an item with a submenu is left to Qt, which opens it. Every other key except
        // Left passes through, after Escape has been noted.
        if (key != Qt::Key_Left && (key != Qt::Key_Right || (active && active->menu())))
            return false;
        exit = key == Qt::Key_Left ? ui::MenuBarExit::left : ui::MenuBarExit::right;
        // Closing the popup ends the trackShown loop, and the key is consumed.
        popup->close();
        return true;
    }
};

} // namespace

UINT ui::TrackMenuBarPopup(HMENU menu, int x, int y, HWND owner, MenuBarExit& exit)
{
    MenuBarPopupKeys keys;
    const UINT chosen = showMenu(menu, x, y, owner, &keys);
    // A chosen command always reports closed. Otherwise the filter's last verdict decides, which
    // stays escape if the menu never showed.
    exit = chosen ? MenuBarExit::closed : keys.exit;
    return chosen;
}

bool UiTestHook::SnapshotPopupMenu(HMENU menu, const std::string& pngPath)
{
    if (!IsMenu(menu) || !ui::HaveDisplay())
        return false;
    QMenu popup;
    UINT chosen = 0;
    // Filled without an owner, so no WM_INITMENUPOPUP is sent and the picture shows the menu's
    // stored state.
    fillQtMenu(&popup, menu, &chosen);
    // Sizes the unshown menu so grab has an area to draw.
    popup.adjustSize();
    return popup.grab().save(QString::fromStdString(pngPath), "PNG");
}

namespace {

void CollectTexts(const QMenu& menu, std::vector<std::string>& texts)
{
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        // Texts come after Qt's ampersand conversion, in depth-first order, with separators left
        // out.
        texts.push_back(action->text().toStdString());
        if (const QMenu* sub = action->menu())
            CollectTexts(*sub, texts);
    }
}

} // namespace

std::vector<std::string> UiTestHook::ShownMenuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    if (!IsMenu(menu))
        return texts;
    QMenu popup;
    UINT chosen = 0;
    fillQtMenu(&popup, menu, &chosen);
    CollectTexts(popup, texts);
    return texts;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT)
{
    if (!IsMenu(menu))
        return FALSE;
    // The owner learns that the menu loop starts and that the top menu opens, so it can update
    // item states before they are copied into the Qt menu.
    if (owner) {
        SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    }
    UINT chosen = showMenu(menu, x, y, owner);
    // A command or message during the menu may have destroyed the owner.
    if (owner && IsWindow(owner))
        SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    // With TPM_RETURNCMD, the command id is the result and no WM_COMMAND is posted.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // Posted rather than sent, so the command runs after the menu loop has unwound.
    if (chosen && owner && !(flags & TPM_NONOTIFY))
        PostMessage(owner, WM_COMMAND, chosen, 0);
    return TRUE;
}

namespace {

HMENU buildMenu(const std::vector<MenuTemplateItem>& items, bool popup)
{
    HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
    for (const MenuTemplateItem& item : items) {
        // An item with children, or flagged as a popup, becomes a submenu built recursively. A
        // popup item with no children still gets an empty submenu.
        if (!item.children.empty() || (item.flags & MF_POPUP))
            AppendMenu(menu, item.flags | MF_POPUP, reinterpret_cast<UINT_PTR>(buildMenu(item.children, true)),
                       item.text.c_str());
        else
            AppendMenu(menu, item.flags, item.id, item.text.c_str());
    }
    return menu;
}

} // namespace

HMENU LoadMenu(HINSTANCE, LPCSTR name)
{
    // Only numeric resource ids are looked up. A name given as a string yields null.
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    const std::vector<MenuTemplateItem>* items = FindMenuResource(static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
    return items ? buildMenu(*items, false) : nullptr;
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    // The entries are copied, so the caller's array need not outlive the table.
    auto* t = new AccelTable{std::vector<ACCEL>(entries, entries + count)};
    liveTables().insert(t);
    return reinterpret_cast<HACCEL>(t);
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    auto* t = reinterpret_cast<AccelTable*>(table);
    if (!liveTables().erase(t))
        return FALSE;
    delete t;
    return TRUE;
}

int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count)
{
    auto* t = reinterpret_cast<AccelTable*>(table);
    if (!t || !liveTables().count(t))
        return 0;
    const int all = static_cast<int>(t->entries.size());
    if (!entries)
        return all;
    // With count 5 and 3 entries, 3 are copied. A negative count copies none.
    const int copied = std::clamp(count, 0, all);
    std::copy_n(t->entries.begin(), copied, entries);
    return copied;
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name)
{
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    const std::vector<ACCEL>* entries = FindAcceleratorResource(static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
    return entries ? CreateAcceleratorTable(entries->data(), static_cast<int>(entries->size())) : nullptr;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg)
{
    auto* t = reinterpret_cast<AccelTable*>(table);
    if (!t || !msg || !liveTables().count(t))
        return 0;
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool charMsg = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !charMsg)
        return 0;
    // Modifiers are read from the current key state, not from the message.
    BYTE mods = static_cast<BYTE>((GetKeyState(VK_SHIFT) < 0 ? FSHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? FCONTROL : 0) |
                                  (GetKeyState(VK_MENU) < 0 ? FALT : 0));
    for (const ACCEL& a : t->entries) {
        bool virt = a.fVirt & FVIRTKEY;
        // FVIRTKEY entries match only key-down messages, by virtual key. The other entries match
        // only character messages, by character code.
        if (virt != keyDown || a.key != msg->wParam)
            continue;
        // A virtual-key entry needs exactly the held modifiers, so a Ctrl+S entry does not fire
        // while Shift is also down. Character entries ignore modifiers.
        if (virt && (a.fVirt & (FSHIFT | FCONTROL | FALT)) != mods)
            continue;
        // The first matching entry wins. Its command is sent synchronously, with 1 in the high
        // word to mark it as coming from an accelerator.
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

namespace {

std::vector<CMenuKeyFilter*>& menuKeyFilters()
{
    static std::vector<CMenuKeyFilter*> filters;
    return filters;
}

} // namespace

void AddMenuKeyFilter(CMenuKeyFilter* filter) { menuKeyFilters().push_back(filter); }

void RemoveMenuKeyFilter(CMenuKeyFilter* filter) { std::erase(menuKeyFilters(), filter); }

BOOL FilterOpenMenuKey(MSG* msg)
{
    // Only keyboard messages from WM_KEYDOWN through WM_SYSCHAR are offered to the filters.
    if (msg->message < WM_KEYDOWN || msg->message > WM_SYSCHAR)
        return FALSE;
    // A filter may end its menu and remove itself, or another, meanwhile: the list is walked as it
    // was, asking only the filters that are still there.
    const std::vector<CMenuKeyFilter*> filters = menuKeyFilters();
    return std::any_of(filters.begin(), filters.end(), [msg](CMenuKeyFilter* f) {
        return std::ranges::find(menuKeyFilters(), f) != menuKeyFilters().end() && f->FilterMenuKey(msg);
    });
}

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// Temporary CMenu wrappers keyed by handle. Each wrapper is owned by this map, not by whoever
// called FromHandle.
std::map<HMENU, std::unique_ptr<CMenu>>& tempMenus()
{
    static std::map<HMENU, std::unique_ptr<CMenu>> temps;
    return temps;
}

} // namespace

CMenu::~CMenu()
{
    // A CMenu destroys the menu it holds; Detach hands the menu over without destroying it.
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
}

// The same handle returns the same wrapper until DeleteTempMap runs.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu)
        return nullptr;
    auto& temps = tempMenus();
    auto it = temps.find(menu);
    if (it != temps.end())
        return it->second.get();
    auto wrapper = std::make_unique<CMenu>();
    wrapper->m_hMenu = menu;
    return temps.emplace(menu, std::move(wrapper)).first->second.get();
}

void CMenu::DeleteTempMap()
{
    // The handles are cleared first, so destroying the wrappers leaves their menus alive.
    for (auto& [menu, wrapper] : tempMenus())
        wrapper->m_hMenu = nullptr;
    tempMenus().clear();
}

BOOL CMenu::Attach(HMENU menu)
{
    // A CMenu that already holds a menu refuses another. A null handle fails too, so CreateMenu
    // and LoadMenu report a failed creation or a missing resource.
    if (!menu || m_hMenu)
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU m = m_hMenu;
    m_hMenu = nullptr;
    return m;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(UINT id) { return Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(id))); }
BOOL CMenu::LoadMenu(LPCTSTR name) { return Attach(::LoadMenu(nullptr, name)); }

BOOL CMenu::DestroyMenu()
{
    HMENU m = Detach();
    // A CMenu without a menu returns FALSE.
    return m ? ::DestroyMenu(m) : FALSE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) { return ::AppendMenu(m_hMenu, flags, id, text); }
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text)
{
    return ::InsertMenu(m_hMenu, position, flags, id, text);
}
BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text)
{
    return ::ModifyMenu(m_hMenu, position, flags, id, text);
}
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
UINT CMenu::EnableMenuItem(UINT item, UINT enable) { return ::EnableMenuItem(m_hMenu, item, enable); }
UINT CMenu::CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags)
{
    return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
}
UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
// The -1 returned for an invalid menu becomes 0xFFFFFFFF through the cast.
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
// The submenu comes back as a temporary wrapper owned by the temp map.
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // The first call gets the length. The second copies the text into a buffer one longer, to hold
    // the terminating zero.
    int n = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
    int copied = ::GetMenuString(m_hMenu, item, text.GetBufferSetLength(n + 1), n + 1, flags);
    text.ReleaseBuffer(copied);
    return copied;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, rect);
}
