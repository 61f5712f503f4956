// The list box window class: single, multiple and extended selection, sorted lists, item
// data, and owner-drawn items of fixed or variable height.
#include "platform/gdi/Dc.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/ItemList.h"

#include <algorithm>

namespace {

// Per-window state, kept in a StateMap keyed by HWND and dropped on WM_NCDESTROY. Multiple- and
// extended-selection lists keep their selection in each item's selected flag; single-selection
// lists use current.
struct ListBoxState {
    ctl::ItemList list{ODT_LISTBOX};
    int current = LB_ERR; // the selection of a single-selection list
    // The item that gets the focus rectangle; multiple-selection lists also report it as their
    // current selection.
    int caret = 0;
    // Fixed end of an extended-selection range made with Shift.
    int anchor = 0;
    // Index of the first row shown; all row positions are measured from it.
    int top = 0;
    int itemHeight = 0; // 0 until measured
    bool focus = false;
};
using ListBoxStates = ctl::StateMap<ListBoxState>;

DWORD style(HWND hwnd) { return ctl::StyleOf(hwnd); }
bool ownerDrawn(HWND hwnd) { return (style(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// A list that isn't owner-drawn always keeps text; an owner-drawn one keeps text only with
// LBS_HASSTRINGS.
bool hasStrings(HWND hwnd) { return !ownerDrawn(hwnd) || (style(hwnd) & LBS_HASSTRINGS); }
bool multiple(HWND hwnd) { return (style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// Asks the parent for a height through WM_MEASUREITEM, starting from the line height, which stays
// if there is no parent. A negative index is sent as 0, and a reply of 0 becomes 1 so the layout
// loops always advance.
int measure(HWND hwnd, int index, ULONG_PTR data)
{
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, ctl::IdOf(hwnd), static_cast<UINT>(std::max(index, 0)), 0,
                          static_cast<UINT>(ctl::LineHeight(hwnd)), data};
    if (HWND parent = ::GetParent(hwnd))
        ::SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return std::max<int>(1, static_cast<int>(mis.itemHeight));
}

// One height for all rows, measured once and cached in itemHeight; LB_SETITEMHEIGHT overwrites the
// cache.
int fixedHeight(HWND hwnd)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    if (!s.itemHeight)
        s.itemHeight = (style(hwnd) & LBS_OWNERDRAWFIXED) ? measure(hwnd, 0, 0) : ctl::LineHeight(hwnd);
    return s.itemHeight;
}

// Variable-height lists use each item's own measured height; out-of-range indexes and every other
// style use the fixed height.
int heightOf(HWND hwnd, int index)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    if ((style(hwnd) & LBS_OWNERDRAWVARIABLE) && s.list.Valid(index))
        return s.list.items[static_cast<size_t>(index)].height;
    return fixedHeight(hwnd);
}

// y is the sum of heights between top and index, and negative for items above top; e.g. top 2,
// rows 16 high, index 5 gives y 48 and bottom 64.
RECT itemRect(HWND hwnd, int index)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    int y = 0;
    for (int i = s.top; i < index; ++i)
        y += heightOf(hwnd, i);
    for (int i = index; i < s.top; ++i)
        y -= heightOf(hwnd, i);
    return RECT{client.left, y, client.right, y + heightOf(hwnd, index)};
}

// Walks down from top and returns the first row whose bottom lies below y, or LB_ERR past the last
// row. Only y is used, so any x in a row hits it.
int itemAt(HWND hwnd, int y)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    for (int i = s.top, at = 0; i < s.list.Count(); ++i) {
        at += heightOf(hwnd, i);
        if (y < at)
            return i;
    }
    return LB_ERR;
}

bool isSelected(HWND hwnd, int index)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    if (!s.list.Valid(index))
        return false;
    return multiple(hwnd) ? s.list.items[static_cast<size_t>(index)].selected : s.current == index;
}

