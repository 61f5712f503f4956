// Every kind that turns, upright and turned: a move keeps its size and leaves it drawn and hit
// where it stands, laid out or not, and a turn to an angle and back leaves it where it was.
#include "objects/HyperTracker.h"
#include "objects/kinds/ArcOb.h"
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/CircleOb.h"
#include "objects/kinds/PolyLineOb.h"
#include "objects/kinds/ShapeOb.h"
#include "objects/kinds/StrokeOb.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/kinds/tests/PictureKit.h"
#include "objects/tests/Colours.h"
#include "objects/tests/PageTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The canvas leaves room for Place moved by the (91, 80) the first test applies; upright, that
// lands at (131, 120, 191, 156).
constexpr int CanvasWidth = 260;
constexpr int CanvasHeight = 240;
// Place is 60 by 36, so a kind drawn from it shows a wide rectangle whose turns change its bounds
// visibly.
const CRect Place(40, 40, 100, 76);

// Each filled kind starts on Place; the colours are set after Init, so the layout that follows is
// what gives the fill the green that the tests look for on the canvas.
template <typename Kind>
std::unique_ptr<CHyperOb> Filled(CTestPageView& view)
{
    auto object = std::make_unique<Kind>();
    object->Init(view, &Place, TRUE);
    object->BackColor = Green;
    object->ForeColor = Black;
    object->UpdateLayout(TRUE, FALSE);
    return object;
}

// The arc gets no rectangle from Init; Place is written straight into its tracker and laid out,
// and a second layout follows once Wedge and the colours are set.
std::unique_ptr<CHyperOb> Arc(CTestPageView& view)
{
    auto arc = std::make_unique<CArcOb>();
    arc->Init(view, nullptr, TRUE);
    arc->GetTracker()->m_rect = Place;
    arc->UpdateLayout(TRUE, FALSE);
    arc->Wedge = 1;
    arc->BackColor = Green;
    arc->ForeColor = Black;
    arc->UpdateLayout(TRUE, FALSE);
    return arc;
}

// Fills the picture kinds with a plain red image the size of Place, so red on the canvas marks
// where the object is drawn.
template <typename Kind>
std::unique_ptr<CHyperOb> Picture(CTestPageView& view)
{
    auto object = std::make_unique<Kind>();
    object->Init(view, &Place, FALSE);
    CExtDib picture;
    MakePlainPicture(picture, Place.Width(), Place.Height(), Red);
    object->SetPicture(&picture);
    object->UpdateLayout(TRUE, FALSE);
    return object;
}

// The stroke is a closed rectangle of 2000 by 1000 in ink units, drawn with a blue pen 60 wide,
// then given Place with SetRect and laid out.
std::unique_ptr<CHyperOb> Stroke(CTestPageView& view)
{
    auto object = std::make_unique<CStrokeOb>();
    object->Init(view, nullptr, FALSE);
    auto ink = InkDisp::Create();
    auto stroke = ink->CreateStroke({{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}, {0, 0}});
    InkDrawingAttributes pen;
    pen.Width = pen.Height = 60.0f;
    pen.Color = Blue;
    stroke->SetDrawingAttributes(pen);
    object->TakeStrokes(ink->Strokes());
    object->SetRect(Place);
    object->UpdateLayout(TRUE, FALSE);
    return object;
}

// One turning kind: a name for the trace, a factory for a fresh object on the view, and the colour
// that shows where it is drawn.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<CHyperOb>(CTestPageView&)> make;
    COLORREF shows;
};

const Kind kinds[] = {
    {"border box", Filled<CBorderOb>, Green},
    {"ellipse", Filled<CCircleOb>, Green},
    {"polygon", Filled<CPolyLineOb>, Green},
    {"arc", Arc, Green},
    {"picture", Picture<CBitmapOb>, Red},
    {"generic graphic", Picture<CShapeOb>, Red},
    {"stroke", Stroke, Blue},
};

// As the Properties pane turns it: the angle written into the tracker, then a layout.
void Turn(CHyperOb& object, double angle)
{
    object.GetTracker()->RotateAngle = angle;
    object.UpdateLayout(TRUE, FALSE);
}

CRect RectOf(const CHyperOb& object)
{
    // GetRect is asked with a null second argument, so only the object's rectangle comes back.
    CRect rect;
    object.GetRect(&rect, nullptr);
    return rect;
}

