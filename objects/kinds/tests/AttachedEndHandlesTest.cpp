// Selecting a line marks the handles that sit on its attached ends, so the user sees which
// ends hold on to a box; free ends keep plain handles.
#include "objects/HyperTracker.h"
#include "objects/kinds/LineOb.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/kinds/tests/LinePageKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kBottomRightMark = 0x100u << 2;

struct AttachedEnds : ::testing::Test {
    LinePage page;

    // A line from (10, 10) to the point, selected afresh.
    CLineOb* SelectedLine(long x, long y)
    {
        auto line = std::make_unique<CLineOb>();
        line->Init(page.view, nullptr, TRUE);
        line->SetEndPoints(x, y, 10, 10);
        CLineOb* added = page.AddObject(std::move(line));
        added->Deselect(FALSE);
        added->Select(TRUE);
        return added;
    }
};

TEST_F(AttachedEnds, SelectingALineMarksTheHandleOnItsAttachedEnd)
{
    page.AddBox("Box", CRect(100, 30, 140, 70));
    // Drawn near the box's left middle (100, 50), where the end attaches.
    CLineOb* line = SelectedLine(95, 45);
    ASSERT_TRUE(line->m_ends.IsConnected());
    EXPECT_EQ(line->GetTracker()->m_nStyle & 0xFF00, kBottomRightMark);
    Canvas canvas(120, 80);
    line->DrawTracker(&canvas.dc);
    EXPECT_TRUE(ColorBounds(canvas, 120, 80, RGB(255, 0, 0)).PtInRect(CPoint(100, 50)))
        << "the attached end's handle is drawn in the flagged colour";

    // Among several selected objects the line's handles are plain.
    page.view.multiSelection = TRUE;
    Canvas among(120, 80);
    line->DrawTracker(&among.dc);
    EXPECT_TRUE(ColorBounds(among, 120, 80, RGB(255, 0, 0)).IsRectEmpty());
}

TEST_F(AttachedEnds, AFreeLineHasNoMarkedHandles)
{
    CLineOb* line = SelectedLine(60, 45);
    ASSERT_FALSE(line->m_ends.IsConnected());
    EXPECT_EQ(line->GetTracker()->m_nStyle & 0xFF00, 0u);
    Canvas canvas(120, 80);
    line->DrawTracker(&canvas.dc);
    EXPECT_TRUE(ColorBounds(canvas, 120, 80, RGB(255, 0, 0)).IsRectEmpty());
}

} // namespace
