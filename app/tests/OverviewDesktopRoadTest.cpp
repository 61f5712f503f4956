// The overview window as the real mouse meets it under a window manager: the box stays drawn
// after a drag, its corners show the diagonal sizing cursors, the page's ink strokes stay in the
// picture when the window is made larger, a drag beside the box moves the window, and with the
// grid on an arrow key moves the box by one pixel.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"
#include "app/tests/ScreenGrab.h"

#include "View/HyperView.h"
#include "View/MyView.h"
#include "View/NotesView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace overview_desktop {

using OverviewDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

const std::string kOverview = "Bird";

// A new page with a red ink stroke from top to bottom, zoomed in three steps, and its overview;
// `onNewPage` steps come first on the new page.
std::string OpenZoomedOverview(const std::string& onNewPage = "")
{
    const std::string layer = Menu(e2e::kInkLayer);
    return "wait 300\n" + Menu(e2e::kNew) + onNewPage + layer + Menu(CNotesView::PenRed) + "drag view 300 120 300 220\n" + layer +
           "menu 60561\nmenu 60561\nmenu 60561\nwait 200\n" + Menu(CMyView::CmdBirdsEye, 500);
}

// The box: the black points of the overview's client area (the page is white).
e2e::PixelBox BoxOn(const QImage& screen, const QRect& client)
{
    const QImage area = screen.copy(client);
    return e2e::BoxWhere(area.width(), area.height(), [&](int x, int y) {
        return (area.pixel(x, y) & 0xFFFFFF) == 0;
    });
}

int BlackPoints(const QImage& screen, const QRect& client) { return e2e::CountColour(screen, client, 0x000000); }

struct Placed {
    QRect client;
    e2e::PixelBox box;
};

// Where the overview's client area lies on the screen and where its box is on the screenshot.
Placed FindOverview(const std::vector<e2e::ShownWindow>& windows, const std::string& shot)
{
    Placed placed;
    const e2e::ShownWindow* overview = nullptr;
    for (const e2e::ShownWindow& w : windows)
        if (w.title.find(kOverview) != std::string::npos)
            overview = &w;
    if (!overview)
        return placed;
    placed.client = QRect(e2e::ScreenPlace(overview->id), QSize(overview->width, overview->height));
    placed.box = BoxOn(QImage(QString::fromStdString(shot)), placed.client);
    return placed;
}

TEST_F(OverviewDesktopRoadTest, TheBoxIsDrawnAfterARealDragOfIt)
{
    const std::string before = Path("before.png"), after = Path("after.png");
    QRect client;
    e2e::PixelBox box;
    const std::string script = OpenZoomedOverview() + "snapshot screen " + before + "\nwindows\nsync\nsnapshot screen " + after +
                               "\nkey escape\nwait 100\nanswer 7\nquit\n";
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const Placed placed = FindOverview(windows, before);
        client = placed.client;
        box = placed.box;
        ASSERT_FALSE(box.Empty()) << "no box before the drag";
        const QPoint from = client.topLeft() + box.Centre();
        e2e::MovePointer(from);
        e2e::XDo("mousedown 1");
        // Steps, as a hand drags: the view follows the box between them.
        e2e::MovePointerInSteps(from.x(), from.y(), from.x() + 32, from.y() + 24, 4);
        e2e::XDo("mouseup 1");
    }));
    ASSERT_FALSE(client.isEmpty());
    const QImage shot(QString::fromStdString(after));
    ASSERT_FALSE(shot.isNull());
    const e2e::PixelBox moved = BoxOn(shot, client);
    ASSERT_FALSE(moved.Empty()) << "the box is gone after the drag";
    EXPECT_GT(moved.left, box.left);
    EXPECT_GT(moved.top, box.top);
    EXPECT_GE(BlackPoints(shot, client), 2 * ((box.right - box.left) + (box.bottom - box.top)))
        << "the whole outline is drawn";
}


// The real pointer over the box's top-left and top-right corners, its left edge and its inside.
TEST_F(OverviewDesktopRoadTest, TheBoxCornersShowTheDiagonalCursors)
{
    const std::string before = Path("before.png");
    std::string script = OpenZoomedOverview() + "snapshot screen " + before + "\n";
    for (int i = 0; i < 4; ++i)
        script += "windows\nsync\ncursorshown\n";
    QRect client;
    e2e::PixelBox box;
    const e2e::Run run = PlayWatched(script + "key escape\nwait 100\nanswer 7\nquit\n",
                                    e2e::ListingWatch([&](size_t index, const std::vector<e2e::ShownWindow>& windows) {
        if (index == 0) {
            const Placed placed = FindOverview(windows, before);
            client = placed.client;
            box = placed.box;
        }
        ASSERT_FALSE(box.Empty());
        const QPoint points[] = {{box.left + 1, box.top + 1}, {box.right - 1, box.top + 1},
                                 {box.left + 1, box.Centre().y()}, box.Centre()};
        const QPoint at = client.topLeft() + points[index];
        e2e::MovePointer(at);
    }));
    const std::vector<std::string> shown = e2e::Logged(run.log, "cursor shown: ");
    ASSERT_EQ(shown.size(), 4u) << run.log;
    for (const std::string& cursor : shown)
        EXPECT_EQ(cursor.rfind("picture 32x32 hot 16,16 ", 0), 0u) << cursor;
    EXPECT_EQ((std::set<std::string>(shown.begin(), shown.end()).size()), 4u)
        << "two diagonals, across and moving: " << run.log;
}

