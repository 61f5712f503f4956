// Default message processing: text, non-client layout and hit testing, erasing, closing,
// cursors, activation and the standard scroll bars.
#include "platform/ui/Menu.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowTable.h"

#include <algorithm>
#include <cstring>

using namespace ui;

namespace {

LRESULT setText(Window* w, LPCSTR text)
{
    w->text = text ? text : "";
    // A top-level window passes its title to the host; a child with a full caption marks its frame
    // for redrawing only when IsVisibleChain holds.
    if (!(w->style & WS_CHILD))
        HostTitle(w);
    else if ((w->style & WS_CAPTION) == WS_CAPTION)
        w->frameNeeded = IsVisibleChain(w);
    return TRUE;
}

LRESULT getText(Window* w, WPARAM size, LPARAM buffer)
{
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    // At most size - 1 characters are copied and the buffer is always terminated: a 10-character
    // text into a 4-byte buffer copies 3 and returns 3.
    size_t n = std::min(w->text.size(), static_cast<size_t>(size) - 1);
    memcpy(out, w->text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

HCURSOR cursorForHit(int hit)
{
    switch (hit) {
    case HTLEFT: case HTRIGHT: return MakeIntCursor(IDC_SIZEWE_ID);
    case HTTOP: case HTBOTTOM: return MakeIntCursor(IDC_SIZENS_ID);
    case HTTOPLEFT: case HTBOTTOMRIGHT: return MakeIntCursor(IDC_SIZENWSE_ID);
    case HTTOPRIGHT: case HTBOTTOMLEFT: return MakeIntCursor(IDC_SIZENESW_ID);
    default: return MakeIntCursor(IDC_ARROW_ID);
    }
}

LRESULT setCursor(HWND hwnd, Window* w, LPARAM lParam)
{
    // A child first offers the message to its parent; a nonzero reply means the parent chose the
    // cursor.
    if ((w->style & WS_CHILD) && w->parent &&
        SendMessage(w->parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), lParam))
        return TRUE;
    // The hit-test code is read as the signed low word of lParam.
    int hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
    if (hit == HTCLIENT) {
        // In the client area the class cursor wins; elsewhere, or with no class cursor, the cursor
        // follows the border hit, an arrow by default.
        if (w->cls && w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return FALSE;
        }
    }
    SetCursor(cursorForHit(hit));
    return FALSE;
}

// Drags the thumb: SB_THUMBTRACK while the mouse moves, SB_THUMBPOSITION when it is released.
void dragThumb(HWND hwnd, int bar, int grab)
{
    UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    SetCapture(hwnd);
    int pos = GetScrollPos(hwnd, bar);
    // Runs its own message loop while the capture lasts: only mouse moves and button-ups are
    // handled here and all else is dispatched, and a quit message is posted again so the outer
    // loop still ends.
    for (;;) {
        MSG m;
        if (!GetMessage(&m, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        Window* w = Find(hwnd);
        // The drag ends if the window is gone or another window took the capture.
        if (!w || GetCapture() != hwnd)
            break;
        bool up = m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP;
        if (!up && m.message != WM_MOUSEMOVE && m.message != WM_NCMOUSEMOVE) {
            DispatchMessage(&m);
            continue;
        }
        POINT o = WindowOrigin(w);
        // along is the mouse's distance from the start of the client area along the bar;
        // subtracting grab keeps the thumb under the same point the click hit.
        int along = bar == SB_VERT ? m.pt.y - o.y - w->client.top : m.pt.x - o.x - w->client.left;
        int length = bar == SB_VERT ? w->client.bottom - w->client.top : w->client.right - w->client.left;
        pos = PositionAt(w->bars[bar], length, along - grab);
        w->bars[bar].trackPos = pos;
        SendMessage(hwnd, msg, MAKEWPARAM(up ? SB_THUMBPOSITION : SB_THUMBTRACK, static_cast<WORD>(pos)), 0);
        if (up)
            break;
    }
    // Capture is released only if still held, and SB_ENDSCROLL goes out only if the window
    // survived the scroll messages.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (IsWindow(hwnd))
        SendMessage(hwnd, msg, SB_ENDSCROLL, 0);
}

// Pages, lines or the thumb of a standard scroll bar, from a click in the non-client area.
void clickScrollBar(HWND hwnd, Window* w, int hit, POINT screenPt)
{
    int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
    UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    POINT o = WindowOrigin(w);
    int along = bar == SB_VERT ? screenPt.y - o.y - w->client.top : screenPt.x - o.x - w->client.left;
    int length = bar == SB_VERT ? w->client.bottom - w->client.top : w->client.right - w->client.left;
    Thumb thumb = ThumbOf(w->bars[bar], length);
    // A click inside the thumb and clear of both arrow squares starts a drag, passing where in the
    // thumb it landed.
    if (along >= thumb.at && along < thumb.at + thumb.length && along >= kScrollArrow && along < length - kScrollArrow) {
        dragThumb(hwnd, bar, along - thumb.at);
        return;
    }
    // Otherwise the arrow squares step a line and the track on either side of the thumb steps a
    // page.
    UINT code = along < kScrollArrow            ? SB_LINEUP
                : along >= length - kScrollArrow ? SB_LINEDOWN
                : along < thumb.at              ? SB_PAGEUP
                                                : SB_PAGEDOWN;
    // Each click sends one step and then SB_ENDSCROLL.
    SendMessage(hwnd, msg, code, 0);
    SendMessage(hwnd, msg, SB_ENDSCROLL, 0);
}

// The edges a drag at a hit-test code moves: left, top, right, bottom.
struct Edges {
    int hit;
    bool left, top, right, bottom;
};

const Edges* edgesFor(int hit)
{
    // HTCAPTION moves all four edges, so dragging the caption moves the window without resizing
    // it.
    static const Edges table[] = {
        {HTCAPTION, true, true, true, true},       {HTLEFT, true, false, false, false},
        {HTRIGHT, false, false, true, false},      {HTTOP, false, true, false, false},
        {HTBOTTOM, false, false, false, true},     {HTTOPLEFT, true, true, false, false},
        {HTTOPRIGHT, false, true, true, false},    {HTBOTTOMLEFT, true, false, false, true},
        {HTBOTTOMRIGHT, false, false, true, true},
    };
    for (const Edges& e : table)
        if (e.hit == hit)
            return &e;
    return nullptr;
}

// Widens a span to the minimum by moving its loose end.
void keepMinimum(LONG& low, LONG& high, bool lowMoves, LONG minimum)
{
    // With low 100, high 130 and minimum 50, a moving low becomes 80; otherwise high becomes 150.
    if (high - low >= minimum)
        return;
    if (lowMoves)
        low = high - minimum;
    else
        high = low + minimum;
}

// Moves or sizes a child window with the mouse until the button goes up; Esc restores it.
void moveSizeLoop(HWND hwnd, const Edges& edges, POINT start)
{
    Window* w = Find(hwnd);
    // Each mouse position is applied afresh to the starting rectangle, which Esc also restores.
    RECT original = w->rect;
    MINMAXINFO mmi{};
    // The minimum starts at the system metrics, and the window may change it in its
    // WM_GETMINMAXINFO reply.
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    SetCapture(hwnd);
    for (;;) {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (GetCapture() != hwnd || !IsWindow(hwnd))
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            MoveWindow(hwnd, original.left, original.top, original.right - original.left, original.bottom - original.top, TRUE);
            break;
        }
        bool up = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP;
        if (!up && msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) {
            DispatchMessage(&msg);
            continue;
        }
        // The offset from the press point shifts only the edges the hit code names.
        int dx = msg.pt.x - start.x, dy = msg.pt.y - start.y;
        RECT r = original;
        r.left += edges.left ? dx : 0;
        r.right += edges.right ? dx : 0;
        r.top += edges.top ? dy : 0;
        r.bottom += edges.bottom ? dy : 0;
        // The low edge gives way only when it alone is dragged; in a caption drag both move, so
        // the high edge is the one pushed out.
        keepMinimum(r.left, r.right, edges.left && !edges.right, mmi.ptMinTrackSize.x);
        keepMinimum(r.top, r.bottom, edges.top && !edges.bottom, mmi.ptMinTrackSize.y);
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (up)
            break;
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

// A click on the menu bar opens that item's pop-up, or sends its command.
void clickMenuBar(HWND hwnd, Window* w, POINT screenPt)
{
    POINT o = WindowOrigin(w);
    QPoint at(screenPt.x - o.x, screenPt.y - o.y);
    std::vector<QRect> items = MenuBarItems(w);
    // The window's id holds its menu handle.
    auto menu = reinterpret_cast<HMENU>(w->id);
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].contains(at))
            continue;
        int index = static_cast<int>(i);
        // A click on a grayed or disabled item does nothing.
        if (GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))
            return;
        // A pop-up opens one pixel below its item's box in screen coordinates; an item without one
        // posts its command id.
        if (HMENU popup = GetSubMenu(menu, index))
            TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON, o.x + items[i].left(), o.y + items[i].bottom() + 1, 0,
                           hwnd, nullptr);
        else
            PostMessage(hwnd, WM_COMMAND, GetMenuItemID(menu, index), 0);
        return;
    }
}

