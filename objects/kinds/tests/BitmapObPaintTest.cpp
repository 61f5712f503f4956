/*
 * Tests how a bitmap object places and keys its picture, and how pictures share screen bitmaps.
 * BitmapPaint makes a fresh object for each Draw, sets Layout and the picture, whitens the 40 x 40
 * canvas and draws, so each case starts clean. The BitmapShare tests put several objects on one
 * view. They then compare bitmap caches, picture blocks and the size of the shared table before
 * and after drawing.
 */
#include "objects/kinds/BitmapCache.h"
#include "objects/kinds/BitmapOb.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/kinds/tests/PictureKit.h"
#include "objects/tests/Colours.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 6 x 4 green picture with a red top-left and a blue bottom-right pixel.
void CornerPicture(CExtDib& picture)
{
    // 24 pixels make the 6 x 4 picture. The red and blue corners are what the paint tests probe to
    // find where the picture lands.
    std::vector<COLORREF> pixels(24, Green);
    pixels.front() = Red;
    pixels.back() = Blue;
    MakePicture(picture, 6, 4, pixels);
}

class BitmapPaint : public ::testing::Test {
protected:
    void Draw(int layout, CRect rect)
    {
        object = std::make_unique<CBitmapOb>();
        object->Init(view, &rect, FALSE);
        object->Layout = layout;
        object->SetPicture(&picture);
        canvas.dc.FillSolidRect(0, 0, 40, 40, White);
        object->Draw(&canvas.dc);
    }

    CTestPageView view;
    CExtDib picture;
    std::unique_ptr<CBitmapOb> object;
    Canvas canvas {40, 40};
};

TEST_F(BitmapPaint, EachLayoutPlacesThePictureInALargerRectangle)
{
    CornerPicture(picture);
    const struct {
        int layout;
        RECT ink;
        POINT red;
        POINT blue;
    } cases[] = {
        {CBitmapOb::LayoutLeft, {10, 10, 16, 14}, {10, 10}, {15, 13}},
        {CBitmapOb::LayoutRight, {24, 26, 30, 30}, {24, 26}, {29, 29}},
        {CBitmapOb::LayoutCenter, {17, 18, 23, 22}, {17, 18}, {22, 21}},
        {77, {10, 10, 16, 14}, {10, 10}, {15, 13}},
        // The rectangle shrinks to the picture first.
        {CBitmapOb::LayoutSizeToFit, {10, 10, 16, 14}, {10, 10}, {15, 13}},
    };
    // The 6 x 4 picture sits in a 20 x 20 rectangle at (10, 10). Right puts it at (30 - 6, 30 - 4)
    // = (24, 26), and centre at (10 + 7, 10 + 8) = (17, 18). The unknown layout 77 draws like
    // left, and so does size-to-fit, since its rectangle first shrinks to 6 x 4.
    for (const auto& c : cases) {
        Draw(c.layout, CRect(10, 10, 30, 30));
        EXPECT_EQ(canvas.Ink(), c.ink) << c.layout;
        EXPECT_EQ(canvas.Pixel(c.red.x, c.red.y), Red) << c.layout;
        EXPECT_EQ(canvas.Pixel(c.blue.x, c.blue.y), Blue) << c.layout;
    }
}

TEST_F(BitmapPaint, StretchFillsTheWholeRectangle)
{
    CornerPicture(picture);
    // Stretching 6 x 4 onto 12 x 8 doubles each pixel, so red covers (10..11, 10..11) and blue
    // covers (20..21, 16..17).
    Draw(CBitmapOb::LayoutStretch, CRect(10, 10, 22, 18));
    EXPECT_EQ(canvas.Ink(), CRect(10, 10, 22, 18));
    ExpectPixels(canvas, {{10, 10, Red}, {11, 11, Red}, {21, 17, Blue}, {20, 16, Blue}, {15, 14, Green}}, "doubled");
}

TEST_F(BitmapPaint, ASmallerRectangleShowsTheTopLeftPartInEveryUnscaledLayout)
{
    CornerPicture(picture);
    // A 4 x 2 rectangle is smaller than the picture, so every unscaled layout shows the top-left
    // part and clips the rest. Stretch instead shrinks the picture onto 3 x 2, and its last pixel
    // (12, 11) still comes out blue.
    for (int layout : {CBitmapOb::LayoutLeft, CBitmapOb::LayoutRight, CBitmapOb::LayoutCenter}) {
        Draw(layout, CRect(10, 10, 14, 12));
        EXPECT_EQ(canvas.Ink(), CRect(10, 10, 14, 12)) << layout;
        ExpectPixels(canvas, {{10, 10, Red}, {13, 11, Green}}, "clipped");
    }
    Draw(CBitmapOb::LayoutStretch, CRect(10, 10, 13, 12));
    EXPECT_EQ(canvas.Ink(), CRect(10, 10, 13, 12));
    EXPECT_EQ(canvas.Pixel(12, 11), Blue);
}

