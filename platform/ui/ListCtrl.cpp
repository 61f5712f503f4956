/*
 * Implements CListCtrl's members over per-window data that lv::States::Of looks up by the
 * control's handle, so every member reads or edits the columns, items, scroll top, image lists and
 * extended style kept there rather than fields of the object. Item edits funnel through copyIn,
 * and insertion goes through placeFor so the sort styles decide the index. State changes go
 * through lv::ChangeState, which keeps focus exclusive and notifies the parent of each change.
 * Most mutators end with Invalidate so the window procedure repaints from the updated data, while
 * selection walks build on GetNextItem and geometry queries defer to the lv layout functions.
 */
#include "platform/ui/ListCtrl.h"

#include "platform/gdi/ImageList.h"
#include "platform/ui/ListViewState.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <utility>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)


namespace {

// Case-insensitive ordering for sorted insertion; "Beta" and "beta" compare equal, so neither
// sorts before the other.
bool before(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) < 0; }

// Where a new item goes: sorted lists keep their order, others take the index asked for.
int placeFor(HWND hwnd, int index, const std::string& text)
{
    const auto& items = lv::States::Of(hwnd).items;
    DWORD style = ctl::StyleOf(hwnd);
    // The label is the item's first text, sub-item 0.
    auto label = [](const lv::Item& it) { return it.texts.front(); };
    // Ascending lists take the index of the first item whose label sorts after the new text, so an
    // equal label lands after existing ones; labels apple, Cherry and new text banana give index
    // 1.
    if (style & LVS_SORTASCENDING)
        return static_cast<int>(std::find_if(items.begin(), items.end(), [&](const lv::Item& it) { return before(text, label(it)); }) - items.begin());
    // Descending mirrors it: labels pear, fig and new text kiwi stop at fig, index 1.
    if (style & LVS_SORTDESCENDING)
        return static_cast<int>(std::find_if(items.begin(), items.end(), [&](const lv::Item& it) { return before(label(it), text); }) - items.begin());
    // Unsorted lists clamp the request, so index 10 in a three-item list appends at 3.
    return std::clamp(index, 0, static_cast<int>(items.size()));
}

// Copies only the fields the mask names onto a stored item; state is left to the callers. A null
// pszText leaves the text unchanged even with LVIF_TEXT.
void copyIn(lv::Item& it, const LVITEM& item)
{
    if (item.mask & LVIF_IMAGE)
        it.image = item.iImage;
    if (item.mask & LVIF_PARAM)
        it.data = item.lParam;
    if ((item.mask & LVIF_TEXT) && item.pszText) {
        // A negative sub-item writes the label. Writing sub-item n grows the texts to n+1 entries
        // with empty gaps, so sub-item 3 on an item with one text yields four texts.
        size_t sub = static_cast<size_t>(std::max(0, item.iSubItem));
        if (it.texts.size() <= sub)
            it.texts.resize(sub + 1);
        it.texts[sub] = item.pszText;
    }
}

// Auto-size width: the widest text in the column across all items, optionally against the heading,
// plus 12 pixels of padding; a widest text of 80 gives 92. Items with fewer texts than the column
// are skipped, and the caller must pass a valid column.
int textWidth(HWND hwnd, int column, bool withHeading)
{
    const lv::State& s = lv::States::Of(hwnd);
    int width = withHeading ? ctl::TextWidth(hwnd, s.columns[static_cast<size_t>(column)].heading) : 0;
    for (const lv::Item& it : s.items)
        if (static_cast<size_t>(column) < it.texts.size())
            width = std::max(width, ctl::TextWidth(hwnd, it.texts[static_cast<size_t>(column)]));
    return width + 12;
}

} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Class registration runs ahead of creating a window of class WC_LISTVIEW.
    AfxRegisterControlClasses();
    return CWnd::Create(WC_LISTVIEW, "", style, rect, parent, id);
}

// A negative width leaves LVCF_WIDTH out, so the column keeps lv::Column's default width; a null
// heading becomes an empty one.
int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem)
{
    LVCOLUMN info{LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM, format, width, const_cast<LPSTR>(heading ? heading : ""), 0, subItem};
    if (width >= 0)
        info.mask |= LVCF_WIDTH;
    return InsertColumn(column, &info);
}

