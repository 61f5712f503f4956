/*
 * Implements a tree-view control whose items live in a per-window TreeState. The state holds a
 * hidden root that owns the items through unique_ptr children, a live set that every handle is
 * checked against, and the caret, drop, drag and edit pointers, image lists, colours and top row.
 * TreeMessage routes window messages: image-list and colour messages change the state directly,
 * and the rest go through a CTreeCtrl, either the one permanently attached to the window or a
 * temporary one. CTreeCtrl methods check the handle, change the item and repaint, with the
 * single-field setters all going through SetItem. Label editing creates a child edit window whose
 * procedure ends the edit, and TreeEndEdit asks the parent before changing the text.
 */
#include "platform/ui/TreeCtrl.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/ImageList.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/TreeState.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

using ctl::TreeState;

namespace ctl {

namespace {

// lParam is read as an item handle for every message, including ones that ignore it. Edit messages
// return the edit's window handle, or null when there is no edit.
LRESULT treeObjectMessage(CTreeCtrl& tree, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    switch (message) {
    case TVM_DELETEITEM: return tree.DeleteItem(item);
    case TVM_GETCOUNT: return tree.GetCount();
    case TVM_GETNEXTITEM: return reinterpret_cast<LRESULT>(tree.GetNextItem(item, static_cast<UINT>(wParam)));
    case TVM_EXPAND: return tree.Expand(item, static_cast<UINT>(wParam));
    case TVM_ENSUREVISIBLE: return tree.EnsureVisible(item);
    case TVM_SELECTITEM: return tree.Select(item, static_cast<UINT>(wParam));
    case TVM_EDITLABEL: {
        CEdit* edit = tree.EditLabel(item);
        return reinterpret_cast<LRESULT>(edit ? edit->m_hWnd : nullptr);
    }
    case TVM_GETEDITCONTROL: {
        CEdit* edit = tree.GetEditControl();
        return reinterpret_cast<LRESULT>(edit ? edit->m_hWnd : nullptr);
    }
    default: return 0;
    }
}

// Any wParam other than TVSIL_STATE selects the normal list. Both set and get return the previous
// handle. Setting clears the matching CImageList pointer, so GetImageList returns null after a raw
// handle is set.
LRESULT imageListMessage(HWND hwnd, UINT message, WPARAM which, LPARAM list)
{
    TreeState& s = TreeStateOf(hwnd);
    bool forState = static_cast<int>(which) == TVSIL_STATE;
    HIMAGELIST& slot = forState ? s.stateList : s.normalList;
    HIMAGELIST old = slot;
    if (message == TVM_SETIMAGELIST) {
        slot = reinterpret_cast<HIMAGELIST>(list);
        (forState ? s.stateObject : s.normalObject) = nullptr;
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
    return reinterpret_cast<LRESULT>(old);
}

LRESULT colourMessage(HWND hwnd, UINT message, LPARAM colour)
{
    TreeState& s = TreeStateOf(hwnd);
    // Only the two background messages use the background slot; every other code in the range
    // reads or writes the text colour.
    COLORREF& slot = message == TVM_SETBKCOLOR || message == TVM_GETBKCOLOR ? s.background : s.textColour;
    COLORREF old = slot;
    if (message == TVM_SETBKCOLOR || message == TVM_SETTEXTCOLOR) {
        slot = static_cast<COLORREF>(colour);
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
    // Going through LONG sign-extends the colour, so a value with its top bit set comes back as a
    // negative LRESULT.
    return static_cast<LRESULT>(static_cast<LONG>(old));
}

} // namespace

LRESULT TreeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TVM_SETIMAGELIST || message == TVM_GETIMAGELIST)
        return imageListMessage(hwnd, message, wParam, lParam);
    // Every code from TVM_SETBKCOLOR through TVM_GETTEXTCOLOR is handled as a colour message.
    if (message >= TVM_SETBKCOLOR && message <= TVM_GETTEXTCOLOR)
        return colourMessage(hwnd, message, lParam);
    if (auto* tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(hwnd)))
        return treeObjectMessage(*tree, message, wParam, lParam);
    // The temporary wrapper must be detached before it goes out of scope, because the CTreeCtrl
    // destructor destroys any window still attached.
    CTreeCtrl temporary;
    if (!temporary.Attach(hwnd))
        return 0;
    LRESULT result = treeObjectMessage(temporary, message, wParam, lParam);
    temporary.Detach();
    return result;
}

