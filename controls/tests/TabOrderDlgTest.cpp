// The object tab order dialog on a running worksheet: the order of its rows, moves that reach
// the page's object array, the front group kept apart, codes typed into the field, deletion,
// and the "Objects..." command that puts everything back when the dialog is cancelled.
#include "View/tests/edit/EditViewFixture.h"

#include "ListRowPixels.h"

#include "View/ObjectListDialog.h"
#include "controls/FlexSizeDialog.h"
#include "controls/TabOrderDlg.h"
#include "res/ResourceParts.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// Each test starts with four 50 by 40 borders coded A to D at page indices 0 to 3, with A and B
// kept in front and nothing selected. The dialog is created modeless by Open and torn down in
// TearDown.
class TabOrderTest : public EditViewTest {
protected:
    static void SetUpTestSuite()
    {
        EditViewTest::SetUpTestSuite();
        // This runs once per suite, after the base suite's own setup, so every test can create the
        // list edit dialog from its template.
        RegisterListEditResources();
    }
    // Four objects A-D at indices 0-3; A and B stay in front.
    void SetUp() override
    {
        EditViewTest::SetUp();
        // Cleared so that no dialog size kept by an earlier test carries into this one.
        CFlexSizeDialog::ClearSizeCache();
        // The borders sit at x 20, 80, 140 and 200, each 50 wide, so they never overlap.
        for (int i = 0; i < 4; ++i)
            AddBorder(CRect(20 + 60 * i, 20, 70 + 60 * i, 60));
        for (int i = 0; i < 4; ++i)
            Object(i)->Code = CString(static_cast<char>('A' + i));
        Object(0)->m_stayInFront = Object(1)->m_stayInFront = TRUE;
        // Nothing is selected, because a selection disables Delete, as the deletion test shows.
        view->ClearSelection(FALSE);
    }
    void TearDown() override
    {
        // The command test destroys the window inside its steps, so only a window that still
        // exists is destroyed here.
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        dialog.reset();
        // Resets the runner, so that no later test can call RunSteps with a stale g_steps.
        SetObjectListRunner(nullptr);
        EditViewTest::TearDown();
    }
    void Open()
    {
        dialog = std::make_unique<CTabOrderDlg>(view, CTabOrderDlg::TemplateId, view);
        ASSERT_TRUE(dialog->Create(CTabOrderDlg::TemplateId, view));
    }
    // Rows() gives the codes in list order, and Page() below gives them in page index order.
    std::string Rows() const
    {
        std::string rows;
        for (int row = 0; row < dialog->GetListBox()->GetCount(); ++row)
            rows += dialog->GetRowObject(row)->Code.GetString();
        return rows;
    }
    std::string Page() const
    {
        std::string codes;
        for (int i = 0; i < ObjectCount(); ++i)
            codes += Object(i)->Code.GetString();
        return codes;
    }
    void Press(UINT id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // SetCurSel alone does not notify the parent, so LBN_SELCHANGE is sent by hand, as a click on
    // the row would send it.
    void Pick(int row)
    {
        dialog->GetListBox()->SetCurSel(row);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CListEditDlg::ListId, LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(dialog->GetListBox()->m_hWnd));
    }
    BOOL Enabled(UINT id) const { return dialog->GetDlgItem(id)->IsWindowEnabled(); }

    std::unique_ptr<CTabOrderDlg> dialog;
};

TEST_F(TabOrderTest, TheFrontGroupComesFirstAndTheFirstRowBecomesCurrent)
{
    Open();
    // Each group is listed against its page order: the front group gives B then A, and the others
    // give D then C.
    EXPECT_EQ(Rows(), "BADC");
    EXPECT_EQ(dialog->GetFrontCount(), 2);
    EXPECT_EQ(view->GetCurrentIndex(), 1) << "B, the first row";
    EXPECT_EQ(dialog->GetListBox()->GetCurSel(), 0);
    // The pick position counts within the front group. B is at 0, and the last is 1 because there
    // are two front objects.
    EXPECT_EQ(view->m_listPickPos, 0);
    EXPECT_EQ(view->m_listPickLast, 1);
    Pick(2);
    // Row 2 is D, which is page index 3.
    EXPECT_EQ(view->GetCurrentIndex(), 3);
    EXPECT_EQ(view->m_listPickPos, -1) << "only front objects are numbered";
    CString code;
    dialog->GetDlgItemText(CTabOrderDlg::CodeId, code);
    EXPECT_EQ(code, CString("D"));
}

