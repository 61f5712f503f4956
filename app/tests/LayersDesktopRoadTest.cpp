// The Layers pane with the real mouse and keys under a window manager: after a restart with
// the pane shown it holds its tool bar and rows at once, only the chosen row is highlighted,
// and F2 edits the name as the row shows it.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace layers_desktop {

using LayersDesktopRoadTest = e2e::DesktopInputRoadTest;

// The pane's tool bar and rows in the main window, as the Layers pane lays them out.
constexpr int kToolBarY = 134, kAddLayerX = e2e::kPaneLeft + 18;
constexpr int kRowNameX = e2e::kPaneLeft + 100, kRowEndX = e2e::kPaneLeft + 250, kFirstRow = 159, kRowHeight = 16;
int RowY(int row) { return kFirstRow + row * kRowHeight; }

TEST_F(LayersDesktopRoadTest, AfterARestartWithThePaneShownItHoldsItsBarAndRows)
{
    Play("wait 300\n" + e2e::Menu(e2e::kNew) + "menu 60441\nwait 300\nanswer 7\nquit\n");
    const std::string shot = Path("restarted.png");
    PlayWatched("wait 500\nwindows\nwait 2000\nscreenshot " + shot + "\nanswer 7\nquit\n",
               e2e::ListingWatch([](size_t, const std::vector<e2e::ShownWindow>&) { e2e::XDo("key ctrl+n"); }));
    const QImage picture(QString::fromStdString(shot));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(e2e::DarkIn(picture, QRect(e2e::kPaneLeft + 8, kToolBarY - 6, 80, 12))) << "the tool bar";
    for (int row : {0, 1})
        EXPECT_TRUE(e2e::DarkIn(picture, QRect(kRowNameX - 20, RowY(row) - 5, 120, 10))) << "row " << row;
}

// Two layers added and the second row chosen with the real mouse: that row alone is
// highlighted, and F2 on the third shows its name as the row does.
TEST_F(LayersDesktopRoadTest, OnlyTheChosenRowIsHighlightedAndF2EditsTheShownName)
{
    const std::string shot = Path("rows.png"), box = Path("box.txt");
    const std::string add = "click main " + e2e::At(kAddLayerX, kToolBarY) + "\nwait 300\n";
    const std::string script = "wait 300\n" + e2e::Menu(e2e::kNew) + "menu 60441\nwait 300\n" + add + add +
                               "windows\nwait 2000\nscreenshot " + shot + "\nwindows\nwait 2000\nkey ctrl+c\n"
                               "clipboard " + box + "\nkey escape\nwait 100\nanswer 7\nquit\n";
    PlayWatched(script, e2e::ListingWatch([](size_t index, const std::vector<e2e::ShownWindow>& windows) {
        e2e::ClickMain(windows, kRowNameX, RowY(index == 0 ? 1 : 2));
        if (index == 1)
            e2e::XDo("key F2");
    }));
    const QImage picture(QString::fromStdString(shot));
    ASSERT_FALSE(picture.isNull());
    const QRgb chosen = picture.pixel(kRowEndX, RowY(1));
    EXPECT_LT(qGray(chosen), 160) << "the chosen row is highlighted";
    for (int row : {0, 2, 3})
        EXPECT_EQ(picture.pixel(kRowEndX, RowY(row)) & 0xFFFFFF, 0xFFFFFFu) << "row " << row;
    EXPECT_EQ(e2e::Contents(box), "Layer2");
}

} // namespace layers_desktop
