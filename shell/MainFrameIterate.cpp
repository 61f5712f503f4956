/*
 * Runs through the active project's member worksheets, loading each existing file once into a
 * throwaway document and view, while a status-bar progress bar counts every entry.
 */
#include "shell/MainFrame.h"

#include "View/MyDoc.h"
#include "View/MyView.h"
#include "objects/HyperObArray.h"
#include "projects/ProjManager.h"
#include "projects/ProjManagerPane.h"
#include "projects/ProjOb.h"
#include "platform/core/File.h"
#include "platform/ui/CmdUI.h"

#include <memory>

// Null when the project pane, its manager or an active project is missing.
CProjOb* CMainFrame::GetRootProject() const
{
    CProjManagerPane* pane = GetProjManagerPane();
    CProjManager* manager = pane ? pane->GetManager() : nullptr;
    return manager ? manager->GetActiveProject() : nullptr;
}

// Every member worksheet that is still there is read once, with the progress in the status bar.
void CMainFrame::OnIterateWorksheet()
{
    CProjOb* project = GetRootProject();
    if (!project)
        return;
    const int count = static_cast<int>(project->m_entries.size());
    BeginProgress(0, count, 1, 0);
    for (int i = 0; i < count; ++i) {
        const CString path = project->GetMemberPath(i);
        CFileStatus status;
        // Missing files are skipped but still stepped, so the bar reaches the count.
        if (CFile::GetStatus(path, status)) {
            auto document = std::make_unique<CMyDoc>();
            auto view = std::make_unique<CMyView>();
            // Declared last, so destroyed first: the loaded objects go before the view and
            // document they were read with.
            std::unique_ptr<CHyperObArray> loaded(view->LoadObjectsFromFile(path, document.get()));
        }
        StepProgress();
    }
    EndProgress();
}

void CMainFrame::OnUpdateIterateWorksheet(CCmdUI* cmdUI)
{
    const CProjOb* project = GetRootProject();
    // Enabled when the project has any entries or subprojects.
    cmdUI->Enable(project && (!project->m_entries.empty() || !project->m_subprojects.empty()));
}
