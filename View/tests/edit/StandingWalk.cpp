/*
 * Checks a CStandingIndex against a brute-force walk over the host's objects in stacking order,
 * turning each disagreement into a readable message. IndexDisagreements builds a fresh Walk and
 * runs seven comparisons in a fixed order: codes, followers, held snap points, attached counts,
 * capture targets, obstacles and last obstacles. Each comparison first works out its expected
 * answer by visiting every object through the host, then puts the same question to the index and
 * records a message where the answers differ. The only state the comparisons share is m_found; the
 * index and host are held by reference. An empty result means every query made agreed.
 */
#include "StandingWalk.h"

#include "objects/ConnectorEnds.h"
#include "objects/HeldEnds.h"
#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"
#include "objects/StandingIndex.h"

#include <climits>
#include <map>
#include <set>
#include <utility>

namespace {

class Walk {
public:
    // The index and host are held by reference, so both must outlive the Walk.
    Walk(CStandingIndex& index, const CObjectHost& host) : m_index(index), m_host(host) { }

    // m_found only grows, so calling this twice on one Walk would repeat the first call's
    // messages.
    std::vector<std::string> Disagreements()
    {
        CompareNames();
        CompareFollowers();
        CompareHolds();
        CompareAttached();
        CompareTargets();
        CompareObstacles();
        CompareLastObstacles();
        return m_found;
    }

private:
    int Count() const { return m_host.GetObjectCount(); }
    // The comparisons dereference this result directly, so every object the host holds must be a
    // CHyperOb.
    CHyperOb* At(int i) const { return dynamic_cast<CHyperOb*>(m_host.GetObjectAt(i)); }

    std::string Describe(int order) const
    {
        // A negative order, or an object that is not a CHyperOb, gives "none". Otherwise order 3
        // gives "#3 " followed by the object's code.
        const CHyperOb* object = order >= 0 ? At(order) : nullptr;
        return object ? "#" + std::to_string(order) + " " + static_cast<LPCTSTR>(object->Code) : "none";
    }

    // Linear search that returns -1 for null or an absent object, so a null answer from the index
    // reads as "none".
    int OrderOf(const CHyperOb* object) const
    {
        for (int i = 0; i < Count(); ++i)
            if (At(i) == object)
                return i;
        return -1;
    }

    // {2, 5} gives " 2 5" and an empty list gives " none". The leading space fits the messages
    // that append this after a word.
    static std::string Describe(const std::vector<int>& orders)
    {
        std::string text;
        for (int order : orders)
            text += " " + std::to_string(order);
        return text.empty() ? " none" : text;
    }

    static std::string Describe(POINT point)
    {
        return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
    }

    static std::string Describe(const RECT& r)
    {
        return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
            std::to_string(r.bottom) + ")";
    }

    // Each object is looked up twice, once with nothing excluded and once excluding itself. The
    // expected answer is the first object in stacking order with the same code other than the
    // excluded one. A unique code excluded from itself must give -1 from both sides.
    void CompareNames()
    {
        for (int i = 0; i < Count(); ++i) {
            CHyperOb* object = At(i);
            for (const CHyperOb* except : {static_cast<CHyperOb*>(nullptr), object}) {
                int walked = -1;
                for (int j = 0; j < Count() && walked < 0; ++j)
                    if (At(j) != except && At(j)->Code == object->Code)
                        walked = j;
                const int indexed = OrderOf(m_index.FindByCode(object->Code, except));
                if (indexed != walked)
                    m_found.push_back("the object named " + Describe(i) + (except ? " but itself" : "") + " is " +
                                      Describe(indexed) + ", not " + Describe(walked));
            }
        }
    }

    // An object without end points never names a code.
    bool NamesCode(int order, const CString& code) const
    {
        const CConnectorEnds* ends = At(order)->GetEndPoints();
        return ends && (ends->m_ends[0].code == code || ends->m_ends[1].code == code);
    }

