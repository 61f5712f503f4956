// The list view's window procedure: layout, painting, mouse and keys.
#include "platform/gdi/Dc.h"
#include "platform/gdi/ImageList.h"
#include "platform/ui/ListViewState.h"

#include <algorithm>
#include <utility>

namespace lv {

namespace {

// Width of the small images, or 0 when no small image list is set.
int imageWidth(const State& s)
{
    int width = 0, height = 0;
    if (s.images[LVSIL_SMALL])
        ImageList_GetIconSize(s.images[LVSIL_SMALL]->GetSafeHandle(), &width, &height);
    return width;
}

// Width reserved at the row's left for the check box when LVS_EX_CHECKBOXES is on.
constexpr int kCheckWidth = 14;

int checkWidth(const State& s) { return (s.exStyle & LVS_EX_CHECKBOXES) ? kCheckWidth : 0; }

bool checked(const Item& it) { return (it.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2); }

// Right edge of a column as the sum of widths up to it: widths 100, 80, 60 give 180 for column 1,
// and column -1 gives 0. With no columns every query gets the client width.
int columnRight(HWND hwnd, const State& s, int column)
{
    if (s.columns.empty()) {
        RECT client{};
        ::GetClientRect(hwnd, &client);
        return client.right;
    }
    int x = 0;
    for (int i = 0; i <= column && i < static_cast<int>(s.columns.size()); ++i)
        x += s.columns[static_cast<size_t>(i)].width;
    return x;
}

// Reads the item's data for lParam, so item must be a valid index.
void notify(HWND hwnd, UINT code, int item, UINT oldState, UINT newState)
{
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = LVIF_STATE;
    nm.lParam = States::Of(hwnd).items[static_cast<size_t>(item)].data;
    ctl::SendNotify(hwnd, nm.hdr, code);
}

// Applies the masked bits and does nothing, not even notifying, when they are already set: state
// 0x3 with mask 0x2 and state 0 becomes 0x1. Only the changed row is repainted before
// LVN_ITEMCHANGED goes out.
void setBits(HWND hwnd, int item, UINT state, UINT mask)
{
    Item& it = States::Of(hwnd).items[static_cast<size_t>(item)];
    UINT old = it.state;
    UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return;
    it.state = now;
    RECT r = RowRect(hwnd, item);
    ::InvalidateRect(hwnd, &r, TRUE);
    notify(hwnd, LVN_ITEMCHANGED, item, old, now);
}

// A held header button looks pushed in, its text one pixel down and right.
void paintHeader(HWND hwnd, CDC& dc, const State& s)
{
    int height = HeaderHeight(hwnd), x = 0;
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const Column& c = s.columns[i];
        bool pressed = static_cast<int>(i) == s.pressedColumn;
        RECT r{x, 0, x + c.width, height};
        dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        dc.DrawEdge(&r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        int shift = pressed ? 1 : 0;
        RECT text{r.left + 4 + shift, r.top + shift, r.right - 4 + shift, r.bottom + shift};
        dc.DrawText(c.heading.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        x += c.width;
    }
}

bool headerShown(HWND hwnd) { return !(ctl::StyleOf(hwnd) & LVS_NOCOLUMNHEADER); }

// The header button under the point, or -1.
int columnAt(HWND hwnd, const State& s, POINT pt)
{
    if (!headerShown(hwnd) || pt.y < 0 || pt.y >= HeaderHeight(hwnd))
        return -1;
    for (int c = 0, left = 0; c < static_cast<int>(s.columns.size()); ++c) {
        int right = columnRight(hwnd, s, c);
        if (pt.x >= left && pt.x < right)
            return c;
        left = right;
    }
    return -1;
}

void invalidateHeader(HWND hwnd)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    client.bottom = HeaderHeight(hwnd);
    ::InvalidateRect(hwnd, &client, TRUE);
}

// Header buttons act as buttons do: the column is clicked when the mouse is let go over the
// button it pressed.
bool headerPress(HWND hwnd, LPARAM lParam)
{
    State& s = States::Of(hwnd);
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!headerShown(hwnd) || pt.y >= HeaderHeight(hwnd))
        return false;
    int column = columnAt(hwnd, s, pt);
    if (column >= 0 && !(ctl::StyleOf(hwnd) & LVS_NOSORTHEADER)) {
        s.pressedColumn = column;
        ::SetCapture(hwnd);
        invalidateHeader(hwnd);
    }
    return true;
}

void headerRelease(HWND hwnd, LPARAM lParam)
{
    State& s = States::Of(hwnd);
    // The press is cleared whether or not the release lands on it; LVN_COLUMNCLICK goes out only
    // when the mouse comes up over the pressed column.
    int column = std::exchange(s.pressedColumn, -1);
    if (column < 0)
        return;
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
    invalidateHeader(hwnd);
    if (columnAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != column)
        return;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    nm.iSubItem = column;
    ctl::SendNotify(hwnd, nm.hdr, LVN_COLUMNCLICK);
}

void headerCancel(HWND hwnd)
{
    // Losing the capture drops a press without a click; the header repaints only if one was held.
    if (std::exchange(States::Of(hwnd).pressedColumn, -1) >= 0)
        invalidateHeader(hwnd);
}

UINT alignment(int format)
{
    // LVCFMT_RIGHT is tested first, so a format with both bits set aligns right.
    if (format & LVCFMT_RIGHT)
        return DT_RIGHT;
    return (format & LVCFMT_CENTER) ? DT_CENTER : DT_LEFT;
}

void paintRow(HWND hwnd, CDC& dc, const State& s, int item, bool focused)
{
    const Item& it = s.items[static_cast<size_t>(item)];
    RECT row = RowRect(hwnd, item);
    // Selection shows only while the list has focus or has LVS_SHOWSELALWAYS; without focus it is
    // drawn in the button colour and texts keep the normal colour.
    bool selected = (it.state & LVIS_SELECTED) && (focused || (ctl::StyleOf(hwnd) & LVS_SHOWSELALWAYS));
    RECT highlight = (s.exStyle & LVS_EX_FULLROWSELECT) ? row : LabelRect(hwnd, item);
    if (selected)
        dc.FillSolidRect(&highlight, ::GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    if (int check = checkWidth(s)) {
        RECT box{row.left + 1, row.top + 1, row.left + check - 1, row.top + check - 1};
        dc.DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | (checked(it) ? DFCS_CHECKED : 0));
    }
    if (CImageList* images = s.images[LVSIL_SMALL]; images && it.image >= 0)
        images->Draw(&dc, it.image, POINT{row.left + 1 + checkWidth(s), row.top}, ILD_TRANSPARENT);
    int columns = std::max(1, static_cast<int>(s.columns.size()));
    // Draws as many texts as both columns and the item hold, one column when none are defined;
    // column 0 fills the label rectangle after the check box and image.
    for (int c = 0; c < columns && c < static_cast<int>(it.texts.size()); ++c) {
        RECT cell = c == 0 ? LabelRect(hwnd, item) : RECT{columnRight(hwnd, s, c - 1), row.top, columnRight(hwnd, s, c), row.bottom};
        bool lit = selected && (c == 0 || (s.exStyle & LVS_EX_FULLROWSELECT));
        dc.SetTextColor(::GetSysColor(lit && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ::InflateRect(&cell, -2, 0);
        UINT align = s.columns.empty() ? DT_LEFT : alignment(s.columns[static_cast<size_t>(c)].format);
        dc.DrawText(it.texts[static_cast<size_t>(c)].c_str(), -1, &cell, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

// Lines under every row and right of every column, down the empty part of the list too, as
// the desktop's report lists draw them.
void paintGrid(HWND hwnd, CDC& dc, const State& s)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int top = headerShown(hwnd) ? HeaderHeight(hwnd) : 0;
    const COLORREF colour = ::GetSysColor(COLOR_BTNFACE);
    // Header 22 and row height 18 put the first line at y 39, then every 18 pixels.
    for (int y = top + RowHeight(hwnd) - 1; y < client.bottom; y += RowHeight(hwnd))
        dc.FillSolidRect(client.left, y, client.right - client.left, 1, colour);
    for (int c = 0; c < static_cast<int>(s.columns.size()); ++c)
        dc.FillSolidRect(columnRight(hwnd, s, c) - 1, top, 1, client.bottom - top, colour);
}

void paint(HWND hwnd, CDC& dc)
{
    const State& s = States::Of(hwnd);
    dc.SetBkMode(TRANSPARENT);
    if (headerShown(hwnd))
        paintHeader(hwnd, dc, s);
    bool focused = ::GetFocus() == hwnd;
    // One row more than a full page is painted, so a partly shown last row is drawn too.
    int last = std::min(static_cast<int>(s.items.size()), s.top + RowsPerPage(hwnd) + 1);
    for (int i = s.top; i < last; ++i)
        paintRow(hwnd, dc, s, i, focused);
    if ((s.exStyle & LVS_EX_GRIDLINES) && (ctl::StyleOf(hwnd) & LVS_TYPEMASK) == LVS_REPORT)
        paintGrid(hwnd, dc, s);
}

// A plain click or arrow key: the item becomes the only selected one and the focused one.
void choose(HWND hwnd, int item)
{
    // Clearing other items goes through setBits, so each one that loses selection sends its own
    // LVN_ITEMCHANGED; an invalid item, such as -1 from a click below the rows, only clears the
    // selection.
    State& s = States::Of(hwnd);
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i)
        if (i != item)
            setBits(hwnd, i, 0, LVIS_SELECTED);
    if (Valid(s, item)) {
        ChangeState(hwnd, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ScrollInto(hwnd, item);
    }
}

void toggleCheck(HWND hwnd, int item)
{
    const State& s = States::Of(hwnd);
    if (!(s.exStyle & LVS_EX_CHECKBOXES) || !Valid(s, item))
        return;
    // Flips between state images 1 and 2; an item with no state image counts as unchecked and
    // becomes ticked.
    UINT next = INDEXTOSTATEIMAGEMASK(checked(s.items[static_cast<size_t>(item)]) ? 1 : 2);
    setBits(hwnd, item, next, LVIS_STATEIMAGEMASK);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void click(HWND hwnd, UINT code, LPARAM lParam, WPARAM keys)
{
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int item = ItemAt(hwnd, pt, nullptr);
    // A left click selects first, then toggles the check box when it lands in the check column;
    // double clicks change nothing but are notified.
    if (code == NM_CLICK) {
        ::SetFocus(hwnd);
        choose(hwnd, item);
        if (pt.x < checkWidth(States::Of(hwnd)))
            toggleCheck(hwnd, item);
    } else if (code == NM_RCLICK) {
        // The menu acts on what the right click shows selected, and the keys go there too;
        // a selection of several it falls on is kept whole.
        ::SetFocus(hwnd);
        const State& s = States::Of(hwnd);
        if (!Valid(s, item) || !(s.items[static_cast<size_t>(item)].state & LVIS_SELECTED))
            choose(hwnd, item);
    }
    // The parent hears of every click, including -1 for one off the rows.
    NMITEMACTIVATE nm{};
    nm.iItem = item;
    nm.ptAction = pt;
    nm.uKeyFlags = static_cast<UINT>(keys);
    ctl::SendNotify(hwnd, nm.hdr, code);
}

void key(HWND hwnd, WPARAM vk)
{
    const State& s = States::Of(hwnd);
    int count = static_cast<int>(s.items.size());
    if (count == 0)
        return;
    // With no focused item current stays -1, so Down lands on 0 and Up clamps to 0; Space then
    // finds no item to toggle.
    int current = -1;
    for (int i = 0; i < count && current < 0; ++i)
        if (s.items[static_cast<size_t>(i)].state & LVIS_FOCUSED)
            current = i;
    // A page step is one row less than a full page, at least 1: ten rows per page move by nine.
    int page = std::max(1, RowsPerPage(hwnd) - 1);
    int next = current;
    switch (vk) {
    case VK_UP: next = current - 1; break;
    case VK_DOWN: next = current + 1; break;
    case VK_PRIOR: next = current - page; break;
    case VK_NEXT: next = current + page; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    case VK_SPACE: toggleCheck(hwnd, current); return;
    default: return;
    }
    choose(hwnd, std::clamp(next, 0, count - 1));
}

// No list scrolls past the page that shows its last row.
void scrollTo(HWND hwnd, int top)
{
    State& s = States::Of(hwnd);
    // Fifty items and ten rows per page allow tops 0 to 40.
    const int last = std::max(0, static_cast<int>(s.items.size()) - RowsPerPage(hwnd));
    const int clamped = std::clamp(top, 0, last);
    if (std::exchange(s.top, clamped) != clamped)
        ::InvalidateRect(hwnd, nullptr, TRUE);
}

// Rows come and go through many paths; each ends in a paint, which brings the first row shown and
// the bar up to date. The bar shows whenever the rows run past the edge.
void keepBar(HWND hwnd)
{
    State& s = States::Of(hwnd);
    // Re-clamps the top first so the bar is set from a top that fits the current size and count.
    scrollTo(hwnd, s.top);
    ctl::KeepListBar(hwnd, s.top, std::max(1, RowsPerPage(hwnd)), static_cast<int>(s.items.size()),
                     ctl::BarShown::whenNeeded);
}

void scroll(HWND hwnd, UINT message, WPARAM wParam)
{
    const State& s = States::Of(hwnd);
    // ctl::ScrolledTop derives the wanted top from the bar or wheel message; scrollTo then clamps
    // it.
    scrollTo(hwnd, ctl::ScrolledTop(message, wParam, s.top, std::max(1, RowsPerPage(hwnd)),
                                    static_cast<int>(s.items.size())));
}

} // namespace

int RowHeight(HWND hwnd)
{
    int height = 0, width = 0;
    if (CImageList* images = States::Of(hwnd).images[LVSIL_SMALL])
        ImageList_GetIconSize(images->GetSafeHandle(), &width, &height);
    return std::max(ctl::LineHeight(hwnd) + 2, height + 1);
}

// Header height is 0 under LVS_NOCOLUMNHEADER, otherwise a text line plus 6.
int HeaderHeight(HWND hwnd) { return (ctl::StyleOf(hwnd) & LVS_NOCOLUMNHEADER) ? 0 : ctl::LineHeight(hwnd) + 6; }

int RowsPerPage(HWND hwnd)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // Counts whole rows only, and 0 when the client area is no taller than the header.
    return std::max(0, (client.bottom - HeaderHeight(hwnd)) / RowHeight(hwnd));
}

RECT RowRect(HWND hwnd, int item)
{
    const State& s = States::Of(hwnd);
    // Rows above the top get negative positions; the right edge is the last column's, or the
    // client width with no columns.
    int top = HeaderHeight(hwnd) + (item - s.top) * RowHeight(hwnd);
    int right = columnRight(hwnd, s, static_cast<int>(s.columns.size()) - 1);
    return RECT{0, top, right, top + RowHeight(hwnd)};
}

RECT LabelRect(HWND hwnd, int item)
{
    const State& s = States::Of(hwnd);
    RECT r = RowRect(hwnd, item);
    int image = imageWidth(s);
    // The label starts past the check box and the image with a 2-pixel gap, and never ends before
    // it starts.
    r.left = checkWidth(s) + (image ? image + 2 : 0);
    r.right = std::max(r.left, columnRight(hwnd, s, 0));
    return r;
}

int ItemAt(HWND hwnd, POINT pt, UINT* flags)
{
    const State& s = States::Of(hwnd);
    UINT where = LVHT_NOWHERE;
    int item = -1;
    // Under a hidden header the height is 0, so only points above the client area are LVHT_ABOVE.
    if (pt.y < HeaderHeight(hwnd)) {
        where = LVHT_ABOVE;
    } else {
        // Header 22, rows 18 and top 5 put y 60 in row 5 + 38/18 = 7.
        int row = s.top + (pt.y - HeaderHeight(hwnd)) / RowHeight(hwnd);
        RECT r = RowRect(hwnd, row);
        if (Valid(s, row) && pt.x >= 0 && pt.x < r.right) {
            item = row;
            where = pt.x < LabelRect(hwnd, row).left ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
        } else if (row >= static_cast<int>(s.items.size())) {
            where = LVHT_BELOW | LVHT_NOWHERE;
        }
    }
    if (flags)
        *flags = where;
    return item;
}

void ChangeState(HWND hwnd, int item, UINT state, UINT mask)
{
    State& s = States::Of(hwnd);
    // Bits that the item takes from every other one.
    UINT taken = mask & state & LVIS_FOCUSED;
    if (ctl::StyleOf(hwnd) & LVS_SINGLESEL)
        taken |= mask & state & LVIS_SELECTED;
    for (int i = 0; taken && i < static_cast<int>(s.items.size()); ++i)
        if (i != item)
            setBits(hwnd, i, 0, taken);
    setBits(hwnd, item, state, mask);
}

bool ScrollInto(HWND hwnd, int item)
{
    State& s = States::Of(hwnd);
    if (!Valid(s, item))
        return false;
    int page = std::max(1, RowsPerPage(hwnd));
    // Moves the top by the least needed: page 10, top 0 and item 14 give top 5; item 3 with top 5
    // gives top 3.
    int top = std::clamp(s.top, item - page + 1, item);
    if (top != s.top) {
        s.top = top;
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
    return true;
}

} // namespace lv

LRESULT AfxListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        // Brings the top and scroll bar up to date before drawing, so resizes and item changes are
        // reflected in this paint.
        lv::keepBar(hwnd);
        ctl::Paint(hwnd, WM_CTLCOLOREDIT, [hwnd](CDC& dc, const RECT&) { lv::paint(hwnd, dc); });
        return 0;
    // Erasing is skipped here; the background is left to the paint.
    case WM_ERASEBKGND: return TRUE;
    // Arrow keys stay with the list instead of moving dialog focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        if (!lv::headerPress(hwnd, lParam))
            lv::click(hwnd, NM_CLICK, lParam, wParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (!lv::headerPress(hwnd, lParam))
            lv::click(hwnd, NM_DBLCLK, lParam, wParam);
        return 0;
    case WM_RBUTTONDOWN:
        // Right clicks on the header band are dropped.
        if (GET_Y_LPARAM(lParam) >= lv::HeaderHeight(hwnd))
            lv::click(hwnd, NM_RCLICK, lParam, wParam);
        return 0;
    case WM_LBUTTONUP: lv::headerRelease(hwnd, lParam); return 0;
    case WM_CAPTURECHANGED: lv::headerCancel(hwnd); return 0;
    case WM_KEYDOWN: lv::key(hwnd, wParam); return 0;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: lv::scroll(hwnd, message, wParam); return 0;
    case WM_SIZE: lv::scrollTo(hwnd, lv::States::Of(hwnd).top); return 0;
    case WM_SETFOCUS:
    // Selection colours depend on focus, so the whole list repaints before default handling.
    case WM_KILLFOCUS: ::InvalidateRect(hwnd, nullptr, TRUE); break;
    // The per-window state is dropped as the window goes, before default handling.
    case WM_NCDESTROY: lv::States::Forget(hwnd); break;
    default: break;
    }
    return ctl::DefControlProc(hwnd, message, wParam, lParam);
}
