// Groups in the editing view: a group stays selected as a whole with its holder primary,
// groups are formed, taken apart, formed again, named and renumbered, their rectangles follow
// their members; and objects that share a name after loading.
#include "View/HyperView.h"

#include "View/ViewPropertyDialog.h"
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/SnapPointSet.h"
#include "objects/UndoRecord.h"
#include "platform/core/PointerIndex.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

constexpr UINT GroupNameId = 27232;

// Unchecked cast: every array handed to it is read as holding CHyperOb entries.
CHyperOb* At(const CObArray& objects, INT_PTR index)
{
    return static_cast<CHyperOb*>(objects.GetAt(index));
}

} // namespace

// Selecting and deselecting both only flag the object. SyncGroupSelection later reads the flags to
// bring the rest of the object's group into line, then clears them.
void CHyperView::OnObjectSelected(CHyperBaseOb* object)
{
    m_selectionFlagged.Add(static_cast<CObject*>(object));
}

void CHyperView::OnObjectDeselected(CHyperBaseOb* object)
{
    m_selectionFlagged.Add(static_cast<CObject*>(object));
}

// Ids below zero mean no group. Unlike IsSelectionGrouped, this never looks at the current object
// alone.
BOOL CHyperView::SelectionHasGroupMember() const
{
    if (m_selection.GetSize() == 0)
        return FALSE;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (At(m_selection, i)->GroupID >= 0)
            return TRUE;
    return FALSE;
}

// The current object counts too: a single selected member is grouped as well.
BOOL CHyperView::IsSelectionGrouped() const
{
    // A cached answer, when one is set, wins over the live check.
    if (m_selectionGrouped)
        return *m_selectionGrouped;
    const CHyperOb* current = GetCurrentObject();
    if (current && current->GroupID >= 0)
        return TRUE;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (At(m_selection, i)->GroupID >= 0)
            return TRUE;
    return FALSE;
}

// Returns -1 when the array is empty, when the ids differ, or when all share an id below zero. For
// example, ids {3,3,3} give 3, while {3,-1} give -1.
int CHyperView::GetCommonGroupId(const CObArray& objects)
{
    if (objects.GetSize() == 0)
        return -1;
    const int id = At(objects, 0)->GroupID;
    for (INT_PTR i = 1; i < objects.GetSize(); ++i)
        if (At(objects, i)->GroupID != id)
            return -1;
    return id >= 0 ? id : -1;
}

// Fills map with one new CObArray per group id, and the caller must delete those arrays. Members
// come first from objects (only flagged ones when flaggedOnly), then from the whole page, so one
// flagged member pulls in every page member of its group.
void CHyperView::GetObjectsByIds(const CObArray& objects, CMapWordToOb* map, BOOL flaggedOnly)
{
    if (flaggedOnly && m_selectionFlagged.Count() == 0)
        return;
    // A group may hold the whole page: looking for each member in its list would cost its square.
    CPointerIndex listed;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        CHyperOb* object = At(objects, i);
        if (flaggedOnly && !m_selectionFlagged.Contains(static_cast<CObject*>(object)))
            continue;
        if (object->GroupID < 0)
            continue;
        CObject* found = nullptr;
        if (!map->Lookup(static_cast<WORD>(object->GroupID), found)) {
            // Keys are the id cast to WORD, so only ids 0 to 65535 map one to one.
            found = new CObArray;
            map->SetAt(static_cast<WORD>(object->GroupID), found);
        }
        static_cast<CObArray*>(found)->Add(object);
        listed.Add(object);
    }
    // If no grouped object was found, the page pass would add nothing.
    if (map->IsEmpty())
        return;
    // A page object read above is listed already or in no group: only the others are read again.
    auto readAbove = [&](const CObject* object) {
        // This applies only when objects is the page list itself.
        return &objects == &GetObjects() && (!flaggedOnly || m_selectionFlagged.Contains(object));
    };
    for (INT_PTR i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        CObject* found = nullptr;
        // Only groups that already have an array gain members; the page pass never starts a group.
        if (readAbove(object) || object->GroupID < 0 || !map->Lookup(static_cast<WORD>(object->GroupID), found))
            continue;
        if (!listed.Contains(object)) {
            listed.Add(object);
            static_cast<CObArray*>(found)->Add(object);
        }
    }
}

