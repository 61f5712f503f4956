// The text tool's bar in the bitmap editor, opened with the real mouse twice: the second time it
// stands where it stood the first time, inside the picture's area, as the screen shows.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>

// Named, as the unity batches join test files.
namespace paint_text_bar {

using PaintTextBarDesktopRoadTest = e2e::DesktopInputRoadTest;

// In the bitmap editor: the Add Text button, a point of the picture's area, and Cancel; in the
// Edit Bitmap dialog its Edit... button.
constexpr const char* kAddText = "294 27";
constexpr const char* kInPicture = "305 314";
constexpr const char* kEditorCancel = "651 433";
constexpr const char* kEditButton = "336 196";
// The bar's caption while it has the keys.
constexpr QRgb kCaption = qRgb(0, 0, 128);

// The box around the rows of the screen that hold a long run of the caption's colour: the bar's
// caption, not the few letters of that colour elsewhere.
e2e::PixelBox CaptionOf(const std::string& path)
{
    const QImage shot(QString::fromStdString(path));
    e2e::PixelBox caption;
    for (int y = 0; y < shot.height(); ++y) {
        int start = 0;
        for (int x = 0, run = 0; x <= shot.width(); ++x) {
            if (x < shot.width() && (shot.pixel(x, y) & 0xFFFFFF) == (kCaption & 0xFFFFFF)) {
                start = run++ == 0 ? x : start;
                continue;
            }
            if (run >= 100) {
                caption.left = std::min(caption.left, start);
                caption.right = std::max(caption.right, x - 1);
                caption.top = std::min(caption.top, y);
                caption.bottom = std::max(caption.bottom, y);
            }
            run = 0;
        }
    }
    return caption;
}

TEST_F(PaintTextBarDesktopRoadTest, TheTextBarOpensAgainWhereItStoodInsideThePicturesArea)
{
    const auto textBar = [this](const char* shot) {
        return std::string("xclick dialog ") + kAddText + "\nwait 300\nxclick dialog " + kInPicture +
               "\nwait 800\nsnapshot screen " + Path(shot) + "\nclick dialog " + kEditorCancel + "\nwait 500\n";
    };
    Play("wait 300\nmenu " + std::to_string(e2e::kNew) + "\nmenu " + std::to_string(CMyView::ToolBitmap) + "\nfile " +
         e2e::Fixture("bmp24.bmp") + "\nclick view 100 100\nwait 300\nclick dialog 334 140\nwait 300\n"
         "click dialog 298 245\nclick dialog " + kEditButton + "\nwait 800\n" + textBar("first.png") +
         "click dialog " + kEditButton + "\nwait 800\n" + textBar("second.png") + "click dialog 334 21\nwait 300\n"
         "answer 7\nquit\n");
    const e2e::PixelBox first = CaptionOf(Path("first.png"));
    const e2e::PixelBox second = CaptionOf(Path("second.png"));
    ASSERT_FALSE(first.Empty()) << "the bar did not show";
    ASSERT_FALSE(second.Empty()) << "the bar did not show the second time";
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.top, first.top);
    EXPECT_EQ(second.right - second.left, first.right - first.left) << "the whole caption shows";
}

} // namespace paint_text_bar
