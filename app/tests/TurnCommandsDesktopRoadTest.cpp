// A box drawn with the real mouse and turned a quarter by the Arrange menu's Rotate Right, then
// back by Unrotate: the screen shows what a full repaint shows, no end of its old sides and no
// handle of its old frame left beside it.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QRect>

#include <iterator>
#include <string>
#include <vector>

namespace turn_commands {

using TurnCommandsDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

constexpr int kRotateRight = 60558, kUnrotate = 60557;
// The page's top-left corner with its margin guides: found on the screen, it places the view.
const QRect kCorner(0, 0, 60, 60);

TEST_F(TurnCommandsDesktopRoadTest, AfterATurnByTheMenuTheScreenEqualsAFullRepaint)
{
    const struct {
        const char* name;
        std::string turn;
    } cases[] = {
        {"Rotate Right", Menu(kRotateRight, 300)},
        {"Unrotate", Menu(kRotateRight, 300) + Menu(kUnrotate, 300)},
    };
    const auto view = [this](size_t i) { return Path("view" + std::to_string(i) + ".png"); };
    std::string script = "wait 300\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        script += Menu(e2e::kNew) + Menu(CMyView::ToolRectangle) + "xdrag view 100 100 160 140\nwait 200\n" +
                  cases[i].turn + "windows\nsync\nredraw\nwait 300\nsnapshot view " + view(i) +
                  "\nwindows\nsync\nanswer 7\n" + Menu(e2e::kClose, 300);
    e2e::RepaintComparison screens(std::size(cases), view, kCorner);
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) { screens(listing); });
    Clean(e2e::RunVantrelWatched(script + "quit\n", home, {}, watch, 300));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(screens.Fault(i), "") << cases[i].name;
}

} // namespace turn_commands
