// Window positions, sizes, z-order, showing and the default non-client layout.
#include "platform/ui/UiApi.h"
#include "platform/ui/WindowTable.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

bool isTopLevel(Window* w) { return !(w->style & WS_CHILD); }

int frameWidth(DWORD style)
{
    if (style & WS_THICKFRAME)
        return 4;
    if (style & WS_DLGFRAME)
        return 3;
    return (style & WS_BORDER) ? 1 : 0;
}

struct NonClient {
    int frame = 0;
    int caption = 0;
    int menu = 0;
    int edge = 0;
    int vscroll = 0;
    int hscroll = 0;
};

// Only child windows get a frame and caption here; a top-level window's frame and caption stay
// zero. The caption needs both bits of WS_CAPTION, and a client edge of 2 wins over a static edge
// of 1.
NonClient metrics(Window* w)
{
    NonClient m;
    if (!isTopLevel(w)) {
        m.frame = frameWidth(w->style);
        m.caption = ((w->style & WS_CAPTION) == WS_CAPTION) ? 19 : 0;
    }
    m.menu = HasMenuBar(w) ? kMenuBarHeight : 0;
    m.edge = (w->exStyle & WS_EX_CLIENTEDGE) ? 2 : ((w->exStyle & WS_EX_STATICEDGE) ? 1 : 0);
    m.vscroll = (w->style & WS_VSCROLL) ? 16 : 0;
    m.hscroll = (w->style & WS_HSCROLL) ? 16 : 0;
    return m;
}

} // namespace

// The result is in window coordinates, relative to the top-left of r. For example, a 200x100 child
// with WS_THICKFRAME and WS_CAPTION, and no menu, edge or scroll bars, gets an inset of 4 and a
// top of 4+19, giving {4, 23, 196, 96}.
RECT DefaultClientRect(Window* w, const RECT& r)
{
    NonClient m = metrics(w);
    int inset = m.frame + m.edge;
    RECT c{inset, inset + m.caption + m.menu, (r.right - r.left) - inset - m.vscroll,
           (r.bottom - r.top) - inset - m.hscroll};
    // A window smaller than its non-client parts gets an empty client rect rather than an inverted
    // one. With a thick frame and width 6, right would be 2, so it is raised to left, 4.
    c.right = std::max(c.left, c.right);
    c.bottom = std::max(c.top, c.bottom);
    return c;
}

// The screen point is first made window-relative. Then the tests run in a fixed order: outside,
// client, the menu band just above the client, the scroll bars just right of and below it, the
// caption, the thick-frame edges and, last, border.
int DefaultHitTest(Window* w, POINT screenPt)
{
    POINT o = WindowOrigin(w);
    int x = screenPt.x - o.x, y = screenPt.y - o.y;
    int cx = w->rect.right - w->rect.left, cy = w->rect.bottom - w->rect.top;
    if (x < 0 || y < 0 || x >= cx || y >= cy)
        return HTNOWHERE;
    const RECT& c = w->client;
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom)
        return HTCLIENT;
    NonClient m = metrics(w);
    if (m.menu && y >= c.top - m.menu && y < c.top && x >= c.left && x < c.right)
        return HTMENU;
    if (m.vscroll && x >= c.right && x < c.right + m.vscroll && y >= c.top && y < c.bottom)
        return HTVSCROLL;
    if (m.hscroll && y >= c.bottom && y < c.bottom + m.hscroll && x >= c.left && x < c.right)
        return HTHSCROLL;
    // The close box is the last 18 pixels of the caption before the right frame. With cx 200 and
    // frame 4, any x from 178 to 195 gives HTCLOSE.
    if (m.caption && y >= m.frame && y < m.frame + m.caption && x >= m.frame && x < cx - m.frame)
        return (x >= cx - m.frame - 18) ? HTCLOSE : HTCAPTION;
    if (w->style & WS_THICKFRAME) {
        bool left = x < m.frame, right = x >= cx - m.frame, top = y < m.frame, bottom = y >= cy - m.frame;
        // Top and bottom are tested before left and right, so a corner pixel yields a corner code
        // rather than HTLEFT or HTRIGHT.
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
    }
    // Anything else outside the client is border, such as a client edge, the square between both
    // scroll bars or a thin frame.
    return HTBORDER;
}

} // namespace ui

