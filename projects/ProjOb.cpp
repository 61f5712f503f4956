/*
 * Implements a project that holds parallel per-member arrays (stored paths, titles, labels,
 * entries and tree items) plus a tree of owned subprojects. Adding, inserting, removing and
 * renaming a member updates the arrays at the same index, then refreshes the tree, marks the
 * project modified and saves. Stored paths may be relative and are resolved against the project's
 * folder by FullPathOf; URL members, recognised by ParseUrlIdent, are kept as they are and skipped
 * by file checks. Recursive helpers walk the subprojects for lookups, labels, relocation and open
 * documents, and TakeOver moves another project's contents into this one.
 */
#include "projects/ProjOb.h"

#include "projects/ProjManager.h"
#include "projects/ProjectHelpers.h"
#include "projects/ProjectHost.h"
#include "projects/ProjectIcons.h"

#include "imaging/Dib.h"
#include "platform/gdi/Icon.h"

#include <utility>

IMPLEMENT_DYNCREATE(CProjOb, CObject)
IMPLEMENT_DYNCREATE(CMyProjOb, CProjOb)

CProjOb::CProjOb() : CProjOb(LoadProjectIcon(DefaultIcon)) {}

// The handle passed in is destroyed right after SetIcon, so the constructor takes ownership of it.
CProjOb::CProjOb(HICON icon) : m_name(ProjectText("Untitled"))
{
    SetIcon(icon);
    if (icon)
        DestroyIcon(icon);
}

CProjOb::~CProjOb()
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

void CProjOb::GetMemberTitle(CString& out, LPCTSTR path)
{
    // Without file-name titles the title is read from the member file; otherwise the manager
    // decides, or with no manager the file's title is used.
    if (m_pManager && !m_pManager->m_bFileNameTitles) {
        ReadMemberTitle(path, out, TRUE);
        return;
    }
    if (m_pManager)
        m_pManager->GetMemberTitle(out, path);
    else
        out = MemberFileTitle(path, FALSE);
}

void CMyProjOb::GetMemberTitle(CString& out, LPCTSTR path)
{
    // Strips folder and extension: "C:\a\b.txt" becomes "b". Because both checks require > 0, a
    // leading backslash or a name such as ".cfg" is kept whole.
    CString text(path);
    const int slash = text.ReverseFind('\\');
    if (slash > 0)
        text = text.Mid(slash + 1);
    const int dot = text.ReverseFind('.');
    out = dot > 0 ? text.Left(dot) : text;
}

CString CProjOb::GetFolder() const
{
    return FolderOf(m_filePath);
}

CString CProjOb::GetMemberPath(int n) const
{
    // An out-of-range index yields an empty string.
    if (n < 0 || n >= MemberCount())
        return CString();
    return FullPathOf(m_paths[n]);
}

CString CProjOb::FullPathOf(const CString& stored) const
{
    return NormalizePath(GetProjectHost().MakeAbsolutePath(GetFolder(), stored));
}

// Asked at the moment of use: the file may have gone since the tree was drawn.
BOOL CProjOb::IsMemberMissing(int n) const
{
    // The check runs against the entry's resolved path, and URL members never count as missing.
    if (n < 0 || static_cast<size_t>(n) >= m_entries.size() || ParseUrlIdent(m_paths[n], nullptr))
        return FALSE;
    return !FileExists(m_entries[static_cast<size_t>(n)]->m_path);
}

std::unique_ptr<CProjMemberEntry> CProjOb::MakeEntry(const CString& stored) const
{
    // URLs keep their stored text, while files get a full, normalised path.
    if (ParseUrlIdent(stored, nullptr))
        return std::make_unique<CProjMemberEntry>(stored, m_pTree);
    const CString full = FullPathOf(stored);
    return std::make_unique<CProjMemberEntry>(full, m_pTree);
}

int CProjOb::IndexOfMemberItem(HTREEITEM item) const
{
    for (size_t i = 0; item && i < m_memberItems.size(); ++i)
        if (m_memberItems[i] == item)
            return static_cast<int>(i);
    return -1;
}

int CProjOb::IndexOfMemberPath(const CString& path) const
{
    for (int i = 0; i < MemberCount(); ++i)
        if (GetMemberPath(i).CompareNoCase(path) == 0)
            return i;
    return -1;
}

