// Opening a document while the program runs: a second start hands its documents to the
// running program and ends, and a socket a crashed program left does not stop a start.
#include "app/tests/DisplayWindows.h"
#include "app/tests/E2E.h"
#include "app/tests/RoadTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The running program's time limit holds the second start's whole run too.
constexpr int kBothStartsSeconds = 180;

class ShellOpenRoadTest : public e2e::RoadTest {
protected:
    void SetUp() override
    {
        e2e::RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const fs::path notes = fs::path(VANTREL_SOURCE) / "res/data/Notes";
        fs::copy_file(notes / "Meeting notes.trn", Path("first.trn"));
        fs::copy_file(notes / "Weekly plan.trn", Path("second.trn"));
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A watch of the running program: at its first sync step, a second start with "second.trn"
    // from a folder of its own (`other`), with settings of its own but the user's runtime folder;
    // the step goes back once the running program's window shows the document's title.
    std::function<void(const std::string&)> SecondStartAtSync(e2e::Run& second, std::string& other) const
    {
        return [this, &second, &other](const std::string& log) {
            if (!other.empty() || log.find("step: sync\n") == std::string::npos)
                return;
            other = e2e::TempFolder();
            fs::rename(Path("second.trn"), other + "/second.trn");
            second = e2e::RunVantrelWith("wait 300\nquit\n", other, {{"second.trn"}, Path("runtime")});
            const std::string search = "xdotool search --onlyvisible --name 'Weekly plan' 2>/dev/null";
            e2e::WaitUntil([&] { return !e2e::Output("DISPLAY=" + e2e::DisplayName() + " " + search).empty(); },
                           "the running program's window to show the handed-over Weekly plan");
        };
    }
    // The documents the program of `home` had open last, most recent first.
    static std::string RecentFiles(const std::string& home)
    {
        const std::string settings = Read(home + "/config/Korvane/Vantrel Q8.ini");
        const size_t section = settings.find("[Recent File List]");
        return section == std::string::npos ? std::string() : settings.substr(section);
    }
};

TEST_F(ShellOpenRoadTest, ASecondStartOpensItsDocumentInTheRunningProgram)
{
    e2e::Run second;
    std::string other;
    const e2e::Run running = e2e::RunVantrelWatched("wait 300\nsync\nscreenshot " + Path("both.png") + "\nquit\n",
                                                    home, {{Path("first.trn")}, {}}, SecondStartAtSync(second, other),
                                                    kBothStartsSeconds);

    EXPECT_EQ(second.exitCode, 0) << second.log;
    EXPECT_EQ(second.log, "") << "the second start ended before it showed anything";
    EXPECT_EQ(RecentFiles(other), "");
    EXPECT_FALSE(fs::exists(other + "/data")) << "the second start leaves nothing in its data folder";
    ASSERT_EQ(running.exitCode, 0) << running.log;
    EXPECT_EQ(running.log.find("error"), std::string::npos) << running.log;
    const std::string recent = RecentFiles(home);
    EXPECT_NE(recent.find("File1=" + other + "/second.trn\n"), std::string::npos) << recent;
    EXPECT_NE(recent.find("File2=" + Path("first.trn") + "\n"), std::string::npos) << recent;
    EXPECT_FALSE(fs::exists(Path("runtime/Vantrel.open"))) << "the socket goes with the program";
    fs::remove_all(other);
}

// The handed-over document raises the main window; a menu opened after that, on a display
// without a window manager, shows above it, not behind.
TEST_F(ShellOpenRoadTest, AMenuOpenedAfterAHandOverShowsAboveTheMainWindow)
{
    const std::string fileMenu = "click main 18 12\nwait 300\n";
    bool looked = false;
    e2e::ListingWatch watch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        unsigned long main = 0, menu = 0;
        for (const e2e::ShownWindow& w : windows)
            (w.kind == "framed" ? main : menu) = w.id;
        ASSERT_TRUE(main && menu);
        // The root's children, from the top of the stack down.
        const std::vector<unsigned long> stack = e2e::WindowIds(e2e::XTool("xwininfo", "-root -children"));
        ASSERT_GE(e2e::IndexOf(stack, menu), 0);
        EXPECT_LT(e2e::IndexOf(stack, menu), e2e::IndexOf(stack, main)) << "the menu is behind the main window";
        looked = true;
    });
    e2e::Run second;
    std::string other;
    const auto handOver = SecondStartAtSync(second, other);
    const e2e::Run running = e2e::RunVantrelWatched(
        "wait 300\n" + fileMenu + "key escape\nsync\n" + fileMenu + "windows\nsync\nkey escape\nquit\n", home,
        {{Path("first.trn")}, {}}, [&](const std::string& log) {
            handOver(log);
            watch(log);
        },
        kBothStartsSeconds);
    EXPECT_EQ(second.exitCode, 0) << second.log;
    ASSERT_EQ(running.exitCode, 0) << running.log;
    EXPECT_TRUE(looked) << running.log;
    fs::remove_all(other);
}

TEST_F(ShellOpenRoadTest, AStartAfterACrashOpensItsDocumentItself)
{
    const e2e::Run crashed = e2e::RunVantrelKilledAt("wait 300\nwait 60000\n", home, "step: wait 60000");
    ASSERT_TRUE(crashed.killed) << crashed.log;
    ASSERT_TRUE(fs::is_socket(Path("runtime/Vantrel.open"))) << "the crash left its socket";

    const e2e::Run next = e2e::RunVantrelWith("wait 300\nquit\n", home, { { Path("first.trn") }, {} });
    ASSERT_EQ(next.exitCode, 0) << next.log;
    EXPECT_NE(next.log.find("step: quit"), std::string::npos) << next.log;
    EXPECT_NE(RecentFiles(home).find("File1=" + Path("first.trn") + "\n"), std::string::npos) << RecentFiles(home);
}

} // namespace
