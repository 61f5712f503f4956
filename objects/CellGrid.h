// Ids of rectangles kept by the 64-pixel cells they cover, so that what meets an area is found
// without a walk over them all; a rectangle over very many cells is kept aside and met by every
// question.
#pragma once

#include "platform/core/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CCellGrid {
public:
    void Insert(int id, const CRect& rect);
    void Remove(int id, const CRect& rect);
    // Visits at least the ids whose rectangle meets the area, some more than once.
    template <typename Visitor> void Visit(const RECT& area, Visitor visit) const;
    // The least id after the one given whose rectangle may hold the point and that the test
    // accepts; -1 for none. Each cell keeps its ids in order, so a crowded one is not read whole.
    template <typename Accept> int FirstAfter(POINT point, int after, Accept accept) const;
    // The greatest id among those Visit meets that the test accepts; -1 for none. Each cell is read
    // from its last id down to the first it accepts, so a crowded one is not read whole.
    template <typename Accept> int LastIn(const RECT& area, Accept accept) const;

private:
    struct Span {
        int64_t left, top, right, bottom;
        explicit Span(const RECT& rect);
        int64_t Count() const { return (right - left + 1) * (bottom - top + 1); }
    };
    static bool Wide(const CRect& rect);
    template <typename Act> void ForEachList(const CRect& rect, Act act);
    // The list aside for wide rectangles, then the list of each filled cell the area covers.
    template <typename Act> void ForEachListIn(const RECT& area, Act act) const;
    static int64_t Key(int64_t x, int64_t y);
    std::unordered_map<int64_t, std::vector<int>> m_cells;
    std::vector<int> m_wide;
};

// An area over more cells than are filled goes through the filled ones.
template <typename Act>
void CCellGrid::ForEachListIn(const RECT& area, Act act) const
{
    act(m_wide);
    const Span span(area);
    if (span.Count() > static_cast<int64_t>(m_cells.size())) {
        for (const auto& [key, ids] : m_cells)
            act(ids);
        return;
    }
    for (int64_t y = span.top; y <= span.bottom; ++y) {
        for (int64_t x = span.left; x <= span.right; ++x) {
            const auto found = m_cells.find(Key(x, y));
            if (found != m_cells.end())
                act(found->second);
        }
    }
}

template <typename Visitor>
void CCellGrid::Visit(const RECT& area, Visitor visit) const
{
    ForEachListIn(area, [&](const std::vector<int>& ids) {
        for (int id : ids)
            visit(id);
    });
}

template <typename Accept>
int CCellGrid::LastIn(const RECT& area, Accept accept) const
{
    int last = -1;
    ForEachListIn(area, [&](const std::vector<int>& ids) {
        for (auto at = ids.rbegin(); at != ids.rend() && *at > last; ++at) {
            if (accept(*at)) {
                last = *at;
                return;
            }
        }
    });
    return last;
}

template <typename Accept>
int CCellGrid::FirstAfter(POINT point, int after, Accept accept) const
{
    const auto first = [&](const std::vector<int>& ids) {
        for (auto at = std::upper_bound(ids.begin(), ids.end(), after); at != ids.end(); ++at)
            if (accept(*at))
                return *at;
        return -1;
    };
    const int wide = first(m_wide);
    const Span cell(RECT{point.x, point.y, point.x, point.y});
    const auto found = m_cells.find(Key(cell.left, cell.top));
    const int near = found != m_cells.end() ? first(found->second) : -1;
    return wide < 0 || near < 0 ? std::max(wide, near) : std::min(wide, near);
}