BOOL CProjOb::GetMemberPathByItem(HTREEITEM item, CString& out) const
{
    const int index = IndexOfMemberItem(item);
    if (index < 0)
        return FALSE;
    out = GetMemberPath(index);
    return TRUE;
}

int CProjOb::NextFormNumber(int n)
{
    // n >= 0 sets the counter and returns n; a negative n returns the counter and then increments
    // it, so a counter at 5 returns 5 and becomes 6.
    if (n >= 0)
        return static_cast<int>(m_nFormCounter = static_cast<UINT>(n));
    return static_cast<int>(m_nFormCounter++);
}

void CProjOb::SetModified(BOOL modified)
{
    // Does nothing when the flag is unchanged, which also skips the tree refresh.
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    RefreshTree(m_hMemberParent != m_hItem);
}

void CProjOb::AppendMember(const CString& path, const CString& title, std::unique_ptr<CProjMemberEntry> entry)
{
    m_paths.Add(path);
    m_titles.Add(title);
    m_entries.push_back(std::move(entry));
}

void CProjOb::EraseMember(int index)
{
    m_paths.RemoveAt(index);
    m_titles.RemoveAt(index);
    // Paths and titles always have this index, but labels, entries and tree items may be shorter,
    // so each is checked.
    if (index < m_labels.GetSize())
        m_labels.RemoveAt(index);
    if (static_cast<size_t>(index) < m_entries.size())
        m_entries.erase(m_entries.begin() + index);
    if (static_cast<size_t>(index) < m_memberItems.size())
        m_memberItems.erase(m_memberItems.begin() + index);
}

BOOL CProjOb::FinishMemberChange()
{
    // Expands the member parent so that the changed list is visible.
    if (m_pTree && m_hMemberParent)
        m_pTree->Expand(m_hMemberParent, TVE_EXPAND);
    RefreshTree(m_hMemberParent != m_hItem);
    SetModified(TRUE);
    return Save();
}

BOOL CProjOb::AddDocument(LPCTSTR path)
{
    const CString full = FullPathOf(path);
    if (!FileExists(full))
        return FALSE;
    // Duplicates are found by exact stored text here, while AddEntry compares resolved entry
    // paths.
    for (int i = 0; i < MemberCount(); ++i)
        if (m_paths[i] == path)
            return FALSE;
    CString title;
    GetMemberTitle(title, full);
    auto entry = std::make_unique<CProjMemberEntry>();
    entry->m_nImage = CProjMemberEntry::DefaultImage;
    entry->m_path = full;
    AppendMember(path, title, std::move(entry));
    // Save's result is ignored: once the member is added, TRUE is returned.
    FinishMemberChange();
    return TRUE;
}

BOOL CProjOb::AddEntry(LPCTSTR text, int kind)
{
    CString path, title;
    // Kind 0 is a file path, kind 1 is a link stored with the kUrlIdent prefix, and any other kind
    // is rejected.
    if (kind == 0) {
        path = text;
        const CString full = FullPathOf(path);
        if (!FileExists(full))
            return FALSE;
        for (const auto& entry : m_entries)
            if (entry->m_path == full)
                return FALSE;
        GetMemberTitle(title, full);
        AppendMember(path, title, MakeEntry(path));
    } else if (kind == 1) {
        path = CString(kUrlIdent) + text;
        // The length limit counts the prefix too.
        if (path.GetLength() > MaxLinkPath)
            return FALSE;
        for (const auto& entry : m_entries)
            if (entry->m_path == path)
                return FALSE;
        auto entry = std::make_unique<CProjMemberEntry>(path, m_pTree);
        entry->m_bOwnIcon = TRUE;
        AppendMember(path, text, std::move(entry));
    } else {
        return FALSE;
    }
    FinishMemberChange();
    return TRUE;
}

BOOL CProjOb::RemoveMemberByItem(HTREEITEM item)
{
    const int index = IndexOfMemberItem(item);
    if (index < 0)
        return FALSE;
    EraseMember(index);
    RefreshTree(m_hMemberParent != m_hItem);
    SetModified(TRUE);
    Save();
    return TRUE;
}

