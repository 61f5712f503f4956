/*
 * Keeps a frame's command bars. It owns the tool bars (the menu bar among them), the four dock
 * rows made in top, bottom, left, right order, and the icon store. New bars pass through
 * AttachBar, which creates the window inside the site and docks the bar. DockToolBar and
 * FloatToolBar then move a bar between dock rows and a floating frame of its own, and each ends
 * with RecalcLayout, which asks the site frame to lay out again. Open drop-downs are listed
 * outermost first, so they can be closed innermost first, and the keyboard bar falls back to a
 * parent bar when its drop-down closes.
 */
#include "platform/toolkit/XTPCommandBars.h"

#include "platform/toolkit/XTPDockRows.h"
#include "platform/toolkit/XTPIconStore.h"
#include "platform/toolkit/XTPPopupBar.h"
#include "platform/toolkit/XTPToolBar.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPCommandBars, CCmdTarget)

namespace {

constexpr BarDockPosition kDockOrder[4] = {BarTop, BarBottom, BarLeft, BarRight};

} // namespace

// The constructor registers as a menu key filter, and the destructor removes it before anything
// else is torn down.
CXTPCommandBars::CXTPCommandBars() : m_pIcons(std::make_unique<CXTPIconStore>())
{
    for (int i = 0; i < 4; ++i)
        m_dockBars[i] = std::make_unique<CXTPDockRows>(kDockOrder[i]);
    AddMenuKeyFilter(this);
}

CXTPCommandBars::~CXTPCommandBars()
{
    RemoveMenuKeyFilter(this);
    ClosePopups();
    // Each bar is taken out of its floating frame before its window goes, then the frame is
    // destroyed, and last the bar is released with InternalRelease.
    for (CXTPToolBar* bar : m_toolBars) {
        CXTPFloatingFrame* mini = bar->GetFloatingFrame();
        bar->SetFloatingFrame(nullptr);
        bar->DestroyWindow();
        if (mini && mini->GetSafeHwnd())
            mini->DestroyWindow();
        bar->InternalRelease();
    }
}

void CXTPCommandBars::EnableDocking()
{
    for (CXTPToolBar* bar : m_toolBars)
        bar->EnableDocking(0xF000);
}

CXTPToolBar* CXTPCommandBars::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_toolBars[static_cast<size_t>(index)] : nullptr;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT barId) const
{
    for (CXTPToolBar* bar : m_toolBars)
        if (bar->GetBarID() == barId)
            return bar;
    return nullptr;
}

CXTPDockRows* CXTPCommandBars::GetDockBar(BarDockPosition position) const
{
    for (const auto& dock : m_dockBars)
        if (dock->GetPosition() == position)
            return dock.get();
    return nullptr;
}

// On failure the bar is released and null returned, so the caller must not touch the bar after a
// null result. A bar asked to float is docked at the top first, so FloatToolBar records that top
// row as its place to return to.
CXTPToolBar* CXTPCommandBars::AttachBar(CXTPToolBar* bar, LPCTSTR title, BarDockPosition position)
{
    bar->SetCommandBars(this);
    bar->SetTitle(title);
    if (!m_pSite || !bar->CreateToolBar(WS_VISIBLE, m_pSite)) {
        bar->InternalRelease();
        return nullptr;
    }
    m_toolBars.push_back(bar);
    CXTPDockRows* dock = GetDockBar(position == BarFloating ? BarTop : position);
    int row = dock->RowAt(0x7FFFFFFF);
    DockToolBar(bar, dock->GetPosition(), row, 0);
    if (position == BarFloating)
        FloatToolBar(bar, CPoint(100, 100));
    return bar;
}

CXTPToolBar* CXTPCommandBars::Add(LPCTSTR title, BarDockPosition position)
{
    auto* bar = AttachBar(new CXTPToolBar, title, position);
    // The id is 0xE800 plus the bar count after this bar was added: the first bar gets 0xE801, the
    // third 0xE803.
    if (bar)
        bar->SetBarID(static_cast<UINT>(m_toolBars.size()) + 0xE800);
    return bar;
}

