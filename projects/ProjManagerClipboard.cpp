/*
 * Implements a one-slot project clipboard, desktop shortcuts and project icons. Copy records
 * either a member's path and title or a project's file path. Cut copies and then removes the
 * member, or marks the project as cut. Insert uses whatever is recorded at the caret's project,
 * then empties the slot and saves every project. A project that closes or moves clears a cut that
 * refers to it through ForgetProject. The icon commands load or edit the caret project's icon and
 * write its project file at once.
 */
#include "projects/ProjManager.h"

#include "projects/CatalogueText.h"
#include "projects/ProjTreeCtrl.h"
#include "projects/ProjectHelpers.h"
#include "projects/ProjectHost.h"
#include "projects/ProjectRecord.h"

#include "imaging/BadBitmapReport.h"
#include "imaging/Dib.h"
#include "paint/PaintEditors.h"
#include "platform/core/File.h"
#include "platform/core/System.h"
#include "platform/ole/ShellLink.h"
#include "platform/sys/FileCopy.h"
#include "platform/sys/Shell.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/UiApi.h"

namespace {

// Creates a .lnk file through the shell's IShellLink and IPersistFile COM interfaces. COM is
// uninitialised only when this call initialised it, and the result is TRUE only if every step
// succeeded.
BOOL CreateShortcut(LPCTSTR target, LPCTSTR arguments, LPCTSTR linkPath, LPCTSTR folder, LPCTSTR iconPath, int show)
{
    const bool initialised = SUCCEEDED(CoInitialize(nullptr));
    IShellLinkA* link = nullptr;
    BOOL done = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                           reinterpret_cast<LPVOID*>(&link)));
    if (done) {
        IPersistFile* file = nullptr;
        done = SUCCEEDED(link->SetPath(target)) && SUCCEEDED(link->SetArguments(arguments)) &&
               SUCCEEDED(link->SetWorkingDirectory(folder)) && SUCCEEDED(link->SetIconLocation(iconPath, 0)) &&
               SUCCEEDED(link->SetShowCmd(show)) &&
               SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<LPVOID*>(&file)));
        if (done) {
            done = SUCCEEDED(file->Save(linkPath, TRUE)) && SUCCEEDED(file->SaveCompleted(linkPath));
            file->Release();
        }
        link->Release();
    }
    if (initialised)
        CoUninitialize();
    return done;
}

// A free name "Copy of <title>.trn", "Copy 1 of <title>.trn" ... in the folder.
CString CopyName(const CString& folder, const CString& title)
{
    CString path = folder + "/Copy of " + title + ".trn";
    // For example, if "Copy of A.trn" and "Copy 1 of A.trn" both exist, "Copy 2 of A.trn" is
    // returned.
    for (int number = 1; GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; ++number)
        path.Format("%s/Copy %i of %s.trn", static_cast<LPCTSTR>(folder), number, static_cast<LPCTSTR>(title));
    return path;
}

// The open-file dialog starts in the program's icon folder; the current folder survives it.
CString ChooseIconFile()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                       IconFilesFilter());
    const CString icons = GetProjectHost().GetProgramFolder() + "/Icons";
    dialog.m_ofn.lpstrInitialDir = icons;
    char current[MAX_PATH] = {};
    // The dialog can change the process's current folder, so the folder is saved before the dialog
    // and restored after it.
    const bool saved = _getcwd(current, MAX_PATH) != nullptr;
    const INT_PTR answer = dialog.DoModal();
    if (saved)
        _chdir(current);
    return answer == IDOK ? dialog.GetPathName() : CString();
}

} // namespace

void CProjManager::ClearClipboard()
{
    m_bProjectOnClipboard = m_bCut = m_bEntryOnClipboard = FALSE;
    m_pCutProject = nullptr;
    m_copiedProjectPath.Empty();
}

void CProjManager::ForgetProject(const CProjOb& project)
{
    // The slot is dropped when the cut points at this project, or when IsSubprojectOf reports this
    // project under the cut one.
    if (m_pCutProject && (m_pCutProject == &project || project.IsSubprojectOf(m_pCutProject)))
        ClearClipboard();
}

// The source folder is copied under the target's folder, named by the source's file title. The
// existing subprojects are forgotten and rebuilt from a folder scan, so the copy appears as one of
// them.
void CProjManager::CopyProjectInto(CProjOb& target, const CString& projectFile)
{
    const CString copy = target.GetFolder() + "/" + FileTitleOf(projectFile);
    CopyFolderTree(FolderOf(projectFile), copy);
    KeepOutsideMembersOfCopy(FolderOf(projectFile), copy);
    for (const auto& sub : target.m_subprojects)
        ForgetProject(*sub);
    target.m_subprojects.clear();
    target.ScanSubprojects(target.GetFolder(), target.m_hItem);
    target.RefreshTree(FALSE);
}

