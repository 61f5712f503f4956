// Markers: the filter, their cells right of a project's label, tooltips and the marker pane.
#include "ProjTestKit.h"

#include "projects/MarkerDlg.h"
#include "projects/ProjOb.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

using projtest::AnswerNextDialog;

// Fixture for the marker tests: it opens projects side by side, finds a marker cell's on-screen
// point, and finds value rows in the marker dialog's tree.
class ProjMarkersTest : public ProjTest {
protected:
    CProjOb* OpenProject(const std::string& name)
    {
        const CString path = MakeProjectFile(name);
        // The single-project flag is cleared before opening, so each call adds a project and the
        // one just opened is the last in the manager's list.
        m_manager->m_bSingleProject = FALSE;
        EXPECT_TRUE(m_manager->OpenProject(path));
        return m_manager->GetProject(m_manager->ProjectCount() - 1);
    }

    // The centre of a marker cell (0 = priority ... 4 = arrow) of a project's item.
    CPoint CellCentre(const CProjOb& project, int cell) const
    {
        CRect label;
        m_tree->GetItemRect(project.m_hItem, &label, TRUE);
        // Cells start one pixel right of the label and are 20 px apart, and the point is 8 px into
        // the cell, halfway down the row; with label.right = 100, cell 2 gives x = 100 + 1 + 40 +
        // 8 = 149.
        return CPoint(label.right + 1 + 20 * cell + 8, label.top + label.Height() / 2);
    }

    HTREEITEM ValueItem(CMarkerDlg& dialog, MarkerGroup group, UINT value)
    {
        CMarkerTreeCtrl& tree = dialog.GetTree();
        HTREEITEM item = tree.GetChildItem(tree.GetHeading(group));
        // Value 1 is the heading's first child, and value 3 is two siblings on; value 0 also gives
        // the first child, and a value beyond the group's rows gives nullptr.
        for (UINT i = 1; item && i < value; ++i)
            item = tree.GetNextSiblingItem(item);
        return item;
    }
};

// A group's filter lists the values that hide a project; all-zero markers pass until 0 itself is
// listed, as the Priority entry does at the end.
TEST_F(ProjMarkersTest, AProjectIsHiddenWhenOneOfItsValuesIsFiltered)
{
    MarkerFilter filter;
    filter[static_cast<size_t>(MarkerGroup::Flags)] = {4, 6};
    EXPECT_FALSE(PassesMarkerFilter({0, 4, 0, 0, 0}, filter));
    EXPECT_FALSE(PassesMarkerFilter({0, 6, 0, 0, 0}, filter));
    EXPECT_TRUE(PassesMarkerFilter({0, 1, 0, 0, 0}, filter));
    EXPECT_TRUE(PassesMarkerFilter({}, filter));
    filter[static_cast<size_t>(MarkerGroup::Priority)] = {0};
    EXPECT_FALSE(PassesMarkerFilter({}, filter));
}

TEST_F(ProjMarkersTest, CellsAreWhiteSquaresWithTheValueDrawnOnThem)
{
    CProjOb* project = OpenProject("Plan");
    project->m_markers = {0, 0, 0, 11, 1}; // workload 11 is out of range
    m_parent.ShowWindow(SW_SHOW);
    // The grey background tells a cell that draws no square apart from a white one.
    m_tree->SendMessage(TVM_SETBKCOLOR, 0, RGB(200, 200, 200));
    m_tree->Invalidate();
    // Paint messages must be handled before any pixel is read.
    UiTestHook::PumpPending();
    const CPoint priority = CellCentre(*project, 0);
    const CPoint workload = CellCentre(*project, 1);
    const CPoint finished = CellCentre(*project, 2);
    // The priority symbol is a disc on white; an unset value leaves its square white.
    EXPECT_NE(UiTestHook::PixelAt(m_tree->m_hWnd, priority), RGB(255, 255, 255));
    EXPECT_EQ(UiTestHook::PixelAt(m_tree->m_hWnd, CPoint(priority.x - 7, priority.y - 7)), RGB(255, 255, 255));
    // An out-of-range value draws nothing at all, not even its white square.
    EXPECT_EQ(UiTestHook::PixelAt(m_tree->m_hWnd, workload), RGB(200, 200, 200));
    EXPECT_EQ(UiTestHook::PixelAt(m_tree->m_hWnd, finished), RGB(255, 255, 255));
}

