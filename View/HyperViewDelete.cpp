// Deleting objects from the page: however many go, the page, the selection and the connectors
// are gone through once, so that deleting every object of a large page stays quick.
#include "View/HyperView.h"

#include "View/ConnectorHolds.h"
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/SnapPointSet.h"
#include "objects/StandingScope.h"
#include "platform/core/PointerIndex.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

CHyperOb* TargetAt(const CObArray& objects, INT_PTR index)
{
    return static_cast<CHyperOb*>(objects.GetAt(index));
}

// Takes the objects of the set out of the array, the others keeping their order.
void RemoveGone(CObArray& array, const CPointerIndex& gone)
{
    INT_PTR kept = 0;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        if (!gone.Contains(array.GetAt(i)))
            array.SetAt(kept++, array.GetAt(i));
    array.SetSize(kept);
}

// Whether each group of the selection lets its members go: the member that holds the group's
// record answers for them all. A group without its holder selected lets them go.
std::unordered_map<int, BOOL> GroupPermissions(const CObArray& selection)
{
    std::unordered_map<int, BOOL> allowed;
    for (INT_PTR i = 0; i < selection.GetSize(); ++i)
        if (const CGroupInfo* group = TargetAt(selection, i)->GetOwnGroupInfo())
            allowed.emplace(TargetAt(selection, i)->GroupID, group->CanDelete());
    return allowed;
}

} // namespace

BOOL CHyperView::DeleteObject(int index)
{
    CHyperOb* object = GetObjectAtIndex(index);
    if (!object)
        return FALSE;
    CObArray one;
    one.Add(object);
    CObArray refused;
    DeleteTargets(one, refused);
    return refused.IsEmpty();
}

void CHyperView::DeleteTargets(const CObArray& targets, CObArray& refused)
{
    const CPointerIndex onPage(GetObjects().GetData(), static_cast<size_t>(GetObjects().GetSize()));
    const std::unordered_set<std::string> held = NamesHeldByEnds(GetObjects());
    const std::unordered_map<int, BOOL> groups = GroupPermissions(m_selection);
    CObArray deleted;
    CPointerIndex gone;
    gone.Reserve(static_cast<size_t>(targets.GetSize()));
    {
        // The objects stay on the page until all have let go of their connectors.
        const CStandingScope standings(*this);
        for (INT_PTR i = 0; i < targets.GetSize(); ++i) {
            CHyperOb* object = TargetAt(targets, i);
            if (gone.Contains(object))
                continue;
            const auto group = object->GroupID >= 0 ? groups.find(object->GroupID) : groups.end();
            if (!onPage.Contains(object) || !object->CanDelete() || (group != groups.end() && !group->second)) {
                refused.Add(object);
                continue;
            }
            TakeOffPage(object, !held.empty() && held.count(static_cast<LPCTSTR>(object->Code)) > 0);
            gone.Add(object);
            deleted.Add(object);
        }
    }
    ForgetDeleted(gone);
    for (INT_PTR i = 0; i < deleted.GetSize(); ++i) {
        OnObjectDeleted(TargetAt(deleted, i));
        delete TargetAt(deleted, i);
    }
}

// The ends that name the object let go, their connectors removing themselves; its place is
// painted again and its name is free.
void CHyperView::TakeOffPage(CHyperOb* object, BOOL named)
{
    if (object->GetEndPoints() || named) {
        object->RefreshConnections();
        if (CSnapPointSet* points = object->GetSnapPoints(FALSE))
            points->DetachConnectors();
    }
    object->InvalidateArea(nullptr);
    CObject* mapped = nullptr;
    if (m_nameMap.Lookup(object->GetCode(), mapped) && mapped == object)
        m_nameMap.RemoveKey(object->GetCode());
}

// The page, the selection, the memory of a group taken apart and the posted deletes let go of
// the objects: a later object may take a deleted one's address. The current object keeps its
// place in the page's new order.
void CHyperView::ForgetDeleted(const CPointerIndex& gone)
{
    if (gone.Count() == 0)
        return;
    const CObject* current = GetCurrentObject();
    RemoveGone(GetObjects(), gone);
    RemoveGone(m_selection, gone);
    RemoveGone(m_regroupList, gone);
    std::erase_if(m_postedDeletes, [&](const CObject* object) { return gone.Contains(object); });
    m_currentIndex = current && !gone.Contains(current) ? FindObjectIndex(current) : -1;
}
