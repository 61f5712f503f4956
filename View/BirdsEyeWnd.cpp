/*
 * Shows a scaled-down picture of an editing view's whole page with a box that marks what the view
 * shows, and keeps the box and the view in step. A user change to the box goes through BoxChanged,
 * which clamps it and keeps its proportions. A move then waits on ApplyTimer, while a resize
 * applies at once, and ApplyBox zooms and scrolls the view. Going the other way, FollowTimer polls
 * the view's scroll and zoom and moves the box with FollowView. The page is rendered once into a
 * memory bitmap at m_scale, overview pixels per logical page unit, and drawn again only after a
 * resize frees it. A static list of live windows lets a view find and close its overviews.
 */
#include "View/BirdsEyeWnd.h"

#include "View/HyperView.h"
#include "objects/HyperViewOb.h"
#include "objects/ShellServices.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBackgroundColor = 16; // the system's button shadow
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// Rounds half up, even for negatives: -2.5 gives -2.
int Round(double value) { return static_cast<int>(std::floor(value + 0.5)); }

CRect Scaled(const CRect& rect, double factor)
{
    return CRect(Round(rect.left * factor), Round(rect.top * factor), Round(rect.right * factor),
                 Round(rect.bottom * factor));
}

// The cursor of each hit code of the box, from top-left corner (0) to left edge (7).
constexpr UINT kEdgeCursors[8] = {CBirdsEyeWnd::CursorNWSE, CBirdsEyeWnd::CursorNESW, CBirdsEyeWnd::CursorNWSE,
                                  CBirdsEyeWnd::CursorNESW, CBirdsEyeWnd::CursorNS,   CBirdsEyeWnd::CursorWE,
                                  CBirdsEyeWnd::CursorNS,   CBirdsEyeWnd::CursorWE};

std::vector<CBirdsEyeWnd*>& OpenWindows()
{
    // Each window adds itself in its constructor and removes itself in its destructor, so the list
    // holds only live objects.
    static std::vector<CBirdsEyeWnd*> windows;
    return windows;
}

} // namespace

BEGIN_MESSAGE_MAP(CBirdsEyeWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CBirdsEyeWnd::CBirdsEyeWnd(CHyperView* view, SIZE* size) : m_view(view), m_box(this), m_size(size)
{
    // The size is written back through the pointer, so the view keeps the default for its next
    // overview.
    if (m_size->cx == 0 || m_size->cy == 0)
        *m_size = SIZE{DefaultSize, DefaultSize};
    OpenWindows().push_back(this);
}

CBirdsEyeWnd::~CBirdsEyeWnd()
{
    FreeRendering();
    std::vector<CBirdsEyeWnd*>& windows = OpenWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

// On failure the window object is gone.
BOOL CBirdsEyeWnd::Open()
{
    // Has to come before CreateEx: the WM_SIZE that creation sends reaches OnSize, which divides
    // by the page size to set m_scale.
    ReadPageSize();
    CRect frame(0, 0, m_size->cx, m_size->cy);
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_TOOLWINDOW);
    CRect beside;
    m_view->GetWindowRect(&beside);
    CWnd* main = AfxGetMainWnd();
    const CString caption = GetShellServices().GetLanguageText("<Bird's-Eye View>");
    if (!CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW)), caption,
                  kStyle, beside.right - frame.Width(), beside.top, frame.Width(), frame.Height(),
                  main ? main->m_hWnd : nullptr, nullptr))
        return FALSE;
    // Now that OnSize has set the scale, the box can be put where the view shows.
    FollowView();
    SetTimer(FollowTimer, FollowDelayMs, nullptr);
    // The arrow keys, F4 and Escape work on it at once.
    ShowWindow(SW_SHOW);
    SetFocus();
    return TRUE;
}

std::vector<CBirdsEyeWnd*> CBirdsEyeWnd::OpenFor(const CHyperView* view)
{
    std::vector<CBirdsEyeWnd*> windows;
    // Objects without a window yet, or whose window is already gone, are left out.
    for (CBirdsEyeWnd* window : OpenWindows())
        if (window->m_view == view && window->m_hWnd)
            windows.push_back(window);
    return windows;
}

