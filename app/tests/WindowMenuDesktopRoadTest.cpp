// The open documents through the real keyboard under a window manager: the Window menu lists
// them, the active one checked, and picks one by its number; Ctrl+F6 and Ctrl+Tab step to the
// next document and Shift steps back. The main window's title, as the X server has it, names the
// active document.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using e2e::kClose, e2e::kNew, e2e::kOpen, e2e::Menu;

class WindowMenuDesktopRoadTest : public e2e::DesktopInputRoadTest {};

std::string TitleOf(unsigned long id) { return e2e::XTool("xprop", "-id " + e2e::Id(id) + " WM_NAME"); }

TEST_F(WindowMenuDesktopRoadTest, TheWindowMenuAndCtrlF6StepBetweenTheOpenDocuments)
{
    struct Step {
        const char* keys;   // what the user presses before the look
        const char* active; // the document the title names then
    };
    const Step steps[] = {{"alt+w 1", "Document 1"},
                          {"ctrl+f6", "Document 2"},
                          {"ctrl+tab", "Document 1"},
                          {"ctrl+shift+f6", "Document 2"},
                          {"ctrl+shift+tab", "Document 1"}};
    std::string script = "wait 300\n" + Menu(kNew) + "wait 300\n" + Menu(kNew) + "wait 500\n";
    for (const Step& s : steps) {
        for (std::string keys = s.keys; !keys.empty();) {
            const size_t space = keys.find(' ');
            script += "xkey " + keys.substr(0, space) + "\nwait 400\n";
            keys = space == std::string::npos ? "" : keys.substr(space + 1);
        }
        script += "windows\nsync\n";
    }
    script += "quit\n";
    std::vector<std::string> seen;
    const e2e::Run run = PlayWatched(script, e2e::ListingWatch([&](size_t index, const std::vector<e2e::ShownWindow>& windows) {
        ASSERT_LT(index, std::size(steps));
        const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
        ASSERT_TRUE(main);
        const std::string expected = steps[index].active;
        std::string title;
        e2e::WaitUntil(
            [&] {
                title = TitleOf(main->id);
                return title.find(expected) != std::string::npos;
            },
            std::string(steps[index].keys) + " to make " + expected + " active");
        seen.push_back(title);
    }));
    EXPECT_EQ(seen.size(), std::size(steps)) << run.log;
    const std::vector<std::string> menus = e2e::Logged(run.log, "popup items: ");
    ASSERT_FALSE(menus.empty()) << run.log;
    EXPECT_NE(menus.front().find("&1 Document 1 | *&2 Document 2"), std::string::npos) << menus.front();
}

// A document saved as "Document 1" in an earlier session and opened beside today's new
// "Document 1" keeps its title; the new one takes the next number, so no two tabs read alike.
TEST_F(WindowMenuDesktopRoadTest, ADocumentOpenedWithANewOnesNumberLeavesTheNewOneTheNextNumber)
{
    Play("wait 300\n" + Menu(kNew) + "wait 300\n" + Save("earlier.trn") + "wait 300\n" + Menu(kClose) + "wait 300\nquit\n");
    const e2e::Run run = Play("wait 300\n" + Menu(kNew) + "wait 300\nfile " + Path("earlier.trn") + "\n" + Menu(kOpen) +
                              "wait 500\nxkey alt+w\nwait 400\nxkey escape\nwait 300\nquit\n");
    const std::vector<std::string> menus = e2e::Logged(run.log, "popup items: ");
    ASSERT_FALSE(menus.empty()) << run.log;
    EXPECT_NE(menus.front().find("&1 Document 2 | *&2 Document 1"), std::string::npos) << menus.front();
}

} // namespace
