// A question the program asks while it starts shows above its splash under a window manager:
// the password of a project left open is asked for in a prompt that nothing covers, that has
// the keys, and that takes the password typed with the real keyboard.
#include "app/tests/DesktopInputRoadTest.h"

#include <gtest/gtest.h>

#include <QRect>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Named, as the unity batches join test files.
namespace start_up_prompt {

class StartUpPromptDesktopRoadTest : public e2e::ProjectFolderRoadTest {
protected:
    void SetUp() override
    {
        e2e::ProjectFolderRoadTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure() && !e2e::WindowManagerRuns())
            GTEST_SKIP() << "runs under a window manager alone (VANTREL_E2E_WINDOW_MANAGER)";
    }
};

unsigned long ShownWindowTitled(const std::string& title)
{
    const std::string found =
        e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool search --onlyvisible --name '" + title + "' 2>/dev/null");
    return found.empty() ? 0 : std::stoul(found);
}

// The root's child that holds the window: the window manager's frame around it, or itself.
unsigned long TopOf(unsigned long id)
{
    for (;;) {
        const std::string tree = e2e::XTool("xwininfo", "-tree -id " + e2e::Id(id));
        const size_t parent = tree.find("Parent window id: ");
        if (parent == std::string::npos || tree.find("(the root window)", parent) < tree.find('\n', parent))
            return id;
        id = std::stoul(tree.substr(parent + 18), nullptr, 16);
    }
}

QRect ScreenRect(const std::string& info)
{
    return QRect(e2e::NumberAfter(info, "Absolute upper-left X: "), e2e::NumberAfter(info, "Absolute upper-left Y: "),
                 e2e::NumberAfter(info, "Width: "), e2e::NumberAfter(info, "Height: "));
}

// The windows the X server shows above the window that cover part of it; xwininfo lists the
// root's children from the top of the stack down.
std::string CoveredBy(unsigned long id)
{
    const QRect place = ScreenRect(e2e::XTool("xwininfo", "-id " + e2e::Id(id)));
    const std::string tree = e2e::XTool("xwininfo", "-root -children");
    const std::vector<unsigned long> stack = e2e::WindowIds(tree.substr(std::min(tree.find("children:"), tree.size())));
    const int top = e2e::IndexOf(stack, TopOf(id));
    if (top < 0)
        return "(the window is not on the screen)";
    std::string covering;
    for (size_t i = 0; i < static_cast<size_t>(top); ++i) {
        const std::string info = e2e::XTool("xwininfo", "-id " + e2e::Id(stack[i]));
        if (info.find("Map State: IsViewable") != std::string::npos && ScreenRect(info).intersects(place))
            covering += info.substr(0, info.find('\n', info.find("Window id:"))) + "\n";
    }
    return covering;
}

// General, a subproject, gets a password; the program is left with the project open. At the
// next start the prompt for it comes while the splash is up.
TEST_F(StartUpPromptDesktopRoadTest, APasswordPromptAtStartUpShowsAboveTheSplashAndTakesTheKeys)
{
    const std::string general = e2e::At(e2e::kTreeLabelX, 178);
    Play("wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\nclick main " + general +
         "\nmenu 34038\nwait 300\ntype secret\nkey enter\nwait 300\ntype secret\nkey enter\nwait 300\nquit\n");
    bool answered = false;
    const e2e::Run run = e2e::RunProgramWatched(VANTREL_PROGRAM, "wait 300\nquit\n", home, [&](const std::string&) {
        if (std::exchange(answered, true))
            return;
        unsigned long prompt = 0;
        ASSERT_TRUE(e2e::WaitUntil([&] { return (prompt = ShownWindowTitled("^Password for")) != 0; }, "the prompt"));
        ASSERT_TRUE(e2e::WaitUntilActive(prompt, "the prompt"));
        EXPECT_EQ(CoveredBy(prompt), "") << "the prompt is covered";
        e2e::XDo("type secret");
        e2e::XDo("key Return");
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("box: Password incorrect"), std::string::npos) << run.log;
}

} // namespace start_up_prompt
