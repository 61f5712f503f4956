// The undo step of a drag on the editing view holds what the drag changed: the moved objects,
// their group, the connectors that follow them and what those hold on to. Undo puts the page
// back as it was and Redo moves it again, whatever was moved.
#include "EditCommandFixture.h"

#include "objects/UndoRecord.h"
#include "objects/kinds/ConnectOb.h"

#include <initializer_list>

namespace {

constexpr UINT CmdGroup = 60565;

class MoveUndoTest : public EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        Add("A", CRect(100, 100, 200, 200));
        Add("B", CRect(400, 100, 500, 200));
        Add("C", CRect(100, 500, 160, 560));
        Add("D", CRect(600, 500, 660, 560));
    }

    // The page as it was, then as the step left it: Undo brings back the first, Redo the second.
    void ExpectUndoAndRedo(const std::vector<BYTE>& before, const std::string& what)
    {
        const std::vector<BYTE> after = PageBytes();
        ASSERT_NE(after, before) << what << ": nothing moved";
        ASSERT_TRUE(Run(CHyperView::CmdUndo)) << what;
        EXPECT_EQ(PageBytes(), before) << what;
        ASSERT_TRUE(Run(CHyperView::CmdRedo)) << what;
        EXPECT_EQ(PageBytes(), after) << what;
    }

    int KeptObjects() const
    {
        const CUndoRecord* step = view->GetUndoStep();
        return step ? static_cast<int>(step->GetObjectCopies().GetSize()) : -1;
    }

    void Connect()
    {
        PickTool(CMyView::ToolConnector);
        Drag({200, 150}, {400, 150});
        ASSERT_NE(Connector(), nullptr);
        view->ClearSelection(FALSE);
    }
};

TEST_F(MoveUndoTest, AMoveOnALargePageKeepsOnlyTheMovedObject)
{
    view->SetRecordUndo(FALSE);
    for (int i = 0; i < 1000; ++i)
        AddBorder(CRect(700 + (i % 40) * 20, (i / 40) * 20, 715 + (i % 40) * 20, 15 + (i / 40) * 20));
    view->SetRecordUndo(TRUE);
    const std::vector<BYTE> before = PageBytes();
    const int steps = view->GetUndoCount();
    Drag({150, 150}, {170, 250});
    EXPECT_EQ(RectOf("A"), CRect(120, 200, 220, 300));
    EXPECT_EQ(view->GetUndoCount(), steps + 1);
    EXPECT_EQ(KeptObjects(), 1);
    ExpectUndoAndRedo(before, "one object");
}

TEST_F(MoveUndoTest, AConnectorFollowingAMovedObjectIsPutBackWithIt)
{
    Connect();
    const std::vector<BYTE> before = PageBytes();
    const std::vector<CPoint> path = ConnectorPath();
    Drag({150, 120}, {150, 320});
    ASSERT_EQ(RectOf("A"), CRect(100, 300, 200, 400));
    ASSERT_NE(ConnectorPath(), path) << "the connector follows";
    // A, the connector and B, which it holds on to; not C or D, far from where A went.
    EXPECT_EQ(KeptObjects(), 3);
    ExpectUndoAndRedo(before, "connector");
    view->Undo();
    EXPECT_EQ(ConnectorPath(), path);
    EXPECT_EQ(Connector()->m_ends.m_ends[0].code, CString("A"));
}

TEST_F(MoveUndoTest, SelectionsGroupsAndResizesAreOneStepEach)
{
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        bool connect;
        bool group;
        POINT from;
        POINT to;
    };
    const Case cases[] = {
        {"selection", "A", "C", false, false, {150, 150}, {180, 170}},
        {"resize", "B", nullptr, false, false, {500, 200}, {540, 260}},
        {"connected selection", "A", "C", true, false, {150, 150}, {150, 250}},
        {"group", "A", "C", false, true, {130, 530}, {230, 580}},
    };
    for (const Case& c : cases) {
        if (c.connect)
            Connect();
        if (c.second)
            Select({c.first, c.second});
        else
            Select({c.first});
        if (c.group) {
            ASSERT_TRUE(Run(CmdGroup));
        }
        const std::vector<BYTE> before = PageBytes();
        const int steps = view->GetUndoCount();
        Drag(c.from, c.to);
        EXPECT_EQ(view->GetUndoCount(), steps + 1) << c.what;
        ExpectUndoAndRedo(before, c.what);
        view->Undo();
    }
}

TEST_F(MoveUndoTest, MergedMovesOfASelectionUndoTogether)
{
    const std::vector<BYTE> before = PageBytes();
    Select({"A", "C"});
    Drag({150, 150}, {160, 150});
    const int steps = view->GetUndoCount();
    // Another selection of as many objects with the same current one: the steps merge.
    Select({"A", "D"});
    Drag({170, 150}, {170, 170});
    ASSERT_EQ(view->GetUndoCount(), steps);
    ASSERT_EQ(RectOf("D"), CRect(600, 520, 660, 580));
    ASSERT_TRUE(Run(CHyperView::CmdUndo));
    EXPECT_EQ(PageBytes(), before) << "D moved only in the merged step, and comes back too";
}

} // namespace
