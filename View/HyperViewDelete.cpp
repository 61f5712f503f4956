// Deleting objects from the page: however many go, the page, the selection and the connectors
// are gone through once, so that deleting every object of a large page stays quick.
#include "View/HyperView.h"

#include "View/ConnectorHolds.h"
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/SnapPointSet.h"
#include "objects/StandingScope.h"
#include "objects/UndoRecord.h"
#include "platform/core/PointerIndex.h"

#include <unordered_map>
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

// What a delete does to the lines and connectors that follow the going objects: one question
// per going object, and one per staying follower that lets go.
struct LettingGo {
    LettingGo(const CObArray& going, const CPointerIndex& gone, CFollowers& followers);

    // By place in going, whether an object staying on the page follows the object: its followers
    // let go of it. The others go with all their followers, which they leave as they stand.
    std::vector<bool> named;
    // What the step changes: the followers of the named ones, and, as staying connectors left
    // with a free end go after the step, the staying followers of those in turn.
    CObArray changing;
    CPointerIndex changed;
};

LettingGo::LettingGo(const CObArray& going, const CPointerIndex& gone, CFollowers& followers)
    : named(static_cast<size_t>(going.GetSize()))
{
    std::vector<const CHyperOb*> staying;
    const auto change = [&](CHyperOb* follower) {
        if (changed.Contains(follower))
            return;
        changed.Add(follower);
        changing.Add(follower);
        if (!gone.Contains(follower))
            staying.push_back(follower);
    };
    std::vector<CHyperOb*> found;
    for (INT_PTR i = 0; i < going.GetSize(); ++i) {
        const CHyperOb* object = TargetAt(going, i);
        found.clear();
        bool held = false;
        followers.Visit(object->Code, [&](CHyperOb* follower) {
            found.push_back(follower);
            held = held || !gone.Contains(follower);
        });
        if (!held)
            continue;
        named[static_cast<size_t>(i)] = true;
        for (CHyperOb* follower : found)
            change(follower);
    }
    while (!staying.empty()) {
        const CHyperOb* object = staying.back();
        staying.pop_back();
        followers.Visit(object->Code, [&](CHyperOb* follower) {
            if (!gone.Contains(follower))
                change(follower);
        });
    }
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

void CHyperView::SortTargets(const CObArray& targets, CObArray& going, CPointerIndex& gone, CObArray& refused) const
{
    const CPointerIndex onPage(GetObjects().GetData(), static_cast<size_t>(GetObjects().GetSize()));
    const std::unordered_map<int, BOOL> groups = GroupPermissions(m_selection);
    gone.Reserve(static_cast<size_t>(targets.GetSize()));
    for (INT_PTR i = 0; i < targets.GetSize(); ++i) {
        CHyperOb* object = TargetAt(targets, i);
        if (gone.Contains(object))
            continue;
        const auto group = object->GroupID >= 0 ? groups.find(object->GroupID) : groups.end();
        if (!onPage.Contains(object) || !object->CanDelete() || (group != groups.end() && !group->second)) {
            refused.Add(object);
            continue;
        }
        gone.Add(object);
        going.Add(object);
    }
}

void CHyperView::DeleteTargets(const CObArray& targets, CObArray& refused, CUndoRecord** record)
{
    CObArray going;
    CPointerIndex gone;
    SortTargets(targets, going, gone, refused);
    if (going.IsEmpty())
        return;
    std::vector<bool> kept(static_cast<size_t>(going.GetSize()));
    {
        // The objects stay on the page until all have let go of their connectors.
        const CStandingScope standings(*this);
        CFollowers followers(*this, GetObjects());
        const LettingGo letting(going, gone, followers);
        if (record)
            *record = RecordDelete(going, letting.changing, letting.changed, kept);
        for (INT_PTR i = 0; i < going.GetSize(); ++i) {
            CHyperOb* object = TargetAt(going, i);
            TakeOffPage(object, letting.named[static_cast<size_t>(i)]);
            if (kept[static_cast<size_t>(i)])
                object->LeavePage();
        }
    }
    ForgetDeleted(gone);
    for (INT_PTR i = 0; i < going.GetSize(); ++i) {
        OnObjectDeleted(TargetAt(going, i));
        if (!kept[static_cast<size_t>(i)])
            delete TargetAt(going, i);
    }
}

// Delete's record keeps the going objects themselves, those the step leaves as they stood, and
// copies of the objects it changes.
CUndoRecord* CHyperView::RecordDelete(const CObArray& going, const CObArray& changing, const CPointerIndex& changed,
    std::vector<bool>& kept)
{
    CObArray taken;
    for (INT_PTR i = 0; i < going.GetSize(); ++i) {
        CHyperOb* object = TargetAt(going, i);
        if (changed.Contains(object) || !object->CanLeavePageWhole())
            continue;
        taken.Add(object);
        kept[static_cast<size_t>(i)] = true;
    }
    return new CUndoRecord(this, UndoDelete, changing, taken);
}

// Named, the ends that name the object follow it a last time and let go, their connectors removing
// themselves; its place is painted again and its name is free. Its own ends stay as they are: it
// goes as it stood.
void CHyperView::TakeOffPage(CHyperOb* object, BOOL named)
{
    if (CSnapPointSet* points = named ? object->GetSnapPoints(FALSE) : nullptr) {
        points->RefreshConnectorEnds(nullptr);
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
