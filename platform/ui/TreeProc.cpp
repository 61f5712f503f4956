// The tree window class: items in a hierarchy with expansion, selection, check boxes,
// images, label editing, custom draw and drag notifications.
#include "platform/gdi/Dc.h"
#include "platform/gdi/ImageList.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/TreeState.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

using ctl::TreeState;

namespace {

using TreeStates = ctl::StateMap<TreeState>;

DWORD style(HWND hwnd) { return ctl::StyleOf(hwnd); }

// Both item slots are filled through the same lambda, so a null old or new item still carries the
// handle, param and state mask bits, with zero lParam and state. The parent's return value goes
// back to callers, and for TVN_SELCHANGING and TVN_ITEMEXPANDING they treat a nonzero answer as a
// refusal.
LRESULT notifyTree(HWND hwnd, UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem, POINT pt = {})
{
    NMTREEVIEW nm{};
    nm.action = action;
    auto fill = [](TVITEM& out, HTREEITEM item) {
        out.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
        out.hItem = item;
        if (item) {
            out.lParam = item->data;
            out.state = item->state;
        }
    };
    fill(nm.itemOld, oldItem);
    fill(nm.itemNew, newItem);
    nm.ptDrag = pt;
    return ctl::SendNotify(hwnd, nm.hdr, code);
}

// Counts ancestors minus one, so the hidden root itself is not a level. An item whose parent is
// the parentless root gives 0, and its child gives 1.
int level(const _TREEITEM* item)
{
    int n = -1;
    for (const _TREEITEM* p = item->parent; p; p = p->parent)
        ++n;
    return n;
}

// Gives the x where an item's state image starts. The button column sits just left of it. Example:
// indent 19, level 1, TVS_LINESATROOT set gives (1 + 1) * 19 = 38. Without that style a level-0
// item starts at 0, and its button column lies off the left edge.
int indentOf(HWND hwnd, const _TREEITEM* item)
{
    const TreeState& s = TreeStates::Of(hwnd);
    bool rootButtons = style(hwnd) & TVS_LINESATROOT;
    return (level(item) + (rootButtons ? 1 : 0)) * s.indent;
}

// Erase is requested, but WM_ERASEBKGND does nothing here, because paint fills the whole client
// area itself.
void invalidate(HWND hwnd) { ::InvalidateRect(hwnd, nullptr, TRUE); }

// Rows shown whole: a page.
int pageRows(HWND hwnd)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // Integer division leaves out a partly shown last row, and the floor of 1 keeps a client
    // shorter than one row scrollable. Example: client height 100 with 18-pixel rows gives 5.
    return std::max(1, static_cast<int>(client.bottom) / TreeStates::Of(hwnd).RowHeight(hwnd));
}

void ensureVisible(HWND hwnd, HTREEITEM item)
{
    // The ancestors are opened by setting the bit directly, so no TVN_ITEMEXPANDING or
    // TVN_ITEMEXPANDED is sent. The row is looked up only after that, because only then does the
    // item have one.
    TreeState& s = TreeStates::Of(hwnd);
    for (_TREEITEM* p = item->parent; p && p != &s.root; p = p->parent)
        p->state |= TVIS_EXPANDED;
    int rows = pageRows(hwnd);
    int row = s.RowOf(item);
    // The scroll is the smallest that brings the row into view. Example: top 10, page 5, row 17
    // gives top 13, so row 17 becomes the last shown. The result is not clamped here; the next
    // paint clamps it through keepBar.
    if (row < s.top)
        s.top = row;
    else if (row >= s.top + rows)
        s.top = row - rows + 1;
    invalidate(hwnd);
}

// No tree scrolls past the page that shows its last row.
int clampedTop(HWND hwnd, int top)
{
    // Example: 30 shown rows and a page of 10 allow a top from 0 to 20. With fewer rows than a
    // page, the top is always 0.
    const int rows = static_cast<int>(TreeStates::Of(hwnd).VisibleItems().size());
    return std::clamp(top, 0, std::max(0, rows - pageRows(hwnd)));
}