// The pixel of the colour nearest the middle of where that colour lies.
CPoint DrawnPoint(Canvas& canvas, COLORREF colour)
{
    // Ties keep the first pixel found in row order, since only a strictly nearer one replaces it;
    // for an outline the middle itself may not carry the colour, so the nearest pixel that does is
    // taken.
    const CRect bounds = ColorBounds(canvas, CanvasWidth, CanvasHeight, colour);
    const CPoint middle = bounds.CenterPoint();
    // Stays (-1, -1) when no pixel of the colour lies inside the bounds.
    CPoint best(-1, -1);
    int bestDistance = INT_MAX;
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) {
            const int distance = std::abs(x - middle.x) + std::abs(y - middle.y);
            if (distance < bestDistance && canvas.Pixel(x, y) == colour) {
                best = CPoint(x, y);
                bestDistance = distance;
            }
        }
    return best;
}

void DrawOn(Canvas& canvas, CHyperOb& object)
{
    // The white fill clears what the last draw left, so ColorBounds sees only this drawing.
    canvas.dc.FillSolidRect(0, 0, CanvasWidth, CanvasHeight, White);
    object.Draw(&canvas.dc);
}

class TurnedKinds : public ::testing::Test {
protected:
    CTestPageView view;
    Canvas canvas {CanvasWidth, CanvasHeight};
};

TEST_F(TurnedKinds, AMoveKeepsTheSizeAndTheObjectIsDrawnAndHitWhereItStands)
{
    for (const Kind& kind : kinds)
        for (double angle : {0.0, 52.0}) {
            SCOPED_TRACE(testing::Message() << kind.name << " at " << angle);
            // A fresh object for each kind and angle, so no state carries over from the last case.
            std::unique_ptr<CHyperOb> object = kind.make(view);
            Turn(*object, angle);
            const CRect turned = RectOf(*object);
            DrawOn(canvas, *object);
            const CRect drawn = ColorBounds(canvas, CanvasWidth, CanvasHeight, kind.shows);
            const CPoint before = DrawnPoint(canvas, kind.shows);
            // The chosen point must hit the object before any move, or the later hit checks would
            // prove nothing.
            ASSERT_EQ(object->HitTest(before), CRectTracker::hitMiddle);

            // One arrow key: the object alone, laid out after the move.
            const CRect keyed = turned + CPoint(1, 0);
            // The object's rectangle after the turn, one pixel to the right, is the rectangle that
            // the layout must then keep unchanged.
            object->SetRect(keyed);
            object->UpdateLayout(TRUE, FALSE);
            EXPECT_EQ(RectOf(*object), keyed);

            // With others: moved, and laid out only later.
            const CPoint offset(90, 80);
            const CRect moved = keyed + offset;
            // SetRect alone, with no layout, as when objects are moved together; drawing and hit
            // testing must already follow it.
            object->SetRect(moved);
            DrawOn(canvas, *object);
            // Taking off both the (90, 80) and the one-pixel key move brings the new bounds back
            // to where the first drawing lay, within a pixel each side.
            const CRect there = ColorBounds(canvas, CanvasWidth, CanvasHeight, kind.shows) - offset - CPoint(1, 0);
            EXPECT_NEAR(there.left, drawn.left, 1);
            EXPECT_NEAR(there.top, drawn.top, 1);
            EXPECT_NEAR(there.right, drawn.right, 1);
            EXPECT_NEAR(there.bottom, drawn.bottom, 1);
            EXPECT_EQ(object->HitTest(DrawnPoint(canvas, kind.shows)), CRectTracker::hitMiddle);
            // The old point lies (91, 80) away from the object's new place, so it must now miss.
            EXPECT_EQ(object->HitTest(before), CRectTracker::hitNothing) << "nothing is left where it stood";
            // The late layout must leave the moved rectangle as it was set.
            object->UpdateLayout(TRUE, FALSE);
            EXPECT_EQ(RectOf(*object), moved);
        }
}

TEST_F(TurnedKinds, TurningToAnAngleAndBackLeavesTheObjectWhereItWas)
{
    for (const Kind& kind : kinds)
        for (double angle : {30.0, 52.0, 90.0, -45.0, 143.0}) {
            SCOPED_TRACE(testing::Message() << kind.name << " at " << angle);
            std::unique_ptr<CHyperOb> object = kind.make(view);
            // The rectangle and drawn bounds are taken upright before any turn, as the reference
            // for the turn back.
            const CRect upright = RectOf(*object);
            DrawOn(canvas, *object);
            const CRect drawn = ColorBounds(canvas, CanvasWidth, CanvasHeight, kind.shows);
            Turn(*object, angle);
            // Drawing at the angle as well as after the turn back, so whatever a turned draw
            // changes is in play when the upright drawing is compared.
            DrawOn(canvas, *object);
            Turn(*object, 0.0);
            DrawOn(canvas, *object);
            EXPECT_EQ(RectOf(*object), upright);
            EXPECT_EQ(ColorBounds(canvas, CanvasWidth, CanvasHeight, kind.shows), drawn);
        }
}

} // namespace