// Owner-drawn items go to the parent as WM_DRAWITEM with ODA_DRAWENTIRE and the combined state;
// others are drawn here in system highlight colors, with text inset 2 pixels and '&' not treated
// as a prefix.
void drawItem(HWND hwnd, CDC& dc, int index, RECT rect)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    const ctl::ListItem& item = s.list.items[static_cast<size_t>(index)];
    UINT state = (isSelected(hwnd, index) ? ODS_SELECTED : 0) | (s.focus && s.caret == index ? ODS_FOCUS : 0) |
                 (::IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    if (ownerDrawn(hwnd)) {
        DRAWITEMSTRUCT dis{ODT_LISTBOX, ctl::IdOf(hwnd), static_cast<UINT>(index), ODA_DRAWENTIRE, state, hwnd,
                           dc.GetSafeHdc(), rect, item.data};
        if (HWND parent = ::GetParent(hwnd))
            ::SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    bool selected = state & ODS_SELECTED;
    dc.FillSolidRect(&rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc.SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = rect;
    text.left += 2;
    dc.DrawText(item.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (state & ODS_FOCUS)
        dc.DrawFocusRect(&rect);
}

// Stops at the first row whose top is at or below the client bottom; rows above top are never
// drawn.
void paint(HWND hwnd, CDC& dc, const RECT& client)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    for (int i = s.top; i < s.list.Count(); ++i) {
        RECT rect = itemRect(hwnd, i);
        if (rect.top >= client.bottom)
            break;
        drawItem(hwnd, dc, i, rect);
    }
}

// The top from which the last items fill the client area: no list scrolls past its end.
int lastTop(HWND hwnd)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    int top = s.list.Count();
    // Counts back from the end while the previous item still fits in the room left; e.g. a client
    // 50 high with rows 16 high fits three rows (48), so with 10 items the top becomes 7.
    for (int room = client.bottom; top > 0 && heightOf(hwnd, top - 1) <= room;)
        room -= heightOf(hwnd, --top);
    // Clamped to the last index so an item taller than the client area still leaves a valid top;
    // an empty list gives 0.
    return std::min(top, std::max(0, s.list.Count() - 1));
}

// Items shown whole from the top: the page of the scroll bar.
int pageRows(HWND hwnd)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    int rows = 0;
    // Only rows whose bottom stays within the client area are counted, so a partly shown last row
    // is left out; the result is at least 1.
    for (int i = s.top, y = 0; i < s.list.Count() && (y += heightOf(hwnd, i)) <= client.bottom; ++i)
        ++rows;
    return std::max(rows, 1);
}

// Most state changes end here: the scroll bar is resynced to top, page and count, and the whole
// client area is repainted with its background erased.
void changed(HWND hwnd)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    ctl::KeepListBar(hwnd, s.top, pageRows(hwnd), s.list.Count());
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void scrollTo(HWND hwnd, int top)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    // The clamp applies to every scroll source, including WM_SIZE after the client area grows.
    s.top = std::clamp(top, 0, lastTop(hwnd));
    changed(hwnd);
}

// Clears every flag, then selects index if it is valid; an invalid index such as -1 leaves nothing
// selected and current at LB_ERR but keeps caret and anchor.
void selectOnly(HWND hwnd, int index)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    for (auto& item : s.list.items)
        item.selected = false;
    if (s.list.Valid(index))
        s.list.items[static_cast<size_t>(index)].selected = true;
    s.current = s.list.Valid(index) ? index : LB_ERR;
    if (s.list.Valid(index))
        s.caret = s.anchor = index;
    changed(hwnd);
}

// Jumps up to an item above top, or moves down one row at a time until the item's bottom fits; it
// only moves top and neither clamps nor repaints.
void ensureVisible(HWND hwnd, int index)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    if (index < s.top)
        s.top = index;
    while (s.top < index && itemRect(hwnd, index).bottom > client.bottom)
        ++s.top;
}

