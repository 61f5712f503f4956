/*
 * Hosts command bars, docking panes and a tabbed MDI client inside an MDI main frame. The frame
 * owns the command bars: InitCommandBars makes them once and OnDestroy deletes them. The pane
 * manager and the tab client are only pointed to, and they are told when the frame goes.
 * RecalcLayout hands the client area inward: classic control bars first, then the command bars,
 * then the docking panes, and the main pane gets what is left. Messages reach the bars before
 * normal translation, and idle time and showing the window refresh the bars' command states.
 */
#include "platform/toolkit/XTPMDIFrameWnd.h"

#include "platform/toolkit/XTPCommandBars.h"
#include "platform/gdi/Dc.h"
#include "platform/toolkit/XTPDockRows.h"
#include "platform/toolkit/XTPDockingPaneManager.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/toolkit/XTPTabClientWnd.h"

IMPLEMENT_DYNCREATE(CXTPMDIFrameWnd, CMDIFrameWnd)

CXTPMDIFrameWnd::~CXTPMDIFrameWnd() { delete m_pCommandBars; }

// A second call returns the existing bars and ignores barsClass. An object made from a class that
// isn't a CXTPCommandBars is deleted, and the call then gives nullptr.
CXTPCommandBars* CXTPMDIFrameWnd::InitCommandBars(CRuntimeClass* barsClass)
{
    if (m_pCommandBars)
        return m_pCommandBars;
    CObject* made = (barsClass ? barsClass : RUNTIME_CLASS(CXTPCommandBars))->CreateObject();
    m_pCommandBars = DYNAMIC_DOWNCAST(CXTPCommandBars, made);
    if (!m_pCommandBars) {
        delete made;
        return nullptr;
    }
    m_pCommandBars->SetSite(this);
    m_pCommandBars->EnableDocking();
    return m_pCommandBars;
}

void CXTPMDIFrameWnd::RecalcLayout(BOOL notify)
{
    // The guard stops a nested call, made while bars or panes move, from laying out again.
    // Clearing the idle flags keeps the framework's idle pass from repeating this layout.
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    // Classic control bars (the status bar) take the outer edges.
    RepositionBars(0, 0xFFFF, 0, reposDefault);
    CRect rest;
    // reposQuery moves nothing; it only reports the client space left inside the classic bars. The
    // command bars and then the docking panes each shrink that space in turn.
    RepositionBars(0, 0xFFFF, 0, reposQuery, &rest);
    if (m_pCommandBars)
        rest = m_pCommandBars->LayoutInFrame(rest);
    if (m_pDockingPaneManager)
        rest = m_pDockingPaneManager->LayoutInFrame(rest);
    // The main pane: the client, or the print preview that replaces it.
    if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)))
        ::SetWindowPos(pane, nullptr, rest.left, rest.top, rest.Width(), rest.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = FALSE;
    (void)notify;
}

BOOL CXTPMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    // The chain stops at the first filter that takes the message: customizing comes first, then
    // custom keys, then frame messages.
    if (m_pCommandBars && (m_pCommandBars->FilterCustomizeMessage(msg) || m_pCommandBars->TranslateCustomKeys(msg) ||
                           m_pCommandBars->FilterFrameMessage(msg)))
        return TRUE;
    return CMDIFrameWnd::PreTranslateMessage(msg);
}

// The menu bar stands for the frame's menu.
void CXTPMDIFrameWnd::OnActiveDocumentMenu(HMENU menu, UINT menuId)
{
    if (!m_pCommandBars || !m_pCommandBars->GetMenuBar()) {
        CMDIFrameWnd::OnActiveDocumentMenu(menu, menuId);
        return;
    }
    m_pCommandBars->ShowDocumentMenu(menuId);
}

void CXTPMDIFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    if (m_pCommandBars)
        m_pCommandBars->OnSetPreviewMode(preview);
    CMDIFrameWnd::OnSetPreviewMode(preview, state);
    // The tabbed workspace is hidden while the print preview takes the main pane, and shown again
    // when preview ends.
    if (m_pTabClient)
        m_pTabClient->ShowWorkspace(!preview);
}

LRESULT CXTPMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    if (m_pCommandBars)
        m_pCommandBars->UpdateOnIdle();
    if (m_pTabClient)
        m_pTabClient->SyncTabs();
    return result;
}

// The bars take their commands' states before the frame first paints, not at the first idle.
void CXTPMDIFrameWnd::OnShowWindow(BOOL show, UINT status)
{
    CMDIFrameWnd::OnShowWindow(show, status);
    if (show && m_pCommandBars)
        m_pCommandBars->UpdateOnIdle();
}

BOOL CXTPMDIFrameWnd::OnEraseBkgnd(CDC* dc)
{
    if (!m_pCommandBars)
        return CMDIFrameWnd::OnEraseBkgnd(dc);
    // Only the dock rows' rectangles are filled. Returning TRUE leaves the rest unerased, since
    // the main pane and the bars cover it.
    for (BarDockPosition side : {BarTop, BarBottom, BarLeft, BarRight}) {
        CRect rows = m_pCommandBars->GetDockBar(side)->GetRect();
        dc->FillSolidRect(&rows, XTPPaintManager()->Colors().barFace);
    }
    return TRUE;
}

void CXTPMDIFrameWnd::OnDestroy()
{
    if (m_pDockingPaneManager)
        m_pDockingPaneManager->OnSiteDestroyed();
    // The manager and the tab client are only released, not deleted. The bars are deleted and the
    // pointer cleared, so the destructor's delete does nothing.
    m_pDockingPaneManager = nullptr;
    if (m_pTabClient)
        m_pTabClient->OnFrameDestroyed();
    m_pTabClient = nullptr;
    delete m_pCommandBars;
    m_pCommandBars = nullptr;
    CMDIFrameWnd::OnDestroy();
}

BEGIN_MESSAGE_MAP(CXTPMDIFrameWnd, CMDIFrameWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()
