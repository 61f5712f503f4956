/*
 * Answers the page questions from parts that are each built at the first question needing them.
 * Walk lists the page once into m_entries and m_ids, so an entry's id is its stacking index. Each
 * Build reads only what its questions ask. Changed, Named and LetGo only mark an entry; Refresh,
 * and AttachedBefore for the counts, read the marked ones again before answering.
 */
#include "objects/StandingIndex.h"

#include "objects/ConnectorEnds.h"
#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"

#include <algorithm>
#include <bit>

namespace {

// How far from a snap point an end is captured: half the square, and the one unit it grows by.
constexpr int kCaptureReach = CConnectorEnds::CaptureSize / 2 + 1;

// Shared by every index, so a version one index hands out is never handed out again by another.
uint64_t g_lastVersion = 0;

// Moves the id from the rectangle it stood on in the grid to the one it stands on now, either
// NULL for none; TRUE when they differ.
bool Regrid(CCellGrid& grid, int id, const CRect* before, const CRect* now)
{
    // Nothing moves when both are NULL, or both are set and equal; a rectangle that only appears
    // or only goes is just inserted or just removed.
    if ((before == nullptr) == (now == nullptr) && (!before || *before == *now))
        return false;
    if (before)
        grid.Remove(id, *before);
    if (now)
        grid.Insert(id, *now);
    return true;
}

uint32_t CodeHash(const CString& code)
{
    // Truncated to 32 bits: a slot comes from its low bits and keeps it whole, so most differing
    // Codes are told apart without a string compare.
    return static_cast<uint32_t>(std::hash<std::string>()(code.Bytes()));
}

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
}

template <typename Read>
void CStandingIndex::Walk(Read read)
{
    // Once listed, later walks read the entries in place; only the first lists and reads in one
    // pass.
    if (m_listed) {
        for (size_t id = 0; id < m_entries.size(); ++id)
            read(m_entries[id], id);
        return;
    }
    m_listed = true;
    // An object told changed before the listing found no id; forgetting it lets its next change
    // after the listing be marked.
    m_lastChanged = nullptr;
    const int count = m_host.GetObjectCount();
    m_entries.reserve(static_cast<size_t>(count));
    m_ids.Reserve(static_cast<size_t>(count));
    m_changed.assign(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        // An object that is not a CHyperOb still gets an entry, with a NULL object, so ids keep
        // matching stacking positions.
        auto* object = dynamic_cast<CHyperOb*>(m_host.GetObjectAt(i));
        m_ids.Add(object);
        Entry& entry = m_entries.emplace_back();
        entry.object = object;
        entry.follower = object && object->GetEndPoints();
        entry.connector = entry.follower && object->IsConnector();
        read(entry, static_cast<size_t>(i));
    }
}

CHyperOb* CStandingIndex::FindByCode(const CString& code, const CHyperBaseOb* except)
{
    if (!m_namesBuilt)
        BuildNames();
    const size_t mask = m_names.size() - 1;
    const uint32_t hash = CodeHash(code);
    // Linear probe from the hash's low bits up to the first free slot; the table's size is a power
    // of two, so the mask wraps the probe.
    for (size_t slot = hash & mask; m_names[slot].place != 0; slot = (slot + 1) & mask) {
        CHyperOb* holder = m_entries[m_names[slot].place - 1].object;
        // At most two holders per Code are kept, in stacking order, so the first answers unless it
        // is the exception, and then the second does.
        if (m_names[slot].hash == hash && holder != except && holder->Code == code)
            return holder;
    }
    return nullptr;
}

// The holders of a Code come along its probe in stacking order, as the page lists them. Only the
// first two are kept, all a question with one exception needs: a page of many unnamed or
// same-named objects would otherwise make one long run that every insert and question walks.
void CStandingIndex::BuildNames()
{
    m_namesBuilt = true;
    // At least twice the count plus two, rounded up to a power of two: five objects give 12, then
    // 16 slots, so a probe always meets a free slot.
    m_names.assign(std::bit_ceil(static_cast<size_t>(m_host.GetObjectCount()) * 2 + 2), NameSlot());
    const size_t mask = m_names.size() - 1;
    Walk([&](const Entry& entry, size_t id) {
        if (!entry.object)
            return;
        const CString& code = entry.object->Code;
        const uint32_t hash = CodeHash(code);
        int holders = 0;
        size_t slot = hash & mask;
        for (; m_names[slot].place != 0; slot = (slot + 1) & mask) {
            const NameSlot& held = m_names[slot];
            // The walk runs in stacking order, so the two kept are the first two holders; a third
            // of the same Code is dropped.
            if (held.hash == hash && m_entries[held.place - 1].object->Code == code && ++holders == 2)
                return;
        }
        // The place is stored plus one, so that 0 still marks a free slot.
        m_names[slot] = {hash, static_cast<uint32_t>(id + 1)};
    });
}

