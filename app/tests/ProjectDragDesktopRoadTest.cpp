// A project member dragged in the project pane with the real mouse: while it is over a
// subproject, the X server shows that row marked as where it will drop, and letting go there
// moves the member into it; its file follows a rename of the folder it lies in.
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ProjectFile.h"
#include "app/tests/ScreenReading.h"

#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace project_drag_desktop {

using ProjectDragDesktopRoadTest = e2e::DesktopInputRoadTest;

// Rows of a new project's tree in the main window: the General subproject's label and the
// first member's icon.
const QPoint kGeneralLabel(e2e::kTreeLabelX, 178);
const QPoint kMember(e2e::kTreeLabelX - 12, 250);

std::vector<std::string> Titles(const std::filesystem::path& path)
{
    ProjectRecord record;
    std::vector<std::string> titles;
    if (e2e::ReadProjectFile(path, record))
        for (int i = 0; i < record.titles.GetSize(); ++i)
            titles.emplace_back(record.titles[i].GetString());
    return titles;
}

TEST_F(ProjectDragDesktopRoadTest, TheSubprojectUnderADraggedMemberShowsMarkedAndTakesIt)
{
    const std::string name = "Dragged";
    const std::filesystem::path folder = std::filesystem::path(home) / "data/Korvane/Vantrel Q8/Project" / name;
    const std::string script = "wait 300\nmenu 23020\nwait 200\ntype " + name +
                               "\nkey enter\nwait 300\nmenu 23032\nwait 500\nwindows\nsync\nwait 500\nquit\n";
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const QRgb marked = qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight));
    int markedPixels = -1;
    e2e::ListingWatch watch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
        ASSERT_TRUE(main);
        const QPoint client = e2e::ScreenPlace(main->id);
        const QPoint from = client + kMember, to = client + kGeneralLabel;
        e2e::MovePointer(from);
        e2e::XDo("mousedown 1");
        e2e::MovePointerInSteps(from.x(), from.y(), to.x(), to.y(), 8);
        // The start of the row's label, left of where the drag's picture follows the mouse.
        const QRect label(to.x() - 20, to.y() - 5, 30, 10);
        e2e::ScreenShowsWithin(std::chrono::seconds(20), [&](const QImage& shot) {
            markedPixels = e2e::CountColour(shot, label, marked);
            return markedPixels > 30;
        });
        e2e::XDo("mouseup 1");
    });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch));
    EXPECT_GT(markedPixels, 30) << "the drop target is not marked: " << Path("screen.png");
    EXPECT_TRUE(Titles(folder / (name + ".prj")).empty());
    EXPECT_EQ(Titles(folder / "General" / "General.prj"), std::vector<std::string>({"Form1"}));
}

// The rows of Team, of a new form inside it, and of General, in the main window.
const QPoint kTeamLabel(e2e::kTreeLabelX, 214);
const QPoint kFormInTeam(e2e::kTreeLabelX + 4, 232);

// A form made in Team, dragged into General with the real mouse, keeps its file in Team's
// folder; renamed in place to Crew, the folder takes the file along and General finds it there,
// as the open document and the list of recent files do.
TEST_F(ProjectDragDesktopRoadTest, AMemberDraggedOutOfASubprojectFollowsItsFolderWhenRenamed)
{
    const std::filesystem::path folder = std::filesystem::path(home) / "data/Korvane/Vantrel Q8/Project/Moved";
    const std::string team = "xclick main " + e2e::At(kTeamLabel.x(), kTeamLabel.y()) + "\nwait 300\n";
    const std::string script = "wait 300\nmenu 23020\nwait 200\ntype Moved\nkey enter\nwait 300\n" + team +
                               "menu 23032\nwait 500\nwindows\nsync\nwait 500\n" + team +
                               "xkey F2\nwait 300\nxtype Crew\nxkey Return\nwait 500\nquit\n";
    e2e::ListingWatch watch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
        ASSERT_TRUE(main);
        const QPoint client = e2e::ScreenPlace(main->id);
        const QPoint from = client + kFormInTeam, to = client + kGeneralLabel;
        e2e::MovePointer(from);
        e2e::XDo("mousedown 1");
        e2e::MovePointerInSteps(from.x(), from.y(), to.x(), to.y(), 8);
        e2e::XDo("mouseup 1");
    });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch));
    ASSERT_EQ(Titles(folder / "General" / "General.prj"), std::vector<std::string>({"Form1"})) << "the drag";
    ProjectRecord general;
    ASSERT_TRUE(e2e::ReadProjectFile(folder / "General" / "General.prj", general));
    std::string stored = general.paths[0].GetString();
    std::replace(stored.begin(), stored.end(), '\\', '/');
    EXPECT_TRUE(std::filesystem::exists(folder / "General" / stored)) << stored << " is missing";
    EXPECT_TRUE(std::filesystem::exists(folder / "Crew" / "Form1.trn"));
    const std::string settings = e2e::Contents(Path("config/Korvane/Vantrel Q8.ini"));
    EXPECT_EQ(settings.find("Team/Form1.trn"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Crew/Form1.trn"), std::string::npos) << settings;
}

// The bounding box of what is drawn on white in the area: the icon left of a tree row's label.
QRect DrawnIn(const QImage& shot, const QRect& area)
{
    QRect drawn;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixel(x, y) != qRgb(255, 255, 255))
                drawn = drawn.united(QRect(x, y, 1, 1));
    return drawn;
}

// A subproject dragged onto another shows its own icon in its new place at once.
TEST_F(ProjectDragDesktopRoadTest, ADraggedSubprojectKeepsItsIcon)
{
    const std::string script = "wait 300\nmenu 23020\nwait 200\ntype Iconic\nkey enter\nwait 300\nwindows\nsync\n"
                               "wait 300\nquit\n";
    std::optional<QPoint> found;
    QImage last;
    e2e::ListingWatch watch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
        ASSERT_TRUE(main);
        const QPoint client = e2e::ScreenPlace(main->id);
        const QPoint from = client + kTeamLabel, to = client + kGeneralLabel;
        QImage icon;
        QRect iconBox;
        e2e::ScreenShowsWithin(std::chrono::seconds(20), [&](const QImage& shot) {
            iconBox = DrawnIn(shot, QRect(from.x() - 24, from.y() - 8, 20, 16));
            icon = shot;
            return iconBox.width() > 8;
        });
        ASSERT_GT(iconBox.width(), 8) << "Team's icon";
        e2e::MovePointer(from);
        e2e::XDo("mousedown 1");
        e2e::MovePointerInSteps(from.x(), from.y(), to.x(), to.y(), 8);
        e2e::XDo("mouseup 1");
        // General, now holding Team, opens to show it; the pause keeps the click from making a
        // double click, which would rename General.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        e2e::XDo("click 1");
        e2e::XDo("key Right");
        e2e::ScreenShowsWithin(std::chrono::seconds(20), [&](const QImage& shot) {
            last = shot;
            found = e2e::FindOnScreen(shot.copy(QRect(to.x() - 30, to.y() + 6, 140, 28)), icon, iconBox);
            return found.has_value();
        });
    });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch));
    if (!found)
        last.save(QString::fromStdString(Path("tree.png")));
    EXPECT_TRUE(found) << "Team's own icon under General: " << Path("tree.png");
}

} // namespace project_drag_desktop
