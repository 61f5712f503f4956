// The project tree's context menu, opened with the right mouse button: a pixel painted in a
// subproject's icon through Edit Icon shows in the tree and is still there after a restart.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using e2e::kEditProjectIcon, e2e::kTreeRow3;

// The label of the third tree row (the subproject Notices) and the area its icon is drawn in,
// short of the label, whose selection shows the focus.
constexpr int kIconLeft = e2e::kPaneLeft + 36, kIconRight = e2e::kPaneLeft + 55;
constexpr int kRowTop = 188, kRowBottom = 204;

using ProjectTreeRoadTest = e2e::ProjectFolderRoadTest;

// Black pixels in the 16 × 16 icon cell of the second row (the subproject General).
int BlackInSecondRowIcon(const QImage& image)
{
    int black = 0;
    for (int y = 170; y < 186; ++y)
        for (int x = e2e::kPaneLeft + 41; x < e2e::kPaneLeft + 57; ++x)
            black += (image.pixel(x, y) & 0xFFFFFF) == 0;
    return black;
}

QImage IconArea(const std::string& shot)
{
    return QImage(QString::fromStdString(shot)).copy(kIconLeft, kRowTop, kIconRight - kIconLeft + 1,
                                                     kRowBottom - kRowTop + 1);
}

TEST_F(ProjectTreeRoadTest, AnIconEditedFromTheTreesContextMenuIsShownAndKept)
{
    const std::string edit = "wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\n"
                             "click main " + kTreeRow3 + "\nwait 200\nscreenshot " + Path("before.png") +
                             "\npick " + std::to_string(kEditProjectIcon) + "\nrclick main " + kTreeRow3 +
                             "\nwait 500\nclick dialog 131 189\nwait 200\nclick dialog 650 253\nwait 300\n"
                             "screenshot " + Path("after.png") + "\nquit\n";
    e2e::Run run = Play(edit);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const QImage before = IconArea(Path("before.png")), after = IconArea(Path("after.png"));
    EXPECT_FALSE(e2e::Differences(before, after).Empty()) << run.log;
    EXPECT_LT(BlackInSecondRowIcon(QImage(QString::fromStdString(Path("before.png")))), 128)
        << "an icon's clear pixels show the tree's background";

    run = Play("wait 500\nclick main " + kTreeRow3 + "\nwait 200\nscreenshot " + Path("reopened.png") +
               "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(e2e::Differences(after, IconArea(Path("reopened.png"))).Empty()) << run.log;
}

// Of the dark pixels in part of a row's label, the share whose right neighbour is dark too: bold
// strokes are two pixels wide, plain ones one.
double WideStrokes(const QImage& image, int top, int bottom, int left, int right)
{
    int dark = 0, wide = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (e2e::DarkColour(image.pixel(x, y))) {
                ++dark;
                wide += e2e::DarkColour(image.pixel(x + 1, y));
            }
    return dark ? static_cast<double>(wide) / dark : 0.0;
}

TEST_F(ProjectTreeRoadTest, TheActiveProjectIsShownBold)
{
    // The fourth row takes the selection, so neither row measured is highlighted.
    e2e::Run run = Play("wait 300\nmenu 23020\nwait 200\ntype " + name + "\nkey enter\nwait 300\nclick main " +
                        e2e::At(e2e::kTreeLabelX, 214) + "\nwait 300\nscreenshot " + Path("tree.png") + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const QImage tree(QString::fromStdString(Path("tree.png")));
    ASSERT_FALSE(tree.isNull());
    // The project's label is measured over "Road", which every run's name begins with: the rest
    // differs from run to run, and slanted letters have fewer wide strokes.
    const double project = WideStrokes(tree, 152, 168, e2e::kTreeLabelX - 39, e2e::kTreeLabelX - 13),
                 subproject = WideStrokes(tree, 170, 186, e2e::kTreeLabelX - 20, e2e::kTreeLabelX + 120);
    EXPECT_GT(project, subproject + 0.15) << "project " << project << ", its plain subproject " << subproject;
}

TEST_F(ProjectTreeRoadTest, MarkerHeadingsAreBlue)
{
    e2e::Run run = Play("wait 500\nscreenshot " + Path("markers.png") + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const QImage shot(QString::fromStdString(Path("markers.png")));
    ASSERT_FALSE(shot.isNull());
    int blue = 0;
    for (int y = 140; y < 340; ++y)
        for (int x = e2e::kPaneLeft; x < shot.width(); ++x)
            blue += (shot.pixel(x, y) & 0xFFFFFF) == (qRgb(49, 106, 198) & 0xFFFFFF);
    EXPECT_GT(blue, 60);
}

} // namespace
