// Where the objects of a page stand, kept in square cells: the objects whose snap points may
// capture a connector end at a point, the obstacles that meet a route's area and the object a
// Code names, each found without a walk over the page. The index reads the page when first
// asked and after that only the objects it is told changed, so it serves work that tells it
// every change (see CStandingScope) and adds, removes, renames and reorders no object.
#pragma once

#include "objects/CellGrid.h"
#include "platform/core/Geometry.h"
#include "platform/core/PointerIndex.h"
#include "platform/core/String.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class CHyperBaseOb;
class CHyperOb;
class CObjectHost;
class CSnapPointSet;

class CStandingIndex {
public:
    explicit CStandingIndex(const CObjectHost& host);
    CStandingIndex(const CStandingIndex&) = delete;
    CStandingIndex& operator=(const CStandingIndex&) = delete;

    // What the host's FindObject answers: the first object of the page in stacking order with
    // the Code, other than the one given.
    CHyperOb* FindByCode(const CString& code, const CHyperBaseOb* except);
    // The first object with snap points after the stacking index that may capture an end at the
    // point in a square of the connector ends' capture size, its stacking index going to order;
    // NULL after the last. Objects whose points stand farther may be among them.
    CHyperOb* NextTargetNear(POINT point, int after, int* order);
    // Visits the rectangle that the snap points of each object that has some stand on (the
    // obstacles a route goes around), with the object's stacking index: at least those that meet
    // the area, each once.
    void VisitObstaclesNear(const RECT& area, const std::function<void(const RECT&, int)>& visit);
    // The stacking index of the last object in stacking order among the obstacles near the area
    // whose rectangle the test accepts, the rectangle going to found; -1 for none.
    int LastObstacleNear(const RECT& area, const std::function<bool(const RECT&)>& accept, RECT* found);
    // Differs from every earlier answer of any index once an obstacle changed.
    uint64_t ObstacleVersion();
    // The object moved, turned or was laid out: it is read again before the next answer.
    void Changed(const CHyperOb* object);
    // The objects whose ends name the Code, one after the other in stacking order: the first after
    // the stacking index given, whose own index goes to order; NULL after the last. An end that
    // came to name it meanwhile counts; one that let go may still be met.
    CHyperOb* NextFollower(const CString& code, int after, int* order);
    // An end of the follower came to name the Code.
    void Named(const CHyperOb* follower, const CString& code);
    // Whether an end names the Code at one of the points.
    bool Holds(const CString& code, const CSnapPointSet& points);
    // The objects with ends, lines and connectors, or only the connectors, in stacking order:
    // known from the walk that lists the page, so that a question about them reads no other object.
    void GetFollowers(std::vector<CHyperOb*>& out, bool connectorsOnly);
    // How many objects before the stacking index have an end that names an object.
    int AttachedBefore(int order);
    // An end of the follower let go of the object it named.
    void LetGo(const CHyperOb* follower);

private:
    // Where an object's snap points capture ends: the reach of them all and the place of each
    // from the reach's corner, which tell whether one captures an end at a point without reading
    // the points again. With more points than fit, or one too far from the corner, every point
    // within the reach may. One cache line: a crowded spot asks many objects.
    struct alignas(64) Capture {
        CRect reach;
        std::array<std::array<int16_t, 2>, 9> places;
        int8_t placeCount = 0;
        bool anywhere = false;
        bool target = false;
        bool operator==(const Capture&) const = default;
    };

    struct Entry {
        CHyperOb* object = nullptr;
        // What a route goes around; empty for none.
        bool obstacle = false;
        CRect standing;
        unsigned stamp = 0;
        // An end names an object, as last read; reread before the next count.
        bool attached = false;
        bool endsDirty = false;
        // It has ends; it is a connector.
        bool follower = false;
        bool connector = false;
    };

    void ReadTarget(const Entry& entry, Capture& capture);
    static bool MayCapture(const Capture& capture, POINT point);
    void ReadObstacle(Entry& entry);
    // Reads every object's entry, in the walk that lists the objects when none did yet.
    template <typename Read> void Walk(Read read);
    void BuildStandings();
    void BuildNames();
    void BuildFollowers();
    void AddFollower(int id, const CString& code);
    void EndsChanged(const CHyperOb* follower);
    void SetAttached(int id, bool attached);
    void BuildAttached();
    void Refresh();
    // The object's place in m_entries; -1 for one not on the page.
    int IdOf(const CHyperOb* object) const;

    const CObjectHost& m_host;
    // The page's objects are listed at the first question: what changes before reads nothing.
    bool m_listed = false;
    std::vector<Entry> m_entries;
    // Each entry's capture, by its place in m_entries.
    std::vector<Capture> m_captures;
    // Each object's place in m_entries: asked at every change, so a table that stays in the cache.
    CPointerIndex m_ids;
    // Changed since its targets and obstacles were read, by place in m_entries: kept apart from
    // the entries, so that telling a change reads no entry.
    std::vector<bool> m_changed;
    std::vector<int> m_dirty;
    // The object last told changed: already marked until the next read.
    const CHyperOb* m_lastChanged = nullptr;
    // The targets and obstacles are read together: both read each object's snap points.
    bool m_standingsBuilt = false;
    CCellGrid m_targets;
    // The points, with the stacking index searched after, where no object captured an end since
    // the captures last changed: on a spot where hundreds of objects stand, an end none of them
    // takes reads them all, and each layout of its line asks again.
    std::set<std::tuple<LONG, LONG, int>> m_misses;
    CCellGrid m_obstacles;
    uint64_t m_version = 0;
    unsigned m_stamp = 0;
    bool m_followersBuilt = false;
    // The stacking indices of the objects whose ends name each Code, in order.
    std::unordered_map<std::string, std::vector<int>> m_followers;
    bool m_namesBuilt = false;
    // Every object by its Code in one open table: a slot holds the Code's hash and 1 + the
    // object's place in m_entries, 0 for a free slot. No node an object, to build or to free.
    struct NameSlot {
        uint32_t hash = 0;
        uint32_t place = 0;
    };
    std::vector<NameSlot> m_names;
    bool m_attachedBuilt = false;
    // The attached objects counted in a binary indexed tree over the stacking order.
    std::vector<int> m_attachedTree;
    std::vector<int> m_endsDirty;
};

// The rectangle the object's snap points stand on, the group's for a group's own points: what a
// route goes around. The object's own rectangle when it has no points.
CRect StandingRect(CHyperOb* object);
