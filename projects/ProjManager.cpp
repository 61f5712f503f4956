/*
 * Holds the list of open top-level projects and the index of the active one, and keeps the tree's
 * bold and expanded marks in step with that index. Opening and creating a project follow the same
 * order: it is attached to the tree, pushed into the list, and only then loaded or saved, so a
 * failure can take it off again. Lookups from a tree item to a project search every top-level
 * project and, through the project's own finders, its subprojects. A subproject lives on disk as a
 * folder holding a .prj file of the same name inside its parent's folder. Renames move the files
 * first and then update every project that lists them.
 */
#include "projects/ProjManager.h"

#include "projects/MarkerDlg.h"
#include "projects/OpenProjectDlg.h"
#include "projects/ProjTreeCtrl.h"
#include "projects/ProjectHelpers.h"
#include "projects/ProjectHost.h"
#include "projects/ProjectIcons.h"

#include "platform/core/System.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/ImageList.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

namespace {

// One default subproject of a new project: its name, translated through ProjectText, and its icon
// resource.
struct SubprojectRow {
    const char* name;
    UINT icon;
};

constexpr SubprojectRow kDefaultSubprojects[] = {
    {"General", 360}, {"Notices", 363}, {"Team", 362}, {"Technics", 364}};

// The icon a subproject gets when CreateSubproject is given none.
constexpr UINT kSubprojectIcon = 360;

// Follows active-subproject indices downward. A negative index gives null. Otherwise a chain found
// in a child wins, and when several children have one, the last child wins. Only when no child has
// a chain is this project's own active subproject returned. An index past the end gives null.
CProjOb* DeepestActive(const CProjOb& project)
{
    if (project.m_nActiveSub < 0)
        return nullptr;
    CProjOb* last = nullptr;
    for (const auto& sub : project.m_subprojects)
        if (CProjOb* found = DeepestActive(*sub))
            last = found;
    if (last)
        return last;
    const auto index = static_cast<size_t>(project.m_nActiveSub);
    return index < project.m_subprojects.size() ? project.m_subprojects[index].get() : nullptr;
}

// Depth-first search for the project whose subproject list holds child. It gives null for a
// top-level project or for a project that is not in the list.
CProjOb* ParentIn(CProjOb& project, const CProjOb* child)
{
    for (const auto& sub : project.m_subprojects) {
        if (sub.get() == child)
            return &project;
        if (CProjOb* found = ParentIn(*sub, child))
            return found;
    }
    return nullptr;
}

} // namespace

// Builds one 16x16 masked image list per marker group. A bitmap that fails to load still leaves
// its group with a created, empty list.
CProjManager::CProjManager()
{
    for (const MarkerGroupRow& row : kMarkerGroups) {
        HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
        ImageList_SetBkColor(list, RGB(255, 255, 255));
        if (HBITMAP bitmap = LoadBitmapResource(row.bitmap)) {
            ImageList_AddMasked(list, bitmap, row.mask);
            DeleteObject(bitmap);
        }
        // Indexed by the row's group value, so each group must lie below MarkerGroupCount, the
        // size of the array.
        m_markerImages[static_cast<size_t>(row.group)] = list;
    }
    m_memberMenu.LoadMenu(MemberMenu);
    m_projectMenu.LoadMenu(ProjectMenu);
}

CProjManager::~CProjManager()
{
    m_projects.clear();
    for (HIMAGELIST list : m_markerImages)
        if (list)
            ImageList_Destroy(list);
}

std::unique_ptr<CProjOb> CProjManager::CreateProject()
{
    return std::make_unique<CProjOb>(LoadProjectIcon(ProjectIcon));
}

void CProjManager::GetMemberTitle(CString& out, LPCTSTR path)
{
    out = MemberFileTitle(path, m_bKeepExtensions);
}

// Any index outside 0..count-1, including -1 for no active project, gives null.
CProjOb* CProjManager::GetProject(int index) const
{
    return index >= 0 && index < ProjectCount() ? m_projects[static_cast<size_t>(index)].get() : nullptr;
}

