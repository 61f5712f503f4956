// A group dragged by one of its members with the real mouse while nothing is selected: the whole
// group moves, and the connector between the members, which is not in the group, stays one
// straight leg between their facing sides, on the screen and in the saved file.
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
#include <optional>
#include <string>
#include <vector>

namespace group_drag {

using GroupDragDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

// The page's top-left corner with its margin guides: found on the screen, it places the view.
const QRect kCorner(0, 0, 60, 60);

// The saved object of that name; an empty one when there is none.
e2e::SavedObject Named(const std::vector<e2e::SavedObject>& objects, const char* code)
{
    for (const e2e::SavedObject& object : objects)
        if (object.code == code)
            return object;
    return {};
}

std::string Text(const std::vector<CPoint>& points)
{
    std::string text;
    for (const CPoint& point : points)
        text += (text.empty() ? "" : " ") + std::to_string(point.x) + "," + std::to_string(point.y);
    return text;
}

std::string Text(const CRect& rect)
{
    return Text(std::vector<CPoint>{rect.TopLeft(), rect.BottomRight()});
}

// Rows of the area that hold a line of `run` dark pixels side by side; the grid's dots stand
// ten apart.
int LineRows(const QImage& shot, const QRect& area, int run)
{
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int dark = 0, longest = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            dark = e2e::Dark(shot, x, y) ? dark + 1 : 0;
            longest = std::max(longest, dark);
        }
        rows += longest >= run;
    }
    return rows;
}

struct Shown {
    bool found = false;
    int legLeft = 0, legRight = 0, above = 0, below = 0;
};

// A (100, 250, 200, 290) and B (300, 250, 400, 290), the connector from A's right middle to B's
// left middle, grouped without it. The drag takes A 30 right and 100 down: the leg then runs
// along y 370 from 230 to 330, its name covering its middle.
TEST_F(GroupDragDesktopRoadTest, AMemberDraggedTakesTheWholeGroupAndTheConnectorBetweenAlong)
{
    const std::string view = Path("view.png");
    const std::string script = "wait 300\n" + Menu(e2e::kNew) + Menu(CMyView::ToolRectangle) +
        "xdrag view 100 250 200 290\nwait 200\n" + Menu(CMyView::ToolRectangle) + "xdrag view 300 250 400 290\nwait 200\n" +
        Menu(CMyView::ToolConnector) + "xdrag view 200 270 300 270\nwait 300\n" +
        "click view 150 260\nwait 200\nclick view 350 260 shift\nwait 200\n" + Menu(e2e::kGroup, 200) +
        "click view 480 450\nwait 200\nxdrag view 150 270 180 370\nwait 300\nsnapshot view " + view +
        "\nwindows\nsync\n" + Save("dragged.trn") + "quit\n";
    Shown shown;
    e2e::ListingWatch watch([&](size_t listing, const std::vector<e2e::ShownWindow>&) {
        if (listing != 0)
            return;
        const QImage screen = e2e::ReadScreen();
        const std::optional<QPoint> origin =
            e2e::FindOnScreen(screen, QImage(QString::fromStdString(view)), kCorner);
        if (!origin)
            return;
        const auto rows = [&](int left, int top, int width, int height) {
            return LineRows(screen, QRect(left, top, width, height).translated(*origin), std::min(width, 30));
        };
        shown = {true, rows(233, 365, 14, 11), rows(314, 365, 14, 11), rows(110, 320, 340, 28),
                 rows(110, 392, 340, 28)};
    });
    Clean(e2e::RunVantrelWatched(script, home, {}, watch, 300));

    const std::vector<e2e::SavedObject> saved = e2e::SavedObjectsIn(Path("dragged.trn"));
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(Text(Named(saved, "Border1").rect), "130,350 230,390") << "the member dragged";
    EXPECT_EQ(Text(Named(saved, "Border2").rect), "330,350 430,390") << "the other member stayed behind";
    const e2e::SavedObject connector = Named(saved, "Connector1");
    EXPECT_EQ(connector.ends, (std::vector<CString>{"Border1", "Border2"}));
    EXPECT_EQ(Text(connector.points), "230,370 330,370") << "the connector left its straight leg";

    ASSERT_TRUE(shown.found) << "the view is not on the screen";
    EXPECT_GE(shown.legLeft, 1) << "no leg leaves A's side on the screen";
    EXPECT_GE(shown.legRight, 1) << "no leg reaches B's side on the screen";
    EXPECT_EQ(shown.above, 0) << "a leg runs above the group on the screen";
    EXPECT_EQ(shown.below, 0) << "a leg runs below the group on the screen";
}

} // namespace group_drag