    // A follower that let go may still be listed; one that names the object must be.
    void CompareFollowers()
    {
        // Maps each code to the ascending orders of the lines with an end naming it. The back()
        // check lists a line whose two ends name the same code only once.
        std::map<std::string, std::vector<int>> walked;
        for (int i = 0; i < Count(); ++i)
            if (const CConnectorEnds* ends = At(i)->GetEndPoints())
                for (const CConnectorEnds::End& end : ends->m_ends)
                    if (!end.code.IsEmpty() && (walked[static_cast<LPCTSTR>(end.code)].empty() ||
                                                walked[static_cast<LPCTSTR>(end.code)].back() != i))
                        walked[static_cast<LPCTSTR>(end.code)].push_back(i);
        for (const auto& [code, orders] : walked) {
            std::vector<int> indexed;
            int order = -1;
            // Each answer is fed back as the starting order for the next call. The filtered list
            // must match the walked list exactly, order included.
            while (m_index.NextFollower(code.c_str(), order, &order))
                if (NamesCode(order, code.c_str()))
                    indexed.push_back(order);
            if (indexed != orders)
                m_found.push_back("the lines naming " + code + " are" + Describe(indexed) + ", not" + Describe(orders));
        }
    }

    void CompareHolds()
    {
        // CHeldEnds, built from the same host, supplies the expected answer. Objects without snap
        // points or with an empty code are skipped.
        const CHeldEnds walked(m_host);
        for (int i = 0; i < Count(); ++i) {
            const CSnapPointSet* points = At(i)->GetSnapPoints(FALSE);
            if (points && !At(i)->Code.IsEmpty() &&
                m_index.Holds(At(i)->Code, *points) != static_cast<bool>(walked.Holds(At(i)->Code, *points)))
                m_found.push_back("whether an end holds a snap point of " + Describe(i) + " is answered otherwise");
        }
    }

    // AttachedBefore(i) must count the connected lines at orders below i. For example, with
    // connected lines at orders 0 and 2 among three objects, the expected answers for i = 0 to 3
    // are 0, 1, 1, 2.
    void CompareAttached()
    {
        int walked = 0;
        // The loop runs up to Count() inclusive, so the total is checked too. walked is updated
        // after the comparison, so it counts only objects strictly before i.
        for (int i = 0; i <= Count(); ++i) {
            const int indexed = m_index.AttachedBefore(i);
            if (indexed != walked)
                m_found.push_back("before " + Describe(i) + " " + std::to_string(indexed) + " lines are attached, not " +
                                  std::to_string(walked));
            const CConnectorEnds* ends = i < Count() ? At(i)->GetEndPoints() : nullptr;
            walked += ends && ends->IsConnected() ? 1 : 0;
        }
    }

    // Lists each object's snap positions, indexed by order. Anchors whose place GetSnapPlace
    // cannot give are dropped.
    std::vector<std::vector<POINT>> SnapPlaces() const
    {
        std::vector<std::vector<POINT>> places(static_cast<size_t>(Count()));
        for (int i = 0; i < Count(); ++i) {
            const CSnapPointSet* points = At(i)->ReadSnapPoints(FALSE);
            for (INT_PTR k = 0; points && k < points->GetList().GetSize(); ++k) {
                POINT place;
                if (GetSnapPlace(points, points->GetList().GetAnchor(k)->m_id, &place))
                    places[static_cast<size_t>(i)].push_back(place);
            }
        }
        return places;
    }

    // Every snap point and every end of a line is asked which objects may capture an end there.
    void CompareTargets()
    {
        const std::vector<std::vector<POINT>> places = SnapPlaces();
        std::vector<POINT> probes;
        for (int i = 0; i < Count(); ++i) {
            probes.insert(probes.end(), places[static_cast<size_t>(i)].begin(), places[static_cast<size_t>(i)].end());
            if (const CConnectorEnds* ends = At(i)->GetEndPoints()) {
                POINT first, second;
                // Both ends of a line are probed where they are actually drawn, with any swap
                // applied.
                ends->ComputeEndPoints(&first, &second, ends->IsSwapped());
                probes.insert(probes.end(), {first, second});
            }
        }
        for (const POINT& probe : probes) {
            std::set<int> indexed;
            // Every order the index returns near the probe is collected. The check below reports
            // only misses, not extra targets.
            for (int order = -1; m_index.NextTargetNear(probe, order, &order);)
                indexed.insert(order);
            for (int i = 0; i < Count(); ++i)
                for (const POINT& place : places[static_cast<size_t>(i)])
                    if (Captures(place, probe) && !indexed.contains(i))
                        m_found.push_back("near " + Describe(probe) + " the index misses the snap point of " +
                                          Describe(i) + " at " + Describe(place));
        }
    }

