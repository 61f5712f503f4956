/*
 * Keeps the record of where a connector's two ends are attached and turns it into geometry on the
 * owner's rectangle. Orientation (m_words[0]) and the swap flag (m_words[1]) choose which two of
 * the rectangle's eight handle points are the ends. MoveEndPoints turns handle positions back into
 * a rectangle, and UpdateOrientation then reads orientation and swap flag off the rectangle, which
 * may be inside out, and normalises it. RouteSnapConnections walks from one object through
 * connectors and the snap-point sets their ends name. It uses a map, built in one pass over the
 * host, from each set to the connectors waiting on it.
 */
#include "objects/ConnectorEnds.h"

#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"
#include "platform/core/Archive.h"
#include "platform/core/ArchiveException.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// An empty code gives NULL without asking the host, and so does an object that is not a CHyperOb.
CHyperOb* FindByCode(CObjectHost* host, const CString& code)
{
    return code.IsEmpty() ? nullptr : dynamic_cast<CHyperOb*>(host->FindObject(code, nullptr));
}

// The connectors waiting at each snap-point set, and the connectors not passed yet.
struct Network {
    // A connector with both ends on the same object is listed twice under that object's set.
    std::map<CSnapPointSet*, std::vector<CHyperOb*>> waiting;
    // Every object on the host that has an end record, whether or not its ends are attached.
    std::set<CHyperOb*> unvisited;
};

Network CollectConnectors(CObjectHost* host)
{
    Network network;
    for (int i = 0; i < host->GetObjectCount(); ++i) {
        auto* connector = dynamic_cast<CHyperOb*>(host->GetObjectAt(i));
        CConnectorEnds* ends = connector ? connector->GetEndPoints() : nullptr;
        if (!ends)
            continue;
        network.unvisited.insert(connector);
        for (const CConnectorEnds::End& end : ends->m_ends) {
            CHyperOb* target = FindByCode(host, end.code);
            // An end whose target has no snap-point set is not recorded, so the walk can never
            // reach the connector through that target.
            if (CSnapPointSet* set = target ? target->GetSnapPoints(FALSE) : nullptr)
                network.waiting[set].push_back(connector);
        }
    }
    return network;
}

} // namespace

// m_owner is left as it is, so the copy constructor, which goes through here, gives a record with
// no owner.
CConnectorEnds& CConnectorEnds::operator=(const CConnectorEnds& other)
{
    if (this != &other) {
        m_ends[0] = other.m_ends[0];
        m_ends[1] = other.m_ends[1];
        std::copy(std::begin(other.m_words), std::end(other.m_words), std::begin(m_words));
    }
    return *this;
}

void CConnectorEnds::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // Two ends are written as soon as either is attached, so a free end is written too, with
        // id -1 and an empty code.
        WORD count = IsConnected() ? 2 : 0;
        // Only the low byte of the swap word is stored, and m_words[2] is not stored at all.
        archive << m_words[0] << static_cast<BYTE>(m_words[1]) << count;
        for (int i = 0; i < count; ++i)
            archive << static_cast<WORD>(m_ends[i].snapId) << m_ends[i].code;
        return;
    }
    BYTE swap;
    WORD count;
    archive >> m_words[0] >> swap >> count;
    // A record holds at most two ends.
    if (count > 2)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_words[1] = swap;
    // Both ends are freed first, so a record with a count of 0 or 1 leaves the unread ends free
    // rather than holding their old values.
    ClearEnds(nullptr);
    for (int i = 0; i < count; ++i) {
        WORD id;
        archive >> id >> m_ends[i].code;
        // Going back through int16_t restores -1: a free end is stored as 0xFFFF and read back as
        // -1.
        m_ends[i].snapId = static_cast<int16_t>(id);
    }
}

// Unlike Disconnect, this lowers no snap point's use counter and tells the host nothing; it only
// frees the ends through FreeEnd.
void CConnectorEnds::ClearEnds(LPCTSTR name)
{
    for (int i = 0; i < 2; ++i)
        if (!name || m_ends[i].code == name)
            FreeEnd(i);
}

CObjectHost* CConnectorEnds::GetOwnerHost() const
{
    return m_owner ? GetObjectHost(m_owner->GetView()) : nullptr;
}

CRect CConnectorEnds::GetOwnerRect() const
{
    CRect rect;
    if (m_owner)
        m_owner->GetRect(&rect, nullptr);
    return rect;
}

