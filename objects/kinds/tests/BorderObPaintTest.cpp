/*
 * Pixel tests of how a border object paints. Each test changes one or two style fields of the
 * fixture's box and draws it onto a 40 x 40 canvas. It then checks chosen pixels, colour counts or
 * the bounds of everything drawn. The box spans (10, 10, 30, 30), so its right and bottom edges
 * fall on pixel 29, and 5 white pixels stay around it where a shadow can show.
 */
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/tests/Colours.h"
#include "objects/tests/PageTestKit.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Draws a border on (10, 10, 30, 30) of a 40 x 40 canvas: black pen, red hilite, green
// fill unless said otherwise.
class BorderPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRect rect(10, 10, 30, 30);
        box.Init(view, &rect, FALSE);
        box.ForeColor = Black;
        box.HiliteColor = Red;
        box.BackColor = Green;
    }
    void Draw(BOOL printing = FALSE)
    {
        // m_bPrinting is set on every draw, so a printed draw does not carry over into the next
        // one.
        canvas.dc.m_bPrinting = printing;
        box.Draw(&canvas.dc);
    }
    void Expect(const std::vector<Probe>& probes, const char* name) { ExpectPixels(canvas, probes, name); }

    CTestPageView view;
    CBorderOb box;
    Canvas canvas {40, 40};
};

TEST_F(BorderPaint, NormalStyleOutlinesInThePenAndFillsInside)
{
    Draw();
    // The ink stops at 29 because the rectangle's right and bottom edges are exclusive.
    EXPECT_EQ(canvas.Ink(), CRect(10, 10, 30, 30));
    Expect({{10, 10, Black}, {29, 29, Black}, {20, 10, Black}, {11, 11, Green}, {28, 28, Green}}, "normal");
}

TEST_F(BorderPaint, AHollowBoxDrawsOnlyItsOutline)
{
    // A back colour of -1 means no fill, so the middle stays white.
    box.BackColor = static_cast<COLORREF>(-1);
    Draw();
    Expect({{10, 20, Black}, {20, 20, White}}, "hollow");
}

TEST_F(BorderPaint, SunkenAndRaisedLightOppositeEdges)
{
    // Sunken puts the pen colour on the top and left edges and the hilite colour on the bottom and
    // right. Raised swaps them. For sunken, the top-right pixel (29, 10) belongs to the dark edge.
    const struct {
        int style;
        std::vector<Probe> probes;
    } cases[] = {
        {CBorderOb::StyleSunken, {{10, 20, Black}, {20, 10, Black}, {20, 29, Red}, {29, 20, Red}, {29, 10, Black}, {20, 20, Green}}},
        {CBorderOb::StyleRaised, {{10, 20, Red}, {20, 10, Red}, {20, 29, Black}, {29, 20, Black}, {20, 20, Green}}},
    };
    for (const auto& c : cases) {
        box.BorderStyle = c.style;
        // The canvas is cleared to white so that the second case is not judged on the first one's
        // pixels.
        canvas.dc.FillSolidRect(0, 0, 40, 40, White);
        Draw();
        Expect(c.probes, c.style == CBorderOb::StyleSunken ? "sunken" : "raised");
    }
}

TEST_F(BorderPaint, ThreeDIsEtchedOnScreenAndFramedTwiceOnPaper)
{
    box.BorderStyle = CBorderOb::Style3D;
    box.PenWidth = 2;
    Draw();
    // With pen width 2 the etched edge covers pixels 10 and 11, so the fill starts at 12.
    Expect({{10, 10, GetSysColor(COLOR_BTNSHADOW)}, {12, 12, Green}, {27, 27, Green}}, "etched edge is two wide");
    EXPECT_NE(canvas.Pixel(11, 11), Green);

    canvas.dc.FillSolidRect(0, 0, 40, 40, White);
    // On paper, 3D becomes two frames. The top row is black up to 28. The hilite colour lies on
    // the outer bottom-right corner and on the inner top-left pixel (11, 11).
    Draw(TRUE);
    Expect({{10, 10, Black}, {28, 10, Black}, {29, 10, White}, {29, 29, Red}, {11, 11, Red}, {12, 12, Green}},
           "printed 3D");
}

