/*
 * Implements a tab control that the library draws itself: AfxTabProc paints and takes clicks and
 * arrow keys for windows of the tab class, and the CTabCtrl methods edit the same per-window
 * TabState that the procedure reads. Tab geometry is worked out from text widths on every call and
 * never cached. A selection made by the user goes through choose, which asks the parent first and
 * can be refused; SetCurSel changes it without notifying.
 */
#include "platform/ui/TabCtrl.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/ControlKit.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

struct Tab {
    std::string text;
    // -1 means no image until a TCIF_IMAGE item sets one.
    int image = -1;
    LPARAM data = 0;
};

struct TabState {
    std::vector<Tab> tabs;
    // current is -1 only while there are no tabs; inserting, deleting and selecting keep it inside
    // the list.
    int current = -1;
};
using TabStates = ctl::StateMap<TabState>;

// Only the fields the mask names are copied; a TCIF_TEXT item with a null text keeps the old text.
void copyIn(Tab& tab, const TCITEM& item)
{
    if ((item.mask & TCIF_TEXT) && item.pszText)
        tab.text = item.pszText;
    if (item.mask & TCIF_IMAGE)
        tab.image = item.iImage;
    if (item.mask & TCIF_PARAM)
        tab.data = item.lParam;
}

int rowHeight(HWND hwnd) { return ctl::LineHeight(hwnd) + 8; }

// Tabs are laid left to right from x=2, each as wide as its text plus 16; e.g. with text widths 30
// and 40, tab 0 spans 2 to 48 and tab 1 spans 48 to 104. index must be below the tab count.
RECT tabRect(HWND hwnd, int index)
{
    const TabState& s = TabStates::Of(hwnd);
    int x = 2;
    for (int i = 0; i < index; ++i)
        x += ctl::TextWidth(hwnd, s.tabs[static_cast<size_t>(i)].text) + 16;
    int width = ctl::TextWidth(hwnd, s.tabs[static_cast<size_t>(index)].text) + 16;
    return RECT{x, 2, x + width, rowHeight(hwnd)};
}

int tabAt(HWND hwnd, POINT pt)
{
    const TabState& s = TabStates::Of(hwnd);
    for (int i = 0; i < static_cast<int>(s.tabs.size()); ++i) {
        RECT r = tabRect(hwnd, i);
        if (::PtInRect(&r, pt))
            return i;
    }
    return -1;
}