LRESULT nonClientButton(HWND hwnd, Window* w, WPARAM hit, LPARAM lParam)
{
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (static_cast<int>(hit)) {
    case HTCLOSE: PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam); break;
    case HTMENU: clickMenuBar(hwnd, w, pt); break;
    case HTVSCROLL: case HTHSCROLL: clickScrollBar(hwnd, w, static_cast<int>(hit), pt); break;
    default: {
        // An MDI child is activated before any move or size starts.
        if ((w->style & WS_CHILD) && w->parent && (w->exStyle & WS_EX_MDICHILD))
            SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
        const Edges* edges = edgesFor(static_cast<int>(hit));
        // The caption always moves; other border hits resize only with WS_THICKFRAME, and a
        // maximized window does neither.
        bool sizable = static_cast<int>(hit) == HTCAPTION || (w->style & WS_THICKFRAME);
        if (!edges || !sizable || !IsWindow(hwnd) || (w->style & WS_MAXIMIZE))
            break;
        // A top-level window is moved by the window manager, which frames it.
        if (w->style & WS_CHILD)
            moveSizeLoop(hwnd, *edges, pt);
        else if (static_cast<int>(hit) == HTCAPTION)
            HostStartMove(w);
        break;
    }
    }
    return 0;
}

LRESULT sysCommand(HWND hwnd, WPARAM wParam)
{
    // The low four bits of the command are masked off before matching.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: return SendMessage(hwnd, WM_CLOSE, 0, 0);
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    default: return 0;
    }
}