// Brings one member in line with the group's first member.
void CHyperView::AlignGroupMember(CHyperOb* first, CHyperOb* member)
{
    // Already in the same state as the first member: nothing changes.
    if (member->IsSelected() == first->IsSelected())
        return;
    if (!first->IsSelected()) {
        member->Deselect(TRUE);
        // The member's position in m_selection, or -1.
        const int at = [&] {
            for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
                if (m_selection.GetAt(i) == member)
                    return static_cast<int>(i);
            return -1;
        }();
        // If the member is not in the list, the whole selection is cleared and no object stays
        // current.
        if (at < 0) {
            m_currentIndex = -1;
            ClearSelection(FALSE);
            return;
        }
        m_selection.RemoveAt(at);
        // If the removed member was current or at the head of the list, the new head becomes
        // current and is selected as primary.
        if (FindObjectIndex(member) == m_currentIndex || at == 0) {
            m_currentIndex = m_selection.GetSize() > 0 ? FindObjectIndex(m_selection.GetAt(0)) : -1;
            if (CHyperOb* current = GetCurrentObject())
                current->Select(TRUE);
        }
        // One entry left means a single selection, which is kept only through m_currentIndex, with
        // an empty list.
        if (m_selection.GetSize() == 1)
            m_selection.RemoveAll();
        return;
    }
    // An empty list means the first member was a lone selection, so it is listed ahead of the
    // member, which joins as secondary.
    if (m_selection.GetSize() == 0)
        m_selection.Add(first);
    m_selection.Add(member);
    member->Select(FALSE);
}

// A call made while a sync runs returns FALSE at once.
BOOL CHyperView::SyncGroupSelection()
{
    if (m_syncingGroups)
        return FALSE;
    m_syncingGroups = TRUE;
    CMapWordToOb groups;
    // Objects come in page order, so each array's first entry is the first flagged member on the
    // page, and its state decides for the group.
    GetObjectsByIds(GetObjects(), &groups, TRUE);
    for (POSITION position = groups.GetStartPosition(); position;) {
        WORD id = 0;
        CObject* found = nullptr;
        groups.GetNextAssoc(position, id, found);
        auto* members = static_cast<CObArray*>(found);
        for (INT_PTR k = 1; k < members->GetSize(); ++k)
            AlignGroupMember(At(*members, 0), At(*members, k));
        // Frees the arrays that GetObjectsByIds allocated.
        delete members;
    }
    // Clearing the flags means the next sync sees only newer changes.
    m_selectionFlagged = CPointerIndex();
    PromoteGroupSelection();
    m_syncingGroups = FALSE;
    return TRUE;
}

// If the current object is a grouped member without its own record, a selected member of the same
// group that holds the record swaps into the head of m_selection and becomes current and primary.
// The old current becomes secondary.
void CHyperView::PromoteGroupSelection()
{
    CHyperOb* current = GetCurrentObject();
    // Nothing is done for a single selection (empty list), no current object, an ungrouped
    // current, or a current that already holds the record.
    if (m_selection.GetSize() == 0 || !current || !current->IsSelected() || current->GroupID < 0 ||
        current->GetOwnGroupInfo())
        return;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        CHyperOb* holder = At(m_selection, i);
        if (holder->GroupID != current->GroupID || !holder->GetOwnGroupInfo())
            continue;
        CObject* first = m_selection.GetAt(0);
        m_selection.SetAt(0, holder);
        m_selection.SetAt(i, first);
        m_currentIndex = FindObjectIndex(holder);
        holder->Select(TRUE);
        current->Select(FALSE);
        return;
    }
}

void CHyperView::GroupObjects(const CObArray& objects, BOOL)
{
    if (objects.GetSize() == 0)
        return;
    // Raising m_highestGroupId from the page first keeps the new id apart from every id already on
    // the page.
    for (INT_PTR i = 0; i < GetObjects().GetSize(); ++i)
        m_highestGroupId = std::max(m_highestGroupId, GetObjectAtIndex(i)->GroupID);
    const int id = ++m_highestGroupId;
    CRect rect;
    At(objects, 0)->GetRect(&rect, nullptr);
    // snap turns FALSE at the first member that reports snap points, and later members are then
    // not asked. The record stores the final value.
    BOOL snap = TRUE;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        CHyperOb* object = At(objects, i);
        CSnapPointSet* points = snap ? object->GetSnapPoints(TRUE) : nullptr;
        if (points && points->GetCount() > 0)
            snap = FALSE;
        // Clears any record a member had, so only the holder set below keeps one.
        object->SetOwnGroupInfo(nullptr);
        object->GroupID = id;
        CRect member;
        object->GetRect(&member, nullptr);
        rect.UnionRect(&rect, &member);
    }
    // A regrouped group takes back the record it had before it was taken apart.
    CHyperOb* holder = At(objects, 0);
    CGroupInfo* record = m_regroupInfo ? m_regroupInfo : holder->CreateGroupInfo();
    // The remembered record is used once; a later grouping creates a new record.
    m_regroupInfo = nullptr;
    holder->SetOwnGroupInfo(record);
    record->SetView(this);
    record->GroupID = id;
    record->m_rect = rect;
    record->m_hasSnapPoints = snap;
    // A reused record keeps its name; only a nameless record gets a generated one.
    if (record->Code.IsEmpty())
        MakeGroupName(record, 0);
}

