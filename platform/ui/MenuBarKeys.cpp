// The keyboard on a window's plain menu bar: menu mode is a loop of its own, so the keys that
// move in it or leave it never reach the program's accelerators.
#include "platform/ui/KeyNames.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WindowTable.h"

#include <cctype>
#include <vector>

namespace ui {
namespace {

// The item of the bar whose marked letter is `letter`; -1 when none is.
int mnemonicItem(HMENU bar, int letter)
{
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        char text[128] = "";
        GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (MarksLetter(text, letter))
            return i;
    }
    return -1;
}

bool usable(HMENU bar, int item)
{
    return item >= 0 && !(GetMenuState(bar, static_cast<UINT>(item), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
}

// The next item that can be chosen, going round the bar; `from` when there is none.
int neighbour(HMENU bar, int from, int step)
{
    const int count = GetMenuItemCount(bar);
    for (int i = 1; i <= count; ++i) {
        const int item = ((from + step * i) % count + count) % count;
        if (usable(bar, item))
            return item;
    }
    return from;
}

class MenuMode {
public:
    MenuMode(HWND top, int item) : m_top(top), m_bar(GetMenu(top)), m_item(item) {}

    void Run(bool open)
    {
        SendMessage(m_top, WM_ENTERMENULOOP, FALSE, 0);
        select(m_item);
        while (m_item >= 0 && isOn())
            open = open ? openItem() : barKey();
        select(-1);
        if (IsWindow(m_top))
            SendMessage(m_top, WM_EXITMENULOOP, FALSE, 0);
    }

private:
    bool isOn() const { return IsWindow(m_top) && GetActiveWindow() == m_top && GetMenu(m_top) == m_bar; }

    void select(int item)
    {
        m_item = item;
        if (Window* w = Find(m_top)) {
            w->menuSelected = item;
            DrawMenuBar(m_top);
            PaintAllPending();
        }
    }

    // Shows the item's drop-down, or sends its command; answers whether one stays open.
    bool openItem()
    {
        HMENU popup = GetSubMenu(m_bar, m_item);
        if (!popup) {
            PostMessage(m_top, WM_COMMAND, GetMenuItemID(m_bar, m_item), 0);
            m_item = -1;
            return false;
        }
        SendMessage(m_top, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<WORD>(m_item), 0));
        Window* w = Find(m_top);
        const std::vector<QRect> items = w ? MenuBarItems(w) : std::vector<QRect>{};
        if (m_item >= static_cast<int>(items.size()))
            return false;
        const POINT o = WindowOrigin(w);
        MenuBarExit exit = MenuBarExit::closed;
        const UINT chosen = TrackMenuBarPopup(popup, o.x + items[m_item].left(), o.y + items[m_item].bottom() + 1,
                                              m_top, exit);
        if (chosen && IsWindow(m_top))
            PostMessage(m_top, WM_COMMAND, chosen, 0);
        switch (exit) {
        case MenuBarExit::escape: return false;
        case MenuBarExit::left: select(neighbour(m_bar, m_item, -1)); return true;
        case MenuBarExit::right: select(neighbour(m_bar, m_item, 1)); return true;
        default: m_item = -1; return false;
        }
    }

    // Takes the next message while the bar is selected; answers whether a drop-down opens.
    bool barKey()
    {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            m_item = -1;
            return false;
        }
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return key(static_cast<int>(msg.wParam));
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Alt or F10 leave as they are let go, so that letting go does not come back in.
            if (m_leaving && static_cast<int>(msg.wParam) == m_leaving)
                m_item = -1;
            return false;
        case WM_CHAR: case WM_SYSCHAR: return false;
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN:
            // A click elsewhere ends menu mode and does what it does.
            select(-1);
            DispatchMessage(&msg);
            return false;
        default:
            DispatchMessage(&msg);
            return false;
        }
    }

    bool key(int vk)
    {
        m_leaving = 0;
        switch (vk) {
        case VK_LEFT: select(neighbour(m_bar, m_item, -1)); return false;
        case VK_RIGHT: select(neighbour(m_bar, m_item, 1)); return false;
        case VK_DOWN: case VK_UP: case VK_RETURN: return true;
        case VK_SHIFT: case VK_CONTROL: return false;
        case VK_MENU: case VK_F10: m_leaving = vk; return false;
        default: break;
        }
        const int item = std::isalnum(vk) ? mnemonicItem(m_bar, vk) : -1;
        if (usable(m_bar, item)) {
            select(item);
            return true;
        }
        // Escape and any other key leave menu mode, taken by it.
        if (!std::isalnum(vk))
            m_item = -1;
        return false;
    }

    HWND m_top;
    HMENU m_bar;
    int m_item;
    int m_leaving = 0; // the key whose release ends menu mode
};

} // namespace

bool MenuBarKey(HWND hwnd, UINT message, WPARAM wParam)
{
    Window* top = TopLevelOf(Find(hwnd));
    if (!top || !HasMenuBar(top) || !IsWindowEnabled(top->hwnd) || top->menuSelected >= 0)
        return false;
    HMENU bar = GetMenu(top->hwnd);
    const int vk = static_cast<int>(wParam);
    const bool alone = LastPressed() == vk && (message == WM_SYSKEYUP || message == WM_KEYUP);
    if (alone && (vk == VK_MENU || (vk == VK_F10 && GetKeyState(VK_SHIFT) >= 0))) {
        MenuMode(top->hwnd, neighbour(bar, -1, 1)).Run(false);
        return true;
    }
    if (message != WM_SYSCHAR)
        return false;
    const int item = mnemonicItem(bar, vk);
    if (!usable(bar, item))
        return false;
    MenuMode(top->hwnd, item).Run(true);
    return true;
}

} // namespace ui
