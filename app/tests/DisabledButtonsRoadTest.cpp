// A bar button whose command can't be used now shows its picture greyed, so a user sees it
// before clicking: the ink pens while the ink layer is off, Undo while there is nothing to undo.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"

#include "View/HyperView.h"
#include "View/MyView.h"
#include "View/NotesView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>

namespace {

using e2e::kNew, e2e::Menu;

// A checked button's face and edge in the default theme: strong colours that are no picture's.
constexpr QRgb kCheckedFace = qRgb(255, 192, 111), kCheckedEdge = qRgb(0, 0, 128);
// The left drawing bar, below its shape tools (main window coordinates).
constexpr int kLeftBarRight = 40, kPensTop = 300;
// Undo on the Standard bar.
constexpr int kUndoLeft = 108, kUndoTop = 28, kUndoRight = 128, kUndoBottom = 48;

// A colour a greyed picture never has.
bool Saturated(QRgb c)
{
    c &= 0xFFFFFF;
    if (c == (kCheckedFace & 0xFFFFFF) || c == (kCheckedEdge & 0xFFFFFF))
        return false;
    const int high = std::max({qRed(c), qGreen(c), qBlue(c)}), low = std::min({qRed(c), qGreen(c), qBlue(c)});
    return high - low > 100;
}

e2e::PixelBox SaturatedIn(const QImage& shot, int left, int top, int right, int bottom)
{
    e2e::PixelBox box = e2e::BoxWhere(std::min(right, shot.width()) - left, std::min(bottom, shot.height()) - top,
                                      [&](int x, int y) { return Saturated(shot.pixel(left + x, top + y)); });
    if (!box.Empty()) {
        box.left += left, box.right += left;
        box.top += top, box.bottom += top;
    }
    return box;
}

// The darkest grey level of a picture's pixels in the box.
int Darkest(const QImage& shot, int left, int top, int right, int bottom)
{
    int darkest = 255;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    return darkest;
}

class DisabledButtonsRoadTest : public e2e::RoadTest {};

TEST_F(DisabledButtonsRoadTest, InkPensAreGreyUntilTheInkLayerIsOn)
{
    Play("wait 300\n" + Menu(kNew, 300) + "screenshot " + Path("off.png") + "\n" +
         Menu(CNotesView::CmdEnableInkLayer, 300) + "screenshot " + Path("on.png") + "\nquit\n");
    const QImage off(QString::fromStdString(Path("off.png"))), on(QString::fromStdString(Path("on.png")));
    ASSERT_FALSE(off.isNull());
    ASSERT_FALSE(on.isNull());
    const e2e::PixelBox pens = SaturatedIn(on, 0, kPensTop, kLeftBarRight, on.height());
    ASSERT_FALSE(pens.Empty()) << "the enabled pens show their colours";
    EXPECT_GT(pens.bottom - pens.top, 100) << "several pens, not one";
    EXPECT_TRUE(SaturatedIn(off, pens.left, pens.top, pens.right + 1, pens.bottom + 1).Empty())
        << "a disabled pen shows no colour";
}

// The main window's first picture already greys the pens: no document, so no ink layer.
TEST_F(DisabledButtonsRoadTest, InkPensAreGreyFromTheFirstPicture)
{
    Play("screenshot " + Path("first.png") + "\nquit\n");
    const QImage first(QString::fromStdString(Path("first.png")));
    ASSERT_FALSE(first.isNull());
    EXPECT_GT(first.height(), kPensTop + 100);
    EXPECT_TRUE(SaturatedIn(first, 0, kPensTop, kLeftBarRight, first.height()).Empty())
        << "no pen shows its colour";
}

TEST_F(DisabledButtonsRoadTest, UndoIsFadedUntilThereIsSomethingToUndo)
{
    Play("wait 300\n" + Menu(kNew, 300) + "screenshot " + Path("nothing.png") + "\n" +
         Menu(CMyView::ToolRectangle, 300) +
         "drag view 100 100 200 180\nwait 300\nscreenshot " + Path("drawn.png") + "\n" +
         Menu(CHyperView::CmdUndo, 300) + "screenshot " + Path("undone.png") + "\nanswer 7\nquit\n");
    const QImage nothing(QString::fromStdString(Path("nothing.png"))), drawn(QString::fromStdString(Path("drawn.png"))),
        undone(QString::fromStdString(Path("undone.png")));
    ASSERT_FALSE(nothing.isNull());
    ASSERT_FALSE(drawn.isNull());
    ASSERT_FALSE(undone.isNull());
    const int faded = Darkest(nothing, kUndoLeft, kUndoTop, kUndoRight, kUndoBottom);
    const int plain = Darkest(drawn, kUndoLeft, kUndoTop, kUndoRight, kUndoBottom);
    EXPECT_LT(plain, 100) << "an enabled Undo is drawn dark";
    EXPECT_GT(faded, plain + 40) << "a disabled Undo is drawn much lighter";
    EXPECT_EQ(faded, Darkest(undone, kUndoLeft, kUndoTop, kUndoRight, kUndoBottom))
        << "Undo fades again once everything is undone";
}

} // namespace