void CBirdsEyeWnd::CloseFor(const CHyperView* view)
{
    // Iterates over a copy, because DestroyWindow deletes each window through PostNcDestroy, and
    // the destructor erases it from the static list.
    for (CBirdsEyeWnd* window : OpenFor(view))
        window->DestroyWindow();
}

void CBirdsEyeWnd::PostNcDestroy() { delete this; }

void CBirdsEyeWnd::ReadPageSize()
{
    CRect page;
    // A mapped page gives its full scroll size; otherwise the view's client area, converted to
    // logical units, stands for the page.
    if (m_view->IsMapped() && m_view->GetPageObject()) {
        page.SetRect(0, 0, m_view->GetPageObject()->GetScrollWidth(), m_view->GetPageObject()->GetScrollHeight());
    } else {
        m_view->GetClientRect(&page);
        m_view->DeviceToLogicalRect(&page, nullptr);
    }
    // At least 1, so the divisions in OnSize never divide by zero.
    m_pageWidth = std::max(1, page.Width());
    m_pageHeight = std::max(1, page.Height());
}

CSize CBirdsEyeWnd::ScaledPage() const { return CSize(Round(m_pageWidth * m_scale), Round(m_pageHeight * m_scale)); }

CRect CBirdsEyeWnd::ViewToOverview(CRect device) const
{
    // Device pixels go to logical page units, which m_scale then turns into overview pixels.
    m_view->DeviceToLogicalRect(&device, nullptr);
    return Scaled(device, m_scale);
}

CRect CBirdsEyeWnd::OverviewToView(const CRect& box) const
{
    // The inverse chain is overview pixels / m_scale into logical units, then * zoom / 100 into
    // device pixels; at zoom 200 and scale 0.1 a box 10 wide becomes 200 device pixels.
    return m_scale > 0 ? Scaled(box, m_view->GetZoom() / (100.0 * m_scale)) : box;
}

CRect CBirdsEyeWnd::ClampBox(CRect box, int width, int height)
{
    box.NormalizeRect();
    // A box larger than the page is cut to span it exactly, from 0 to width - 1.
    if (box.Width() > width) {
        box.left = 0;
        box.right = width - 1;
    }
    if (box.Height() > height) {
        box.top = 0;
        box.bottom = height - 1;
    }
    // First pushed right or down off negative coordinates, then pulled back left or up past the
    // far edge; with width 100, (90,0,120,20) shifts by -20 to (70,0,100,20).
    box.OffsetRect(std::max(0, -static_cast<int>(box.left)), std::max(0, -static_cast<int>(box.top)));
    box.OffsetRect(std::min(0, width - static_cast<int>(box.right)), std::min(0, height - static_cast<int>(box.bottom)));
    return box;
}

CRect CBirdsEyeWnd::KeepProportions(const CRect& box, const CRect& old)
{
    CRect kept = box;
    // The changed dimension leads and the other follows the old ratio: old 40 x 20 resized to
    // width 60 gets height round(20 * 60 / 40) = 30. A zero old dimension leaves the box as given.
    if (box.Width() != old.Width() && old.Width() != 0)
        kept.bottom = kept.top + Round(double(old.Height()) * box.Width() / old.Width());
    else if (box.Height() != old.Height() && old.Height() != 0)
        kept.right = kept.left + Round(double(old.Width()) * box.Height() / old.Height());
    return kept;
}

void CBirdsEyeWnd::MoveBoxTo(const CRect& box)
{
    const CRect old = m_box.m_rect;
    m_box.m_rect = box;
    BoxChanged(old);
}

