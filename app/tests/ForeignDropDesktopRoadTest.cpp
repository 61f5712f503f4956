// Files dragged into the project tree from another program with the real mouse, as file managers
// offer them (their URLs, with or without the same list as text): each becomes a file member of
// the project under the drop, and a double-click on it opens the file.
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ProjectFile.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/types.h>

namespace foreign_drop_desktop {

namespace fs = std::filesystem;

// The new project's row and its first two members, below its four subprojects.
const QPoint kProjectRow(e2e::kTreeLabelX, 160);
const QPoint kFirstMember(e2e::kTreeLabelX, 250);
const QPoint kSecondMember(e2e::kTreeLabelX, 268);

class ForeignDropDesktopRoadTest : public e2e::WithDesktopOpener<e2e::DesktopInputRoadTest> {
protected:
    // A file of the user's with a space and letters beyond ASCII in its name.
    std::string UserFile(const std::string& name) const
    {
        fs::create_directories(Path("Eigene Dateien"));
        const std::string file = Path("Eigene Dateien/" + name);
        std::ofstream(file) << "notes\n";
        return file;
    }

    void TearDown() override
    {
        for (const pid_t source : sources)
            ::kill(source, SIGTERM);
        WithDesktopOpener::TearDown();
    }

    // Another program's window below the main window offers the types (MIME type and bytes);
    // the real mouse presses in it and lets go over the main window's client point. The program
    // stays, as the target reads the data after the drop.
    void DragIn(const std::vector<std::pair<std::string, std::string>>& offered, QPoint client, QPoint to)
    {
        const std::string title = "Drag source " + std::to_string(sources.size() + 1);
        const std::string said = Path(title + ".txt");
        std::string arguments = "'" + title + "'";
        for (size_t i = 0; i < offered.size(); ++i) {
            const std::string data = Path(title + " " + std::to_string(i));
            std::ofstream(data, std::ios::binary) << offered[i].second;
            arguments += " '" + offered[i].first + "' '" + data + "'";
        }
        sources.push_back(std::atoi(
            e2e::Output("DISPLAY=" + e2e::DisplayName() + " QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 " +
                        VANTREL_DRAG_SOURCE + " " + arguments + " >'" + said + "' 2>&1 & echo $!")
                .c_str()));
        const std::string xdotool = "DISPLAY=" + e2e::DisplayName() + " xdotool ";
        std::string window;
        ASSERT_TRUE(e2e::WaitUntil(
            [&] {
                window = e2e::Output(xdotool + "search --onlyvisible --name '^" + title + "$' 2>/dev/null");
                return !window.empty();
            },
            "the drag source's window"));
        window = window.substr(0, window.find('\n'));
        e2e::XDo("windowmove --sync " + window + " 40 850");
        e2e::XDo("windowactivate --sync " + window);
        const QPoint from = e2e::ScreenPlace(std::stoul(window)) + QPoint(100, 50);
        const QPoint end = client + to;
        e2e::MovePointer(from);
        e2e::XDo("mousedown 1");
        e2e::MovePointerInSteps(from.x(), from.y(), end.x(), end.y(), 10);
        // The program answers each place the drag reaches in turn; a release before its yes for
        // this one would cancel the drop, and a move of a point sends the place once more.
        int nudge = 1;
        EXPECT_TRUE(e2e::WaitUntil(
            [&] {
                nudge = -nudge;
                e2e::MovePointer(end + QPoint(nudge, 0));
                return LastAnswer(e2e::Contents(said)) == "answer 1";
            },
            "the program to take " + title + "'s drag"));
        e2e::MovePointer(end);
        e2e::XDo("mouseup 1");
        EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::Contents(said).find("dropped") != std::string::npos; },
                                   title + " to drop"));
        EXPECT_NE(e2e::Contents(said).find("dropped 1\n"), std::string::npos) << e2e::Contents(said);
    }

    // The drag source's last word on what the window under the drag would do with it.
    static std::string LastAnswer(const std::string& said)
    {
        const size_t at = said.rfind("answer ");
        return at == std::string::npos ? std::string() : said.substr(at, said.find('\n', at) - at);
    }

    std::vector<pid_t> sources;
};