using namespace ui;

namespace {

// Windows a top-level window owns stay in front of it, in their own order.
void keepOwnedAbove(Window* w, std::vector<HWND>& sib)
{
    // The front of the sibling list is the top of the z-order. Only owned windows lying behind w
    // are moved, keeping their relative order, to just in front of w; owned windows already in
    // front stay put.
    if (w->style & WS_CHILD)
        return;
    auto self = std::find(sib.begin(), sib.end(), w->hwnd);
    std::vector<HWND> owned;
    for (auto it = self + 1; it != sib.end(); ++it)
        if (Window* other = Find(*it); other && other->owner == w->hwnd)
            owned.push_back(*it);
    if (owned.empty())
        return;
    std::erase_if(sib, [&](HWND h) { return std::find(owned.begin(), owned.end(), h) != owned.end(); });
    sib.insert(std::find(sib.begin(), sib.end(), w->hwnd), owned.begin(), owned.end());
}

// Answers whether the order changed.
bool reorder(Window* w, HWND insertAfter)
{
    auto& sib = SiblingsOf(w);
    // A snapshot is kept so the answer compares the whole order, not just w's index.
    const std::vector<HWND> before = sib;
    sib.erase(std::remove(sib.begin(), sib.end(), w->hwnd), sib.end());
    if (insertAfter == HWND_BOTTOM) {
        sib.push_back(w->hwnd);
        return sib != before;
    }
    auto at = std::find(sib.begin(), sib.end(), insertAfter);
    // Topmost and not-topmost are treated as top, and an insertAfter that is not a sibling also
    // puts w at the front.
    bool front = insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
                 at == sib.end();
    // Inserting after insertAfter places w just behind it, since earlier means nearer the top.
    sib.insert(front ? sib.begin() : at + 1, w->hwnd);
    keepOwnedAbove(w, sib);
    return sib != before;
}

void applyVisibility(HWND hwnd, bool show)
{
    Window* w = Find(hwnd);
    bool was = (w->style & WS_VISIBLE) != 0;
    if (was == show)
        return;
    if (!show) {
        // The parent area is invalidated before WS_VISIBLE is cleared, because
        // InvalidateParentArea does nothing for a window whose chain is not visible.
        InvalidateParentArea(w);
        w->style &= ~WS_VISIBLE;
        HWND focus = GetFocus();
        // Hiding the window that has focus, or any of its descendants, moves focus to the parent;
        // capture is released the same way.
        if (focus == hwnd || IsChild(hwnd, focus))
            SetFocus(w->parent);
        if (GetCapture() == hwnd || IsChild(hwnd, GetCapture()))
            ReleaseCapture();
    } else {
        w->style |= WS_VISIBLE;
        InvalidateAll(w, true, true);
    }
    if (!(w->style & WS_CHILD))
        HostShow(w, show);
}

} // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = Find(hwnd);
    if (!w || w == Desktop())
        return FALSE;
    // The requested position goes into pos, so edits made by the WM_WINDOWPOSCHANGING handler are
    // what get applied.
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        pos.x = w->rect.left;
        pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w->rect.right - w->rect.left;
        pos.cy = w->rect.bottom - w->rect.top;
    }
    pos.cx = std::max(0, pos.cx);
    pos.cy = std::max(0, pos.cy);
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // Every SendMessage is followed by a fresh Find, because a handler may destroy the window.
    if ((w = Find(hwnd)) == nullptr)
        return FALSE;
    RECT newRect{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    bool moved = newRect.left != w->rect.left || newRect.top != w->rect.top;
    bool sized = (newRect.right - newRect.left) != (w->rect.right - w->rect.left) ||
                 (newRect.bottom - newRect.top) != (w->rect.bottom - w->rect.top);
    bool visible = IsWindowVisible(hwnd);
    // The old area is invalidated in the parent while w->rect still holds the old rectangle, so
    // the parent repaints what the window uncovers.
    if ((moved || sized) && visible && !(pos.flags & SWP_NOREDRAW))
        InvalidateParentArea(w);
    if (sized || moved || (pos.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS nc{};
        nc.rgrc[0] = newRect;
        nc.rgrc[1] = w->rect;
        nc.lppos = &pos;
        // The handler returns the new client rect in rgrc[0] in parent coordinates; rgrc[1] holds
        // the old window rect.
        SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&nc));
        if ((w = Find(hwnd)) == nullptr)
            return FALSE;
        w->rect = newRect;
        // Subtracting the new origin makes the client window-relative. For example, newRect at
        // (10, 20) and rgrc[0] at (14, 43) give a client top-left of (4, 23).
        w->client = {nc.rgrc[0].left - newRect.left, nc.rgrc[0].top - newRect.top,
                     nc.rgrc[0].right - newRect.left, nc.rgrc[0].bottom - newRect.top};
        // normalRect follows the rectangle only in the normal state, so a later restore returns to
        // the last normal place.
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            w->normalRect = newRect;
    }
    if (!(pos.flags & SWP_NOZORDER) && reorder(w, pos.hwndInsertAfter) && (w->style & WS_CHILD)) {
        // A child that comes out from under its siblings paints what waited while it was covered,
        // and the display shows it whole: a page brought to the front by its tab draws nothing
        // anew, and the one it covers would stay on the screen.
        WakeHost();
        if (IsVisibleChain(w))
            FlushWindow(w);
    }
    if (pos.flags & SWP_SHOWWINDOW)
        applyVisibility(hwnd, true);
    if (pos.flags & SWP_HIDEWINDOW)
        applyVisibility(hwnd, false);
    if ((w = Find(hwnd)) == nullptr)
        return FALSE;
    // The new area is invalidated after w->rect and w->client change, so the whole window repaints
    // in its new place.
    if ((moved || sized || (pos.flags & SWP_FRAMECHANGED)) && IsWindowVisible(hwnd) && !(pos.flags & SWP_NOREDRAW))
        InvalidateAll(w, true, true);
    if (!(w->style & WS_CHILD) && (moved || sized))
        HostGeometry(w);
    if (!(pos.flags & SWP_NOACTIVATE) && !(w->style & WS_CHILD) && IsWindowVisible(hwnd))
        SetActiveWindow(hwnd);
    // The flags report what really changed, so a move to the same place arrives with SWP_NOMOVE
    // even when it was not requested.
    pos.flags |= (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// A 1000x1000 probe window measures the non-client bands as the difference from its default client
// rect. For example, a child style with WS_THICKFRAME and WS_CAPTION gives {4, 23, 996, 996}, so
// rect grows by 4 left, 23 top, 4 right and 4 bottom.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    Window probe;
    probe.style = style;
    probe.exStyle = exStyle;
    probe.rect = {0, 0, 1000, 1000};
    RECT c = DefaultClientRect(&probe, probe.rect);
    rect->left -= c.left;
    rect->top -= c.top;
    rect->right += 1000 - c.right;
    rect->bottom += 1000 - c.bottom;
    // The menu height is added here, and only for top-level styles.
    if (menu && !(style & WS_CHILD))
        rect->top -= kMenuBarHeight;
    return TRUE;
}

