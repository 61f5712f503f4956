// The Layers pane with the real mouse and keys under a window manager: after a restart with
// the pane shown it holds its tool bar and rows, the current layer's highlighted, even under Tip
// of the Day; only the chosen row is highlighted, and F2 edits the name as the row shows it; a
// dragged row stays the chosen layer; Alt+Up moves the page's layer with its row.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Named, as the unity batches join test files.
namespace layers_desktop {

using LayersDesktopRoadTest = e2e::DesktopInputRoadTest;

// The pane's tool bar and rows in the main window, as the Layers pane lays them out.
constexpr int kToolBarY = 134, kAddLayerX = e2e::kPaneLeft + 18;
constexpr int kRowNameX = e2e::kPaneLeft + 100, kRowEndX = e2e::kPaneLeft + 250, kFirstRow = 159, kRowHeight = 16;
int RowY(int row) { return kFirstRow + row * kRowHeight; }

// The pane as the X server shows it: the tool bar, the names of the two standard rows, and the
// current layer's row (the first) highlighted.
bool ToolBarShown(const QImage& shot) { return e2e::DarkIn(shot, QRect(e2e::kPaneLeft + 8, kToolBarY - 6, 80, 12)); }
bool RowShown(const QImage& shot, int row) { return e2e::DarkIn(shot, QRect(kRowNameX - 20, RowY(row) - 5, 120, 10)); }
bool RowHighlighted(const QImage& shot, int row) { return qGray(shot.pixel(kRowEndX, RowY(row))) < 160; }

TEST_F(LayersDesktopRoadTest, AfterARestartWithThePaneShownItHoldsItsBarAndRows)
{
    Play("wait 300\n" + e2e::Menu(e2e::kNew) + "menu 60441\nwait 300\nanswer 7\nquit\n");
    QImage shown;
    PlayWatched("windows\nsync\nanswer 7\nquit\n",
                e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
                    ASSERT_TRUE(main);
                    ASSERT_TRUE(e2e::WaitUntilActive(main->id, "the main window"));
                    e2e::XDo("key ctrl+n");
                    shown = e2e::WaitUntilShown(
                        main->id,
                        [](const QImage& shot) {
                            return ToolBarShown(shot) && RowShown(shot, 0) && RowShown(shot, 1) &&
                                   RowHighlighted(shot, 0);
                        },
                        "the Layers pane's tool bar and rows, the current one highlighted");
                }));
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(ToolBarShown(shown)) << "the tool bar";
    for (int row : {0, 1})
        EXPECT_TRUE(RowShown(shown, row)) << "row " << row;
    EXPECT_TRUE(RowHighlighted(shown, 0)) << "the current layer's row";
    EXPECT_FALSE(RowHighlighted(shown, 1));
}

// The first shown window whose title matches `title` (a regular expression), as the display
// lists it; 0 when there is none.
unsigned long ShownWindowTitled(const std::string& title)
{
    const std::string found =
        e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool search --onlyvisible --name '" + title + "' 2>/dev/null");
    return found.empty() ? 0 : std::stoul(found);
}

// Tip of the Day, open at start-up before the script plays, keeps the program from being idle:
// the pane shown again at a restart holds its bar and rows under it all the same.
TEST_F(LayersDesktopRoadTest, AfterARestartThePaneHoldsItsRowsWhileTheTipOfTheDayShows)
{
    // The page saved comes back at the restart, the pane beside it.
    Play("wait 300\n" + e2e::Menu(e2e::kNew) + "menu 60441\nwait 300\n" + Save("page.trn") + "quit\n");
    const std::string settings = Path("config/Korvane/Vantrel Q8.ini");
    std::string text = e2e::Contents(settings);
    const size_t tips = text.find("StartUp=0");
    ASSERT_NE(tips, std::string::npos) << text;
    std::ofstream(settings) << text.replace(tips, 9, "StartUp=1");
    bool looked = false;
    QImage shown;
    const e2e::Run run = e2e::RunProgramWatched(VANTREL_PROGRAM, "quit\n", home, [&](const std::string&) {
        if (std::exchange(looked, true))
            return;
        unsigned long tip = 0, main = 0;
        ASSERT_TRUE(e2e::WaitUntil([&] { return (tip = ShownWindowTitled("^Tip of the Day$")) != 0; }, "Tip of the Day"));
        ASSERT_TRUE(e2e::WaitUntil([&] { return (main = ShownWindowTitled("^Vantrel Q8")) != 0; }, "the main window"));
        shown = e2e::WaitUntilShown(
            main, [](const QImage& shot) { return ToolBarShown(shot) && RowShown(shot, 0) && RowHighlighted(shot, 0); },
            "the Layers pane's tool bar and rows under Tip of the Day");
        // The tip closed, the script plays.
        ASSERT_TRUE(e2e::WaitUntilActive(tip, "Tip of the Day"));
        e2e::XDo("key Escape");
    });
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(ToolBarShown(shown)) << "the tool bar";
    EXPECT_TRUE(RowShown(shown, 0) && RowShown(shown, 1)) << "the rows";
    EXPECT_TRUE(RowHighlighted(shown, 0)) << "the current layer's row";
}

