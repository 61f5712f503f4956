/*
 * Implements the small floating frame. It paints its own title strip and close box, turns
 * left-button drags on the title into moves and drags on the right and bottom border strips into
 * sizing, and hands each outcome (close, drop, double click, resize, destruction) to its
 * CXTPFloatingContent. The two free functions at the end decide when a pointer movement counts as
 * a drag and which frame edge a drop lands on.
 */
#include "platform/toolkit/XTPFloatingFrame.h"

#include "platform/gdi/Dc.h"
#include "platform/toolkit/XTPPaintManager.h"

#include <algorithm>
#include <cstdlib>

BOOL CXTPFloatingFrame::CreateMini(CWnd* owner, const CRect& screenRect)
{
    // CS_DBLCLKS is needed for a double click on the title to reach OnLButtonDblClk at all.
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::CreateEx(WS_EX_TOOLWINDOW, cls, m_pContent->GetFloatingTitle(), WS_POPUP | WS_BORDER | WS_CLIPCHILDREN,
                          screenRect.left, screenRect.top, screenRect.Width(), screenRect.Height(),
                          owner ? owner->GetSafeHwnd() : nullptr, nullptr);
}

CRect CXTPFloatingFrame::GetContentRect() const
{
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kBorder, 0, kBorder, kBorder);
    // The content sits inside the side and bottom borders and below the title. The min stops top
    // from passing bottom in a short frame: a client 12 high has bottom 9 after deflating, so top
    // becomes 9 and the rectangle is empty, not inverted.
    client.top = std::min(client.bottom, client.top + kTitleHeight);
    return client;
}

CXTPFloatingFrame::Drag CXTPFloatingFrame::SizingAt(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    // Only the strips kBorder wide along the right and bottom edges size the frame, and the lower
    // right corner sizes both ways.
    BOOL right = point.x >= client.right - kBorder, bottom = point.y >= client.bottom - kBorder;
    return right && bottom ? Drag::Both : right ? Drag::Width : bottom ? Drag::Height : Drag::None;
}

CRect CXTPFloatingFrame::GetCloseRect() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - kTitleHeight, client.top, client.right, client.top + kTitleHeight);
}