void CStandingIndex::ReadTarget(const Entry& entry, Capture& capture)
{
    capture = Capture();
    const CSnapPointSet* points = entry.object ? entry.object->ReadSnapPoints(FALSE) : nullptr;
    if (!points || points->GetCount() == 0)
        return;
    const CAnchorFmt& list = points->GetList();
    std::array<POINT, std::tuple_size_v<decltype(capture.places)>> places;
    size_t count = 0;
    for (INT_PTR k = 0; k < list.GetSize(); ++k) {
        POINT s;
        // A point GetSnapPlace gives no place is skipped: it neither widens the reach nor counts.
        if (!GetSnapPlace(points, list.GetAnchor(k)->m_id, &s))
            continue;
        // Past the nine kept places, the reach alone decides.
        if (count < places.size())
            places[count++] = s;
        else
            capture.anywhere = true;
        // Example: with a reach r, a point at (100, 50) adds the square from (100 - r, 50 - r) up
        // to but not including (101 + r, 51 + r).
        const CRect square(s.x - kCaptureReach, s.y - kCaptureReach, s.x + kCaptureReach + 1, s.y + kCaptureReach + 1);
        if (capture.target)
            capture.reach.UnionRect(capture.reach, square);
        else
            capture.reach = square;
        // Only a point with a place captures: without one nothing need be found.
        capture.target = true;
    }
    for (size_t k = 0; k < count; ++k) {
        // The corner lies at least r before each point, so an offset is never negative; one over
        // INT16_MAX would not fit its int16 slot, so the reach then decides for all points.
        const LONG dx = places[k].x - capture.reach.left;
        const LONG dy = places[k].y - capture.reach.top;
        if (dx > INT16_MAX || dy > INT16_MAX)
            capture.anywhere = true;
        capture.places[k] = {static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
    }
    capture.placeCount = static_cast<int8_t>(count);
}

// Whether the square of one of its points holds the point, as a capture tests it; where an
// object stands on a crowded spot, most of those around refuse the end here.
bool CStandingIndex::MayCapture(const Capture& capture, POINT point)
{
    const CRect& reach = capture.reach;
    if (point.x < reach.left || point.x >= reach.right || point.y < reach.top || point.y >= reach.bottom)
        return false;
    if (capture.anywhere)
        return true;
    const LONG x = point.x - reach.left;
    const LONG y = point.y - reach.top;
    for (int k = 0; k < capture.placeCount; ++k) {
        const auto& s = capture.places[static_cast<size_t>(k)];
        if (s[0] - kCaptureReach <= x && x < s[0] + kCaptureReach && s[1] - kCaptureReach <= y && y < s[1] + kCaptureReach)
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

// What changed before is read now: its change is told.
void CStandingIndex::BuildStandings()
{
    m_standingsBuilt = true;
    m_version = ++g_lastVersion;
    // Only the targets read captures: an index asked for followers alone writes none.
    m_captures.resize(m_listed ? m_entries.size() : static_cast<size_t>(m_host.GetObjectCount()));
    Walk([&](Entry& entry, size_t id) {
        Capture& capture = m_captures[id];
        ReadTarget(entry, capture);
        if (capture.target)
            m_targets.Insert(static_cast<int>(id), capture.reach);
        ReadObstacle(entry);
        if (entry.obstacle)
            m_obstacles.Insert(static_cast<int>(id), entry.standing);
    });
    // Changes told between the listing and now are already in what was just read, so their marks
    // are cleared instead of being read again by Refresh.
    for (int id : m_dirty)
        m_changed[static_cast<size_t>(id)] = false;
    m_dirty.clear();
    m_lastChanged = nullptr;
}

void CStandingIndex::Changed(const CHyperOb* object)
{
    // A move, a layout and their parts tell each change of one object in a row.
    if (object == m_lastChanged)
        return;
    m_lastChanged = object;
    // IdOf gives -1 before the listing, while m_ids is still empty, and for an object not on the
    // page; m_changed keeps an id from entering m_dirty twice.
    const int id = IdOf(object);
    if (id < 0 || m_changed[static_cast<size_t>(id)])
        return;
    m_changed[static_cast<size_t>(id)] = true;
    m_dirty.push_back(id);
}

int CStandingIndex::IdOf(const CHyperOb* object) const
{
    const size_t id = m_ids.Find(object);
    return id == CPointerIndex::None ? -1 : static_cast<int>(id);
}

void CStandingIndex::Refresh()
{
    if (!m_standingsBuilt) {
        BuildStandings();
        return;
    }
    // An object laid out where it stood keeps its cells.
    for (int id : m_dirty) {
        Entry& entry = m_entries[static_cast<size_t>(id)];
        m_changed[static_cast<size_t>(id)] = false;
        Capture& capture = m_captures[static_cast<size_t>(id)];
        const Capture before = capture;
        ReadTarget(entry, capture);
        // Any change in a capture may turn a remembered miss into a hit, so every miss is
        // forgotten.
        if (!(capture == before))
            m_misses.clear();
        Regrid(m_targets, id, before.target ? &before.reach : nullptr, capture.target ? &capture.reach : nullptr);
        const bool wasObstacle = entry.obstacle;
        const CRect standing = entry.standing;
        ReadObstacle(entry);
        // The version moves only when an obstacle's rectangle moved, appeared or went.
        if (Regrid(m_obstacles, id, wasObstacle ? &standing : nullptr, entry.obstacle ? &entry.standing : nullptr))
            m_version = ++g_lastVersion;
    }
    m_dirty.clear();
    m_lastChanged = nullptr;
}

CHyperOb* CStandingIndex::NextTargetNear(POINT point, int after, int* order)
{
    Refresh();
    const auto miss = std::make_tuple(point.x, point.y, after);
    if (m_misses.contains(miss))
        return nullptr;
    const int id = m_targets.FirstAfter(
        point, after, [&](int candidate) { return MayCapture(m_captures[static_cast<size_t>(candidate)], point); });
    // When none is found, the point and start index are remembered as a miss and order is left as
    // it was.
    if (id < 0) {
        m_misses.insert(miss);
        return nullptr;
    }
    *order = id;
    return m_entries[static_cast<size_t>(id)].object;
}

void CStandingIndex::VisitObstaclesNear(const RECT& area, const std::function<void(const RECT&, int)>& visit)
{
    Refresh();
    // A grid may list an id in several cells, and the stamp marks it seen in this visit; the first
    // visit makes the stamp 1, above every entry's initial 0.
    ++m_stamp;
    m_obstacles.Visit(area, [&](int id) {
        Entry& entry = m_entries[static_cast<size_t>(id)];
        if (entry.stamp == m_stamp)
            return;
        entry.stamp = m_stamp;
        visit(entry.standing, id);
    });
}

// On a crowded spot the last of them is most often the one: those below it are not read.
int CStandingIndex::LastObstacleNear(const RECT& area, const std::function<bool(const RECT&)>& accept, RECT* found)
{
    Refresh();
    const int id = m_obstacles.LastIn(
        area, [&](int candidate) { return accept(m_entries[static_cast<size_t>(candidate)].standing); });
    if (id >= 0)
        *found = m_entries[static_cast<size_t>(id)].standing;
    return id;
}

uint64_t CStandingIndex::ObstacleVersion()
{
    Refresh();
    return m_version;
}

void CStandingIndex::AddFollower(int id, const CString& code)
{
    // Kept sorted and without repeats: ids {2, 5} take 3 as {2, 3, 5}, and 5 again leaves them
    // unchanged.
    std::vector<int>& ids = m_followers[code.Bytes()];
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at == ids.end() || *at != id)
        ids.insert(at, id);
}

void CStandingIndex::BuildFollowers()
{
    m_followersBuilt = true;
    Walk([&](const Entry& entry, size_t id) {
        const CConnectorEnds* ends = entry.follower ? entry.object->GetEndPoints() : nullptr;
        // Both ends are read; an empty Code names nothing, and two ends with the same Code list
        // the id once.
        for (int k = 0; ends && k < 2; ++k)
            if (!ends->m_ends[k].code.IsEmpty())
                AddFollower(static_cast<int>(id), ends->m_ends[k].code);
    });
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
    // Nothing is added before BuildFollowers has run, since that build reads the end itself; the
    // attached count is marked either way.
    if (m_followersBuilt && id >= 0)
        AddFollower(id, code);
    EndsChanged(follower);
}

bool CStandingIndex::Holds(const CString& code, const CSnapPointSet& points)
{
    int order = -1;
    // order is both where the next step starts and where it writes the id found, so the loop moves
    // on one follower at a time.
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
    // Nothing needs marking before BuildAttached has run, since it reads every follower; endsDirty
    // keeps an id from entering m_endsDirty twice.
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
    // Binary indexed tree update, at & (~at + 1) being at's lowest set bit: for id 2, at goes 3,
    // 4, 8 and on while within the tree.
    for (size_t at = static_cast<size_t>(id) + 1; at <= m_attachedTree.size(); at += at & (~at + 1))
        m_attachedTree[at - 1] += step;
}

void CStandingIndex::BuildAttached()
{
    m_attachedBuilt = true;
    m_attachedTree.assign(static_cast<size_t>(m_host.GetObjectCount()), 0);
    Walk([&](const Entry& entry, size_t id) {
        SetAttached(static_cast<int>(id), entry.follower && NamesAnObject(entry.object));
    });
}

void CStandingIndex::GetFollowers(std::vector<CHyperOb*>& out, bool connectorsOnly)
{
    if (!m_listed)
        Walk([](const Entry&, size_t) {});
    for (const Entry& entry : m_entries)
        if (connectorsOnly ? entry.connector : entry.follower)
            out.push_back(entry.object);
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
    // Prefix sum over the first order positions, clamped to the tree: order 6 adds node 6 (ids 4
    // and 5), then, with the lowest bit cleared, node 4 (ids 0 to 3), and stops at 0.
    for (size_t at = static_cast<size_t>(std::clamp(order, 0, static_cast<int>(m_attachedTree.size()))); at > 0;
         at &= at - 1)
        count += m_attachedTree[at - 1];
    return count;
}