TEST_F(ProjMarkersTest, TooltipsNameTheValueUnderTheCursor)
{
    CProjOb* project = OpenProject("Plan");
    project->m_markers.flag = 1;
    project->m_markers.priority = 3;
    CString text;
    // Each probe sits 3 px right of a cell's centre, well inside it.
    EXPECT_TRUE(m_tree->MarkerTipAt(CellCentre(*project, 3) + CPoint(3, 0), text));
    EXPECT_EQ(text, CString("Go"));
    EXPECT_TRUE(m_tree->MarkerTipAt(CellCentre(*project, 0) + CPoint(3, 0), text));
    EXPECT_EQ(text, CString("Priority 3"));
    // An unset value gives no tip.
    EXPECT_FALSE(m_tree->MarkerTipAt(CellCentre(*project, 1) + CPoint(3, 0), text));
    // The tips cover the cells as they are drawn, edge to edge.
    EXPECT_TRUE(m_tree->MarkerTipAt(CellCentre(*project, 3) + CPoint(-8, 0), text));
    EXPECT_EQ(text, CString("Go"));
    EXPECT_FALSE(m_tree->MarkerTipAt(CellCentre(*project, 3) + CPoint(8, 0), text)) << "the gap after a cell";
}

TEST_F(ProjMarkersTest, CheckingAValueUnchecksTheOthersAndStoresIt)
{
    CProjOb* project = OpenProject("Plan");
    // The dialog acts on the selected project's markers.
    m_tree->SelectItem(project->m_hItem);
    CMarkerDlg dialog(m_manager.get());
    ASSERT_TRUE(dialog.Create(CMarkerDlg::IDD, &m_parent));
    CMarkerTreeCtrl& tree = dialog.GetTree();
    HTREEITEM first = ValueItem(dialog, MarkerGroup::Priority, 1);
    HTREEITEM third = ValueItem(dialog, MarkerGroup::Priority, 3);
    // Clicking an unchecked value stores it; clicking another unchecks the first; clicking the
    // checked one again clears the group to 0.
    dialog.ClickItem(first, FALSE);
    EXPECT_EQ(project->m_markers.priority, 1u);
    dialog.ClickItem(third, FALSE);
    EXPECT_FALSE(tree.GetCheck(first));
    EXPECT_TRUE(tree.GetCheck(third));
    EXPECT_EQ(project->m_markers.priority, 3u);
    dialog.ClickItem(third, FALSE);
    EXPECT_EQ(project->m_markers.priority, 0u);

    // Reading the file back shows that each change is written to disk, not only kept in memory.
    CProjOb reread;
    ASSERT_TRUE(reread.LoadProject(project->m_filePath));
    EXPECT_EQ(reread.m_markers.priority, 0u);
    dialog.DestroyWindow();
}

TEST_F(ProjMarkersTest, TheFilterHidesProjectsWithTheCheckedValues)
{
    CProjOb* risky = OpenProject("Risky");
    CProjOb* calm = OpenProject("Calm");
    // Only Risky carries flag 4, so only Risky loses its tree item.
    risky->m_markers.flag = 4;
    CMarkerDlg dialog(m_manager.get());
    ASSERT_TRUE(dialog.Create(CMarkerDlg::IDD, &m_parent));
    dialog.CheckDlgButton(CMarkerDlg::IdcUseAsFilter, BST_CHECKED);
    // CheckDlgButton sends no click notification, so the handler is called by hand after each
    // change.
    dialog.OnUseAsFilter();
    dialog.ClickItem(ValueItem(dialog, MarkerGroup::Flags, 4), FALSE);
    EXPECT_EQ(risky->m_hItem, nullptr);
    EXPECT_NE(calm->m_hItem, nullptr);

    dialog.CheckDlgButton(CMarkerDlg::IdcUseAsFilter, BST_UNCHECKED);
    dialog.OnUseAsFilter();
    // Leaving filter mode brings the hidden project's item back.
    EXPECT_NE(risky->m_hItem, nullptr);
    dialog.DestroyWindow();
}

TEST_F(ProjMarkersTest, AHeadingCheckBoxInFilterModeTakesTheWholeGroup)
{
    OpenProject("Plan");
    CMarkerDlg dialog(m_manager.get());
    ASSERT_TRUE(dialog.Create(CMarkerDlg::IDD, &m_parent));
    dialog.CheckDlgButton(CMarkerDlg::IdcUseAsFilter, BST_CHECKED);
    dialog.OnUseAsFilter();
    CMarkerTreeCtrl& tree = dialog.GetTree();
    HTREEITEM heading = tree.GetHeading(MarkerGroup::Arrows);
    tree.SetCheck(heading, TRUE); // the tree turns a clicked box over before it reports the click
    dialog.ClickItem(heading, TRUE);
    // In filter mode the heading stands for the whole group, so all five Arrows values go into the
    // filter and every child row is checked.
    EXPECT_EQ(dialog.GetFilter()[static_cast<size_t>(MarkerGroup::Arrows)], std::vector<UINT>({1, 2, 3, 4, 5}));
    for (HTREEITEM child = tree.GetChildItem(heading); child; child = tree.GetNextSiblingItem(child))
        EXPECT_TRUE(tree.GetCheck(child));
    dialog.DestroyWindow();
}
