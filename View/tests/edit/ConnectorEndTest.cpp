// A connector's end dragged with the mouse on the editing view: it lands on the nearest snap
// point of the object under it, is one undo step; Escape changes nothing, and an end left on
// empty page removes the connector. A box that an end names keeps its name fixed.
#include "EditCommandFixture.h"

#include "objects/PropOb.h"
#include "objects/kinds/ConnectOb.h"

#include <memory>
#include <vector>

namespace {

class ConnectorEndTest : public EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        Add("A", CRect(100, 100, 200, 200));
        Add("B", CRect(300, 100, 400, 200));
        Add("C", CRect(300, 300, 400, 400));
        PickTool(CMyView::ToolConnector);
        Drag({200, 150}, {300, 150});
        ASSERT_NE(Connector(), nullptr);
        // Its name as its label would lie over its ends on so short a connector.
        Connector()->SetText("");
        Click({250, 150});
        ASSERT_EQ(view->GetCurrentObject(), Connector());
    }
};

TEST_F(ConnectorEndTest, ADraggedEndTakesTheNearestSnapPointOfTheObjectUnderIt)
{
    const int undoBefore = view->GetUndoCount();
    // Let go inside C, nearer its top middle (350, 300) than any other of its snap points.
    Drag({300, 150}, {340, 320});
    ASSERT_NE(Connector(), nullptr);
    EXPECT_EQ(Connector()->m_ends.m_ends[0].code, CString("A"));
    EXPECT_EQ(Connector()->m_ends.m_ends[1].code, CString("C"));
    const std::vector<CPoint> moved = ConnectorPath();
    EXPECT_EQ(moved.front(), CPoint(200, 150));
    EXPECT_EQ(moved.back(), CPoint(350, 300));
    EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);

    ASSERT_TRUE(Run(CHyperView::CmdUndo));
    ASSERT_NE(Connector(), nullptr);
    EXPECT_EQ(Connector()->m_ends.m_ends[1].code, CString("B"));
    EXPECT_EQ(ConnectorPath(), (std::vector<CPoint>{{200, 150}, {300, 150}}));
    ASSERT_TRUE(Run(CHyperView::CmdRedo));
    ASSERT_NE(Connector(), nullptr);
    EXPECT_EQ(Connector()->m_ends.m_ends[1].code, CString("C"));
    EXPECT_EQ(ConnectorPath(), moved);
}

TEST_F(ConnectorEndTest, TheFirstEndMovesToo)
{
    Drag({200, 150}, {320, 390});
    ASSERT_NE(Connector(), nullptr);
    EXPECT_EQ(Connector()->m_ends.m_ends[0].code, CString("C"));
    EXPECT_EQ(Connector()->m_ends.m_ends[1].code, CString("B"));
    EXPECT_EQ(ConnectorPath().front(), CPoint(350, 400));
    EXPECT_EQ(ConnectorPath().back(), CPoint(300, 150));
}

TEST_F(ConnectorEndTest, EscapeLeavesTheConnectorAndNoUndoStep)
{
    const std::vector<CPoint> before = ConnectorPath();
    const int undoBefore = view->GetUndoCount();
    Post(WM_LBUTTONDOWN, {300, 150}, MK_LBUTTON);
    Post(WM_MOUSEMOVE, {320, 250}, MK_LBUTTON);
    Post(WM_MOUSEMOVE, {340, 320}, MK_LBUTTON);
    PostKey(VK_ESCAPE);
    Post(WM_LBUTTONUP, {340, 320});
    Pump();
    ASSERT_NE(Connector(), nullptr);
    EXPECT_EQ(ConnectorPath(), before);
    EXPECT_EQ(view->GetUndoCount(), undoBefore);
}

// The end stays where it was let go; left free there, the connector removes itself, and one
// undo step brings it back joined as it was.
TEST_F(ConnectorEndTest, AnEndLetGoOnEmptyPageRemovesTheConnectorInOneUndoStep)
{
    const std::vector<CPoint> before = ConnectorPath();
    const int undoBefore = view->GetUndoCount();
    Drag({300, 150}, {600, 500});
    Pump();
    EXPECT_EQ(Connector(), nullptr);
    EXPECT_EQ(ObjectCount(), 3);
    EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);

    ASSERT_TRUE(Run(CHyperView::CmdUndo));
    ASSERT_NE(Connector(), nullptr);
    EXPECT_EQ(ConnectorPath(), before);
    EXPECT_EQ(Connector()->m_ends.m_ends[1].code, CString("B"));
}

