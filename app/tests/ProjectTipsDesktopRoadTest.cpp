// The project tree's marker tips with the real pointer under a window manager: each marker cell
// names its own value, moving straight from one cell to the next, and a cell without a value
// shows no tip.
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ProjectFile.h"
#include "app/tests/ScreenReading.h"

#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace project_tips_desktop {

using ProjectTipsDesktopRoadTest = e2e::DesktopInputRoadTest;

// The General subproject's label in a new project's tree, in the main window.
const QPoint kGeneralLabel(e2e::kTreeLabelX, 178);

// Whether the X server shows a window named `name`, as the tip of that text is.
bool Shown(const std::string& name)
{
    return !e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool search --onlyvisible --name '^" + name +
                        "$' 2>/dev/null")
                .empty();
}

// The screen column just right of the selected label, which the tree fills in the highlight
// colour; the label's own column when none is filled.
int LabelEnd(const QImage& screen, QPoint inLabel)
{
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const QRgb marked = qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight));
    int end = inLabel.x();
    for (int x = inLabel.x(); x < std::min(screen.width(), inLabel.x() + 300); ++x)
        if (screen.pixel(x, inLabel.y()) == marked)
            end = x + 1;
    return end;
}

TEST_F(ProjectTipsDesktopRoadTest, EachMarkerCellNamesItsOwnValue)
{
    const std::string name = "Marked";
    const std::filesystem::path general =
        std::filesystem::path(home) / "data/Korvane/Vantrel Q8/Project" / name / "General/General.prj";
    Play("wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\nquit\n");
    ProjectRecord record;
    ASSERT_TRUE(e2e::ReadProjectFile(general, record));
    record.markers.priority = 3;
    record.markers.flag = 1;
    ASSERT_TRUE(WriteArchiveFile(general.string().c_str(), [&](CArchive& ar) { WriteProjectRecord(ar, record); }));

    // Cells by their place right of the label (Priority, Workload, Finished, Flags), in the
    // order the pointer visits them; "" where the cell has no value.
    struct Visit {
        int cell;
        const char* tip;
    };
    const Visit visits[] = {{0, "Priority 3"}, {3, "Go"}, {1, ""}, {3, "Go"}, {2, ""}, {0, "Priority 3"}};
    std::vector<std::string> seen;
    PlayWatched("wait 500\nwindows\nsync\nwait 200\nquit\n",
                e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    e2e::ClickMain(windows, kGeneralLabel.x(), kGeneralLabel.y());
                    const QPoint label = e2e::ScreenPlace(e2e::FindShown(windows, "framed")->id) + kGeneralLabel;
                    int end = label.x();
                    e2e::ScreenShowsWithin(std::chrono::seconds(20), [&](const QImage& screen) {
                        end = LabelEnd(screen, label);
                        return end > label.x();
                    });
                    for (const Visit& visit : visits) {
                        e2e::MovePointer(QPoint(end + 1 + 20 * visit.cell + 8, label.y()));
                        const std::string tip = visit.tip;
                        const bool named = e2e::WaitUntil(
                            [&] { return tip.empty() ? !Shown("Priority 3") && !Shown("Go") : Shown(tip); },
                            tip.empty() ? "no tip over an empty cell" : "the tip " + tip);
                        seen.push_back(named ? tip : "?");
                    }
                }));
    EXPECT_EQ(seen, std::vector<std::string>({"Priority 3", "Go", "", "Go", "", "Priority 3"}));
}

} // namespace project_tips_desktop