// Two layers added and the second row chosen with the real mouse: that row alone is
// highlighted, and F2 on the third shows its name as the row does.
TEST_F(LayersDesktopRoadTest, OnlyTheChosenRowIsHighlightedAndF2EditsTheShownName)
{
    const std::string shot = Path("rows.png"), box = Path("box.txt");
    const std::string add = "click main " + e2e::At(kAddLayerX, kToolBarY) + "\nwait 300\n";
    const std::string script = "wait 300\n" + e2e::Menu(e2e::kNew) + "menu 60441\nwait 300\n" + add + add +
                               "windows\nsync\nscreenshot " + shot + "\nwindows\nsync\nkey ctrl+c\n"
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

// Layer4, dragged above Layer2 with the real mouse, stays the chosen row, and the rectangle
// drawn next goes to it.
TEST_F(LayersDesktopRoadTest, ADraggedLayerStaysTheChosenOneAndTakesTheNextDrawing)
{
    const std::string shot = Path("dragged.png");
    const std::string add = "click main " + e2e::At(kAddLayerX, kToolBarY) + "\nwait 300\n";
    Play("wait 300\n" + e2e::Menu(e2e::kNew) + "menu 60441\nwait 300\n" + add + add + add + "xdrag main " +
         e2e::At(kRowNameX, RowY(4)) + " " + e2e::At(kRowNameX, RowY(2)) + "\nwait 500\nscreenshot " + shot + "\nmenu " +
         std::to_string(CMyView::ToolRectangle) + "\ndrag view 60 60 160 120\nwait 300\n" + Save("dragged.trn") +
         "quit\n");
    const QImage picture(QString::fromStdString(shot));
    ASSERT_FALSE(picture.isNull());
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(qGray(picture.pixel(kRowEndX, RowY(row))) < 160, row == 2) << "row " << row << " highlighted";

    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("dragged.trn"), reader));
    ASSERT_TRUE(reader.GetPageObject());
    const CLayerFmt* layers = reader.GetPageObject()->GetLayerList();
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->GetSize(), 5);
    EXPECT_EQ(layers->GetLayerItem(2)->m_name, CString("<Layer>4")) << "the rows' order";
    ASSERT_EQ(reader.GetObjects().GetSize(), 1);
    EXPECT_EQ(reader.GetObjectAtIndex(0)->LayerID, layers->GetLayerItem(2)->GetId()) << "drawn on the dragged layer";
}

// Layer3, chosen with the real mouse and moved up with Alt+Up, is above Layer2 on the page too:
// the rectangle drawn next goes to it, and the page keeps the order the rows show.
TEST_F(LayersDesktopRoadTest, AltUpMovesTheChosenLayerUpOnThePage)
{
    const std::string add = "click main " + e2e::At(kAddLayerX, kToolBarY) + "\nwait 300\n";
    Play("wait 300\n" + e2e::Menu(e2e::kNew) + "menu 60441\nwait 300\n" + add + add + "xclick main " +
         e2e::At(kRowNameX, RowY(3)) + "\nwait 300\nxkey alt+Up\nwait 300\nmenu " + std::to_string(CMyView::ToolRectangle) +
         "\ndrag view 60 60 160 120\nwait 300\n" + Save("moved.trn") + "quit\n");
    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("moved.trn"), reader));
    ASSERT_TRUE(reader.GetPageObject());
    const CLayerFmt* layers = reader.GetPageObject()->GetLayerList();
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->GetSize(), 4);
    EXPECT_EQ(layers->GetLayerItem(2)->m_name, CString("<Layer>3")) << "the rows' order";
    EXPECT_EQ(layers->GetLayerItem(3)->m_name, CString("<Layer>2"));
    ASSERT_EQ(reader.GetObjects().GetSize(), 1);
    EXPECT_EQ(reader.GetObjectAtIndex(0)->LayerID, layers->GetLayerItem(2)->GetId()) << "drawn on the moved layer";
}

} // namespace layers_desktop