// Moving waits for a pause before the view follows; zooming applies at once.
void CBirdsEyeWnd::BoxChanged(const CRect& old)
{
    // An unchanged box neither clamps nor restarts the timer, so a click without a drag does not
    // touch the view.
    if (m_box.m_rect == old)
        return;
    const CSize page = ScaledPage();
    m_box.m_rect = ClampBox(KeepProportions(m_box.m_rect, old), page.cx, page.cy);
    Invalidate(TRUE);
    m_applyPending = TRUE;
    // Setting the same timer id again restarts its delay, so a run of key presses or drag steps
    // applies once, after the pause.
    SetTimer(ApplyTimer, ApplyDelayMs, nullptr);
    // A size change means a new zoom, which is applied at once by running the timer's handler
    // synchronously.
    if (m_box.m_rect.Size() != old.Size())
        SendMessage(WM_TIMER, ApplyTimer);
}

void CBirdsEyeWnd::ApplyBox()
{
    // Stops the timer that a resize, which applies at once, would otherwise fire again.
    KillTimer(ApplyTimer);
    m_applyPending = FALSE;
    m_view->ZoomToRect(OverviewToView(m_box.m_rect), nullptr);
    // The view puts its scroll position on the grid; the box moves by finer steps than that.
    const CPoint wanted = OverviewToView(m_box.m_rect).TopLeft();
    m_view->OnScrollBy(CSize(wanted - m_view->GetDeviceScrollPosition()), TRUE);
    // Takes the box back from what the view really shows after zoom and scroll round it, and
    // records that scroll and zoom so the follow timer sees no outside change.
    FollowView();
}

void CBirdsEyeWnd::FollowView()
{
    CRect shown;
    m_view->GetClientRect(&shown);
    m_box.m_rect = ViewToOverview(shown);
    m_seenScroll = m_view->GetDeviceScrollPosition();
    m_seenZoom = m_view->GetZoom();
    Invalidate(TRUE);
}

void CBirdsEyeWnd::OnTimer(UINT_PTR id)
{
    if (id == ApplyTimer) {
        ApplyBox();
        return;
    }
    if (id != FollowTimer) {
        Default();
        return;
    }
    // While the tracker has the mouse captured, or a box change still waits, the box belongs to
    // the user and is not pulled back to the view.
    const bool tracking = ::GetCapture() == m_hWnd;
    if (!m_applyPending && !tracking &&
        (m_view->GetDeviceScrollPosition() != m_seenScroll || m_view->GetZoom() != m_seenZoom))
        FollowView();
}

void CBirdsEyeWnd::DrawBox(CDC* dc, const CRect& box)
{
    const CSize page = ScaledPage();
    // Drawn clamped, so a box dragged off the page is shown where it will land.
    const CRect shown = ClampBox(box, page.cx, page.cy);
    CPen pen(PS_SOLID, 2, RGB(255, 255, 255));
    const int saved = dc->SaveDC();
    dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    // XOR with white draws the frame so that drawing it twice erases it; the tracker relies on
    // this to erase and redraw during a drag.
    dc->SetROP2(R2_XORPEN);
    dc->Rectangle(&shown);
    dc->RestoreDC(saved);
}

void CBirdsEyeWnd::CBoxTracker::DrawTrackerRect(LPCRECT rect, CWnd*, CDC* dc, CWnd*)
{
    if (dc && rect)
        m_owner->DrawBox(dc, CRect(rect));
}

void CBirdsEyeWnd::CBoxTracker::OnChangedRect(const CRect& rectOld) { m_owner->BoxChanged(rectOld); }

void CBirdsEyeWnd::FreeRendering()
{
    // The bitmap is selected out before the DC and bitmap are deleted, since GDI does not delete a
    // bitmap still selected into a DC.
    if (m_memDC.m_hDC && m_oldBitmap)
        m_memDC.SelectObject(m_oldBitmap);
    m_oldBitmap = nullptr;
    m_memDC.DeleteDC();
    m_bitmap.DeleteObject();
}