// Null and TVI_ROOT both mean the hidden root. Any other handle must be in the live set, otherwise
// null is returned and callers reject the request.
_TREEITEM* TreeState::ParentFor(HTREEITEM item)
{
    if (!item || item == TVI_ROOT)
        return &root;
    return Valid(item) ? item : nullptr;
}

// The walk starts at the item's parent, so an item is never its own ancestor. The hidden root
// counts as an ancestor of every item.
bool TreeState::IsAncestor(const _TREEITEM* ancestor, const _TREEITEM* item) const
{
    for (const _TREEITEM* p = item ? item->parent : nullptr; p; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

// Pre-order walk with an explicit stack. Children are pushed in reverse so the first child is
// popped first. The descendants of a collapsed item are skipped even when they are themselves
// marked expanded. For example, if A is expanded with A1 and A2, followed by B, the rows are A,
// A1, A2, B. The hidden root never appears as a row.
std::vector<HTREEITEM> TreeState::VisibleItems()
{
    std::vector<HTREEITEM> rows;
    std::vector<_TREEITEM*> pending;
    for (auto it = root.children.rbegin(); it != root.children.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        _TREEITEM* item = pending.back();
        pending.pop_back();
        rows.push_back(item);
        if (item->state & TVIS_EXPANDED)
            for (auto it = item->children.rbegin(); it != item->children.rend(); ++it)
                pending.push_back(it->get());
    }
    return rows;
}

// Rebuilds the whole row list on each call. Returns -1 for a handle that is not on a visible row.
int TreeState::RowOf(HTREEITEM item)
{
    std::vector<HTREEITEM> rows = VisibleItems();
    auto it = std::find(rows.begin(), rows.end(), item);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

int TreeState::RowHeight(HWND hwnd) const
{
    if (itemHeight > 0)
        return itemHeight;
    int icon = 0, unused = 0;
    if (normalList)
        ImageList_GetIconSize(normalList, &unused, &icon);
    return std::max({16, icon, ctl::LineHeight(hwnd) + 2});
}

namespace {

// Ends label editing on Enter, Esc or losing the focus; in a dialog it keeps those keys.
LRESULT editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The edit is created as a child of the tree, so its parent is the tree window.
    HWND tree = ::GetParent(hwnd);
    switch (message) {
    // Asking for all keys keeps a dialog from treating Enter and Esc as its default and cancel
    // buttons.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | AfxEditProc(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        // Esc cancels and Enter commits, and neither key is passed on to the edit.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            TreeEndEdit(tree, wParam == VK_ESCAPE);
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters produced by Enter and Esc are dropped rather than typed into the edit.
        if (wParam == '\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS:
        // The edit processes the focus loss first; then the text is committed, not cancelled.
        AfxEditProc(hwnd, message, wParam, lParam);
        TreeEndEdit(tree, false);
        return 0;
    default: break;
    }
    return AfxEditProc(hwnd, message, wParam, lParam);
}

// For TVN_ENDLABELEDIT a null text means the edit was cancelled, and cchTextMax is then 0.
// Otherwise it is the string length plus one.
LRESULT sendDispInfo(HWND hwnd, UINT code, HTREEITEM item, LPSTR text)
{
    NMTVDISPINFO info{};
    info.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    info.item.hItem = item;
    info.item.pszText = text;
    info.item.cchTextMax = text ? static_cast<int>(strlen(text)) + 1 : 0;
    info.item.lParam = item->data;
    info.item.state = item->state;
    return ctl::SendNotify(hwnd, info.hdr, code);
}

} // namespace

// Returns null for an invalid item, when the parent answers TVN_BEGINLABELEDIT with nonzero, or
// when the edit window can't be created. Any edit already running is cancelled and the caret moves
// to the item first. The handler gets a copy of the text, so writing into it leaves the item
// unchanged.
CEdit* TreeEditLabel(HWND hwnd, HTREEITEM item)
{
    TreeState& s = TreeStateOf(hwnd);
    if (!s.Valid(item))
        return nullptr;
    TreeEndEdit(hwnd, true);
    TreeSelect(hwnd, item, TVGN_CARET, TVC_UNKNOWN);
    std::string text = item->text;
    if (sendDispInfo(hwnd, TVN_BEGINLABELEDIT, item, text.data()))
        return nullptr;
    AfxRegisterControlClasses();
    RECT r = TreeItemRect(hwnd, item, true);
    // Widens the box 40 pixels past the label with at least 80 in all. A label from 10 to 20 gives
    // max(60, 90) = 90; one from 10 to 70 gives max(110, 90) = 110.
    r.right = std::max(r.right + 40, r.left + 80);
    HWND edit = ::CreateWindowEx(0, WC_EDIT, item->text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd, nullptr, nullptr, nullptr);
    if (!edit)
        return nullptr;
    ::SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(hwnd)), FALSE);
    ::SetWindowLongPtr(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&editProc));
    // Both fields are set only once the window exists; TreeEndEdit does nothing unless both are
    // non-null.
    s.editing = item;
    s.edit = std::make_unique<CEdit>();
    s.edit->Attach(edit);
    ::SetFocus(edit);
    ::SendMessage(edit, EM_SETSEL, 0, -1);
    // The CEdit is owned by the state and stays valid only until the edit ends.
    return s.edit.get();
}

