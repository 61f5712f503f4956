// What the screen shows of the command bars and panes under a window manager: the colour
// drop-down opened with the real mouse names its Automatic and More Colors buttons, a running
// page shows no Properties pane until it is edited again, Escape and Enter in the Markpane leave
// it showing its markers, and the Properties rows and the Markpane's tree scroll by the bar and the
// wheel.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"

#include "View/MyView.h"
#include "platform/toolkit/XTPControlColor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace bars_desktop {

using BarsAndPanesDesktopRoadTest = e2e::DesktopInputRoadTest;

// The arrow of the Format bar's background colour button, in the main window.
constexpr int kColourArrowX = 404, kColourArrowY = 65;
constexpr int kEditView = 60415;
// The caption of the docked pane group, in the colour of an active caption.
constexpr QRgb kPaneCaption = qRgb(89, 135, 214);

// The screen rectangle of the last pop-up the log tells of.
QRect LastPopup(const std::string& log)
{
    QRect rect;
    for (const std::string& popup : e2e::Logged(log, "popup: ")) {
        std::istringstream words(popup);
        std::string skip;
        int x = 0, y = 0, cx = 0, cy = 0;
        words >> skip >> skip >> skip >> x >> y >> skip >> cx >> cy;
        rect = QRect(x, y, cx, cy);
    }
    return rect;
}

TEST_F(BarsAndPanesDesktopRoadTest, TheColourDropDownNamesItsAutomaticAndMoreColorsButtons)
{
    const std::string shot = Path("open.png");
    const e2e::Run run = PlayWatched("wait 300\n" + e2e::Menu(e2e::kNew, 300) + "windows\nsync\nsnapshot screen " +
                                        shot + "\nkey escape\nwait 100\nanswer 7\nquit\n",
                                    e2e::ListingWatch([](size_t, const std::vector<e2e::ShownWindow>& windows) {
                                        e2e::ClickMain(windows, kColourArrowX, kColourArrowY);
                                    }));
    const QRect popup = LastPopup(run.log);
    ASSERT_GT(popup.width(), 100) << run.log;
    const QImage picture(QString::fromStdString(shot));
    ASSERT_FALSE(picture.isNull());
    // The buttons are rows of their own above and below the grid of colours, which is found by
    // the second cell of its first row.
    const QImage open = picture.copy(popup);
    const COLORREF second = CXTPControlColorSelector::PaletteColor(1);
    const e2e::PixelBox cell = e2e::BoxOf(open, qRgb(GetRValue(second), GetGValue(second), GetBValue(second)));
    ASSERT_FALSE(cell.Empty());
    const int gridBottom = cell.top + CXTPControlColorSelector::kRows * CXTPControlColorSelector::kCell;
    EXPECT_TRUE(e2e::DarkIn(open, QRect(2, cell.top - 22, open.width() - 4, 14))) << "Automatic";
    EXPECT_TRUE(e2e::DarkIn(open, QRect(2, gridBottom, open.width() - 4, open.height() - gridBottom - 2)))
        << "More Colors";
}

// The pane group's caption row on a screenshot of the main window.
QImage CaptionOf(const std::string& path)
{
    const QImage shot(QString::fromStdString(path));
    const e2e::PixelBox caption = e2e::BoxWhere(shot.width(), shot.height(), [&](int x, int y) {
        return x > e2e::kPaneLeft && (shot.pixel(x, y) & 0xFFFFFF) == (kPaneCaption & 0xFFFFFF);
    });
    return caption.Empty() ? QImage()
                           : shot.copy(caption.left, caption.top, caption.right - caption.left + 1,
                                       caption.bottom - caption.top + 1);
}

TEST_F(BarsAndPanesDesktopRoadTest, ARunningPageShowsNoPropertiesPaneAndEditingBringsItBack)
{
    const std::string shot = "\nwait 400\nscreenshot ";
    Play("wait 300\n" + e2e::Menu(e2e::kNew, 300) + "menu 33918" + shot + Path("edit.png") + "\nmenu " +
         std::to_string(kEditView) + shot + Path("run.png") + "\nmenu " + std::to_string(kEditView) + shot +
         Path("again.png") + "\nanswer 7\nquit\n");
    const QImage edit = CaptionOf(Path("edit.png")), run = CaptionOf(Path("run.png"));
    const QImage again = CaptionOf(Path("again.png"));
    ASSERT_FALSE(edit.isNull() || again.isNull());
    EXPECT_NE(run, edit) << "the Properties pane stays while the page runs";
    EXPECT_EQ(again, edit) << "editing brings the Properties pane back";
}

// The Markpane's rows, as the pane lays them out at the first start, where it is the pane shown:
// the Taskpriority heading and its second value, and the "Use as filter" box below the tree.
constexpr int kMarkerLabelX = e2e::kPaneLeft + 95, kHeadingY = 130, kSecondValueY = 162;
constexpr int kFilterBoxY = 682;

