// Capturing ends onto snap points, freeing them, and following the objects they name.
#include "objects/ConnectorEnds.h"

#include "objects/AnchorFmt.h"
#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"
#include "objects/StandingScope.h"

#include <cstdlib>

namespace {

// End 0 counts against the point's incoming connections and end 1 against its outgoing ones.
int& UseCounter(CAnchorItem* item, int index)
{
    return index == 0 ? item->m_connectionsIn : item->m_connectionsOut;
}

// The nearer of the two edges: an end that may not attach is pushed out of the square.
LONG NearerEdge(LONG value, LONG low, LONG high)
{
    // A tie goes to the low edge: value 5 between 0 and 10 gives 0.
    return std::abs(value - low) <= std::abs(high - value) ? low : high;
}

} // namespace

// Only bit 0 counts, so any other bits in flags are ignored. The counter is lowered with the old
// id before FreeEnd clears it.
BOOL CConnectorEnds::Disconnect(UINT flags)
{
    const int index = flags & 1;
    End& end = m_ends[index];
    if (end.code.IsEmpty())
        return FALSE;
    const int oldId = end.snapId;
    CHyperOb* object = GetAttachedObject(index, nullptr);
    CSnapPointSet* points = object ? object->GetSnapPoints(FALSE) : nullptr;
    if (CAnchorItem* item = points ? points->FindPoint(oldId) : nullptr)
        --UseCounter(item, index);
    FreeEnd(index);
    // The host is told only when the target's snap-point set was found. A vanished target still
    // frees the end and returns TRUE.
    if (points)
        GetOwnerHost()->OnConnectorEndDetached(m_owner, index, object);
    return TRUE;
}

// No use counter is touched here; Disconnect lowers the counter itself before calling this.
void CConnectorEnds::FreeEnd(int index)
{
    m_ends[index].code.Empty();
    m_ends[index].snapId = -1;
    CStandingScope::LetGo(m_owner);
}

BOOL CConnectorEnds::AttachEnds(POINT* p1, BOOL* snapped1, POINT* p2, BOOL* snapped2, const CObArray& targets,
                                int capture, RECT* redraw, BOOL test)
{
    *snapped2 = AttachEnd(1, p2, targets, capture, redraw, test);
    *snapped1 = AttachEnd(0, p1, targets, capture, redraw, test);
    // TRUE when either end snapped. In test mode nothing is recorded.
    return *snapped1 || *snapped2;
}

BOOL CConnectorEnds::AttachEnd(int index, POINT* point, const CObArray& targets, int capture, RECT* redraw,
                               BOOL test)
{
    // In test mode the end stays attached, so CaptureOn can recognise the point it already holds.
    if (!test)
        Disconnect(static_cast<UINT>(index));
    // The first capture holds: later targets do not take the end over.
    for (INT_PTR i = 0; i < targets.GetSize(); ++i) {
        auto* target = static_cast<CHyperOb*>(targets.GetAt(i));
        // The owner is skipped so that a connector never attaches to itself.
        if (target != m_owner && CaptureOn(index, target, point, capture, redraw, test))
            return TRUE;
    }
    return FALSE;
}

// Snap points are tried in list order. Each captures inside a square of side capture, grown by one
// unit on every side: with capture 16 and a point at (100,50), the square is (91,41,109,59).
BOOL CConnectorEnds::CaptureOn(int index, CHyperOb* target, POINT* point, int capture, RECT* redraw, BOOL test)
{
    CSnapPointSet* points = target->GetSnapPoints(FALSE);
    if (!points)
        return FALSE;
    const End before = m_ends[index];
    const CAnchorFmt& list = points->GetList();
    for (INT_PTR k = 0; k < list.GetSize(); ++k) {
        CAnchorItem* item = list.GetAnchor(k);
        POINT s;
        if (!GetSnapPlace(points, item->m_id, &s))
            continue;
        CRect square(s.x - capture / 2, s.y - capture / 2, s.x + capture / 2, s.y + capture / 2);
        square.InflateRect(1, 1);
        if (!square.PtInRect(*point))
            continue;
        const BOOL free = !IsPointFull(item, index) && !IsAttachVetoed();
        // In test mode the end was not disconnected, so a full point may be full with this very
        // end; it still counts as free.
        const BOOL same = test && before.code == target->Code && before.snapId == item->m_id;
        // A pushed point keeps being tested against the later points of the same set from where it
        // now stands.
        if (!free && !same) {
            point->x = NearerEdge(point->x, square.left, square.right);
            point->y = NearerEdge(point->y, square.top, square.bottom);
            continue;
        }
        // Only a real capture changes the end, raises the counter and records the target with the
        // standing scope. A test capture only moves the matching coordinates of the redraw
        // rectangle.
        if (!test) {
            m_ends[index] = {target->Code, item->m_id};
            ++UseCounter(item, index);
            CStandingScope::Named(m_owner, target->Code);
        } else if (redraw) {
            ReplaceRectCoord(redraw, point->x, point->y, s.x, s.y);
        }
        *point = s;
        return TRUE;
    }
    return FALSE;
}