// Clearing editing and moving the edit out of the state before notifying means any re-entrant
// call, from the handler or from focus loss during DestroyWindow, returns at once. A nonzero reply
// to TVN_ENDLABELEDIT accepts the text.
void TreeEndEdit(HWND hwnd, bool cancel)
{
    TreeState& s = TreeStateOf(hwnd);
    if (!s.edit || !s.editing)
        return;
    HTREEITEM item = s.editing;
    s.editing = nullptr;
    std::unique_ptr<CEdit> edit = std::move(s.edit);
    CString text;
    edit->GetWindowText(text);
    std::string buffer = text.GetString();
    bool accepted = sendDispInfo(hwnd, TVN_ENDLABELEDIT, item, cancel ? nullptr : buffer.data()) != 0;
    // The item is checked again because the notification handler may have deleted it.
    if (accepted && !cancel && TreeStateOf(hwnd).Valid(item))
        item->text = buffer;
    // Detaching first lets the unique_ptr delete the CEdit without touching the destroyed window.
    // Focus goes back to the tree only if the edit held it.
    HWND h = edit->Detach();
    bool hadFocus = ::GetFocus() == h;
    ::DestroyWindow(h);
    if (hadFocus)
        ::SetFocus(hwnd);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

} // namespace ctl

namespace {

TreeState& state(const CTreeCtrl* tree) { return ctl::TreeStateOf(tree->m_hWnd); }

// Works children first, then notifies for and forgets the item itself, clearing every state
// pointer that names it and cancelling its edit. No memory is freed here; the caller's erase from
// the parent's children destroys the whole subtree.
void forgetSubtree(HWND hwnd, TreeState& s, _TREEITEM* item)
{
    for (auto& child : item->children)
        forgetSubtree(hwnd, s, child.get());
    ctl::TreeNotifyDeleted(hwnd, item);
    s.live.erase(item);
    if (s.caret == item)
        s.caret = nullptr;
    if (s.dropHilite == item)
        s.dropHilite = nullptr;
    if (s.dragItem == item)
        s.dragItem = nullptr;
    if (s.editing == item)
        ctl::TreeEndEdit(hwnd, true);
}

// TVI_FIRST gives 0. TVI_SORT goes after the last sibling that compares less or equal ignoring
// case, so equal texts keep insertion order; for example, "banana" among "apple" and "Cherry"
// lands at 1. A sibling handle gives the slot after it, and any other value appends.
size_t insertPosition(const _TREEITEM* parent, HTREEITEM after, const std::string& text)
{
    const auto& kids = parent->children;
    if (after == TVI_FIRST)
        return 0;
    if (after == TVI_SORT) {
        size_t i = 0;
        while (i < kids.size() && strcasecmp(kids[i]->text.c_str(), text.c_str()) <= 0)
            ++i;
        return i;
    }
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == after)
            return i + 1;
    return kids.size();
}

} // namespace

CTreeCtrl::~CTreeCtrl()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    AfxRegisterControlClasses();
    return CWnd::Create(WC_TREEVIEW, "", style, rect, parent, id);
}