// Every row is drawn on the window colour with its code in blue; the current row is told by
// its focus frame alone, never by the highlight colour.
TEST_F(TabOrderTest, RowsShowBlueCodesOnTheWindowColourAndTheCurrentOneAFrame)
{
    Open();
    Pick(2);
    CListBox& list = *dialog->GetListBox();
    DrawShown(*dialog, list);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    for (int row = 0; row < list.GetCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(CountRowPixels(list, row, ::GetSysColor(COLOR_HIGHLIGHT)).inside, 0);
        EXPECT_GT(CountRowPixels(list, row, RGB(0, 0, 255)).inside, 0) << "the code in blue";
        const RowPixels plain = CountRowPixels(list, row, window);
        if (row == 2)
            EXPECT_LT(plain.edge, plain.edgeSize) << "the current row's focus frame";
        else
            EXPECT_EQ(plain.edge, plain.edgeSize) << "no frame on the other rows";
    }
}

TEST_F(TabOrderTest, InvisibleObjectsAreLeftOutAndKeepTheirPlaces)
{
    // Edit mode is off while C is hidden. It is turned back on before Page() is read.
    view->SetEditMode(FALSE);
    Object(2)->SetVisible(0);
    Open();
    EXPECT_EQ(Rows(), "BAD");
    // B was current after Open, so Down swaps B and A within the front group. C keeps index 2, and
    // the page becomes "BACD".
    Press(CListEditDlg::DownId);
    Press(IDOK);
    view->SetEditMode(TRUE);
    EXPECT_EQ(Page(), "BACD");
}

// Each case gives the row picked, the button pressed, the rows expected afterwards and the page
// expected afterwards.
struct MoveCase {
    const char* name;
    int row;
    UINT button;
    const char* rows;
    const char* page;
};

class TabOrderMoves : public TabOrderTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TabOrderMoves, ReachThePageAtOnceAndNeverMixTheGroups)
{
    const MoveCase& c = GetParam();
    Open();
    Pick(c.row);
    Press(c.button);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Page(), c.page);
    EXPECT_EQ(view->GetCurrentObject(), dialog->GetRowObject(dialog->GetListBox()->GetCurSel()));
}