// Handles 0 to 3 are the corners top-left, top-right, bottom-right and bottom-left, and 4 to 7 are
// the middles of the top, right, bottom and left sides. For example, with rectangle (0,0,10,4) and
// Horizontal, first is (0,2) on handle 7 and second is (10,2) on handle 5.
void CConnectorEnds::ComputeEndPoints(POINT* first, POINT* second, BOOL swap, int* handle1, int* handle2) const
{
    const CRect r = GetOwnerRect();
    // The middles are worked out from top and left, so an inside-out rectangle still gives its
    // middle: a top of 10 and a bottom of 4 give 10 + (-6)/2 = 7.
    const LONG midY = r.top + (r.bottom - r.top) / 2;
    const LONG midX = r.left + (r.right - r.left) / 2;
    POINT a, b;
    int ha, hb;
    switch (GetOrientation()) {
    case Rising:
        a = {r.right, r.top}, ha = 1, b = {r.left, r.bottom}, hb = 3;
        break;
    case Horizontal:
        a = {r.left, midY}, ha = 7, b = {r.right, midY}, hb = 5;
        break;
    case Vertical:
        a = {midX, r.top}, ha = 4, b = {midX, r.bottom}, hb = 6;
        break;
    // Diagonal, and any other value, runs from top-left to bottom-right.
    default:
        a = {r.left, r.top}, ha = 0, b = {r.right, r.bottom}, hb = 2;
        break;
    }
    if (swap) {
        std::swap(a, b);
        // The handles are exchanged only when both are asked for.
        if (handle1 && handle2)
            std::swap(ha, hb);
    }
    *first = a;
    *second = b;
    if (handle1)
        *handle1 = ha;
    if (handle2)
        *handle2 = hb;
}

// Each handle sets a pair of opposite coordinates. The middle handles mark an axis to exchange
// afterwards, which restores which side is which. For example, Horizontal ends (0,2) on handle 7
// and (10,2) on handle 5 give left 0, bottom 2, right 10 and top 2, and exchanging top and bottom
// leaves the rectangle (0,2,10,2).
BOOL CConnectorEnds::MoveEndPoints(const POINT points[2], const int handles[2])
{
    const CRect old = GetOwnerRect();
    CRect r = old;
    BOOL swapX = FALSE, swapY = FALSE;
    for (int i = 0; i < 2; ++i) {
        const POINT p = points[i];
        switch (handles[i]) {
        case 0:
            r.left = p.x, r.top = p.y;
            break;
        case 1:
            r.right = p.x, r.top = p.y;
            break;
        case 2:
            r.right = p.x, r.bottom = p.y;
            break;
        case 3:
        case 7:
            r.left = p.x, r.bottom = p.y;
            break;
        case 4:
            r.right = p.x, r.top = p.y, swapX = TRUE;
            break;
        case 5:
            r.right = p.x, r.top = p.y, swapY = TRUE;
            break;
        case 6:
            r.left = p.x, r.bottom = p.y, swapX = TRUE;
            break;
        default:
            break;
        }
    }
    if (swapX)
        std::swap(r.left, r.right);
    if (swapY)
        std::swap(r.top, r.bottom);
    // Nothing is stored when the rectangle comes out the same.
    if (r == old || !m_owner)
        return FALSE;
    m_owner->SetRect(r);
    return TRUE;
}

// A negative extent along the axis that matters flips the swap flag, so the first end keeps its
// point once the rectangle is normalised. For example, a Diagonal line with dx 10 and dy -6
// toggles the flag and becomes Rising.
void CConnectorEnds::UpdateOrientation(BOOL apply)
{
    if (!m_owner)
        return;
    CHyperObTracker* tracker = m_owner->GetTracker();
    tracker->m_sizeMin = CSize(1, 1);
    CRect r = GetOwnerRect();
    const LONG dy = r.bottom - r.top;
    const LONG dx = r.right - r.left;
    const BOOL flat = std::abs(dy) <= 1;
    const BOOL narrow = std::abs(dx) <= 1;
    // Odd handles are top-right, bottom-left and the middles of the right and left sides. -1,
    // meaning no handle is tracked, is never odd.
    const BOOL odd = tracker->m_trackedHandle >= 0 && tracker->m_trackedHandle % 2 == 1;
    int o = GetOrientation();
    BOOL toggle;
    // On a flat rectangle only a reversed width matters, and for Rising the reversal runs the
    // other way.
    if (!flat)
        toggle = o == Horizontal && odd ? dy > 0 : dy < 0;
    else
        toggle = ((o == Horizontal || o == Diagonal) && dx < 0) || (o == Rising && dx > 0);
    if (toggle)
        SetSwapped(!IsSwapped());
    r.NormalizeRect();
    if (!flat && !narrow) {
        if (o == Horizontal || o == Vertical) {
            // The product is taken in 64 bits so that large coordinates cannot overflow. It is
            // positive when both extents have the same sign.
            BOOL diagonal = static_cast<long long>(dy) * dx > 0;
            // For example, with dx 10, dy 6 and an odd handle, diagonal and odd are both TRUE, so
            // the line becomes Rising.
            o = (diagonal != odd) ? Diagonal : Rising;
        } else {
            if (dx < 0)
                o = o == Diagonal ? Rising : Diagonal;
            if (dy < 0)
                o = o == Diagonal ? Rising : Diagonal;
        }
    } else if (r.Height() <= 1) {
        r.bottom = r.top + 1;
        o = Horizontal;
    } else {
        r.right = r.left + 1;
        o = Vertical;
    }
    SetOrientation(o);
    // Without apply, only orientation and swap flag change; the normalised rectangle is dropped.
    if (apply)
        m_owner->SetRect(r);
}

