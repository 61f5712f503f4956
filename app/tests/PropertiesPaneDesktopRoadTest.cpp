// The Properties and Layers panes under a window manager, with the real mouse and keys: after a
// point of a figure is dragged in Edit Points mode the pane shows the new frame, and an edit of
// another row keeps the figure as dragged; a value a pane refuses shows its message box once,
// however the edit ends, and the box is answered at the display.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace properties_desktop {

using e2e::At, e2e::kNew, e2e::kProperties, e2e::Menu;
using PropertiesPaneDesktopRoadTest = e2e::DesktopInputRoadTest;

constexpr int kEditPoints = 60597;
constexpr int kLayersPane = 60441;

// Value cells of the pane's rows while one object is selected, and a row's name.
constexpr int kValueX = 870, kNameX = e2e::kPaneLeft + 45;
constexpr int kRowHeight = 19, kCodeY = 184, kLeftY = kCodeY + kRowHeight, kTopY = kCodeY + 3 * kRowHeight,
              kBottomY = kCodeY + 4 * kRowHeight, kToolTipY = kCodeY + 5 * kRowHeight;
// The Layers pane's Add button and its rows' names: the two standard layers, then the added one.
const std::string kAddLayer = At(e2e::kPaneLeft + 18, 134);
constexpr int kLayerNameX = e2e::kPaneLeft + 100, kFirstLayerY = 159, kLayerHeight = 16;

// A row's value cell on the program's picture of its main window.
QRect ValueCell(int y) { return QRect(kValueX - 20, y - 7, 120, 14); }
// Where a row's value text stands, within the lines and the bar around its cell.
QRect ValueText(int y) { return QRect(e2e::kPaneLeft + 150, y - 6, 120, 12); }

// The figure's end point dragged down with the real mouse in Edit Points mode: the pane shows the
// new frame, and a tool tip typed into its row then changes the tool tip alone.
TEST_F(PropertiesPaneDesktopRoadTest, AfterEditPointsThePaneShowsTheNewFrameAndAnEditKeepsTheFigure)
{
    const std::string dragged = Path("dragged.png"), again = Path("again.png");
    Play("xactivate main\n" + Menu(kNew) + Menu(CMyView::ToolPolyline) +
         "drag view 100 100 150 160\nmove view 300 100\nclick view 300 100\nkey escape\nclick view 300 100\n" +
         Menu(kProperties) + Menu(kEditPoints) + "xdrag view 300 100 300 230\nxdblclick main " +
         At(kValueX, kToolTipY) + "\nwaitfocus Edit\nsnapshot main " + dragged + "\n" + Save("dragged.trn") +
         "xtype kite\nxkey return\nwaitfocus ListBox\n" + Save("tagged.trn") + Menu(kEditPoints) +
         "click view 500 400\nclick view 300 230\nsnapshot main " + again + "\nanswer 7\nquit\n");
    const std::vector<e2e::SavedObject> before = e2e::SavedObjectsIn(Path("dragged.trn"));
    const std::vector<e2e::SavedObject> after = e2e::SavedObjectsIn(Path("tagged.trn"));
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_GT(before[0].rect.bottom, 200) << "the drag moved the end point down";
    EXPECT_EQ(after[0].rect, before[0].rect) << "the edit of another row changed the figure's frame";
    const QImage shown(QString::fromStdString(dragged)), reselected(QString::fromStdString(again));
    ASSERT_FALSE(shown.isNull() || reselected.isNull());
    EXPECT_EQ(shown.copy(ValueCell(kBottomY)), reselected.copy(ValueCell(kBottomY)))
        << "the pane kept the Bottom it showed before the drag";
}

std::vector<LONG> LeftsIn(const std::string& path)
{
    std::vector<LONG> lefts;
    for (const e2e::SavedObject& object : e2e::SavedObjectsIn(path))
        lefts.push_back(object.rect.left);
    return lefts;
}

