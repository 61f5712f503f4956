#include "objects/StandingIndex.h"

#include "objects/ConnectorEnds.h"
#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"

#include <algorithm>

namespace {

// How far from a snap point an end is captured: half the square, and the one unit it grows by.
constexpr int kCaptureReach = CConnectorEnds::CaptureSize / 2 + 1;

uint64_t g_lastVersion = 0;

bool NamesAnObject(CHyperOb* object)
{
    const CConnectorEnds* ends = object ? object->GetEndPoints() : nullptr;
    return ends && ends->IsConnected();
}

} // namespace

CRect StandingRect(CHyperOb* object)
{
    CRect rect;
    if (const CSnapPointSet* points = object->GetSnapPoints(FALSE))
        points->GetBaseRect(&rect);
    else
        object->GetRect(&rect, nullptr);
    return rect;
}

CStandingIndex::CStandingIndex(const CObjectHost& host) : m_host(host)
{
    const int count = host.GetObjectCount();
    m_entries.reserve(static_cast<size_t>(count));
    m_ids.Reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* object = dynamic_cast<CHyperOb*>(host.GetObjectAt(i));
        m_ids.Add(object);
        Entry entry;
        entry.object = object;
        m_entries.push_back(entry);
    }
}

CHyperOb* CStandingIndex::FindByCode(const CString& code, const CHyperBaseOb* except)
{
    if (!m_namesBuilt) {
        m_namesBuilt = true;
        m_names.reserve(m_entries.size());
        for (const Entry& entry : m_entries) {
            if (!entry.object)
                continue;
            auto& holders = m_names[entry.object->Code.Bytes()];
            if (!holders.first)
                holders.first = entry.object;
            else if (!holders.second)
                holders.second = entry.object;
        }
    }
    const auto found = m_names.find(code.Bytes());
    if (found == m_names.end())
        return nullptr;
    return found->second.first != except ? found->second.first : found->second.second;
}

void CStandingIndex::ReadTarget(Entry& entry)
{
    entry.reach.SetRectEmpty();
    const CSnapPointSet* points = entry.object ? entry.object->ReadSnapPoints(FALSE) : nullptr;
    entry.target = points && points->GetCount() > 0;
    if (!entry.target)
        return;
    const CAnchorFmt& list = points->GetList();
    bool first = true;
    entry.placeCount = 0;
    entry.morePlaces = false;
    for (INT_PTR k = 0; k < list.GetSize(); ++k) {
        POINT s;
        if (!GetSnapPlace(points, list.GetAnchor(k)->m_id, &s))
            continue;
        if (entry.placeCount < static_cast<int>(entry.places.size()))
            entry.places[static_cast<size_t>(entry.placeCount++)] = s;
        else
            entry.morePlaces = true;
        const CRect square(s.x - kCaptureReach, s.y - kCaptureReach, s.x + kCaptureReach + 1, s.y + kCaptureReach + 1);
        if (first)
            entry.reach = square;
        else
            entry.reach.UnionRect(entry.reach, square);
        first = false;
    }
    // No point has a place: nothing is captured, and nothing need be found.
    entry.target = !first;
}

// Whether the square of one of its points holds the point, as a capture tests it; where an
// object stands on a crowded spot, most of those around refuse the end here.
bool CStandingIndex::MayCapture(const Entry& entry, POINT point)
{
    const CRect& reach = entry.reach;
    if (point.x < reach.left || point.x >= reach.right || point.y < reach.top || point.y >= reach.bottom)
        return false;
    if (entry.morePlaces)
        return true;
    for (int k = 0; k < entry.placeCount; ++k) {
        const POINT& s = entry.places[static_cast<size_t>(k)];
        if (s.x - kCaptureReach <= point.x && point.x < s.x + kCaptureReach && s.y - kCaptureReach <= point.y &&
            point.y < s.y + kCaptureReach)
            return true;
    }
    return false;
}

void CStandingIndex::ReadObstacle(Entry& entry)
{
    const CSnapPointSet* points = entry.object ? entry.object->GetSnapPoints(FALSE) : nullptr;
    entry.obstacle = points && points->GetCount() > 0;
    entry.standing = entry.obstacle ? StandingRect(entry.object) : CRect();
}

void CStandingIndex::BuildTargets()
{
    m_targetsBuilt = true;
    for (size_t id = 0; id < m_entries.size(); ++id) {
        ReadTarget(m_entries[id]);
        if (m_entries[id].target)
            m_targets.Insert(static_cast<int>(id), m_entries[id].reach);
    }
}

void CStandingIndex::BuildObstacles()
{
    m_obstaclesBuilt = true;
    m_version = ++g_lastVersion;
    for (size_t id = 0; id < m_entries.size(); ++id) {
        ReadObstacle(m_entries[id]);
        if (m_entries[id].obstacle)
            m_obstacles.Insert(static_cast<int>(id), m_entries[id].standing);
    }
}

void CStandingIndex::Changed(const CHyperOb* object)
{
    const int id = IdOf(object);
    if (id < 0 || m_entries[static_cast<size_t>(id)].dirty)
        return;
    m_entries[static_cast<size_t>(id)].dirty = true;
    m_dirty.push_back(id);
}

int CStandingIndex::IdOf(const CHyperOb* object) const
{
    const size_t id = m_ids.Find(object);
    return id == CPointerIndex::None ? -1 : static_cast<int>(id);
}

