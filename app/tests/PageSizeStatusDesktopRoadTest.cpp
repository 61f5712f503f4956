// The status bar's position panes with the real mouse under a window manager: a drawn box shows
// its place and size there, and a click on the empty page, which selects nothing, brings back
// the page's size, whichever box was selected before.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

namespace page_size_status_desktop {

using PageSizeStatusDesktopRoadTest = e2e::DesktopInputRoadTest;

// The position and the size pane at the right end of the status bar, in a picture of the main
// window.
QRect PositionPane(const QImage& main) { return QRect(main.width() - 180, main.height() - 18, 85, 16); }
QRect SizePane(const QImage& main) { return QRect(main.width() - 95, main.height() - 18, 85, 16); }

std::string Rectangle(const char* drag)
{
    return "menu " + std::to_string(CMyView::ToolRectangle) + "\ndrag view " + drag + "\nwait 200\n";
}

TEST_F(PageSizeStatusDesktopRoadTest, NothingSelectedShowsThePageSize)
{
    // A place of the main window on the empty page, far from both boxes.
    constexpr int kEmptyX = 420, kEmptyY = 520;
    const std::string script = "wait 300\n" + e2e::Menu(e2e::kNew, 300) + Rectangle("40 40 120 100") +
                               "windows\nsync\n" + Rectangle("160 40 300 180") + "windows\nsync\nanswer 7\nquit\n";
    std::vector<QImage> selected, cleared;
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
                    ASSERT_TRUE(main);
                    const QImage before = e2e::ShownImage(main->id);
                    ASSERT_FALSE(before.isNull());
                    selected.push_back(before);
                    e2e::ClickMain(windows, kEmptyX, kEmptyY);
                    // Both panes change: the page starts at 0,0 and has a size of its own.
                    cleared.push_back(e2e::WaitUntilShown(
                        main->id,
                        [&](const QImage& shot) {
                            return shot.copy(PositionPane(shot)) != before.copy(PositionPane(before)) &&
                                   shot.copy(SizePane(shot)) != before.copy(SizePane(before));
                        },
                        "the page's place and size in the status bar"));
                }));
    ASSERT_EQ(cleared.size(), 2u);
    const auto panes = [](const QImage& main) { return main.copy(PositionPane(main).united(SizePane(main))); };
    EXPECT_NE(panes(selected[0]), panes(selected[1])) << "two boxes of their own places and sizes";
    EXPECT_EQ(panes(cleared[0]), panes(cleared[1])) << "the page's size, whichever box was selected";
}

} // namespace page_size_status_desktop