// Copy runs first, so the slot holds the member before it leaves its project. A project is not
// removed here; it is marked as cut and is moved on insert.
void CProjManager::OnCut()
{
    const HTREEITEM item = GetCaretItem();
    const BOOL member = IsMemberItemOfAny(item);
    OnCopy();
    if (member) {
        if (CProjOb* project = FindProjectOfMember(item))
            project->RemoveMemberByItem(item);
    } else if (m_bProjectOnClipboard) {
        m_bCut = TRUE;
        m_pCutProject = FindProjectByItem(item);
    }
}

void CProjManager::OnCopy()
{
    const HTREEITEM item = GetCaretItem();
    if (CProjOb* owner = FindProjectOfMember(item)) {
        const int index = owner->IndexOfMemberItem(item);
        // A link keeps its identifier as stored, while a file gets its full path from
        // GetMemberPath.
        m_entryPath = ParseUrlIdent(owner->m_paths[index], nullptr) ? owner->m_paths[index] : owner->GetMemberPath(index);
        m_entryTitle = owner->m_titles[index];
        m_bEntryOnClipboard = TRUE;
        m_bProjectOnClipboard = m_bCut = FALSE;
        m_pCutProject = nullptr;
        return;
    }
    if (CProjOb* project = FindProjectByItem(item)) {
        m_copiedProjectPath = project->m_filePath;
        m_bProjectOnClipboard = TRUE;
        m_bEntryOnClipboard = m_bCut = FALSE;
        m_pCutProject = nullptr;
    }
}

void CProjManager::OnInsert()
{
    const HTREEITEM caret = GetCaretItem();
    CProjOb* target = FindProjectByItem(caret);
    // A cut project is moved by dropping its item on the caret. A copied project is duplicated
    // into the caret's project unless a project of that name is already there. A link, or an entry
    // whose title contains a dot, is listed again as it is; any other file is first copied under a
    // free name. When none of these applies, the slot is kept.
    if (m_bProjectOnClipboard && m_bCut && m_pCutProject && m_pTree && m_pCutProject->m_hItem) {
        m_pTree->DropItem(m_pCutProject->m_hItem, caret);
    } else if (m_bProjectOnClipboard && !m_copiedProjectPath.IsEmpty() && target) {
        const CString name = FileTitleOf(m_copiedProjectPath);
        const CString file = target->GetFolder() + "/" + name + "/" + name + ".prj";
        if (FileExists(file)) {
            ::MessageBox(nullptr, "Project already exists!", "Error", MB_OK);
            return;
        }
        CopyProjectInto(*target, m_copiedProjectPath);
    } else if (m_bEntryOnClipboard && target) {
        if (ParseUrlIdent(m_entryPath, nullptr) || m_entryTitle.Find('.') >= 0) {
            target->InsertMemberAt(m_entryTitle, m_entryPath, caret);
        } else {
            const CString copy = CopyName(target->GetFolder(), m_entryTitle);
            if (CopyFile(m_entryPath, copy, FALSE))
                target->InsertMemberAt(m_entryTitle, copy, caret);
        }
    } else {
        return;
    }
    // After any insert the slot is emptied, so a cut moves only once.
    ClearClipboard();
    SaveAll();
}

void CProjManager::OnCreateDesktopLink()
{
    CProjOb* project = FindProjectByItem(GetCaretItem());
    // Only a project's own item, not a member or folder item, gets a shortcut.
    if (!project || project->m_hItem != GetCaretItem())
        return;
    char desktop[MAX_PATH] = {};
    if (!SHGetSpecialFolderPath(nullptr, desktop, CSIDL_DESKTOP, FALSE))
        return;
    // The link goes on the desktop and opens the project file, with the project's folder as
    // working folder and the program's project icon.
    const CString link = CString(desktop) + "/" + ProjectText("Project") + " " + project->m_name + ".lnk";
    const CString icon = GetProjectHost().GetProgramFolder() + "/Icons/project.ico";
    CreateShortcut(project->m_filePath, "", link, project->GetFolder(), icon, SW_SHOW);
}

void CProjManager::OnLoadIcon()
{
    CProjOb* project = GetCaretProject();
    if (!project)
        return;
    const CString path = ChooseIconFile();
    if (path.IsEmpty())
        return;
    PictureRefusal why;
    // A picture the loader refuses is reported with its reason, and the project file is not
    // rewritten.
    if (!project->LoadIconFile(path, &why)) {
        ReportBadBitmap(path, why);
        return;
    }
    project->SaveToFile(project->m_filePath);
}

void CProjManager::OnEditIcon()
{
    CProjOb* project = GetCaretProject();
    if (!project || !project->m_iconImage)
        return;
    // The editor works on copies, so cancelling leaves the project's icon untouched. Accepted
    // images are applied at 16 pixels and saved.
    CDib image, mask;
    image.CopyFrom(project->m_iconImage.get());
    if (project->m_iconMask)
        mask.CopyFrom(project->m_iconMask.get());
    if (!RunIconEditor(image, mask, m_pTree ? m_pTree->GetTopLevelParent() : nullptr))
        return;
    project->SetIconFromImage(image, &mask, 16);
    project->SaveToFile(project->m_filePath);
}
