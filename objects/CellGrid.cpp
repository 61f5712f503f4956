#include "objects/CellGrid.h"

#include <algorithm>

namespace {

constexpr int kCellShift = 6;
// A rectangle over more cells than this is met by every question instead.
constexpr int64_t kMostCells = 64;

int64_t CellOf(LONG coordinate)
{
    return static_cast<int64_t>(coordinate) >> kCellShift;
}

} // namespace

CCellGrid::Span::Span(const RECT& rect)
    : left(CellOf(std::min(rect.left, rect.right)))
    , top(CellOf(std::min(rect.top, rect.bottom)))
    , right(CellOf(std::max(rect.left, rect.right)))
    , bottom(CellOf(std::max(rect.top, rect.bottom)))
{
}

int64_t CCellGrid::Key(int64_t x, int64_t y)
{
    return (x << 32) ^ (y & 0xFFFFFFFF);
}

bool CCellGrid::Wide(const CRect& rect)
{
    return Span(rect).Count() > kMostCells;
}

// The list aside for a wide rectangle, else the list of each cell it covers.
template <typename Act>
void CCellGrid::ForEachList(const CRect& rect, Act act)
{
    if (Wide(rect)) {
        act(m_wide);
        return;
    }
    const Span span(rect);
    for (int64_t y = span.top; y <= span.bottom; ++y)
        for (int64_t x = span.left; x <= span.right; ++x)
            act(m_cells[Key(x, y)]);
}

void CCellGrid::Insert(int id, const CRect& rect)
{
    ForEachList(rect, [id](std::vector<int>& ids) { ids.insert(std::upper_bound(ids.begin(), ids.end(), id), id); });
}

void CCellGrid::Remove(int id, const CRect& rect)
{
    ForEachList(rect, [id](std::vector<int>& ids) { ids.erase(std::lower_bound(ids.begin(), ids.end(), id)); });
}