// Fails with null for a null insert or a parent that doesn't resolve. The selected bit is stripped
// because selection only changes through TreeSelect. With TVS_CHECKBOXES an item without a state
// image gets index 1, which GetCheck reads as unchecked.
HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insert)
{
    TreeState& s = state(this);
    _TREEITEM* parent = insert ? s.ParentFor(insert->hParent) : nullptr;
    if (!parent)
        return nullptr;
    auto item = std::make_unique<_TREEITEM>();
    const TVITEM& in = insert->item;
    if ((in.mask & TVIF_TEXT) && in.pszText)
        item->text = in.pszText;
    if (in.mask & TVIF_IMAGE)
        item->image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        item->selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM)
        item->data = in.lParam;
    if (in.mask & TVIF_STATE)
        item->state = (in.state & in.stateMask) & ~TVIS_SELECTED;
    if ((GetStyle() & TVS_CHECKBOXES) && !(item->state & TVIS_STATEIMAGEMASK))
        item->state |= INDEXTOSTATEIMAGEMASK(1);
    item->parent = parent;
    // The handle is taken before the unique_ptr is moved into the children.
    HTREEITEM handle = item.get();
    size_t at = insertPosition(parent, insert->hInsertAfter, item->text);
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    s.live.insert(handle);
    Invalidate();
    return handle;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCT insert{parent, after, {}};
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCT insert{parent, after, {}};
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>(text);
    return InsertItem(&insert);
}

// Null or TVI_ROOT clears the whole tree. Afterwards top is clamped to the last row index, or 0
// when the tree is empty; for example, top 7 with 5 rows left becomes 4.
BOOL CTreeCtrl::DeleteItem(HTREEITEM item)
{
    TreeState& s = state(this);
    if (item == TVI_ROOT || !item)
        return DeleteAllItems();
    if (!s.Valid(item))
        return FALSE;
    forgetSubtree(m_hWnd, s, item);
    auto& siblings = item->parent->children;
    // The find always succeeds because a valid item is always among its parent's children.
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [item](const auto& p) { return p.get() == item; }));
    s.top = std::min(s.top, std::max(0, static_cast<int>(s.VisibleItems().size()) - 1));
    Invalidate();
    return TRUE;
}

// Removing the last top-level item one at a time sends every item through the same delete and
// notify path.
BOOL CTreeCtrl::DeleteAllItems()
{
    TreeState& s = state(this);
    while (!s.root.children.empty())
        DeleteItem(s.root.children.back().get());
    s.top = 0;
    return TRUE;
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(state(this).live.size()); }

// Counts whole rows only; a 100-pixel client area with 18-pixel rows gives 5.
UINT CTreeCtrl::GetVisibleCount() const
{
    CRect client;
    GetClientRect(&client);
    return static_cast<UINT>(client.Height() / state(this).RowHeight(m_hWnd));
}

// ROOT, CARET and DROPHILITE need no item. FIRSTVISIBLE treats top as a row index, and LASTVISIBLE
// is the last expanded row, whatever the window height. PARENT gives null for top-level items.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const
{
    TreeState& s = state(this);
    if (code == TVGN_ROOT)
        return s.root.children.empty() ? nullptr : s.root.children.front().get();
    if (code == TVGN_CARET)
        return s.caret;
    if (code == TVGN_DROPHILITE)
        return s.dropHilite;
    std::vector<HTREEITEM> rows = s.VisibleItems();
    if (code == TVGN_FIRSTVISIBLE)
        return s.top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(s.top)] : nullptr;
    if (code == TVGN_LASTVISIBLE)
        return rows.empty() ? nullptr : rows.back();
    if (code == TVGN_CHILD && (item == TVI_ROOT || !item))
        return GetRootItem();
    if (!s.Valid(item))
        return nullptr;
    if (code == TVGN_CHILD)
        return item->children.empty() ? nullptr : item->children.front().get();
    if (code == TVGN_PARENT)
        return item->parent == &s.root ? nullptr : item->parent;
    if (code == TVGN_NEXTVISIBLE || code == TVGN_PREVIOUSVISIBLE) {
        // Items not on a visible row give null, as do the first and last rows at the ends.
        int row = s.RowOf(item) + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        return s.RowOf(item) >= 0 && row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : nullptr;
    }
    // The remaining codes move through the sibling order; unknown codes give null.
    const auto& siblings = item->parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [item](const auto& p) { return p.get() == item; });
    if (code == TVGN_NEXT)
        return it + 1 == siblings.end() ? nullptr : (it + 1)->get();
    if (code == TVGN_PREVIOUS)
        return it == siblings.begin() ? nullptr : (it - 1)->get();
    return nullptr;
}

BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) { return ctl::TreeSelect(m_hWnd, item, code, TVC_UNKNOWN); }

// Only the fields named in the mask are filled. Text is copied with at most cchTextMax characters
// of room, and cChildren is 0 or 1 depending on whether children actually exist.
BOOL CTreeCtrl::GetItem(TVITEM* out) const
{
    TreeState& s = state(this);
    if (!out || !s.Valid(out->hItem))
        return FALSE;
    const _TREEITEM* item = out->hItem;
    if ((out->mask & TVIF_TEXT) && out->pszText && out->cchTextMax > 0)
        ctl::CopyOut(item->text, reinterpret_cast<LPARAM>(out->pszText), static_cast<size_t>(out->cchTextMax));
    if (out->mask & TVIF_IMAGE)
        out->iImage = item->image;
    if (out->mask & TVIF_SELECTEDIMAGE)
        out->iSelectedImage = item->selectedImage;
    if (out->mask & TVIF_PARAM)
        out->lParam = item->data;
    if (out->mask & TVIF_STATE)
        out->state = item->state & out->stateMask;
    if (out->mask & TVIF_CHILDREN)
        out->cChildren = item->children.empty() ? 0 : 1;
    return TRUE;
}

// Setting TVIS_SELECTED goes through TreeSelect, while clearing it is ignored because the bit is
// removed from the mask. TVIS_EXPANDED is written straight into the state, without going through
// TreeExpand.
BOOL CTreeCtrl::SetItem(TVITEM* in)
{
    TreeState& s = state(this);
    if (!in || !s.Valid(in->hItem))
        return FALSE;
    _TREEITEM* item = in->hItem;
    if ((in->mask & TVIF_TEXT) && in->pszText)
        item->text = in->pszText;
    if (in->mask & TVIF_IMAGE)
        item->image = in->iImage;
    if (in->mask & TVIF_SELECTEDIMAGE)
        item->selectedImage = in->iSelectedImage;
    if (in->mask & TVIF_PARAM)
        item->data = in->lParam;
    if (in->mask & TVIF_STATE) {
        if ((in->stateMask & TVIS_SELECTED) && (in->state & TVIS_SELECTED))
            ctl::TreeSelect(m_hWnd, item, TVGN_CARET, TVC_UNKNOWN);
        UINT mask = in->stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);
        item->state = (item->state & ~mask) | (in->state & mask);
        if (in->stateMask & TVIS_EXPANDED)
            item->state = (item->state & ~TVIS_EXPANDED) | (in->state & TVIS_EXPANDED);
    }
    Invalidate();
    return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    return state(this).Valid(item) ? CString(item->text.c_str()) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text)
{
    // A null text becomes the empty string because SetItem ignores a null pszText.
    TVITEM in{TVIF_TEXT, item, 0, 0, const_cast<LPSTR>(text ? text : ""), 0, 0, 0, 0, 0};
    return SetItem(&in);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    return state(this).Valid(item) ? static_cast<DWORD_PTR>(item->data) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEM in{TVIF_PARAM, item, 0, 0, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data)};
    return SetItem(&in);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    if (!state(this).Valid(item))
        return FALSE;
    image = item->image;
    selectedImage = item->selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TVITEM in{TVIF_IMAGE | TVIF_SELECTEDIMAGE, item, 0, 0, nullptr, 0, image, selectedImage, 0, 0};
    return SetItem(&in);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    return state(this).Valid(item) ? item->state & mask : 0;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT value, UINT mask)
{
    TVITEM in{TVIF_STATE, item, value, mask, nullptr, 0, 0, 0, 0, 0};
    return SetItem(&in);
}

// Only state image index 2 counts as checked; any other index, including 0, reads as unchecked.
BOOL CTreeCtrl::GetCheck(HTREEITEM item) const
{
    return GetItemState(item, TVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check)
{
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) { return ctl::TreeExpand(m_hWnd, item, code); }

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item)
{
    if (!state(this).Valid(item))
        return FALSE;
    ctl::TreeEnsureVisible(m_hWnd, item);
    return TRUE;
}

// Fails for items hidden under a collapsed ancestor as well as for invalid handles.
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const
{
    TreeState& s = state(this);
    if (!rect || !s.Valid(item) || s.RowOf(item) < 0)
        return FALSE;
    *rect = ctl::TreeItemRect(m_hWnd, item, textOnly != FALSE);
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* flags) const { return ctl::TreeHitTest(m_hWnd, pt, flags); }

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* info) const
{
    if (!info)
        return nullptr;
    info->hItem = ctl::TreeHitTest(m_hWnd, info->pt, &info->flags);
    return info->hItem;
}

