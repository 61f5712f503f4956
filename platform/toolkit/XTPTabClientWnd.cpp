/*
 * Subclasses a frame's MDI client window and draws a row of tabs in its non-client area, one per
 * MDI child, at the top or the bottom. SyncTabs takes a snapshot of the children and the active
 * child and repaints only when it changes; attach, refresh, tab clicks and MDI activate or destroy
 * messages run it. OnNcCalcSize reserves the row and records its rect in window coordinates, which
 * tab layout, hit testing and drawing all use. A tab click activates its child, the close mark
 * posts WM_CLOSE to the active child, and other row clicks go to the frame as
 * WM_XTP_TABCLIENTMOUSE.
 */
#include "platform/toolkit/XTPTabClientWnd.h"

#include "platform/gdi/Dc.h"
#include "platform/toolkit/XTPMDIFrameWnd.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/XTPPaintManager.h"

#include <algorithm>

CXTPTabClientWnd::~CXTPTabClientWnd() { Detach(); }

BOOL CXTPTabClientWnd::Attach(CXTPMDIFrameWnd* frame, BOOL)
{
    // Fails when there is no frame or MDI client, or when this object already owns a window.
    if (!frame || !frame->m_hWndMDIClient || m_hWnd)
        return FALSE;
    if (!SubclassWindow(frame->m_hWndMDIClient))
        return FALSE;
    m_pFrame = frame;
    frame->SetTabClient(this);
    // SWP_FRAMECHANGED forces a WM_NCCALCSIZE so the tab row is reserved at once.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SyncTabs();
    return TRUE;
}

void CXTPTabClientWnd::Detach()
{
    // The frame's link is cleared only if it still points at this object.
    if (m_pFrame && m_pFrame->GetTabClient() == this)
        m_pFrame->SetTabClient(nullptr);
    m_pFrame = nullptr;
    if (m_hWnd)
        UnsubclassWindow();
    m_items.clear();
}

void CXTPTabClientWnd::SetTabPosition(TabRowPosition position)
{
    // Any value other than bottom becomes top.
    m_position = position == TabPositionBottom ? TabPositionBottom : TabPositionTop;
    Refresh();
}

void CXTPTabClientWnd::Refresh()
{
    if (!m_hWnd)
        return;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SyncTabs();
    OnNcPaint();
}

void CXTPTabClientWnd::ShowWorkspace(BOOL show)
{
    if (m_hWnd)
        ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void CXTPTabClientWnd::SyncTabs()
{
    if (!m_hWnd)
        return;
    std::vector<Item> items;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
        CString title;
        child->GetWindowText(title);
        items.push_back(Item{child->GetSafeHwnd(), title});
    }
    // GW_CHILD and GetNextWindow walk in Z order, which changes on every activation; sorting by
    // handle keeps the tab order stable and makes the comparison below meaningful.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.frame < b.frame; });
    HWND active = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE, 0, 0));
    // An unchanged child list and active child skip the repaint.
    if (items == m_items && active == m_hActive)
        return;
    m_items = std::move(items);
    m_hActive = active;
    OnNcPaint();
}

HWND CXTPTabClientWnd::GetItemFrame(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].frame : nullptr;
}

CString CXTPTabClientWnd::GetItemCaption(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].caption : CString();
}

CRect CXTPTabClientWnd::GetRowRect() const { return m_rowRect; }

// A square box, kRowHeight wide, at the right end of the row.
CRect CXTPTabClientWnd::GetCloseRect() const
{
    CRect row = GetRowRect();
    return CRect(row.right - kRowHeight, row.top, row.right, row.bottom);
}

CRect CXTPTabClientWnd::GetItemRect(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return CRect(0, 0, 0, 0);
    CClientDC screen(nullptr);
    CFont* old = screen.SelectObject(XTPPaintManager()->GetFont());
    int x = 2;
    CRect rect(0, 0, 0, 0);
    for (int i = 0; i <= index; ++i) {
        int width = std::clamp(static_cast<int>(screen.GetTextExtent(GetItemCaption(i)).cx) + 16, 40, 200);
        rect = CRect(x, GetRowRect().top + 2, x + width, GetRowRect().bottom - 1);
        x += width + 1;
    }
    screen.SelectObject(old);
    return rect;
}

BOOL CXTPTabClientWnd::InRow(CPoint screenPt) const
{
    CRect window;
    GetWindowRect(&window);
    // The row is stored relative to the window, so it is shifted by the window's top-left corner
    // to compare with screen points.
    CRect row = GetRowRect() + window.TopLeft();
    return row.PtInRect(screenPt);
}

HWND CXTPTabClientWnd::HitTest(CPoint screenPt) const
{
    CRect window;
    GetWindowRect(&window);
    CPoint at(screenPt.x - window.left, screenPt.y - window.top);
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemRect(i).PtInRect(at))
            return GetItemFrame(i);
    return nullptr;
}

