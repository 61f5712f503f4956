// What the program draws while the real mouse's button is held reaches the screen then, not at
// the release: the X server's own screen is read mid-drag for each kind of drag.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace drag_band {

using DragBandDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

constexpr int kEditPoints = 60597;

// Every page starts with the rectangle (200, 200, 360, 320), whose snap points lie in the
// middles of its sides; the patch around its top-left corner finds the page on the screen.
const QRect kPatch(190, 190, 40, 40);

struct DragCase {
    const char* kind;
    std::string setup;  // steps after the rectangle, ending where the press is to come
    QPoint press, hold;  // page points
    QRect band;          // page area where the band must show while the button is held
};

// Where the page's point (0, 0) is on the screen, found from the page's own picture.
std::optional<QPoint> FindPage(const std::string& pageShot)
{
    return e2e::FindOnScreen(e2e::ReadScreen(), QImage(QString::fromStdString(pageShot)), kPatch);
}

// The real button, over one page point, pressed and moved to another in small steps, held
// there.
void PressAndMove(QPoint origin, QPoint from, QPoint to)
{
    e2e::XDo("mousedown 1");
    const QPoint a = origin + from, b = origin + to;
    e2e::MovePointerInSteps(a.x(), a.y(), b.x(), b.y(), 6);
}

TEST_F(DragBandDesktopRoadTest, TheBandShowsOnTheScreenWhileTheButtonIsHeld)
{
    const auto pageShot = [this](size_t i) { return Path("page" + std::to_string(i) + ".png"); };
    const std::string openFigure = Menu(CMyView::ToolPolyline) +
                                   "drag view 100 100 150 160\nwait 100\nmove view 300 100\nclick view 300 100\n"
                                   "wait 100\nkey escape\nwait 200\nclick view 300 100\nwait 100\n" +
                                   Menu(kEditPoints, 100);
    const DragCase cases[] = {
        // The snap mark's left side, where the line itself does not reach.
        {"line onto a snap point", Menu(CMyView::ToolLine), {460, 260}, {363, 262}, QRect(350, 254, 6, 12)},
        {"rectangle", Menu(CMyView::ToolRectangle), {400, 60}, {460, 150}, QRect(396, 90, 8, 30)},
        // The outline's right side at its new place, below the rectangle.
        {"move", "", {240, 240}, {300, 300}, QRect(414, 330, 12, 30)},
        {"marquee", "", {400, 360}, {460, 460}, QRect(396, 385, 8, 30)},
        // The route leaves the right side's snap point to the right.
        {"connector", Menu(CMyView::ToolConnector), {360, 260}, {460, 440}, QRect(372, 254, 20, 12)},
        // The leg from the dragged point to its right-hand neighbour.
        {"Edit Points", openFigure, {150, 160}, {150, 230}, QRect(219, 159, 12, 12)},
    };
    // One document per case, closed unsaved once the test has let go of the button.
    std::string script = "wait 300\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        script += Menu(e2e::kNew) + Menu(CMyView::ToolRectangle) + "drag view 200 200 360 320\nclick view 60 420\nwait 200\n" +
                  "snapshot view " + pageShot(i) + "\n" + cases[i].setup + "wait 200\nwindows\nsync\nwait 300\nanswer 7\n" + Menu(e2e::kClose, 300);
    std::vector<bool> found(std::size(cases)), shown(std::size(cases));
    // Six drags take longer than one start's usual time limit on a busy machine.
    e2e::ListingWatch watch([&](size_t i, const std::vector<e2e::ShownWindow>&) {
        const DragCase& c = cases[i];
        const std::optional<QPoint> origin = FindPage(pageShot(i));
        found[i] = origin.has_value();
        if (found[i]) {
            e2e::MovePointer(*origin + c.press);
            const QImage before = e2e::ReadScreen();
            PressAndMove(*origin, c.press, c.hold);
            const QRect band = c.band.translated(*origin);
            shown[i] = e2e::ScreenShowsWithin(std::chrono::seconds(e2e::kPatienceSeconds), [&](const QImage& now) {
                return e2e::ChangedPixels(before, now, band) >= 4;
            });
            e2e::XDo("mouseup 1");
        }
    });
    Clean(e2e::RunVantrelWatched(script + "quit\n", home, {}, watch, 300));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(found[i]) << cases[i].kind << ": the page is not on the screen";
        EXPECT_TRUE(shown[i]) << "nothing drawn for the " << cases[i].kind
                              << " drag reached the screen while the button was held";
    }
}

} // namespace drag_band
