// A picture that another program put on the clipboard, pasted with the real keys: the screen
// shows it at its full width with all its selection handles at once, not only once it is
// selected again.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"
#include "app/tests/ScreenReading.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace pasted_picture {

using PastedPictureDesktopRoadTest = e2e::DesktopInputRoadTest;

TEST_F(PastedPictureDesktopRoadTest, APastedPictureShowsWholeWithItsHandles)
{
    QImage file(120, 80, QImage::Format_RGB32);
    file.fill(QColor(e2e::kGreen));
    ASSERT_TRUE(file.save(QString::fromStdString(Path("Green.bmp")), "BMP"));
    e2e::PixelBox picture, handles;
    PlayWatched("wait 300\n" + e2e::Menu(e2e::kNew, 300) + "clipimage " + Path("Green.bmp") +
                    "\nxkey ctrl+v\nwindows\nsync\nanswer 7\nquit\n",
                e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>&) {
                    e2e::ScreenShowsWithin(std::chrono::seconds(e2e::kPatienceSeconds),
                                           [&](const QImage& now) {
                                               picture = e2e::BoxOf(now, e2e::kGreen);
                                               handles = e2e::BoxOf(now, e2e::kHandle);
                                               return !picture.Empty() && !handles.Empty() &&
                                                      picture.right - picture.left + 1 == 120 &&
                                                      handles.right > picture.right;
                                           });
                }));
    ASSERT_FALSE(picture.Empty()) << "the picture was not pasted";
    EXPECT_EQ(picture.right - picture.left + 1, 120) << "the picture shows narrower than it is";
    EXPECT_EQ(picture.bottom - picture.top + 1, 80);
    ASSERT_FALSE(handles.Empty()) << "the pasted picture shows no handles";
    EXPECT_GT(handles.right, picture.right) << "the handles of its right side are missing";
    EXPECT_LT(handles.left, picture.left);
}

} // namespace pasted_picture
