// Two boxes joined by a connector, grouped with it or without it: a turn of the group keeps the
// connector, its ends on the points of both boxes where the turn took them, and one Undo takes
// the whole turn back.
#include "EditCommandFixture.h"

#include "objects/SnapPointSet.h"
#include "objects/kinds/ConnectOb.h"

#include <climits>
#include <vector>

namespace {

class GroupTurnTest : public EditCommandTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        Add("A", CRect(100, 100, 200, 160));
        Add("B", CRect(400, 100, 500, 160));
        PickTool(CMyView::ToolConnector);
        Drag({200, 130}, {400, 130});
        ASSERT_NE(Connector(), nullptr);
        view->ClearSelection(FALSE);
    }

    // Where the box's own point of that id stands now.
    CPoint PointOf(const char* name, int id) const
    {
        POINT place = {INT_MIN, INT_MIN};
        Named(name)->ReadSnapPoints(TRUE)->GetPointPosition(&place, &id, nullptr, FALSE);
        return place;
    }
};

TEST_P(GroupTurnTest, TheConnectorBetweenTurnedMembersStaysOnTheirPoints)
{
    Select({"A", "B"});
    if (GetParam()) {
        Connector()->Select(FALSE);
        view->GetSelection().Add(Connector());
    }
    view->GroupSelection();
    const std::vector<BYTE> grouped = PageBytes();

    view->RotateSelectionTo(0.0, 90.0);
    Pump();
    ASSERT_NE(Connector(), nullptr) << "the turn deleted the connector";
    EXPECT_EQ(Connector()->m_ends.m_ends[0].code, CString("A"));
    EXPECT_EQ(Connector()->m_ends.m_ends[1].code, CString("B"));
    const std::vector<CPoint> path = ConnectorPath();
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.front(), PointOf("A", 1)) << "A's right middle, turned with A";
    EXPECT_EQ(path.back(), PointOf("B", 3)) << "B's left middle, turned with B";
    EXPECT_NE(path.front(), CPoint(200, 130)) << "the end went with A";

    ASSERT_TRUE(Run(CHyperView::CmdUndo));
    EXPECT_EQ(PageBytes(), grouped) << "one step takes the turn back";
}

INSTANTIATE_TEST_SUITE_P(WithOrWithoutTheConnector, GroupTurnTest, ::testing::Bool());

} // namespace