CPoint CConnectorEnds::GetStartPoint() const
{
    POINT first, second;
    ComputeEndPoints(&first, &second, IsSwapped());
    return first;
}

CPoint CConnectorEnds::GetEndPoint() const
{
    POINT first, second;
    ComputeEndPoints(&first, &second, IsSwapped());
    return second;
}

// -1 when there is no owner or it has no tracker.
int CConnectorEnds::GetOwnerTrackerState() const
{
    return m_owner && m_owner->HasTracker() ? m_owner->GetTracker()->m_trackedHandle : -1;
}

// The index must be 0 or 1. id is written only for an attached end.
CHyperOb* CConnectorEnds::GetAttachedObject(int index, int* id) const
{
    const End& end = m_ends[index];
    if (end.code.IsEmpty())
        return nullptr;
    if (id)
        *id = end.snapId;
    CObjectHost* host = GetOwnerHost();
    return host ? FindByCode(host, end.code) : nullptr;
}

// -1 for a free end, a missing object, an object without snap points or an id not in its set.
int CConnectorEnds::GetSnapPointType(int index) const
{
    int id = -1;
    CHyperOb* object = GetAttachedObject(index, &id);
    const CSnapPointSet* points = object ? object->ReadSnapPoints(FALSE) : nullptr;
    const CAnchorItem* item = points ? points->FindPoint(id) : nullptr;
    return item ? item->m_position : -1;
}

// For example, r (0,0,10,10) with old (10,0) and new (12,3) becomes (0,3,12,10).
void ReplaceRectCoord(RECT* r, LONG oldX, LONG oldY, LONG newX, LONG newY)
{
    if (r->left == oldX)
        r->left = newX;
    else if (r->right == oldX)
        r->right = newX;
    if (r->top == oldY)
        r->top = newY;
    else if (r->bottom == oldY)
        r->bottom = newY;
}

BOOL GetSnapPlace(const CSnapPointSet* points, int id, POINT* place)
{
    // The set answers FALSE for a place equal to the point passed in; start from none.
    *place = {INT_MIN, INT_MIN};
    points->GetPointPosition(place, &id, nullptr, FALSE);
    // A place counts only if the id is still not -1 after the call and the place has moved off the
    // sentinel.
    return id != -1 && place->x != INT_MIN;
}

// Depth-first walk. A connector pushes the objects its ends name, and an object with a snap-point
// set pushes the connectors waiting on that set.
void RouteSnapConnections(CHyperOb* start, BOOL notify)
{
    CObjectHost* host = GetObjectHost(start->GetView());
    if (!host)
        return;
    Network network = CollectConnectors(host);
    // Each connector is passed once, so loops in the network end.
    std::vector<std::pair<CHyperOb*, int>> stack = {{start, 0}};
    while (!stack.empty()) {
        auto [object, depth] = stack.back();
        stack.pop_back();
        // Free ends and missing objects arrive here as NULL.
        if (!object || object->Code.IsEmpty())
            continue;
        // erase succeeds only the first time a connector is popped. A second visit falls through
        // to the snap-point branch.
        if (network.unvisited.erase(object)) {
            // GetEndPoints is not NULL here, because CollectConnectors puts only objects that have
            // an end record into unvisited.
            for (const CConnectorEnds::End& end : object->GetEndPoints()->m_ends)
                stack.emplace_back(FindByCode(host, end.code), depth + 1);
        } else if (CSnapPointSet* set = object->GetSnapPoints(FALSE)) {
            auto waiting = network.waiting.find(set);
            if (waiting != network.waiting.end()) {
                // The list is taken out and its entry erased, so each set hands over its
                // connectors only once.
                std::vector<CHyperOb*> connectors = std::move(waiting->second);
                network.waiting.erase(waiting);
                for (CHyperOb* connector : connectors)
                    stack.emplace_back(connector, depth + 1);
            }
        }
        // Depth 0 is the start object, which is never added to the selection.
        if (notify && host->IsEditMode() && depth >= 1) {
            host->AddToSelection(object);
            object->Select(FALSE);
        }
    }
    if (notify)
        host->NotifySelectionChanged();
}
