// The undo and redo histories: depth and trimming, one-level mode, merging of like steps, what
// a new step does to the redo side, and that a step that changed nothing leaves no trace.
#include "EditViewFixture.h"

#include "objects/HyperDrawOb.h"
#include "objects/UndoRecord.h"
#include "objects/ViewSettings.h"
#include "objects/kinds/BorderGen.h"

namespace {

// The tests change the undo mode and the number of levels in the shared view settings, so these
// are saved in SetUp and put back in TearDown.
class UndoTest : public EditViewTest {
protected:
    void SetUp() override
    {
        EditViewTest::SetUp();
        CViewSettings& settings = GetViewSettings();
        savedMode = settings.m_undoStackMode;
        savedLevels = settings.m_undoLevels;
    }
    void TearDown() override
    {
        GetViewSettings().m_undoStackMode = savedMode;
        GetViewSettings().m_undoLevels = savedLevels;
        EditViewTest::TearDown();
    }

    // Inserts a rectangle with the tool, as the user does.
    void Insert(int n)
    {
        PickTool(CMyView::ToolRectangle);
        // Twenty rectangles fit in a row, spaced 30 apart, and rows are 40 apart; for n = 21 the
        // drag goes from (50, 60) to (70, 90).
        const int x = 20 + 30 * (n % 20);
        const int y = 20 + 40 * (n / 20);
        Drag({x, y}, {x + 20, y + 30});
    }