namespace {

// A maximized child's rect is the parent's client area grown by its frame, so the frame lies
// outside the parent's client area. Scroll bars and the client edge are dropped from the style, so
// they stay inside.
RECT maximizedRect(Window* w)
{
    RECT area{};
    GetClientRect(w->parent ? w->parent : GetDesktopWindow(), &area);
    if (w->style & WS_CHILD)
        AdjustWindowRectEx(&area, w->style & ~(WS_VSCROLL | WS_HSCROLL), FALSE, w->exStyle & ~WS_EX_CLIENTEDGE);
    return area;
}

void setState(HWND hwnd, DWORD state, const RECT& r, UINT flags)
{
    Window* w = Find(hwnd);
    w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | state;
    // SWP_FRAMECHANGED forces WM_NCCALCSIZE even when the rectangle is unchanged, because the new
    // min or max bit can alter the layout.
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags | SWP_FRAMECHANGED);
}

} // namespace

// It returns the visibility from before the call. WM_SHOWWINDOW is sent only when visibility
// actually changes.
BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    Window* w = Find(hwnd);
    if (!w || w == Desktop())
        return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = cmdShow != SW_HIDE;
    if (show != static_cast<bool>(wasVisible)) {
        SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
        if ((w = Find(hwnd)) == nullptr)
            return wasVisible;
    }
    UINT activate = (cmdShow == SW_SHOWNA || cmdShow == SW_SHOWNOACTIVATE || cmdShow == SW_SHOWMINNOACTIVE ||
                     cmdShow == SW_HIDE || (w->style & WS_CHILD))
                        ? SWP_NOACTIVATE
                        : 0;
    // Child windows and hides never touch the z-order.
    UINT zorder = ((w->style & WS_CHILD) || !show) ? SWP_NOZORDER : 0;
    UINT base = zorder | activate | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    switch (cmdShow) {
    case SW_SHOWMAXIMIZED:
        if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE)))
            w->normalRect = w->rect;
        setState(hwnd, WS_MAXIMIZE, maximizedRect(w), base);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
        if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE)))
            w->normalRect = w->rect;
        // A minimized window keeps its top-left corner and becomes 160x24.
        RECT r{w->rect.left, w->rect.top, w->rect.left + 160, w->rect.top + 24};
        setState(hwnd, WS_MINIMIZE, r, base | SWP_NOACTIVATE);
        break;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        // Restore uses normalRect only from the minimized or maximized state; otherwise it just
        // shows the window.
        if (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) {
            setState(hwnd, 0, w->normalRect, base);
            break;
        }
        [[fallthrough]];
    default:
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, base | SWP_NOMOVE | SWP_NOSIZE);
        break;
    }
    return wasVisible;
}