// A value chosen with the real mouse, then Escape and Enter pressed in the pane: the pane's dialog
// lives as long as the pane, so it still shows its markers.
TEST_F(BarsAndPanesDesktopRoadTest, EscapeAndEnterInTheMarkpaneLeaveItsMarkersShown)
{
    const std::string before = Path("before.png"), after = Path("after.png");
    PlayWatched("wait 300\n" + e2e::Menu(e2e::kNew, 300) + "screenshot " + before +
                    "\nwindows\nsync\nscreenshot " + after + "\nanswer 7\nquit\n",
                e2e::ListingWatch([](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    e2e::ClickMain(windows, kMarkerLabelX, kSecondValueY);
                    e2e::XDo("key Escape");
                    e2e::XDo("key Return");
                }));
    const QImage shown(QString::fromStdString(before)), left(QString::fromStdString(after));
    ASSERT_FALSE(shown.isNull() || left.isNull());
    const QRect chosen(e2e::kPaneLeft + 20, kSecondValueY - 6, 120, 12);
    EXPECT_NE(left.copy(chosen), shown.copy(chosen)) << "the click chose the value: the pane has the keys";
    for (const QRect& row : {QRect(e2e::kPaneLeft + 20, kHeadingY - 6, 120, 12),
                             QRect(e2e::kPaneLeft + 20, kFilterBoxY - 6, 120, 12)}) {
        EXPECT_TRUE(e2e::DarkIn(shown, row)) << row.y();
        EXPECT_EQ(left.copy(row), shown.copy(row)) << row.y();
    }
}

// The Markpane's heading rows below Taskpriority's five values: Task finished, Workload, Flags and
// Arrows, from the bottom up, their buttons that open them, and the third value's row.
constexpr int kHeadingRows[] = {274, 258, 242, 226};
constexpr int kThirdValueY = 178, kOpenButtonX = e2e::kPaneLeft + 8;

// All groups opened with the real mouse, the Markpane's rows run past its edge; a notch of the
// wheel moves them up by three.
TEST_F(BarsAndPanesDesktopRoadTest, TheWheelScrollsTheMarkpaneOnceItsGroupsAreOpen)
{
    const std::string before = Path("before.png"), after = Path("after.png");
    PlayWatched("wait 300\n" + e2e::Menu(e2e::kNew, 300) + "screenshot " + before +
                    "\nwindows\nsync\nscreenshot " + after + "\nanswer 7\nquit\n",
                e2e::ListingWatch([](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    for (int y : kHeadingRows)
                        e2e::ClickMain(windows, kOpenButtonX, y);
                    e2e::XDo("click 5");
                }));
    const QImage shown(QString::fromStdString(before)), moved(QString::fromStdString(after));
    ASSERT_FALSE(shown.isNull() || moved.isNull());
    const QRect first(e2e::kPaneLeft + 20, kHeadingY - 6, 120, 12);
    EXPECT_EQ(moved.copy(first), shown.copy(first.translated(0, kThirdValueY - kHeadingY)))
        << "Priority 3 is the top row";
}

// The Properties pane's rows for a rectangle, and the lower arrow of their scroll bar in a main
// window made 520 high, where the rows no longer fit.
constexpr int kFirstRowY = 183, kRowHeight = 19, kRowsDownX = 915, kRowsDownY = 443;

// A click on the lower arrow of the Properties list's scroll bar moves its rows up by one, once the
// window is too low to show them all.
TEST_F(BarsAndPanesDesktopRoadTest, TheArrowOfThePropertiesScrollBarMovesTheRows)
{
    const std::string before = Path("before.png"), after = Path("after.png");
    const std::string rectangle =
        "menu " + std::to_string(CMyView::ToolRectangle) + "\ndrag view 60 60 200 140\n";
    PlayWatched("wait 300\n" + e2e::Menu(e2e::kNew, 300) + rectangle + "wait 100\nclick view 100 100\nmenu " +
                    std::to_string(e2e::kProperties) + "\nwait 400\nsnapshot main " + before +
                    "\nwindows\nsync\nwindows\nsync\nsnapshot main " + after + "\nanswer 7\nquit\n",
                e2e::ListingWatch([](size_t index, const std::vector<e2e::ShownWindow>& windows) {
                    const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
                    ASSERT_TRUE(main);
                    // The program lays its panes out for the new size before the click comes.
                    if (index == 0)
                        e2e::XDo("windowsize --sync " + e2e::Id(main->id) + " " + std::to_string(main->width) + " 520");
                    else
                        e2e::ClickMain(windows, kRowsDownX, kRowsDownY);
                }));
    const QImage shown(QString::fromStdString(before)), moved(QString::fromStdString(after));
    ASSERT_FALSE(shown.isNull() || moved.isNull());
    const QRect first(e2e::kPaneLeft + 8, kFirstRowY, 280, kRowHeight - 1);
    EXPECT_EQ(moved.copy(first), shown.copy(first.translated(0, kRowHeight))) << "Left is the top row";
}

} // namespace bars_desktop
