// The outline of objects moved by the real mouse shows on the X server's screen while the button
// is held, where they will land: for a whole selection as for one object, and after the view
// scrolled under the drag.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drag_outline {

using DragOutlineDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;


std::string Shape(UINT tool, int left, int top, int right, int bottom)
{
    return Menu(tool) + "drag view " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) +
           " " + std::to_string(bottom) + "\nwait 100\n";
}

// A new page with the steps, pictured into the file once they are done; the program waits while
// the test drives the real mouse, then closes the page unsaved and ends.
std::string PageScript(const std::string& steps, const std::string& picture)
{
    return "wait 300\n" + Menu(e2e::kNew) + steps + "wait 300\nsnapshot view " + picture +
           "\nwindows\nsync\nwait 300\nanswer 7\n" + Menu(e2e::kClose, 300) + "quit\n";
}

// Where the view's point (0, 0) is on the screen, found from the view's own picture by the patch
// around a rectangle's top-left corner: the grid's dots alone repeat.
std::optional<QPoint> FindView(const QImage& view, QPoint corner)
{
    return e2e::FindOnScreen(e2e::ReadScreen(), view, QRect(corner - QPoint(10, 10), QSize(40, 40)));
}

// The real button pressed over one view point and moved to another in small steps, held there;
// the screen as it was before the press.
QImage PressAndMove(QPoint origin, QPoint from, QPoint to)
{
    e2e::MovePointer(origin + from);
    const QImage before = e2e::ReadScreen();
    e2e::XDo("mousedown 1");
    e2e::MovePointerInSteps(origin.x() + from.x(), origin.y() + from.y(), origin.x() + to.x(), origin.y() + to.y(), 6);
    return before;
}

bool ShowsSoon(const std::function<bool(const QImage&)>& shows)
{
    return e2e::ScreenShowsWithin(std::chrono::seconds(e2e::kPatienceSeconds), shows);
}

int DarkPixels(const QImage& shot, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += e2e::Dark(shot, x, y);
    return dark;
}

TEST_F(DragOutlineDesktopRoadTest, EveryMemberOfAMovedSelectionShowsItsOutlineWhileTheButtonIsHeld)
{
    const std::string picture = Path("view.png");
    const std::string steps = Shape(CMyView::ToolRectangle, 200, 200, 300, 260) +
                              Shape(CMyView::ToolEllipse, 400, 200, 480, 260) +
                              Shape(CMyView::ToolLine, 200, 400, 300, 450) +
                              Shape(CMyView::ToolFrame, 330, 380, 430, 440) + "drag view 100 100 510 500\nwait 200\n";
    const QPoint press(250, 230), shift(60, 60);
    // Page areas of the members moved by the shift, all inside the selection's frame or off it:
    // the line's middle, the ellipse's lowest point, the frame's right side.
    const struct {
        const char* member;
        QRect area;
    } moved[] = {
        {"line", QRect(244, 419, 12, 12).translated(shift)},
        {"ellipse", QRect(434, 254, 12, 12).translated(shift)},
        {"frame", QRect(426, 395, 8, 30).translated(shift)},
    };
    bool found = false;
    std::vector<bool> shown(std::size(moved));
    e2e::ListingWatch watch([&](size_t, const std::vector<e2e::ShownWindow>&) {
        const std::optional<QPoint> origin = FindView(QImage(QString::fromStdString(picture)), {200, 200});
        found = origin.has_value();
        if (!found)
            return;
        const QImage before = PressAndMove(*origin, press, press + shift);
        for (size_t i = 0; i < std::size(moved); ++i)
            shown[i] = ShowsSoon([&](const QImage& now) {
                return e2e::ChangedPixels(before, now, moved[i].area.translated(*origin)) >= 4;
            });
        e2e::XDo("mouseup 1");
    });
    Clean(e2e::RunVantrelWatched(PageScript(steps, picture), home, {}, watch, 300));
    ASSERT_TRUE(found) << "the view is not on the screen";
    for (size_t i = 0; i < std::size(moved); ++i)
        EXPECT_TRUE(shown[i]) << "the moved " << moved[i].member << "'s outline is not on the screen while the button is held";
}

