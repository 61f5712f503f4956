/*
 * Connects documents to the project open in the main frame, and opens documents in edit or run
 * mode. One adapter object at file scope is handed to the document layer by InstallProjectAccess
 * and taken back by RemoveProjectAccess. It looks up the current project through the application
 * and the main frame on every call, so it also works while no project is open. The two opening
 * methods use the standard open and then send CmdEditView to the document's frame only when the
 * frame is not already in the wanted mode.
 */
#include "shell/HyperApp.h"

#include "View/HyperFrame.h"
#include "View/HyperProjDoc.h"
#include "objects/HyperFrameOb.h"
#include "projects/ProjOb.h"
#include "projects/ProjectHelpers.h"
#include "shell/MainFrame.h"
#include "shell/VantrelApp.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace {

CHyperFrame* FrameOf(CDocument* document)
{
    // A null document or a document without views gives null. Only the frame of the first view is
    // checked.
    POSITION pos = document ? document->GetFirstViewPosition() : nullptr;
    CView* view = pos ? document->GetNextView(pos) : nullptr;
    return view ? dynamic_cast<CHyperFrame*>(view->GetParentFrame()) : nullptr;
}

CHyperApp* GetHyperApp() { return dynamic_cast<CHyperApp*>(AfxGetApp()); }

// The documents reach the current project through the application.
class CAppDocumentProject : public CDocumentProject {
public:
    BOOL HasCurrentProject() const override { return Project() != nullptr; }

    // The project stores the path relative to its own file. With no project open, the call does
    // nothing.
    void AddDocument(const CString& path) const override
    {
        if (CProjOb* project = Project())
            project->AddDocument(MakeRelativePath(path, project->m_filePath));
    }

    // Only the member that is this very file is refreshed: a member of another folder that
    // merely shares the file name keeps its own path.
    void DocumentSaved(const CString& path) const override
    {
        if (CProjOb* project = Project(); project && MemberIndexOf(*project, path) >= 0)
            project->RenameDocument(path, MakeRelativePath(path, project->m_filePath));
    }

private:
    // Member paths are compared in full and ignoring case. The result is -1 when no member
    // matches.
    static int MemberIndexOf(const CProjOb& project, const CString& path)
    {
        for (int i = 0; i < project.MemberCount(); ++i)
            if (project.GetMemberPath(i).CompareNoCase(path) == 0)
                return i;
        return -1;
    }

    // Each call asks again, so the result follows the project that is open at that moment.
    static CProjOb* Project()
    {
        CHyperApp* app = GetHyperApp();
        return app ? app->GetCurrentProject() : nullptr;
    }
};

// Lives for the whole run, so the pointer given by InstallProjectAccess stays valid until
// RemoveProjectAccess.
CAppDocumentProject g_documentProject;

} // namespace

void CHyperApp::InstallProjectAccess() { SetDocumentProject(&g_documentProject); }

void CHyperApp::RemoveProjectAccess() { SetDocumentProject(nullptr); }

CDocument* CHyperApp::OpenDocumentForEdit(LPCTSTR path)
{
    // The flag is set only while the standard open runs, so code called during the open can tell
    // an edit opening from a run opening.
    m_openingForEdit = TRUE;
    CDocument* document = CWinApp::OpenDocumentFile(path);
    m_openingForEdit = FALSE;
    CHyperFrame* frame = FrameOf(document);
    if (frame && !frame->IsEditMode())
        frame->SendMessage(WM_COMMAND, CmdEditView);
    return document;
}

CDocument* CHyperApp::OpenDocumentForRun(LPCTSTR path)
{
    CDocument* document = CWinApp::OpenDocumentFile(path);
    CHyperFrame* frame = FrameOf(document);
    if (frame && frame->IsEditMode())
        frame->SendMessage(WM_COMMAND, CmdEditView);
    return document;
}

BOOL CHyperApp::CreateProjectForm(const CString& path)
{
    // A new untitled document is made from the main template; with no template or a failed
    // creation, the result is FALSE and nothing is saved.
    CDocument* document = m_pMainTemplate ? m_pMainTemplate->OpenDocumentFile(nullptr, TRUE) : nullptr;
    if (!document)
        return FALSE;
    // The name starts after the last slash of either kind: "C:\Forms\Start.hyp" gives "Start.hyp".
    // A path with no slash gives -1, so the whole path is used.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const CString name = path.Mid(slash + 1);
    if (CHyperFrame* frame = FrameOf(document); frame && frame->GetFrameObject())
        frame->GetFrameObject()->SetTitle(name);
    document->SetTitle(name);
    // The result is the save's: FALSE when writing to the path fails.
    return document->DoSave(path, TRUE);
}

CProjOb* CHyperApp::GetCurrentProject() const
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetRootProject() : nullptr;
}