// An active subproject chain under any top-level project takes precedence over the active
// top-level project. The first top-level project in list order that has such a chain wins.
CProjOb* CProjManager::GetActiveProject() const
{
    for (const auto& project : m_projects)
        if (CProjOb* found = DeepestActive(*project))
            return found;
    return GetProject(m_nActive);
}

// The old project's item loses bold and collapses before m_nActive changes; the new one is bolded,
// expanded and selected. An index with no project, such as -1, only clears the old mark. Tree work
// is skipped when there is no tree or the project has no item yet.
void CProjManager::SetActive(int index)
{
    CTreeCtrl* tree = m_pTree;
    if (CProjOb* old = GetProject(m_nActive); old && tree && old->m_hItem) {
        tree->SetItemState(old->m_hItem, 0, TVIS_BOLD);
        tree->Expand(old->m_hItem, TVE_COLLAPSE);
    }
    m_nActive = index;
    if (CProjOb* now = GetProject(index); now && tree && now->m_hItem) {
        tree->SetItemState(now->m_hItem, TVIS_BOLD, TVIS_BOLD);
        tree->Expand(now->m_hItem, TVE_EXPAND);
        tree->SelectItem(now->m_hItem);
    }
}

// Climbs to the item's root ancestor and returns the index of the top-level project that owns that
// root, so any item inside a project maps to that project's index. It gives -1 for null, for no
// tree, or for a root no project owns.
int CProjManager::IndexOfItem(HTREEITEM item) const
{
    if (!item || !m_pTree)
        return -1;
    while (HTREEITEM parent = m_pTree->GetParentItem(item))
        item = parent;
    for (int i = 0; i < ProjectCount(); ++i)
        if (m_projects[static_cast<size_t>(i)]->m_hItem == item)
            return i;
    return -1;
}

CProjOb* CProjManager::FindProjectOfMember(HTREEITEM item) const
{
    for (const auto& project : m_projects)
        if (CProjOb* found = project->FindByMemberItem(item))
            return found;
    return nullptr;
}

// Tries, in order: a member item, then a project or subproject item, then a folder item whose
// parent is a project's item and which is that project's m_hMemberParent.
CProjOb* CProjManager::FindProjectByItem(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    if (CProjOb* owner = FindProjectOfMember(item))
        return owner;
    for (const auto& project : m_projects)
        if (CProjOb* found = project->FindByItem(item))
            return found;
    // The folder item of a project stands for its project.
    if (m_pTree)
        if (HTREEITEM parent = m_pTree->GetParentItem(item))
            for (const auto& project : m_projects)
                if (CProjOb* found = project->FindByItem(parent); found && found->m_hMemberParent == item)
                    return found;
    return nullptr;
}

CProjOb* CProjManager::FindParentOf(const CProjOb* project) const
{
    for (const auto& top : m_projects)
        if (CProjOb* found = ParentIn(*top, project))
            return found;
    return nullptr;
}

BOOL CProjManager::IsProjectItemOfAny(HTREEITEM item) const
{
    for (const auto& project : m_projects)
        if (project->IsProjectItem(item))
            return TRUE;
    return FALSE;
}

BOOL CProjManager::IsMemberItemOfAny(HTREEITEM item) const
{
    return FindProjectOfMember(item) != nullptr;
}

HTREEITEM CProjManager::GetCaretItem() const
{
    return m_pTree && m_pTree->m_hWnd ? m_pTree->GetSelectedItem() : nullptr;
}

CProjOb* CProjManager::GetCaretProject() const
{
    return FindProjectByItem(GetCaretItem());
}