// Null info and negative positions are refused; a position past the end appends, so inserting at 9
// with two columns returns 2. Only the text, format and width the mask names are taken.
int CListCtrl::InsertColumn(int column, const LVCOLUMN* info)
{
    lv::State& s = lv::States::Of(m_hWnd);
    if (!info || column < 0)
        return -1;
    column = std::min(column, static_cast<int>(s.columns.size()));
    lv::Column c;
    if ((info->mask & LVCF_TEXT) && info->pszText)
        c.heading = info->pszText;
    if (info->mask & LVCF_FMT)
        c.format = info->fmt;
    if (info->mask & LVCF_WIDTH)
        c.width = info->cx;
    s.columns.insert(s.columns.begin() + column, c);
    Invalidate();
    return column;
}

BOOL CListCtrl::DeleteColumn(int column)
{
    lv::State& s = lv::States::Of(m_hWnd);
    if (column < 0 || column >= static_cast<int>(s.columns.size()))
        return FALSE;
    s.columns.erase(s.columns.begin() + column);
    Invalidate();
    return TRUE;
}

// Widths below LVSCW_AUTOSIZE_USEHEADER (-2) are refused; -1 and -2 are replaced by a measured
// width, -2 also counting the heading.
BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    lv::State& s = lv::States::Of(m_hWnd);
    if (column < 0 || column >= static_cast<int>(s.columns.size()) || width < LVSCW_AUTOSIZE_USEHEADER)
        return FALSE;
    if (width < 0)
        width = textWidth(m_hWnd, column, width == LVSCW_AUTOSIZE_USEHEADER);
    s.columns[static_cast<size_t>(column)].width = width;
    Invalidate();
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const
{
    const lv::State& s = lv::States::Of(m_hWnd);
    // Out-of-range columns read as width 0.
    return column >= 0 && column < static_cast<int>(s.columns.size()) ? s.columns[static_cast<size_t>(column)].width : 0;
}

int CListCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(index, text, -1); }

int CListCtrl::InsertItem(int index, LPCTSTR text, int image)
{
    // Image -1 from the two-argument form gives an item drawn with no image, since painting skips
    // negative images.
    LVITEM item{LVIF_TEXT | LVIF_IMAGE, index, 0, 0, 0, const_cast<LPSTR>(text ? text : ""), 0, image, 0};
    return InsertItem(&item);
}

// Only sub-item 0 can be inserted and iItem must not be negative. State is applied after the item
// is in place, through lv::ChangeState, which can take focus or, under LVS_SINGLESEL, selection
// from other items and sends LVN_ITEMCHANGED.
int CListCtrl::InsertItem(const LVITEM* item)
{
    if (!item || item->iItem < 0 || item->iSubItem != 0)
        return -1;
    lv::Item it;
    copyIn(it, *item);
    int index = placeFor(m_hWnd, item->iItem, it.texts.front());
    auto& items = lv::States::Of(m_hWnd).items;
    items.insert(items.begin() + index, it);
    if (item->mask & LVIF_STATE)
        lv::ChangeState(m_hWnd, index, item->state, item->stateMask);
    Invalidate();
    return index;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text)
{
    LVITEM info{LVIF_TEXT, item, subItem, 0, 0, const_cast<LPSTR>(text ? text : ""), 0, 0, 0};
    return SetItem(&info);
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    const lv::State& s = lv::States::Of(m_hWnd);
    if (!lv::Valid(s, item) || subItem < 0)
        return CString();
    const auto& texts = s.items[static_cast<size_t>(item)].texts;
    return static_cast<size_t>(subItem) < texts.size() ? CString(texts[static_cast<size_t>(subItem)].c_str()) : CString();
}

// Copies into a caller buffer of size characters; an out-of-range item or sub-item copies an empty
// string. Returns what ctl::CopyOut reports.
int CListCtrl::GetItemText(int item, int subItem, LPTSTR buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    CString text = GetItemText(item, subItem);
    return static_cast<int>(ctl::CopyOut(std::string(static_cast<LPCTSTR>(text)), reinterpret_cast<LPARAM>(buffer), static_cast<size_t>(size)));
}