// Ink drawn with the thinnest pen stays in the picture of an overview made larger.
TEST_F(OverviewDesktopRoadTest, InkStaysInTheOverviewAtEverySize)
{
    std::string script = OpenZoomedOverview();
    for (int size : {200, 210, 230, 260})
        script += "size dialog " + std::to_string(size) + " " + std::to_string(size) + "\nwait 400\nsnapshot dialog " +
                  Path(std::to_string(size) + ".png") + "\n";
    PlayWatched(script + "key escape\nwait 100\nanswer 7\nquit\n", e2e::ListingWatch([](size_t, const auto&) {}));
    for (int size : {200, 210, 230, 260}) {
        const QImage shot(QString::fromStdString(Path(std::to_string(size) + ".png")));
        ASSERT_FALSE(shot.isNull()) << size;
        const e2e::PixelBox ink = e2e::BoxWhere(shot.width(), shot.height(), [&](int x, int y) {
            return e2e::RedColour(shot.pixel(x, y));
        });
        EXPECT_FALSE(ink.Empty()) << size;
        EXPECT_GE(ink.bottom - ink.top, size / 20) << size;
    }
}

TEST_F(OverviewDesktopRoadTest, ADragBesideTheBoxMovesTheWindow)
{
    const std::string before = Path("before.png");
    QPoint start, end;
    const std::string script = OpenZoomedOverview() + "snapshot screen " + before + "\nwindows\nsync\n"
                               "key escape\nwait 100\nanswer 7\nquit\n";
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const Placed placed = FindOverview(windows, before);
        ASSERT_FALSE(placed.box.Empty()) << "no box";
        const QPoint from = placed.client.bottomRight() - QPoint(8, 8);
        const QRect box(QPoint(placed.box.left, placed.box.top), QPoint(placed.box.right, placed.box.bottom));
        ASSERT_FALSE(box.contains(from - placed.client.topLeft())) << "the box fills the window";
        const unsigned long id = e2e::FindShown(windows, "framed", kOverview)->id;
        start = e2e::ScreenPlace(id);
        e2e::MovePointer(from);
        e2e::XDo("mousedown 1");
        e2e::MovePointerInSteps(from.x(), from.y(), from.x() - 60, from.y() + 40, 4);
        e2e::XDo("mouseup 1");
        e2e::WaitUntil([&] { return e2e::ScreenPlace(id) == start + QPoint(-60, 40); }, "the window to follow the drag");
        end = e2e::ScreenPlace(id);
    }));
    ASSERT_FALSE(start.isNull());
    EXPECT_EQ(end - start, QPoint(-60, 40)) << "the window did not follow the drag";
}

// The view puts its own scroll positions on the grid; the box's one pixel is finer than that,
// and the view follows it there, so the box stays where the key put it.
TEST_F(OverviewDesktopRoadTest, WithTheGridOnAnArrowKeyMovesTheBoxOnePixel)
{
    const std::string before = Path("before.png");
    e2e::PixelBox box, moved;
    // A new page shows its grid; turned off and on again, the grid snaps too.
    const std::string grid = Menu(CHyperView::CmdGrid) + Menu(CHyperView::CmdGrid);
    // Made large, the overview's pixel is finer than the grid's step; the view scrolled down
    // takes the box's top edge off the page's.
    const std::string script = OpenZoomedOverview(grid) + "size dialog 600 600\nwheel view 200 200 -360\nwait 800\n"
                               "snapshot screen " + before +
                               "\nwindows\nsync\nkey escape\nwait 100\nanswer 7\nquit\n";
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const Placed placed = FindOverview(windows, before);
        box = placed.box;
        ASSERT_FALSE(box.Empty()) << "no box";
        auto shot = [] { return e2e::GrabScreen(); };
        const QImage first = shot();
        // A piece of the view beside the overview, the grid's dots in it.
        const QRect main(placed.client.left() - 300, placed.client.top(), 280, 150);
        // A click in the box, which moves nothing, gives the overview the keyboard.
        const QPoint inside = placed.client.topLeft() + box.Centre();
        e2e::MovePointer(inside);
        e2e::XDo("click 1");
        e2e::XDo("key Down");
        // The view scrolls once the key is let alone; then the box is drawn where the view went.
        ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::DifferingPixels(first.copy(main), shot().copy(main)) > 0; },
                                   "the view to follow the box"));
        QImage last = shot();
        ASSERT_TRUE(e2e::WaitUntil(
            [&] {
                const QImage now = shot();
                const bool still = e2e::DifferingPixels(last, now) == 0;
                last = now;
                return still;
            },
            "the view to come to rest"));
        moved = BoxOn(last, placed.client);
    }));
    // The page's left edge hides the left half of the box's outline; its top is in sight.
    ASSERT_FALSE(moved.Empty()) << "the box is gone";
    ASSERT_GT(box.top, 2);
    EXPECT_EQ(moved.top, box.top + 1);
    EXPECT_EQ(moved.left, box.left);
}

} // namespace overview_desktop