// A null path shows the open dialog, seeded with the active project. A cancelled or empty choice
// returns FALSE before anything is added to the list.
BOOL CProjManager::OpenProject(LPCTSTR path)
{
    std::unique_ptr<CProjOb> project = CreateProject();
    CString chosen(path ? path : "");
    if (!path) {
        COpenProjectDlg dialog(GetActiveProject());
        if (dialog.DoModal() != IDOK || dialog.m_resultPath.IsEmpty())
            return FALSE;
        chosen = dialog.m_resultPath;
    }
    // The project is attached and pushed before loading. A failed load closes it and pops it
    // again, which leaves the list as it was.
    project->AttachToTree(this, m_pTree, m_bShowFolders, TVI_ROOT);
    CProjOb& opened = *project;
    m_projects.push_back(std::move(project));
    if (!opened.LoadProject(chosen)) {
        opened.Close();
        m_projects.pop_back();
        return FALSE;
    }
    if (m_pTree && opened.m_hItem) {
        // A password-protected project shows the locked image instead of its own.
        const int image = opened.m_bHasPassword ? CProjOb::LockedImage : opened.m_nImage;
        m_pTree->SetItemImage(opened.m_hItem, image, image);
        m_pTree->SetItemState(opened.m_hItem, TVIS_BOLD, TVIS_BOLD);
    }
    // In single-project mode the previously active project closes only after the new one has
    // loaded. If that close is refused, both projects stay open.
    if (m_bSingleProject && GetProject(m_nActive))
        CloseProject(m_nActive);
    // The new project's index is searched for again, because closing the old project may have
    // shifted it.
    for (int i = 0; i < ProjectCount(); ++i)
        if (m_projects[static_cast<size_t>(i)].get() == &opened)
            SetActive(i);
    return TRUE;
}

// An index of -1 means the active project. Closing the active project first asks the host to close
// all documents, and a refusal stops the close. Afterwards the project now at the same index, or
// else the last one, becomes active. Closing a project before the active one lowers the active
// index by one. For example, with three projects and active index 2, closing 0 makes m_nActive 1.
BOOL CProjManager::CloseProject(int index)
{
    if (index == -1)
        index = m_nActive;
    if (!GetProject(index))
        return FALSE;
    const bool active = index == m_nActive;
    if (active && !GetProjectHost().CloseAllDocuments())
        return FALSE;
    ClearClipboard();
    RemoveProjectAt(index);
    if (active) {
        // Reset first, so SetActive does not unbold the project that has just moved into this
        // index. With no projects left, min(index, -1) gives -1.
        m_nActive = -1;
        SetActive(std::min(index, ProjectCount() - 1));
    } else if (index < m_nActive) {
        --m_nActive;
    }
    return TRUE;
}

void CProjManager::RemoveProjectAt(int index)
{
    // Taken out of the list before it is closed, so the list never holds a closed project, and
    // ForgetProject can still compare it with the cut project.
    std::unique_ptr<CProjOb> project = std::move(m_projects[static_cast<size_t>(index)]);
    m_projects.erase(m_projects.begin() + index);
    ForgetProject(*project);
    project->Close();
}

// A project whose close is refused is removed anyway, without the documents question, so each pass
// shrinks the list and the loop ends.
void CProjManager::CloseAll()
{
    while (ProjectCount() > 0)
        if (!CloseProject(0))
            RemoveProjectAt(0);
    m_nActive = -1;
}

// In single-project mode the active project must close first, and a refused close cancels the
// command. A first save that fails closes the new project and returns FALSE. Otherwise the default
// subprojects are created in its folder, and it is saved again, marked expanded, before it joins
// the list and becomes active.
BOOL CProjManager::NewProject()
{
    if (m_bSingleProject && GetProject(m_nActive) && !CloseProject(m_nActive))
        return FALSE;
    std::unique_ptr<CProjOb> project = CreateProject();
    project->AttachToTree(this, m_pTree, m_bShowFolders, TVI_ROOT);
    if (!project->Save()) {
        project->Close();
        return FALSE;
    }
    _mkdir(project->GetFolder());
    for (const SubprojectRow& row : kDefaultSubprojects)
        CreateSubproject(*project, project->m_hItem, LoadProjectIcon(row.icon), ProjectText(row.name));
    project->m_bExpanded = TRUE;
    project->Save();
    m_projects.push_back(std::move(project));
    SetActive(ProjectCount() - 1);
    return TRUE;
}

