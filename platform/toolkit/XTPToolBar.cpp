/*
 * Tool bars that dock on a frame side or float, and a menu bar that loads menu resources and
 * switches between them. A drag begins in OnGripperDrag, which captures the mouse; OnMouseMove
 * records when the pointer passes the drag threshold; OnLButtonUp releases capture and calls
 * DropAt. DropAt picks a side with SideAt and asks the command bars to dock the bar into a row and
 * offset or to float it. The menu bar keeps control lists it has shown in m_putAside, keyed by
 * menu ID, so switching back reuses them outside customize mode.
 */
#include "platform/toolkit/XTPToolBar.h"

#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPDockRows.h"
#include "platform/toolkit/XTPPopupBar.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Resources.h"

#include <memory>
#include <utility>

IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)
IMPLEMENT_DYNCREATE(CXTPMenuBar, CXTPToolBar)

BOOL CXTPToolBar::CreateToolBar(DWORD style, CWnd* parent, UINT id)
{
    // The bar-style bits (alignment, borders, gripper) are the bar's, not the window's.
    if (!CreateBarWindow(parent, (style & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0)))
        return FALSE;
    // The bar's ID is set as the window's control ID.
    SetDlgCtrlID(static_cast<int>(id));
    return TRUE;
}

void CXTPToolBar::SetVisible(BOOL visible)
{
    CXTPCommandBar::SetVisible(visible);
    // A floating bar's frame window follows the bar's visibility, and the frame layout is
    // recomputed for the change.
    if (m_pFloatingFrame)
        m_pFloatingFrame->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
    if (m_pCommandBars)
        m_pCommandBars->RecalcLayout();
}

// Floating bars have no gripper; docked bars reserve 6 pixels for one.
int CXTPToolBar::GripperSize() const { return m_barPosition == BarFloating ? 0 : 6; }

CSize CXTPToolBar::GetFloatingSize()
{
    // Without a remembered floating width, 32767 lets the layout keep the controls on one line.
    int width = m_rcFloating.Width() > 0 ? m_rcFloating.Width() : 32767;
    return CalcDockingLayout(width, LM_HORZ);
}

void CXTPToolBar::OnGripperDrag(CPoint point)
{
    m_bDragging = TRUE;
    m_bDragMoved = FALSE;
    m_dragStart = point;
    ClientToScreen(&m_dragStart);
    SetCapture();
}

void CXTPToolBar::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bDragging) {
        CXTPCommandBar::OnMouseMove(flags, point);
        return;
    }
    ClientToScreen(&point);
    // Once the threshold is passed the drag counts as moved, even if the pointer comes back.
    m_bDragMoved = m_bDragMoved || PastDragThreshold(m_dragStart, point);
}

void CXTPToolBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_bDragging) {
        CXTPCommandBar::OnLButtonUp(flags, point);
        return;
    }
    m_bDragging = FALSE;
    ReleaseCapture();
    ClientToScreen(&point);
    // A release without real movement ends the drag and leaves the bar where it was.
    if (m_bDragMoved || PastDragThreshold(m_dragStart, point))
        DropAt(point);
}

BarDockPosition CXTPToolBar::SideAt(CPoint screenPt) const
{
    CFrameWnd* site = m_pCommandBars ? m_pCommandBars->GetSite() : nullptr;
    if (!site)
        return BarNone;
    CRect area;
    site->GetClientRect(&area);
    site->ClientToScreen(&area);
    BarDockPosition side = DockSideAtPoint(area, screenPt);
    // A side the bar may not dock to becomes floating; BarNone means no site frame exists.
    return CanDockTo(side) ? side : BarFloating;
}

BOOL CXTPToolBar::DropAt(CPoint screenPt)
{
    BarDockPosition side = SideAt(screenPt);
    if (side == BarNone)
        return FALSE;
    CFrameWnd* site = m_pCommandBars->GetSite();
    if (side == BarFloating) {
        m_pCommandBars->FloatToolBar(this, screenPt);
        return FALSE;
    }
    CPoint client = screenPt;
    site->ScreenToClient(&client);
    CXTPDockRows* dock = m_pCommandBars->GetDockBar(side);
    BOOL horizontal = dock->IsHorizontal();
    // The row comes from the coordinate across the dock and the offset from the one along it. A
    // drop at client (150, 10) on a horizontal dock with left edge 0 picks RowAt(10) at offset
    // 150.
    int row = dock->RowAt(horizontal ? client.y : client.x);
    CRect edge = dock->GetRect();
    m_pCommandBars->DockToolBar(this, side, row, horizontal ? client.x - edge.left : client.y - edge.top);
    return TRUE;
}

BOOL CXTPToolBar::OnFloatingDropped(CPoint screenPt)
{
    BarDockPosition side = SideAt(screenPt);
    // A drop from the floating frame only docks; anything else returns FALSE and the bar keeps
    // floating.
    return side != BarFloating && side != BarNone && DropAt(screenPt);
}

