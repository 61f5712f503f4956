/*
 * Keeps the routing grid of one view and tests straight legs against it. PrepareArea reads the
 * view's area, margins, grid steps, attach switch and obstacles. Only when one of them changed
 * does it reset the per-point masks and, with the attach switch off, the grid's size. The masks
 * are filled through m_masks with ComputeCellMask. A mask has one bit per direction a grid point
 * may leave by (1 up, 2 right, 4 down, 8 left) and 16 for the cell that starts at the point.
 * IsSegmentPassable checks a horizontal or vertical leg by asking each grid point it passes for
 * the matching bit.
 */
#include "objects/kinds/LineRouter.h"

#include "objects/HyperOb.h"
#include "objects/StandingIndex.h"
#include "objects/kinds/LineRouterView.h"

#include <algorithm>
#include <cstdint>

namespace {

// Rectangles meet when they share some inside; touching edges do not count.
bool Meets(const RECT& a, const RECT& b)
{
    // Half-open test: [0, 10) and [10, 20) do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

RECT Normalised(const RECT& r)
{
    return { std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
             std::max(r.top, r.bottom) };
}

RECT Inflated(const RECT& r, int by)
{
    return { r.left - by, r.top - by, r.right + by, r.bottom + by };
}

// Where each leg of a grid point P, with its neighbourhood N, must be free of obstacles.
struct LegStrip {
    int bit;
    RECT (*strip)(POINT p, const RECT& n, SIZE cell);
};

// Bit 16 checks the cell starting at P. Bits 1, 2, 4 and 8 check the half of N above, right of,
// below and left of P, each spanning the full extent of N.
constexpr LegStrip LegStrips[] = {
    { 16, [](POINT p, const RECT&, SIZE cell) { return RECT { p.x, p.y, p.x + cell.cx, p.y + cell.cy }; } },
    { 1, [](POINT p, const RECT& n, SIZE) { return RECT { n.left, n.top, n.right, p.y }; } },
    { 2, [](POINT p, const RECT& n, SIZE) { return RECT { p.x, n.top, n.right, n.bottom }; } },
    { 8, [](POINT p, const RECT& n, SIZE) { return RECT { n.left, n.top, p.x, n.bottom }; } },
    { 4, [](POINT p, const RECT& n, SIZE) { return RECT { n.left, p.y, n.right, n.bottom }; } },
};

} // namespace

struct CLineRouter::ViewState {
    RECT area;
    RECT routingArea;
    int gridX;
    int gridY;
    BOOL attach;
    std::vector<RECT> obstacles;
};

int CLineRouter::Clamped(int64_t value)
{
    // Kept to ±2^20, so the sum of two coordinates stays within int.
    return static_cast<int>(std::clamp<int64_t>(value, -CoordinateLimit, CoordinateLimit));
}

RECT CLineRouter::Clamped(const RECT& r)
{
    return { Clamped(r.left), Clamped(r.top), Clamped(r.right), Clamped(r.bottom) };
}

CLineRouter::CLineRouter() : m_masks([this](int i, int j) { return ComputeCellMask(i, j); })
{
}

CLineRouter::ViewState CLineRouter::ReadView(const CLineRouterView& view, BOOL withObstacles) const
{
    ViewState state {};
    // A mapped view routes over its whole scroll extent from the origin; any other view routes
    // over its client area.
    if (view.IsMapped()) {
        SIZE extent = view.GetPageScrollExtent();
        state.area = { 0, 0, extent.cx, extent.cy };
    } else {
        state.area = view.GetLogicalClientRect();
    }
    state.gridX = view.GetFlagsLow();
    state.gridY = view.GetFlagsHigh();
    state.area = Clamped(state.area);
    RECT margins = view.GetRoutingMargins();
    // Margins are applied in 64 bits and clamped again, so large margins cannot wrap.
    state.routingArea = { Clamped(int64_t { state.area.left } + margins.left),
                          Clamped(int64_t { state.area.top } + margins.top),
                          Clamped(int64_t { state.area.right } - margins.right),
                          Clamped(int64_t { state.area.bottom } - margins.bottom) };
    state.attach = view.IsAttachSwitchOn();
    // With an index the obstacles are not read; PrepareArea then relies on the index's version
    // instead.
    if (!withObstacles)
        return state;
    CObArray objects;
    view.GetObjectsWithSnapPoints(objects);
    for (INT_PTR k = 0; k < objects.GetSize(); ++k) {
        if (auto* object = dynamic_cast<CHyperOb*>(objects[k])) {
            // Only page objects count; each is stored as its standing rectangle, clamped.
            state.obstacles.push_back(Clamped(StandingRect(object)));
        }
    }
    return state;
}

// With an index of where the objects stand, its version tells whether any obstacle changed and
// each grid point asks it for the obstacles near; without, the obstacles are read and compared.
BOOL CLineRouter::PrepareArea(const CLineRouterView& view)
{
    CStandingIndex* index = view.GetStandingIndex();
    ViewState state = ReadView(view, index == nullptr);
    const uint64_t version = index ? index->ObstacleVersion() : 0;
    // The attach switch counts as a change too: the grid is not kept up to date while it is on.
    BOOL unchanged = &view == m_lastView && state.gridX == m_viewGridX && state.gridY == m_viewGridY
        && EqualRect(&state.routingArea, &m_routingArea) && state.attach == m_attach && version == m_indexVersion
        && (index || std::equal(state.obstacles.begin(), state.obstacles.end(), m_obstacles.begin(),
                                m_obstacles.end(),
                                [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }));
    if (unchanged)
        return TRUE;
    // ResetPath clears the stored obstacles and index, so they are set again just below.
    ResetPath();
    m_index = index;
    m_indexVersion = version;
    m_obstacles = std::move(state.obstacles);
    m_viewGridX = state.gridX;
    m_viewGridY = state.gridY;
    m_attach = state.attach;
    m_lastView = &view;
    m_routingArea = state.routingArea;
    // With the switch on, the column and row counts keep their earlier values.
    if (m_attach) {
        // Patterns need no grid, only a cell size that can divide.
        m_cellWidth = std::clamp(state.gridX, 1, CellSizeLimit);
        m_cellHeight = std::clamp(state.gridY, 1, CellSizeLimit);
        m_masks.Reset(m_columns, m_rows);
        return TRUE;
    }
    m_cellWidth = std::clamp(state.gridX, 10, CellSizeLimit);
    m_cellHeight = std::clamp(state.gridY, 10, CellSizeLimit);
    // Grid points lie on both borders: a 1000-unit width with cells of 10 gives 101 columns, at x
    // 0, 10, ..., 1000.
    m_columns = (state.area.right - state.area.left) / m_cellWidth + 1;
    m_rows = (state.area.bottom - state.area.top) / m_cellHeight + 1;
    m_masks.Reset(m_columns, m_rows);
    return TRUE;
}

void CLineRouter::ResetPath()
{
    m_obstacles.clear();
    m_obstacles.shrink_to_fit();
    m_lastView = nullptr;
    m_index = nullptr;
    m_indexVersion = 0;
}

int CLineRouter::ComputeCellMask(int i, int j) const
{
    const RECT& a = m_routingArea;
    POINT p { i * m_cellWidth, j * m_cellHeight };
    // N reaches one cell step to each side of P.
    RECT n { p.x - m_cellWidth, p.y - m_cellHeight, p.x + m_cellWidth, p.y + m_cellHeight };
    // A point whose neighbourhood misses the area gets mask 0, closed in every direction.
    if (!Meets(n, a))
        return 0;
    int mask = 31;
    if (!Contains(a, n)) {
        // A leg loses its bit when its half of N crosses the area's edge on its side, or when P
        // lies past the opposite edge.
        if (n.top < a.top || p.y > a.bottom)
            mask &= ~1;
        if (n.right > a.right || p.x < a.left)
            mask &= ~2;
        if (n.bottom > a.bottom || p.y < a.top)
            mask &= ~4;
        if (n.left < a.left || p.x > a.right)
            mask &= ~8;
    }
    const auto block = [&](const RECT& stored) {
        // Stored rectangles may be inside out; obstacles outside the area or away from N change
        // nothing.
        RECT o = Normalised(Clamped(stored));
        if (!Meets(o, a) || !Meets(o, n))
            return;
        // Grown by ObstacleMargin, so legs keep 10 units clear of each obstacle.
        RECT grown = Inflated(o, ObstacleMargin);
        for (const LegStrip& leg : LegStrips) {
            if ((mask & leg.bit) && Meets(grown, leg.strip(p, n, GetCellSize())))
                mask &= ~leg.bit;
        }
    };
    if (m_index)
        m_index->VisitObstaclesNear(n, [&](const RECT& stored, int) { block(stored); });
    else
        std::for_each(m_obstacles.begin(), m_obstacles.end(), block);
    return mask;
}

// Every grid point from..to in one column (vertical) or one row must have the bit.
BOOL CLineRouter::SegmentCellsHave(int fixedIndex, int from, int to, BOOL vertical, int bit)
{
    for (int k = from; k <= to; ++k) {
        int mask = vertical ? GetCellMask(fixedIndex, k) : GetCellMask(k, fixedIndex);
        if (!(mask & bit))
            return FALSE;
    }
    return TRUE;
}

BOOL CLineRouter::IsSegmentPassable(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 != y2) {
        POINT upper = PointToCell(x1, std::min(y1, y2));
        int lowerY = std::max(y1, y2);
        // A segment ending exactly on a grid row does not test that row: y 0 to 30 with cells of
        // 10 tests rows 0 to 2, while y 0 to 35 tests rows 0 to 3.
        int last = PointToCell(x1, lowerY).y - (lowerY % m_cellHeight == 0 ? 1 : 0);
        BOOL onLine = x1 % m_cellWidth == 0;
        // On a grid column each point's down leg is tested; between columns, the cell bit.
        return SegmentCellsHave(upper.x, upper.y, last, TRUE, onLine ? 4 : 16);
    }
    if (y1 == y2) {
        if (x1 == x2)
            return TRUE;
        POINT left = PointToCell(std::min(x1, x2), y1);
        int rightX = std::max(x1, x2);
        int last = PointToCell(rightX, y1).x - (rightX % m_cellWidth == 0 ? 1 : 0);
        BOOL onLine = y1 % m_cellHeight == 0;
        return SegmentCellsHave(left.y, left.x, last, FALSE, onLine ? 2 : 16);
    }
    // Diagonal segments never pass.
    return FALSE;
}

BOOL CLineRouter::ArePathLegsPassable(POINT p1, POINT p2, POINT p3)
{
    return IsSegmentPassable(p1.x, p1.y, p2.x, p2.y) && IsSegmentPassable(p2.x, p2.y, p3.x, p3.y);
}

void CLineRouter::SetEnds(POINT start, int startSide, POINT end, int endSide)
{
    m_startPoint = start;
    m_startSide = startSide;
    m_endPoint = end;
    m_endSide = endSide;
    FindEndCells();
}

void CLineRouter::FindEndCells()
{
    FindEndExit(m_startPoint, m_endPoint, m_startSide, &m_startCell, &m_startExit);
    FindEndExit(m_endPoint, m_startPoint, m_endSide, &m_endCell, &m_endExit);
}

BOOL ChooseByFlags(BOOL a, BOOL b, BOOL byDefault)
{
    if (a && !b)
        return TRUE;
    if (b && !a)
        return FALSE;
    return byDefault;
}

CLineRouter& GetLineRouter()
{
    // Built on the first call and kept until the program exits, so every caller shares its grid
    // and masks.
    static CLineRouter router;
    return router;
}