void CStandingIndex::Refresh()
{
    for (int id : m_dirty) {
        Entry& entry = m_entries[static_cast<size_t>(id)];
        entry.dirty = false;
        if (m_targetsBuilt) {
            if (entry.target)
                m_targets.Remove(id, entry.reach);
            ReadTarget(entry);
            if (entry.target)
                m_targets.Insert(id, entry.reach);
        }
        if (m_obstaclesBuilt) {
            const bool was = entry.obstacle;
            const CRect before = entry.standing;
            if (was)
                m_obstacles.Remove(id, before);
            ReadObstacle(entry);
            if (entry.obstacle)
                m_obstacles.Insert(id, entry.standing);
            if (was != entry.obstacle || before != entry.standing)
                m_version = ++g_lastVersion;
        }
    }
    m_dirty.clear();
}

CHyperOb* CStandingIndex::NextTargetNear(POINT point, int after, int* order)
{
    if (!m_targetsBuilt)
        BuildTargets();
    Refresh();
    const int id = m_targets.FirstAfter(
        point, after, [&](int candidate) { return MayCapture(m_entries[static_cast<size_t>(candidate)], point); });
    if (id < 0)
        return nullptr;
    *order = id;
    return m_entries[static_cast<size_t>(id)].object;
}

void CStandingIndex::VisitObstaclesNear(const RECT& area, const std::function<void(const RECT&, int)>& visit)
{
    if (!m_obstaclesBuilt)
        BuildObstacles();
    Refresh();
    ++m_stamp;
    m_obstacles.Visit(area, [&](int id) {
        Entry& entry = m_entries[static_cast<size_t>(id)];
        if (entry.stamp == m_stamp)
            return;
        entry.stamp = m_stamp;
        visit(entry.standing, id);
    });
}

uint64_t CStandingIndex::ObstacleVersion()
{
    if (!m_obstaclesBuilt)
        BuildObstacles();
    Refresh();
    return m_version;
}

void CStandingIndex::AddFollower(int id, const CString& code)
{
    std::vector<int>& ids = m_followers[code.Bytes()];
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at == ids.end() || *at != id)
        ids.insert(at, id);
}

void CStandingIndex::BuildFollowers()
{
    m_followersBuilt = true;
    for (size_t id = 0; id < m_entries.size(); ++id) {
        const CConnectorEnds* ends = m_entries[id].object ? m_entries[id].object->GetEndPoints() : nullptr;
        for (int k = 0; ends && k < 2; ++k)
            if (!ends->m_ends[k].code.IsEmpty())
                AddFollower(static_cast<int>(id), ends->m_ends[k].code);
    }
}

CHyperOb* CStandingIndex::NextFollower(const CString& code, int after, int* order)
{
    if (!m_followersBuilt)
        BuildFollowers();
    const auto found = m_followers.find(code.Bytes());
    if (found == m_followers.end())
        return nullptr;
    const auto next = std::upper_bound(found->second.begin(), found->second.end(), after);
    if (next == found->second.end())
        return nullptr;
    *order = *next;
    return m_entries[static_cast<size_t>(*next)].object;
}

void CStandingIndex::Named(const CHyperOb* follower, const CString& code)
{
    const int id = IdOf(follower);
    if (m_followersBuilt && id >= 0)
        AddFollower(id, code);
    EndsChanged(follower);
}

bool CStandingIndex::Holds(const CString& code, const CSnapPointSet& points)
{
    int order = -1;
    while (CHyperOb* follower = NextFollower(code, order, &order))
        for (const CConnectorEnds::End& end : follower->GetEndPoints()->m_ends)
            if (end.code == code && points.FindPoint(end.snapId))
                return true;
    return false;
}

void CStandingIndex::LetGo(const CHyperOb* follower)
{
    EndsChanged(follower);
}

void CStandingIndex::EndsChanged(const CHyperOb* follower)
{
    const int id = IdOf(follower);
    if (!m_attachedBuilt || id < 0 || m_entries[static_cast<size_t>(id)].endsDirty)
        return;
    m_entries[static_cast<size_t>(id)].endsDirty = true;
    m_endsDirty.push_back(id);
}

void CStandingIndex::SetAttached(int id, bool attached)
{
    Entry& entry = m_entries[static_cast<size_t>(id)];
    if (entry.attached == attached)
        return;
    entry.attached = attached;
    const int step = attached ? 1 : -1;
    for (size_t at = static_cast<size_t>(id) + 1; at <= m_entries.size(); at += at & (~at + 1))
        m_attachedTree[at - 1] += step;
}

void CStandingIndex::BuildAttached()
{
    m_attachedBuilt = true;
    m_attachedTree.assign(m_entries.size(), 0);
    for (size_t id = 0; id < m_entries.size(); ++id)
        SetAttached(static_cast<int>(id), NamesAnObject(m_entries[id].object));
}

int CStandingIndex::AttachedBefore(int order)
{
    if (!m_attachedBuilt)
        BuildAttached();
    for (int id : m_endsDirty) {
        m_entries[static_cast<size_t>(id)].endsDirty = false;
        SetAttached(id, NamesAnObject(m_entries[static_cast<size_t>(id)].object));
    }
    m_endsDirty.clear();
    int count = 0;
    for (size_t at = static_cast<size_t>(std::clamp(order, 0, static_cast<int>(m_entries.size()))); at > 0;
         at &= at - 1)
        count += m_attachedTree[at - 1];
    return count;
}