void CXTPToolBar::ReplaceWith(UINT otherId, BOOL show)
{
    CXTPToolBar* other = m_pCommandBars ? m_pCommandBars->GetToolBar(otherId) : nullptr;
    if (!other || other == this)
        return;
    // The other bar takes this bar's floating position or its dock row and offset before this one
    // hides.
    if (m_barPosition == BarFloating)
        m_pCommandBars->FloatToolBar(other, m_rcFloating.TopLeft());
    else
        m_pCommandBars->DockToolBar(other, m_barPosition, m_nRow, m_nOffset);
    SetVisible(FALSE);
    other->SetVisible(show);
}

void CXTPToolBar::OnFloatingDoubleClick()
{
    if (m_pCommandBars)
        m_pCommandBars->DockToolBar(this, m_lastDockPosition, m_nLastRow, m_nLastOffset);
}

void CXTPToolBar::OnFloatingResized()
{
    if (!m_pFloatingFrame)
        return;
    CRect content = m_pFloatingFrame->GetContentRect();
    // The new content width is recorded before the layout, and the floating frame's window rect
    // replaces it at the end.
    m_rcFloating = CRect(0, 0, content.Width(), 0);
    CSize wrapped = CalcDockingLayout(content.Width(), LM_HORZ);
    m_pFloatingFrame->FitContent(CSize(content.Width(), wrapped.cy));
    content = m_pFloatingFrame->GetContentRect();
    SetWindowPos(nullptr, content.left, content.top, content.Width(), content.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFloatingFrame->GetWindowRect(&m_rcFloating);
}

void CXTPToolBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    int grip = GripperSize();
    // A double-click outside the gripper behaves as a press; on the gripper it floats the bar at
    // its current spot.
    if (!grip || !m_pCommandBars || (IsHorizontal() ? point.x >= 2 + grip : point.y >= 2 + grip)) {
        OnLButtonDown(flags, point);
        return;
    }
    CRect window;
    GetWindowRect(&window);
    m_pCommandBars->FloatToolBar(this, window.TopLeft());
}

BEGIN_MESSAGE_MAP(CXTPToolBar, CXTPCommandBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CXTPMenuBar::LoadMenuBar(UINT menuId)
{
    const std::vector<MenuTemplateItem>* items = FindMenuResource(menuId);
    if (!items)
        return FALSE;
    // Loading a menu discards every stored list, because they belong to the previous menu set.
    m_putAside.clear();
    m_nMenuId = menuId;
    // Lists are kept for reuse only outside customize mode.
    m_bKeepShown = !m_pCommandBars || !m_pCommandBars->IsCustomizeMode();
    m_pControls->RemoveAll();
    LoadMenuItems(*items);
    return TRUE;
}

BOOL CXTPMenuBar::SwitchMenu(UINT menuId)
{
    const std::vector<MenuTemplateItem>* items = FindMenuResource(menuId);
    if (!items)
        return FALSE;
    // Takes ownership of the shown list; it is stored under the old menu ID when keeping is on and
    // otherwise deleted by reset.
    std::unique_ptr<CXTPControlList> shown(std::exchange(m_pControls, nullptr));
    if (m_bKeepShown)
        m_putAside[m_nMenuId] = std::move(shown);
    shown.reset();
    m_nMenuId = menuId;
    m_bKeepShown = !m_pCommandBars || !m_pCommandBars->IsCustomizeMode();
    // A stored list is taken back and removed from the store, so each list has one owner.
    if (auto aside = m_putAside.find(menuId); aside != m_putAside.end()) {
        m_pControls = aside->second.release();
        m_putAside.erase(aside);
        DelayRecalc();
        return TRUE;
    }
    m_pControls = new CXTPControlList(this);
    LoadMenuItems(*items);
    return TRUE;
}

void CXTPMenuBar::ForgetPutAside()
{
    m_putAside.clear();
    // Also stops the current list from being stored at the next switch.
    m_bKeepShown = FALSE;
}

BOOL CXTPMenuBar::OnKeyboardKey(UINT vk)
{
    CXTPControl* selected = GetControl(m_nSelected);
    auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, selected);
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: {
        // If a drop-down was open, the neighbouring menu opens too, so arrow keys move along an
        // open menu bar.
        BOOL wasOpen = m_pCommandBars && m_pCommandBars->GetOpenPopupCount() > 0;
        if (m_pCommandBars)
            m_pCommandBars->ClosePopups();
        SetSelected(FindNextVisible(m_nSelected, vk == VK_RIGHT ? 1 : -1));
        if (wasOpen)
            ActivateControl(m_nSelected, TRUE);
        return TRUE;
    }
    case VK_DOWN:
    case VK_UP:
        // Up and down open the selected menu; the key is consumed either way.
        if (popup)
            ActivateControl(m_nSelected, TRUE);
        return TRUE;
    default: return CXTPToolBar::OnKeyboardKey(vk);
    }
}
