// Grippers of the command bars with the real mouse under a window manager: a plain click on the
// menu bar's or the Standard tool bar's gripper leaves the bars where they are.
#include "app/tests/DesktopInputRoadTest.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

class GripperDesktopRoadTest : public e2e::DesktopInputRoadTest {};

// The menu bar's gripper and the Standard tool bar's, in the main window's client area.
const std::string kMenuGripper = "main 3 10", kStandardGripper = "main 3 38";

TEST_F(GripperDesktopRoadTest, APlainClickOnAGripperLeavesTheBarsWhereTheyAre)
{
    std::vector<QImage> shots; // before the clicks and after them
    const std::string look = "wait 400\nwindows\nsync\n";
    const std::string script = "wait 500\n" + look + "xclick " + kMenuGripper + "\nwait 400\nxclick " +
                               kStandardGripper + "\n" + look + "quit\n";
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
        ASSERT_TRUE(main);
        shots.push_back(e2e::ShownImage(main->id));
    }));
    ASSERT_EQ(shots.size(), 2u);
    for (const QImage& shot : shots)
        ASSERT_FALSE(shot.isNull());
    // The bars of the top rows and of the left column stand where they stood.
    for (const QRect& bars : {QRect(0, 0, 600, 52), QRect(0, 52, 30, 400)})
        EXPECT_LT(e2e::DifferingPixels(shots[0].copy(bars), shots[1].copy(bars)), 20)
            << bars.x() << "," << bars.y() << " " << bars.width() << "x" << bars.height();
}

} // namespace