// A label being edited ends where it stands before its row moves away.
void scrollTo(HWND hwnd, int top)
{
    TreeState& s = TreeStates::Of(hwnd);
    if (s.editing)
        ctl::TreeEndEdit(hwnd, false);
    // The edit is ended before top changes, so it ends at the row where the edit box stands.
    s.top = clampedTop(hwnd, top);
    invalidate(hwnd);
}

// Rows open, close and go away through many paths; each ends in a paint, which brings the first
// row shown and the bar up to date. A tree shows its bar whenever its rows run past its edge,
// made with one or not.
void keepBar(HWND hwnd)
{
    TreeState& s = TreeStates::Of(hwnd);
    // The top is clamped before the bar is set, so the bar's position and the painted rows agree
    // after rows vanish or the window grows.
    s.top = clampedTop(hwnd, s.top);
    ctl::KeepListBar(hwnd, s.top, pageRows(hwnd), static_cast<int>(s.VisibleItems().size()),
                     ctl::BarShown::whenNeeded);
}

// Layout of one row: button, state image, icon, label.
struct RowLayout {
    // All five rectangles share the row's full height. button, stateIcon, icon and label follow
    // one another left to right, and hit testing relies on that order.
    RECT row, button, stateIcon, icon, label;
};

RowLayout layout(HWND hwnd, HTREEITEM item)
{
    TreeState& s = TreeStates::Of(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    int h = s.RowHeight(hwnd);
    // Rows above the first shown one get a negative y. Callers such as TreeItemRect get that
    // negative y as it is.
    int y = (s.RowOf(item) - s.top) * h;
    int x = indentOf(hwnd, item);
    RowLayout l{};
    l.row = RECT{0, y, client.right, y + h};
    // The button takes the indent column just left of the item's start.
    l.button = RECT{x - s.indent, y, x, y + h};
    // The state slot is a fixed 16 pixels whenever check boxes or a state image list exist, even
    // for items with no state image, so labels line up.
    int stateWidth = (style(hwnd) & TVS_CHECKBOXES) || s.stateList ? 16 : 0;
    l.stateIcon = RECT{x, y, x + stateWidth, y + h};
    int iconWidth = 0, iconHeight = 0;
    if (s.normalList)
        ImageList_GetIconSize(s.normalList, &iconWidth, &iconHeight);
    l.icon = RECT{l.stateIcon.right, y, l.stateIcon.right + iconWidth, y + h};
    const int textWidth = ctl::TextWidth(hwnd, item->text, (item->state & TVIS_BOLD) != 0);
    // The label gets 6 pixels beyond its text, and drawItem moves the text 3 pixels in, so the
    // highlight has a margin on both sides.
    l.label = RECT{l.icon.right, y, l.icon.right + textWidth + 6, y + h};
    return l;
}

void drawItem(HWND hwnd, CDC& dc, HTREEITEM item, const RowLayout& l, COLORREF text, COLORREF back)
{
    TreeState& s = TreeStates::Of(hwnd);
    // A button is drawn only for items with children and TVS_HASBUTTONS. A level-0 item also needs
    // TVS_LINESATROOT, since otherwise its button column lies left of the client.
    if (!item->children.empty() && (style(hwnd) & TVS_HASBUTTONS) && (level(item) > 0 || (style(hwnd) & TVS_LINESATROOT))) {
        // The box is 9 by 9, centred vertically and 4 pixels into the button column. The
        // horizontal bar is always drawn, and the vertical one is added only when the item is
        // collapsed, which makes a plus.
        RECT box{l.button.left + 4, l.button.top + (l.button.bottom - l.button.top) / 2 - 4, 0, 0};
        box.right = box.left + 9;
        box.bottom = box.top + 9;
        dc.FillSolidRect(&box, ::GetSysColor(COLOR_WINDOW));
        dc.Draw3dRect(&box, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(box.left + 2, box.top + 4, 5, 1, ::GetSysColor(COLOR_WINDOWTEXT));
        if (!(item->state & TVIS_EXPANDED))
            dc.FillSolidRect(box.left + 4, box.top + 2, 1, 5, ::GetSysColor(COLOR_WINDOWTEXT));
    }
    // The state image index is the 4-bit field at bits 12 to 15 of the state. Index 0 means no
    // image.
    UINT stateImage = (item->state & TVIS_STATEIMAGEMASK) >> 12;
    // A state image list, when it has an image for the item, takes priority over the drawn check
    // box. The box shows checked only for index 2, matching the 1/2 toggle in mouseDown.
    if (s.stateList && stateImage)
        ImageList_Draw(s.stateList, static_cast<int>(stateImage), dc.GetSafeHdc(), l.stateIcon.left, l.stateIcon.top, 0);
    else if (style(hwnd) & TVS_CHECKBOXES) {
        RECT box{l.stateIcon.left + 2, l.stateIcon.top + 2, l.stateIcon.left + 14, l.stateIcon.top + 14};
        dc.DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | (stateImage == 2 ? DFCS_CHECKED : 0));
    }
    if (s.normalList) {
        bool selected = item->state & TVIS_SELECTED;
        ImageList_Draw(s.normalList, selected ? item->selectedImage : item->image, dc.GetSafeHdc(), l.icon.left, l.icon.top, 0);
    }
    // Only the label rectangle is filled with the background colour, so a selection highlight
    // covers the text and not the whole row.
    RECT label = l.label;
    dc.FillSolidRect(&label, back);
    dc.SetTextColor(text);
    label.left += 3;
    // The bold font object exists only for bold items and only until the function returns, around
    // the single DrawText.
    std::optional<ctl::BoldFont> bold;
    if (item->state & TVIS_BOLD)
        bold.emplace(dc);
    dc.DrawText(item->text.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT customDraw(HWND hwnd, DWORD stage, HDC hdc, RECT rc, HTREEITEM item, NMTVCUSTOMDRAW& cd)
{
    // One NMTVCUSTOMDRAW is reused for every stage. Colours the parent writes into clrText and
    // clrTextBk during item prepaint are then read back by paint. Whole-control stages pass a null
    // item, which gives a zero item param and level 0.
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = rc;
    cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(item);
    cd.nmcd.uItemState = item && (item->state & TVIS_SELECTED) ? CDIS_SELECTED : 0;
    cd.nmcd.lItemlParam = item ? item->data : 0;
    cd.iLevel = item ? level(item) : 0;
    return ctl::SendNotify(hwnd, cd.nmcd.hdr, NM_CUSTOMDRAW);
}

void paint(HWND hwnd, CDC& dc, const RECT& client)
{
    TreeState& s = TreeStates::Of(hwnd);
    COLORREF background = s.background != CLR_INVALID ? s.background : ::GetSysColor(COLOR_WINDOW);
    COLORREF text = s.textColour != CLR_INVALID ? s.textColour : ::GetSysColor(COLOR_WINDOWTEXT);
    dc.FillSolidRect(&client, background);
    NMTVCUSTOMDRAW cd{};
    // The whole-control answer decides later steps: CDRF_NOTIFYITEMDRAW asks for per-row
    // notifications, and CDRF_NOTIFYPOSTPAINT asks for a final one.
    LRESULT whole = customDraw(hwnd, CDDS_PREPAINT, dc.GetSafeHdc(), client, nullptr, cd);
    std::vector<HTREEITEM> rows = s.VisibleItems();
    bool focus = ::GetFocus() == hwnd;
    for (size_t i = static_cast<size_t>(std::max(0, s.top)); i < rows.size(); ++i) {
        HTREEITEM item = rows[i];
        RowLayout l = layout(hwnd, item);
        // Rows are laid out from top downward, so the first row starting at or below the bottom
        // edge ends the loop.
        if (l.row.top >= client.bottom)
            break;
        // While a drop target is marked, it alone shows highlighted.
        const bool dropTarget = (item->state & TVIS_DROPHILITED) != 0;
        // While any drop target is set, the caret's own selection is not highlighted. Only the
        // drop target is.
        bool selected = dropTarget || ((item->state & TVIS_SELECTED) && !s.dropHilite);
        // Without focus, the selection is coloured only under TVS_SHOWSELALWAYS, while a drop
        // target is always coloured.
        bool shown = selected && (focus || (style(hwnd) & TVS_SHOWSELALWAYS) || dropTarget);
        // The default colours go into cd before the item prepaint, so the parent can change them
        // and drawItem then uses its choice.
        cd.clrText = shown ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : text;
        cd.clrTextBk = shown ? ::GetSysColor(COLOR_HIGHLIGHT) : background;
        LRESULT each = (whole & CDRF_NOTIFYITEMDRAW) ? customDraw(hwnd, CDDS_ITEMPREPAINT, dc.GetSafeHdc(), l.row, item, cd)
                                                     : CDRF_DODEFAULT;
        // CDRF_SKIPDEFAULT leaves the row wholly to the parent. Post-paint is still sent if that
        // flag was asked for too.
        if (!(each & CDRF_SKIPDEFAULT))
            drawItem(hwnd, dc, item, l, cd.clrText, cd.clrTextBk);
        if (each & CDRF_NOTIFYPOSTPAINT)
            customDraw(hwnd, CDDS_ITEMPOSTPAINT, dc.GetSafeHdc(), l.row, item, cd);
    }
    if (whole & CDRF_NOTIFYPOSTPAINT)
        customDraw(hwnd, CDDS_POSTPAINT, dc.GetSafeHdc(), client, nullptr, cd);
}

// A WM_PAINT whose wParam is a DC paints the tree into it, for owners that draw over it.
void paintInto(HWND hwnd, HDC hdc)
{
    // The control's font is selected into the caller's DC for the paint and then put back, so the
    // caller's DC keeps its own font afterwards.
    RECT client{};
    ::GetClientRect(hwnd, &client);
    HFONT font = ctl::FontOf(hwnd);
    HGDIOBJ oldFont = font ? ::SelectObject(hdc, font) : nullptr;
    CDC* dc = CDC::FromHandle(hdc);
    // Transparent mode leaves text backgrounds alone. Label backgrounds still come from the
    // FillSolidRect calls.
    dc->SetBkMode(TRANSPARENT);
    paint(hwnd, *dc, client);
    if (oldFont)
        ::SelectObject(hdc, oldFont);
}

UINT toggleCode(HTREEITEM item) { return (item->state & TVIS_EXPANDED) ? TVE_COLLAPSE : TVE_EXPAND; }

void mouseDown(HWND hwnd, LPARAM lParam)
{
    // Focus is taken first, so a click that a NM_CLICK handler consumes still leaves the keyboard
    // on the tree.
    TreeState& s = TreeStates::Of(hwnd);
    ::SetFocus(hwnd);
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    UINT flags = 0;
    HTREEITEM item = ctl::TreeHitTest(hwnd, pt, &flags);
    // Any drag armed by an earlier press is dropped. Only a press on an item's icon, label or
    // state icon arms a new one below.
    s.dragItem = nullptr;
    if (!item)
        return;
    // A button click only toggles expansion. It sends no NM_CLICK and does not change the
    // selection.
    if (flags & TVHT_ONITEMBUTTON) {
        ctl::TreeExpand(hwnd, item, toggleCode(item));
        return;
    }
    if ((flags & TVHT_ONITEMSTATEICON) && (style(hwnd) & TVS_CHECKBOXES)) {
        // An item is checked only at index 2; any other index, including 0 (no image), becomes 2.
        // Example: index 1 becomes 2, and 2 becomes 1.
        UINT checked = (item->state & TVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
        item->state = (item->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(checked ? 1 : 2);
        invalidate(hwnd);
    }
    // NM_CLICK is sent after the check box has flipped, so a handler reading the item sees the new
    // state. A nonzero answer skips selection and drag arming.
    NMHDR nm{};
    if (ctl::SendNotify(hwnd, nm, NM_CLICK))
        return;
    // TVHT_ONITEM covers the icon, label and state icon. A click on a check box therefore also
    // selects the item, while clicks on the indent or right of the label do not.
    if (flags & TVHT_ONITEM) {
        ctl::TreeSelect(hwnd, item, TVGN_CARET, TVC_BYMOUSE);
        s.dragItem = item;
        s.dragStart = pt;
    }
}

void mouseMove(HWND hwnd, WPARAM keys, LPARAM lParam)
{
    TreeState& s = TreeStates::Of(hwnd);
    // A drag needs the left button still held, an item armed by mouseDown, and no
    // TVS_DISABLEDRAGDROP.
    if (!(keys & MK_LBUTTON) || !s.dragItem || (style(hwnd) & TVS_DISABLEDRAGDROP))
        return;
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The pointer must move 4 or more pixels on either axis from the press point. Example: a move
    // of 3 right and 3 down does nothing, but 4 right starts the drag.
    if (std::abs(pt.x - s.dragStart.x) < 4 && std::abs(pt.y - s.dragStart.y) < 4)
        return;
    HTREEITEM item = s.dragItem;
    // The armed item is cleared before notifying, so each press produces at most one
    // TVN_BEGINDRAG. ptDrag is the press point, not the current one.
    s.dragItem = nullptr;
    notifyTree(hwnd, TVN_BEGINDRAG, 0, nullptr, item, s.dragStart);
}

void keyDown(HWND hwnd, WPARAM vk)
{
    TreeState& s = TreeStates::Of(hwnd);
    NMTVKEYDOWN nm{{}, static_cast<WORD>(vk), 0};
    // TVN_KEYDOWN's answer is ignored, so navigation happens whatever the parent returns.
    ctl::SendNotify(hwnd, nm.hdr, TVN_KEYDOWN);
    HTREEITEM at = s.caret;
    std::vector<HTREEITEM> rows = s.VisibleItems();
    if (rows.empty())
        return;
    // With no caret, row is -1. Up then goes to the first row, and Down to rows[0], so either key
    // selects the first row.
    int row = at ? s.RowOf(at) : -1;
    HTREEITEM target = nullptr;
    switch (vk) {
    // At the first or last row, Up or Down reselects the same item, which TreeSelect returns from
    // at once.
    case VK_UP: target = row > 0 ? rows[static_cast<size_t>(row - 1)] : rows.front(); break;
    case VK_DOWN: target = row + 1 < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row + 1)] : rows.back(); break;
    case VK_HOME: target = rows.front(); break;
    case VK_END: target = rows.back(); break;
    case VK_LEFT:
        // Left first collapses an open item with children, and only on a later press moves to the
        // parent. A top-level item has nowhere to go.
        if (at && (at->state & TVIS_EXPANDED) && !at->children.empty())
            ctl::TreeExpand(hwnd, at, TVE_COLLAPSE);
        else if (at && at->parent != &s.root)
            target = at->parent;
        break;
    case VK_RIGHT:
        // Right expands a closed parent. On an open one it moves to the first child, which is
        // shown because the parent is open.
        if (at && !at->children.empty() && !(at->state & TVIS_EXPANDED))
            ctl::TreeExpand(hwnd, at, TVE_EXPAND);
        else if (at && !at->children.empty())
            target = at->children.front().get();
        break;
    case VK_F2:
        if (at && (style(hwnd) & TVS_EDITLABELS))
            ctl::TreeEditLabel(hwnd, at);
        break;
    default: break;
    }
    // Keys that only expand, collapse or start an edit leave target null, so the selection stays.
    if (target)
        ctl::TreeSelect(hwnd, target, TVGN_CARET, TVC_BYKEYBOARD);
}

void doubleClick(HWND hwnd, LPARAM lParam)
{
    NMHDR nm{};
    // A nonzero NM_DBLCLK answer stops the default toggle.
    if (ctl::SendNotify(hwnd, nm, NM_DBLCLK))
        return;
    UINT flags = 0;
    HTREEITEM item = ctl::TreeHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &flags);
    // Only items with children toggle, and only when the icon, label or state icon was hit. A
    // double click on the button reaches here after mouseDown has already toggled once for the
    // first click.
    if (item && (flags & TVHT_ONITEM) && !item->children.empty())
        ctl::TreeExpand(hwnd, item, toggleCode(item));
}

} // namespace

namespace ctl {

TreeState& TreeStateOf(HWND hwnd) { return TreeStates::Of(hwnd); }

HTREEITEM TreeHitTest(HWND hwnd, POINT pt, UINT* flags)
{
    TreeState& s = TreeStates::Of(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // A point outside the client combines vertical and horizontal flags and returns no item.
    // Example: above and left gives TVHT_ABOVE | TVHT_TOLEFT.
    UINT where = pt.y < 0 ? TVHT_ABOVE : pt.y >= client.bottom ? TVHT_BELOW : 0;
    where |= pt.x < 0 ? TVHT_TOLEFT : pt.x >= client.right ? TVHT_TORIGHT : 0;
    HTREEITEM found = nullptr;
    if (!where) {
        std::vector<HTREEITEM> rows = s.VisibleItems();
        // Example: top 3, row height 18, y 40 gives row 3 + 2 = 5.
        int row = s.top + pt.y / s.RowHeight(hwnd);
        if (row >= 0 && row < static_cast<int>(rows.size())) {
            found = rows[static_cast<size_t>(row)];
            // The row's rectangles are compared in their left-to-right order. A row without a
            // button still reports TVHT_ONITEMBUTTON over its indent column, and mouseDown then
            // calls TreeExpand on it.
            RowLayout l = layout(hwnd, found);
            where = pt.x < l.button.left    ? TVHT_ONITEMINDENT
                    : pt.x < l.button.right ? TVHT_ONITEMBUTTON
                    : pt.x < l.stateIcon.right ? TVHT_ONITEMSTATEICON
                    : pt.x < l.icon.right   ? TVHT_ONITEMICON
                    : pt.x < l.label.right  ? TVHT_ONITEMLABEL
                                            : TVHT_ONITEMRIGHT;
        } else {
            where = TVHT_NOWHERE;
        }
    }
    if (flags)
        *flags = where;
    return found;
}

BOOL TreeSelect(HWND hwnd, HTREEITEM item, UINT code, UINT action)
{
    TreeState& s = TreeStates::Of(hwnd);
    // A null item passes and means clear. A non-null item must still belong to the tree.
    if (item && !s.Valid(item))
        return FALSE;
    if (code == TVGN_DROPHILITE) {
        // The mark is item state too, so owners that draw items themselves see it.
        if (s.Valid(s.dropHilite))
            s.dropHilite->state &= ~TVIS_DROPHILITED;
        s.dropHilite = item;
        if (item)
            item->state |= TVIS_DROPHILITED;
        invalidate(hwnd);
        return TRUE;
    }
    if (code == TVGN_FIRSTVISIBLE) {
        // Ancestors are opened first, so the item has a row. Then it is made the top row, which
        // the next paint clamps so the last page stays full.
        if (item) {
            ensureVisible(hwnd, item);
            s.top = s.RowOf(item);
        }
        return TRUE;
    }
    // Reselecting the caret sends no notifications and returns success.
    if (item == s.caret)
        return TRUE;
    // TVN_SELCHANGING carries the old and new items, and a nonzero answer leaves everything
    // unchanged.
    if (notifyTree(hwnd, TVN_SELCHANGING, action, s.caret, item))
        return FALSE;
    HTREEITEM old = s.caret;
    if (old)
        old->state &= ~TVIS_SELECTED;
    // A null item clears the caret, and TVN_SELCHANGED then reports a null new item.
    s.caret = item;
    if (item) {
        item->state |= TVIS_SELECTED;
        ensureVisible(hwnd, item);
    }
    invalidate(hwnd);
    notifyTree(hwnd, TVN_SELCHANGED, action, old, item);
    return TRUE;
}

BOOL TreeExpand(HWND hwnd, HTREEITEM item, UINT code)
{
    TreeState& s = TreeStates::Of(hwnd);
    if (!s.Valid(item))
        return FALSE;
    // TVE_TOGGLE has both the expand and collapse bits, so it is tested first. Otherwise the
    // expand bit alone decides.
    bool expand = (code & TVE_TOGGLE) == TVE_TOGGLE ? !(item->state & TVIS_EXPANDED) : (code & TVE_EXPAND) != 0;
    // A request for the state the item already has returns FALSE without notifying. An item
    // without children can still be marked expanded.
    if (expand == ((item->state & TVIS_EXPANDED) != 0))
        return FALSE;
    UINT action = expand ? TVE_EXPAND : TVE_COLLAPSE;
    if (notifyTree(hwnd, TVN_ITEMEXPANDING, action, nullptr, item))
        return FALSE;
    // TVIS_EXPANDEDONCE is set on every expand and never cleared here.
    if (expand)
        item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else
        item->state &= ~TVIS_EXPANDED;
    // A collapse that hides the caret moves the selection to the collapsed item, through
    // TreeSelect with its notifications and possible veto.
    if (!expand && s.caret && s.caret != item && s.IsAncestor(item, s.caret))
        TreeSelect(hwnd, item, TVGN_CARET, TVC_UNKNOWN);
    // After a collapse the top is kept within the shown rows. Example: 4 rows remain and top was
    // 10, so top becomes 3.
    s.top = std::min(s.top, std::max(0, static_cast<int>(s.VisibleItems().size()) - 1));
    invalidate(hwnd);
    notifyTree(hwnd, TVN_ITEMEXPANDED, action, nullptr, item);
    return TRUE;
}

RECT TreeItemRect(HWND hwnd, HTREEITEM item, bool textOnly)
{
    RowLayout l = layout(hwnd, item);
    // textOnly gives the label rectangle with its padding. Otherwise the row spans the full client
    // width.
    return textOnly ? l.label : l.row;
}

void TreeEnsureVisible(HWND hwnd, HTREEITEM item) { ensureVisible(hwnd, item); }

// The deleted item goes in itemOld, so the parent receives its lParam.
void TreeNotifyDeleted(HWND hwnd, HTREEITEM item) { notifyTree(hwnd, TVN_DELETEITEM, 0, item, nullptr); }

} // namespace ctl

LRESULT AfxTreeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        // The bar and the top are brought up to date before either paint path draws.
        keepBar(hwnd);
        if (wParam)
            paintInto(hwnd, reinterpret_cast<HDC>(wParam));
        else
            ctl::Paint(hwnd, WM_CTLCOLOREDIT, [hwnd](CDC& dc, const RECT& r) { paint(hwnd, dc, r); });
        return 0;
    // Nothing is erased here, because paint fills the client itself.
    case WM_ERASEBKGND: return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: mouseDown(hwnd, lParam); return 0;
    case WM_MOUSEMOVE: mouseMove(hwnd, wParam, lParam); return 0;
    // Releasing before the drag threshold disarms it, so a later move without a press starts
    // nothing.
    case WM_LBUTTONUP: TreeStates::Of(hwnd).dragItem = nullptr; return 0;
    case WM_LBUTTONDBLCLK: doubleClick(hwnd, lParam); return 0;
    case WM_RBUTTONDOWN: {
        // The keys go where the right click's menu and selection show, as after a left click.
        ::SetFocus(hwnd);
        NMHDR nm{};
        ctl::SendNotify(hwnd, nm, NM_RCLICK);
        return 0;
    }
    case WM_KEYDOWN: keyDown(hwnd, wParam); return 0;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
        TreeState& s = TreeStates::Of(hwnd);
        const int rows = static_cast<int>(s.VisibleItems().size());
        scrollTo(hwnd, ctl::ScrolledTop(message, wParam, s.top, pageRows(hwnd), rows));
        return 0;
    }
    case WM_SIZE: {
        // A new size changes the page, so the top is clamped again.
        int& top = TreeStates::Of(hwnd).top;
        top = clampedTop(hwnd, top);
        invalidate(hwnd);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        NMHDR nm{};
        ctl::SendNotify(hwnd, nm, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        // Selection colours depend on focus, so gaining or losing it repaints.
        invalidate(hwnd);
        return 0;
    }
    case WM_NCDESTROY:
        // Any edit is ended before the state is forgotten, while the state still exists. Then
        // break hands the message on to DefControlProc.
        ctl::TreeEndEdit(hwnd, true);
        TreeStates::Forget(hwnd);
        break;
    default:
        // Tree messages from TV_FIRST up to TVM_GETTEXTCOLOR go to TreeMessage. Everything else
        // reaches DefControlProc.
        if (message >= TV_FIRST && message <= TVM_GETTEXTCOLOR)
            return ctl::TreeMessage(hwnd, message, wParam, lParam);
        break;
    }
    return ctl::DefControlProc(hwnd, message, wParam, lParam);
}
