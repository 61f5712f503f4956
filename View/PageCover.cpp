/*
 * Keeps a byte grid of fixed-size cells over the area being painted. Reset sizes the grid to the
 * area, rounding partial cells up. Add marks only the cells that lie wholly inside an opaque
 * rectangle, and Covers answers TRUE only when every cell the rectangle touches is marked.
 * Rounding inward when marking and outward when testing means a TRUE from Covers is never wrong.
 */
#include "View/PageCover.h"

#include <algorithm>

namespace {
// Divides rounding toward minus infinity, so a rectangle starting left of or above the area gives
// a negative cell that is then clamped to 0. For example, FloorDiv(-3, 8) is -1, where plain -3 /
// 8 would be 0.
int FloorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }
}

CPageCover::CPageCover(const CRect& area) { Reset(area); }

void CPageCover::Reset(const CRect& area)
{
    m_area = area;
    m_columns = std::max(0, (area.Width() + Cell - 1) / Cell);
    m_rows = std::max(0, (area.Height() + Cell - 1) / Cell);
    m_covered.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), 0);
}

void CPageCover::Add(const CRect& opaque)
{
    // Only cells wholly inside; the last, partial cells of the area never count.
    const int left = std::max(0, FloorDiv(opaque.left - m_area.left + Cell - 1, Cell));
    const int top = std::max(0, FloorDiv(opaque.top - m_area.top + Cell - 1, Cell));
    const int right = std::min(m_columns, FloorDiv(opaque.right - m_area.left, Cell));
    const int bottom = std::min(m_rows, FloorDiv(opaque.bottom - m_area.top, Cell));
    for (int row = top; row < bottom; ++row)
        std::fill_n(m_covered.begin() + row * m_columns + left, std::max(0, right - left), uint8_t(1));
}

BOOL CPageCover::Covers(const CRect& rect) const
{
    if (rect.IsRectEmpty() || rect.left < m_area.left || rect.top < m_area.top || rect.right > m_area.right ||
        rect.bottom > m_area.bottom)
        return FALSE;
    const int left = (rect.left - m_area.left) / Cell, top = (rect.top - m_area.top) / Cell;
    const int right = (rect.right - 1 - m_area.left) / Cell, bottom = (rect.bottom - 1 - m_area.top) / Cell;
    for (int row = top; row <= bottom; ++row) {
        const auto first = m_covered.begin() + row * m_columns;
        if (std::find(first + left, first + right + 1, uint8_t(0)) != first + right + 1)
            return FALSE;
    }
    return TRUE;
}