// With null, it takes the record held by the selection entry at index, and names it only if that
// entry is grouped and the record has no name yet. The name is the resource word followed by the
// id, for example "Group7" for id 7.
void CHyperView::MakeGroupName(CGroupInfo* record, int index)
{
    if (!record) {
        if (index < 0 || index >= m_selection.GetSize())
            return;
        CHyperOb* entry = At(m_selection, index);
        record = entry->GetOwnGroupInfo();
        if (entry->GroupID < 0 || !record || !record->Code.IsEmpty())
            return;
    }
    CString word;
    if (!word.LoadString(GroupNameId) || word.IsEmpty())
        word = "Group";
    record->Code.Format("%s%d", static_cast<LPCTSTR>(word), record->GroupID);
}

// Pasted groups never merge with the page's: each old id maps to a fresh one.
void CHyperView::RenumberPastedGroups(const CObArray& objects)
{
    for (INT_PTR i = 0; i < GetObjects().GetSize(); ++i)
        m_highestGroupId = std::max(m_highestGroupId, GetObjectAtIndex(i)->GroupID);
    std::map<int, int> fresh;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        auto* object = At(objects, i);
        if (object->GroupID < 0)
            continue;
        // The first time an old id is seen it gets the next free id, and later members with that
        // old id reuse it. For example, with 5 as the highest id on the page, pasted ids {2,2,9}
        // become {6,6,7}.
        auto [entry, added] = fresh.try_emplace(object->GroupID, 0);
        if (added)
            entry->second = ++m_highestGroupId;
        object->GroupID = entry->second;
        if (CGroupInfo* record = object->GetOwnGroupInfo()) {
            record->GroupID = object->GroupID;
            // The holder's record follows the new id and is renamed, even if it already had a
            // name.
            MakeGroupName(record, 0);
        }
    }
}

BOOL CHyperView::ReportDuplicateNames(const CString& report, CObArray& holders)
{
    return ReportNameConflicts(report, holders);
}

int CHyperView::ReportNameConflicts(const CString& names, const CObArray& objects)
{
    CString found, codes, question;
    found.LoadString(DuplicateNamesText);
    codes.LoadString(ObjectCodesText);
    question.LoadString(FixNamesQuestion);
    CString message;
    // The found text is used as a format string that takes the codes text.
    message.Format(found, static_cast<LPCTSTR>(codes));
    message += names + question;
    if (AfxMessageBox(message, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        // On yes, each object first gets MakeUniqueCode with an empty type and -1. Then, from last
        // to first, each gets a code built from its type name, and the document is marked
        // modified.
        for (INT_PTR i = 0; i < objects.GetSize(); ++i)
            At(objects, i)->MakeUniqueCode("", -1);
        for (INT_PTR i = objects.GetSize() - 1; i >= 0; --i) {
            CString type;
            GetObjectTypeName(type, At(objects, i));
            At(objects, i)->MakeUniqueCode(type, 1);
            if (GetDocument())
                GetDocument()->SetModifiedFlag();
        }
    }
    // The objects are selected whichever button was pressed. A lone object stays out of
    // m_selection and is kept only as current.
    ClearSelection(FALSE);
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        if (i == 0)
            m_currentIndex = FindObjectIndex(objects.GetAt(0));
        // Only the first object is selected as primary.
        At(objects, i)->Select(i == 0);
        if (objects.GetSize() > 1)
            m_selection.Add(objects.GetAt(i));
    }
    NotifyChanged(FALSE);
    return 0;
}

// Bounds are kept per group id and are the union of the selected members' rectangles. Each
// selected holder whose record rectangle differs takes the new bounds.
void CHyperView::UpdateGroupRects()
{
    // A default CRect is empty, and a union with an empty rectangle yields the other one, so the
    // first member sets the starting bounds.
    std::unordered_map<int, CRect> bounds;
    for (INT_PTR k = 0; k < m_selection.GetSize(); ++k) {
        CRect member;
        At(m_selection, k)->GetRect(&member, nullptr);
        CRect& rect = bounds[At(m_selection, k)->GroupID];
        rect.UnionRect(&rect, &member);
    }
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        CHyperOb* holder = At(m_selection, i);
        CGroupInfo* record = holder->GetOwnGroupInfo();
        if (!record)
            continue;
        const CRect& rect = bounds[holder->GroupID];
        if (record->m_rect == rect)
            continue;
        // Invalidating before and after the change repaints both the old frame and the new one.
        holder->InvalidateArea(nullptr);
        record->m_rect = rect;
        holder->InvalidateArea(nullptr);
    }
    // The open property dialog picks up the changed values.
    if (m_propertyDialog)
        m_propertyDialog->ReloadValues();
}