// A group turned a quarter round in Free Rotate by its frame's top-right handle shows its members'
// turned outlines while the button is held, as one object turned shows its own.
TEST_F(DragOutlineDesktopRoadTest, AGroupTurnedFreelyShowsItsMembersOutlinesWhileTheButtonIsHeld)
{
    constexpr int kFreeRotate = 60548;
    const std::string picture = Path("view.png");
    const std::string steps = Shape(CMyView::ToolRectangle, 100, 250, 200, 290) +
                              Shape(CMyView::ToolRectangle, 300, 250, 400, 290) +
                              "drag view 60 200 450 340\nwait 200\n" + Menu(e2e::kGroup, 200) +
                              Menu(kFreeRotate, 200);
    // The group turns about (250, 270): A comes to (230, 120, 270, 220) and B to (230, 320, 270,
    // 420), on blank page; their left sides are looked for, away from the pointer and the tip.
    const struct {
        const char* member;
        QRect area;
    } turned[] = {{"first", QRect(222, 140, 16, 40)}, {"second", QRect(222, 340, 16, 40)}};
    bool found = false;
    std::vector<bool> shown(std::size(turned));
    e2e::ListingWatch watch([&](size_t, const std::vector<e2e::ShownWindow>&) {
        const std::optional<QPoint> origin = FindView(QImage(QString::fromStdString(picture)), {100, 250});
        found = origin.has_value();
        if (!found)
            return;
        const QImage before = PressAndMove(*origin, {403, 247}, {272, 422});
        for (size_t i = 0; i < std::size(turned); ++i)
            shown[i] = ShowsSoon([&](const QImage& now) {
                return e2e::ChangedPixels(before, now, turned[i].area.translated(*origin)) >= 10;
            });
        e2e::XDo("mouseup 1");
    });
    Clean(e2e::RunVantrelWatched(PageScript(steps, picture), home, {}, watch, 300));
    ASSERT_TRUE(found) << "the view is not on the screen";
    for (size_t i = 0; i < std::size(turned); ++i)
        EXPECT_TRUE(shown[i]) << "the " << turned[i].member
                              << " member's turned outline is not on the screen while the button is held";
}

TEST_F(DragOutlineDesktopRoadTest, AfterTheViewScrolledUnderAMoveTheOutlineIsUnderThePointer)
{
    const std::string picture = Path("view.png");
    const std::string steps = Shape(CMyView::ToolRectangle, 200, 380, 300, 440) + "click view 60 60\nwait 200\n";
    // The press is on the rectangle's middle, so its outline's left side runs 50 to the left of
    // the pointer; the top edge between its corner and middle handles tells when the view scrolled.
    const QPoint press(250, 410);
    const QRect topEdge(215, 376, 25, 9);
    bool found = false, scrolled = false, shown = false;
    e2e::ListingWatch watch([&](size_t, const std::vector<e2e::ShownWindow>&) {
        const QImage view(QString::fromStdString(picture));
        const std::optional<QPoint> origin = FindView(view, {200, 380});
        found = origin.has_value();
        if (!found)
            return;
        const QImage before = PressAndMove(*origin, press, QPoint(press.x(), view.height() + 20));
        scrolled = ShowsSoon([&](const QImage& now) {
            return e2e::ChangedPixels(before, now, topEdge.translated(*origin)) >= 10;
        });
        // Back up into the view, over blank page away from the rectangle's place.
        const QPoint back = *origin + QPoint(400, view.height() - 250);
        e2e::MovePointer(back);
        const QRect leftSide(back.x() - 53, back.y() - 20, 7, 40);
        shown = ShowsSoon([&](const QImage& now) { return DarkPixels(now, leftSide) >= 25; });
        e2e::XDo("mouseup 1");
    });
    Clean(e2e::RunVantrelWatched(PageScript(steps, picture), home, {}, watch, 300));
    ASSERT_TRUE(found) << "the view is not on the screen";
    ASSERT_TRUE(scrolled) << "the view did not scroll with the pointer past its bottom";
    EXPECT_TRUE(shown) << "the outline's left side is not beside the pointer";
}

} // namespace drag_outline