// A selection made by the user: click, key or extended-selection range.
void userSelect(HWND hwnd, int index, bool toggle, bool range)
{
    // An invalid index, such as the LB_ERR from a click below the last row, and any LBS_NOSEL list
    // ignore the input.
    ListBoxState& s = ListBoxStates::Of(hwnd);
    if (!s.list.Valid(index) || (style(hwnd) & LBS_NOSEL))
        return;
    // LBS_MULTIPLESEL toggles the item on every click or Space, whatever the keys; the anchor
    // stays put.
    if (style(hwnd) & LBS_MULTIPLESEL) {
        s.list.items[static_cast<size_t>(index)].selected ^= true;
        s.caret = index;
    } else if ((style(hwnd) & LBS_EXTENDEDSEL) && range) {
        // Shift range: every item from anchor to index inclusive is selected and all others
        // cleared; e.g. anchor 2 and a click on 5 select 2 to 5. The anchor stays, so a later
        // Shift click ranges from it again.
        for (int i = 0; i < s.list.Count(); ++i)
            s.list.items[static_cast<size_t>(i)].selected = i >= std::min(s.anchor, index) && i <= std::max(s.anchor, index);
        s.caret = index;
    } else if ((style(hwnd) & LBS_EXTENDEDSEL) && toggle) {
        // Ctrl toggles one item and moves the anchor to it.
        s.list.items[static_cast<size_t>(index)].selected ^= true;
        s.caret = s.anchor = index;
    } else {
        // A plain click or key moves the selection to index alone and resets caret and anchor.
        selectOnly(hwnd, index);
    }
    ensureVisible(hwnd, index);
    changed(hwnd);
    // LBN_SELCHANGE is sent even when nothing changed, as for a click on the row already selected.
    if (style(hwnd) & LBS_NOTIFY)
        ctl::NotifyParent(hwnd, LBN_SELCHANGE);
}

void keyDown(HWND hwnd, WPARAM vk)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    // Arrows move from the caret in multiple-selection lists and from current otherwise; a single
    // list with no selection starts at LB_ERR, so Down picks row 0.
    int from = multiple(hwnd) ? s.caret : s.current;
    // -2 marks a key that doesn't move the selection.
    int to = vk == VK_UP ? from - 1 : vk == VK_DOWN ? from + 1 : vk == VK_HOME ? 0 : vk == VK_END ? s.list.Count() - 1 : -2;
    // Space toggles the caret item only in LBS_MULTIPLESEL lists; Shift with a moving key extends
    // a range from the anchor in extended lists.
    if (vk == VK_SPACE && (style(hwnd) & LBS_MULTIPLESEL))
        userSelect(hwnd, s.caret, true, false);
    else if (to != -2)
        userSelect(hwnd, std::clamp(to, 0, s.list.Count() - 1), false, ::GetKeyState(VK_SHIFT) < 0);
}

// Index -1 sets or clears every item; single-selection lists refuse with LB_ERR. No LBN_SELCHANGE
// goes to the parent for these changes.
LRESULT setSel(HWND hwnd, WPARAM select, LPARAM index)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    if (!multiple(hwnd))
        return LB_ERR;
    if (index == -1) {
        for (auto& item : s.list.items)
            item.selected = select != 0;
    } else if (s.list.Valid(static_cast<int>(index))) {
        s.list.items[static_cast<size_t>(index)].selected = select != 0;
    } else {
        return LB_ERR;
    }
    changed(hwnd);
    return LB_OKAY;
}

// Writes at most max indexes, in ascending order, and returns how many it wrote; the caller's
// array must hold max ints.
LRESULT selectedItems(HWND hwnd, WPARAM max, LPARAM out)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    if (!multiple(hwnd))
        return LB_ERR;
    auto* indexes = reinterpret_cast<int*>(out);
    LRESULT n = 0;
    for (int i = 0; i < s.list.Count() && static_cast<WPARAM>(n) < max; ++i)
        if (s.list.items[static_cast<size_t>(i)].selected)
            indexes[n++] = i;
    return n;
}