// Mode 0 needs an owner that can connect; any other mode needs an owner outside every group. Both
// paths return TRUE even when no end snapped.
BOOL CConnectorEnds::Reattach(BOOL mode)
{
    CObjectHost* host = GetOwnerHost();
    if (!host || host->IsBusy())
        return FALSE;
    if ((mode == 0 && !m_owner->CanConnect()) || (mode != 0 && m_owner->GroupID != -1))
        return FALSE;
    POINT points[2];
    int handles[2];
    ComputeEndPoints(&points[0], &points[1], IsSwapped(), &handles[0], &handles[1]);
    if (CStandingIndex* index = CStandingScope::Find(*host)) {
        // The second end goes first, in the same order as AttachEnds.
        AttachNear(*index, 1, &points[1]);
        AttachNear(*index, 0, &points[0]);
        MoveEndPoints(points, handles);
        return TRUE;
    }
    CObArray targets;
    for (int i = 0; i < host->GetObjectCount(); ++i) {
        auto* object = dynamic_cast<CHyperOb*>(host->GetObjectAt(i));
        // Objects with an empty snap-point set are left out of the targets.
        const CSnapPointSet* set = object && object != m_owner ? object->ReadSnapPoints(FALSE) : nullptr;
        if (set && set->GetCount() > 0)
            targets.Add(object);
    }
    BOOL snapped[2];
    AttachEnds(&points[0], &snapped[0], &points[1], &snapped[1], targets, CaptureSize, nullptr, FALSE);
    MoveEndPoints(points, handles);
    return TRUE;
}

// What AttachEnd does over every object with snap points, asking only those that stand near. An
// end pushed off a full point goes on with the objects after the one that pushed it, where it
// now stands.
BOOL CConnectorEnds::AttachNear(CStandingIndex& index, int end, POINT* point)
{
    // Always a real capture: the end is let go first, with no test mode.
    Disconnect(static_cast<UINT>(end));
    int order = -1;
    while (CHyperOb* target = index.NextTargetNear(*point, order, &order))
        if (target != m_owner && CaptureOn(end, target, point, CaptureSize, nullptr, FALSE))
            return TRUE;
    return FALSE;
}

// Objects that moved together tell their followers one by one: the other end goes onto its
// point as well, or the layout would look for it where its object was and let it go.
BOOL CConnectorEnds::FollowObject(LPCTSTR name, CSnapPointSet* points)
{
    // Nothing changes when neither end names the object.
    if (m_ends[0].code != name && m_ends[1].code != name)
        return FALSE;
    // Only the ends naming the object use the given set; the other end looks up its own object
    // through the host.
    return FollowEnds([&](const End& end) { return end.code == name ? points : TargetPoints(end); });
}

BOOL CConnectorEnds::FollowTargets()
{
    return FollowEnds([&](const End& end) { return TargetPoints(end); });
}

CSnapPointSet* CConnectorEnds::TargetPoints(const End& end) const
{
    CObjectHost* host = GetOwnerHost();
    // NULL when there is no host or the object found is not a CHyperOb.
    auto* target = host ? dynamic_cast<CHyperOb*>(host->FindObject(end.code, m_owner)) : nullptr;
    return target ? target->GetSnapPoints(FALSE) : nullptr;
}

BOOL CConnectorEnds::FollowEnds(const std::function<CSnapPointSet*(const End&)>& pointsOf)
{
    POINT ends[2];
    int handles[2];
    ComputeEndPoints(&ends[0], &ends[1], IsSwapped(), &handles[0], &handles[1]);
    BOOL placed = FALSE;
    BOOL freed = FALSE;
    for (int i = 0; i < 2; ++i) {
        End& end = m_ends[i];
        // A free end is skipped without calling pointsOf, and so is an end whose object has no
        // set; both keep their current point.
        CSnapPointSet* points = end.snapId == -1 || end.code.IsEmpty() ? nullptr : pointsOf(end);
        if (!points)
            continue;
        POINT place;
        if (!GetSnapPlace(points, end.snapId, &place)) {
            FreeEnd(i);
            freed = TRUE;
        } else if (place.x != ends[i].x || place.y != ends[i].y) {
            ends[i] = place;
            placed = TRUE;
        }
    }
    if (freed && m_owner)
        m_owner->NotifyEndsChanged();
    // An end that was only freed gives FALSE, although the record changed.
    if (!placed || !m_owner)
        return FALSE;
    MoveEndPoints(ends, handles);
    if (m_owner->HasTracker())
        m_owner->GetTracker()->m_trackedHandle = -1;
    m_owner->UpdateLayout(TRUE, FALSE);
    return TRUE;
}