void CXTPFloatingFrame::FitContent(CSize size)
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // extraX and extraY are the non-client parts. The client gets the content plus side and bottom
    // borders and the title, so content of 200 by 300 yields a client of 206 by 319.
    int extraX = window.Width() - client.Width(), extraY = window.Height() - client.Height();
    SetWindowPos(nullptr, 0, 0, size.cx + extraX + 2 * kBorder, size.cy + kTitleHeight + extraY + kBorder,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CXTPFloatingFrame::OnPaint()
{
    CPaintDC dc(this);
    const XTPThemeColors& colors = XTPPaintManager()->Colors();
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, colors.barFace);
    dc.Draw3dRect(&client, colors.barBorder, colors.barBorder);
    CRect title(client.left, client.top, client.right, client.top + kTitleHeight);
    dc.FillSolidRect(&title, colors.paneCaption);
    dc.SetTextColor(colors.paneCaptionText);
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(XTPPaintManager()->GetFont());
    CRect text = title;
    // The right inset of kTitleHeight keeps the title text clear of the close box.
    text.DeflateRect(4, 0, kTitleHeight, 0);
    dc.DrawText(m_pContent->GetFloatingTitle(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    CRect close = GetCloseRect();
    // The cross is two diagonals set pixel by pixel over the close box shrunk by 4, so a 16-pixel
    // box gets an 8 by 8 cross.
    close.DeflateRect(4, 4);
    for (int i = 0; i < close.Width(); ++i) {
        dc.SetPixel(close.left + i, close.top + i, colors.paneCaptionText);
        dc.SetPixel(close.right - 1 - i, close.top + i, colors.paneCaptionText);
    }
    dc.SelectObject(old);
}

void CXTPFloatingFrame::OnDestroy()
{
    // The content is told first, because PostNcDestroy deletes this frame and the content must
    // drop its pointer to it.
    m_pContent->OnFloatingFrameDestroyed();
    CWnd::OnDestroy();
}

void CXTPFloatingFrame::OnLButtonDown(UINT, CPoint point)
{
    // The close box is tested first, so a press on it closes the content without starting a drag.
    if (point.y < kTitleHeight && GetCloseRect().PtInRect(point)) {
        m_pContent->OnFloatingClose();
        return;
    }
    m_drag = point.y < kTitleHeight ? Drag::Move : SizingAt(point);
    if (m_drag == Drag::None)
        return;
    // The start point is kept in screen coordinates because a move shifts the window, and client
    // coordinates would shift with it.
    m_dragStart = point;
    ClientToScreen(&m_dragStart);
    GetWindowRect(&m_startRect);
    m_bMoved = FALSE;
    // Capture keeps mouse moves and the release coming here after the pointer leaves the frame.
    SetCapture();
}

void CXTPFloatingFrame::OnMouseMove(UINT, CPoint point)
{
    if (m_drag == Drag::None)
        return;
    ClientToScreen(&point);
    // Once past the threshold the drag stays live, even if the pointer comes back near its start.
    m_bMoved = m_bMoved || PastDragThreshold(m_dragStart, point);
    if (!m_bMoved)
        return;
    int dx = point.x - m_dragStart.x, dy = point.y - m_dragStart.y;
    if (m_drag == Drag::Move) {
        SetWindowPos(nullptr, m_startRect.left + dx, m_startRect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    int width = m_startRect.Width() + (m_drag == Drag::Height ? 0 : dx);
    int height = m_startRect.Height() + (m_drag == Drag::Width ? 0 : dy);
    // Sizing stops at 40 wide and 32 high (title 16, two borders of 3, plus 10).
    SetWindowPos(nullptr, 0, 0, std::max(width, 40), std::max(height, kTitleHeight + 2 * kBorder + 10),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pContent->OnFloatingResized();
}

void CXTPFloatingFrame::OnLButtonUp(UINT, CPoint point)
{
    Drag drag = m_drag;
    // The state is cleared before anything is called, because OnFloatingDropped may dock the
    // content, and docking destroys this frame.
    m_drag = Drag::None;
    if (drag == Drag::None)
        return;
    ReleaseCapture();
    ClientToScreen(&point);
    // The threshold is tested again for a release that came before any move passed it. Sizing
    // drags never report a drop.
    if (drag == Drag::Move && (m_bMoved || PastDragThreshold(m_dragStart, point)))
        m_pContent->OnFloatingDropped(point);
}

void CXTPFloatingFrame::OnLButtonDblClk(UINT, CPoint point)
{
    if (point.y < kTitleHeight && !GetCloseRect().PtInRect(point))
        m_pContent->OnFloatingDoubleClick();
}

void CXTPFloatingFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // The smallest frame is 26 by 27: two borders and 20 across, the title, one border and 8 down.
    info->ptMinTrackSize = {2 * kBorder + 20, kTitleHeight + kBorder + 8};
}

BEGIN_MESSAGE_MAP(CXTPFloatingFrame, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

BOOL PastDragThreshold(CPoint from, CPoint to)
{
    // A drag starts only when the pointer goes strictly beyond the system drag distance on either
    // axis.
    return std::abs(to.x - from.x) > ::GetSystemMetrics(SM_CXDRAG) ||
           std::abs(to.y - from.y) > ::GetSystemMetrics(SM_CYDRAG);
}

BarDockPosition DockSideAtPoint(const CRect& dockArea, CPoint screenPt, int margin)
{
    if (!dockArea.PtInRect(screenPt))
        return BarFloating;
    struct Edge {
        int distance;
        BarDockPosition side;
    };
    // Bottom and right are measured to the last pixel inside, because CRect excludes its right and
    // bottom edges.
    const Edge edges[] = {{screenPt.y - dockArea.top, BarTop},
                          {dockArea.bottom - 1 - screenPt.y, BarBottom},
                          {screenPt.x - dockArea.left, BarLeft},
                          {dockArea.right - 1 - screenPt.x, BarRight}};
    // min_element keeps the first of equal distances, so the listed order (top, bottom, left,
    // right) settles corners. In area (0,0,800,600), point (10,300) gives distances 300, 299, 10
    // and 789, so it docks left. Point (400,300) is 299 from its nearest edge and floats.
    const Edge* nearest = std::min_element(std::begin(edges), std::end(edges),
                                           [](const Edge& a, const Edge& b) { return a.distance < b.distance; });
    return nearest->distance < margin ? nearest->side : BarFloating;
}
