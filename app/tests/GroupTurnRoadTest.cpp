// A group turned as a whole in the real program: Rotate Right leaves a group alone, Free Rotate
// turns it by the corner of its frame, and afterwards both members are drawn and taken by clicks
// where they now stand. What the program wrote is read back with its own page reader.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/HyperOb.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace {

using e2e::kNew, e2e::kGroup, e2e::Menu;

constexpr int kTurnFreely = 60548, kTurnRight = 60558;

class GroupTurnRoadTest : public e2e::RoadTest {
protected:
    // The rotation angles of a saved page's objects, top first.
    std::vector<double> AnglesIn(const char* name) const
    {
        std::vector<double> angles;
        CMyView reader;
        if (!e2e::ReadSavedPage(Path(name), reader))
            return {-1000.0};
        for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i)
            angles.push_back(reader.GetObjectAtIndex(i)->GetRotateAngle());
        return angles;
    }
};

// Dark pixels of a border edge in a narrow band; grid dots alone give fewer than ten.
int EdgePixels(const QImage& shot, int left, int top, int right, int bottom)
{
    return e2e::DarkPixels(shot, e2e::Area(left, top, right, bottom), 80);
}

} // namespace

// A (100, 250, 200, 290) and B (300, 250, 400, 290) form a group centred on (250, 270). A
// quarter turn stands A upright around (250, 170) and B around (250, 370).
TEST_F(GroupTurnRoadTest, AGroupTurnsByItsFrameAndBothMembersAreDrawnAndHitWhereTheyStand)
{
    const std::string draw = "wait 300\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) +
                             "drag view 100 250 200 290\nwait 100\n" + Menu(CMyView::ToolRectangle) +
                             "drag view 300 250 400 290\nwait 100\nkey ctrl+a\n" + Menu(kGroup, 100);
    const std::string deselect = "click view 600 470\nwait 150\n";
    const std::string script =
        draw + Menu(kTurnRight, 100) + Save("right.trn") + Menu(kTurnFreely, 100) +
        // From the frame's top-right handle to a quarter turn further round its centre.
        "drag view 403 247 272 422\nwait 200\n" + deselect + deselect + "snapshot view " + Path("turned.png") +
        "\n" + Save("turned.trn") +
        // A click where each member stands now (never inside its old rectangle) takes the group.
        "click view 250 135\nkey delete\nwait 150\n" + Save("hit-a.trn") + "key ctrl+z\nwait 150\n" + deselect +
        "click view 250 405\nkey delete\nwait 150\n" + Save("hit-b.trn") + "answer 7\nquit\n";
    Play(script);

    EXPECT_EQ(AnglesIn("right.trn"), (std::vector<double>{0.0, 0.0})) << "Rotate Right is off for a group";
    const std::vector<double> turned = AnglesIn("turned.trn");
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_NEAR(turned[0], 90.0, 3.0);
    EXPECT_DOUBLE_EQ(turned[1], turned[0]) << "the members turn together";

    const QImage shot(QString::fromStdString(Path("turned.png")));
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(EdgePixels(shot, 224, 130, 237, 210), 40) << "A's left edge, standing";
    EXPECT_GT(EdgePixels(shot, 224, 330, 237, 410), 40) << "B's left edge, standing";
    EXPECT_LT(EdgePixels(shot, 110, 246, 190, 255), 20) << "nothing left where A lay";
    EXPECT_LT(EdgePixels(shot, 310, 246, 390, 255), 20) << "nothing left where B lay";

    EXPECT_EQ(e2e::ClassesIn(Path("hit-a.trn")).size(), 0u) << "a click on A took the group";
    EXPECT_EQ(e2e::ClassesIn(Path("hit-b.trn")).size(), 0u) << "a click on B took the group";
}
