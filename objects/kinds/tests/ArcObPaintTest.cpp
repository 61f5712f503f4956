/*
 * Paints an arc object onto a 60 x 40 canvas and probes its pixels. The fixture lays out the
 * quarter ellipse once. Each Draw call then sets the fill colour and wedge, lays the arc out
 * again, whitens the canvas and draws, so the cases in one loop see none of each other's ink.
 */
#include "objects/HyperTracker.h"
#include "objects/kinds/ArcOb.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/tests/Colours.h"
#include "objects/tests/PageTestKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The upper right quarter of the ellipse about (10, 30) with radii 40 and 20, black pen,
// on a 60 x 40 canvas.
class ArcPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        arc.Init(view, nullptr, TRUE);
        arc.GetTracker()->m_rect = CRect(10, 10, 50, 30);
        arc.UpdateLayout(TRUE, FALSE);
        arc.ForeColor = Black;
    }
    void Draw(COLORREF back, int wedge)
    {
        arc.BackColor = back;
        arc.Wedge = wedge;
        arc.UpdateLayout(TRUE, FALSE);
        canvas.dc.FillSolidRect(0, 0, 60, 40, White);
        arc.Draw(&canvas.dc);
    }

    CTestPageView view;
    CArcOb arc;
    Canvas canvas {60, 40};
};

TEST_F(ArcPaint, HollowArcChordAndPieFillWhatTheyClose)
{
    const struct {
        const char* name;
        COLORREF back;
        int wedge;
        int inkLeft;
        std::vector<Probe> probes;
    } cases[] = {
        {"arc", static_cast<COLORREF>(-1), 0, 11, {{40, 20, White}, {20, 25, White}, {12, 10, Black}, {49, 28, Black}}},
        {"chord", Green, 0, 10, {{40, 20, Green}, {20, 25, White}, {10, 10, Black}}},
        {"pie", Green, 1, 10, {{40, 20, Green}, {20, 25, Green}, {10, 10, Black}, {10, 20, Black}}},
        {"hollow pie", static_cast<COLORREF>(-1), 1, 10, {{40, 20, White}, {20, 25, White}, {10, 20, Black}}},
    };
    // A back colour of -1 gives the hollow cases. Only the hollow arc without a wedge starts its
    // ink at x 11 rather than 10.
    for (const auto& c : cases) {
        Draw(c.back, c.wedge);
        EXPECT_EQ(canvas.Ink(), CRect(c.inkLeft, 10, 50, 31)) << c.name;
        ExpectPixels(canvas, c.probes, c.name);
        EXPECT_EQ(canvas.Pixel(48, 12), White) << c.name << ": nothing outside the curve";
    }
}

TEST_F(ArcPaint, ATurnedArcDrawsItsTurnedOutline)
{
    // A quarter turn should swap the 40 x 20 extent. RecalcRect runs after the angle is set and
    // before Draw.
    arc.SetRotateAngle(90.0);
    arc.RecalcRect();
    Draw(Green, 1);
    CRect ink = canvas.Ink();
    EXPECT_NEAR(ink.Width(), 20, 2) << "a quarter turn stands the 40 x 20 piece upright";
    EXPECT_NEAR(ink.Height(), 40, 2);
    EXPECT_GT(canvas.Count(Green), 100);
}

TEST_F(ArcPaint, AtHalfSizeThePieShrinks)
{
    view.zoom = 50;
    // A window extent of 2 over a viewport extent of 1 halves every logical coordinate, so the
    // frame 10..50 x 10..30 is expected near 5..25 x 5..15 on the canvas.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(2, 2);
    canvas.dc.SetViewportExt(1, 1);
    Draw(Green, 1);
    CRect ink = canvas.Ink();
    EXPECT_NEAR(ink.left, 5, 1);
    EXPECT_NEAR(ink.top, 5, 1);
    EXPECT_NEAR(ink.right, 25, 1);
    EXPECT_NEAR(ink.bottom, 15, 1);
    EXPECT_EQ(canvas.Pixel(10, 12), Green);
}

} // namespace