// Stable, case-insensitive sort of one level only. Null or TVI_ROOT sorts the top-level items.
BOOL CTreeCtrl::SortChildren(HTREEITEM item)
{
    _TREEITEM* parent = state(this).ParentFor(item);
    if (!parent)
        return FALSE;
    std::stable_sort(parent->children.begin(), parent->children.end(),
                     [](const auto& a, const auto& b) { return strcasecmp(a->text.c_str(), b->text.c_str()) < 0; });
    Invalidate();
    return TRUE;
}

// The callback compares the items' data values and gets the caller's lParam. A null callback
// fails.
BOOL CTreeCtrl::SortChildrenCB(const TVSORTCB* sort)
{
    _TREEITEM* parent = sort && sort->lpfnCompare ? state(this).ParentFor(sort->hParent) : nullptr;
    if (!parent)
        return FALSE;
    std::stable_sort(parent->children.begin(), parent->children.end(), [sort](const auto& a, const auto& b) {
        return sort->lpfnCompare(a->data, b->data, sort->lParam) < 0;
    });
    Invalidate();
    return TRUE;
}

// Stores both the object and its handle. Returns the previous object, which is null if the list
// was last set by TVM_SETIMAGELIST.
CImageList* CTreeCtrl::SetImageList(CImageList* list, int which)
{
    TreeState& s = state(this);
    bool forState = which == TVSIL_STATE;
    CImageList* old = forState ? s.stateObject : s.normalObject;
    (forState ? s.stateObject : s.normalObject) = list;
    (forState ? s.stateList : s.normalList) = list ? list->GetSafeHandle() : nullptr;
    Invalidate();
    return old;
}

CImageList* CTreeCtrl::GetImageList(int which) const
{
    return which == TVSIL_STATE ? state(this).stateObject : state(this).normalObject;
}

UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(state(this).indent); }
// The indent is never below 4.
void CTreeCtrl::SetIndent(UINT indent)
{
    state(this).indent = std::max(4, static_cast<int>(indent));
    Invalidate();
}

SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(state(this).RowHeight(m_hWnd)); }
// A non-positive height restores the automatic height. The return value is the previous effective
// height, not the stored one.
SHORT CTreeCtrl::SetItemHeight(SHORT height)
{
    SHORT old = GetItemHeight();
    state(this).itemHeight = height > 0 ? height : 0;
    Invalidate();
    return old;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM item) { return ctl::TreeEditLabel(m_hWnd, item); }
// Null whenever no label is being edited.
CEdit* CTreeCtrl::GetEditControl() const { return state(this).edit.get(); }

// The item's icon and label on the window colour, which the list takes as its see-through
// colour.
CImageList* CTreeCtrl::CreateDragImage(HTREEITEM item)
{
    TreeState& s = state(this);
    if (!s.Valid(item))
        return nullptr;
    const CRect label = ctl::TreeItemRect(m_hWnd, item, true);
    int iconWidth = 0, iconHeight = 0;
    if (s.normalList)
        ImageList_GetIconSize(s.normalList, &iconWidth, &iconHeight);
    // Width is the icon plus the label; height is the taller of the two.
    const int width = iconWidth + label.Width(), height = std::max(static_cast<int>(label.Height()), iconHeight);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    CRect area(0, 0, width, height);
    const COLORREF clear = ::GetSysColor(COLOR_WINDOW);
    memory.FillSolidRect(&area, clear);
    if (s.normalList)
        ImageList_Draw(s.normalList, item->image, memory.GetSafeHdc(), 0, (height - iconHeight) / 2, ILD_TRANSPARENT);
    if (HFONT font = ctl::FontOf(m_hWnd))
        ::SelectObject(memory.GetSafeHdc(), font);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    // Text starts 3 pixels after the icon.
    area.left = iconWidth + 3;
    memory.DrawText(item->text.c_str(), -1, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The bitmap is deselected before the list copies it.
    memory.SelectObject(old);
    // The caller owns the returned list.
    auto* list = new CImageList;
    list->Create(width, height, ILC_MASK, 1, 0);
    list->Add(&bitmap, clear);
    return list;
}