// The page is drawn as for printing, at the overview's own scale: the view's zoom, scroll and
// selection handles stay as they are.
void CBirdsEyeWnd::Render()
{
    BeginWaitCursor();
    // Starts from nothing each time; on any failure both DC and bitmap end up freed, and painting
    // falls back to the background and a cross.
    FreeRendering();
    CRect client;
    GetClientRect(&client);
    CClientDC screen(this);
    if (client.IsRectEmpty() || !m_memDC.CreateCompatibleDC(&screen) ||
        !m_bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height())) {
        FreeRendering();
        EndWaitCursor();
        return;
    }
    m_oldBitmap = m_memDC.SelectObject(&m_bitmap);
    m_memDC.FillSolidRect(&client, ::GetSysColor(kBackgroundColor));
    const int saved = m_memDC.SaveDC();
    m_memDC.m_bPrinting = TRUE;
    // With window extent 1000 and viewport round(scale * 1000), logical units map by the scale: at
    // scale 0.3, 1000 page units draw as 300 pixels.
    m_memDC.SetMapMode(MM_ANISOTROPIC);
    m_memDC.SetWindowExt(1000, 1000);
    m_memDC.SetViewportExt(Round(m_scale * 1000), Round(m_scale * 1000));
    const CRect page(0, 0, m_pageWidth, m_pageHeight);
    m_view->EraseBackground(&m_memDC, page);
    m_view->DrawPageRect(&m_memDC, page);
    // m_bPrinting is a member of the DC object, not state that RestoreDC brings back, so it is
    // reset by hand.
    m_memDC.m_bPrinting = FALSE;
    m_memDC.RestoreDC(saved);
    EndWaitCursor();
}

BOOL CBirdsEyeWnd::OnEraseBkgnd(CDC* dc)
{
    // Rendering is lazy: the first erase after creation or after OnSize freed the bitmap builds it
    // again.
    if (!m_memDC.m_hDC || !m_bitmap.m_hObject)
        Render();
    CRect client;
    GetClientRect(&client);
    if (!m_bitmap.m_hObject)
        dc->FillSolidRect(&client, ::GetSysColor(kBackgroundColor));
    else
        dc->BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
    return TRUE;
}

void CBirdsEyeWnd::OnPaint()
{
    CPaintDC dc(this);
    // Without a rendering, a cross over the client area marks that there is no picture.
    if (!m_bitmap.m_hObject) {
        CRect client;
        GetClientRect(&client);
        dc.MoveTo(0, 0);
        dc.LineTo(client.right, client.bottom);
        dc.MoveTo(client.right, 0);
        dc.LineTo(0, client.bottom);
    }
    DrawBox(&dc, m_box.m_rect);
}

// Left, right, top and bottom edge (hit codes 7, 5, 4, 6) within reach of the point; -1 none.
int CBirdsEyeWnd::EdgeAt(CPoint point) const
{
    CRect box = m_box.m_rect;
    box.NormalizeRect();
    // The edge tests reach EdgeReach past the box on every side, and are tried in the order left,
    // right, top, bottom, so on a thin box left and top win.
    const bool across = point.y >= box.top - EdgeReach && point.y <= box.bottom + EdgeReach;
    const bool along = point.x >= box.left - EdgeReach && point.x <= box.right + EdgeReach;
    if (across && std::abs(point.x - box.left) <= EdgeReach)
        return CRectTracker::hitLeft;
    if (across && std::abs(point.x - box.right) <= EdgeReach)
        return CRectTracker::hitRight;
    if (along && std::abs(point.y - box.top) <= EdgeReach)
        return CRectTracker::hitTop;
    if (along && std::abs(point.y - box.bottom) <= EdgeReach)
        return CRectTracker::hitBottom;
    return -1;
}

// As EdgeAt, but where two edges meet the corner's hit code (0 top-left to 3 bottom-left).
int CBirdsEyeWnd::PartAt(CPoint point) const
{
    const int edge = EdgeAt(point);
    if (edge < 0)
        return -1;
    CRect box = m_box.m_rect;
    box.NormalizeRect();
    const bool left = std::abs(point.x - box.left) <= EdgeReach, right = std::abs(point.x - box.right) <= EdgeReach;
    const bool top = std::abs(point.y - box.top) <= EdgeReach, bottom = std::abs(point.y - box.bottom) <= EdgeReach;
    // Within reach of a vertical and a horizontal edge at once, the corner's code replaces the
    // edge's; left wins over right on a narrow box.
    if (top && (left || right))
        return left ? CRectTracker::hitTopLeft : CRectTracker::hitTopRight;
    if (bottom && (left || right))
        return left ? CRectTracker::hitBottomLeft : CRectTracker::hitBottomRight;
    return edge;
}

