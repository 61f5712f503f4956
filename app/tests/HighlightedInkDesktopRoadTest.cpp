// Ink with a highlighter over a pen stroke, made twice as large by its corner handle with the real
// mouse: the X server's screen shows the highlight grown with the stroke, still over all of it and
// the stroke showing through it.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/ScreenReading.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <optional>
#include <string>

namespace highlighted_ink {

using HighlightedInkDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

constexpr int kBlackPen = 33992, kYellowHighlighter = 34002, kSelect = 60447, kGrid = 10;

// The one saved stroke object's rectangle; nothing when there is not exactly one.
std::optional<CRect> InkRect(const std::string& file)
{
    const std::vector<e2e::SavedObject> objects = e2e::SavedObjectsIn(file);
    if (objects.size() != 1 || objects[0].className != "CStrokeOb")
        return std::nullopt;
    return objects[0].rect;
}

// The middle of the selection handle drawn at the corner, on the screen.
std::optional<QPoint> HandleAt(const QImage& screen, QPoint corner)
{
    const QRect around(corner - QPoint(6, 6), QSize(17, 17));
    const e2e::PixelBox handle = e2e::BoxWhere(around.width(), around.height(), [&](int x, int y) {
        return screen.valid(around.x() + x, around.y() + y) && screen.pixel(around.x() + x, around.y() + y) == e2e::kHandle;
    });
    if (handle.Empty())
        return std::nullopt;
    return around.topLeft() + handle.Centre();
}

// A dark pixel with a dark neighbour: part of the pen stroke, not a dot of the grid.
bool OnStroke(const QImage& screen, int x, int y)
{
    if (!e2e::Dark(screen, x, y))
        return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && e2e::Dark(screen, x + dx, y + dy))
                return true;
    return false;
}

// Within the area the highlight is at least that high and the stroke lies within its rows, dark
// where the highlight crosses it.
bool HighlightMasksStroke(const QImage& screen, const QRect& area, int height)
{
    const auto inArea = [&](auto hit) {
        return e2e::BoxWhere(area.width(), area.height(), [&](int x, int y) { return hit(area.x() + x, area.y() + y); });
    };
    const e2e::PixelBox band = inArea([&](int x, int y) { return screen.valid(x, y) && screen.pixel(x, y) == qRgb(255, 255, 0); });
    const e2e::PixelBox stroke = inArea([&](int x, int y) { return OnStroke(screen, x, y); });
    return !band.Empty() && !stroke.Empty() && band.bottom - band.top + 1 >= height - 3 &&
           stroke.top >= band.top && stroke.bottom <= band.bottom &&
           e2e::Dark(screen, area.x() + stroke.Centre().x(), area.y() + band.Centre().y());
}

TEST_F(HighlightedInkDesktopRoadTest, AHighlightedStrokeResizedByItsCornerStaysUnderTheHighlight)
{
    const std::string picture = Path("view.png");
    const std::string script = "wait 300\n" + Menu(e2e::kNew) + Menu(e2e::kInkLayer) + Menu(kBlackPen) +
                               "drag view 190 200 190 218\n" + Menu(kYellowHighlighter) +
                               "drag view 180 209 220 209\nwait 200\n" + Menu(e2e::kInkLayer) + Menu(kSelect) +
                               "click view 190 209\nwait 200\n" + Save("drawn.trn") + "snapshot view " + picture +
                               "\nwindows\nsync\nwait 300\n" + Save("resized.trn") + "quit\n";
    std::optional<CRect> drawn;
    std::optional<QPoint> origin;
    bool handled = false, shown = false;
    e2e::ListingWatch watch([&](size_t, const std::vector<e2e::ShownWindow>&) {
        drawn = InkRect(Path("drawn.trn"));
        if (!drawn)
            return;
        const QPoint corner(drawn->left, drawn->top);
        const QImage screen = e2e::ReadScreen();
        origin = e2e::FindOnScreen(screen, QImage(QString::fromStdString(picture)),
                                   QRect(corner - QPoint(10, 10), QSize(drawn->Width() + 20, drawn->Height() + 20)));
        const std::optional<QPoint> handle =
            origin ? HandleAt(screen, *origin + QPoint(drawn->right, drawn->bottom)) : std::nullopt;
        handled = handle.has_value();
        if (!handled)
            return;
        e2e::MovePointer(*handle);
        e2e::XDo("mousedown 1");
        e2e::MovePointerInSteps(handle->x(), handle->y(), handle->x() + drawn->Width(), handle->y() + drawn->Height(), 6);
        e2e::XDo("mouseup 1");
        // A click on blank page takes the handles away.
        e2e::MovePointer(*origin + QPoint(500, 400));
        e2e::XDo("click 1");
        // The new corner snaps to the grid, up to a step further.
        const QRect twice(*origin + corner, QSize(2 * drawn->Width() + kGrid, 2 * drawn->Height() + kGrid));
        const int height = 2 * drawn->Height();
        shown = e2e::ScreenShowsWithin(std::chrono::seconds(e2e::kPatienceSeconds),
                                       [&](const QImage& screen) { return HighlightMasksStroke(screen, twice, height); });
    });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch, 300));
    ASSERT_TRUE(drawn) << "the pen stroke and the highlight were not stored as one stroke object";
    ASSERT_TRUE(origin) << "the view is not on the screen";
    ASSERT_TRUE(handled) << "no handle at the stroke object's corner";
    const std::optional<CRect> resized = InkRect(Path("resized.trn"));
    ASSERT_TRUE(resized);
    EXPECT_GE(resized->Width(), 2 * drawn->Width() - 2) << "the corner handle was not dragged";
    EXPECT_GE(resized->Height(), 2 * drawn->Height() - 2) << "the corner handle was not dragged";
    EXPECT_TRUE(shown) << "the highlight does not cover the resized stroke on the screen, or hides it";
}

} // namespace highlighted_ink
