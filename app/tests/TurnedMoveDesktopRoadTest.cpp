// Turned objects moved by the real keyboard: a turned arc keeps its size when nudged alone, and a
// turned box and arc nudged with an upright box stay on the screen where they now stand, the box
// drawn as it was before the move, as a full repaint shows them.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"
#include "objects/HyperOb.h"
#include "objects/kinds/ArcOb.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>
#include <string>

namespace turned_move {

using TurnedMoveDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

constexpr int kFreeRotate = 60548;
const QRect kCorner(0, 0, 60, 60);

struct SavedArc {
    bool read = false;
    double angle = 0.0;
    SIZE radii {};
    POINT centre {};
};

struct SavedBox {
    bool read = false;
    double angle = 0.0;
    CRect rect;
};

struct SavedTurns {
    SavedArc arc;
    SavedBox box;
};

// The arc, and box A: the other object that does not reach past x 300, where B stands.
SavedTurns ReadTurns(const std::string& file)
{
    SavedTurns saved;
    CMyView reader;
    if (!e2e::ReadSavedPage(file, reader))
        return saved;
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i) {
        auto* object = dynamic_cast<CHyperOb*>(reader.GetObjectAtIndex(i));
        CRect rect;
        if (auto* arc = dynamic_cast<CArcOb*>(object))
            saved.arc = {true, arc->GetRotateAngle(), arc->GetRadii(), arc->GetCentre()};
        else if (object && object->GetRect(&rect, nullptr)->right < 300)
            saved.box = {true, object->GetRotateAngle(), rect};
    }
    return saved;
}

bool Dark(const QImage& picture, int x, int y)
{
    return picture.valid(x, y) && QColor(picture.pixel(x, y)).lightness() < 100;
}

// A dark pixel with a dark neighbour: part of a drawn line, not a dot of the grid.
bool OnLine(const QImage& picture, int x, int y)
{
    if (!Dark(picture, x, y))
        return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && Dark(picture, x + dx, y + dy))
                return true;
    return false;
}

struct LineMatch {
    int lines = 0;
    int missing = 0;
};

// How many line pixels of the area in `from` are not dark `by` further on in `to`.
LineMatch Follow(const QImage& from, const QImage& to, const QRect& area, QPoint by)
{
    LineMatch match;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (OnLine(from, x, y)) {
                ++match.lines;
                match.missing += !Dark(to, x + by.x(), y + by.y());
            }
    return match;
}

int DarkPixels(const QImage& picture, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += Dark(picture, x, y);
    return dark;
}

// Box A (100, 250, 200, 290) is turned by its top-right handle about (150, 270) by about 45
// degrees, the arc drawn over (300, 400, 400, 460) by about 50 about (350, 430); B
// (300, 100, 400, 140) stays upright. The view is narrower than 550.
TEST_F(TurnedMoveDesktopRoadTest, TurnedObjectsNudgedKeepTheirSizeAndStayOnTheScreen)
{
    const std::string before = Path("before.png"), view = Path("view.png");
    const std::string script = "wait 300\n" + Menu(e2e::kNew) + Menu(CMyView::ToolRectangle) +
        "xdrag view 100 250 200 290\nwait 200\n" + Menu(kFreeRotate, 200) + "xdrag view 203 247 206 292\nwait 300\n" +
        Menu(CMyView::ToolArc) + "xdrag view 300 400 400 460\nwait 200\n" +
        "xdrag view 403 397 408 451\nwait 300\n" + Save("turned.trn") + "xkey Right\nwait 300\n" + Save("nudged.trn") +
        Menu(CMyView::ToolRectangle) + "xdrag view 300 100 400 140\nwait 200\nclick view 480 200\nwait 300\n" +
        "snapshot view " + before + "\nxkey ctrl+a\nwait 200\nxkey Right\n" +
        "wait 300\n" + Save("together.trn") + "click view 480 200\nwait 300\nwindows\nsync\nredraw\nwait 300\n" +
        "snapshot view " + view + "\nwindows\nsync\nquit\n";
    e2e::RepaintComparison screens(1, [&](size_t) { return view; }, kCorner);
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) { screens(listing); });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch, 300));

    const SavedArc turned = ReadTurns(Path("turned.trn")).arc;
    ASSERT_TRUE(turned.read);
    ASSERT_GT(turned.angle, 20.0) << "the arc was not turned";
    for (const char* step : {"nudged.trn", "together.trn"}) {
        const SavedArc moved = ReadTurns(Path(step)).arc;
        ASSERT_TRUE(moved.read) << step;
        EXPECT_EQ(moved.angle, turned.angle) << step;
        EXPECT_EQ(moved.radii.cx, turned.radii.cx) << step << ": the arc shrank";
        EXPECT_EQ(moved.radii.cy, turned.radii.cy) << step << ": the arc shrank";
        EXPECT_GT(moved.centre.x, turned.centre.x) << step;
    }

    const SavedBox box = ReadTurns(Path("turned.trn")).box, moved = ReadTurns(Path("together.trn")).box;
    ASSERT_TRUE(box.read && moved.read);
    ASSERT_GT(box.angle, 20.0) << "the box was not turned";
    EXPECT_EQ(moved.angle, box.angle);
    EXPECT_EQ(moved.rect.Size(), box.rect.Size());
    const QPoint shift(moved.rect.left - box.rect.left, moved.rect.top - box.rect.top);
    ASSERT_GT(shift.x(), 0) << "the box was not moved";

    const QImage picture(QString::fromStdString(view)), unmoved(QString::fromStdString(before));
    ASSERT_FALSE(picture.isNull() || unmoved.isNull());
    const QRect boxArea(QPoint(92, 212), QPoint(210, 328));
    const LineMatch there = Follow(unmoved, picture, boxArea, shift);
    const LineMatch back = Follow(picture, unmoved, boxArea.translated(shift), -shift);
    ASSERT_GT(there.lines, 100) << "the turned box was not drawn before the move";
    // Its corners are turned again at the new place and may round a pixel the other way.
    EXPECT_LE(there.missing, there.lines / 5) << "the turned box is not drawn where it was moved";
    EXPECT_LE(back.missing, back.lines / 5) << "the moved box is not drawn as it was";
    EXPECT_GT(DarkPixels(picture, QRect(QPoint(280, 360), QPoint(430, 500))), 60) << "the turned arc is gone";
    const std::optional<QRect>& stale = screens.Stale(0);
    ASSERT_TRUE(stale) << "the view is not on the screen";
    EXPECT_TRUE(stale->isEmpty()) << "the screen differs from a full repaint in (" << stale->left() << ", " << stale->top()
                                  << ") - (" << stale->right() << ", " << stale->bottom() << ") of the view";
}

} // namespace turned_move