LRESULT insert(HWND hwnd, int index, LPARAM value)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    // Only a negative index, as LB_ADDSTRING sends, sorts in an LBS_SORT list; an explicit index
    // keeps its position.
    bool sorted = (style(hwnd) & LBS_SORT) && index < 0;
    int at = s.list.Insert(hwnd, index, value, sorted, hasStrings(hwnd));
    if (at < 0)
        return LB_ERR;
    // Shifts current so it still names the same item after an insert at or before it.
    if (s.current >= at)
        ++s.current;
    // Variable-height items are measured once, on insert, with their data, and keep that height
    // until LB_SETITEMHEIGHT.
    if (style(hwnd) & LBS_OWNERDRAWVARIABLE)
        s.list.items[static_cast<size_t>(at)].height = measure(hwnd, at, s.list.items[static_cast<size_t>(at)].data);
    changed(hwnd);
    return at;
}

LRESULT remove(HWND hwnd, int index)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    if (!s.list.Delete(hwnd, index))
        return LB_ERR;
    // Deleting the selected item clears a single selection; deleting one before it moves current
    // down by one.
    if (s.current == index)
        s.current = LB_ERR;
    else if (s.current > index)
        --s.current;
    // top is pulled back only when it now lies past the last item; the reply is the remaining
    // count.
    s.top = std::min(s.top, std::max(0, s.list.Count() - 1));
    changed(hwnd);
    return s.list.Count();
}

LRESULT itemMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    // wParam goes through INT_PTR so an index of -1 stays -1 where WPARAM is 64 bits wide.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LB_GETTEXT: return s.list.GetText(index, lParam, hasStrings(hwnd));
    case LB_GETTEXTLEN: return s.list.TextLength(index, hasStrings(hwnd));
    case LB_GETITEMDATA: return s.list.GetData(index);
    case LB_SETITEMDATA: return s.list.SetData(index, lParam);
    case LB_GETITEMRECT:
        if (!s.list.Valid(index) || !lParam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = itemRect(hwnd, index);
        return LB_OKAY;
    case LB_GETITEMHEIGHT: return heightOf(hwnd, index);
    case LB_SETITEMHEIGHT:
        if (style(hwnd) & LBS_OWNERDRAWVARIABLE) {
            if (!s.list.Valid(index))
                return LB_ERR;
            s.list.items[static_cast<size_t>(index)].height = LOWORD(lParam);
        } else {
            // For fixed heights the new value replaces the cached one for all rows, and 0 becomes
            // 1.
            s.itemHeight = std::max<int>(1, LOWORD(lParam));
        }
        changed(hwnd);
        return LB_OKAY;
    default: return LB_ERR;
    }
}

LRESULT selectionMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LB_SETCURSEL:
        if (multiple(hwnd))
            return LB_ERR;
        selectOnly(hwnd, index);
        if (s.list.Valid(index))
            ensureVisible(hwnd, index);
        return s.list.Valid(index) ? index : LB_ERR;
    // Multiple-selection lists report the caret as their current selection, or LB_ERR when it is
    // out of range.
    case LB_GETCURSEL: return multiple(hwnd) ? (s.list.Valid(s.caret) ? s.caret : LB_ERR) : s.current;
    case LB_SETSEL: return setSel(hwnd, wParam, lParam);
    case LB_GETSEL: return s.list.Valid(static_cast<int>(wParam)) ? (isSelected(hwnd, static_cast<int>(wParam)) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        if (!multiple(hwnd))
            return LB_ERR;
        return std::count_if(s.list.items.begin(), s.list.items.end(), [](const ctl::ListItem& item) { return item.selected; });
    case LB_GETSELITEMS: return selectedItems(hwnd, wParam, lParam);
    case LB_SELECTSTRING: {
        // Searches from index with Find's non-exact matching; multiple-selection lists only report
        // the match and don't select it.
        int found = s.list.Find(lParam, index, false, hasStrings(hwnd));
        if (found != LB_ERR && !multiple(hwnd))
            selectOnly(hwnd, found);
        return found;
    }
    case LB_SETCARETINDEX:
        if (!s.list.Valid(index))
            return LB_ERR;
        s.caret = index;
        changed(hwnd);
        return LB_OKAY;
    case LB_GETCARETINDEX: return s.caret;
    default: return LB_ERR;
    }
}

} // namespace