namespace {

struct DeferList {
    std::vector<WINDOWPOS> entries;
};

} // namespace

HDWP BeginDeferWindowPos(int count)
{
    if (count < 0)
        return nullptr;
    auto* list = new DeferList;
    list->entries.reserve(static_cast<size_t>(count));
    return list;
}

HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    auto* list = static_cast<DeferList*>(info);
    if (!list)
        return nullptr;
    // An unknown window frees the whole list, so the handle the caller held is no longer valid.
    if (!IsWindow(hwnd)) {
        delete list;
        return nullptr;
    }
    // A second deferral for the same window replaces the earlier entry in place, keeping its turn
    // in the order.
    for (WINDOWPOS& e : list->entries)
        if (e.hwnd == hwnd) {
            e = WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags};
            return list;
        }
    list->entries.push_back(WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags});
    return list;
}

BOOL EndDeferWindowPos(HDWP info)
{
    auto* list = static_cast<DeferList*>(info);
    if (!list)
        return FALSE;
    BOOL ok = TRUE;
    // Every entry is applied even after a failure, and the result is FALSE if any one failed.
    for (const WINDOWPOS& e : list->entries)
        if (!SetWindowPos(e.hwnd, e.hwndInsertAfter, e.x, e.y, e.cx, e.cy, e.flags))
            ok = FALSE;
    delete list;
    return ok;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    Window* w = Find(hwnd);
    if (!w || !placement)
        return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = 0;
    placement->showCmd = (w->style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                         : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                         : (w->style & WS_VISIBLE)  ? SW_SHOWNORMAL
                                                    : SW_HIDE;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    // While the window is minimized or maximized, rect is the special size, so normalRect is
    // reported instead.
    placement->rcNormalPosition = (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? w->normalRect : w->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    Window* w = Find(hwnd);
    if (!w || !placement)
        return FALSE;
    const RECT& r = placement->rcNormalPosition;
    // While the window is minimized or maximized, the rectangle is only stored for a later
    // restore; otherwise it is applied at once.
    if (w->style & (WS_MAXIMIZE | WS_MINIMIZE))
        w->normalRect = r;
    else
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}
