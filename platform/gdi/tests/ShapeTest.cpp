/*
 * Draws lines, figures, pens, brushes and mix modes on small Canvas bitmaps through CDC calls,
 * then checks the result. The checks use exact art (one character per pixel, one line per row),
 * colour counts, single pixels or the inked bounding box. Several tests draw the same thing two
 * ways and require identical art: directly and as a stroked path, or with and without a clip
 * region. Any quicker drawing route must therefore match the general one. Each test builds its own
 * canvases, so no drawing state passes between tests.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds expected art in the form Canvas::Art is compared against, each row followed by a newline,
// so Art({"#.", ".."}) gives "#.\n..\n".
std::string Art(std::initializer_list<const char*> rows)
{
    std::string s;
    for (const char* r : rows)
        s += std::string(r) + "\n";
    return s;
}

TEST(Lines, OnePixelLineLeavesOutItsLastPixel)
{
    struct Case {
        POINT from, to;
        std::string art;
    };
    // Traces: (0,0) to (4,2) inks (0,0), (1,0), (2,1) and (3,1) but not (4,2). Reversed, (5,2) to
    // (1,0) starts at (5,2) and leaves out (1,0). The upright case ends at y = 3, past the three
    // rows, so every row is inked.
    const std::vector<Case> cases = {
        {{0, 0}, {5, 0}, Art({"#####.", "......", "......"})},
        {{0, 0}, {0, 3}, Art({"#.....", "#.....", "#.....", })},
        {{0, 0}, {4, 2}, Art({"##....", "..##..", "......"})},
        {{5, 2}, {1, 0}, Art({"......", "..##..", "....##"})},
        {{0, 2}, {3, 0}, Art({"......", ".##...", "#....."})},
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 3);
        canvas.dc.MoveTo(c.from);
        canvas.dc.LineTo(c.to);
        EXPECT_EQ(c.art, canvas.Art()) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
        // After LineTo the current position sits on the end point, even though that pixel was not
        // drawn.
        POINT cp = canvas.dc.GetCurrentPosition();
        EXPECT_EQ(c.to.x, cp.x);
        EXPECT_EQ(c.to.y, cp.y);
    }
}

// A polyline drawn at once must look exactly like the same polyline stroked as a path:
// repeated points, a polyline of one point twice over, dashes with opaque gaps, a mix mode,
// lines of level and upright runs only.
TEST(Lines, PolylineDrawsAsItsStrokedPath)
{
    struct Case {
        const char* name;
        std::vector<POINT> points;
        int style;
        int rop2;
    };
    const std::vector<Case> cases = {
        {"zigzag", {{1, 1}, {9, 3}, {2, 8}, {11, 10}}, PS_SOLID, R2_COPYPEN},
        {"repeats", {{2, 2}, {2, 2}, {7, 2}, {7, 2}, {7, 9}}, PS_SOLID, R2_COPYPEN},
        {"one point twice", {{5, 5}, {5, 5}}, PS_SOLID, R2_COPYPEN},
        {"dashed with opaque gaps", {{0, 6}, {11, 6}, {11, 0}, {0, 11}}, PS_DASH, R2_COPYPEN},
        {"inverting", {{1, 10}, {10, 1}, {10, 10}, {1, 10}}, PS_SOLID, R2_NOT},
        {"past the edge", {{-20, 3}, {30, 8}}, PS_DOT, R2_COPYPEN},
        {"level and upright both ways", {{10, 1}, {1, 1}, {1, 10}, {10, 10}, {10, 4}, {6, 4}}, PS_SOLID, R2_COPYPEN},
        {"level runs past the edges", {{-5, 6}, {20, 6}, {20, -4}, {3, -4}, {3, 20}}, PS_SOLID, R2_COPYPEN},
    };
    for (const Case& c : cases) {
        Canvas direct(12, 12), stroked(12, 12);
        CPen pen(c.style, 1, RGB(0, 0, 255));
        // Both canvases get the same pen, background colour and mix mode, so only the drawing
        // route differs; the red background colour is what fills dash gaps when they are opaque.
        for (Canvas* canvas : {&direct, &stroked}) {
            canvas->dc.SelectObject(&pen);
            canvas->dc.SetBkColor(RGB(255, 0, 0));
            canvas->dc.SetROP2(c.rop2);
        }
        direct.dc.Polyline(c.points.data(), int(c.points.size()));
        // The reference records the same polyline into a path and strokes it with the selected
        // pen.
        stroked.dc.BeginPath();
        stroked.dc.Polyline(c.points.data(), int(c.points.size()));
        stroked.dc.EndPath();
        stroked.dc.StrokePath();
        EXPECT_EQ(stroked.Art(), direct.Art()) << c.name;
    }
}

TEST(Shapes, RectangleLeavesRightAndBottomEdgeOut)
{
    Canvas canvas(7, 6);
    CBrush red(RGB(255, 0, 0));
    canvas.dc.SelectObject(&red);
    // Rectangle(1,1,6,5) covers columns 1 to 5 and rows 1 to 4. The pen draws the border there and
    // the brush fills columns 2 to 4 of rows 2 and 3, while column 6 and row 5 stay white.
    canvas.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Art({".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}), canvas.Art());
}

TEST(Shapes, RectangleWithoutPenIsOnePixelSmaller)
{
    Canvas canvas(6, 5);
    CBrush red(RGB(255, 0, 0));
    canvas.dc.SelectObject(&red);
    canvas.dc.SelectStockObject(NULL_PEN);
    // With NULL_PEN the fill alone covers columns 1 to 3 and rows 1 and 2, stopping one pixel
    // short of the right and bottom coordinates.
    canvas.dc.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Art({"......", ".rrr..", ".rrr..", "......", "......"}), canvas.Art());
}

TEST(Shapes, EllipseStaysInsideItsBoundingBox)
{
    // Boxes of even and odd size, offset and tiny; each ellipse's inked area as Canvas::Ink
    // reports it must equal its box exactly.
    const std::vector<RECT> boxes = {{0, 0, 8, 6}, {2, 3, 13, 9}, {1, 1, 4, 4}, {0, 0, 16, 16}};
    for (const RECT& box : boxes) {
        Canvas canvas(20, 20);
        canvas.dc.Ellipse(&box);
        EXPECT_TRUE(canvas.Ink() == box) << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    }
}

TEST(Shapes, InsideFramePenKeepsWidePenInsideTheBox)
{
    Canvas canvas(20, 20);
    CPen pen(PS_INSIDEFRAME, 4, RGB(0, 0, 0));
    canvas.dc.SelectObject(&pen);
    // The 4-pixel pen is laid inward from the box, so the ink spans exactly 2,2 to 18,16 instead
    // of sitting centred on the edge.
    canvas.dc.Ellipse(2, 2, 18, 16);
    RECT ink = canvas.Ink();
    EXPECT_TRUE(ink == (RECT{2, 2, 18, 16})) << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
}

TEST(Shapes, PieAndChordFollowTheArcDirection)
{
    // Start on the east radial, end on the north one.
    struct Case {
        int direction;
        bool pie;
        POINT inside;
        POINT outside;
    };
    // The box 0,0,20,20 has its centre at (10,10), and the radials go to (20,10), east, and
    // (10,0), north. Counterclockwise, the pie is the top-right quarter, holding (13,6) but not
    // (6,13); clockwise, it is the other three quarters. The chord's line from (20,10) to (10,0)
    // is y = x - 10. So (15,4), above that line and within the circle, lies in the small
    // counterclockwise segment.
    const std::vector<Case> cases = {
        {AD_COUNTERCLOCKWISE, true, {13, 6}, {6, 13}},
        {AD_CLOCKWISE, true, {6, 13}, {13, 6}},
        {AD_COUNTERCLOCKWISE, false, {15, 4}, {6, 13}},
        {AD_CLOCKWISE, false, {6, 13}, {15, 4}},
    };
    for (const Case& c : cases) {
        Canvas canvas(20, 20);
        CBrush red(RGB(255, 0, 0));
        canvas.dc.SelectObject(&red);
        canvas.dc.SetArcDirection(c.direction);
        if (c.pie)
            canvas.dc.Pie(0, 0, 20, 20, 20, 10, 10, 0);
        else
            canvas.dc.Chord(0, 0, 20, 20, 20, 10, 10, 0);
        EXPECT_EQ(RGB(255, 0, 0), canvas.dc.GetPixel(c.inside)) << c.direction << c.pie;
        EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(c.outside)) << c.direction << c.pie;
    }
}

TEST(Shapes, ArcDrawsOnlyTheCurve)
{
    Canvas canvas(20, 20);
    canvas.dc.Arc(0, 0, 20, 20, 20, 10, 10, 0);  // top-right quarter
    // The curve runs from about (10,0) to (20,10), so no ink may lie left of column 9 or below row
    // 11. (14,6) lies inside the quarter but off the curve, and stays white because Arc fills
    // nothing.
    RECT ink = canvas.Ink();
    EXPECT_GE(ink.left, 9);
    EXPECT_LE(ink.bottom, 11);
    EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(14, 6));
    EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 10);
}

TEST(Shapes, PolygonFillModes)
{
    // A pentagram: the centre is inside with winding fill, a hole with alternate fill.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    // The star's edges enclose (10,10) twice, so winding fills it and alternate leaves it white.
    // (10,4), in the top point, is enclosed once and is filled in both modes.
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas canvas(21, 21);
        CBrush red(RGB(255, 0, 0));
        canvas.dc.SelectObject(&red);
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SetPolyFillMode(mode);
        canvas.dc.Polygon(star, 5);
        COLORREF centre = canvas.dc.GetPixel(10, 10);
        EXPECT_EQ(mode == WINDING ? RGB(255, 0, 0) : RGB(255, 255, 255), centre) << mode;
        EXPECT_EQ(RGB(255, 0, 0), canvas.dc.GetPixel(10, 4)) << mode;
    }
}

// Overlapping figures with thin, dashed and wide pens, solid and hatched brushes: the exact
// pixels, so faster ways of drawing them cannot change what they draw.
TEST(Shapes, MixedFiguresKeepTheirExactPixels)
{
    Canvas canvas(26, 17);
    CPen thin(PS_SOLID, 0, RGB(0, 0, 0)), dashed(PS_DASH, 1, RGB(255, 0, 0)), wide(PS_SOLID, 3, RGB(0, 0, 255));
    CBrush green(RGB(0, 255, 0)), hatch(HS_DIAGCROSS, RGB(0, 0, 0)), yellow(RGB(255, 255, 0));
    CDC& dc = canvas.dc;
    dc.SelectObject(&wide);
    dc.SelectObject(&hatch);
    dc.Ellipse(1, 1, 14, 12);
    dc.SelectObject(&dashed);
    dc.SelectObject(&yellow);
    // The pie's centre is (18,8), with radials to (26,0) and (10,0); counterclockwise between them
    // gives the top wedge, the yellow area in the upper right of the art.
    dc.Pie(10, 0, 26, 16, 26, 0, 10, 0);
    dc.SelectObject(&thin);
    dc.SelectObject(&green);
    const POINT triangle[] = {{2, 16}, {15, 16}, {8, 7}};
    dc.Polygon(triangle, 3);
    dc.SelectObject(&wide);
    dc.Rectangle(17, 9, 25, 16);
    dc.MoveTo(0, 15);
    dc.LineTo(11, 2);
    dc.SelectObject(&dashed);
    dc.MoveTo(0, 0);
    dc.LineTo(25, 13);
    EXPECT_EQ(Art({
                      "r....bbbbb.....yyrrr......",
                      ".rrbbbbbbbbbbyrrryyyrr....",
                      "..brrbbbbbbbbryyyyyyyyr...",
                      ".bbbbrr..bbbbryyyyyyyy.r..",
                      "bbbb#..rrbbbbb.yyyyyy.r...",
                      "bbb..#.bbrr.bbb.yyyy.r....",
                      "bbb...bbbb.rrbb..yy.r.....",
                      "bbb..bbbb...brr....r......",
                      "bbbbbbbbg#.bbbbrrbbbbbbbbb",
                      ".bbbbbb#gg#bbb..br.bbbbbbb",
                      "..bbbbbggg#bb...bbb..bbbbb",
                      "..bbbbggggg#....bbbgg..bbb",
                      ".bbbb#gggggg#...bbbgggg.rb",
                      "bbbb#gggggggg#..bbbggggbbb",
                      "bbb#ggggggggg#..bbbbbbbbbb",
                      "bbg#gggggggggg#.bbbbbbbbbb",
                      "b.##############bbbbbbbbbb"}),
              canvas.Art());
}

// The gaps of a dotted outline show what lay under the figure, or the background colour when
// opaque, never the fill; wide enough that rows are drawn in whole words and a remainder.
TEST(Pens, DottedOutlineGapsKeepWhatLayUnderTheFill)
{
    struct Case {
        int bkMode;
        bool hatched;
        std::string art;
    };
    // The canvas starts blue, so blue gaps show what lay under the figure. In the transparent case
    // the right edge of row 3 stays blue, not yellow, because the fill stops inside the outline.
    // Opaque gaps take the red background colour. The hatched fill shows green lines on red
    // because the hatch background is opaque too.
    const std::vector<Case> cases = {
        {TRANSPARENT, false, Art({"bbbbbbbbbbbbbbbbbbbbbb", "b###bbb###bbb###bbb##b", "b#yyyyyyyyyyyyyyyyyy#b",
                                  "b#yyyyyyyyyyyyyyyyyybb", "bbbb###bbb###bbb###bbb", "bbbbbbbbbbbbbbbbbbbbbb"})},
        {OPAQUE, false, Art({"bbbbbbbbbbbbbbbbbbbbbb", "b###rrr###rrr###rrr##b", "b#yyyyyyyyyyyyyyyyyy#b",
                             "b#yyyyyyyyyyyyyyyyyyrb", "brrr###rrr###rrr###rrb", "bbbbbbbbbbbbbbbbbbbbbb"})},
        {OPAQUE, true, Art({"bbbbbbbbbbbbbbbbbbbbbb", "b###rrr###rrr###rrr##b", "b#grrgrrrrgrrgrrrrgr#b",
                            "b#rggrrrrrrggrrrrrrgrb", "brrr###rrr###rrr###rrb", "bbbbbbbbbbbbbbbbbbbbbb"})},
    };
    for (const Case& c : cases) {
        Canvas canvas(22, 6, RGB(0, 0, 255));
        CPen pen(PS_DOT, 0, RGB(0, 0, 0));
        CBrush solid(RGB(255, 255, 0)), hatch(HS_DIAGCROSS, RGB(0, 255, 0));
        canvas.dc.SelectObject(&pen);
        canvas.dc.SelectObject(c.hatched ? &hatch : &solid);
        canvas.dc.SetBkMode(c.bkMode);
        canvas.dc.SetBkColor(RGB(255, 0, 0));
        // Rectangle(1,1,21,5) puts the outline on columns 1 to 20 and rows 1 to 4.
        canvas.dc.Rectangle(1, 1, 21, 5);
        EXPECT_EQ(c.art, canvas.Art()) << c.bkMode << (c.hatched ? " hatched" : " solid");
    }
}

// A filled figure cut by the top or bottom edge shows the same rows as on a taller bitmap, and
// one just below the bitmap, whose wide pen still reaches near it, changes nothing.
TEST(Shapes, FiguresCutByAnEdgeKeepTheirVisibleRows)
{
    // Reselecting stock objects at the end means the local pen and brush are no longer selected
    // into the context when they are destroyed.
    auto draw = [](Canvas& canvas, int top) {
        CPen wide(PS_SOLID, 3, RGB(0, 0, 255));
        CBrush yellow(RGB(255, 255, 0));
        canvas.dc.SelectObject(&wide);
        canvas.dc.SelectObject(&yellow);
        canvas.dc.Ellipse(2, top, 14, top + 20);
        canvas.dc.SelectStockObject(BLACK_PEN);
        canvas.dc.SelectStockObject(WHITE_BRUSH);
    };
    // Tall puts the 20-row ellipse on rows 2 to 21, and upper should match its top 12 rows. Lower
    // draws at -10, so tall's rows 12 to 23 land on rows 0 to 11. Below starts at row 14, past all
    // 12 rows.
    Canvas tall(16, 24), upper(16, 12), lower(16, 12), below(16, 12);
    draw(tall, 2);
    draw(upper, 2);
    draw(lower, -10);
    draw(below, 14);
    const std::string art = tall.Art();
    // Each art row is 17 characters (16 pixels and a newline), so half of the 24 rows splits
    // exactly after row 11.
    const size_t half = art.size() / 2;
    EXPECT_EQ(art.substr(0, half), upper.Art());
    EXPECT_EQ(art.substr(half), lower.Art());
    // Neither the blue pen nor the yellow fill of the figure below may reach the 12-row bitmap.
    EXPECT_EQ(0, below.Count(RGB(0, 0, 255)) + below.Count(RGB(255, 255, 0)));
}

TEST(Pens, DashStylesRepeatTheirRuns)
{
    struct Case {
        int style;
        std::string runs;  // first 24 pixels of a horizontal line
    };
    // For a one-pixel pen: dash is 18 on, 6 off; dot is 3 and 3; dash-dot is 9, 6, 3, 6;
    // dash-dot-dot is 9, 3, 3, 3, 3, 3. Each pattern repeats every 24 pixels.
    const std::vector<Case> cases = {
        {PS_SOLID, "########################"},
        {PS_DASH, "##################......"},
        {PS_DOT, "###...###...###...###..."},
        {PS_DASHDOT, "#########......###......"},
        {PS_DASHDOTDOT, "#########...###...###..."},
        {PS_NULL, "........................"},
    };
    for (const Case& c : cases) {
        Canvas canvas(24, 1);
        CPen pen(c.style, 1, RGB(0, 0, 0));
        canvas.dc.SelectObject(&pen);
        // Transparent mode keeps the gaps white, so only the runs show.
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.MoveTo(0, 0);
        // The line ends at x = 30, past the 24-pixel canvas, so the left-out end point never falls
        // on the bitmap.
        canvas.dc.LineTo(30, 0);
        EXPECT_EQ(c.runs + "\n", canvas.Art()) << c.style;
    }
}

TEST(Pens, GapsTakeTheBackgroundColourWhenOpaque)
{
    Canvas canvas(12, 1);
    CPen pen(PS_DOT, 0, RGB(0, 0, 0));
    canvas.dc.SelectObject(&pen);
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(RGB(255, 0, 0));
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(12, 0);
    // Dot runs of three alternate with three pixels of the red background colour.
    EXPECT_EQ("###rrr###rrr\n", canvas.Art());
}

TEST(Pens, WidePenCoversItsWidth)
{
    Canvas canvas(20, 11);
    CPen pen(PS_SOLID, 5, RGB(0, 0, 0));
    // The constructor's pen is deleted so that CreatePen can attach a geometric pen with flat end
    // caps to the same object.
    pen.DeleteObject();
    LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
    pen.CreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 5, &lb);
    canvas.dc.SelectObject(&pen);
    canvas.dc.MoveTo(2, 5);
    canvas.dc.LineTo(18, 5);
    RECT ink = canvas.Ink();
    // Five rows centred on y = 5 are rows 3 to 7, so the bottom is 8. With flat caps the ink
    // starts at the start point x = 2 and does not extend past it.
    EXPECT_EQ(3, ink.top);
    EXPECT_EQ(8, ink.bottom);
    EXPECT_EQ(2, ink.left);
}

TEST(Brushes, EveryHatchDrawsItsLines)
{
    struct Case {
        int hatch;
        std::vector<POINT> ink;  // pixels of the 8 x 8 cell that carry the hatch colour
    };
    auto line = [](auto f) {
        std::vector<POINT> v;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (f(x, y))
                    v.push_back({x, y});
        return v;
    };
    // Each hatch inks the last row or column of an 8 x 8 cell, or its diagonals. HS_CROSS inks 15
    // pixels, since row 7 and column 7 share (7,7).
    const std::vector<Case> cases = {
        {HS_HORIZONTAL, line([](int, int y) { return y == 7; })},
        {HS_VERTICAL, line([](int x, int) { return x == 7; })},
        {HS_FDIAGONAL, line([](int x, int y) { return x == y; })},
        {HS_BDIAGONAL, line([](int x, int y) { return x + y == 7; })},
        {HS_CROSS, line([](int x, int y) { return x == 7 || y == 7; })},
        {HS_DIAGCROSS, line([](int x, int y) { return x == y || x + y == 7; })},
    };
    for (const Case& c : cases) {
        Canvas canvas(16, 16);
        CBrush hatch(c.hatch, RGB(0, 0, 255));
        canvas.dc.SetBkColor(RGB(255, 255, 0));
        RECT all{0, 0, 16, 16};
        canvas.dc.FillRect(&all, &hatch);
        // The 16 x 16 fill covers four cells, so each inked cell pixel appears 4 times and the
        // rest take the yellow background colour. For example, HS_DIAGCROSS inks 16 pixels per
        // cell, 64 in all, leaving 192.
        EXPECT_EQ(int(c.ink.size()) * 4, canvas.Count(RGB(0, 0, 255))) << c.hatch;
        EXPECT_EQ(256 - int(c.ink.size()) * 4, canvas.Count(RGB(255, 255, 0))) << c.hatch;
        // Checking the cell at offset 8,8 shows the pattern repeats with period 8 across the
        // bitmap.
        for (POINT p : c.ink)
            EXPECT_EQ(RGB(0, 0, 255), canvas.dc.GetPixel(p.x + 8, p.y + 8)) << c.hatch;
    }
}

TEST(Brushes, TransparentModeLeavesHatchBackground)
{
    Canvas canvas(8, 8);
    CBrush hatch(HS_CROSS, RGB(0, 0, 0));
    canvas.dc.SelectObject(&hatch);
    canvas.dc.SelectStockObject(NULL_PEN);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetBkColor(RGB(255, 0, 0));
    // With NULL_PEN, Rectangle(0,0,9,9) fills rows and columns 0 to 7, the whole bitmap. HS_CROSS
    // inks 8 + 8 - 1 = 15 pixels, and the other 49 stay white, so the red background colour is
    // never painted in transparent mode.
    canvas.dc.Rectangle(0, 0, 9, 9);
    EXPECT_EQ(15, canvas.Count(RGB(0, 0, 0)));
    EXPECT_EQ(49, canvas.Count(RGB(255, 255, 255)));
}

TEST(Brushes, BrushOriginShiftsThePattern)
{
    Canvas canvas(8, 8);
    CBrush hatch(HS_VERTICAL, RGB(0, 0, 0));
    // An origin of 3 moves the cell's column 7 to column (7 + 3) mod 8 = 2, giving one column of 8
    // black pixels.
    canvas.dc.SetBrushOrg(3, 0);
    RECT all{0, 0, 8, 8};
    canvas.dc.FillRect(&all, &hatch);
    EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(2, 0));
    EXPECT_EQ(8, canvas.Count(RGB(0, 0, 0)));
}

TEST(Mix, XorRubberBandDrawnTwiceRestoresTheImage)
{
    Canvas canvas(24, 24);
    CBrush red(RGB(255, 0, 0));
    canvas.dc.SelectObject(&red);
    canvas.dc.Ellipse(2, 2, 20, 14);
    canvas.dc.MoveTo(0, 23);
    canvas.dc.LineTo(23, 0);
    std::string before = canvas.Art();
    // Each mode undoes itself on the pen's pixels, so a second identical rectangle restores the
    // first state. The old mode and pen are put back before the comparison, so the next mode
    // starts from the same state.
    for (int mode : {R2_NOT, R2_XORPEN, R2_NOTXORPEN}) {
        CPen pen(PS_DOT, 0, RGB(0, 255, 0));
        CPen* oldPen = canvas.dc.SelectObject(&pen);
        canvas.dc.SelectStockObject(NULL_BRUSH);
        int old = canvas.dc.SetROP2(mode);
        canvas.dc.Rectangle(3, 5, 21, 22);
        EXPECT_NE(before, canvas.Art()) << mode;
        canvas.dc.Rectangle(3, 5, 21, 22);
        canvas.dc.SetROP2(old);
        canvas.dc.SelectObject(oldPen);
        EXPECT_EQ(before, canvas.Art()) << mode;
    }
    RECT focus{4, 4, 17, 11};
    // DrawFocusRect inverts its dotted frame, so drawing it twice leaves the art as it was.
    canvas.dc.DrawFocusRect(&focus);
    EXPECT_NE(before, canvas.Art());
    canvas.dc.DrawFocusRect(&focus);
    EXPECT_EQ(before, canvas.Art());
}

// Copying draws pen and fill in one pass; a clip region makes the same figures mix fill and pen
// in turn. Both must give the same pixels, gaps and hatches included.
TEST(Mix, CopyingInOnePassMatchesMixingInTurn)
{
    auto draw = [](Canvas& canvas) {
        CDC& dc = canvas.dc;
        CPen dashed(PS_DASH, 1, RGB(255, 0, 0)), wide(PS_SOLID, 3, RGB(0, 0, 255));
        CBrush hatch(HS_CROSS, RGB(0, 0, 0)), yellow(RGB(255, 255, 0));
        dc.SetBkColor(RGB(0, 255, 0));
        dc.SelectObject(&dashed);
        dc.SelectObject(&hatch);
        dc.Ellipse(-4, 2, 30, 26);
        dc.SelectObject(&wide);
        dc.SelectObject(&yellow);
        const POINT triangle[] = {{3, 30}, {36, 30}, {20, 9}};
        dc.Polygon(triangle, 3);
        dc.SelectStockObject(NULL_PEN);
        dc.Rectangle(28, 1, 39, 12);
        dc.SelectObject(&dashed);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(&hatch);
        dc.Pie(6, 6, 40, 40, 40, 6, 6, 6);
        dc.MoveTo(0, 31);
        dc.LineTo(39, 0);
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
    };
    Canvas copied(40, 32), mixed(40, 32);
    CRgn whole;
    whole.CreateRectRgn(0, 0, 40, 32);
    // A clip region the size of the whole bitmap clips nothing away, but it sends the mixed
    // canvas's figures down the route that mixes fill and pen in turn.
    mixed.dc.SelectClipRgn(&whole);
    draw(copied);
    draw(mixed);
    EXPECT_EQ(mixed.Art(), copied.Art());
    // These counts make sure the green background colour and the yellow fill really appear, so the
    // match is not between two nearly blank images.
    EXPECT_GT(copied.Count(RGB(0, 255, 0)), 10);
    EXPECT_GT(copied.Count(RGB(255, 255, 0)), 50);
}

TEST(Mix, EveryBinaryMixModeOnBlackAndWhite)
{
    // Columns: white pen on white, white pen on black, black pen on white, black pen on black.
    const char* expected[17] = {nullptr, "####", "###.", "##.#", "##..", "#.##", "#.#.", "#..#", "#...",
                                ".###",  ".##.", ".#.#", ".#..", "..##", "..#.", "...#", "...."};
    // R2_BLACK to R2_WHITE are 1 to 16, so expected is indexed by the mode and slot 0 is never
    // read. For example, R2_XORPEN gives "#..#": white on white and black on black both come out
    // black.
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        Canvas canvas(4, 1);
        // The row reads white, black, white, black. The white pen's LineTo(2,0) leaves out x = 2,
        // and the black pen then covers x = 2 and 3.
        canvas.dc.SetPixel(1, 0, RGB(0, 0, 0));
        canvas.dc.SetPixel(3, 0, RGB(0, 0, 0));
        canvas.dc.SetROP2(mode);
        CPen white(PS_SOLID, 0, RGB(255, 255, 255));
        CPen black(PS_SOLID, 0, RGB(0, 0, 0));
        CPen* old = canvas.dc.SelectObject(&white);
        canvas.dc.MoveTo(0, 0);
        canvas.dc.LineTo(2, 0);
        canvas.dc.SelectObject(&black);
        canvas.dc.LineTo(4, 0);
        canvas.dc.SelectObject(old);
        EXPECT_EQ(std::string(expected[mode]) + "\n", canvas.Art()) << mode;
    }
}

}  // namespace
