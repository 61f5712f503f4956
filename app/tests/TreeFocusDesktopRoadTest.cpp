// A right click on a project tree item with the real mouse gives the tree the keys, as a left
// click does: once its menu is closed with Escape, the arrow keys move in the tree and Delete asks
// the tree's question about the project it reached, while the page's selected box stays as it was.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Named, as the unity batches join test files.
namespace tree_focus_desktop {

using TreeFocusDesktopRoadTest = e2e::DesktopInputRoadTest;

// A menu shows as a pop-up on the screen; the toolkit keeps one of its own off the screen.
bool PopupOnScreen()
{
    const std::vector<std::pair<int, int>> corners = e2e::ShownPopupCorners();
    return std::any_of(corners.begin(), corners.end(), [](const auto& c) { return c.first >= 0 && c.second >= 0; });
}

TEST_F(TreeFocusDesktopRoadTest, TheKeysAfterARightClickOnAProjectActInTheTree)
{
    const std::string name = "Keys";
    const std::filesystem::path folder = std::filesystem::path(home) / "data/Korvane/Vantrel Q8/Project" / name;
    // The row below the project's is its first subproject, General.
    const std::string question = "box: Delete the project file \"" + (folder / "General" / "General.prj").string() + "\"?";
    const std::string script = "xactivate main\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\n" +
                               e2e::Menu(e2e::kNew) + e2e::Menu(CMyView::ToolRectangle) +
                               "drag view 70 70 130 130\nxclick view 100 100\n" + Save("before.trn") +
                               "livemenu\nxrclick main " + e2e::kProjectRow + "\nxkey Down\nanswer " +
                               std::to_string(e2e::kNo) + "\nxkey Delete\n" + Save("after.trn") + "answer 7\nquit\n";
    bool closed = false;
    const e2e::Run run = PlayWatched(script, [&](const std::string& log) {
        if (closed || log.find("menu: shown") == std::string::npos)
            return;
        closed = true;
        e2e::WaitUntil([] { return PopupOnScreen(); }, "the project's menu to show");
        e2e::WaitUntil(
            [] {
                e2e::XDo("key Escape");
                return !PopupOnScreen();
            },
            "Escape to close the menu");
    });
    EXPECT_TRUE(closed) << "no menu showed: " << run.log;
    EXPECT_EQ(e2e::Count(run.log, question), 1u) << run.log;
    const std::vector<e2e::SavedObject> before = e2e::SavedObjectsIn(Path("before.trn"));
    const std::vector<e2e::SavedObject> after = e2e::SavedObjectsIn(Path("after.trn"));
    ASSERT_EQ(before.size(), 1u) << run.log;
    ASSERT_EQ(after.size(), 1u) << "Delete took the page's box: " << run.log;
    EXPECT_EQ(after[0].rect, before[0].rect) << "the Down arrow moved the page's box";
}

} // namespace tree_focus_desktop
