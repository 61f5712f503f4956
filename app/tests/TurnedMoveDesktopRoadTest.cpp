// Turned objects moved by the real keyboard: a turned arc keeps its size when nudged alone, and a
// turned box and arc nudged with an upright box stay on the screen where they now stand, as a
// full repaint shows them.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"
#include "objects/kinds/ArcOb.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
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

SavedArc ReadArc(const std::string& file)
{
    SavedArc saved;
    CMyView reader;
    if (!e2e::ReadSavedPage(file, reader))
        return saved;
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i)
        if (auto* arc = dynamic_cast<CArcOb*>(reader.GetObjectAtIndex(i))) {
            saved = {true, arc->GetRotateAngle(), arc->GetRadii(), arc->GetCentre()};
            break;
        }
    return saved;
}

int DarkPixels(const QImage& picture, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.valid(x, y) && QColor(picture.pixel(x, y)).lightness() < 100)
                ++dark;
    return dark;
}

// Box A (100, 250, 200, 290) is turned by its top-right handle about (150, 270) by about 45
// degrees, the arc drawn over (300, 400, 400, 460) by about 50 about (350, 430); B
// (500, 250, 600, 290) stays upright.
TEST_F(TurnedMoveDesktopRoadTest, TurnedObjectsNudgedKeepTheirSizeAndStayOnTheScreen)
{
    const std::string view = Path("view.png");
    const std::string script = "wait 300\n" + Menu(e2e::kNew) + Menu(CMyView::ToolRectangle) +
        "xdrag view 100 250 200 290\nwait 200\n" + Menu(kFreeRotate, 200) + "xdrag view 203 247 206 292\nwait 300\n" +
        Menu(CMyView::ToolArc) + "xdrag view 300 400 400 460\nwait 200\n" +
        "xdrag view 403 397 408 451\nwait 300\n" + Save("turned.trn") + "xkey Right\nwait 300\n" + Save("nudged.trn") +
        Menu(CMyView::ToolRectangle) + "xdrag view 500 250 600 290\nwait 200\nxkey ctrl+a\nwait 200\nxkey Right\n" +
        "wait 300\n" + Save("together.trn") + "click view 700 600\nwait 300\nwindows\nsync\nredraw\nwait 300\n" +
        "snapshot view " + view + "\nwindows\nsync\nquit\n";
    e2e::RepaintComparison screens(1, [&](size_t) { return view; }, kCorner);
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) { screens(listing); });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch, 300));

    const SavedArc turned = ReadArc(Path("turned.trn"));
    ASSERT_TRUE(turned.read);
    ASSERT_GT(turned.angle, 20.0) << "the arc was not turned";
    for (const char* step : {"nudged.trn", "together.trn"}) {
        const SavedArc moved = ReadArc(Path(step));
        ASSERT_TRUE(moved.read) << step;
        EXPECT_EQ(moved.angle, turned.angle) << step;
        EXPECT_EQ(moved.radii.cx, turned.radii.cx) << step << ": the arc shrank";
        EXPECT_EQ(moved.radii.cy, turned.radii.cy) << step << ": the arc shrank";
        EXPECT_GT(moved.centre.x, turned.centre.x) << step;
    }

    const QImage picture(QString::fromStdString(view));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(DarkPixels(picture, QRect(QPoint(92, 212), QPoint(210, 328))), 150) << "the turned box is gone";
    EXPECT_GT(DarkPixels(picture, QRect(QPoint(280, 360), QPoint(430, 500))), 60) << "the turned arc is gone";
    const std::optional<QRect>& stale = screens.Stale(0);
    ASSERT_TRUE(stale) << "the view is not on the screen";
    EXPECT_TRUE(stale->isEmpty()) << "the screen differs from a full repaint in (" << stale->left() << ", " << stale->top()
                                  << ") - (" << stale->right() << ", " << stale->bottom() << ") of the view";
}

} // namespace turned_move