// Window procedure of the list box class: painting, mouse and key input, scrolling, focus and the
// LB_ messages, with item and selection messages handed to the helpers above. Other messages, and
// WM_NCDESTROY once the state is freed, go to DefControlProc.
LRESULT AfxListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBoxState& s = ListBoxStates::Of(hwnd);
    switch (message) {
    case WM_PAINT: ctl::Paint(hwnd, WM_CTLCOLOREDIT, [hwnd](CDC& dc, const RECT& r) { paint(hwnd, dc, r); }); return 0;
    // Erasing is skipped; drawItem fills each row's rectangle itself.
    case WM_ERASEBKGND: return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
        ::SetFocus(hwnd);
        // Ctrl and Shift in the mouse flags choose toggle and range; a click below the last row
        // still takes focus, but userSelect ignores its LB_ERR.
        userSelect(hwnd, itemAt(hwnd, GET_Y_LPARAM(lParam)), (wParam & MK_CONTROL) != 0, (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK:
        // Below the last row too, so that the owner of an empty list hears of it; an owner that
        // acts on a row asks which one was under the pointer (RowAtMessagePos).
        if (style(hwnd) & LBS_NOTIFY)
            ctl::NotifyParent(hwnd, LBN_DBLCLK);
        return 0;
    case WM_KEYDOWN: keyDown(hwnd, wParam); return 0;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        scrollTo(hwnd, ctl::ScrolledTop(message, wParam, s.top, pageRows(hwnd), s.list.Count()));
        return 0;
    // Re-clamps top after a resize, since a larger client area can lower lastTop.
    case WM_SIZE: scrollTo(hwnd, s.top); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Focus only decides whether the caret row is drawn with ODS_FOCUS and a focus rectangle.
        s.focus = message == WM_SETFOCUS;
        changed(hwnd);
        if (style(hwnd) & LBS_NOTIFY)
            ctl::NotifyParent(hwnd, s.focus ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case LB_ADDSTRING: return insert(hwnd, -1, lParam);
    case LB_INSERTSTRING: return insert(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam);
    case LB_DELETESTRING: return remove(hwnd, static_cast<int>(wParam));
    case LB_RESETCONTENT:
        s.list.Clear(hwnd);
        s.current = LB_ERR;
        s.top = s.caret = s.anchor = 0;
        changed(hwnd);
        return 0;
    case LB_GETCOUNT: return s.list.Count();
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return s.list.Find(lParam, static_cast<int>(static_cast<INT_PTR>(wParam)), message == LB_FINDSTRINGEXACT, hasStrings(hwnd));
    case LB_GETTOPINDEX: return s.top;
    case LB_SETTOPINDEX:
        if (!s.list.Valid(static_cast<int>(wParam)))
            return LB_ERR;
        s.top = static_cast<int>(wParam);
        changed(hwnd);
        return LB_OKAY;
    case LB_ITEMFROMPOINT: {
        int index = itemAt(hwnd, GET_Y_LPARAM(lParam));
        // Below the last row the reply is the last index, or 0 when the list is empty, with 1 in
        // the high word, which CListBox::ItemFromPoint reads as outside.
        return index == LB_ERR ? MAKELONG(static_cast<WORD>(std::max(0, s.list.Count() - 1)), 1) : index;
    }
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_GETITEMDATA:
    case LB_SETITEMDATA:
    case LB_GETITEMRECT:
    case LB_GETITEMHEIGHT:
    case LB_SETITEMHEIGHT: return itemMessage(hwnd, message, wParam, lParam);
    case LB_SETCURSEL:
    case LB_GETCURSEL:
    case LB_SETSEL:
    case LB_GETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELECTSTRING:
    case LB_SETCARETINDEX:
    case LB_GETCARETINDEX: return selectionMessage(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        // Items are cleared and the state forgotten here, and the message still falls through to
        // DefControlProc.
        s.list.Clear(hwnd);
        ListBoxStates::Forget(hwnd);
        break;
    default: break;
    }
    return ctl::DefControlProc(hwnd, message, wParam, lParam);
}