// Every box selected with the real Ctrl+A: the pane shows the rows they share, blank where their
// values differ; a Left typed into its row goes to every box, and Ctrl+Z takes it back from all.
TEST_F(PropertiesPaneDesktopRoadTest, AllBoxesSelectedByCtrlAShareTheirRowsAndAnEdit)
{
    const std::string shown = Path("shown.png");
    std::string boxes;
    for (int left : {70, 200, 330})
        boxes += Menu(CMyView::ToolRectangle) + "drag view " + At(left, 70) + " " + At(left + 60, 130) + "\n";
    Play("xactivate main\n" + Menu(kNew) + boxes + Menu(kProperties) + Save("drawn.trn") +
         "xclick view 500 400\nxkey ctrl+a\nsnapshot main " + shown + "\nxdblclick main " + At(kValueX, kLeftY) +
         "\nwaitfocus Edit\nxkey ctrl+a\nxtype 50\nxkey return\nwaitfocus ListBox\n" + Save("moved.trn") +
         "xclick view 500 400\nxkey ctrl+z\n" + Save("undone.trn") + "answer 7\nquit\n");
    const std::vector<LONG> drawn = LeftsIn(Path("drawn.trn"));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(LeftsIn(Path("moved.trn")), std::vector<LONG>(3, 50)) << "the edit went to every box";
    EXPECT_EQ(LeftsIn(Path("undone.trn")), drawn) << "Ctrl+Z took it back from every box";
    const QImage pane(QString::fromStdString(shown));
    ASSERT_FALSE(pane.isNull());
    EXPECT_FALSE(e2e::DarkIn(pane, ValueText(kLeftY))) << "the boxes' Lefts differ: the cell is blank";
    EXPECT_TRUE(e2e::DarkIn(pane, ValueText(kTopY))) << "the boxes share their Top";
}

// A value refused while its edit ends shows one box, answered at the display. Each refusal is
// played with three endings of the edit in a row: Enter, Tab or a click on another row, a click on
// another row or below the rows.
struct Refusal {
    const char* name;
    std::string setUp; // the pane open, the row about to be edited
    // The in-place edit opened on the row before each ending (the pointer moves each time: the X
    // tools wait for it to arrive).
    std::string openEdit[3];
    std::string typed;
    std::string endings[3];
    const char* message;
};

std::string EndOnce(const Refusal& r, int ending)
{
    return r.openEdit[ending] + "waitfocus Edit\nxkey ctrl+a\nxtype " + r.typed + "\nlivebox\n" + r.endings[ending] +
           "\nboxanswered\n";
}

TEST_F(PropertiesPaneDesktopRoadTest, ARefusedValueShowsItsBoxOnceHoweverTheEditEnds)
{
    const std::string twoBoxes = Menu(kNew) + Menu(CMyView::ToolRectangle) + "drag view 70 70 130 130\n" +
                                 Menu(CMyView::ToolRectangle) + "drag view 200 70 260 130\nclick view 230 100\n" +
                                 Menu(kProperties);
    const auto cell = [](const char* click, int x, int y) { return std::string(click) + " main " + At(x, y) + "\n"; };
    const auto layerRow = [](int x) { return "xdblclick main " + At(x, kFirstLayerY + 2 * kLayerHeight) + "\n"; };
    const std::string otherName[] = {"xclick main " + At(kNameX, kLeftY), "xclick main " + At(kNameX, kCodeY)};
    const Refusal refusals[] = {
        {"code taken", twoBoxes,
         {cell("xdblclick", kValueX, kCodeY), cell("xdblclick", kValueX + 12, kCodeY),
          cell("xdblclick", kValueX + 24, kCodeY)},
         "Border1", {"xkey return", "xkey tab", otherName[0]}, "box: (Object Code) \"Border1\" already in use or reserved."},
        {"outside the limits", twoBoxes,
         {cell("xclick", kValueX, kLeftY), cell("xdblclick", kValueX + 12, kLeftY),
          cell("xdblclick", kValueX + 24, kLeftY)},
         "99999", {"xkey return", "xkey tab", otherName[1]}, "box: Please enter an integer between 0 and "},
        {"layer name taken", Menu(kNew) + Menu(kLayersPane) + "xclick main " + kAddLayer + "\n",
         {layerRow(kLayerNameX), layerRow(kLayerNameX + 10), layerRow(kLayerNameX + 20)}, "Standard",
         {"xkey return", "xclick main " + At(kLayerNameX, kFirstLayerY), "xclick main " + At(kLayerNameX, 400)},
         "box: Standard already created!"},
    };
    for (const Refusal& r : refusals) {
        const e2e::Run run = PlayWatched("xactivate main\n" + r.setUp + EndOnce(r, 0) + EndOnce(r, 1) + EndOnce(r, 2) +
                                             "answer 7\nquit\n",
                                         e2e::BoxAnswerer(r.message, "Return"));
        EXPECT_EQ(e2e::Count(run.log, r.message), 3u) << r.name << "\n" << run.log;
    }
}

} // namespace properties_desktop