// What the project file lists: its members' titles and stored paths.
std::vector<std::pair<std::string, std::string>> Members(const fs::path& file)
{
    ProjectRecord record;
    std::vector<std::pair<std::string, std::string>> members;
    if (e2e::ReadProjectFile(file, record))
        for (int i = 0; i < record.titles.GetSize() && i < record.paths.GetSize(); ++i)
            members.emplace_back(record.titles[i].GetString(), record.paths[i].GetString());
    return members;
}

// Text from an editor stays text: it becomes a link member.
TEST_F(ForeignDropDesktopRoadTest, FilesDraggedFromAFileManagerBecomeFileMembersThatOpen)
{
    const std::string name = "Dropped";
    const fs::path project = fs::path(home) / "data/Korvane/Vantrel Q8/Project" / name / (name + ".prj");
    const std::string notes = UserFile("Reise Notizen.txt"), greeting = UserFile("Grüße an alle.txt");
    const std::string notesUrl = QUrl::fromLocalFile(QString::fromStdString(notes)).toEncoded().toStdString();
    const std::string greetingUrl = QUrl::fromLocalFile(QString::fromStdString(greeting)).toEncoded().toStdString();
    const std::string script = "wait 300\nmenu 23020\nwait 200\ntype " + name +
                               "\nkey enter\nwait 300\nwindows\nsync\nxdblclick main " +
                               e2e::At(kFirstMember.x(), kFirstMember.y()) + "\nwindows\nsync\nxdblclick main " +
                               e2e::At(kSecondMember.x(), kSecondMember.y()) + "\nwait 500\nquit\n";
    const auto opened = [&](const std::string& file) { return Opened().find(file + "\n") != std::string::npos; };
    const auto members = [&](size_t count) {
        if (e2e::WaitUntil([&] { return Members(project).size() == count; },
                           std::to_string(count) + " members in the project file"))
            return;
        for (const auto& [title, path] : Members(project))
            ADD_FAILURE() << "a member: " << title << " " << path;
    };
    e2e::ListingWatch watch([&](size_t index, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
        ASSERT_TRUE(main);
        const QPoint client = e2e::ScreenPlace(main->id);
        if (index == 0) {
            // As most file managers: the URLs, and the same list as text.
            DragIn({{"text/uri-list", notesUrl + "\r\n"}, {"text/plain", notesUrl}}, client, kProjectRow);
            members(1);
            return;
        }
        EXPECT_TRUE(e2e::WaitUntil([&] { return opened(notes); }, "the first file to open"));
        // The URLs alone, let go over the first member: the file joins that member's project.
        DragIn({{"text/uri-list", greetingUrl + "\r\n"}}, client, kFirstMember);
        members(2);
        DragIn({{"text/plain", "Reiseplan für Mai"}}, client, kProjectRow);
        members(3);
    });
    const e2e::Run run = Clean(e2e::RunVantrelWatched(script, home, {}, watch));
    EXPECT_TRUE(e2e::WaitUntil([&] { return opened(greeting); }, "the second file to open"));
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << run.log;
    const std::vector<std::pair<std::string, std::string>> listed = Members(project);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Reise Notizen", "Eigene Dateien\\Reise Notizen.txt"},
        {"Gr\xFC\xDF" "e an alle", "Eigene Dateien\\Gr\xFC\xDF" "e an alle.txt"},
        {"Reiseplan f\xFCr Mai", "URLIDENTReiseplan f\xFCr Mai"}};
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listed[i].first, expected[i].first);
        EXPECT_TRUE(listed[i].second.ends_with(expected[i].second)) << listed[i].second;
    }
    EXPECT_EQ(listed[0].second.find("URLIDENT"), std::string::npos) << "a file, not a link";
}

} // namespace foreign_drop_desktop
