// Selecting with the mouse: what a click, a right click and a rubber band select, how the
// selection array and the current index describe it, and the private messages that pick and
// delete objects.
#include "EditViewFixture.h"
#include "RecordingStatusBar.h"

#include "View/HyperFrame.h"
#include "objects/GroupInfo.h"
#include "objects/HyperTracker.h"
#include "objects/kinds/BorderGen.h"
#include "platform/ui/MDIFrameWnd.h"

#include <functional>

namespace {

class SelectionTest : public EditViewTest {
protected:
    // AddBorder puts each new object at index 0, so small, added last, ends at index 0 on top and
    // big at index 1. Every case below relies on those indexes.
    void SetUp() override
    {
        EditViewTest::SetUp();
        // Index 0 is on top: the small one overlaps the big one's corner.
        big = AddBorder(CRect(100, 100, 300, 250));
        small = AddBorder(CRect(250, 200, 350, 300));
        Pump();
    }

    // Returns the indexes whose object reports itself selected, in ascending order. Unlike
    // GetSelection, this also counts an object that is selected only as the current index.
    std::vector<int> Selected() const
    {
        std::vector<int> indexes;
        for (int i = 0; i < ObjectCount(); ++i)
            if (Object(i)->IsSelected())
                indexes.push_back(i);
        return indexes;
    }

    CHyperOb* big = nullptr;
    CHyperOb* small = nullptr;
};

TEST_F(SelectionTest, ClicksSelectTheTopObjectUnderThePoint)
{
    struct Case {
        POINT at;
        int current;
        std::vector<int> selected;
    };
    // (150, 150) lies only in big, giving index 1. (270, 220) lies in both, and small is on top,
    // giving 0. (330, 290) lies only in small, giving 0. (500, 450) lies in neither, so the
    // current index is -1 and nothing is selected.
    const Case cases[] = {
        {{150, 150}, 1, {1}},
        {{270, 220}, 0, {0}},
        {{330, 290}, 0, {0}},
        {{500, 450}, -1, {}},
    };
    for (const Case& c : cases) {
        view->ClearSelection(FALSE);
        Click(c.at);
        EXPECT_EQ(view->GetCurrentIndex(), c.current) << c.at.x << "," << c.at.y;
        EXPECT_EQ(Selected(), c.selected) << c.at.x << "," << c.at.y;
        EXPECT_EQ(view->GetSelection().GetSize(), 0) << "one object is the current index alone";
    }
    // Selecting records no undo steps.
    EXPECT_EQ(view->GetUndoCount(), 0);
}

TEST_F(SelectionTest, DraggingTheSelectedObjectMovesItWithOneStep)
{
    Click({150, 150});
    ASSERT_EQ(view->GetCurrentObject(), big);
    Drag({150, 150}, {190, 170});
    // The drag moves big by (40, 20), from (100, 100, 300, 250) to (140, 120, 340, 270).
    EXPECT_EQ(RectOf(1), CRect(140, 120, 340, 270));
    EXPECT_EQ(view->GetUndoCount(), 1);
    view->Undo();
    EXPECT_EQ(RectOf(1), CRect(100, 100, 300, 250));
}

TEST_F(SelectionTest, ARubberBandFillsTheSelectionArrayWithEveryEnclosedObject)
{
    view->ClearSelection(FALSE);
    // The band from (50, 50) to (400, 400) encloses both rectangles.
    Drag({50, 50}, {400, 400});
    EXPECT_EQ(view->GetSelection().GetSize(), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    EXPECT_GE(view->GetCurrentIndex(), 0);
}

TEST_F(SelectionTest, DraggingAMemberMovesTheWholeSelectionWithOneStep)
{
    Drag({50, 50}, {400, 400});
    ASSERT_EQ(view->GetSelection().GetSize(), 2);
    const int steps = view->GetUndoCount();
    // Both members move by the drag's offset of (20, 40), and the move is one undo step.
    Drag({150, 150}, {170, 190});
    EXPECT_EQ(RectOf(1), CRect(120, 140, 320, 290));
    EXPECT_EQ(RectOf(0), CRect(270, 240, 370, 340));
    EXPECT_EQ(view->GetUndoCount(), steps + 1);
    EXPECT_EQ(view->GetSelection().GetSize(), 2);
    view->Undo();
    EXPECT_EQ(RectOf(1), CRect(100, 100, 300, 250));
    EXPECT_EQ(RectOf(0), CRect(250, 200, 350, 300));
}

// Nothing selected, a press on a member of a group selects the group and the drag moves it
// whole, its frame with it: the members keep their places in the group.
TEST_F(SelectionTest, DraggingAMemberOfAnUnselectedGroupMovesTheWholeGroup)
{
    Drag({50, 50}, {400, 400});
    view->GroupSelection();
    // Clearing the selection makes the press below start on a member of an unselected group.
    view->ClearSelection(FALSE);
    const int steps = view->GetUndoCount();
    Drag({150, 150}, {170, 190});
    EXPECT_EQ(RectOf(1), CRect(120, 140, 320, 290));
    EXPECT_EQ(RectOf(0), CRect(270, 240, 370, 340));
    CGroupInfo* group = view->FindGroupRecord(big->GroupID);
    ASSERT_NE(group, nullptr);
    // The group's rectangle is the union of the moved members: left 120 and top 140 from big,
    // right 370 and bottom 340 from small.
    EXPECT_EQ(CRect(group->m_rect), CRect(120, 140, 370, 340));
    EXPECT_EQ(view->GetSelection().GetSize(), 2) << "the group stays selected";
    EXPECT_EQ(view->GetUndoCount(), steps + 1);
    view->Undo();
    EXPECT_EQ(RectOf(1), CRect(100, 100, 300, 250));
    EXPECT_EQ(RectOf(0), CRect(250, 200, 350, 300));
}

TEST_F(SelectionTest, RightClicksKeepAMultipleSelectionAndPassOverLockedObjects)
{
    Drag({50, 50}, {400, 400});
    ASSERT_EQ(view->GetSelection().GetSize(), 2);
    // (270, 220) lies in both objects.
    RightClick({270, 220});
    EXPECT_EQ(view->GetSelection().GetSize(), 2) << "a right click on a member keeps the selection";

    view->ClearSelection(FALSE);
    // Small is on top at (270, 220), so locking it shows whether a right click passes over it.
    small->DfltIsLocked = TRUE;
    RightClick({270, 220});
    EXPECT_EQ(view->GetCurrentObject(), big) << "the locked object on top is passed over";
    EXPECT_EQ(view->GetSelection().GetSize(), 0);

    RightClick({500, 450});
    EXPECT_EQ(view->GetCurrentIndex(), -1);
}

TEST_F(SelectionTest, PickMessageSelectsOnlyValidIndexes)
{
    // lParam carries the index: 1 picks big. 7 is past the two objects, so the current index falls
    // to -1 and nothing stays selected.
    view->SendMessage(0x8103, 0, 1);
    EXPECT_EQ(view->GetCurrentObject(), big);
    view->SendMessage(0x8103, 0, 7);
    EXPECT_EQ(view->GetCurrentIndex(), -1);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectionTest, DeleteMessageDeletesOnlyObjectsOfThisPage)
{
    CBorderGen stranger;
    // Neither an object from outside this page nor an arbitrary value removes anything, so the
    // count stays 2.
    view->SendMessage(0x8216, 0, reinterpret_cast<LPARAM>(&stranger));
    view->SendMessage(0x8216, 0, 12345);
    EXPECT_EQ(ObjectCount(), 2);

    Click({150, 150});
    // After big is deleted, small moves down to index 0 and the current index resets to -1.
    view->SendMessage(0x8216, 0, reinterpret_cast<LPARAM>(big));
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_EQ(Object(0), small);
    EXPECT_EQ(view->GetCurrentIndex(), -1);
}

TEST_F(SelectionTest, TheDeleteCommandRemovesTheSelectionAndKeepsObjectsThatRefuse)
{
    Drag({50, 50}, {400, 400});
    // Small refuses deletion, so only big goes. Small stays and becomes the current object, and
    // the removal is one undo step.
    small->DfltCanDelete = FALSE;
    view->SendMessage(WM_COMMAND, CHyperView::CmdDelete);
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_EQ(Object(0), small);
    EXPECT_EQ(view->GetCurrentObject(), small);
    EXPECT_EQ(view->GetUndoCount(), 1);

    // The second delete reaches only small, which still refuses.
    view->SendMessage(WM_COMMAND, CHyperView::CmdDelete);
    EXPECT_EQ(ObjectCount(), 1);
    EXPECT_EQ(view->GetUndoCount(), 1) << "a delete that removed nothing keeps no step";
}

class StatusBarSelectionTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // The recording bar is created on the main frame. ShowPageSize must send exactly one
        // rectangle, which then serves as the page-size reference for every later check.
        ASSERT_TRUE(statusBar.Create(main));
        frame->ShowPageSize();
        ASSERT_EQ(statusBar.shown.size(), 1u);
        page = statusBar.shown.back();
    }
    CRecordingStatusBar statusBar;
    CRect page;
};

// With nothing selected the status bar tells the page's size, whichever way the selection went.
TEST_F(StatusBarSelectionTest, ClearingTheSelectionShowsThePageSize)
{
    struct Case {
        const char* name;
        std::function<void()> select;
    };
    const Case cases[] = {
        {"one object", [this] { Click({150, 150}); }},
        {"a rubber band", [this] { Drag({50, 50}, {400, 400}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After each way of selecting, the last rectangle shown must differ from the page size. A
        // click on empty space must then bring the page size back.
        c.select();
        ASSERT_FALSE(statusBar.shown.empty());
        EXPECT_NE(statusBar.shown.back(), page) << "the object's place while it is selected";
        Click({500, 450});
        ASSERT_EQ(view->GetCurrentIndex(), -1);
        EXPECT_EQ(statusBar.shown.back(), page);
    }
    // With edit mode off, clearing the selection must add no rectangle to the status bar.
    view->SetEditMode(FALSE);
    const size_t told = statusBar.shown.size();
    view->ClearSelection(FALSE);
    EXPECT_EQ(statusBar.shown.size(), told) << "only the editing view tells the page's size";
}

} // namespace
