// Stackwell's plain menu bar under a window manager, with the real keyboard: Alt and a letter
// open its menus, and F10 selects the bar, whose Escape leaves it without ending the game.
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace plain_menu_desktop {

class PlainMenuDesktopRoadTest : public e2e::ManagedRoadTest {
protected:
    // Stackwell plays the steps in the folder `home` and must end by the script's quit.
    e2e::Run PlayStackwell(const std::string& steps) const
    {
        const std::string program = (std::filesystem::path(VANTREL_PROGRAM).parent_path() / "Stackwell").string();
        e2e::Run run = e2e::RunProgram(program, "wait 300\n" + steps + "quit\n", home);
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("step: quit"), std::string::npos) << "the game ended before the script: " << run.log;
        return run;
    }
};

TEST_F(PlainMenuDesktopRoadTest, AltAndALetterOpenStackwellsMenus)
{
    struct Case {
        const char* key;
        const char* item; // one of the menu's items
    };
    const Case cases[] = {{"alt+f", "New Game"}, {"alt+l", "Crazy"}, {"alt+h", "About"}};
    std::string steps;
    for (const Case& c : cases)
        steps += "menushot " + Path(std::string(c.key) + ".png") + "\nxkey " + c.key + "\nwait 300\nxkey escape\n";
    const e2e::Run run = PlayStackwell(steps + "wait 300\n");
    const std::vector<std::string> menus = e2e::Logged(run.log, "menu: ");
    ASSERT_EQ(menus.size(), std::size(cases)) << run.log;
    for (size_t i = 0; i < menus.size(); ++i)
        EXPECT_NE(menus[i].find(cases[i].item), std::string::npos) << cases[i].key << ": " << menus[i];
}

// The pieces go on falling after the bar is left: the Escape that left it ended no game.
TEST_F(PlainMenuDesktopRoadTest, F10ThenEscapeLeavesTheGameRunning)
{
    const std::string bar = Path("bar.png"), first = Path("first.png"), second = Path("second.png");
    // At the fastest level the piece falls between any two looks.
    constexpr int kFastestLevel = 40005;
    PlayStackwell("menu " + std::to_string(kFastestLevel) + "\nwait 500\nxkey f10\nwait 300\nsnapshot main " + bar + "\nxkey escape\nwait 500\nsnapshot main " +
                  first + "\nwait 700\nsnapshot main " + second + "\n");
    const QImage selected(QString::fromStdString(bar));
    ASSERT_FALSE(selected.isNull());
    // F10 selects the bar's first item, drawn in the highlight colour.
    EXPECT_GT(e2e::CountColour(selected, QRect(0, 0, 60, 19), 0x000080), 20);
    const QImage a(QString::fromStdString(first)), b(QString::fromStdString(second));
    ASSERT_FALSE(a.isNull() || b.isNull());
    EXPECT_GT(e2e::DifferingPixels(a, b), 0) << "the game stood still";
}

} // namespace plain_menu_desktop
