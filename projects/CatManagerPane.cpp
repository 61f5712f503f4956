/*
 * Hosts a catalogue manager under a toolbar strip. Creation makes a plain manager when none was
 * supplied, resizing stacks the toolbar above the manager, and commands go to the manager first.
 * The pane owns the manager and deletes it when it is destroyed.
 */
#include "projects/CatManagerPane.h"

#include "projects/CatManager.h"
#include "projects/PaneToolBar.h"

BEGIN_MESSAGE_MAP(CCatManagerPane, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CCatManagerPane::~CCatManagerPane()
{
    if (m_hWnd)
        DestroyWindow();
    delete m_manager;
}

CCatManager* CCatManagerPane::CreateManager() { return m_manager = new CCatManager; }

CCatManager* CCatManagerPane::CreateManager(CRuntimeClass* runtimeClass)
{
    // When the class yields no CCatManager, m_manager is left null and OnCreate falls back to the
    // plain manager.
    return m_manager = runtimeClass ? dynamic_cast<CCatManager*>(runtimeClass->CreateObject()) : nullptr;
}

int CCatManagerPane::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_manager)
        CreateManager();
    if (!m_manager)
        return -1;
    CreatePaneToolBar(m_toolBar, this, AFX_IDW_TOOLBAR, ToolBarId);
    return m_manager->Create(WS_CHILD | WS_VISIBLE, CRect(), this, ManagerId) ? 0 : -1;
}

void CCatManagerPane::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_toolBar.m_hWnd)
        m_toolBar.MoveWindow(0, 0, cx, ToolBarHeight);
    if (m_manager && m_manager->m_hWnd)
        m_manager->MoveWindow(0, ToolBarHeight, cx, std::max(0, cy - ToolBarHeight));
}

BOOL CCatManagerPane::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The manager gets the first try only once its window exists.
    if (m_manager && m_manager->m_hWnd && m_manager->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}