// A picture lands on the pixels where the DC shows its rectangle, at its own size in pixels,
// whether the DC moves page units, maps them one to one or scales them.
TEST_F(BitmapPaint, ThePictureLandsWhereTheMappingShowsItsRectangle)
{
    CornerPicture(picture);
    const struct {
        const char* name;
        POINT viewportOrg;
        int scale;
        RECT ink;
    } cases[] = {
        {"one to one", {0, 0}, 1, {5, 5, 11, 9}},
        {"origin moved", {7, 3}, 1, {12, 8, 18, 12}},
        {"doubled", {0, 0}, 2, {10, 10, 16, 14}},
        {"doubled and moved", {-4, 2}, 2, {6, 12, 12, 16}},
    };
    // The rectangle maps to device pixels as scale times position plus the viewport origin:
    // doubled and moved takes (5, 5) to (2*5 - 4, 2*5 + 2) = (6, 12). The picture still covers
    // only 6 x 4 device pixels and is not scaled to 12 x 8.
    for (const auto& c : cases) {
        object = std::make_unique<CBitmapOb>();
        CRect rect(5, 5, 11, 9);
        object->Init(view, &rect, FALSE);
        object->Layout = CBitmapOb::LayoutLeft;
        object->SetPicture(&picture);
        Canvas mapped {40, 40};
        mapped.dc.SetMapMode(MM_ANISOTROPIC);
        mapped.dc.SetWindowExt(1, 1);
        mapped.dc.SetViewportExt(c.scale, c.scale);
        mapped.dc.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
        object->Draw(&mapped.dc);
        EXPECT_EQ(mapped.Ink(), c.ink) << c.name;
        EXPECT_EQ(mapped.Pixel(c.ink.left, c.ink.top), Red) << c.name;
        EXPECT_EQ(mapped.Pixel(c.ink.right - 1, c.ink.bottom - 1), Blue) << c.name;
        EXPECT_EQ(mapped.Pixel(c.ink.left + 2, c.ink.top + 1), Green) << c.name;
    }
}

TEST_F(BitmapPaint, TheTransparentColourLeavesWhatIsBelow)
{
    CornerPicture(picture);
    // Keying green removes every green pixel, and the white canvas under them stays.
    picture.m_colour = Green;
    Draw(CBitmapOb::LayoutLeft, CRect(10, 10, 30, 30));
    EXPECT_EQ(canvas.Count(Green), 0);
    ExpectPixels(canvas, {{10, 10, Red}, {15, 13, Blue}, {12, 12, White}}, "keyed");
}

TEST_F(BitmapPaint, ATurnedPictureIsDrawnUprightOnItsSide)
{
    // Left half red, right half blue: a quarter turn puts red on one end and blue on the other.
    MakePicture(picture, 8, 4, std::vector<COLORREF>(32, Red));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            pixels.push_back(x < 4 ? Red : Blue);
    MakePicture(picture, 8, 4, pixels);
    object = std::make_unique<CBitmapOb>();
    CRect rect(10, 10, 18, 14);
    object->Init(view, &rect, FALSE);
    object->Layout = CBitmapOb::LayoutLeft;
    object->SetPicture(&picture);
    // The picture is 8 x 4 with a red left half and a blue right half, turned a quarter.
    object->SetRotateAngle(90.0);
    object->Draw(&canvas.dc);
    CRect ink = canvas.Ink();
    // The turned ink is at most 5 wide and at least 8 tall. The sum check shows every non-white
    // pixel is red or blue, and the probes in the middle column differ because the halves end up
    // stacked.
    EXPECT_LE(ink.Width(), 5);
    EXPECT_GE(ink.Height(), 8);
    EXPECT_EQ(canvas.Count(Red) + canvas.Count(Blue), 40 * 40 - canvas.Count(White));
    EXPECT_GT(canvas.Count(Red), 8);
    EXPECT_GT(canvas.Count(Blue), 8);
    // The two halves lie above each other, not side by side.
    const int middle = ink.left + ink.Width() / 2;
    EXPECT_NE(canvas.Pixel(middle, ink.top + 1), canvas.Pixel(middle, ink.bottom - 2));

    // Blue is keyed after the turn and the picture is set again, so the turned drawing has to drop
    // all blue while red remains.
    picture.m_colour = Blue;
    object->SetPicture(&picture);
    canvas.dc.FillSolidRect(0, 0, 40, 40, White);
    object->Draw(&canvas.dc);
    EXPECT_EQ(canvas.Count(Blue), 0);
    EXPECT_GT(canvas.Count(Red), 8);
}