    int savedMode = 1;
    int savedLevels = 10;
};

TEST_F(UndoTest, UndoAndRedoOfAnInsertionRestoreTheObjectWithItsFields)
{
    Insert(0);
    ASSERT_EQ(ObjectCount(), 1);
    const CRect rect = RectOf(0);
    const CString name = NameOf(0);

    // Sent as a command, the way the menu sends it.
    view->SendMessage(WM_COMMAND, CHyperView::CmdUndo);
    EXPECT_EQ(ObjectCount(), 0);
    // With the only object removed, the view has no current object, which it marks as -1.
    EXPECT_EQ(view->GetCurrentIndex(), -1);
    EXPECT_EQ(view->GetRedoCount(), 1);

    view->SendMessage(WM_COMMAND, CHyperView::CmdRedo);
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_EQ(RectOf(0), rect);
    EXPECT_EQ(NameOf(0), name);
    EXPECT_EQ(Object(0)->GetView(), view);
    // Looking the object up by its name finds the restored copy, not a stale one.
    EXPECT_EQ(view->FindObjectByName(name), Object(0)) << "names lead to the restored copy";
    EXPECT_EQ(view->GetUndoCount(), 1);
    EXPECT_EQ(view->GetRedoCount(), 0);
}

TEST_F(UndoTest, TheHistoryKeepsTheConfiguredLevelsPlusOne)
{
    struct Case {
        int levels;
        int steps;
        int undoable;
    };
    // The history keeps one more step than the configured levels: with 10 levels, 12 insertions
    // leave 11 steps, so one rectangle remains after every undo; with 0 levels, one step is still
    // kept.
    const Case cases[] = {{10, 12, 11}, {3, 5, 4}, {0, 2, 1}};
    for (const Case& c : cases) {
        view->PushUndo(nullptr, FALSE);
        view->GetObjects().DeleteAll();
        view->SetCurrentIndex(-1);
        GetViewSettings().m_undoLevels = c.levels;
        for (int i = 0; i < c.steps; ++i)
            Insert(i);
        ASSERT_EQ(ObjectCount(), c.steps);
        EXPECT_EQ(view->GetUndoCount(), c.undoable) << c.levels;
        while (view->CanUndo())
            view->Undo();
        // The oldest snapshots were trimmed: the first insertions cannot be undone.
        EXPECT_EQ(ObjectCount(), c.steps - c.undoable) << c.levels;
        // Each step that was undone moves to the redo side.
        EXPECT_EQ(view->GetRedoCount(), c.undoable) << c.levels;
    }
}

TEST_F(UndoTest, OneLevelModeKeepsOnlyTheLastStepAndItsRedo)
{
    // In mode 0 there is one level, so the first insertion can no longer be undone once the second
    // is made.
    GetViewSettings().m_undoStackMode = 0;
    Insert(0);
    Insert(1);
    EXPECT_EQ(view->GetUndoCount(), 1);
    view->Undo();
    EXPECT_EQ(ObjectCount(), 1);
    EXPECT_FALSE(view->CanUndo());
    view->Redo();
    EXPECT_EQ(ObjectCount(), 2);
    view->Undo();
    EXPECT_EQ(ObjectCount(), 1);
}

TEST_F(UndoTest, LikeStepsOfTheSameSelectionMerge)
{
    Insert(0);
    const int before = view->GetUndoCount();
    // The same message comes before each colour change, and the two changes are expected to add
    // only one step between them.
    view->SendMessage(0x8104);
    Object(0)->BackColor = RGB(1, 2, 3);
    view->SendMessage(0x8104);
    Object(0)->BackColor = RGB(4, 5, 6);
    EXPECT_EQ(view->GetUndoCount(), before + 1);
    view->Undo();
    // White is the colour the inserted rectangle starts with.
    EXPECT_EQ(Object(0)->BackColor, RGB(255, 255, 255)) << "the merged step holds the state before the first edit";

    // Move/Resize steps merge only while several objects are selected.
    view->PushUndo(new CUndoRecord(view, CHyperView::UndoMoveResize), FALSE);
    view->PushUndo(new CUndoRecord(view, CHyperView::UndoMoveResize), FALSE);
    EXPECT_EQ(view->GetUndoCount(), before + 2);
}

TEST_F(UndoTest, ANewStepEmptiesTheRedoSideButARedoKeepsIt)
{
    Insert(0);
    Insert(1);
    view->Undo();
    view->Undo();
    EXPECT_EQ(view->GetRedoCount(), 2);
    view->Redo();
    EXPECT_EQ(view->GetRedoCount(), 1);
    Insert(2);
    // A new step after undoing clears the redo side.
    EXPECT_EQ(view->GetRedoCount(), 0);
    EXPECT_FALSE(view->CanRedo());
}

TEST_F(UndoTest, ARedoneStepCanBeUndoneAgainEvenWhenItWouldMerge)
{
    Insert(0);
    view->SendMessage(0x8104);
    Object(0)->BackColor = RGB(1, 2, 3);
    view->Undo();
    EXPECT_EQ(Object(0)->BackColor, RGB(255, 255, 255));
    view->Redo();
    EXPECT_EQ(Object(0)->BackColor, RGB(1, 2, 3));
    view->Undo();
    // The redone step stays its own step instead of merging, so undoing it brings back white.
    EXPECT_EQ(Object(0)->BackColor, RGB(255, 255, 255));
}

TEST_F(UndoTest, AFailedStepLeavesThePageAndTheHistoryAsTheyWere)
{
    Insert(0);
    // Making the object impossible to delete makes the Delete command fail; the page is compared
    // byte for byte before and after.
    Object(0)->DfltCanDelete = FALSE;
    const std::vector<BYTE> page = PageBytes();
    const int steps = view->GetUndoCount();
    view->SendMessage(WM_COMMAND, CHyperView::CmdDelete);
    EXPECT_EQ(PageBytes(), page);
    EXPECT_EQ(view->GetUndoCount(), steps);
}

TEST_F(UndoTest, NothingIsRecordedWhileRecordingIsOff)
{
    view->SetRecordUndo(FALSE);
    Insert(0);
    EXPECT_EQ(ObjectCount(), 1);
    EXPECT_EQ(view->GetUndoCount(), 0);
    EXPECT_FALSE(view->CanUndo());
    view->SetRecordUndo(TRUE);
}

// The alarm picture marks an alarm that went off; undoing and redoing a turn of the box restores
// copies of it, which still carry the picture.
TEST_F(UndoTest, AnAlarmThatWentOffKeepsItsPictureThroughUndoAndRedoOfATurn)
{
    Insert(0);
    view->SelectOnly(0);
    // The alarm is set before the turn, so both the undo and the redo copies should carry it.
    static_cast<CHyperDrawOb*>(Object(0))->SetAlarmSignal(TRUE);
    view->RotateSelectionTo(45.0, 45.0);
    for (const UINT command : {CHyperView::CmdUndo, CHyperView::CmdRedo}) {
        view->SendMessage(WM_COMMAND, command);
        ASSERT_EQ(ObjectCount(), 1);
        // The object is cast again after each command, since it may be a copy of the one that was
        // turned.
        const auto* box = dynamic_cast<CHyperDrawOb*>(Object(0));
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->GetAlarmSignal()) << "after command " << command;
    }
}

} // namespace