BOOL CListCtrl::DeleteItem(int item)
{
    lv::State& s = lv::States::Of(m_hWnd);
    if (!lv::Valid(s, item))
        return FALSE;
    s.items.erase(s.items.begin() + item);
    // Keeps the scroll top inside the shrunken list: five items with top 4 lose one and top
    // becomes 3; an empty list gives 0.
    s.top = std::clamp(s.top, 0, std::max(0, static_cast<int>(s.items.size()) - 1));
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    lv::State& s = lv::States::Of(m_hWnd);
    s.items.clear();
    s.top = 0;
    Invalidate();
    return TRUE;
}

int CListCtrl::GetItemCount() const { return static_cast<int>(lv::States::Of(m_hWnd).items.size()); }

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    LVITEM info{LVIF_PARAM, item, 0, 0, 0, nullptr, 0, 0, static_cast<LPARAM>(data)};
    return SetItem(&info);
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    const lv::State& s = lv::States::Of(m_hWnd);
    return lv::Valid(s, item) ? static_cast<DWORD_PTR>(s.items[static_cast<size_t>(item)].data) : 0;
}

// The item must exist. State bits go through lv::ChangeState rather than copyIn so focus and
// single selection stay exclusive and the parent is notified.
BOOL CListCtrl::SetItem(const LVITEM* item)
{
    lv::State& s = lv::States::Of(m_hWnd);
    if (!item || !lv::Valid(s, item->iItem) || item->iSubItem < 0)
        return FALSE;
    copyIn(s.items[static_cast<size_t>(item->iItem)], *item);
    if (item->mask & LVIF_STATE)
        lv::ChangeState(m_hWnd, item->iItem, item->state, item->stateMask);
    Invalidate();
    return TRUE;
}

// Fills only the fields the mask asks for; text goes through the buffer overload, cut to
// cchTextMax, and state is reduced to stateMask.
BOOL CListCtrl::GetItem(LVITEM* item) const
{
    const lv::State& s = lv::States::Of(m_hWnd);
    if (!item || !lv::Valid(s, item->iItem))
        return FALSE;
    const lv::Item& it = s.items[static_cast<size_t>(item->iItem)];
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0)
        GetItemText(item->iItem, item->iSubItem, item->pszText, item->cchTextMax);
    if (item->mask & LVIF_IMAGE)
        item->iImage = it.image;
    if (item->mask & LVIF_PARAM)
        item->lParam = it.data;
    if (item->mask & LVIF_STATE)
        item->state = it.state & item->stateMask;
    return TRUE;
}

// Searches from start+1 to the end with no wrap, so the default -1 starts at item 0. LVFI_PARAM
// matches data exactly; LVFI_STRING compares the whole label case-insensitively, LVFI_PARTIAL only
// its first strlen(psz) characters, so "ab" finds "Abbey". With both a data and a string flag,
// either match is enough.
int CListCtrl::FindItem(LVFINDINFO* info, int start) const
{
    const lv::State& s = lv::States::Of(m_hWnd);
    if (!info)
        return -1;
    for (int i = std::max(0, start + 1); i < static_cast<int>(s.items.size()); ++i) {
        const lv::Item& it = s.items[static_cast<size_t>(i)];
        if ((info->flags & LVFI_PARAM) && it.data == info->lParam)
            return i;
        if (!(info->flags & (LVFI_STRING | LVFI_PARTIAL)) || !info->psz)
            continue;
        size_t length = (info->flags & LVFI_PARTIAL) ? std::strlen(info->psz) : std::string::npos;
        const std::string& label = it.texts.front();
        if ((info->flags & LVFI_PARTIAL) ? ::strncasecmp(label.c_str(), info->psz, length) == 0 : ::strcasecmp(label.c_str(), info->psz) == 0)
            return i;
    }
    return -1;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEM info{LVIF_STATE, item, 0, state, mask, nullptr, 0, 0, 0};
    // A single item goes through SetItem, which fails for an invalid index.
    if (item != -1)
        return SetItem(&info);
    // -1 changes every item, as clearing a whole selection needs.
    for (int i = 0; i < GetItemCount(); ++i) {
        info.iItem = i;
        SetItem(&info);
    }
    // The all-items form reports success even on an empty list.
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    const lv::State& s = lv::States::Of(m_hWnd);
    return lv::Valid(s, item) ? s.items[static_cast<size_t>(item)].state & mask : 0;
}