// Objects showing a picture of the same bytes share its screen bitmap and, once drawn, one copy
// of its pixels, even when the pictures were made apart; each still keys out its own colour, one
// pixel's difference makes another bitmap, and a changed picture leaves the others as they were.
TEST(BitmapShare, SamePicturesShareAndChangesStayWithTheirObject)
{
    CTestPageView view;
    CExtDib corner, other, twin;
    CornerPicture(corner);
    CornerPicture(twin);
    std::vector<COLORREF> pixels(24, Green);
    pixels.front() = Red;
    MakePicture(other, 6, 4, pixels);
    CBitmapOb plain, keyed, different, apart;
    const struct {
        CBitmapOb* object;
        int x;
        CExtDib* picture;
        COLORREF key;
    } objects[] = {{&plain, 0, &corner, CLR_INVALID},
                   {&keyed, 10, &corner, Green},
                   {&different, 20, &other, CLR_INVALID},
                   {&apart, 30, &twin, CLR_INVALID}};
    for (const auto& o : objects) {
        CRect rect(o.x, 0, o.x + 6, 4);
        o.object->Init(view, &rect, FALSE);
        o.object->Layout = CBitmapOb::LayoutLeft;
        o.picture->m_colour = o.key;
        o.object->SetPicture(o.picture);
    }
    auto draw = [&](Canvas& canvas) {
        for (const auto& o : objects)
            o.object->Draw(&canvas.dc);
    };
    // Before any draw, corner and its twin hold separate blocks. After the first draw they hold
    // one block, while the picture without the blue pixel keeps its own.
    ASSERT_NE(plain.GetPicture().GetBlock(), apart.GetPicture().GetBlock());
    Canvas first {40, 4};
    draw(first);
    // keyed shares plain's bitmap yet shows white at (12, 2), because it keys out its own green.
    // different's bottom-right (25, 3) is green, since it lacks the blue pixel.
    ExpectPixels(first, {{0, 0, Red}, {5, 3, Blue}, {2, 2, Green}, {10, 0, Red}, {15, 3, Blue}, {12, 2, White},
                         {20, 0, Red}, {25, 3, Green}, {22, 2, Green}, {30, 0, Red}, {35, 3, Blue}},
                 "shared");
    EXPECT_TRUE(plain.GetBitmapCache().Shares(keyed.GetBitmapCache()));
    EXPECT_TRUE(plain.GetBitmapCache().Shares(apart.GetBitmapCache()));
    EXPECT_FALSE(plain.GetBitmapCache().Shares(different.GetBitmapCache()));
    EXPECT_EQ(plain.GetPicture().GetBlock(), apart.GetPicture().GetBlock());
    EXPECT_NE(plain.GetPicture().GetBlock(), different.GetPicture().GetBlock());
    // Only plain gets the all-blue picture, and its cache is prepared before the next draw.
    // Afterwards plain stops sharing, while keyed and apart still share the old bitmap and draw as
    // before.
    MakePicture(corner, 6, 4, std::vector<COLORREF>(24, Blue));
    corner.m_colour = CLR_INVALID;
    plain.SetPicture(&corner);
    plain.PrepareBitmapCache(TRUE);
    Canvas second {40, 4};
    draw(second);
    ExpectPixels(second, {{0, 0, Blue}, {2, 2, Blue}, {10, 0, Red}, {15, 3, Blue}, {12, 2, White}, {20, 0, Red},
                          {30, 0, Red}, {35, 3, Blue}, {32, 2, Green}},
                 "after the change");
    EXPECT_FALSE(plain.GetBitmapCache().Shares(keyed.GetBitmapCache()));
    EXPECT_TRUE(keyed.GetBitmapCache().Shares(apart.GetBitmapCache()));
}

// A screen bitmap no picture holds any longer leaves the shared table at once, however many
// pictures came and went: the table never holds more than the bitmaps in use.
TEST(BitmapShare, ABitmapNoPictureHoldsLeavesTheTable)
{
    // Counts are taken relative to the table's size at the start.
    const size_t before = CBitmapCache::GetSharedCount();
    CTestPageView view;
    for (int round = 0; round < 3; ++round) {
        CExtDib corner, twin, other;
        CornerPicture(corner);
        CornerPicture(twin);
        MakePicture(other, 6, 4, std::vector<COLORREF>(24, Blue));
        CBitmapOb objects[3];
        CExtDib* pictures[] = {&corner, &twin, &other};
        Canvas canvas {6, 4};
        for (int i = 0; i < 3; ++i) {
            CRect rect(0, 0, 6, 4);
            objects[i].Init(view, &rect, FALSE);
            objects[i].SetPicture(pictures[i]);
            objects[i].Draw(&canvas.dc);
        }
        // Each round adds 2: one bitmap shared by corner and twin, and one for other.
        EXPECT_EQ(CBitmapCache::GetSharedCount(), before + 2) << "round " << round;
    }
    // Objects and pictures go out of scope at the end of each round, so after three rounds the
    // table is back to its starting size.
    EXPECT_EQ(CBitmapCache::GetSharedCount(), before);
}

}