BOOL CProjOb::RenameDocument(LPCTSTR oldPath, LPCTSTR newPath)
{
    const CString old(oldPath);
    CString oldName = FileNameOf(old);
    oldName.MakeLower();
    // Three passes go from strict to loose: the full old path, then the tail of the old path as
    // long as the stored path, then the bare file name. The first match in the earliest pass wins.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < MemberCount(); ++i) {
            const CString full = GetMemberPath(i);
            const CString wanted = pass == 0 ? old : pass == 1 ? old.Right(m_paths[i].GetLength()) : oldName;
            const CString compared = pass == 2 ? FileNameOf(full) : full;
            if (compared.CompareNoCase(wanted) != 0)
                continue;
            // The tree shows the member under its new name.
            m_paths[i] = newPath;
            // The entry and title are rebuilt from the new stored path.
            m_entries[static_cast<size_t>(i)] = MakeEntry(m_paths[i]);
            GetMemberTitle(m_titles[i], GetMemberPath(i));
            RefreshTree(m_hMemberParent != m_hItem);
            SetModified(TRUE);
            Save();
            return TRUE;
        }
    }
    return FALSE;
}

void CProjOb::InsertMemberAt(const CString& title, const CString& path, HTREEITEM target)
{
    int at = IndexOfMemberItem(target);
    if (at < 0)
        at = MemberCount();
    // Made relative only when the project has a file path to be relative to.
    const CString stored = m_filePath.IsEmpty() ? path : MakeRelativePath(path, m_filePath);
    m_paths.InsertAt(at, stored);
    m_titles.InsertAt(at, title);
    m_entries.insert(m_entries.begin() + at, MakeEntry(stored));
    // Labels may lag behind the members, so a label is inserted only when the index is within
    // their range.
    if (at <= m_labels.GetSize())
        m_labels.InsertAt(at, BuildMemberLabel(nullptr, title));
    RefreshTree(m_hMemberParent != m_hItem);
}

void CProjOb::RemoveMemberItem(HTREEITEM item)
{
    const int index = IndexOfMemberItem(item);
    if (index < 0)
        return;
    // The tree item is deleted before the arrays lose the index that maps to it.
    if (m_pTree)
        m_pTree->DeleteItem(item);
    EraseMember(index);
}

CString CProjOb::BuildMemberLabel(HTREEITEM item, CString title) const
{
    // An empty title falls back to the title of the given member item.
    if (title.IsEmpty()) {
        const int index = IndexOfMemberItem(item);
        if (index >= 0)
            title = m_titles[index];
    }
    CString names;
    // Prepends the names going up the parents: member "x" of "B" under "A" gives "A - B - [x]".
    for (const CProjOb* project = this; project; project = project->m_pParent)
        names = project->m_name + " - " + names;
    return names + "[" + title + "]";
}

void CProjOb::RebuildLabels()
{
    m_labels.RemoveAll();
    for (int i = 0; i < MemberCount(); ++i)
        m_labels.Add(BuildMemberLabel(nullptr, m_titles[i]));
    for (const auto& sub : m_subprojects)
        sub->RebuildLabels();
}

void CProjOb::ForEachDocument(const std::function<void(const CProjOb&, int)>& visit) const
{
    // URL members are skipped, and this project's documents come before its subprojects'.
    for (int i = 0; i < MemberCount(); ++i)
        if (!ParseUrlIdent(m_paths[i], nullptr))
            visit(*this, i);
    for (const auto& sub : m_subprojects)
        sub->ForEachDocument(visit);
}

void CProjOb::UpdateOpenDocuments() const
{
    ForEachDocument([](const CProjOb& project, int i) {
        GetProjectHost().RetitleDocuments(project.GetMemberPath(i), project.BuildMemberLabel(nullptr, project.m_titles[i]));
    });
}

std::vector<CString> CProjOb::DocumentPaths() const
{
    std::vector<CString> paths;
    ForEachDocument([&paths](const CProjOb& project, int i) { paths.push_back(project.GetMemberPath(i)); });
    return paths;
}

// Pairs old and new paths by position, so before must come from DocumentPaths in the same order
// with no members added or removed in between; extra paths are ignored.
void CProjOb::MoveOpenDocuments(const std::vector<CString>& before) const
{
    size_t next = 0;
    ForEachDocument([&](const CProjOb& project, int i) {
        if (next < before.size())
            GetProjectHost().MoveDocuments(before[next++], project.GetMemberPath(i),
                                           project.BuildMemberLabel(nullptr, project.m_titles[i]));
    });
}

