// The Format bar's background colour button and its grid of colours, used with the real mouse:
// the button shows the colour it applies once one was chosen, and the grid marks the colour of
// the selected object, not the one clicked last.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <utility>
#include <vector>

// Named, as the unity batches join test files.
namespace colour_buttons {

using ColourButtonsDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

// The background colour button of the Format bar in the main window: its arrow, and the part of
// its face below the icon where the colour shows.
constexpr int kArrowX = 404, kArrowY = 65;
const QRect kFaceStrip(378, 66, 22, 12);
constexpr QRgb kRed = qRgb(255, 0, 0), kOrange = qRgb(255, 153, 0);

// The drop-down opened with the real mouse, as the screen shows it from its corner.
QImage OpenColours(const std::vector<e2e::ShownWindow>& windows)
{
    e2e::ClickMain(windows, kArrowX, kArrowY);
    std::vector<std::pair<int, int>> corners;
    QImage colours;
    e2e::WaitUntil(
        [&] {
            corners = e2e::ShownPopupCorners();
            if (corners.empty())
                return false;
            colours = e2e::ReadScreen().copy(corners.front().first, corners.front().second, 220, 200);
            return !e2e::BoxOf(colours, kOrange).Empty();
        },
        "the colours to drop down");
    return colours;
}

// The grid marks a cell with a frame along its edge, 4 pixels outside the colour within the
// cell's own line: the red cell's edge is told from that of the orange cell beside it, which no
// test colour marks.
bool RedMarked(const QImage& colours)
{
    const e2e::PixelBox red = e2e::BoxOf(colours, kRed), orange = e2e::BoxOf(colours, kOrange);
    if (red.Empty() || orange.Empty())
        return false;
    const int y = red.Centre().y();
    return colours.pixel(red.left - 4, y) != colours.pixel(orange.left - 4, y);
}

TEST_F(ColourButtonsDesktopRoadTest, TheButtonShowsTheChosenColourAndTheGridTheSelections)
{
    const std::string rectangle = Menu(CMyView::ToolRectangle, 150);
    const std::string script = "wait 300\n" + Menu(e2e::kNew, 300) + rectangle +
                               "drag view 100 100 250 200\nwait 300\nwindows\nsync\nwait 300\nwindows\nsync\n" +
                               rectangle + "drag view 300 100 450 200\nwait 300\nwindows\nsync\n" +
                               "click view 150 150\nwait 300\nwindows\nsync\nanswer 7\nquit\n";
    bool redChosen = false, faceRed = false;
    QImage other, own;
    PlayWatched(script, e2e::ListingWatch([&](size_t index, const std::vector<e2e::ShownWindow>& windows) {
        if (index == 1) {
            const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
            ASSERT_TRUE(main);
            const QRect face = kFaceStrip.translated(e2e::ScreenPlace(main->id));
            faceRed = e2e::ScreenShowsWithin(std::chrono::seconds(e2e::kPatienceSeconds), [&](const QImage& now) {
                return e2e::CountColour(now, face, kRed) >= 6;
            });
            return;
        }
        QImage colours = OpenColours(windows);
        if (index == 0) {
            const e2e::PixelBox red = e2e::BoxOf(colours, kRed);
            redChosen = !red.Empty();
            std::vector<std::pair<int, int>> corners = e2e::ShownPopupCorners();
            if (redChosen && !corners.empty()) {
                e2e::MovePointer(corners.front().first + red.Centre().x(), corners.front().second + red.Centre().y());
                e2e::XDo("click 1");
            }
            return;
        }
        (index == 2 ? other : own) = colours;
        e2e::XDo("key Escape");
    }));
    ASSERT_TRUE(redChosen) << "the grid showed no red cell";
    EXPECT_TRUE(faceRed) << "the button shows no red once red was applied";
    ASSERT_FALSE(other.isNull() || own.isNull());
    EXPECT_FALSE(RedMarked(other)) << "the grid marks red over an object that is not red";
    EXPECT_TRUE(RedMarked(own)) << "the grid does not mark the red of the selected object";
}

} // namespace colour_buttons
