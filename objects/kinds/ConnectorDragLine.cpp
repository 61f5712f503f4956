/*
 * Finds where a dragged connector end lands among the snap points of nearby objects, and drives
 * the drag line that previews the connector's new route. Begin records which end moves, and which
 * end stays along with its snap side; CollectSnapTargets then gathers the candidate objects. While
 * the tracker runs, DrawDragFeedback finds the landing under the mouse and stores the routed path
 * in device units. Drag answers the final landing, or the release point when no snap point takes
 * the end.
 */
#include "objects/kinds/ConnectorDragLine.h"

#include "objects/AnchorFmt.h"
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"
#include "objects/kinds/ConnectL0.h"
#include "objects/kinds/ConnectorRoute.h"
#include "objects/kinds/LineRouterView.h"

#include <cstdlib>
#include <limits>

namespace {

// Visits each anchor of an object's snap-point set whose place can be resolved, passing its page
// place and side; an object without a set is skipped.
template <typename Visit>
void ForEachSnapPoint(CHyperOb& object, Visit visit)
{
    CSnapPointSet* points = object.GetSnapPoints(FALSE);
    if (!points)
        return;
    const CAnchorFmt& list = points->GetList();
    for (INT_PTR k = 0; k < list.GetSize(); ++k) {
        const CAnchorItem* item = list.GetAnchor(k);
        POINT place;
        if (GetSnapPlace(points, item->m_id, &place))
            visit(place, item->m_position);
    }
}

long long SquaredDistance(POINT a, POINT b)
{
    // The products are taken in long long so that squaring large coordinate differences cannot
    // overflow int.
    const long long dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

BOOL NearestSnapPoint(CHyperOb& object, CPoint page, SnapLanding* landing)
{
    long long best = std::numeric_limits<long long>::max();
    ForEachSnapPoint(object, [&](POINT place, int side) {
        // The strict comparison keeps the first of several equally near points.
        if (SquaredDistance(place, page) < best) {
            best = SquaredDistance(place, page);
            *landing = {place, side};
        }
    });
    // If best still holds its start value, the object had no snap points and landing is untouched.
    return best != std::numeric_limits<long long>::max();
}

BOOL CapturingSnapPoint(CHyperOb& object, CPoint page, SnapLanding* landing)
{
    const int reach = CConnectorEnds::CaptureSize / 2;
    BOOL found = FALSE;
    ForEachSnapPoint(object, [&](POINT place, int side) {
        // Each point's capture area is a square reaching reach units on every side, edges
        // included; the first point in list order that holds the page point wins.
        if (!found && std::abs(place.x - page.x) <= reach && std::abs(place.y - page.y) <= reach) {
            *landing = {place, side};
            found = TRUE;
        }
    });
    return found;
}

} // namespace

BOOL FindSnapLanding(const CObArray& targets, CPoint page, SnapLanding* landing)
{
    for (INT_PTR i = 0; i < targets.GetSize(); ++i) {
        auto* target = static_cast<CHyperOb*>(targets.GetAt(i));
        // A target under the point takes the end to its nearest snap point, however far away. A
        // hit target with no snap points lets the search move on to the next target.
        if (target->HitTest(page) >= 0 && NearestSnapPoint(*target, page, landing))
            return TRUE;
    }
    // Only when no target under the point has snap points can any target's snap point within
    // capture reach take the end.
    for (INT_PTR i = 0; i < targets.GetSize(); ++i)
        if (CapturingSnapPoint(*static_cast<CHyperOb*>(targets.GetAt(i)), page, landing))
            return TRUE;
    return FALSE;
}

int SnapSideAt(const CObArray& targets, POINT place)
{
    int found = -1;
    // Only an exact coordinate match counts; the first target and point found, in order, give the
    // side.
    for (INT_PTR i = 0; i < targets.GetSize() && found < 0; ++i)
        ForEachSnapPoint(*static_cast<CHyperOb*>(targets.GetAt(i)), [&](POINT at, int side) {
            if (found < 0 && at.x == place.x && at.y == place.y)
                found = side;
        });
    return found;
}

CConnectorDragLine::CConnectorDragLine(CConnectL0& connector) : m_connector(connector)
{
    Init(connector.GetView(), nullptr, FALSE);
    // With the connector's name the line is never taken for a new object, nor captured by it.
    Code = connector.Code;
}

void CConnectorDragLine::Begin(int end)
{
    const CConnectorEnds& ends = m_connector.m_ends;
    m_end = end;
    // Dragging end 0 keeps the last point fixed; any other value keeps the first point fixed.
    m_fixed = end == 0 ? ends.GetEndPoint() : ends.GetStartPoint();
    m_fixedSide = end == 0 ? ends.GetEndSnapPointType() : ends.GetStartSnapPointType();
    CollectSnapTargets();
}

BOOL CConnectorDragLine::Drag(int end, CPoint page, POINT* moved)
{
    Begin(end);
    CPoint device = page;
    // The tracker works in device units, so the page point is converted before tracking.
    GetHost()->LogicalToDevice(&device, 1);
    const BOOL tracked = GetHost()->TrackBandInView(*GetTracker(), device);
    // Let go over empty page, the end stays there; the connector's layout then finds it free.
    SnapLanding landing {Rect().BottomRight(), -1};
    // Rect().BottomRight() is where the tracker left the line's free end. A cancelled drag skips
    // the snap search, yet moved is still written.
    if (tracked)
        FindSnapLanding(m_snapTargets, Rect().BottomRight(), &landing);
    EraseSnapMarks();
    *moved = landing.place;
    return tracked;
}

void CConnectorDragLine::CollectSnapTargets()
{
    // Targets from an earlier drag are cleared before gathering, and both snap marks are reset.
    m_snapTargets.RemoveAll();
    GatherSnapTargets(GetHost(), &m_connector, m_snapTargets);
    m_startMark.SetRectEmpty();
    m_endMark.SetRectEmpty();
}

std::vector<POINT> CConnectorDragLine::RoutedPath(POINT dragged, int draggedSide) const
{
    // The route always runs from the first point to the last, so the dragged place goes first only
    // when end 0 is dragged.
    const BOOL first = m_end == 0;
    return RouteConnector(dynamic_cast<const CLineRouterView*>(GetHost()), 0, first ? m_fixed : dragged,
                          first ? m_fixedSide : draggedSide, first ? dragged : m_fixed,
                          first ? draggedSide : m_fixedSide);
}

BOOL CConnectorDragLine::DrawDragFeedback(CWnd*, CDC* dc, CWnd*, BOOL erase)
{
    // When erasing, no new landing is searched; the path stored by the previous call is drawn
    // again.
    if (!erase) {
        const CPoint mouse = GetTracker()->LogicalRect(Rect()).BottomRight();
        SnapLanding landing {mouse, -1};
        // Only the dragged end is tracked as snapped here; the start flag is always cleared.
        m_startSnapped = FALSE;
        m_endSnapped = FindSnapLanding(m_snapTargets, mouse, &landing);
        m_dragEnd = landing.place;
        std::vector<POINT> path = RoutedPath(landing.place, landing.side);
        // The path is routed in page units and converted to device units before it is stored for
        // the tracker.
        GetHost()->LogicalToDevice(path.data(), static_cast<int>(path.size()));
        GetTracker()->m_feedback = std::move(path);
    }
    CHyperTracker::FillOutlineRgn(dc, GetTracker()->m_feedback.data(), static_cast<int>(GetTracker()->m_feedback.size()));
    DrawSnapMarks(dc, erase);
    return TRUE;
}