TEST_F(BorderPaint, StyleThreeIsDrawnAs3D)
{
    box.BorderStyle = 3;
    Draw();
    // Style 3 leaves the fill starting at 12 and pixel 11 unfilled, just as Style3D with pen width
    // 2 does.
    Expect({{12, 12, Green}}, "style 3");
    EXPECT_NE(canvas.Pixel(11, 11), Green);
}

TEST_F(BorderPaint, ShadowsFallInTheirOwnCorner)
{
    const struct {
        int style;
        POINT shadowed;
    } cases[] = {{1, {5, 5}}, {2, {35, 5}}, {3, {5, 35}}, {4, {35, 35}}};
    const POINT corners[] = {{5, 5}, {35, 5}, {5, 35}, {35, 35}};
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (const auto& c : cases) {
        box.ShadowStyle = c.style;
        canvas.dc.FillSolidRect(0, 0, 40, 40, White);
        Draw();
        for (POINT corner : corners) {
            bool expected = corner.x == c.shadowed.x && corner.y == c.shadowed.y;
            EXPECT_EQ(canvas.Pixel(corner.x, corner.y), expected ? shadow : White)
                << "style " << c.style << " corner " << corner.x << "," << corner.y;
        }
    }
}

TEST_F(BorderPaint, TheHiddenBitSuppressesEverything)
{
    box.BorderStyle = CBorderOb::StyleHidden | CBorderOb::StyleRaised;
    box.ShadowStyle = 4;
    Draw();
    // The inverted rectangle means no pixel was drawn, not even the shadow.
    EXPECT_EQ(canvas.Ink(), CRect(40, 40, 0, 0));
}

TEST_F(BorderPaint, HatchedFillUsesThePenColourOverTheBackColour)
{
    box.HatchStyle = HS_CROSS;
    // With pen width 0 the black pixels come only from the hatch, and there are fewer of them than
    // green pixels between the lines.
    box.PenWidth = 0;
    Draw();
    int black = 0;
    int green = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) {
            black += canvas.Pixel(x, y) == Black;
            green += canvas.Pixel(x, y) == Green;
        }
    EXPECT_GT(black, 0);
    EXPECT_GT(green, black);
    EXPECT_EQ(canvas.Ink(), CRect(10, 10, 30, 30));
}

TEST_F(BorderPaint, ARotatedBoxDrawsItsTurnedOutline)
{
    box.SetRotateAngle(45.0);
    // RecalcRect updates the bounds after turning, before the box is drawn.
    box.RecalcRect();
    Draw();
    CRect ink = canvas.Ink();
    EXPECT_LT(ink.left, 10);
    EXPECT_EQ(canvas.Pixel(10, 10), White) << "the upright corner stays empty";
    EXPECT_EQ(canvas.Pixel(20, 20), Green);
}

// A signalling box shows the alarm picture at its corner over whatever it drew, upright or
// turned, and also when its style hides everything else.
TEST_F(BorderPaint, ASignallingBoxShowsTheAlarmPicture)
{
    // The 4 x 2 picture's first row is green, red, green, blue, and its second row is green,
    // green, red, green.
    const COLORREF g = Green, r = Red, b = Blue;
    RegisterBinaryResource(ResourceKind::Bitmap, CHyperDrawOb::AlarmBitmapId, BitmapFile(4, 2, {g, r, g, b, g, g, r, g}));
    const struct {
        const char* name;
        int style;
        double angle;
    } cases[] = {
        {"normal", CBorderOb::StyleNormal, 0.0},
        {"hidden", CBorderOb::StyleHidden, 0.0},
        {"turned", CBorderOb::StyleNormal, 30.0},
    };
    for (const auto& c : cases) {
        box.BorderStyle = c.style;
        box.SetRotateAngle(c.angle);
        box.RecalcRect();
        canvas.dc.FillSolidRect(0, 0, 40, 40, White);
        box.SetAlarmSignal(FALSE);
        Draw();
        // Without the signal no blue appears, so any blue must come from the picture.
        EXPECT_EQ(canvas.Count(Blue), 0) << c.name;
        box.SetAlarmSignal(TRUE);
        Draw();
        EXPECT_GT(canvas.Count(Blue), 0) << c.name;
        // Upright, the picture sits at the box's top-left corner. (11, 10) is row 0, column 1,
        // red; (13, 10) is row 0, column 3, blue; (12, 11) is row 1, column 2, red.
        if (c.angle == 0.0)
            Expect({{11, 10, Red}, {13, 10, Blue}, {12, 11, Red}}, c.name);
    }
}

} // namespace
