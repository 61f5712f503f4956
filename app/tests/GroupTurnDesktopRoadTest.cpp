// Two rectangles joined by a connector and grouped, turned in Free Rotate by the real mouse: the
// connector stays, attached to both and following them, one Undo takes the turn back, and the
// screen shows what a full repaint shows, no handle marks left behind. (A group that holds the
// connector is not turned freely: not all its members can turn.)
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace group_turn {

using GroupTurnDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

constexpr int kFreeRotate = 60548;
// The page's top-left corner with its margin guides: found on the screen, it places the view.
const QRect kCorner(0, 0, 60, 60);

struct SavedTurn {
    bool read = false;
    std::vector<double> angles;
    // The boxes' frames by name.
    std::map<std::string, CRect> frames;
    CString start, end;
    std::vector<CPoint> path;
};

SavedTurn ReadTurn(const std::string& file)
{
    SavedTurn saved;
    const std::vector<e2e::SavedObject> objects = e2e::SavedObjectsIn(file);
    saved.read = !objects.empty();
    for (const e2e::SavedObject& object : objects) {
        if (object.ends.empty()) {
            saved.angles.push_back(object.angle);
            saved.frames[static_cast<LPCTSTR>(object.code)] = object.frame;
            continue;
        }
        saved.start = object.ends[0];
        saved.end = object.ends[1];
        saved.path = object.points;
    }
    return saved;
}

// A (100, 250, 200, 290) and B (300, 250, 400, 290), the connector from A's right middle to B's
// left middle. The group's frame is theirs: its top-right handle is dragged a quarter turn round.
TEST_F(GroupTurnDesktopRoadTest, AConnectorBetweenTurnedMembersStaysAndNoHandleMarkIsLeft)
{
    const std::string view = Path("view.png");
    // Ctrl+A takes the connector too; a Shift-click on it leaves it out of the group.
    const std::string script =
        "wait 300\n" + Menu(e2e::kNew) + Menu(CMyView::ToolRectangle) + "xdrag view 100 250 200 290\nwait 200\n" +
        Menu(CMyView::ToolRectangle) + "xdrag view 300 250 400 290\nwait 200\n" + Menu(CMyView::ToolConnector) +
        "xdrag view 200 270 300 270\nwait 300\nxkey ctrl+a\nwait 200\nclick view 250 270 shift\nwait 200\n" +
        Menu(e2e::kGroup, 200) + Save("grouped.trn") + Menu(kFreeRotate, 200) +
        "xdrag view 403 247 272 422\nwait 300\nwindows\nsync\nredraw\nwait 300\nsnapshot view " + view +
        "\nwindows\nsync\n" + Save("turned.trn") + "xkey ctrl+z\nwait 300\n" + Save("undone.trn") + "quit\n";
    e2e::RepaintComparison screens(1, [&](size_t) { return view; }, kCorner);
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) { screens(listing); });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch, 300));

    const SavedTurn grouped = ReadTurn(Path("grouped.trn"));
    ASSERT_TRUE(grouped.read);
    ASSERT_EQ(grouped.path, (std::vector<CPoint>{{200, 270}, {300, 270}})) << "the connector was drawn";

    const SavedTurn turned = ReadTurn(Path("turned.trn"));
    ASSERT_TRUE(turned.read);
    ASSERT_EQ(turned.angles.size(), 2u);
    EXPECT_NEAR(turned.angles[0], 90.0, 3.0) << "the group turned";
    EXPECT_EQ(turned.start, CString("Border1")) << "the connector is gone or let go of A";
    EXPECT_EQ(turned.end, CString("Border2")) << "the connector is gone or let go of B";
    ASSERT_GE(turned.path.size(), 2u);
    // A stands above the group's centre (250, 270) and B below it: the ends face each other.
    EXPECT_NEAR(turned.path.front().x, 250, 3) << "A's end went with A";
    EXPECT_NEAR(turned.path.back().x, 250, 3) << "B's end went with B";
    EXPECT_LT(turned.path.front().y, turned.path.back().y);

    const SavedTurn undone = ReadTurn(Path("undone.trn"));
    EXPECT_EQ(undone.angles, grouped.angles) << "one Undo takes the turn back";
    EXPECT_EQ(undone.path, grouped.path) << "one Undo takes the turn back";

    EXPECT_EQ(screens.Fault(0), "");
}

std::string Rectangle(int left, int top, int right, int bottom)
{
    return Menu(CMyView::ToolRectangle) + "drag view " + std::to_string(left) + " " + std::to_string(top) + " " +
           std::to_string(right) + " " + std::to_string(bottom) + "\nwait 100\n";
}

// A (100, 250, 200, 290) and B (300, 250, 400, 290) grouped; their frame's top-right handle is
// at (403, 247).
std::string Grouped()
{
    return Rectangle(100, 250, 200, 290) + Rectangle(300, 250, 400, 290) + "drag view 60 200 450 340\nwait 200\n" +
           Menu(e2e::kGroup, 200);
}

// A (60, 150, 140, 180) and B (220, 210, 300, 240) grouped, with a connector from B to a box C
// below the group, all within the view. No member reaches the frame's top-right and bottom-left
// corners nor the middles of its sides. The frame's top-right handle is at (303, 147), its
// bottom-right one at (303, 243).
std::string GroupedApart()
{
    return Rectangle(60, 150, 140, 180) + Rectangle(220, 210, 300, 240) + Rectangle(310, 300, 380, 340) +
           Menu(CMyView::ToolConnector) + "xdrag view 300 225 345 300\nwait 300\nclick view 100 165\nwait 200\n" +
           "click view 260 225 shift\nwait 200\n" + Menu(e2e::kGroup, 200);
}

