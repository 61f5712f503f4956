/*
 * Hosts the project tree under a toolbar inside a child window, and owns the manager and the tree
 * through unique_ptrs that are created on first use. OnCreate builds the tree and toolbar,
 * connects the tree to the manager and loads the recent list; OnDestroy saves that list and closes
 * all projects. Commands go to the manager first and to the window second. The pane also supplies
 * toolbar tooltip texts and switches a project's password on or off.
 */
#include "projects/ProjManagerPane.h"

#include "projects/PaneToolBar.h"
#include "projects/PasswordDlg.h"
#include "projects/ProjManager.h"
#include "projects/ProjTreeCtrl.h"
#include "projects/ProjectHost.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiApi.h"

namespace {

struct TipRow {
    UINT id;
    const char* text;
};

// The constructor translates each text into m_tipTexts at the same index, and OnToolTipText relies
// on that pairing of positions.
constexpr TipRow kTips[] = {{CProjManagerPane::CmdSetPassword, "Set Password"},
                            {CProjManager::CmdViewObject, "View Object"},
                            {CProjManager::CmdNewWorksheet, "New Form"},
                            {CProjManager::CmdOpenProject, "Open Project"},
                            {CProjManager::CmdNewProject, "New Project"}};

constexpr UINT kToolBarId = 59392;

} // namespace

BEGIN_MESSAGE_MAP(CProjManagerPane, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND(CProjManagerPane::CmdSetPassword, OnSetPassword)
    ON_UPDATE_COMMAND_UI(CProjManagerPane::CmdSetPassword, OnUpdateSetPassword)
END_MESSAGE_MAP()

CProjManagerPane::CProjManagerPane()
{
    for (size_t i = 0; i < std::size(kTips); ++i)
        m_tipTexts[i] = ProjectText(kTips[i].text);
}

CProjManagerPane::~CProjManagerPane()
{
    m_pManager.reset();
    m_pTree.reset();
}

BOOL CProjManagerPane::CreatePane(CWnd* parent)
{
    return Create("STATIC", "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(), parent, 0);
}

CProjManager* CProjManagerPane::GetManager()
{
    // GetTree calls this first, so the tree always receives a manager that already exists.
    if (!m_pManager)
        m_pManager = std::make_unique<CProjManager>();
    return m_pManager.get();
}

CProjTreeCtrl* CProjManagerPane::GetTree()
{
    if (!m_pTree)
        m_pTree = std::make_unique<CProjTreeCtrl>(GetManager());
    return m_pTree.get();
}

void CProjManagerPane::LoadRecent(LPCTSTR name) { GetManager()->LoadRecent(name); }

void CProjManagerPane::SaveRecent(LPCTSTR name) { GetManager()->SaveRecent(name); }

BOOL CProjManagerPane::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // Until the manager exists, commands go straight to the window.
    if (m_pManager && m_pManager->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

int CProjManagerPane::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    CProjTreeCtrl* tree = GetTree();
    CProjManager* manager = GetManager();
    // A failed tree creation returns -1 and aborts the window before the toolbar is built or the
    // tree is handed to the manager.
    if (!tree->CreateTree(this))
        return -1;
    CreatePaneToolBar(m_toolBar, this, kToolBarId, manager->GetMenuResource());
    manager->SetTree(tree);
    LoadRecent(nullptr);
    return 0;
}

void CProjManagerPane::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The toolbar takes a fixed strip at the top and the tree fills the rest; the height is
    // clamped at 0, so with cy 10 and a taller toolbar the tree gets height 0.
    if (m_toolBar.m_hWnd)
        m_toolBar.MoveWindow(0, 0, cx, ToolBarHeight);
    if (m_pTree && m_pTree->m_hWnd)
        m_pTree->SetWindowPos(nullptr, 0, ToolBarHeight, cx, std::max(cy - ToolBarHeight, 0),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// Reports the background as erased without painting anything, so only the child windows draw.
BOOL CProjManagerPane::OnEraseBkgnd(CDC*) { return TRUE; }

void CProjManagerPane::OnDestroy()
{
    // The recent list is saved first, while the projects are still open.
    SaveRecent(nullptr);
    if (m_pManager)
        m_pManager->CloseAll();
    CWnd::OnDestroy();
}

BOOL CProjManagerPane::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto* tip = reinterpret_cast<NMTTDISPINFO*>(header);
    UINT id = static_cast<UINT>(header->idFrom);
    // When a tip is registered by window handle, idFrom holds the HWND, so the control ID is read
    // from it.
    if (tip->uFlags & TTF_IDISHWND)
        id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    for (size_t i = 0; id && i < std::size(kTips); ++i)
        if (kTips[i].id == id) {
            // The text points into a member string, which stays alive as long as the pane; the
            // cast only fits the non-const field.
            tip->lpszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_tipTexts[i]));
            *result = 0;
            return TRUE;
        }
    return FALSE;
}

void CProjManagerPane::OnUpdateSetPassword(CCmdUI* cmdUI)
{
    CProjManager* manager = GetManager();
    const HTREEITEM caret = manager->GetCaretItem();
    // The command is enabled only when the caret is on a project item itself, and checked when
    // that project has a password.
    CProjOb* project = manager->IsProjectItemOfAny(caret) ? manager->FindProjectByItem(caret) : nullptr;
    cmdUI->Enable(project != nullptr);
    cmdUI->SetCheck(project && project->m_bHasPassword);
}

void CProjManagerPane::OnSetPassword()
{
    CProjOb* project = GetManager()->GetCaretProject();
    if (!project) {
        ::MessageBox(nullptr, "No Project selected!", nullptr, MB_OK);
        return;
    }
    // The same command toggles: it removes an existing password and otherwise adds one.
    if (project->m_bHasPassword)
        RemovePassword(*project);
    else
        AddPassword(*project);
}

void CProjManagerPane::RemovePassword(CProjOb& project)
{
    // The current password must be confirmed first; the tree is refreshed even if SetPassword
    // fails.
    if (!AskForProjectPassword(project.m_digest, project.m_name))
        return;
    if (project.SetPassword(CString(), FALSE))
        project.Save();
    project.RefreshTree(FALSE);
}

void CProjManagerPane::AddPassword(CProjOb& project)
{
    CString first, second;
    BOOL cancelled = FALSE;
    // The password is asked for twice, and cancelling either prompt leaves the project unchanged.
    CPasswordDlg().AskPassword(CString(), ProjectText("Select Password"), &cancelled, &first);
    if (cancelled)
        return;
    CPasswordDlg().AskPassword(CString(), ProjectText("Verify Password"), &cancelled, &second);
    if (cancelled)
        return;
    if (first != second) {
        ::MessageBox(nullptr, ProjectText("Entered Passwords don't match!"), ProjectText("Passwords differ!"), MB_OK);
        return;
    }
    // Saved only when SetPassword reports success.
    if (project.SetPassword(first, TRUE))
        project.Save();
    project.RefreshTree(FALSE);
}