    // With half as h, the square runs from place.x - h - 1 to place.x + h + 1. PtInRect leaves out
    // the right and bottom edges, so a point counts for x from place.x - h - 1 through place.x +
    // h.
    static bool Captures(POINT place, POINT point)
    {
        constexpr int half = CConnectorEnds::CaptureSize / 2;
        CRect square(place.x - half, place.y - half, place.x + half, place.y + half);
        square.InflateRect(1, 1);
        return square.PtInRect(point);
    }

    // An object with at least one snap point is an obstacle at its StandingRect. Each such
    // obstacle must be stored under its order with the same rectangle and must be met when
    // querying its own area, and the index must keep no other obstacles.
    void CompareObstacles()
    {
        std::map<int, CRect> walked;
        for (int i = 0; i < Count(); ++i) {
            const CSnapPointSet* points = At(i)->GetSnapPoints(FALSE);
            if (points && points->GetCount() > 0)
                walked.emplace(i, StandingRect(At(i)));
        }
        std::map<int, CRect> indexed;
        const RECT everywhere = {INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};
        // emplace keeps the first rectangle if the index visits an order more than once.
        m_index.VisitObstaclesNear(everywhere, [&](const RECT& rect, int order) { indexed.emplace(order, rect); });
        for (const auto& [order, rect] : walked) {
            const auto found = indexed.find(order);
            if (found == indexed.end() || found->second != rect)
                m_found.push_back("the obstacle " + Describe(order) + " stands at " + Describe(rect) +
                                  (found == indexed.end() ? ", unknown to the index" : ", not " + Describe(found->second)));
            bool near = false;
            m_index.VisitObstaclesNear(rect, [&](const RECT&, int visited) { near |= visited == order; });
            if (!near)
                m_found.push_back("the obstacle " + Describe(order) + " is not met in its own area");
        }
        for (const auto& [order, rect] : indexed)
            if (!walked.contains(order))
                m_found.push_back("the index keeps " + Describe(order) + " as an obstacle at " + Describe(rect));
    }

    // At each corner and the centre of every obstacle, and a unit beyond its corners, the last
    // obstacle in stacking order whose rectangle grown by a unit holds the point.
    void CompareLastObstacles()
    {
        // The set of obstacles is the same as in CompareObstacles, kept in stacking order.
        std::vector<std::pair<int, CRect>> obstacles;
        for (int i = 0; i < Count(); ++i) {
            const CSnapPointSet* points = At(i)->GetSnapPoints(FALSE);
            if (points && points->GetCount() > 0)
                obstacles.emplace_back(i, StandingRect(At(i)));
        }
        // For rect (0, 0, 10, 10), the grown rectangle is (-1, -1, 11, 11): probe (10, 10) counts
        // and (11, 11) does not. So the probe a unit beyond the bottom right corner falls outside
        // its own obstacle.
        const auto holds = [](const RECT& rect, POINT probe) {
            CRect grown(rect);
            grown.InflateRect(1, 1);
            return grown.PtInRect(probe) != FALSE;
        };
        for (const auto& [order, rect] : obstacles) {
            for (const POINT probe : {rect.TopLeft(), rect.BottomRight(), rect.CenterPoint(),
                                      CPoint(rect.left - 1, rect.top - 1), CPoint(rect.right + 1, rect.bottom + 1)}) {
                int walked = -1;
                // Each match overwrites walked, leaving the last obstacle in stacking order.
                for (const auto& [other, standing] : obstacles)
                    if (holds(standing, probe))
                        walked = other;
                RECT found;
                const RECT around = {probe.x - 1, probe.y - 1, probe.x + 1, probe.y + 1};
                // The index searches a small square around the probe, and its filter uses the same
                // grown-rectangle test, so both sides answer under one rule.
                const int indexed =
                    m_index.LastObstacleNear(around, [&](const RECT& stored) { return holds(stored, probe); }, &found);
                if (indexed != walked)
                    m_found.push_back("at " + Describe(probe) + " the last obstacle is " + Describe(walked) +
                                      ", the index answers " + Describe(indexed));
            }
        }
    }

    CStandingIndex& m_index;
    const CObjectHost& m_host;
    std::vector<std::string> m_found;
};

} // namespace

std::vector<std::string> IndexDisagreements(CStandingIndex& index, const CObjectHost& host)
{
    // A fresh Walk per call keeps messages from carrying over between calls.
    return Walk(index, host).Disagreements();
}
