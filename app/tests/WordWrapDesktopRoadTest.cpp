// Text typed past the right edge of a text box being edited goes on on the box's next row, as
// the X server shows it, so the user sees every word while typing.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ScreenReading.h"

#include "View/HyperView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>
#include <string>

namespace word_wrap_desktop {

using WordWrapDesktopRoadTest = e2e::DesktopInputRoadTest;

// The page's top-left corner with its margin guides: found on the screen, it places the view.
const QRect kCorner(0, 0, 60, 60);
// The text box, in the view's client coordinates: room for a few words on each of four rows.
const QRect kBox(QPoint(100, 100), QPoint(219, 169));
// Words for four rows or more of the box; unwrapped, they all stay on its first row.
constexpr const char* kWords = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda omicron sigma omega";

// Dark points, as letters have, in the box below its first two rows.
int LettersBelowTwoRows(const QImage& shot, const QRect& inside)
{
    return e2e::DarkPixels(shot, inside.adjusted(0, 34, 0, 0), 80);
}

TEST_F(WordWrapDesktopRoadTest, WordsTypedPastTheEdgeOfATextBoxShowOnItsNextRow)
{
    const std::string view = Path("view.png");
    const std::string script =
        "wait 300\n" + e2e::Menu(e2e::kNew, 300) + "snapshot view " + view + "\n" + e2e::Menu(CHyperView::ToolText) +
        "drag view 100 100 220 170\nwait 300\nxdblclick view 160 120\nxkey ctrl+a\n"
        "xtype " + std::string(kWords) + "\nwait 500\nwindows\nsync\nkey escape\nwait 200\nanswer " +
        std::to_string(e2e::kNo) + "\n" + e2e::Menu(e2e::kClose, 300) + "quit\n";
    std::optional<QPoint> origin;
    QImage screen;
    // Inside the box's frame.
    const auto inside = [&] { return kBox.translated(*origin).adjusted(3, 3, -3, -3); };
    e2e::ListingWatch watch([&](size_t, const std::vector<e2e::ShownWindow>&) {
        const QImage page(QString::fromStdString(view));
        e2e::ScreenShowsWithin(std::chrono::seconds(20), [&](const QImage& shot) {
            screen = shot;
            origin = e2e::FindOnScreen(shot, page, kCorner);
            return origin && LettersBelowTwoRows(shot, inside()) > 10;
        });
    });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch));
    ASSERT_TRUE(origin) << "the view is not on the screen";
    EXPECT_GT(LettersBelowTwoRows(screen, inside()), 10) << "the words past the edge show on the next rows";
}

} // namespace word_wrap_desktop