void CProjOb::UpdateSubprojectPaths()
{
    for (const auto& sub : m_subprojects) {
        // Each subproject sits at <parent folder>/<name>/<name>.prj, and it is set before
        // recursing so the child's GetFolder sees the new path.
        sub->m_filePath = GetFolder() + "/" + sub->m_name + "/" + sub->m_name + ".prj";
        sub->UpdateSubprojectPaths();
    }
}

BOOL CProjOb::IsSubprojectOf(const CProjOb* candidate) const
{
    for (const auto& sub : m_subprojects)
        if (sub.get() == candidate || sub->IsSubprojectOf(candidate))
            return TRUE;
    return FALSE;
}

BOOL CProjOb::IsProjectItem(HTREEITEM item) const
{
    // The const_cast only reuses the non-const finder; nothing is modified.
    return const_cast<CProjOb*>(this)->FindByItem(item) != nullptr;
}

BOOL CProjOb::IsMemberItem(HTREEITEM item) const
{
    return const_cast<CProjOb*>(this)->FindByMemberItem(item) != nullptr;
}

CProjOb* CProjOb::FindByItem(HTREEITEM item)
{
    if (!item)
        return nullptr;
    if (m_hItem == item)
        return this;
    for (const auto& sub : m_subprojects)
        if (CProjOb* found = sub->FindByItem(item))
            return found;
    return nullptr;
}

CProjOb* CProjOb::FindByMemberItem(HTREEITEM item)
{
    if (!item)
        return nullptr;
    // Subprojects are searched before this project's own members.
    for (const auto& sub : m_subprojects)
        if (CProjOb* found = sub->FindByMemberItem(item))
            return found;
    return IndexOfMemberItem(item) >= 0 ? this : nullptr;
}

BOOL CProjOb::Relocate(const CString& oldRoot, const CString& newRoot)
{
    BOOL changed = FALSE;
    for (int i = 0; i < MemberCount(); ++i) {
        if (ParseUrlIdent(m_paths[i], nullptr))
            continue;
        auto& entry = m_entries[static_cast<size_t>(i)];
        CString file = NormalizePath(entry->m_path);
        // Rebases files under oldRoot: "C:/old/a/b.txt" with newRoot "C:/new" becomes
        // "C:/new/a/b.txt".
        if (IsInsideFolder(file, oldRoot))
            file = NormalizePath(newRoot) + file.Mid(NormalizePath(oldRoot).GetLength());
        // The stored path is rewritten only when it resolves elsewhere, and the entry is rebuilt
        // whenever its path is out of step.
        if (FullPathOf(m_paths[i]) != file) {
            m_paths[i] = MakeRelativePath(file, m_filePath);
            changed = TRUE;
        }
        if (entry->m_path != FullPathOf(m_paths[i]))
            entry = MakeEntry(m_paths[i]);
    }
    for (const auto& sub : m_subprojects)
        changed = sub->Relocate(oldRoot, newRoot) || changed;
    return changed;
}

void CProjOb::TakeOver(CProjOb& source)
{
    m_subprojects = std::move(source.m_subprojects);
    // clear leaves the moved-from vector definitely empty, and the moved subprojects are
    // reparented to this object.
    source.m_subprojects.clear();
    for (const auto& sub : m_subprojects)
        sub->m_pParent = this;
    m_entries = std::move(source.m_entries);
    source.m_entries.clear();
    m_paths.Copy(source.m_paths);
    m_titles.Copy(source.m_titles);
    m_markers = source.m_markers;
    m_name = source.m_name;
    m_itemCaption = source.m_itemCaption;
    m_digest = source.m_digest;
    m_bHasPassword = source.m_bHasPassword;
    m_bExpanded = source.m_bExpanded;
    m_nFormCounter = source.m_nFormCounter;
    m_nActiveSub = source.m_nActiveSub;
    // The icon comes along as it is: its picture is in the tree's image list already.
    std::swap(m_hIcon, source.m_hIcon);
    std::swap(m_iconImage, source.m_iconImage);
    std::swap(m_iconMask, source.m_iconMask);
    m_nImage = source.m_nImage;
}