// Rows run against page order, so a Down on row 0 (B) gives rows ABDC and page BACD. A Down from
// row 1 (A) would cross into the other group, so rows and page stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Moves, TabOrderMoves,
    ::testing::Values(MoveCase{"DownInTheFrontGroup", 0, CListEditDlg::DownId, "ABDC", "BACD"},
                      MoveCase{"DownInTheOtherGroup", 2, CListEditDlg::DownId, "BACD", "ABDC"},
                      MoveCase{"UpInTheOtherGroup", 3, CListEditDlg::UpId, "BACD", "ABDC"},
                      MoveCase{"DownFromTheLastFrontObject", 1, CListEditDlg::DownId, "BADC", "ABCD"},
                      MoveCase{"UpFromTheFirstOtherObject", 2, CListEditDlg::UpId, "BADC", "ABCD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabOrderTest, TheButtonsAcrossTheGroupsAreDisabled)
{
    Open();
    Pick(1);
    EXPECT_FALSE(Enabled(CListEditDlg::DownId));
    EXPECT_TRUE(Enabled(CListEditDlg::UpId));
    Pick(2);
    EXPECT_FALSE(Enabled(CListEditDlg::UpId));
    EXPECT_TRUE(Enabled(CListEditDlg::DownId));
    // Rows 0 and 2 are in different groups. Rows 2 and 3 are both in the back group.
    EXPECT_FALSE(dialog->CanMoveRows(0, 2));
    EXPECT_TRUE(dialog->CanMoveRows(2, 3));
    Pick(3);
    EXPECT_FALSE(Enabled(CListEditDlg::DownId)) << "the last row";
}

TEST_F(TabOrderTest, ATypedCodeKeepsItsIdentifierCharactersAndIsMadeUnique)
{
    Open();
    Pick(3);
    // Row 3 is C, which is Object(2). The space is dropped, leaving "mybox".
    dialog->SetDlgItemText(CTabOrderDlg::CodeId, "my box");
    EXPECT_EQ(Object(2)->Code, CString("mybox"));
    Pick(2);
    // Row 2 is D, which is Object(3). "mybox" is already taken, so a 1 is appended.
    dialog->SetDlgItemText(CTabOrderDlg::CodeId, "mybox");
    EXPECT_EQ(Object(3)->Code, CString("mybox1"));
    // A lone space strips to an empty code, so the previous code stays.
    dialog->SetDlgItemText(CTabOrderDlg::CodeId, " ");
    EXPECT_EQ(Object(3)->Code, CString("mybox1")) << "an empty code is not taken";
}

// The row shows each code as it is typed: the list is drawn as the screen shows it, without
// being asked to draw anew.
TEST_F(TabOrderTest, TheCurrentRowShowsTheCodeWhileItIsTyped)
{
    Open();
    Pick(2);
    CListBox& list = *dialog->GetListBox();
    DrawShown(*dialog, list);
    // The blue pixel count of the one-letter code D is taken before typing. The check below needs
    // more than twice as many once the wide name is in.
    const int before = CountRowPixels(list, 2, RGB(0, 0, 255)).inside;
    dialog->SetDlgItemText(CTabOrderDlg::CodeId, "WideNameOfTheBox");
    // UpdateWindow and Pump let any pending paint reach the screen. The pixels are read as shown,
    // with no forced redraw.
    list.UpdateWindow();
    Pump();
    EXPECT_GT(CountRowPixels(list, 2, RGB(0, 0, 255)).inside, 2 * before) << "the typed code in the row";
}

TEST_F(TabOrderTest, DeleteTakesTheObjectOffThePageUnlessObjectsAreSelected)
{
    Open();
    Pick(2);
    // Deleting D (row 2) leaves rows BAC and page ABC. The selection stays on row 2, which is now
    // C, that is Object(2).
    Press(CListEditDlg::DeleteId);
    EXPECT_EQ(Rows(), "BAC");
    EXPECT_EQ(Page(), "ABC");
    EXPECT_EQ(dialog->GetListBox()->GetCurSel(), 2);
    EXPECT_EQ(view->GetCurrentObject(), Object(2));
    Pick(0);
    view->GetSelection().Add(Object(1));
    // The second pick updates the buttons with the selection in place, and Delete turns off.
    Pick(0);
    EXPECT_FALSE(Enabled(CListEditDlg::DeleteId));
    view->GetSelection().RemoveAll();
}

// The command runs the dialog through the runner the dialogs layer installs; these steps stand
// in for the user.
std::function<INT_PTR(CHyperView*)> g_steps;
// The runner is a plain function, so the steps travel in the global g_steps, which RunSteps calls.
INT_PTR RunSteps(CHyperView* view) { return g_steps(view); }

struct CommandCase {
    const char* name;
    UINT end;
    const char* page;
};

class ObjectsCommand : public TabOrderTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ObjectsCommand, CancelPutsThePageBackAndOkKeepsItAsOneUndoStep)
{
    const CommandCase& c = GetParam();
    // Down on D gives the page ABDC, and deleting B then gives ADC. The steps press the end
    // button, destroy the window and return that button as the dialog's result.
    g_steps = [&](CHyperView*) {
        Open();
        Pick(2);
        Press(CListEditDlg::DownId);
        Pick(0);
        Press(CListEditDlg::DeleteId);
        EXPECT_EQ(Page(), "ADC");
        Press(c.end);
        dialog->DestroyWindow();
        return static_cast<INT_PTR>(c.end);
    };
    SetObjectListRunner(RunSteps);
    const int undoSteps = view->GetUndoCount();
    view->SendMessage(WM_COMMAND, CHyperView::CmdObjects);
    EXPECT_EQ(Page(), c.page);
    // OK adds exactly one undo step for all the edits. Cancel adds none and restores ABCD.
    EXPECT_EQ(view->GetUndoCount(), undoSteps + (c.end == IDOK ? 1 : 0));
    EXPECT_FALSE(view->m_objectsDialogOpen);
    EXPECT_EQ(view->m_listPickPos, -1);
    // Cleared because the lambda holds c by reference.
    g_steps = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Ends, ObjectsCommand,
                         ::testing::Values(CommandCase{"Ok", IDOK, "ADC"}, CommandCase{"Cancel", IDCANCEL, "ABCD"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
