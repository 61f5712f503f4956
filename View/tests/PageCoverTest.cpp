#include "View/PageCover.h"

#include <gtest/gtest.h>

namespace {

TEST(PageCover, OnlyWholeCellsUnderOneOpaqueRectangleCount)
{
    CPageCover cover(CRect(10, 20, 110, 100));
    cover.Add(CRect(10, 20, 50, 60));
    cover.Add(CRect(50, 20, 90, 60));
    struct Case {
        CRect rect;
        bool covered;
    };
    const Case cases[] = {
        {{10, 20, 50, 60}, true},   // exactly one added rectangle
        {{20, 30, 80, 50}, true},   // across two that meet on a cell edge
        {{10, 20, 90, 61}, false},  // one row more
        {{9, 20, 20, 30}, false},   // outside the area
        {{30, 30, 30, 40}, false},  // empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(cover.Covers(c.rect), c.covered) << c.rect.left << "," << c.rect.top;
    // A rectangle off the cell grid covers only the cells wholly inside it.
    CPageCover offGrid(CRect(0, 0, 64, 64));
    offGrid.Add(CRect(3, 3, 29, 29));
    EXPECT_TRUE(offGrid.Covers(CRect(8, 8, 24, 24)));
    EXPECT_FALSE(offGrid.Covers(CRect(4, 8, 24, 24)));
    EXPECT_FALSE(offGrid.Covers(CRect(8, 8, 28, 24)));
}

} // namespace