LRESULT mouseActivate(Window* w, WPARAM wParam, LPARAM lParam)
{
    if ((w->style & WS_CHILD) && w->parent) {
        // A child's parent may decide the activation; a zero reply falls back to MA_ACTIVATE.
        LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r)
            return r;
    }
    return MA_ACTIVATE;
}

LRESULT forwardToParent(Window* w, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ((w->style & WS_CHILD) && w->parent) ? SendMessage(w->parent, message, wParam, lParam) : 0;
}

void windowPosChanged(HWND hwnd, const WINDOWPOS* pos)
{
    // A size or frame change sends WM_SIZE with the show state and client size; a move sends
    // WM_MOVE with the window rectangle's corner plus the client offset.
    if (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED)) {
        Window* w = Find(hwnd);
        UINT type = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
        RECT c{};
        GetClientRect(hwnd, &c);
        SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
    }
    if (!(pos->flags & SWP_NOMOVE))
        if (Window* w = Find(hwnd))
            SendMessage(hwnd, WM_MOVE, 0,
                        MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left),
                                   static_cast<WORD>(w->rect.top + w->client.top)));
}

LRESULT nonClientCalc(Window* w, WPARAM wParam, LPARAM lParam)
{
    // With wParam set, lParam is NCCALCSIZE_PARAMS and only its first rectangle changes; otherwise
    // it is a plain RECT.
    RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    // DefaultClientRect is relative to the window's corner, so the next line shifts it by r's left
    // and top.
    RECT c = DefaultClientRect(w, *r);
    *r = {r->left + c.left, r->top + c.top, r->left + c.right, r->top + c.bottom};
    return 0;
}