// If the name is empty, or its .prj file or folder already exists, the translated "Untitled"
// followed by a number is tried, from subproject count + 1 upward, until neither the file nor the
// folder exists. For example, with two subprojects and a clash, Untitled3 is tried first.
CProjOb* CProjManager::CreateSubproject(CProjOb& project, HTREEITEM parent, HICON icon, CString name)
{
    const CString folder = project.GetFolder();
    auto fileOf = [&folder](const CString& n) { return folder + "/" + n + "/" + n + ".prj"; };
    if (name.IsEmpty() || FileExists(fileOf(name)) || GetFileAttributes(folder + "/" + name) != INVALID_FILE_ATTRIBUTES) {
        for (int number = static_cast<int>(project.m_subprojects.size()) + 1;; ++number) {
            name.Format("%s%d", static_cast<LPCTSTR>(ProjectText("Untitled")), number);
            if (!FileExists(fileOf(name)) && GetFileAttributes(folder + "/" + name) == INVALID_FILE_ATTRIBUTES)
                break;
        }
    }
    project.m_subprojects.push_back(std::make_unique<CProjOb>());
    CProjOb& sub = *project.m_subprojects.back();
    sub.m_pParent = &project;
    sub.m_name = name;
    sub.m_itemCaption = LoadProjectString(CProjOb::ProjectCaption) + "(" + name + ")";
    sub.m_filePath = fileOf(name);
    sub.AttachToTree(this, m_pTree, FALSE, parent);
    _mkdir(folder + "/" + name);
    // The given icon goes to the subproject and is then destroyed here, so the caller must not use
    // it afterwards. A null icon falls back to kSubprojectIcon.
    sub.SetIcon(icon ? icon : LoadProjectIcon(kSubprojectIcon));
    if (icon)
        DestroyIcon(icon);
    // A subproject of a password-protected project gets the same digest as its parent.
    if (project.m_bHasPassword) {
        sub.m_digest = project.m_digest;
        sub.m_bHasPassword = TRUE;
    }
    sub.SaveToFile(sub.m_filePath);
    project.RefreshTree(FALSE);
    return &sub;
}

void CProjManager::SetShowFolders(BOOL show)
{
    m_bShowFolders = show;
    for (const auto& project : m_projects)
        project->RefreshTree(show);
}

BOOL CProjManager::RenameMemberFile(const CString& memberPath, const CString& newName)
{
    // The new name keeps the member's folder and gets the .trn extension. An existing target stops
    // the rename, and the message appears only when the path actually changed.
    const CString newPath = FolderOf(memberPath) + "/" + newName + ".trn";
    if (FileExists(newPath)) {
        if (newPath != memberPath)
            ::MessageBox(nullptr, "File already exists", nullptr, MB_OK);
        return FALSE;
    }
    if (!RenameFile(memberPath, newPath))
        return FALSE;
    CString label = newName;
    // Every project at any depth is walked with an explicit stack. Each entry that lists the old
    // path gets the new path relative to its own project file, plus the new title, a refreshed
    // tree and a save. The label of the last match goes to the host along with the documents it
    // moves.
    for (const auto& top : m_projects) {
        std::vector<CProjOb*> pending {top.get()};
        while (!pending.empty()) {
            CProjOb* project = pending.back();
            pending.pop_back();
            for (const auto& sub : project->m_subprojects)
                pending.push_back(sub.get());
            for (int i = 0; i < project->MemberCount(); ++i)
                if (project->GetMemberPath(i) == memberPath) {
                    project->m_paths[i] = MakeRelativePath(newPath, project->m_filePath);
                    project->m_titles[i] = newName;
                    project->m_entries[static_cast<size_t>(i)]->m_path = newPath;
                    label = project->BuildMemberLabel(nullptr, newName);
                    project->RefreshTree(FALSE);
                    project->Save();
                }
        }
    }
    GetProjectHost().MoveDocuments(memberPath, newPath, label);
    return TRUE;
}

BOOL CProjManager::PassesFilter(const CProjOb& project) const
{
    return PassesMarkerFilter(project.m_markers, m_filter);
}

