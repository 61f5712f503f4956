// The undo step of a move or resize: a copy of what the move may change rather than of the
// whole page, so that releasing a drag on a large page stays quick.
#include "View/HyperView.h"

#include "View/ConnectorHolds.h"
#include "objects/ConnectorEnds.h"
#include "objects/HyperOb.h"
#include "objects/SnapPointSet.h"
#include "objects/UndoRecord.h"
#include "platform/core/PointerIndex.h"

#include <string>
#include <unordered_set>

namespace {

// An object an end may take hold of, lying within the area.
BOOL Meets(CHyperOb* object, const CRect& area)
{
    CRect rect;
    CRect overlap;
    object->GetRect(&rect, nullptr);
    if (!overlap.IntersectRect(&rect, &area))
        return FALSE;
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
    const CPointerIndex movedSet(moved.GetData(), static_cast<size_t>(moved.GetSize()));
    std::unordered_set<int> groups;
    for (INT_PTR i = 0; i < moved.GetSize(); ++i)
        if (static_cast<const CHyperOb*>(moved[i])->GroupID >= 0)
            groups.insert(static_cast<const CHyperOb*>(moved[i])->GroupID);
    CObArray changing;
    const std::unordered_set<std::string> held = NamesHeldByEnds(GetObjects(), &changing);
    const BOOL lines = changing.GetSize() > 0;
    CRect reach = landing;
    reach.InflateRect(2 * CConnectorEnds::CaptureSize, 2 * CConnectorEnds::CaptureSize);
    for (INT_PTR i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        if (object->GetEndPoints())
            continue;
        if (movedSet.Contains(object) || groups.count(object->GroupID) ||
            (!held.empty() && held.count(static_cast<LPCTSTR>(object->Code))) || (lines && Meets(object, reach)))
            changing.Add(object);
    }
    return new CUndoRecord(this, UndoMoveResize, changing);
}