const std::string kQuarterTurn = Menu(kFreeRotate, 200) + "xdrag view 403 247 272 422\nwait 300\n";
const std::string kApartQuarterTurn = Menu(kFreeRotate, 200) + "xdrag view 303 147 228 318\nwait 300\n";

// Both members of the group turned a quarter round.
bool TurnedTogether(const SavedTurn& saved)
{
    return std::count_if(saved.angles.begin(), saved.angles.end(), [](double a) { return std::abs(a - 90.0) < 3.0; }) == 2;
}

// After a group turn and after a group resize by real mouse, with a connector from a member to a
// box outside, the screen shows what a full repaint shows: no handle of the old frame is left.
TEST_F(GroupTurnDesktopRoadTest, AfterAGroupTurnOrResizeTheScreenEqualsAFullRepaint)
{
    const struct {
        const char* name;
        std::string steps;
    } cases[] = {
        {"a group turned", GroupedApart() + kApartQuarterTurn},
        {"a group made smaller", GroupedApart() + "xdrag view 303 243 253 223\nwait 300\n"},
    };
    const auto view = [this](size_t i) { return Path("view" + std::to_string(i) + ".png"); };
    const auto page = [](size_t i) { return "page" + std::to_string(i) + ".trn"; };
    std::string script = "wait 300\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        script += Menu(e2e::kNew) + cases[i].steps + "windows\nsync\nredraw\nwait 300\nsnapshot view " + view(i) +
                  "\nwindows\nsync\n" + Save(page(i).c_str()) + Menu(e2e::kClose, 300);
    e2e::RepaintComparison screens(std::size(cases), view, kCorner);
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) { screens(listing); });
    Clean(e2e::RunVantrelWatched(script + "quit\n", home, {}, watch, 300));
    EXPECT_TRUE(TurnedTogether(ReadTurn(Path(page(0))))) << "the group did not turn";
    const std::map<std::string, CRect> resized = ReadTurn(Path(page(1))).frames;
    ASSERT_EQ(resized.count("Border1"), 1u);
    EXPECT_NE(resized.at("Border1"), CRect(60, 150, 140, 180)) << "A was not scaled with the group";
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(screens.Fault(i), "") << cases[i].name;
}

// Escape after a group turn ends Free Rotate and clears the selection, as a click on the empty
// page does: the screen shows no handle.
TEST_F(GroupTurnDesktopRoadTest, EscapeAfterAGroupTurnLeavesNoHandleOnTheScreen)
{
    const std::string view = Path("view.png");
    const std::string script = "wait 300\n" + Menu(e2e::kNew) + GroupedApart() + kApartQuarterTurn + Save("turned.trn") +
                               "xkey Escape\nwait 300\nwindows\nsync\nredraw\nwait 300\nsnapshot view " + view +
                               "\nwindows\nsync\nquit\n";
    e2e::RepaintComparison screens(1, [&](size_t) { return view; }, kCorner);
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) { screens(listing); });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch, 300));
    ASSERT_TRUE(TurnedTogether(ReadTurn(Path("turned.trn")))) << "the group did not turn";
    EXPECT_EQ(screens.Fault(0), "");
    EXPECT_EQ(e2e::CountColour(QImage(QString::fromStdString(view)), e2e::kHandle), 0) << "a handle is shown";
}

// Columns of the screen's area dark over two thirds of its height, as an upright side is; the
// page's grid dots darken a tenth.
int SolidColumns(const QImage& shot, const QRect& area)
{
    int solid = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            dark += e2e::Dark(shot, x, y);
        solid += 3 * dark >= 2 * area.height();
    }
    return solid;
}

// The turned group moved by the Right key and then dragged by a member with the real mouse: its
// turned members are drawn where they stand after each step.
TEST_F(GroupTurnDesktopRoadTest, ATurnedGroupMovedByAKeyOrADragStaysDrawn)
{
    // A stands at (230, 120, 270, 220) after the turn; the drag takes the group 100 to the right.
    // Both of A's long sides run through each band, above and below the marks of its snap points.
    const struct {
        const char* step;
        std::string input;
        int left;
    } steps[] = {{"the Right key", "xkey Right\nwait 300\n", 231},
                 {"a drag", "xdrag view 251 170 351 170\nwait 300\n", 330}};
    const auto view = [this](size_t i) { return Path("view" + std::to_string(i) + ".png"); };
    std::string script = "wait 300\n" + Menu(e2e::kNew) + Grouped() + kQuarterTurn + Menu(kFreeRotate, 200);
    for (size_t i = 0; i < std::size(steps); ++i)
        script += steps[i].input + "snapshot view " + view(i) + "\nwindows\nsync\n";
    std::vector<int> sides(std::size(steps), -1);
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) {
        if (listing >= std::size(steps))
            return;
        const QImage shown = e2e::ReadScreen();
        const QImage picture(QString::fromStdString(view(listing)));
        const std::optional<QPoint> origin = e2e::FindOnScreen(shown, picture, kCorner);
        if (!origin)
            return;
        const int left = steps[listing].left;
        sides[listing] = std::min(SolidColumns(shown, QRect(left - 8, 130, 56, 30).translated(*origin)),
                                  SolidColumns(shown, QRect(left - 8, 180, 56, 30).translated(*origin)));
    });
    Clean(e2e::RunVantrelWatched(script + "answer 7\n" + Menu(e2e::kClose, 300) + "quit\n", home, {}, watch, 300));
    for (size_t i = 0; i < std::size(steps); ++i) {
        ASSERT_GE(sides[i], 0) << steps[i].step << ": the view is not on the screen";
        EXPECT_GE(sides[i], 2) << "after " << steps[i].step << " the turned member is not drawn";
    }
}

} // namespace group_turn