// For example, name Foo gives Project.Foo.MRU, and a null or empty name gives Project.MRU. A name
// starting or ending with a dot would double a dot, and the Replace collapses that to one.
CString CProjManager::RecentKey(LPCTSTR name) const
{
    CString key;
    if (name && *name)
        key.Format("Project.%s.MRU", name);
    else
        key = "Project.MRU";
    key.Replace("..", ".");
    return key;
}

void CProjManager::LoadRecent(LPCTSTR name)
{
    CWinApp* app = AfxGetApp();
    // Nothing opens without an app object or a tree, or when no path is stored under the key.
    if (!app || !m_pTree)
        return;
    const CString path = app->GetProfileString("Settings", RecentKey(name), "");
    if (!path.IsEmpty())
        OpenProject(path);
}

void CProjManager::SaveRecent(LPCTSTR name)
{
    if (CWinApp* app = AfxGetApp()) {
        const CProjOb* active = GetProject(m_nActive);
        // With no active project an empty string is stored, so the next LoadRecent opens nothing.
        app->WriteProfileString("Settings", RecentKey(name), active ? static_cast<LPCTSTR>(active->m_filePath) : "");
    }
}

BOOL CProjManager::RenameProject(CProjOb& project, const CString& newName)
{
    const CString oldFolder = project.GetFolder();
    // The new folder sits beside the old one. A taken name refreshes the tree and fails, and the
    // message appears only when the name really differs.
    const CString newFolder = FolderOf(oldFolder) + "/" + newName;
    const CString newFile = newFolder + "/" + newName + ".prj";
    if (FileExists(newFile) || GetFileAttributes(newFolder) != INVALID_FILE_ATTRIBUTES) {
        project.RefreshTree(FALSE);
        if (newName != project.m_name)
            ::MessageBox(nullptr, "Project already exists", nullptr, MB_OK);
        return FALSE;
    }
    // The open document paths are collected per project while they still point into the old
    // folder. Index i matches m_projects[i] in the loop below.
    std::vector<std::vector<CString>> documents;
    for (const auto& open : m_projects)
        documents.push_back(open->DocumentPaths());
    if (!RenameFile(oldFolder, newFolder))
        return FALSE;
    // After the folder moves, the project file inside it takes the new name.
    RenameFile(newFolder + "/" + FileNameOf(project.m_filePath), newFile);
    project.m_filePath = newFile;
    project.RebuildLabels();
    project.m_name = newName;
    if (!project.m_itemCaption.IsEmpty())
        project.m_itemCaption = LoadProjectString(CProjOb::ProjectCaption) + "(" + newName + ")";
    project.UpdateSubprojectPaths();
    // Every member whose file was in the folder went with it, in whatever project it is listed;
    // open documents follow their files.
    for (size_t i = 0; i < m_projects.size(); ++i) {
        CProjOb& open = *m_projects[i];
        const BOOL moved = open.Relocate(oldFolder, newFolder);
        open.MoveOpenDocuments(documents[i]);
        if (moved && &open != &project)
            open.Save();
    }
    // The change to a subproject is saved and shown through its parent, and a top-level project
    // saves itself.
    if (CProjOb* parent = FindParentOf(&project)) {
        parent->Save();
        parent->RefreshTree(FALSE);
    } else {
        project.Save();
    }
    return TRUE;
}

// The marker pane follows the project of any item. Only a project's own item goes further: a
// top-level item clears its active subproject and becomes the active project, and a subproject
// item is activated inside its top-level owner.
void CProjManager::OnCaretChanged(HTREEITEM item)
{
    CProjOb* project = FindProjectByItem(item);
    if (m_pMarkerView && project)
        m_pMarkerView->ShowProject(*project);
    if (!project || project->m_hItem != item)
        return;
    const int top = IndexOfItem(item);
    CProjOb* owner = GetProject(top);
    if (!owner)
        return;
    if (owner == project) {
        owner->SetActiveSubproject(-1);
        if (top != m_nActive)
            SetActive(top);
    } else {
        owner->ActivateByItem(item);
    }
}
