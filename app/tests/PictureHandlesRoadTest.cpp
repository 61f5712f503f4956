// A picture dragged onto the page at a size of its own fits itself to the picture; once the
// user clicks the empty page, none of its selection handles stays behind, at 100 % and zoomed
// in or out.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

namespace {

using e2e::kNew, e2e::kHandle, e2e::kGreen;

// The fill of a selection handle.

class PictureHandlesRoadTest : public e2e::RoadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PictureHandlesRoadTest, NoHandleStaysOnceAPictureDraggedToAnotherSizeIsDeselected)
{
    QImage file(120, 80, QImage::Format_RGB32);
    file.fill(QColor(kGreen));
    ASSERT_TRUE(file.save(QString::fromStdString(Path("Green.bmp")), "BMP"));
    Play("wait 300\nmenu " + std::to_string(kNew) + "\n" + GetParam() + "menu " + std::to_string(CMyView::ToolBitmap) +
         "\ndrag view 100 100 400 330\nwait 300\nfile " + Path("Green.bmp") + "\n" + e2e::kLoadPicture +
         "wait 300\nsnapshot view " + Path("selected.png") + "\nclick view 500 450\nwait 300\nsnapshot view " +
         Path("deselected.png") + "\nanswer 7\nquit\n");
    const QImage selected(QString::fromStdString(Path("selected.png"))),
        deselected(QString::fromStdString(Path("deselected.png")));
    ASSERT_FALSE(selected.isNull());
    ASSERT_FALSE(deselected.isNull());
    const e2e::PixelBox picture = e2e::BoxOf(deselected, kGreen);
    ASSERT_FALSE(picture.Empty());
    // The dragged box was 300 × 230: a 120 × 80 picture at any zoom shows as wide as 3:2.
    EXPECT_NEAR(double(picture.right - picture.left + 1) / (picture.bottom - picture.top + 1), 1.5, 0.05)
        << "the object fits the picture";
    EXPECT_GT(e2e::CountColour(selected, kHandle), 0) << "the inserted picture is selected";
    EXPECT_EQ(e2e::CountColour(deselected, kHandle), 0) << "no handle is left on the page";
}

// At 100 %, after Zoom In, after Zoom Out.
INSTANTIATE_TEST_SUITE_P(Zooms, PictureHandlesRoadTest,
                         ::testing::Values("", "menu 60561\nwait 300\n", "menu 60562\nwait 300\n"));

} // namespace
