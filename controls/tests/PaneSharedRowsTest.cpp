// The docked Properties pane on a selection of two boxes after a change, whatever made it: once
// the view has had its idle turn, the pane shows what a pane filled afresh for the same selection
// shows, down to which rows the boxes share. A pane on another tab holds no rows meanwhile and
// shows the same the moment it is shown again.
#include "View/tests/edit/EditCommandFixture.h"
#include "controls/tests/PropertyRows.h"

#include "View/ChildHostWnd.h"
#include "controls/PropertiesDlg.h"
#include "objects/ViewSettings.h"
#include "platform/ui/MDIFrameWnd.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace pane_shared_rows {

constexpr UINT kLeft = 27136;
constexpr UINT kAlignLeft = 60417, kSameSize = 60429;

class PaneSharedRowsTest;

struct Path {
    const char* name;
    std::function<void(PaneSharedRowsTest&)> change;
    // What the change starts from, shown in the pane before it.
    std::function<void(PaneSharedRowsTest&)> start = [](PaneSharedRowsTest&) {};
};

void PrintTo(const Path& path, std::ostream* os)
{
    *os << path.name;
}

class PaneSharedRowsTest : public EditCommandTest, public ::testing::WithParamInterface<Path> {
public:
    using EditCommandTest::Run;

    // A and B differ in Left and size and share Bottom.
    void SetUp() override
    {
        EditCommandTest::SetUp();
        view->ShowGrid(FALSE);
        Add("A", CRect(30, 30, 100, 80));
        Add("B", CRect(150, 40, 260, 80));
        RegisterPropertyDialogFactory();
        host = std::make_unique<CChildHostWnd>();
        ASSERT_TRUE(host->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(560, 0, 780, 500), main, 77));
        GetViewSettings().m_propertyHostWnd = host.get();
        view->ShowInPlaceDialog();
        pane = dynamic_cast<CPropertiesDlg*>(host->GetChild());
        ASSERT_NE(pane, nullptr);
        Choose({"A", "B"});
    }

    void Choose(std::initializer_list<const char*> names)
    {
        Select(names);
        view->NotifyChanged(FALSE);
    }

    void TearDown() override
    {
        EditCommandTest::TearDown();
        GetViewSettings().m_propertyHostWnd = nullptr;
        host.reset();
    }

    // Each row as the pane draws it: its name, its value, and whether the boxes differ in it.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        CPropListWnd* list = pane->GetListWnd();
        for (int row = 0; row < list->GetCount(); ++row) {
            const auto data = static_cast<INT_PTR>(list->GetItemData(row));
            rows.push_back(std::string(pane->GetPropertyName(data)) + " = " +
                           std::string(pane->GetPropertyValueText(data)) +
                           (pane->IsPropertyDifferent(static_cast<int>(data - 1)) ? " (differs)" : ""));
        }
        return rows;
    }

    void IdleTurn() { view->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0); }
    void Nudge() { view->HandleKeyDown(VK_DOWN, 3); }

    CPropertiesDlg* pane = nullptr;
    std::unique_ptr<CChildHostWnd> host;
};

TEST_P(PaneSharedRowsTest, ThePaneShowsWhatAFreshOneShows)
{
    GetParam().start(*this);
    IdleTurn();
    const std::vector<std::string> before = Rows();
    GetParam().change(*this);
    IdleTurn();
    const std::vector<std::string> shown = Rows();
    EXPECT_NE(shown, before) << "the change changed no row";
    view->OnSelectionChanged();
    EXPECT_EQ(shown, Rows());
}

const Path kPaths[] = {
    {"AlignLeft", [](PaneSharedRowsTest& t) { ASSERT_TRUE(t.Run(kAlignLeft)); }},
    {"MakeSameSize", [](PaneSharedRowsTest& t) { ASSERT_TRUE(t.Run(kSameSize)); }},
    {"Nudge", [](PaneSharedRowsTest& t) { t.Nudge(); }},
    {"RowEdit", [](PaneSharedRowsTest& t) { ASSERT_TRUE(EditRow(t.pane, kLeft, "50")); }},
    {"UndoOfAlign", [](PaneSharedRowsTest& t) { ASSERT_TRUE(t.Run(CHyperView::CmdUndo)); },
     [](PaneSharedRowsTest& t) { ASSERT_TRUE(t.Run(kAlignLeft)); }},
    {"SelectAll", [](PaneSharedRowsTest& t) { ASSERT_TRUE(t.Run(CHyperView::CmdSelectAll)); },
     [](PaneSharedRowsTest& t) { t.Choose({"A"}); }},
    {"Delete", [](PaneSharedRowsTest& t) { ASSERT_TRUE(t.Run(CHyperView::CmdDelete)); }},
    {"UndoOfDelete", [](PaneSharedRowsTest& t) { ASSERT_TRUE(t.Run(CHyperView::CmdUndo)); },
     [](PaneSharedRowsTest& t) { ASSERT_TRUE(t.Run(CHyperView::CmdDelete)); }},
    {"RedoOfSameSize", [](PaneSharedRowsTest& t) { ASSERT_TRUE(t.Run(CHyperView::CmdRedo)); },
     [](PaneSharedRowsTest& t) {
         ASSERT_TRUE(t.Run(kSameSize));
         ASSERT_TRUE(t.Run(CHyperView::CmdUndo));
     }},
};

std::string PathName(const ::testing::TestParamInfo<Path>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AfterEveryChange, PaneSharedRowsTest, ::testing::ValuesIn(kPaths), PathName);

class HiddenPaneRowsTest : public PaneSharedRowsTest { };

TEST_P(HiddenPaneRowsTest, ShownAgainThePaneShowsWhatAFreshOneShowsBeforeItPaints)
{
    GetParam().start(*this);
    IdleTurn();
    const std::vector<std::string> before = Rows();
    host->ShowWindow(SW_HIDE);
    GetParam().change(*this);
    IdleTurn();
    EXPECT_TRUE(pane->IsIdle()) << "a hidden pane keeps rows of objects that may be gone";
    host->ShowWindow(SW_SHOW);
    const std::vector<std::string> shown = Rows();
    EXPECT_NE(shown, before) << "the pane shows the rows of before the change";
    view->OnSelectionChanged();
    EXPECT_EQ(shown, Rows());
}

// A hidden pane takes no typing.
std::vector<Path> HiddenPanePaths()
{
    std::vector<Path> paths;
    for (const Path& path : kPaths)
        if (std::string(path.name) != "RowEdit")
            paths.push_back(path);
    return paths;
}

INSTANTIATE_TEST_SUITE_P(AfterEveryChange, HiddenPaneRowsTest, ::testing::ValuesIn(HiddenPanePaths()), PathName);

} // namespace pane_shared_rows
