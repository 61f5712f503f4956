// Lines drawn with the Line tool onto a rectangle's snap points: each end that was let go on
// a snap point is attached there at once and follows the rectangle when it moves.
#include "EditCommandFixture.h"

#include "objects/kinds/LineOb.h"

#include <string>

namespace {

class LineToolTest : public EditCommandTest {
protected:
    // The line that was drawn last: the tool leaves it the current object.
    CLineOb* DrawLine(POINT from, POINT to)
    {
        PickTool(CHyperView::ToolLine);
        Drag(from, to);
        return dynamic_cast<CLineOb*>(view->GetCurrentObject());
    }
};

// The line's end at the point and the object it names, "" when free; "none" when no end is there.
std::string EndAt(const CLineOb& line, CPoint point)
{
    const CConnectorEnds& ends = line.m_ends;
    const int end = CPoint(ends.GetStartPoint()) == point ? 0 : CPoint(ends.GetEndPoint()) == point ? 1 : -1;
    return end < 0 ? "none" : std::string(ends.m_ends[end].code);
}

TEST_F(LineToolTest, ALineLetGoOnASnapPointIsAttachedThereAndFollowsTheRectangle)
{
    Add("A", CRect(100, 100, 200, 200));
    struct Case {
        const char* side;
        POINT from, release, snap;
    };
    // Each line runs from empty page to a point just off one of A's four snap points.
    const Case cases[] = {
        {"top", {150, 30}, {151, 101}, {150, 100}},
        {"right", {280, 150}, {199, 151}, {200, 150}},
        {"bottom", {150, 280}, {149, 199}, {150, 200}},
        {"left", {20, 150}, {101, 149}, {100, 150}},
    };
    CLineOb* lines[4] = {};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        lines[i] = DrawLine(c.from, c.release);
        ASSERT_NE(lines[i], nullptr) << c.side;
        EXPECT_EQ(EndAt(*lines[i], c.snap), "A") << c.side;
        EXPECT_EQ(EndAt(*lines[i], c.from), "") << c.side;
    }

    PickTool(CHyperView::ToolSelect);
    Drag({170, 130}, {170, 190});
    ASSERT_EQ(RectOf("A"), CRect(100, 160, 200, 260));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(EndAt(*lines[i], CPoint(cases[i].snap) + CSize(0, 60)), "A") << cases[i].side;
        EXPECT_EQ(EndAt(*lines[i], cases[i].from), "") << cases[i].side;
    }
}

} // namespace
