// Two rectangles joined by a connector and grouped, turned in Free Rotate by the real mouse: the
// connector stays, attached to both and following them, one Undo takes the turn back, and the
// screen shows what a full repaint shows, no handle marks left behind. (A group that holds the
// connector is not turned freely: not all its members can turn.)
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"
#include "objects/kinds/ConnectOb.h"

#include <gtest/gtest.h>

#include <QRect>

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
    CString start, end;
    std::vector<CPoint> path;
};

SavedTurn ReadTurn(const std::string& file)
{
    SavedTurn saved;
    CMyView reader;
    saved.read = e2e::ReadSavedPage(file, reader);
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i) {
        CHyperOb* object = reader.GetObjectAtIndex(i);
        auto* connector = dynamic_cast<CConnectOb*>(object);
        if (!connector) {
            saved.angles.push_back(object->GetRotateAngle());
            continue;
        }
        saved.start = connector->m_ends.m_ends[0].code;
        saved.end = connector->m_ends.m_ends[1].code;
        for (int p = 0; p < connector->GetNumberOfPoints(); ++p)
            saved.path.push_back(connector->GetPoint(p));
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

    const std::optional<QRect>& stale = screens.Stale(0);
    ASSERT_TRUE(stale) << "the view is not on the screen";
    EXPECT_TRUE(stale->isEmpty()) << "the screen differs from a full repaint in (" << stale->left() << ", " << stale->top()
                                  << ") - (" << stale->right() << ", " << stale->bottom() << ") of the view";
}

} // namespace group_turn
