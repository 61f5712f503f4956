// Align moves a box that a line and a connector are attached to, drawn and selected with the
// real mouse: the line's end goes with the box and stays attached, the connector is routed again
// from where the box stands, and the screen shows what a full repaint shows.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/ScreenReading.h"

#include "View/MyView.h"
#include "objects/kinds/ConnectOb.h"
#include "objects/kinds/LineOb.h"

#include <gtest/gtest.h>

#include <QRect>

#include <optional>
#include <string>
#include <vector>

namespace align_follow {

using AlignFollowDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

constexpr int kAlignTop = 60419;
const QRect kCorner(0, 0, 60, 60);

struct SavedEnds {
    bool read = false;
    CString lineEnd;
    CPoint lineEndPoint;
    std::vector<CPoint> path;
};

// The line's end at the box (its second, drawn last) and the connector's path.
SavedEnds ReadEnds(const std::string& file)
{
    SavedEnds saved;
    CMyView reader;
    saved.read = e2e::ReadSavedPage(file, reader);
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i) {
        CHyperOb* object = reader.GetObjectAtIndex(i);
        if (auto* connector = dynamic_cast<CConnectOb*>(object)) {
            for (int p = 0; p < connector->GetNumberOfPoints(); ++p)
                saved.path.push_back(connector->GetPoint(p));
        } else if (auto* line = dynamic_cast<CLineOb*>(object)) {
            const BOOL first = line->m_ends.m_ends[0].code.IsEmpty();
            saved.lineEnd = line->m_ends.m_ends[first ? 1 : 0].code;
            saved.lineEndPoint = first ? line->m_ends.GetEndPoint() : line->m_ends.GetStartPoint();
        }
    }
    return saved;
}

bool EveryLegIsStraight(const std::vector<CPoint>& path)
{
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i].x != path[i - 1].x && path[i].y != path[i - 1].y)
            return false;
    return true;
}

// A (40, 300, 120, 340) holds the line at its bottom middle and the connector to C (360, 300,
// 440, 340) at its right middle; B (200, 150, 280, 190), clicked first and A added with Shift,
// is the current object, the one the others align to.
TEST_F(AlignFollowDesktopRoadTest, AnAlignedBoxKeepsItsLineAndItsConnectorIsRoutedAgain)
{
    const std::string view = Path("view.png");
    const std::string script =
        "wait 300\n" + Menu(e2e::kNew) + Menu(CMyView::ToolRectangle) + "xdrag view 40 300 120 340\nwait 200\n" +
        Menu(CMyView::ToolRectangle) + "xdrag view 360 300 440 340\nwait 200\n" + Menu(CMyView::ToolConnector) +
        "xdrag view 120 320 360 320\nwait 300\n" + Menu(CHyperView::ToolLine) + "xdrag view 80 420 80 341\nwait 300\n" +
        Menu(CMyView::ToolRectangle) + "xdrag view 200 150 280 190\nwait 200\n" + Menu(CHyperView::ToolSelect) +
        "xclick view 240 170\nwait 300\nclick view 60 320 shift\nwait 300\n" + Save("drawn.trn") + Menu(kAlignTop, 300) +
        "windows\nsync\nredraw\nwait 300\nsnapshot view " + view + "\nwindows\nsync\n" + Save("aligned.trn") +
        "xdrag view 80 175 80 255\nwait 300\n" + Save("dragged.trn") + "quit\n";
    e2e::RepaintComparison screens(
        1, [&](size_t) { return view; }, kCorner);
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) { screens(listing); });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch, 300));

    const SavedEnds drawn = ReadEnds(Path("drawn.trn"));
    ASSERT_TRUE(drawn.read);
    ASSERT_EQ(drawn.lineEnd, CString("Border1")) << "the line was drawn onto A";
    ASSERT_EQ(drawn.path, (std::vector<CPoint> {{120, 320}, {360, 320}})) << "the connector was drawn";

    const SavedEnds aligned = ReadEnds(Path("aligned.trn"));
    ASSERT_TRUE(aligned.read);
    EXPECT_EQ(aligned.lineEnd, CString("Border1")) << "the line let go of A";
    EXPECT_EQ(aligned.lineEndPoint, CPoint(80, 190)) << "the line's end stayed behind";
    ASSERT_GE(aligned.path.size(), 2u);
    EXPECT_EQ(aligned.path.front(), CPoint(120, 170)) << "the connector's end went with A";
    EXPECT_EQ(aligned.path.back(), CPoint(360, 320));
    EXPECT_TRUE(EveryLegIsStraight(aligned.path)) << "the connector kept its old path";

    const SavedEnds dragged = ReadEnds(Path("dragged.trn"));
    EXPECT_EQ(dragged.lineEnd, CString("Border1")) << "a drag after the Align leaves the line behind";
    EXPECT_EQ(dragged.lineEndPoint, CPoint(80, 270));

    const std::optional<QRect>& stale = screens.Stale(0);
    ASSERT_TRUE(stale) << "the view is not on the screen";
    EXPECT_TRUE(stale->isEmpty()) << "the screen differs from a full repaint in (" << stale->left() << ", "
                                  << stale->top() << ") - (" << stale->right() << ", " << stale->bottom()
                                  << ") of the view";
}

} // namespace align_follow
