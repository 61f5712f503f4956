/*
 * Checks the drawing calls of device contexts against hand-worked pixel results. Each test builds
 * white Canvas bitmaps, sets colours, brushes, clip regions or origins through their dc, draws,
 * then reads the result back with Art, Count or Pixel. These read the whole bitmap with clipping
 * and mapping undone. Tests that select a local brush select WHITE_BRUSH again before the brush
 * leaves scope, so the DC never keeps a destroyed brush selected.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Destination row: white, black, white, black. Source row: white, white, black, black.
// Pattern: the selected brush, white or black.
std::string Blit(DWORD rop, COLORREF pattern)
{
    Canvas dst(4, 1);
    dst.dc.SetPixel(1, 0, RGB(0, 0, 0));
    dst.dc.SetPixel(3, 0, RGB(0, 0, 0));
    Canvas src(4, 1);
    src.dc.SetPixel(2, 0, RGB(0, 0, 0));
    src.dc.SetPixel(3, 0, RGB(0, 0, 0));
    CBrush brush(pattern);
    dst.dc.SelectObject(&brush);
    dst.dc.BitBlt(0, 0, 4, 1, &src.dc, 0, 0, rop);
    // Art ends the single row with a newline; substr keeps just the four pixel characters.
    std::string art = dst.Art();
    dst.dc.SelectStockObject(WHITE_BRUSH);
    return art.substr(0, 4);
}

TEST(RasterOps, TernaryOperationsOnBlackAndWhite)
{
    struct Case {
        DWORD rop;
        const char* withWhitePattern;
        const char* withBlackPattern;
    };
    // White is all ones and black all zeros, so each code acts bit by bit on D = ".#.#", S =
    // "..##" and P. For example, SRCAND gives D AND S = ".###", and PATINVERT gives P XOR D:
    // "#.#." under a white pattern and D unchanged under a black one.
    const std::vector<Case> cases = {
        {SRCCOPY, "..##", "..##"},        {SRCAND, ".###", ".###"},       {SRCPAINT, "...#", "...#"},
        {SRCINVERT, "#..#", "#..#"},      {NOTSRCCOPY, "##..", "##.."},   {DSTINVERT, "#.#.", "#.#."},
        {PATCOPY, "....", "####"},        {PATINVERT, "#.#.", ".#.#"},    {BLACKNESS, "####", "####"},
        {WHITENESS, "....", "...."},      {SRCERASE, "#.##", "#.##"},     {MERGECOPY, "..##", "####"},
        {0x00220326, "##.#", "##.#"},     {0x00B8074A, ".#..", ".###"},   {0x008800C6, ".###", ".###"},
        {0x00EE0086, "...#", "...#"},     {0x00330008, "##..", "##.."},   {MERGEPAINT, ".#..", ".#.."},
        {PATPAINT, "....", ".#.."},       {NOTSRCERASE, "###.", "###."},
    };
    // Every code runs under both patterns, so codes that ignore the pattern must give the same
    // string twice.
    for (const Case& c : cases) {
        EXPECT_EQ(c.withWhitePattern, Blit(c.rop, RGB(255, 255, 255))) << std::hex << c.rop;
        EXPECT_EQ(c.withBlackPattern, Blit(c.rop, RGB(0, 0, 0))) << std::hex << c.rop;
    }
}

TEST(RasterOps, PatBltWithHatchAndInvert)
{
    Canvas canvas(8, 8);
    CBrush hatch(HS_HORIZONTAL, RGB(0, 0, 0));
    canvas.dc.SelectObject(&hatch);
    canvas.dc.PatBlt(0, 0, 8, 8, PATCOPY);
    // A horizontal hatch on an 8 x 8 area draws one black line of 8 pixels.
    EXPECT_EQ(8, canvas.Count(RGB(0, 0, 0)));
    canvas.dc.PatBlt(0, 0, 8, 8, DSTINVERT);
    // DSTINVERT flips all 64 pixels, so the 8 black become white and the 56 white become black.
    EXPECT_EQ(56, canvas.Count(RGB(0, 0, 0)));
    canvas.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(RasterOps, SolidPatBltFillsItsRectangleWhicheverWayItRunsAndOnlyInsideTheClip)
{
    struct Case {
        RECT blt; // x, y, width, height
        int count;
        POINT inside, outside;
    };
    // Each blt is x, y, width, height; a negative size runs the other way and still fills 3 x 2 =
    // 6 or 2 x 2 = 4 pixels.
    const Case cases[] = {
        {{1, 1, 3, 2}, 6, {3, 2}, {4, 1}},
        {{5, 0, -3, 2}, 6, {3, 1}, {6, 0}}, // leftwards: columns 3 to 5
        {{0, 5, 2, -2}, 4, {0, 5}, {0, 3}}, // upwards: rows 4 and 5
    };
    CBrush red(RGB(255, 0, 0));
    for (const Case& c : cases) {
        Canvas canvas(8, 8);
        canvas.dc.SelectObject(&red);
        canvas.dc.PatBlt(c.blt.left, c.blt.top, c.blt.right, c.blt.bottom, PATCOPY);
        EXPECT_EQ(c.count, canvas.Count(RGB(255, 0, 0))) << c.blt.left << "," << c.blt.top;
        EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(c.inside.x, c.inside.y)) << c.blt.left << "," << c.blt.top;
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(c.outside.x, c.outside.y)) << c.blt.left << "," << c.blt.top;
        canvas.dc.SelectStockObject(WHITE_BRUSH);
    }
    Canvas clipped(8, 8);
    clipped.ClipToTwoParts({0, 0, 2, 8}, {6, 0, 8, 8});
    clipped.dc.SelectObject(&red);
    clipped.dc.PatBlt(0, 0, 8, 1, PATCOPY);
    // The 8 x 1 fill meets only columns 0 to 1 and 6 to 7 of the clip, which makes 4 pixels.
    EXPECT_EQ(4, clipped.Count(RGB(255, 0, 0)));
    clipped.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(Blits, MonochromeSourceTakesTextAndBackgroundColours)
{
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap mask;
    const WORD rows[2] = {0x00A0, 0x0050};  // 1010..., 0101... (rows padded to 16 bits)
    mask.CreateBitmap(4, 2, 1, 1, rows);
    CBitmap* old = mono.SelectObject(&mask);
    Canvas canvas(4, 2);
    canvas.dc.SetTextColor(RGB(255, 0, 0));
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    // The source is monochrome, so the destination's text and background colours pick the colours.
    canvas.dc.BitBlt(0, 0, 4, 2, &mono, 0, 0, SRCCOPY);
    // Set bits (white) take the background colour, clear bits the text colour.
    EXPECT_EQ("brbr\nrbrb\n", canvas.Art());
    mono.SelectObject(old);
}

TEST(Blits, ColourToMonochromeComparesWithTheSourceBackground)
{
    Canvas colour(4, 1);
    colour.dc.SetPixel(1, 0, RGB(0, 255, 0));
    colour.dc.SetPixel(2, 0, RGB(0, 255, 0));
    // In a colour-to-monochrome copy, pixels equal to the source's background colour become white
    // and all others black.
    colour.dc.SetBkColor(RGB(0, 255, 0));
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap mask;
    mask.CreateCompatibleBitmap(&mono, 4, 1);  // a fresh memory DC makes monochrome bitmaps
    BITMAP info{};
    mask.GetBitmap(&info);
    EXPECT_EQ(1, info.bmBitsPixel);
    CBitmap* old = mono.SelectObject(&mask);
    mono.BitBlt(0, 0, 4, 1, &colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(RGB(0, 0, 0), mono.GetPixel(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), mono.GetPixel(1, 0));
    EXPECT_EQ(RGB(255, 255, 255), mono.GetPixel(2, 0));
    EXPECT_EQ(RGB(0, 0, 0), mono.GetPixel(3, 0));
    mono.SelectObject(old);
}

TEST(Blits, TransparentDrawingWithAMask)
{
    // The classic three-step: mask from the background colour, then AND the mask, OR the masked image.
    Canvas image(4, 1, RGB(255, 0, 255));
    image.dc.SetPixel(1, 0, RGB(255, 0, 0));
    image.dc.SetPixel(2, 0, RGB(0, 0, 255));
    CDC maskDc;
    maskDc.CreateCompatibleDC(nullptr);
    CBitmap mask;
    mask.CreateBitmap(4, 1, 1, 1, nullptr);
    CBitmap* oldMask = maskDc.SelectObject(&mask);
    image.dc.SetBkColor(RGB(255, 0, 255));
    // With magenta as the background colour, the mask turns white at columns 0 and 3 and black at
    // the red and blue pixels.
    maskDc.BitBlt(0, 0, 4, 1, &image.dc, 0, 0, SRCCOPY);
    image.dc.SetBkColor(RGB(0, 0, 0));
    image.dc.SetTextColor(RGB(255, 255, 255));
    // Set mask bits take the black background and clear bits the white text colour, so the magenta
    // turns black and red and blue survive the AND.
    image.dc.BitBlt(0, 0, 4, 1, &maskDc, 0, 0, SRCAND);
    Canvas target(4, 1, RGB(0, 255, 0));
    target.dc.SetBkColor(RGB(255, 255, 255));
    target.dc.SetTextColor(RGB(0, 0, 0));
    // Here set bits are white and keep the green, while clear bits are black and zero columns 1
    // and 2.
    target.dc.BitBlt(0, 0, 4, 1, &maskDc, 0, 0, SRCAND);
    // OR then adds the image: green with black stays green, black with red gives red, black with
    // blue gives blue, giving "grbg".
    target.dc.BitBlt(0, 0, 4, 1, &image.dc, 0, 0, SRCPAINT);
    EXPECT_EQ("grbg\n", target.Art());
    maskDc.SelectObject(oldMask);
}

// A 4 x 3 source: red, blue, black and yellow columns; the bottom row white.
struct CopyCase {
    const char* name;
    RECT dest;  // left, top, width, height
    POINT from;
    POINT viewportOrg;
    bool twoPartClip;  // the destination clipped to its rows 0 and 2 to 3
    const char* art;
};

std::string Copy(const CopyCase& c)
{
    Canvas src(4, 3);
    const COLORREF columns[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 0), RGB(255, 255, 0)};
    for (int x = 0; x < 4; ++x)
        src.dc.FillSolidRect(x, 0, 1, 2, columns[x]);
    Canvas dst(6, 4, RGB(0, 255, 0));
    dst.dc.SetViewportOrg(c.viewportOrg);
    if (c.twoPartClip)
        dst.ClipToTwoParts({0, 0, 6, 1}, {0, 2, 6, 4});
    // Only pixels with a source inside the bitmap change. For "source before its bitmap", the
    // source runs from -1 to 2, so yellow is never copied and column 4 stays green.
    dst.dc.BitBlt(c.dest.left, c.dest.top, c.dest.right, c.dest.bottom, &src.dc, c.from.x, c.from.y, SRCCOPY);
    return dst.Art();
}

TEST(Blits, CopiesLandTheirPixelsWhereverTheyGo)
{
    const CopyCase cases[] = {
        {"inside", {1, 1, 4, 3}, {0, 0}, {0, 0}, false, "gggggg\ngrb#yg\ngrb#yg\ng....g\n"},
        {"source partly off its bitmap", {0, 0, 4, 3}, {2, 1}, {0, 0}, false, "#ygggg\n..gggg\ngggggg\ngggggg\n"},
        {"source before its bitmap", {0, 0, 4, 3}, {-1, -1}, {0, 0}, false, "gggggg\ngrb#gg\ngrb#gg\ngggggg\n"},
        {"destination partly off", {4, 2, 4, 3}, {0, 0}, {0, 0}, false, "gggggg\ngggggg\nggggrb\nggggrb\n"},
        {"destination before the bitmap", {-2, -1, 4, 3}, {0, 0}, {0, 0}, false, "#ygggg\n..gggg\ngggggg\ngggggg\n"},
        {"clip of two parts", {1, 0, 4, 3}, {0, 0}, {0, 0}, true, "grb#yg\ngggggg\ng....g\ngggggg\n"},
        {"moved origin", {0, 0, 4, 3}, {0, 0}, {2, 1}, false, "gggggg\nggrb#y\nggrb#y\ngg....\n"},
        {"mirrored", {5, 0, -4, 3}, {0, 0}, {0, 0}, false, "ggy#br\nggy#br\ngg....\ngggggg\n"},
    };
    for (const CopyCase& c : cases) {
        // The viewport origin moves the destination: with origin 2, 1 the copy lands at column 2,
        // row 1.
        EXPECT_EQ(Copy(c), c.art) << c.name;
    }
}

TEST(Blits, StretchDoublesAndMirrors)
{
    Canvas src(2, 1);
    src.dc.SetPixel(0, 0, RGB(255, 0, 0));
    src.dc.SetPixel(1, 0, RGB(0, 0, 255));
    Canvas dst(4, 2);
    dst.dc.SetStretchBltMode(COLORONCOLOR);
    dst.dc.StretchBlt(0, 0, 4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY);
    // A width of -4 from x 3 mirrors the row, so blue comes first.
    dst.dc.StretchBlt(3, 1, -4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ("rrbb\nbbrr\n", dst.Art());
}

TEST(Blits, StretchShrinkModes)
{
    struct Case {
        int mode;
        COLORREF result;
    };
    // Two pixels, black and white, shrunk to one.
    const std::vector<Case> cases = {{BLACKONWHITE, RGB(0, 0, 0)},
                                     {WHITEONBLACK, RGB(255, 255, 255)},
                                     {HALFTONE, RGB(127, 127, 127)}};
    for (const Case& c : cases) {
        Canvas src(2, 1);
        // The source is white except pixel 0, so each mode shrinks one black and one white pixel
        // into one.
        src.dc.SetPixel(0, 0, RGB(0, 0, 0));
        Canvas dst(1, 1);
        dst.dc.SetStretchBltMode(c.mode);
        dst.dc.StretchBlt(0, 0, 1, 1, &src.dc, 0, 0, 2, 1, SRCCOPY);
        // BLACKONWHITE keeps the black, WHITEONBLACK keeps the white, and HALFTONE averages the
        // two to 127 grey.
        EXPECT_EQ(c.result, dst.dc.GetPixel(0, 0)) << c.mode;
    }
}

TEST(Blits, OverlappingCopyWithinOneBitmapReadsOldPixels)
{
    Canvas canvas(5, 1);
    canvas.dc.SetPixel(0, 0, RGB(255, 0, 0));
    canvas.dc.SetPixel(1, 0, RGB(0, 0, 255));
    // A copy that read pixels it had already written would spread red along the row instead of
    // giving "rrb..".
    canvas.dc.BitBlt(1, 0, 4, 1, &canvas.dc, 0, 0, SRCCOPY);
    EXPECT_EQ("rrb..\n", canvas.Art());
}

TEST(FloodFill, SurfaceAndBorderFills)
{
    Canvas canvas(8, 8);
    // The DC's default black pen and white brush draw a 6 x 6 outline around a 4 x 4 white inside
    // of 16 pixels.
    canvas.dc.Rectangle(1, 1, 7, 7);
    CBrush red(RGB(255, 0, 0));
    canvas.dc.SelectObject(&red);
    // A border fill spreads from 3, 3 until it meets black, so it fills only those 16 inside
    // pixels.
    EXPECT_TRUE(canvas.dc.ExtFloodFill(3, 3, RGB(0, 0, 0), FLOODFILLBORDER));
    EXPECT_EQ(16, canvas.Count(RGB(255, 0, 0)));
    CBrush blue(RGB(0, 0, 255));
    canvas.dc.SelectObject(&blue);
    // A surface fill spreads over white from the corner, covering the 64 - 36 = 28 pixels outside
    // the rectangle.
    EXPECT_TRUE(canvas.dc.ExtFloodFill(0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_EQ(28, canvas.Count(RGB(0, 0, 255)));
    EXPECT_EQ(16, canvas.Count(RGB(255, 0, 0)));
    // Starting on the border colour fills nothing.
    EXPECT_FALSE(canvas.dc.ExtFloodFill(1, 1, RGB(0, 0, 0), FLOODFILLBORDER));
    canvas.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(Clipping, RegionsLimitDrawing)
{
    Canvas canvas(10, 10);
    CRgn rgn;
    rgn.CreateRectRgn(2, 2, 6, 5);
    canvas.dc.SelectClipRgn(&rgn);
    canvas.dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    // The region is 4 x 3, so 12 pixels.
    EXPECT_EQ(12, canvas.Count(RGB(255, 0, 0)));
    RECT box{};
    EXPECT_EQ(SIMPLEREGION, canvas.dc.GetClipBox(&box));
    EXPECT_TRUE(box == (RECT{2, 2, 6, 5}));
    canvas.dc.ExcludeClipRect(3, 3, 4, 4);
    canvas.dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
    // Excluding 3, 3 to 4, 4 removes one pixel from the 12.
    EXPECT_EQ(11, canvas.Count(RGB(0, 0, 255)));
    EXPECT_EQ(CLR_INVALID, canvas.dc.GetPixel(3, 3));  // outside the clip region
    canvas.dc.SelectClipRgn(nullptr);
    // Pixel 3, 3 was excluded from the blue fill, so it keeps the earlier red.
    EXPECT_EQ(RGB(255, 0, 0), canvas.dc.GetPixel(3, 3));
}

TEST(Clipping, SinglePixelsLandOnlyInsideTheClipAndTheSurface)
{
    Canvas canvas(10, 10);
    CRgn rgn;
    rgn.CreateRectRgn(2, 2, 6, 5);
    canvas.dc.SelectClipRgn(&rgn);
    canvas.dc.ExcludeClipRect(3, 3, 4, 4);
    struct Case {
        int x, y;
        bool drawn;
    };
    // Points on the edge of the region, in the excluded hole, and off the 10 x 10 surface.
    const Case cases[] = {{2, 2, true},  {5, 4, true},   {6, 4, false},  {3, 3, false},
                          {1, 2, false}, {-1, -1, false}, {10, 10, false}};
    for (const Case& c : cases) {
        const COLORREF set = canvas.dc.SetPixel(c.x, c.y, RGB(0, 128, 0));
        EXPECT_EQ(set != CLR_INVALID, c.drawn) << c.x << "," << c.y;
        EXPECT_EQ(canvas.dc.GetPixel(c.x, c.y), c.drawn ? RGB(0, 128, 0) : CLR_INVALID) << c.x << "," << c.y;
    }
    // Only the two cases marked drawn leave a pixel.
    EXPECT_EQ(2, canvas.Count(RGB(0, 128, 0)));
}

TEST(Clipping, CombineModesAndSaveRestore)
{
    Canvas canvas(10, 10);
    CRgn a, b;
    a.CreateRectRgn(0, 0, 6, 6);
    b.CreateRectRgn(4, 4, 10, 10);
    struct Case {
        int mode;
        int count;
    };
    // a and b are 6 x 6 squares overlapping on 2 x 2: AND gives 4, OR 36 + 36 - 4 = 68, XOR 68 - 4
    // = 64, DIFF 36 - 4 = 32.
    for (Case c : std::vector<Case>{{RGN_AND, 4}, {RGN_OR, 68}, {RGN_XOR, 64}, {RGN_DIFF, 32}}) {
        Canvas t(10, 10);
        t.dc.SelectClipRgn(&a);
        int saved = t.dc.SaveDC();
        t.dc.SelectClipRgn(&b, c.mode);
        t.dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
        EXPECT_EQ(c.count, t.Count(RGB(255, 0, 0))) << c.mode;
        // RestoreDC brings back the clip to a alone, so the next fill covers its 36 pixels.
        t.dc.RestoreDC(saved);
        t.dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
        EXPECT_EQ(36, t.Count(RGB(0, 0, 255))) << c.mode;
    }
}

TEST(Clipping, EllipticRegionAndIntersectClipRect)
{
    Canvas canvas(12, 12);
    CRgn round;
    round.CreateEllipticRgn(0, 0, 12, 12);
    canvas.dc.SelectClipRgn(&round);
    canvas.dc.IntersectClipRect(0, 0, 12, 6);
    canvas.dc.FillSolidRect(0, 0, 12, 12, RGB(0, 0, 0));
    // GetPixel outside the clip gives CLR_INVALID.
    EXPECT_EQ(CLR_INVALID, canvas.dc.GetPixel(0, 0));
    canvas.dc.SelectClipRgn(nullptr);
    // The corner lies outside the ellipse, so it stayed white.
    EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(6, 3));
    // Row 8 lies below the intersected rectangle, so it was never filled.
    EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(6, 8));
}

}  // namespace