// Undo and Redo typed ahead, before the connector's removal came round, end where they end
// when each waits for it: the removal belongs to the step before them.
TEST_F(ConnectorEndTest, UndoAndRedoTypedAheadOfTheRemovalEndAsWhenTheyWaitForIt)
{
    const auto letGoOnEmptyPage = [&] {
        Post(WM_LBUTTONDOWN, {300, 150}, MK_LBUTTON);
        Post(WM_MOUSEMOVE, {600, 500}, MK_LBUTTON);
        Post(WM_LBUTTONUP, {600, 500});
    };
    const auto command = [&](UINT id) { ::PostMessage(view->m_hWnd, WM_COMMAND, id, 0); };
    const std::vector<BYTE> start = PageBytes();
    letGoOnEmptyPage();
    Pump();
    const std::vector<BYTE> removed = PageBytes();
    ASSERT_EQ(Connector(), nullptr);
    command(CHyperView::CmdUndo);
    Pump();
    const std::vector<BYTE> undone = PageBytes();
    command(CHyperView::CmdRedo);
    Pump();
    const std::vector<BYTE> redone = PageBytes();
    command(CHyperView::CmdUndo);
    Pump();
    ASSERT_EQ(PageBytes(), undone);

    LoadPage(start);
    Click({250, 150});
    letGoOnEmptyPage();
    command(CHyperView::CmdUndo);
    Pump();
    EXPECT_EQ(PageBytes(), undone);
    EXPECT_NE(PageBytes(), removed);

    LoadPage(start);
    Click({250, 150});
    letGoOnEmptyPage();
    command(CHyperView::CmdUndo);
    command(CHyperView::CmdRedo);
    Pump();
    EXPECT_EQ(PageBytes(), redone);
}

// A connector deleted before its removal came round takes that removal with it: the connector
// drawn next, wherever it lands in memory, stays.
TEST_F(ConnectorEndTest, AConnectorDrawnAheadOfARemovalStays)
{
    Post(WM_LBUTTONDOWN, {300, 150}, MK_LBUTTON);
    Post(WM_MOUSEMOVE, {600, 500}, MK_LBUTTON);
    Post(WM_LBUTTONUP, {600, 500});
    ::PostMessage(view->m_hWnd, WM_COMMAND, CHyperView::CmdDelete, 0);
    ::PostMessage(frame->m_hWnd, WM_COMMAND, CMyView::ToolConnector, 0);
    Drag({200, 150}, {300, 350});
    EXPECT_EQ(ObjectCount(), 4);
    ASSERT_NE(Connector(), nullptr);
    EXPECT_EQ(Connector()->m_ends.m_ends[1].code, CString("C"));
}

// Deleting objects lets go of the ends that name them, whichever objects go with them; the
// connector follows the objects that stay, and one undo step brings everything back.
TEST_F(ConnectorEndTest, DeletingObjectsLetsGoOfTheEndsThatNameThem)
{
    const struct {
        const char* name;
        std::vector<const char*> deleted;
        const char* firstEnd;
        const char* secondEnd;
    } cases[] = {
        {"an unconnected box", {"C"}, "A", "B"},
        {"the second end's box", {"B"}, "A", ""},
        {"both ends' boxes and another", {"C", "A", "B"}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> before = PageBytes();
        view->ClearSelection(FALSE);
        for (const char* name : c.deleted) {
            Named(name)->Select(view->GetSelection().IsEmpty());
            if (view->GetSelection().IsEmpty())
                view->SetCurrentIndex(view->FindObjectIndex(Named(name)));
            view->GetSelection().Add(Named(name));
        }
        ASSERT_TRUE(Run(CHyperView::CmdDelete));
        for (const char* name : c.deleted)
            EXPECT_EQ(Named(name), nullptr) << name;
        ASSERT_NE(Connector(), nullptr);
        EXPECT_EQ(Connector()->m_ends.m_ends[0].code, CString(c.firstEnd));
        EXPECT_EQ(Connector()->m_ends.m_ends[1].code, CString(c.secondEnd));

        ASSERT_TRUE(Run(CHyperView::CmdUndo));
        EXPECT_EQ(PageBytes(), before);
    }
}

// A name that a connector's end holds cannot change while it does; every box of a selection
// answers that, whatever its place in the selection.
TEST_F(ConnectorEndTest, TheSelectionsListsKeepTheNamesOfConnectedBoxesFixed)
{
    constexpr UINT kCode = 27142;
    view->ClearSelection(FALSE);
    const char* const order[] = {"A", "C", "B"};
    for (const char* name : order)
        view->GetSelection().Add(Named(name));
    CPropListArray lists;
    std::unique_ptr<BOOL[]> flags(view->BuildSelectionPropertyLists(&lists));
    lists.CompleteLists();
    ASSERT_EQ(lists.GetSize(), 3);
    const BOOL editable[] = {FALSE, TRUE, FALSE};
    for (INT_PTR k = 1; k < lists.GetSize(); ++k) {
        const CPropObArray& list = *lists.GetList(k);
        INT_PTR code = 0;
        while (code < list.GetSize() && list.GetProp(code)->GetNameId() != kCode)
            ++code;
        ASSERT_LT(code, list.GetSize()) << order[k];
        EXPECT_EQ(list.GetProp(code)->m_editable != 0, editable[k] != 0) << order[k];
    }
}

} // namespace