CXTPMenuBar* CXTPCommandBars::SetMenu(LPCTSTR title, UINT menuId)
{
    // When a menu bar already exists only its menu is reloaded; a failed load returns null and
    // keeps the old frame menu id.
    if (m_pMenuBar) {
        if (!m_pMenuBar->LoadMenuBar(menuId))
            return nullptr;
        m_nFrameMenuId = menuId;
        return m_pMenuBar;
    }
    auto* bar = new CXTPMenuBar;
    bar->SetCommandBars(this);
    // LoadMenuBar runs before AttachBar, so a menu resource that fails to load never gets a
    // window.
    if (!bar->LoadMenuBar(menuId) || !AttachBar(bar, title, BarTop))
        return nullptr;
    bar->SetBarID(0xE81A);
    m_pMenuBar = bar;
    m_nFrameMenuId = menuId;
    // The menu bar replaces the frame's own menu.
    if (m_pSite->GetSafeHwnd() && ::GetMenu(m_pSite->GetSafeHwnd())) {
        ::SetMenu(m_pSite->GetSafeHwnd(), nullptr);
        // SWP_FRAMECHANGED makes Windows recompute the frame's non-client area once its menu is
        // removed.
        m_pSite->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // The menu bar stays the outermost row.
    for (CXTPToolBar* other : m_toolBars)
        if (other != bar && other->GetPosition() == BarTop)
            ++other->m_nRow;
    bar->m_nRow = 0;
    RecalcLayout();
    return bar;
}

void CXTPCommandBars::ShowDocumentMenu(UINT menuId)
{
    // An id of 0, or one without a menu resource, falls back to the frame's menu; nothing happens
    // when that menu is already shown.
    UINT shown = menuId && FindMenuResource(menuId) ? menuId : m_nFrameMenuId;
    if (!m_pMenuBar || m_pMenuBar->GetMenuId() == shown)
        return;
    // Open drop-downs belong to the old menu, so tracking ends before the switch.
    CancelTracking();
    m_pMenuBar->SwitchMenu(shown);
    // With no ids nothing is added; the bars are only walked again, so the new menu's drop-downs
    // get the hidden flag.
    HideCommands(nullptr, 0);
    m_pMenuBar->DelayRecalc();
    RecalcLayout();
    m_pMenuBar->Invalidate(FALSE);
}

CXTPToolBar* CXTPCommandBars::TearOffPopup(CXTPPopupBar* popup)
{
    CString caption;
    UINT id = 0;
    int width = 0;
    if (!popup || !popup->IsTearOffPopup(caption, id, width))
        return nullptr;
    CRect at;
    // The drop-down's place is read before CancelTracking closes it, and the bar later floats at
    // its top-left corner.
    popup->GetWindowRect(&at);
    CancelTracking();
    // When a bar with that id already exists, it is shown again instead of a second one being
    // built.
    CXTPToolBar* bar = GetToolBar(id);
    if (!bar) {
        bar = AttachBar(new CXTPToolBar, caption, BarTop);
        if (!bar)
            return nullptr;
        bar->SetBarID(id);
        for (int i = 0; i < popup->GetControlCount(); ++i)
            bar->GetControls()->Add(CloneControl(popup->GetControl(i)), popup->GetControl(i)->GetID());
        // Only the width of m_rcFloating is set here; the height stays 0.
        if (width > 0)
            bar->m_rcFloating = CRect(0, 0, width, 0);
        CreateBarRequest request;
        request.pCommandBar = bar;
        request.bTearOffBar = TRUE;
        request.strCaption = caption;
        request.nID = id;
        // The site is told of the new bar; its answer is not used.
        RequestBar(request);
    }
    bar->SetVisible(TRUE);
    FloatToolBar(bar, at.TopLeft());
    return bar;
}

// Layout is refreshed first, so the dock bar's rectangle is current. The row comes from the
// rectangle's top on a horizontal dock bar (its left on a vertical one), and the offset is the
// distance from the dock bar's edge. For example, client x 150 over a row whose edge is at x 0
// docks the bar at offset 150.
void CXTPCommandBars::DockToolBar(CXTPToolBar* bar, LPCRECT screenRect, CXTPDockRows* dockBar)
{
    if (!bar || !screenRect || !dockBar || !m_pSite)
        return;
    RecalcLayout();
    CRect rect = *screenRect;
    m_pSite->ScreenToClient(&rect);
    CRect edge = dockBar->GetRect();
    BOOL horizontal = dockBar->IsHorizontal();
    int row = dockBar->RowAt(horizontal ? rect.top : rect.left);
    DockToolBar(bar, dockBar->GetPosition(), row, horizontal ? rect.left - edge.left : rect.top - edge.top);
}

void CXTPCommandBars::DockToolBar(CXTPToolBar* bar, BarDockPosition position, int row, int offset)
{
    CXTPDockRows* target = GetDockBar(position);
    if (!bar || !target || !m_pSite)
        return;
    // The bar is reparented to the site before its floating frame is destroyed, because destroying
    // a window also destroys its children.
    if (CXTPFloatingFrame* mini = bar->GetFloatingFrame()) {
        bar->SetFloatingFrame(nullptr);
        bar->SetParent(m_pSite);
        mini->DestroyWindow();
    }
    // The bar is removed from every dock row first, so it is never in two rows at once; a negative
    // row or offset is clamped to 0.
    for (auto& dock : m_dockBars)
        dock->Remove(bar);
    bar->m_nRow = std::max(0, row);
    bar->m_nOffset = std::max(0, offset);
    target->Add(bar);
    // The window is shown only when the bar's visibility flag is set, and SW_SHOWNA leaves
    // activation where it is.
    if (bar->IsVisible())
        bar->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

void CXTPCommandBars::FloatToolBar(CXTPToolBar* bar, CPoint screenPt)
{
    if (!bar || !m_pSite)
        return;
    // Only a docked bar records where it was, so floating a bar that already floats keeps its last
    // docked place.
    if (bar->GetPosition() <= BarRight) {
        bar->m_lastDockPosition = bar->GetPosition();
        bar->m_nLastRow = bar->m_nRow;
        bar->m_nLastOffset = bar->m_nOffset;
    }
    for (auto& dock : m_dockBars)
        dock->Remove(bar);
    bar->SetPosition(BarFloating);
    CXTPFloatingFrame* mini = bar->GetFloatingFrame();
    if (!mini) {
        mini = new CXTPFloatingFrame(bar);
        // When the small frame cannot be created, the bar is docked back at the top instead of
        // being left without a parent.
        if (!mini->CreateMini(m_pSite, CRect(screenPt, CSize(100, 40)))) {
            delete mini;
            DockToolBar(bar, BarTop, GetDockBar(BarTop)->RowAt(0x7FFFFFFF), 0);
            return;
        }
        bar->SetFloatingFrame(mini);
        bar->SetParent(mini);
    }
    // The frame is moved and fitted to the bar's floating size, and the bar is set into the
    // frame's content rectangle; m_rcFloating then holds the frame's screen rectangle.
    CSize size = bar->GetFloatingSize();
    mini->SetWindowPos(nullptr, screenPt.x, screenPt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    mini->FitContent(size);
    CRect content = mini->GetContentRect();
    bar->SetWindowPos(nullptr, content.left, content.top, content.Width(), content.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    mini->GetWindowRect(&bar->m_rcFloating);
    bar->ShowWindow(bar->IsVisible() ? SW_SHOWNA : SW_HIDE);
    mini->ShowWindow(bar->IsVisible() ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

CRect CXTPCommandBars::LayoutInFrame(const CRect& client)
{
    CRect remaining = client;
    // Each dock row is laid out in turn within `remaining`, in top, bottom, left, right order;
    // docked bars whose flag says hidden then have their windows hidden.
    for (auto& dock : m_dockBars)
        dock->Layout(remaining);
    for (CXTPToolBar* bar : m_toolBars)
        if (bar->GetPosition() != BarFloating && !bar->IsVisible())
            bar->ShowWindow(SW_HIDE);
    return remaining;
}

void CXTPCommandBars::RecalcLayout()
{
    if (m_pSite && m_pSite->GetSafeHwnd())
        m_pSite->RecalcLayout();
}

void CXTPCommandBars::HideCommands(const UINT* ids, int count)
{
    // A null list or a count of 0 adds nothing but still marks controls on every drop-down that
    // can be reached.
    for (int i = 0; ids && i < count; ++i)
        m_hiddenCommands.insert(ids[i]);
    // Bars are walked with an explicit stack, starting from every tool bar and adding each
    // drop-down a control opens. Only controls on popup bars get the flag, and it is never cleared
    // here.
    std::vector<CXTPCommandBar*> pending(m_toolBars.begin(), m_toolBars.end());
    while (!pending.empty()) {
        CXTPCommandBar* bar = pending.back();
        pending.pop_back();
        for (int i = 0; i < bar->GetControlCount(); ++i) {
            CXTPControl* control = bar->GetControl(i);
            if (bar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) && IsHiddenCommand(control->GetID()))
                control->SetHiddenCommand(TRUE);
            if (CXTPCommandBar* popup = control->GetCommandBar())
                pending.push_back(popup);
        }
    }
}

void CXTPCommandBars::UpdateOnIdle()
{
    for (CXTPToolBar* bar : m_toolBars)
        bar->OnUpdateCmdUI();
    for (CXTPPopupBar* popup : m_openPopups)
        popup->OnUpdateCmdUI();
}

void CXTPCommandBars::RedrawCommandBars()
{
    // Each bar is marked for layout and each floating frame repainted; the frame then lays out and
    // repaints with erase.
    for (CXTPToolBar* bar : m_toolBars) {
        bar->DelayRecalc();
        if (CXTPFloatingFrame* mini = bar->GetFloatingFrame())
            mini->Invalidate(FALSE);
    }
    RecalcLayout();
    if (m_pSite && m_pSite->GetSafeHwnd())
        m_pSite->Invalidate(TRUE);
}

void CXTPCommandBars::OnSetPreviewMode(BOOL preview)
{
    CancelTracking();
    if (preview) {
        // Only the first call saves the state, so a second one does not overwrite it with the
        // all-hidden state.
        if (m_previewState.empty())
            m_previewState = GetBarState();
        for (CXTPToolBar* bar : m_toolBars)
            bar->SetVisible(FALSE);
        return;
    }
    // Shown again one by one the bars would each take a new place; they go back where they were.
    SetBarState(m_previewState);
    // Cleared so that the next preview saves afresh.
    m_previewState.clear();
}

void CXTPCommandBars::OnPopupOpened(CXTPPopupBar* popup)
{
    if (std::find(m_openPopups.begin(), m_openPopups.end(), popup) == m_openPopups.end())
        m_openPopups.push_back(popup);
}

void CXTPCommandBars::OnPopupClosed(CXTPPopupBar* popup)
{
    m_openPopups.erase(std::remove(m_openPopups.begin(), m_openPopups.end(), popup), m_openPopups.end());
    // When the keyboard drop-down closes, keyboard mode moves to the bar that holds its owner
    // control, or ends if it has none.
    if (m_pKeyboardBar == popup) {
        CXTPControlPopup* owner = popup->GetOwnerControl();
        m_pKeyboardBar = owner ? owner->GetParent() : nullptr;
    }
}

void CXTPCommandBars::ClosePopups()
{
    // The list is swapped out first, so an OnPopupClosed reached from ClosePopup edits the emptied
    // member and not the list being walked. Closing runs from the last opened, the innermost,
    // outward.
    std::vector<CXTPPopupBar*> open;
    open.swap(m_openPopups);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        (*it)->ClosePopup();
}

BOOL CXTPCommandBars::TrackPopupMenu(CMenu* menu, UINT flags, int x, int y, CWnd* owner)
{
    // Drop-downs and keyboard mode end before the menu runs; with no menu or no target the call
    // returns FALSE.
    CancelTracking();
    CWnd* target = owner ? owner : m_pSite;
    if (!menu || !target)
        return FALSE;
    return menu->TrackPopupMenu(flags, x, y, target);
}

BOOL CXTPCommandBars::RequestBar(CreateBarRequest& request) const
{
    // The request goes to the site synchronously; without a site window the result is FALSE,
    // otherwise a nonzero reply means it was handled.
    return m_pSite && m_pSite->GetSafeHwnd() &&
           m_pSite->SendMessage(WM_XTP_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&request)) != 0;
}

BOOL CXTPCommandBars::RequestControl(CreateControlRequest& request) const
{
    return m_pSite && m_pSite->GetSafeHwnd() &&
           m_pSite->SendMessage(WM_XTP_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)) != 0;
}