BOOL CListCtrl::SetCheck(int item, BOOL check)
{
    // State image 2 means ticked and 1 unticked, as checked() in the window procedure reads them.
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int item) const
{
    // Any state image other than 2, including none, reads as unchecked.
    return GetItemState(item, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

int CListCtrl::GetNextItem(int item, int flags) const
{
    const lv::State& s = lv::States::Of(m_hWnd);
    // Scans forward from item+1 for the first item holding every requested bit; LVNI_ALL asks for
    // none, so GetNextItem(2, LVNI_ALL) on five items returns 3.
    UINT wanted = static_cast<UINT>(flags) & (LVNI_SELECTED | LVNI_FOCUSED);
    for (int i = std::max(0, item + 1); i < static_cast<int>(s.items.size()); ++i)
        if ((s.items[static_cast<size_t>(i)].state & wanted) == wanted)
            return i;
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    const auto& items = lv::States::Of(m_hWnd).items;
    return static_cast<UINT>(std::count_if(items.begin(), items.end(), [](const lv::Item& it) { return it.state & LVIS_SELECTED; }));
}

// A position is the selected item's index plus one, so that null ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // No selection gives -1 here, so the position is null.
    int first = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<intptr_t>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // With items 0 and 3 selected, positions run 1, 4, then null after item 3 is returned.
    int item = static_cast<int>(reinterpret_cast<intptr_t>(pos)) - 1;
    pos = reinterpret_cast<POSITION>(static_cast<intptr_t>(GetNextItem(item, LVNI_SELECTED) + 1));
    return item;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int type)
{
    // Only LVSIL_NORMAL through LVSIL_STATE index the images array; other types return null and
    // change nothing.
    if (type < LVSIL_NORMAL || type > LVSIL_STATE)
        return nullptr;
    CImageList*& slot = lv::States::Of(m_hWnd).images[type];
    CImageList* old = slot;
    slot = list;
    Invalidate();
    return old;
}

CImageList* CListCtrl::GetImageList(int type) const
{
    return type >= LVSIL_NORMAL && type <= LVSIL_STATE ? lv::States::Of(m_hWnd).images[type] : nullptr;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    // Replaces the whole extended style and returns the old one, so adding a bit needs
    // GetExtendedStyle first.
    DWORD old = std::exchange(lv::States::Of(m_hWnd).exStyle, exStyle);
    Invalidate();
    return old;
}

DWORD CListCtrl::GetExtendedStyle() const { return lv::States::Of(m_hWnd).exStyle; }

// partialOK has no effect; ScrollInto moves the top by the least amount that puts the whole row on
// the page, and returns false for an invalid item.
BOOL CListCtrl::EnsureVisible(int item, BOOL) { return lv::ScrollInto(m_hWnd, item); }

int CListCtrl::GetTopIndex() const { return lv::States::Of(m_hWnd).top; }

int CListCtrl::GetCountPerPage() const { return lv::RowsPerPage(m_hWnd); }

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const
{
    if (!rect || !lv::Valid(lv::States::Of(m_hWnd), item))
        return FALSE;
    // LVIR_ICON spans from the row's left edge to the label, covering check box and image;
    // LVIR_BOUNDS and any unknown code give the whole row.
    RECT row = lv::RowRect(m_hWnd, item), label = lv::LabelRect(m_hWnd, item);
    switch (code) {
    case LVIR_ICON: *rect = RECT{row.left, row.top, label.left, row.bottom}; break;
    case LVIR_LABEL: *rect = label; break;
    default: *rect = row; break;
    }
    return TRUE;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const { return lv::ItemAt(m_hWnd, point, flags); }

int CListCtrl::HitTest(LVHITTESTINFO* info) const
{
    if (!info)
        return -1;
    info->iItem = lv::ItemAt(m_hWnd, info->pt, &info->flags);
    // Hits always report sub-item 0.
    info->iSubItem = 0;
    return info->iItem;
}
