/*
 * Supplies the default answers of CProjectHost, reached through GetProjectHost, from the
 * framework's application object. Creating and closing all documents go through the first
 * registered document template. Closing one path, retitling and moving walk every open document of
 * every template and match paths without regard to case. A move also rewrites the recent-file list
 * so it names the new file.
 */
#include "projects/ProjectHost.h"

#include "objects/ShellServices.h"
#include "objects/ViewSettings.h"
#include "platform/core/HostSlot.h"
#include "platform/core/System.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <vector>

namespace {

HostSlot<CProjectHost> g_host;

CDocTemplate* MainTemplate()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    POSITION pos = app->GetFirstDocTemplatePosition();
    // The first template registered with the application counts as the main one.
    return pos ? app->GetNextDocTemplate(pos) : nullptr;
}

template <class Visit>
void ForEachDocument(Visit visit)
{
    CWinApp* app = AfxGetApp();
    // Without an application nothing is visited.
    for (POSITION t = app ? app->GetFirstDocTemplatePosition() : nullptr; t;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(t);
        for (POSITION d = docTemplate->GetFirstDocPosition(); d;)
            visit(docTemplate->GetNextDoc(d));
    }
}

// The recent list names a renamed file by its new name, in its place, so reopening it finds it.
void RenameInRecentList(const CString& oldPath, const CString& newPath)
{
    CWinApp* app = AfxGetApp();
    CRecentFileList* recent = app ? app->m_pRecentFileList : nullptr;
    if (!recent || oldPath == newPath)
        return;
    int at = 0;
    // Example: a list "A", "B", "c" renamed from "a" to "B" puts "B" in place of "A", then removes
    // the old "B", leaving "B", "c".
    while (at < recent->GetSize() && (*recent)[at].CompareNoCase(oldPath) != 0)
        ++at;
    if (at == recent->GetSize())
        return;
    (*recent)[at] = newPath;
    // Going down from the end, removals above `at` do not move it, and once below it the renamed
    // entry is never reached again.
    for (int i = recent->GetSize() - 1; i >= 0; --i)
        if (i != at && (*recent)[i].CompareNoCase(newPath) == 0)
            recent->Remove(i);
    recent->WriteList();
}

} // namespace

CProjectHost& GetProjectHost() { return g_host.Get(); }

void SetProjectHost(CProjectHost* host) { g_host.Set(host); }

CString ProjectText(LPCTSTR key) { return GetShellServices().GetLanguageText(key); }

CString CProjectHost::MakeAbsolutePath(const CString& folder, const CString& path) const
{
    // Example: folder "P" and "a.frm" give "P/a.frm"; "/x.frm", or any path with an empty folder,
    // comes back unchanged.
    if (path.Left(1) == "/" || folder.IsEmpty())
        return path;
    return folder + "/" + path;
}

CString CProjectHost::GetProgramFolder() const
{
    char module[1024] = {};
    GetModuleFileName(nullptr, module, sizeof module);
    const CString path(module);
    // Only '/' is looked for; a name without it gives an empty folder.
    return path.Left(std::max(path.ReverseFind('/'), 0));
}

CString CProjectHost::GetProjectFolder() const
{
    char current[260] = {};
    // A failing getcwd gives "./Project".
    return CString(_getcwd(current, sizeof current) ? current : ".") + "/Project";
}

void CProjectHost::SetCurrentFolder(const CString& folder) const { GetViewSettings().m_documentFolder = folder; }

CString CProjectHost::MainDocumentFilter() const
{
    CWinApp* app = AfxGetApp();
    CDocTemplate* docTemplate = MainTemplate();
    return (app && docTemplate ? FileFilter::ForTemplates(*app, docTemplate) : FileFilter::AllFiles()).c_str();
}

BOOL CProjectHost::CloseAllDocuments() const
{
    CDocTemplate* docTemplate = MainTemplate();
    if (!docTemplate)
        return TRUE;
    // A cancelled save question closes nothing.
    if (!docTemplate->SaveAllModified())
        return FALSE;
    docTemplate->CloseAllDocuments(FALSE);
    return TRUE;
}

BOOL CProjectHost::CreateDocument(const CString& path) const
{
    CDocTemplate* docTemplate = MainTemplate();
    // OpenDocumentFile with no path makes a new empty document, which DoSave then writes to
    // `path`.
    CDocument* document = docTemplate ? docTemplate->OpenDocumentFile(nullptr) : nullptr;
    return document && document->DoSave(path);
}

BOOL CProjectHost::OpenDocument(const CString& path) const
{
    CWinApp* app = AfxGetApp();
    return app && app->OpenDocumentFile(path);
}

BOOL CProjectHost::RunDocument(const CString& path) const { return OpenDocument(path); }

BOOL CProjectHost::CloseDocument(const CString& path) const
{
    std::vector<CDocument*> matching;
    // Matches are collected before any is closed, since closing takes a document out of the lists
    // being walked.
    ForEachDocument([&](CDocument* document) {
        if (document->GetPathName().CompareNoCase(path) == 0)
            matching.push_back(document);
    });
    for (CDocument* document : matching) {
        // Stops at the first cancel; documents closed before it stay closed.
        if (!document->SaveModified())
            return FALSE;
        document->OnCloseDocument();
    }
    return TRUE;
}

void CProjectHost::RetitleDocuments(const CString& path, const CString& title) const
{
    ForEachDocument([&](CDocument* document) {
        if (document->GetPathName().CompareNoCase(path) == 0)
            document->SetTitle(title);
    });
}

void CProjectHost::MoveDocuments(const CString& oldPath, const CString& newPath, const CString& title) const
{
    RenameInRecentList(oldPath, newPath);
    ForEachDocument([&](CDocument* document) {
        if (document->GetPathName().CompareNoCase(oldPath) != 0)
            return;
        // FALSE keeps SetPathName from adding the path to the recent list, which
        // RenameInRecentList has already updated.
        document->SetPathName(newPath, FALSE);
        document->SetTitle(title);
    });
}