void CBirdsEyeWnd::OnLButtonDown(UINT, CPoint point)
{
    const int edge = EdgeAt(point);
    // Near an edge the tracker resizes by that edge; anywhere else it moves the whole box. Either
    // way its changes come back through OnChangedRect into BoxChanged.
    if (edge >= 0)
        m_box.TrackEdge(edge, this, point);
    else
        m_box.Track(this, point);
    // The tracker's last inverting step can take away the box a paint during the drag drew.
    Invalidate(TRUE);
}

BOOL CBirdsEyeWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest != HTCLIENT)
        return CWnd::OnSetCursor(wnd, hitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect reach = m_box.m_rect;
    reach.NormalizeRect();
    reach.InflateRect(EdgeReach, EdgeReach);
    UINT cursor = 0;
    // The cursor changes only within EdgeReach of the box; cursor 0 stands for the standard arrow.
    if (reach.PtInRect(point)) {
        const int part = PartAt(point);
        cursor = part >= 0 ? kEdgeCursors[part] : CursorMove;
    }
    ::SetCursor(cursor ? ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(cursor))
                       : ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

// Dragging outside the box moves the window.
LRESULT CBirdsEyeWnd::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CWnd::OnNcHitTest(point);
    // A caption hit, which the system answers by moving the window, is given only while the left
    // button is down over the client area outside the box; hover tests are left as they are.
    if (hit != HTCLIENT || ::GetAsyncKeyState(VK_LBUTTON) >= 0)
        return hit;
    CPoint client = point;
    ScreenToClient(&client);
    CRect box = m_box.m_rect;
    box.NormalizeRect();
    return box.PtInRect(client) ? hit : HTCAPTION;
}

void CBirdsEyeWnd::OnSize(UINT, int cx, int cy)
{
    if (cx > 0 && cy > 0) {
        // The page keeps its aspect: the side with room to spare is cut down. Page 1000 x 500 in a
        // 300 x 300 client gives scale 0.3 and a remembered size of 300 x 150.
        const double scale = std::min(double(cx) / m_pageWidth, double(cy) / m_pageHeight);
        if (double(cx) / m_pageWidth > scale)
            cx = Round(m_pageWidth * scale);
        else
            cy = Round(m_pageHeight * scale);
        // The box is rescaled by the ratio of new to old scale, so it keeps covering the same part
        // of the page.
        m_box.m_rect = Scaled(m_box.m_rect, scale / m_scale);
        m_scale = scale;
        *m_size = SIZE{cx, cy};
        // The old rendering is at the old scale, so it is dropped; the next erase draws the page
        // again.
        FreeRendering();
        Invalidate(TRUE);
    }
    Default();
}

void CBirdsEyeWnd::OnKeyDown(UINT key, UINT, UINT)
{
    // Shift moves five overview pixels per key press, otherwise one; any other key goes to default
    // handling.
    const int step = ::GetAsyncKeyState(VK_SHIFT) < 0 ? 5 : 1;
    CSize move(0, 0);
    switch (key) {
    case VK_LEFT: move.cx = -step; break;
    case VK_RIGHT: move.cx = step; break;
    case VK_UP: move.cy = -step; break;
    case VK_DOWN: move.cy = step; break;
    default: Default(); return;
    }
    CRect box = m_box.m_rect;
    box.OffsetRect(move);
    // Goes through the same path as a mouse move, so the view follows after the apply delay.
    MoveBoxTo(box);
}

// F4 and Escape close the window.
BOOL CBirdsEyeWnd::PreTranslateMessage(MSG* msg)
{
    // Only key presses sent to this window close it; returning TRUE keeps the key from being
    // dispatched.
    if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN && (msg->wParam == VK_F4 || msg->wParam == VK_ESCAPE)) {
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}
