// After an arrange step, what the X server's screen shows of the page equals what a full repaint
// shows: nothing of an object's old place or handles is left, nothing of its new place missing.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

namespace stale_drawing {

using StaleDrawingDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

constexpr int kSpaceAcross = 60421, kFreeRotate = 60548;
// The page's top-left corner with its margin guides: found on the screen, it places the view.
const QRect kCorner(0, 0, 60, 60);

std::string Rectangle(int left, int top, int right, int bottom)
{
    return Menu(CMyView::ToolRectangle) + "drag view " + std::to_string(left) + " " + std::to_string(top) + " " +
           std::to_string(right) + " " + std::to_string(bottom) + "\nwait 100\n";
}

// Two rectangles side by side, both selected.
const std::string kTwoSelected = Rectangle(100, 100, 200, 180) + Rectangle(250, 100, 350, 180) +
                                 "drag view 60 60 400 240\nwait 200\n";

TEST_F(StaleDrawingDesktopRoadTest, TheScreenAfterEachArrangeStepEqualsAFullRepaint)
{
    // Beside a lone rectangle, a group turned by a corner in Free Rotate.
    const std::string turnedGroup = Rectangle(100, 300, 200, 380) + kTwoSelected + Menu(e2e::kGroup, 200) +
                                     Menu(kFreeRotate, 200) + "drag view 350 100 390 170\nwait 300\n";
    const struct {
        const char* name;
        std::string steps;
    } cases[] = {
        {"key move of two objects", kTwoSelected + "key ctrl+right\nkey ctrl+right\nkey ctrl+down\n"},
        {"Space Evenly", Rectangle(100, 100, 160, 160) + Rectangle(180, 100, 240, 160) + Rectangle(400, 100, 460, 160) +
                             "drag view 60 60 500 240\nwait 200\n" + Menu(kSpaceAcross)},
        // No member reaches the group's bottom edge in its middle or its right-hand corner.
        {"a group selected", Rectangle(100, 100, 200, 300) + Rectangle(220, 100, 400, 150) +
                                 "drag view 60 60 450 340\nwait 200\n" + Menu(e2e::kGroup, 200) +
                                 "click view 300 400\nwait 200\nclick view 150 200\n"},
        {"a group turned", turnedGroup},
        // The first click leaves Free Rotate, the second selects the lone rectangle.
        {"a group turned, then another object selected",
         turnedGroup + "click view 150 340\nwait 300\nclick view 160 345\n"},
    };
    const auto file = [this](size_t i, const char* what) { return Path(what + std::to_string(i)); };
    std::string script = "wait 300\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        script += Menu(e2e::kNew) + cases[i].steps + "wait 300\nwindows\nsync\nredraw\nwait 300\nsnapshot view " +
                  file(i, "view") + ".png\nwindows\nsync\nanswer 7\n" + Menu(e2e::kClose, 300);
    std::vector<QImage> shown(std::size(cases));
    std::vector<std::optional<QRect>> stale(std::size(cases));
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) {
        const size_t i = listing / 2;
        const std::string screenShot = Path("screen.png");
        if (listing % 2 == 0) {
            shown[i] = e2e::ReadScreen(screenShot);
            return;
        }
        // The repainted view, as the program pictures it, placed on the repainted screen.
        const QImage repainted = e2e::ReadScreen(screenShot);
        const QImage view(QString::fromStdString(file(i, "view") + ".png"));
        if (const std::optional<QPoint> origin = e2e::FindOnScreen(repainted, view, kCorner)) {
            const e2e::PixelBox box = e2e::Differences(shown[i].copy(QRect(*origin, view.size())),
                                                        repainted.copy(QRect(*origin, view.size())));
            stale[i] = box.Empty() ? QRect() : QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
        }
    });
    Clean(e2e::RunVantrelWatched(script + "quit\n", home, {}, watch, 300));
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(stale[i]) << cases[i].name << ": the view is not on the screen";
        EXPECT_TRUE(stale[i]->isEmpty()) << cases[i].name << ": the screen differs from a full repaint in ("
                                         << stale[i]->left() << ", " << stale[i]->top() << ") - ("
                                         << stale[i]->right() << ", " << stale[i]->bottom() << ") of the view";
    }
}

} // namespace stale_drawing