void paint(HWND hwnd, CDC& dc, const RECT& client)
{
    const TabState& s = TabStates::Of(hwnd);
    // The body's top edge is one pixel above the bottom of the tab row, so the tabs overlap it.
    RECT body{client.left, rowHeight(hwnd) - 1, client.right, client.bottom};
    dc.DrawEdge(&body, EDGE_RAISED, BF_RECT);
    for (int i = 0; i < static_cast<int>(s.tabs.size()); ++i) {
        RECT r = tabRect(hwnd, i);
        // The current tab is drawn two pixels larger on every side so that it stands out from the
        // row.
        if (i == s.current)
            ::InflateRect(&r, 2, 2);
        dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        dc.DrawEdge(&r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        dc.DrawText(s.tabs[static_cast<size_t>(i)].text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// A click outside every tab gives -1 and a click on the current tab does nothing; a nonzero answer
// to TCN_SELCHANGING keeps the old selection and no TCN_SELCHANGE is sent.
void choose(HWND hwnd, int index)
{
    TabState& s = TabStates::Of(hwnd);
    if (index < 0 || index == s.current)
        return;
    NMHDR nm{};
    if (ctl::SendNotify(hwnd, nm, TCN_SELCHANGING))
        return;
    s.current = index;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    NMHDR done{};
    ctl::SendNotify(hwnd, done, TCN_SELCHANGE);
}

} // namespace

LRESULT AfxTabProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TabState& s = TabStates::Of(hwnd);
    switch (message) {
    case WM_PAINT: ctl::Paint(hwnd, WM_CTLCOLOR, [hwnd](CDC& dc, const RECT& r) { paint(hwnd, dc, r); }); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        ::SetFocus(hwnd);
        choose(hwnd, tabAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_KEYDOWN:
        // Arrows move one tab and stop at either end, where choose ignores the unchanged index.
        if ((wParam == VK_LEFT || wParam == VK_RIGHT) && !s.tabs.empty())
            choose(hwnd, std::clamp(s.current + (wParam == VK_LEFT ? -1 : 1), 0, static_cast<int>(s.tabs.size()) - 1));
        return 0;
    case WM_NCDESTROY: TabStates::Forget(hwnd); break;
    default: break;
    }
    return ctl::DefControlProc(hwnd, message, wParam, lParam);
}

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    AfxRegisterControlClasses();
    return CWnd::Create(WC_TABCONTROL, "", style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text)
{
    TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPSTR>(text ? text : ""), 0, -1, 0};
    return InsertItem(index, &item);
}

LONG CTabCtrl::InsertItem(int index, const TCITEM* item)
{
    TabState& s = TabStates::Of(m_hWnd);
    if (!item || index < 0)
        return -1;
    // An index past the end appends; e.g. inserting at 9 into three tabs puts the tab at 3 and
    // returns 3.
    index = std::min(index, static_cast<int>(s.tabs.size()));
    Tab tab;
    copyIn(tab, *item);
    s.tabs.insert(s.tabs.begin() + index, tab);
    // The first tab inserted becomes current; an insertion at or before the current tab shifts
    // current up so that the same tab stays selected.
    if (s.current < 0)
        s.current = 0;
    else if (index <= s.current)
        ++s.current;
    Invalidate();
    return index;
}

BOOL CTabCtrl::DeleteItem(int index)
{
    TabState& s = TabStates::Of(m_hWnd);
    if (index < 0 || index >= static_cast<int>(s.tabs.size()))
        return FALSE;
    s.tabs.erase(s.tabs.begin() + index);
    // Deleting a tab before the current one shifts current down, keeping the same tab; deleting
    // the current tab selects the tab that moved into its place, or the one before it when it was
    // the last, and gives -1 once no tab is left.
    if (s.current > index || s.current >= static_cast<int>(s.tabs.size()))
        --s.current;
    Invalidate();
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    TabState& s = TabStates::Of(m_hWnd);
    s.tabs.clear();
    s.current = -1;
    Invalidate();
    return TRUE;
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(TabStates::Of(m_hWnd).tabs.size()); }

BOOL CTabCtrl::GetItem(int index, TCITEM* item) const
{
    const TabState& s = TabStates::Of(m_hWnd);
    if (!item || index < 0 || index >= static_cast<int>(s.tabs.size()))
        return FALSE;
    const Tab& tab = s.tabs[static_cast<size_t>(index)];
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
        ctl::CopyOut(tab.text, reinterpret_cast<LPARAM>(item->pszText), static_cast<size_t>(item->cchTextMax));
    if (item->mask & TCIF_IMAGE)
        item->iImage = tab.image;
    if (item->mask & TCIF_PARAM)
        item->lParam = tab.data;
    return TRUE;
}

BOOL CTabCtrl::SetItem(int index, const TCITEM* item)
{
    TabState& s = TabStates::Of(m_hWnd);
    if (!item || index < 0 || index >= static_cast<int>(s.tabs.size()))
        return FALSE;
    copyIn(s.tabs[static_cast<size_t>(index)], *item);
    Invalidate();
    return TRUE;
}

int CTabCtrl::GetCurSel() const { return TabStates::Of(m_hWnd).current; }

int CTabCtrl::SetCurSel(int index)
{
    TabState& s = TabStates::Of(m_hWnd);
    if (index < 0 || index >= static_cast<int>(s.tabs.size()))
        return -1;
    int old = s.current;
    s.current = index;
    Invalidate();
    return old;
}

BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const
{
    if (!rect || index < 0 || index >= GetItemCount())
        return FALSE;
    *rect = tabRect(m_hWnd, index);
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) const
{
    if (!rect)
        return;
    // The display area starts the row height plus 2 below the top and 4 inside the other sides;
    // with larger set, a display rect grows by the same amounts to a window rect.
    int top = rowHeight(m_hWnd) + 2, side = 4;
    int sign = larger ? -1 : 1;
    rect->left += sign * side;
    rect->right -= sign * side;
    rect->top += sign * top;
    rect->bottom -= sign * side;
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const
{
    if (!info)
        return -1;
    int index = tabAt(m_hWnd, info->pt);
    info->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
    return index;
}
