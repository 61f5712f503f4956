// What opaque objects drawn above cover of the area being painted, kept as a grid of small
// cells: a cell counts only once one opaque rectangle holds all of it, so "covered" is certain.
#pragma once

#include "platform/core/Geometry.h"

#include <cstdint>
#include <vector>

class CPageCover {
public:
    static constexpr int Cell = 8;

    CPageCover() = default;
    explicit CPageCover(const CRect& area);

    // Covers nothing of a new area, keeping the storage of the last one.
    void Reset(const CRect& area);

    void Add(const CRect& opaque);
    // TRUE when every pixel of the rectangle lies in the area and under opaque paint.
    BOOL Covers(const CRect& rect) const;

private:
    CRect m_area;
    int m_columns = 0;
    int m_rows = 0;
    // One byte a cell, row by row: marking and searching a row of cells runs over bytes, not bits.
    std::vector<uint8_t> m_covered;
};