void CXTPTabClientWnd::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    RECT* r = calcValidRects ? &params->rgrc[0] : reinterpret_cast<RECT*>(params);
    // The window origin is read before Default turns the rect into the client area, so the row can
    // be stored relative to the window.
    CPoint window(r->left, r->top);
    Default();
    // The row never takes more height than the client area has.
    int height = std::min(kRowHeight, static_cast<int>(r->bottom - r->top));
    if (m_position == TabPositionBottom) {
        r->bottom -= height;
        m_rowRect = CRect(r->left, r->bottom, r->right, r->bottom + height);
    } else {
        m_rowRect = CRect(r->left, r->top, r->right, r->top + height);
        r->top += height;
    }
    // With the window at (100, 50) and the client top at 52 after Default, a top row is stored as
    // y 2..24.
    m_rowRect.OffsetRect(-window.x, -window.y);
}

void CXTPTabClientWnd::DrawRow(CDC* dc)
{
    const XTPThemeColors& colors = XTPPaintManager()->Colors();
    CRect row = GetRowRect();
    dc->FillSolidRect(&row, colors.barFace);
    CFont* old = dc->SelectObject(XTPPaintManager()->GetFont());
    dc->SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect tab = GetItemRect(i);
        BOOL active = GetItemFrame(i) == m_hActive;
        dc->FillSolidRect(&tab, active ? colors.popupFace : colors.barFace);
        dc->Draw3dRect(&tab, colors.barBorder, colors.barBorder);
        dc->SetTextColor(colors.text);
        dc->DrawText(GetItemCaption(i), &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // The close mark is drawn only while a child is active: two diagonals in the close box shrunk
    // by 7 on each side, so a 22-pixel box gives an 8-pixel cross.
    if (m_hActive) {
        CRect close = GetCloseRect();
        close.DeflateRect(7, 7);
        for (int i = 0; i < close.Width(); ++i) {
            dc->SetPixel(close.left + i, close.top + i, colors.text);
            dc->SetPixel(close.right - 1 - i, close.top + i, colors.text);
        }
    }
    dc->SelectObject(old);
}

void CXTPTabClientWnd::OnNcPaint()
{
    if (!m_hWnd)
        return;
    // Default draws the standard frame first, and the row is painted over it.
    Default();
    CWindowDC dc(this);
    DrawRow(&dc);
}

LRESULT CXTPTabClientWnd::OnNcHitTest(CPoint point)
{
    // Answering HTBORDER over the row keeps clicks there as non-client messages that the handlers
    // below receive.
    return InRow(point) ? HTBORDER : static_cast<LRESULT>(Default());
}

void CXTPTabClientWnd::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    if (!InRow(point)) {
        CWnd::OnNcLButtonDown(hitTest, point);
        return;
    }
    CRect window;
    GetWindowRect(&window);
    // The close box is tested before the tabs; posting lets the child close after this handler
    // returns.
    if (m_hActive && GetCloseRect().PtInRect(CPoint(point.x - window.left, point.y - window.top))) {
        ::PostMessage(m_hActive, WM_CLOSE, 0, 0);
        return;
    }
    if (HWND frame = HitTest(point)) {
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame), 0);
        // Resynchronises at once so the active tab's highlight follows the click.
        SyncTabs();
        return;
    }
    ForwardMouse(WM_LBUTTONDOWN, point);
}

void CXTPTabClientWnd::ForwardMouse(UINT message, CPoint screenPt)
{
    if (m_pFrame && m_pFrame->GetSafeHwnd())
        m_pFrame->SendMessage(WM_XTP_TABCLIENTMOUSE, message,
                              MAKELPARAM(static_cast<WORD>(screenPt.x), static_cast<WORD>(screenPt.y)));
}

LRESULT CXTPTabClientWnd::OnNcRButton(WPARAM, LPARAM point)
{
    CPoint screenPt(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    const MSG* msg = GetCurrentMessage();
    // Both non-client right-button messages share this handler, and the current message decides
    // between down and up.
    ForwardMouse(msg && msg->message == WM_NCRBUTTONDOWN ? WM_RBUTTONDOWN : WM_RBUTTONUP, screenPt);
    return 0;
}

LRESULT CXTPTabClientWnd::OnChildChange(WPARAM wParam, LPARAM lParam)
{
    // Default handling runs first so that the activation or destruction has taken effect before
    // the snapshot.
    LRESULT result = Default();
    SyncTabs();
    (void)wParam;
    (void)lParam;
    return result;
}

BEGIN_MESSAGE_MAP(CXTPTabClientWnd, CWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_MESSAGE(WM_NCRBUTTONDOWN, OnNcRButton)
    ON_MESSAGE(WM_NCRBUTTONUP, OnNcRButton)
    ON_MESSAGE(WM_MDIACTIVATE, OnChildChange)
    ON_MESSAGE(WM_MDIDESTROY, OnChildChange)
END_MESSAGE_MAP()
