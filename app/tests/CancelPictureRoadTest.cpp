// Cancel in the Edit Bitmap dialog that a new picture or shape opens takes the insertion back:
// nothing is left on the page or selected, no undo step is added and the document stays
// unchanged, whichever way the dialog was opened.
#include "app/tests/Commands.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/HyperView.h"
#include "View/MyView.h"
#include "objects/HyperOb.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

using e2e::Menu, e2e::kHandle;

constexpr const char* kCancelBitmap = "click dialog 334 49\nwait 300\n";

struct Opening {
    const char* name;
    std::string steps; // up to the Edit Bitmap dialog being open
};

class CancelPictureRoadTest : public e2e::RoadTest, public ::testing::WithParamInterface<Opening> {};

} // namespace

TEST_P(CancelPictureRoadTest, CancelLeavesNoObjectNoUndoStepAndNoChange)
{
    const std::string open = GetParam().steps + "wait 300\n";
    // A rectangle first: the undo that follows the cancel must take it, not an empty step.
    const e2e::Run run = Play("wait 300\n" + Menu(57600) + Menu(CMyView::ToolRectangle) +
                              "drag view 300 250 400 330\nwait 100\n" + open + kCancelBitmap +
                              "snapshot view " +
                              Path("page.png") + "\n" + Save("cancelled.trn") + "key ctrl+z\nwait 100\n" +
                              Save("undone.trn") + open + kCancelBitmap + Menu(57602) + "wait 300\nquit\n");

    EXPECT_EQ(e2e::ClassesIn(Path("cancelled.trn")), std::vector<CString>{CString("CBorderGen")});
    EXPECT_TRUE(e2e::ClassesIn(Path("undone.trn")).empty()) << "the undo took the rectangle";
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << "closing asks nothing: " << run.log;
    const QImage page(QString::fromStdString(Path("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(e2e::BoxOf(page, kHandle).Empty()) << "no handles: nothing is selected";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayIn, CancelPictureRoadTest,
    ::testing::Values(Opening{"GraphicsCommand", Menu(CHyperView::CmdGraphics)},
                      Opening{"BitmapToolClick", Menu(CMyView::ToolBitmap) + "click view 120 120\n"},
                      Opening{"BitmapToolDrag", Menu(CMyView::ToolBitmap) + "drag view 100 100 220 180\n"},
                      Opening{"GraphicToolDrag", Menu(CMyView::ToolGraphic) + "drag view 100 100 220 180\n"}),
    [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });
