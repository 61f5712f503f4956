// A context menu opened with the real right button: while it shows, the program's windows are
// drawn as the click left them, the catalogue entry it selected highlighted, as the screen shows.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace context_menu_paint {

// The second entry's tile lies beside the first one's; a selected entry's name is drawn on the
// highlight colour below its tile.
constexpr int kEntryStep = 49, kNameBelow = 27;
constexpr QRgb kHighlight = qRgb(0, 0, 128);

using ContextMenuPaintDesktopRoadTest = e2e::WithCatalogueFolder<e2e::ManagedRoadTest>;

// The highlight pixels of an entry's name, on the screen, with the main window's client area at `main`.
int HighlightOfEntry(const QImage& screen, QPoint main, int entry)
{
    const QRect name(e2e::kFirstEntryX + entry * kEntryStep - 20, e2e::kFirstEntryY + kNameBelow - 5, 40, 10);
    return e2e::CountColour(screen, name.translated(main), kHighlight);
}

TEST_F(ContextMenuPaintDesktopRoadTest, TheEntryARightClickSelectsShowsSelectedWhileItsMenuShows)
{
    const std::string addToCatalogue = "menu 60685\nwait 300\n";
    const std::string script = "wait 300\n" + e2e::Menu(e2e::kNew, 300) + e2e::Menu(CMyView::ToolRectangle) +
                               "drag view 100 100 200 160\nwait 200\nfile " + Path("cats/mine.cat") + "\n" +
                               addToCatalogue + "click view 150 130\n" + addToCatalogue + "menu 33968\nwait 300\n" +
                               "click main " + e2e::kFirstEntry + "\nwait 300\nwindows\nsync\nlivemenu\nxrclick main " +
                               e2e::At(e2e::kFirstEntryX + kEntryStep, e2e::kFirstEntryY) + "\nanswer 7\nquit\n";
    QPoint main;
    int before = 0, first = -1, second = 0;
    bool answered = false;
    e2e::ListingWatch listings([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* frame = e2e::FindShown(windows, "framed");
        ASSERT_TRUE(frame);
        main = e2e::ScreenPlace(frame->id);
        e2e::ScreenShowsWithin(std::chrono::seconds(e2e::kPatienceSeconds),
                               [&](const QImage& now) { return (before = HighlightOfEntry(now, main, 0)) > 0; });
    });
    PlayWatched(script, [&](const std::string& log) {
        listings(log);
        if (answered || log.find("menu: shown") == std::string::npos)
            return;
        answered = true;
        e2e::ScreenShowsWithin(std::chrono::seconds(e2e::kPatienceSeconds), [&](const QImage& now) {
            first = HighlightOfEntry(now, main, 0);
            second = HighlightOfEntry(now, main, 1);
            return first == 0 && second > 0;
        });
        e2e::XDo("key Escape");
    });
    EXPECT_GT(before, 0) << "the first entry was not shown selected before the right click";
    EXPECT_GT(second, 0) << "the right-clicked entry is not shown selected while the menu shows";
    EXPECT_EQ(first, 0) << "the entry selected before still shows selected while the menu shows";
}

} // namespace context_menu_paint
