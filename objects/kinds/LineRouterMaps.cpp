/*
 * Backs the router's per-point lookups with a cache of free-direction masks filled on demand, a
 * store of search nodes, and the search's open list. Both maps keep points inside a bounded array
 * and all other points in a hash map keyed by RouteCellKey. The node map and the open list are
 * reset before each search, and the node map's stamp lets Reset forget old nodes without rewriting
 * the array.
 */
#include "objects/kinds/LineRouterMaps.h"

#include <algorithm>

void CRouteCellMaskMap::Reset(int columns, int rows)
{
    m_columns = columns;
    m_rows = rows;
    m_count = 0;
    m_far.clear();
    // The product is taken in 64 bits, so a large grid cannot overflow int before the DenseLimit
    // test.
    int64_t points = static_cast<int64_t>(columns) * rows;
    if (columns > 0 && rows > 0 && points <= DenseLimit)
        m_dense.assign(static_cast<size_t>(points), Unknown);
    else
        m_dense.clear();
}

int CRouteCellMaskMap::Lookup(int i, int j)
{
    uint8_t* slot;
    if (!m_dense.empty() && i >= 0 && i < m_columns && j >= 0 && j < m_rows) {
        // The array is column-major: with 5 rows, point (2, 3) sits at 2 * 5 + 3 = 13.
        slot = &m_dense[static_cast<size_t>(i) * static_cast<size_t>(m_rows) + static_cast<size_t>(j)];
    } else {
        auto [it, inserted] = m_far.try_emplace(RouteCellKey(i, j), Unknown);
        slot = &it->second;
    }
    // Each mask is computed once until the next Reset, and m_count counts these computations.
    if (*slot == Unknown) {
        *slot = static_cast<uint8_t>(m_compute(i, j));
        ++m_count;
    }
    return *slot;
}

void CRouteNodeMap::Reset(int columns, int rows, POINT startCell, POINT endCell)
{
    constexpr int Grow = 10;
    m_far.clear();
    m_window.left = std::max(0, std::min(startCell.x, endCell.x) - Grow);
    m_window.top = std::max(0, std::min(startCell.y, endCell.y) - Grow);
    // The window reaches ten cells past both end cells and is cut off at the grid. With ends (3,
    // 5) and (40, 8) on a 100 by 50 grid, it runs from (0, 0) up to, but not including, (51, 19).
    m_window.right = std::max(m_window.left, std::min(columns, std::max(startCell.x, endCell.x) + Grow) + 1);
    m_window.bottom = std::max(m_window.top, std::min(rows, std::max(startCell.y, endCell.y) + Grow) + 1);
    size_t size = static_cast<size_t>(m_window.right - m_window.left) * static_cast<size_t>(m_window.bottom - m_window.top);
    // The array only grows, so later windows reuse its memory; Slot indexes it with the current
    // window's height as the stride.
    if (m_dense.size() < size)
        m_dense.resize(size, Stamped { FreshRouteNode, m_stamp });
    // A new stamp clears the window without touching it.
    if (++m_stamp == 0) {
        // When the stamp wraps to 0, every slot is marked 0 and the stamp restarts at 1, so no
        // slot is left with a matching stamp.
        std::fill(m_dense.begin(), m_dense.end(), Stamped { FreshRouteNode, 0 });
        m_stamp = 1;
    }
}

RouteNode* CRouteNodeMap::Slot(int i, int j)
{
    if (i >= m_window.left && i < m_window.right && j >= m_window.top && j < m_window.bottom) {
        size_t index = static_cast<size_t>(i - m_window.left) * static_cast<size_t>(m_window.bottom - m_window.top)
            + static_cast<size_t>(j - m_window.top);
        Stamped& slot = m_dense[index];
        if (slot.stamp != m_stamp)
            slot = Stamped { FreshRouteNode, m_stamp };
        return &slot.node;
    }
    // References into m_far survive later insertions, and the window array is resized only in
    // Reset, so returned pointers stay valid for the rest of one search.
    return &m_far.try_emplace(RouteCellKey(i, j), FreshRouteNode).first->second;
}

const RouteNode& CRouteNodeMap::Lookup(int i, int j)
{
    return *Slot(i, j);
}

void CRouteNodeMap::SetAt(int i, int j, const RouteNode& node)
{
    *Slot(i, j) = node;
}

void CRouteOpenList::Clear()
{
    for (auto& stack : m_byF)
        stack.clear();
    m_lowest = 0;
    m_size = 0;
}

void CRouteOpenList::Insert(POINT cell, int f)
{
    // A negative f is queued at 0.
    size_t index = static_cast<size_t>(std::max(f, 0));
    if (index >= m_byF.size())
        m_byF.resize(index + 1);
    m_byF[index].push_back(cell);
    m_lowest = std::min(m_lowest, index);
    ++m_size;
}

void CRouteOpenList::InsertEnd(POINT cell, int f)
{
    const size_t index = static_cast<size_t>(std::max(f, 0));
    // Suppose there are entries at f 5 and f 7. An end at f 6 finds the f 7 stack, which is
    // emptied, and the end itself is not queued, so only the f 5 entry is left. An end at f 8 has
    // nothing behind it and is queued by Insert.
    const auto ranked = std::find_if(m_byF.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_byF.size())),
                                     m_byF.end(), [](const std::vector<POINT>& stack) { return !stack.empty(); });
    if (ranked == m_byF.end()) {
        Insert(cell, f);
        return;
    }
    for (auto stack = ranked; stack != m_byF.end(); ++stack) {
        m_size -= stack->size();
        stack->clear();
    }
}

POINT CRouteOpenList::RemoveHead()
{
    // Callers must check IsEmpty first, because the scan assumes there is a non-empty stack at or
    // above m_lowest.
    while (m_byF[m_lowest].empty())
        ++m_lowest;
    POINT head = m_byF[m_lowest].back();
    m_byF[m_lowest].pop_back();
    --m_size;
    return head;
}
