// Values a user gives objects in the Properties pane: sides kept on the page, a side moved with
// nothing left of it where it stood, a grouped member without the fields its group decides, and
// defaults saved for the next new object.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/HyperOb.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using e2e::kNew, e2e::kProperties, e2e::kGroup, e2e::kSaveAs;

class ObjectValuesRoadTest : public e2e::RoadTest {};

const std::string kStart = "wait 300\nmenu " + std::to_string(kNew) + "\n";
const std::string kRectangle = "menu " + std::to_string(CMyView::ToolRectangle) + "\n";
// The pane for the rectangle at view (100, 100).
const std::string kShowFirst = "click view 100 100\nmenu " + std::to_string(kProperties) + "\nwait 400\n";
// The value cells of a rectangle's Left and Line width rows in the docked pane.
constexpr const char* kLeftValue = "800 202";
constexpr const char* kLineWidthValue = "800 468";

using Saved = e2e::SavedObject;

TEST_F(ObjectValuesRoadTest, ALeftBeyondThePageIsRefusedAndTheRectangleStays)
{
    const e2e::Run run = Play(kStart + kRectangle + "drag view 60 60 200 140\nwait 100\n" + kShowFirst + "click main " +
                              kLeftValue + "\nwait 200\ntype 50000\nkey return\nwait 300\n" + Save("left.trn") +
                              "answer 7\nquit\n");
    EXPECT_NE(run.log.find("box: Please enter an integer between 0 and"), std::string::npos) << run.log;
    const std::vector<Saved> objects = e2e::SavedObjectsIn(Path("left.trn"));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].rect, CRect(60, 60, 200, 140));
}

// A Left typed in the pane moves the rectangle's left side in: the strip it leaves is painted again,
// with no trace of the old side or of its handles.
TEST_F(ObjectValuesRoadTest, ANewLeftLeavesNothingOfTheOldSideOnThePage)
{
    const std::string shot = Path("moved.png");
    Play(kStart + kRectangle + "drag view 60 60 200 140\nwait 100\n" + kShowFirst + "click main " +
         kLeftValue + "\nwait 200\ntype 120\nkey return\nwait 300\nsnapshot view " + shot +
         "\nanswer 7\nquit\n");
    const QImage view(QString::fromStdString(shot));
    ASSERT_FALSE(view.isNull());
    // The strip shows the bare grid, as the page does the same grid steps further right.
    const QRect left(52, 52, 64, 96);
    EXPECT_EQ(view.copy(left), view.copy(left.translated(200, 0))) << "the strip the rectangle left";
    EXPECT_GT(e2e::DarkPixels(view, QRect(118, 70, 5, 60), 80), 50) << "the new left side";
}

// The second row of a grouped member's grid is the one that follows the coordinates, tool tip
// and URL in an ungrouped rectangle's: they are the group's to decide.
TEST_F(ObjectValuesRoadTest, AGroupedMemberListsNoCoordinates)
{
    const std::string alone = Path("alone.png"), grouped = Path("grouped.png");
    Play(kStart + kRectangle + "drag view 60 60 200 140\nwait 100\n" + kRectangle +
         "drag view 260 60 360 140\nwait 100\n" + kShowFirst + "snapshot main " + alone + "\n" +
         "drag view 30 30 420 200\nwait 200\nmenu " + std::to_string(kGroup) + "\nwait 200\n" +
         "click view 400 300\nclick view 100 100\nwait 400\nclick main 858 139\nwait 300\nkey up\nkey return\nwait 300\nsnapshot main " + grouped + "\nanswer 7\nquit\n");
    const QImage before(QString::fromStdString(alone)), after(QString::fromStdString(grouped));
    ASSERT_FALSE(before.isNull() || after.isNull());
    const int rowHeight = 19, second = 194, background = second + 6 * rowHeight;
    const QRect secondRow(612, second, 290, rowHeight - 1);
    EXPECT_EQ(after.copy(secondRow), before.copy(secondRow.translated(0, background - second)))
        << "the grouped member's second row is not Background Colour";
    EXPECT_NE(before.copy(secondRow), before.copy(secondRow.translated(0, background - second)));
}

TEST_F(ObjectValuesRoadTest, SavedDefaultsLiveInTheDataFolderAndReachTheNextRectangle)
{
    const e2e::Run run = Play(kStart + kRectangle + "drag view 60 60 200 140\nwait 100\n" + kShowFirst + "click main " +
         kLineWidthValue + "\nwait 200\ntype 3\nkey return\nwait 300\npick 27676\nrclick main " + kLineWidthValue +
         "\nwait 300\n" + kRectangle + "drag view 260 60 360 140\nwait 200\n" + Save("defaults.trn") +
         "answer 7\nquit\n");
    EXPECT_TRUE(std::filesystem::exists(Path("data/Korvane/Vantrel Q8/Objects/Border.Gen"))) << run.log;
    const std::vector<Saved> objects = e2e::SavedObjectsIn(Path("defaults.trn"));
    ASSERT_EQ(objects.size(), 2u);
    for (const Saved& object : objects)
        EXPECT_EQ(object.penWidth, 3);
}

} // namespace
