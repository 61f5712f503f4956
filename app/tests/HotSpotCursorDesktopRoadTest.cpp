// The real mouse over an embedded file, whose verbs make it an object with a hot spot: the
// screen shows the hot-spot cursor there while the page is edited and while it runs.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ScreenReading.h"

#include "View/HyperOleView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace hot_spot_cursor {

using HotSpotCursorDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

constexpr int kEditView = 60415;
// The embedded file sits at the page's top left, 100 x 67 units; its middle, and the patch
// around it that finds the page on the screen.
const QPoint kInside(50, 40);
const QRect kPatch(0, 0, 140, 100);

TEST_F(HotSpotCursorDesktopRoadTest, TheHotSpotCursorShowsOverAnEmbeddedFileInBothModes)
{
    std::ofstream(Path("note.txt")) << "a note kept in the page";
    const auto look = [this](const char* name) {
        return "wait 300\nsnapshot view " + Path(name) + "\nwindows\nsync\ncursorshown\n";
    };
    const std::string script = "wait 300\n" + Menu(e2e::kNew, 300) + "wait 200\nfile " + Path("note.txt") + "\n" +
                               Menu(CHyperOleView::CmdInsertObject, 300) + "click view 500 400\n" + look("edit.png") +
                               Menu(kEditView, 300) + look("run.png") + "answer 7\nquit\n";
    std::vector<bool> found;
    const e2e::Run run = PlayWatched(script, e2e::ListingWatch([&](size_t index, const std::vector<e2e::ShownWindow>&) {
        const std::optional<QPoint> origin = e2e::FindOnScreen(
            e2e::ReadScreen(), QImage(QString::fromStdString(Path(index == 0 ? "edit.png" : "run.png"))),
            kPatch);
        found.push_back(origin.has_value());
        if (origin)
            e2e::MovePointer(*origin + kInside);
    }));
    ASSERT_EQ(found, std::vector<bool>({true, true})) << "the page was not found on the screen";
    const std::vector<std::string> shown = e2e::Logged(run.log, "cursor shown: ");
    ASSERT_EQ(shown.size(), 2u) << run.log;
    for (const std::string& cursor : shown)
        EXPECT_EQ(cursor.rfind("picture 32x32 hot 6,1 ", 0), 0u) << cursor;
}

} // namespace hot_spot_cursor
