/*
 * Gives project code the shell's path and folder functions, and opens project documents through
 * the running application. When the application object is a CHyperApp, its project form and its
 * edit and run openings are used; otherwise the base CProjectHost versions run. The frame is found
 * through the main window, so ShowProjectPane does nothing before one exists.
 */
#include "shell/ShellProjectHost.h"

#include "shell/HyperApp.h"
#include "shell/MainFrame.h"
#include "shell/Settings.h"
#include "platform/ui/WinApp.h"

CString CShellProjectHost::MakeAbsolutePath(const CString& folder, const CString& path) const
{
    return ::MakeAbsolutePath(folder, path);
}

CString CShellProjectHost::GetProgramFolder() const { return ::GetProgramFolder(); }

CString CShellProjectHost::GetProjectFolder() const { return ::GetProjectFolder(); }

void CShellProjectHost::ShowProjectPane() const
{
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        frame->ShowProjManagerPane();
}

namespace {

CHyperApp* HyperApp() { return dynamic_cast<CHyperApp*>(AfxGetApp()); }

} // namespace

BOOL CShellProjectHost::CreateDocument(const CString& path) const
{
    CHyperApp* app = HyperApp();
    return app ? app->CreateProjectForm(path) : CProjectHost::CreateDocument(path);
}

BOOL CShellProjectHost::OpenDocument(const CString& path) const
{
    CHyperApp* app = HyperApp();
    // A null document from the application counts as failure.
    return app ? app->OpenDocumentForEdit(path) != nullptr : CProjectHost::OpenDocument(path);
}

BOOL CShellProjectHost::RunDocument(const CString& path) const
{
    CHyperApp* app = HyperApp();
    return app ? app->OpenDocumentForRun(path) != nullptr : CProjectHost::RunDocument(path);
}