// A group's frame and handles are drawn around the whole group, beyond any one member: before
// the frame changes, the place it leaves is painted again.
void CHyperView::InvalidateGroupFrames()
{
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (At(m_selection, i)->GetOwnGroupInfo())
            At(m_selection, i)->InvalidateArea(nullptr);
}

BOOL CHyperView::DisableForSymbolGroup(CCmdUI* cmdUI) const
{
    // Only a multi-selection in edit mode is checked. TRUE tells the caller the command was
    // disabled; otherwise its state is left alone.
    if (!m_editMode || m_selection.GetSize() == 0)
        return FALSE;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        CGroupInfo* record = At(m_selection, i)->GetOwnGroupInfo();
        if (record && record->GetSymbol()) {
            cmdUI->Enable(FALSE);
            return TRUE;
        }
    }
    return FALSE;
}

CGroupInfo* CHyperView::FindGroupRecord(int groupId) const
{
    if (groupId < 0)
        return nullptr;
    for (INT_PTR i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        if (object->GroupID == groupId && object->GetOwnGroupInfo())
            return object->GetOwnGroupInfo();
    }
    return nullptr;
}

BOOL CHyperView::IsSelectionOneGroup() const
{
    // Needs a multi-selection whose entries all share a group id of zero or above.
    return m_selection.GetSize() > 0 && GetCommonGroupId(m_selection) >= 0;
}

void CHyperView::GroupWithoutJoining()
{
    if (m_selection.GetSize() < 2)
        return;
    // Clears the remembered ungroup, so it can no longer be redone.
    m_regroupList.RemoveAll();
    PushUndo(new CUndoRecord(this, UndoGroup), FALSE);
    GroupObjects(m_selection);
    RefreshSelection();
}

void CHyperView::UngroupSelection()
{
    // Each selected holder's connectors are detached from its snap points, and its record moves
    // into m_regroupInfo, deleting any record kept there before. Every entry loses its id and is
    // listed in m_regroupList.
    PushUndo(new CUndoRecord(this, UndoGroup), FALSE);
    m_freeRotate = FALSE;
    EmptyRegroupMemory();
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        auto* object = At(m_selection, i);
        if (CGroupInfo* record = object->GetOwnGroupInfo()) {
            record->m_snapPoints.DetachConnectors();
            object->InvalidateArea(nullptr);
            delete m_regroupInfo;
            m_regroupInfo = object->ReleaseOwnGroupInfo();
        }
        object->GroupID = -1;
        m_regroupList.Add(object);
    }
    RefreshSelection();
}

void CHyperView::RegroupSelection()
{
    if (m_regroupList.GetSize() == 0)
        return;
    // The undo record is made before the selection changes, and it is pushed only after the
    // grouping.
    auto* record = new CUndoRecord(this, UndoGroup);
    ClearSelection(FALSE);
    m_selection.Copy(m_regroupList);
    m_regroupList.RemoveAll();
    // m_regroupList was not empty, so index 0 exists. A lone object is kept only as current.
    m_currentIndex = FindObjectIndex(m_selection[0]);
    if (m_selection.GetSize() == 1)
        m_selection.RemoveAll();
    RefreshSelection();
    // Undo recording is off while grouping, and the caller's setting is restored afterwards.
    const BOOL recording = m_recordUndo;
    m_recordUndo = FALSE;
    GroupWithoutJoining();
    m_recordUndo = recording;
    PushUndo(record, FALSE);
}

void CHyperView::ToggleGroup()
{
    // Outside edit mode, or without a multi-selection, GroupSelection decides.
    if (!m_editMode || m_selection.GetSize() == 0) {
        GroupSelection();
        return;
    }
    BOOL connector = FALSE;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        connector |= At(m_selection, i)->IsConnector();
    // One group is taken apart. A selection without connectors is grouped. With a connector, only
    // a remembered ungroup can be redone.
    if (IsSelectionOneGroup())
        UngroupSelection();
    else if (!connector)
        GroupSelection();
    else if (m_regroupList.GetSize() > 0)
        RegroupSelection();
}
