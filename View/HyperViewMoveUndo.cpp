// The undo step of a move or resize: a copy of what the move may change rather than of the
// whole page, so that releasing a drag on a large page stays quick.
#include "View/HyperView.h"

#include "objects/ConnectorEnds.h"
#include "objects/HyperOb.h"
#include "objects/SnapPointSet.h"
#include "objects/UndoRecord.h"

#include <unordered_set>

namespace {

BOOL HasSnapPoints(CHyperOb* object)
{
    const CSnapPointSet* points = object->GetSnapPoints(FALSE);
    return points && points->GetCount() > 0;
}

} // namespace

// Besides the moved objects: the members of their groups, whose group rectangle follows; every
// line and connector, whose ends follow the moved objects and whose routes go around them; the
// objects those ends hold on to now; and, when the page has lines, the objects near where the
// moved ones land, which an end may take hold of.
CUndoRecord* CHyperView::CreateMoveUndoRecord(const CObArray& moved, const CRect& landing)
{
    const std::unordered_set<const CObject*> movedSet(moved.GetData(), moved.GetData() + moved.GetSize());
    std::unordered_set<int> groups;
    for (const CObject* object : movedSet)
        if (static_cast<const CHyperOb*>(object)->GroupID >= 0)
            groups.insert(static_cast<const CHyperOb*>(object)->GroupID);
    CRect reach = landing;
    reach.InflateRect(2 * CConnectorEnds::CaptureSize, 2 * CConnectorEnds::CaptureSize);
    CObArray changing;
    CObArray nearLanding;
    BOOL lines = FALSE;
    for (INT_PTR i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        const BOOL hasEnds = object->GetEndPoints() != nullptr;
        lines |= hasEnds;
        CSnapPointSet* points = object->GetSnapPoints(FALSE);
        if (movedSet.count(object) || groups.count(object->GroupID) || hasEnds ||
            (points && points->HasConnections())) {
            changing.Add(object);
            continue;
        }
        CRect rect;
        CRect overlap;
        object->GetRect(&rect, nullptr);
        if (HasSnapPoints(object) && overlap.IntersectRect(&rect, &reach))
            nearLanding.Add(object);
    }
    if (lines)
        changing.Append(nearLanding);
    return new CUndoRecord(this, UndoMoveResize, changing);
}