LRESULT keyDown(HWND hwnd, Window* w, UINT message, WPARAM wParam)
{
    // Alt+F4 closes only top-level windows.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && !(w->style & WS_CHILD))
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    // The keyboard's context menu keys ask for the menu with no point (-1, -1).
    if (wParam == VK_APPS || (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0))
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(0xFFFF, 0xFFFF));
    // F1 asks for help about the window with the focus; its parents hear of it in turn.
    if (message == WM_KEYDOWN && wParam == VK_F1) {
        // The help request names the window and its control id, with the cursor position filled in
        // next.
        HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(hwnd), hwnd, 0, {0, 0}};
        GetCursorPos(&info.MousePos);
        SendMessage(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    }
    return 0;
}

// The window in it that had the focus last, while it can still take it; else the window itself.
HWND focusOnActivation(HWND hwnd, Window* w)
{
    HWND last = w->lastFocus;
    // The remembered window must still be a visible descendant, and it and each ancestor below
    // this window must be enabled.
    bool usable = last && IsChild(hwnd, last) && IsWindowVisible(last);
    for (HWND h = last; usable && h != hwnd; h = GetParent(h))
        usable = IsWindowEnabled(h);
    return usable ? last : hwnd;
}

} // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages for unknown handles return 0.
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        // A name given as an integer resource is not copied into the text.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: return nonClientCalc(w, wParam, lParam);
    case WM_NCHITTEST:
        return DefaultHitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: PaintNonClient(w); return 0;
    case WM_NCACTIVATE:
        w->captionActive = wParam != FALSE;
        // The frame is redrawn only for a window with a full caption when IsVisibleChain holds.
        w->frameNeeded = IsVisibleChain(w) && (w->style & WS_CAPTION) == WS_CAPTION;
        return TRUE;
    case WM_ERASEBKGND:
        if (!w->cls || !w->cls->background)
            return 0;
        // With no paint region pending, the whole client area is filled, sized from the client
        // rectangle.
        FillClientBackground(w, w->painting.isEmpty() ? QRegion(0, 0, w->client.right - w->client.left,
                                                                w->client.bottom - w->client.top)
                                                      : w->painting);
        // Returning 1 reports that the background was erased.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: return setText(w, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return getText(w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return sysCommand(hwnd, wParam);
    case WM_WINDOWPOSCHANGED: windowPosChanged(hwnd, reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
    case WM_SETCURSOR: return setCursor(hwnd, w, lParam);
    case WM_MOUSEACTIVATE: return mouseActivate(w, wParam, lParam);
    case WM_ACTIVATE:
        // Focus moves only when a window that is not minimized becomes active and the focus is not
        // already inside it.
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE) && !IsChild(hwnd, GetFocus()))
            SetFocus(focusOnActivation(hwnd, w));
        return 0;
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        return 0;
    case WM_NCLBUTTONDOWN: return nonClientButton(hwnd, w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        // A double-click on the caption toggles between maximized and restored, and only with a
        // maximize box.
        if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            PostMessage(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The client point becomes screen coordinates, each truncated to 16 bits in lParam.
        ClientToScreen(hwnd, &pt);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
    // A child passes these to its parent; a top-level window returns 0.
    case WM_HELP: return forwardToParent(w, message, wParam, lParam);
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN: return keyDown(hwnd, w, message, wParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
    // Key releases and system characters go to the menu bar's keyboard handling.
    case WM_SYSCHAR: MenuBarKey(hwnd, message, wParam); return 0;
    case WM_GETFONT: return 0;
    case WM_CTLCOLOR:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return 0;
    // Dropped files are released without being opened.
    case WM_DROPFILES: DragFinish(reinterpret_cast<HDROP>(wParam)); return 0;
    default: return 0;
    }
}
