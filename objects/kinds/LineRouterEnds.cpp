/*
 * Picks where each end of a routed line leaves its surroundings and enters the routing grid.
 * ExitBox frames the end point: the obstacle found by ObstacleAround, grown by ObstacleMargin and
 * widened to grid lines, or else the grid cell around the point. FindEndExit then tries the box
 * sides that the end's snap position allows, in ExitSides order, and weighs the grid points on
 * each side by blocked state, distance from the point and nearness to the other end.
 */
#include "objects/kinds/LineRouter.h"

#include "objects/StandingIndex.h"

#include <cstdlib>
#include <initializer_list>

namespace {

// The sides of an end's box in the order they are tried, with the snap-point positions that
// may leave through each (bit n for position n).
enum class BoxSide { Right, Left, Top, Bottom };

struct ExitSide {
    BoxSide side;
    unsigned positions;
};

// Builds a position mask: { 8, 5, 1, 2 } sets bits 8, 5, 1 and 2, giving 0x126.
constexpr unsigned Positions(std::initializer_list<int> list)
{
    unsigned bits = 0;
    for (int position : list)
        bits |= 1u << position;
    return bits;
}

// Position 8 is listed on every side, so an end that may leave anywhere tries all four sides.
constexpr ExitSide ExitSides[] = {
    { BoxSide::Right, Positions({ 8, 5, 1, 2 }) },
    { BoxSide::Left, Positions({ 8, 7, 0, 3 }) },
    { BoxSide::Top, Positions({ 8, 4, 0, 1 }) },
    { BoxSide::Bottom, Positions({ 8, 6, 3, 2 }) },
};

// With a step of 10, 23 gives 30 and 20 stays 20.
int RoundUp(int value, int step)
{
    return value % step == 0 ? value : (value / step + 1) * step;
}

// The grid lines on either side of a coordinate; one line when it lies on it.
struct GridPair {
    int low;
    int high;
};

// With a step of 10, 23 gives { 20, 30 } and 20 gives { 20, 20 }.
GridPair Around(int value, int step)
{
    int low = value / step * step;
    return { low, value % step == 0 ? low : low + step };
}

} // namespace

// The first obstacle around the point, the lowest in stacking order.
std::optional<RECT> CLineRouter::ObstacleAround(POINT p) const
{
    const auto around = [p](const RECT& o) {
        // The obstacle is grown by one on each side; since PtInRect leaves out the right and
        // bottom edges, a point counts from one before the obstacle's left edge up to its right
        // edge.
        const RECT hit { o.left - 1, o.top - 1, o.right + 1, o.bottom + 1 };
        return PtInRect(&hit, p) != FALSE;
    };
    if (!m_index) {
        const auto found = std::find_if(m_obstacles.begin(), m_obstacles.end(), around);
        return found != m_obstacles.end() ? std::optional<RECT>(*found) : std::nullopt;
    }
    RECT lowest;
    // With an index, the query covers the points next to p, and a negative result means no match;
    // stored rectangles are clamped both for the test and for the result.
    if (m_index->LastObstacleNear(RECT { p.x - 1, p.y - 1, p.x + 1, p.y + 1 },
                                  [&](const RECT& stored) { return around(Clamped(stored)); }, &lowest) < 0)
        return std::nullopt;
    return Clamped(lowest);
}

RECT CLineRouter::ExitBox(POINT p) const
{
    if (const std::optional<RECT> found = ObstacleAround(p)) {
        const RECT& o = *found;
        RECT grown { o.left - ObstacleMargin, o.top - ObstacleMargin, o.right + ObstacleMargin,
                     o.bottom + ObstacleMargin };
        // For non-negative coordinates, left and top go to the grid line at or before them by
        // integer division, and right and bottom go to the one at or after them by RoundUp.
        return { grown.left / m_cellWidth * m_cellWidth, grown.top / m_cellHeight * m_cellHeight,
                 RoundUp(grown.right, m_cellWidth), RoundUp(grown.bottom, m_cellHeight) };
    }
    GridPair gx = Around(p.x, m_cellWidth);
    GridPair gy = Around(p.y, m_cellHeight);
    RECT box { gx.low, gy.low, gx.high, gy.high };
    // A point on a vertical grid line gets a cell on each side of it: with cells 10 wide, x = 20
    // gives a box from 10 to 30.
    if (gx.low == gx.high)
        box.left -= m_cellWidth, box.right += m_cellWidth;
    if (gy.low == gy.high)
        box.top -= m_cellHeight, box.bottom += m_cellHeight;
    return box;
}

void CLineRouter::FindEndExit(POINT p, POINT other, int side, POINT* cell, POINT* exit)
{
    // Positions outside 0-8 leave like an end that may leave anywhere.
    unsigned position = 1u << (side >= 0 && side <= 8 ? side : 8);
    RECT box = ExitBox(p);
    GridPair gx = Around(p.x, m_cellWidth);
    GridPair gy = Around(p.y, m_cellHeight);
    BOOL chosen = FALSE;
    // ChooseByFlags gets the best's blocked state, which starts as blocked, together with the
    // candidate's state and whether it is closer.
    BOOL bestBlocked = TRUE;
    int bestDistance = RouteUnreached;
    POINT best {};
    for (const ExitSide& exitSide : ExitSides) {
        if (!(exitSide.positions & position))
            continue;
        BOOL vertical = exitSide.side == BoxSide::Right || exitSide.side == BoxSide::Left;
        int line = exitSide.side == BoxSide::Right ? box.right
            : exitSide.side == BoxSide::Left       ? box.left
            : exitSide.side == BoxSide::Top        ? box.top
                                                   : box.bottom;
        // The exit reported is p carried straight out to the side, while the cell comes from the
        // candidate on a grid line next to it.
        POINT sideExit = vertical ? POINT { line, p.y } : POINT { p.x, line };
        int distance = std::abs(line - (vertical ? p.x : p.y));
        GridPair along = vertical ? gy : gx;
        // The candidates are the one or two grid lines around p along this side.
        for (int k = 0; k < (along.low == along.high ? 1 : 2); ++k) {
            int at = k == 0 ? along.low : along.high;
            POINT candidate = vertical ? POINT { line, at } : POINT { at, line };
            POINT candidateCell = PointToCell(candidate.x, candidate.y);
            BOOL blocked = IsCellBlocked(candidateCell.x, candidateCell.y);
            // The first candidate on a side is closer when its side lies nearer p than the best's
            // side. The second is closer when it lies nearer the other end, along the side, than
            // the best point does.
            BOOL closer = !chosen || (k == 0 ? distance < bestDistance
                                        : vertical ? std::abs(candidate.y - other.y) < std::abs(best.y - other.y)
                                                   : std::abs(candidate.x - other.x) < std::abs(best.x - other.x));
            if (!ChooseByFlags(bestBlocked, blocked, closer))
                continue;
            chosen = TRUE;
            best = candidate;
            *cell = candidateCell;
            *exit = sideExit;
            bestDistance = distance;
            bestBlocked = blocked;
        }
    }
}
