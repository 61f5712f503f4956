/*
 * Tests the geometry of page objects through CTestBoxOb and a CTestPageView that records repaints
 * and notices: turning points and outlines, bounding rectangles, hit testing inside a turned
 * outline and keeping angles in range. Edits, moves, resizes and layouts must keep the tracker's
 * bounds m_rect and its upright frame m_rotationRect in step. Trackers are made only on selection
 * or on the first GetTracker, and then take over the object's shape. Several tests check which
 * repaints, move and resize notices, status rectangles and change notices reach the view.
 */
#include "PageTestKit.h"

#include "objects/GroupInfo.h"
#include "objects/HyperTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// GetRotatedPoints allocates the array with new[] and returns its count; the helper copies it into
// a vector and frees it.
std::vector<POINT> Rotated(const CHyperOb& object)
{
    POINT* points = nullptr;
    int count = object.GetRotatedPoints(&points);
    std::vector<POINT> result(points, points + count);
    delete[] points;
    return result;
}

// POINT has no equality operator of its own; this one lets the tests compare points field by
// field.
bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

// An object (100, 100, 200, 160) turned about its centre (150, 130).
std::unique_ptr<CTestBoxOb> TurnedBox(double angle, CHyperRunView* view = nullptr)
{
    auto object = std::make_unique<CTestBoxOb>();
    object->Init(view, CRect(100, 100, 200, 160), TRUE);
    object->SetRotateAngle(angle);
    // RecalcRect fits the bounds to the turned outline. At 30 degrees the half sizes 50 and 30
    // give 50·cos30 + 30·sin30 ≈ 58 across and 50·sin30 + 30·cos30 ≈ 51 down, hence (92, 79, 208,
    // 181).
    object->RecalcRect();
    return object;
}

TEST(ObjectGeometry, ANewTrackerHoldsTheDefaultRectangle)
{
    // With no shape to copy, the tracker starts from fixed defaults: a 50 by 50 square at the
    // origin, 7-pixel handles and a 10 by 10 minimum.
    CHyperOb object;
    object.CreateTracker();
    CHyperObTracker* tracker = object.GetTracker();
    EXPECT_EQ(tracker->m_rect, CRect(0, 0, 50, 50));
    EXPECT_EQ(tracker->m_nHandleSize, 7);
    EXPECT_EQ(tracker->m_nStyle, 0u);
    EXPECT_EQ(tracker->m_sizeMin, CSize(10, 10));
    EXPECT_EQ(tracker->m_object, &object);
}

// Objects that are only placed, turned, hit and copied make no tracker; the first one asked for
// takes over the object's rectangles and angle.
TEST(ObjectGeometry, ATrackerIsMadeWhenFirstAskedForWithTheObjectsShape)
{
    auto object = TurnedBox(30.0);
    EXPECT_EQ(object->HitTest(CPoint(150, 130)), CRectTracker::hitMiddle);
    object->Deselect(FALSE);
    CTestBoxOb copy;
    copy.CopyFrom(object.get());
    // Hit testing, deselecting and copying above must all work without creating a tracker.
    EXPECT_FALSE(object->HasTracker());
    EXPECT_FALSE(copy.HasTracker());
    CRect rect;
    object->GetRect(&rect, nullptr);
    EXPECT_EQ(rect, CRect(92, 79, 208, 181));
    EXPECT_EQ(*copy.GetRect(&rect, nullptr), CRect(92, 79, 208, 181));
    EXPECT_EQ(copy.GetFrameRect(), CRect(100, 100, 200, 160));
    EXPECT_DOUBLE_EQ(copy.GetRotateAngle(), 30.0);

    // The first GetTracker builds it from the turned bounds, frame and angle; later calls return
    // the same tracker.
    CHyperObTracker* tracker = object->GetTracker();
    EXPECT_EQ(tracker->m_rect, CRect(92, 79, 208, 181));
    EXPECT_EQ(tracker->m_rotationRect, CRect(100, 100, 200, 160));
    EXPECT_DOUBLE_EQ(tracker->RotateAngle, 30.0);
    EXPECT_EQ(tracker->m_sizeMin, CSize(10, 10));
    EXPECT_EQ(tracker->m_nStyle, 0u);
    EXPECT_EQ(object->GetTracker(), tracker);
    // Once the tracker exists SetRect writes through to it, and at angle 0 the bounds equal the
    // frame.
    object->SetRotateAngle(0.0);
    object->SetRect(CRect(10, 20, 30, 40));
    EXPECT_EQ(tracker->m_rect, CRect(10, 20, 30, 40));
    EXPECT_EQ(*object->GetRect(&rect, nullptr), CRect(10, 20, 30, 40));
}

TEST(ObjectGeometry, SelectingMakesTheTrackerThatShowsTheSelection)
{
    CTestBoxOb object;
    object.Init(nullptr, CRect(10, 10, 60, 40), TRUE);
    EXPECT_FALSE(object.HasTracker());
    EXPECT_FALSE(object.IsSelected());
    // Select creates the tracker, as the selection is shown through it.
    object.Select(TRUE);
    ASSERT_TRUE(object.HasTracker());
    EXPECT_TRUE(object.IsSelected());
    EXPECT_EQ(object.GetTracker()->m_rect, CRect(10, 10, 60, 40));
    object.Deselect(FALSE);
    EXPECT_FALSE(object.IsSelected());
}

TEST(ObjectGeometry, TheOutlineOfATurnedRectangleHasHandComputedCorners)
{
    struct Case {
        double angle;
        POINT corners[4];
        RECT bounds;
    };
    // Positive angles turn clockwise on screen: corner (100, 100) lies at offset (-50, -30) from
    // the centre and at 90 degrees moves to offset (30, -50), point (180, 80). Corners always
    // start from the frame's top-left, and bounds span the four corners.
    const Case cases[] = {
        { 90.0, { { 180, 80 }, { 180, 180 }, { 120, 180 }, { 120, 80 } }, { 120, 80, 180, 180 } },
        { 180.0, { { 200, 160 }, { 100, 160 }, { 100, 100 }, { 200, 100 } }, { 100, 100, 200, 160 } },
        { 30.0, { { 122, 79 }, { 208, 129 }, { 178, 181 }, { 92, 131 } }, { 92, 79, 208, 181 } },
        { -20.0, { { 93, 119 }, { 187, 85 }, { 207, 141 }, { 113, 175 } }, { 93, 85, 207, 175 } },
    };
    for (const Case& c : cases) {
        auto object = TurnedBox(c.angle);
        ASSERT_TRUE(object->IsRotated()) << c.angle;
        std::vector<POINT> points = Rotated(*object);
        ASSERT_EQ(points.size(), 5u) << c.angle;
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(points[i] == c.corners[i])
                << c.angle << " corner " << i << ": " << points[i].x << "," << points[i].y;
        EXPECT_TRUE(points[4] == points[0]) << "the outline is closed";
        EXPECT_EQ(object->GetTracker()->m_rect, CRect(c.bounds)) << c.angle;
        EXPECT_EQ(object->GetTracker()->m_rotationRect, CRect(100, 100, 200, 160)) << "the frame stays";
    }
}

TEST(ObjectGeometry, RotationRoundsToTheNearestPoint)
{
    struct Case {
        POINT offset;
        double angle;
        POINT expected;
    };
    // Each offset turns about (0, 0) and rounds to the nearest point: (8, 0) at 30 degrees gives
    // (6.93, 4.0), so (7, 4), and the negated offset gives the negated result. Full turns either
    // way leave the point as it was.
    const Case cases[] = {
        { { -20, 0 }, 0.0, { -20, 0 } },
        { { -20, -20 }, 90.0, { 20, -20 } },
        { { -20, 7 }, 360.0, { -20, 7 } },
        { { -20, 7 }, -360.0, { -20, 7 } },
        { { 10, 0 }, 180.0, { -10, 0 } },
        { { 10, 0 }, -90.0, { 0, -10 } },
        { { 8, 0 }, 30.0, { 7, 4 } },
        { { -8, 0 }, 30.0, { -7, -4 } },
    };
    for (const Case& c : cases) {
        POINT out {};
        // Separate input and output here; the next test passes one array as both.
        RotatePoints(&c.offset, &out, 1, c.angle, 0, 0);
        EXPECT_TRUE(out == c.expected)
            << c.offset.x << "," << c.offset.y << " by " << c.angle << " gave " << out.x << "," << out.y;
    }
}

TEST(ObjectGeometry, AbsolutePointsTurnInPlaceAboutTheCentre)
{
    POINT points[2] = { { 100, 100 }, { 200, 160 } };
    // With the same array as input and output and centre (150, 130), each point turns in place.
    RotatePoints(points, points, 2, 90.0, 150, 130);
    EXPECT_TRUE((points[0] == POINT { 180, 80 }));
    EXPECT_TRUE((points[1] == POINT { 120, 180 }));
}

TEST(ObjectGeometry, BoundingRectanglesOfPoints)
{
    const POINT single { 5, 5 };
    RECT r;
    // Right and bottom are exclusive, so the single point (5, 5) gives (5, 5, 6, 6).
    GetPointsBoundingRect(&r, &single, 1);
    EXPECT_EQ(CRect(r), CRect(5, 5, 6, 6));
    const POINT line[2] = { { 3, 9 }, { -4, 9 } };
    GetPointsBoundingRect(&r, line, 2);
    EXPECT_EQ(CRect(r), CRect(-4, 9, 3, 10));
    // With no points the result is inverted, left 999999 and right -999999, not a zero rectangle.
    GetPointsBoundingRect(&r, nullptr, 0);
    EXPECT_EQ(CRect(r), CRect(999999, 999999, -999999, -999999));
}

TEST(ObjectGeometry, AngleSettersKeepTheAngleInRangeAndRefuseNonFiniteValues)
{
    CTestBoxOb object;
    // Angles are brought into (-180, 180]: 600 becomes 240 and then -120, 540 and -180 both become
    // 180, and 360 becomes 0.
    const std::pair<double, double> cases[]
        = { { 30.0, 30.0 }, { 600.0, -120.0 }, { 540.0, 180.0 }, { -180.0, 180.0 }, { 360.0, 0.0 } };
    for (const auto& [angle, stored] : cases) {
        object.SetRotateAngle(angle);
        EXPECT_DOUBLE_EQ(object.GetRotateAngle(), stored) << angle;
    }
    object.SetRotateAngle(45.0);
    // NaN and infinity are ignored, leaving the last finite angle, 45.
    object.SetRotateAngle(std::numeric_limits<double>::quiet_NaN());
    object.SetRotateAngle(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(object.GetRotateAngle(), 45.0);
}

TEST(ObjectGeometry, ATurnedObjectIsHitInsideItsOutlineOnly)
{
    auto object = TurnedBox(30.0);
    struct Case {
        POINT point;
        int hit;
    };
    // The four misses lie inside the upright bounds (92, 79, 208, 181) near its corners but
    // outside the turned outline. (200, 130) hits because in the frame's own axes it sits at (43,
    // -25), inside the half sizes 50 and 30.
    const Case cases[] = {
        { { 150, 130 }, CRectTracker::hitMiddle },
        { { 200, 130 }, CRectTracker::hitMiddle },
        { { 94, 81 }, CRectTracker::hitNothing },
        { { 205, 178 }, CRectTracker::hitNothing },
        { { 94, 178 }, CRectTracker::hitNothing },
        { { 205, 82 }, CRectTracker::hitNothing },
        { { 300, 300 }, CRectTracker::hitNothing },
    };
    for (const Case& c : cases)
        EXPECT_EQ(object->HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
}

TEST(ObjectGeometry, MovingATurnedObjectKeepsItsAngleAndMovesItsFrame)
{
    auto object = TurnedBox(90.0);
    // Shifting the bounds by 10 moves the frame by 10 and keeps the angle, so RecalcRect
    // afterwards gives back the shifted bounds exactly.
    CRect bounds = object->GetTracker()->m_rect;
    bounds.OffsetRect(10, 0);
    object->SetRect(bounds);
    EXPECT_DOUBLE_EQ(object->GetRotateAngle(), 90.0);
    EXPECT_EQ(object->GetTracker()->m_rotationRect, CRect(110, 100, 210, 160));
    object->RecalcRect();
    EXPECT_EQ(object->GetTracker()->m_rect, bounds);
}

// Objects moved together are not laid out one by one: the move alone must leave a turned object
// drawn and hit where it now stands.
TEST(ObjectGeometry, ATurnedObjectMovedWithoutALayoutIsHitWhereItStands)
{
    CTestPageView view;
    auto object = TurnedBox(30.0, view);
    CRect bounds = object->GetTracker()->m_rect;
    bounds.OffsetRect(120, 90);
    // SetRect alone carries the outline: the frame shifts by (120, 90), so the new centre (270,
    // 220) hits and the old centre (150, 130) no longer does.
    object->SetRect(bounds);
    EXPECT_EQ(object->GetTracker()->m_rotationRect, CRect(220, 190, 320, 250));
    EXPECT_EQ(object->HitTest(CPoint(270, 220)), CRectTracker::hitMiddle);
    EXPECT_EQ(object->HitTest(CPoint(150, 130)), CRectTracker::hitNothing);
    object->FitOutline();
    EXPECT_EQ(object->HitTest(CPoint(270, 220)), CRectTracker::hitMiddle) << "a new outline keeps the turned points";
}

// The Properties pane writes the side into the turned bounds; a layout must not take it back.
TEST(ObjectGeometry, AnEditedSideOfATurnedObjectIsApplied)
{
    CTestPageView view;
    auto object = TurnedBox(30.0, view);
    object->UpdateLayout(TRUE, FALSE);
    const CRect bounds = object->GetTracker()->m_rect;
    // Only the left of the turned bounds moves, by 40. 27136 is the id the swap test below pairs
    // with CRect::left; the frame must be refitted so the next layout keeps the edit within 2
    // units and keeps the angle.
    object->GetTracker()->m_rect.left -= 40;
    object->OnPropertyChanged(27136);
    object->UpdateLayout(TRUE, FALSE);
    const CRect edited = object->GetTracker()->m_rect;
    EXPECT_NEAR(edited.left, bounds.left - 40, 2);
    EXPECT_NEAR(edited.right, bounds.right, 2);
    EXPECT_DOUBLE_EQ(object->GetRotateAngle(), 30.0);
}

TEST(ObjectGeometry, ResizingATurnedObjectFitsItsFrameToTheNewBounds)
{
    for (double angle : { 30.0, -20.0, 135.0, 45.0 }) {
        auto object = TurnedBox(angle);
        CRect bounds = object->GetTracker()->m_rect;
        // Both sides grow, by 20 and 16. The refitted frame, turned again, must give bounds within
        // 3 of the requested size and a centre within 2, for angles in several quadrants.
        CRect larger(bounds.left, bounds.top, bounds.right + 20, bounds.bottom + 16);
        object->SetRect(larger);
        object->RecalcRect();
        CRect fitted = object->GetTracker()->m_rect;
        EXPECT_NEAR(fitted.Width(), larger.Width(), 3) << angle;
        EXPECT_NEAR(fitted.Height(), larger.Height(), 3) << angle;
        EXPECT_NEAR(fitted.CenterPoint().x, larger.CenterPoint().x, 2) << angle;
        EXPECT_DOUBLE_EQ(object->GetRotateAngle(), angle);
    }
}

TEST(ObjectGeometry, UprightnessAndViewPoints)
{
    CTestPageView view;
    // Zoom 200 doubles view coordinates, so the first turned corner (180, 80) becomes (360, 160).
    view.zoom = 200;
    auto object = TurnedBox(90.0, view);
    EXPECT_FALSE(object->IsUpright());
    POINT* points = nullptr;
    ASSERT_EQ(object->GetViewPoints(&points), 5);
    EXPECT_TRUE((points[0] == POINT { 360, 160 }));
    delete[] points;
    // With DfltCanRot off the object counts as upright though its angle is still 90.
    object->DfltCanRot = FALSE;
    EXPECT_TRUE(object->IsUpright());
}

TEST(ObjectGeometry, AnEditedCoordinateIsAppliedAgain)
{
    CTestBoxOb object;
    object.Init(nullptr, CRect(0, 0, 10, 10), TRUE);
    // Writing m_rect does nothing by itself: OnPropertyChanged with a coordinate id copies it into
    // the frame, while 27140 leaves the frame as it was.
    object.GetTracker()->m_rect.right = 30;
    object.OnPropertyChanged(27137);
    EXPECT_EQ(object.GetTracker()->m_rotationRect, CRect(0, 0, 30, 10));
    object.GetTracker()->m_rect.right = 40;
    object.OnPropertyChanged(27140);
    EXPECT_EQ(object.GetTracker()->m_rotationRect, CRect(0, 0, 30, 10)) << "other properties leave it";
}

TEST(ObjectGeometry, ASideEditedPastItsOppositeSwapsThem)
{
    const struct {
        UINT id;
        LONG CRect::*side;
        LONG value;
        CRect expected;
    } cases[] = {{27136, &CRect::left, 50, CRect(20, 10, 50, 30)},
                 {27137, &CRect::right, 0, CRect(0, 10, 10, 30)},
                 {27138, &CRect::top, 40, CRect(10, 30, 20, 40)},
                 {27139, &CRect::bottom, 5, CRect(10, 5, 20, 10)}};
    for (const auto& c : cases) {
        CTestBoxOb object;
        object.Init(nullptr, CRect(10, 10, 20, 30), TRUE);
        object.GetTracker()->m_rect.*c.side = c.value;
        object.OnPropertyChanged(c.id);
        EXPECT_EQ(object.GetTracker()->m_rotationRect, c.expected) << c.id;
        EXPECT_EQ(object.HitTest(c.expected.CenterPoint()), CRectTracker::hitMiddle) << c.id;
    }
}

// The Left editor writes into the rectangle before the object hears of it.
TEST(ObjectGeometry, AnEditedCoordinateRepaintsThePlaceTheObjectLeaves)
{
    CTestPageView view;
    CTestBoxOb object;
    object.Init(view, CRect(10, 10, 20, 20), FALSE);
    object.Code = "Box";
    object.UpdateLayout(TRUE, FALSE);
    // Drops the repaints from Init and the layout, so only those caused by the edit are counted.
    view.invalidated.clear();
    object.GetTracker()->m_rect.left = 15;
    object.OnPropertyChanged(27136);
    ASSERT_FALSE(view.invalidated.empty());
    // m_rect already holds the new left when OnPropertyChanged runs, yet the old place is
    // repainted; the left moving from 10 to 15 counts as both a move and a resize.
    EXPECT_EQ(CRect(view.invalidated.front()), CRect(10, 10, 20, 20));
    EXPECT_EQ(object.GetTracker()->m_rect, CRect(15, 10, 20, 20));
    EXPECT_EQ(view.moved, 1);
    EXPECT_EQ(view.resized, 1);
}

TEST(ObjectGeometry, AnUnturnedObjectsFrameFollowsItsRectangle)
{
    CTestBoxOb object;
    object.Init(nullptr, CRect(0, 0, 10, 10), TRUE);
    // Unturned, the frame simply equals the new rectangle.
    object.SetRect(CRect(5, 6, 25, 36));
    EXPECT_EQ(object.GetTracker()->m_rotationRect, CRect(5, 6, 25, 36));
    POINT* points = nullptr;
    object.RecalcRect();
    ASSERT_EQ(object.GetOutlineCount(), 5);
    // Outline points are offsets from the centre: frame (5, 6, 25, 36) has centre (15, 21), so its
    // top-left is (-10, -15). Rotated points are absolute, and the third is the bottom-right
    // corner (25, 36), taken from right and bottom themselves.
    EXPECT_TRUE((object.GetOutlinePoints()[0] == POINT { -10, -15 }));
    EXPECT_EQ(object.GetRotatedPoints(&points), 5);
    EXPECT_TRUE((points[2] == POINT { 25, 36 }));
    delete[] points;
}

TEST(ObjectGeometry, TheViewHearsOfMovesAndResizesOfNamedObjects)
{
    struct Case {
        const char* code;
        BOOL inserting;
        CRect next;
        int moved, resized;
    };
    // A new top-left counts as a move and a new size as a resize: (10, 10, 40, 20) keeps the
    // corner and widens by 20, so only a resize. An object with no code, a view that is inserting,
    // or an unchanged rectangle gets no notice.
    const Case cases[] = {
        { "Box1", FALSE, CRect(20, 10, 30, 20), 1, 0 },
        { "Box1", FALSE, CRect(10, 10, 40, 20), 0, 1 },
        { "Box1", FALSE, CRect(0, 0, 40, 40), 1, 1 },
        { "", FALSE, CRect(0, 0, 40, 40), 0, 0 },
        { "Box1", TRUE, CRect(0, 0, 40, 40), 0, 0 },
        { "Box1", FALSE, CRect(10, 10, 20, 20), 0, 0 },
    };
    for (const Case& c : cases) {
        CTestPageView view;
        CTestBoxOb object;
        object.Init(view, CRect(10, 10, 20, 20), FALSE);
        object.Code = c.code;
        view.inserting = c.inserting;
        object.SetRect(c.next);
        EXPECT_EQ(view.moved, c.moved) << c.next.left << " " << c.code;
        EXPECT_EQ(view.resized, c.resized) << c.next.left << " " << c.code;
    }
}

TEST(ObjectGeometry, AGroupRectangleMovesWithItsHolderButDoesNotResize)
{
    CTestBoxOb object;
    object.Init(nullptr, CRect(10, 10, 20, 20), FALSE);
    object.GroupID = 1;
    auto* group = new CGroupInfo;
    group->m_rect.SetRect(0, 0, 100, 100);
    object.SetOwnGroupInfo(group);
    // Shifting by (5, 3) moves the group rectangle the same way, while the later resize to 30 by
    // 40 leaves it.
    object.SetRect(CRect(15, 13, 25, 23));
    EXPECT_EQ(group->m_rect, CRect(5, 3, 105, 103));
    object.SetRect(CRect(15, 13, 45, 53));
    EXPECT_EQ(group->m_rect, CRect(5, 3, 105, 103));
    CRect display;
    // FALSE returns the group rectangle, TRUE the object's own.
    object.GetDisplayRect(&display, FALSE);
    EXPECT_EQ(display, CRect(5, 3, 105, 103));
    object.GetDisplayRect(&display, TRUE);
    EXPECT_EQ(display, CRect(15, 13, 45, 53));
}

TEST(ObjectGeometry, UpdatingTheLayoutRepaintsOldAndNewAreasAndReportsTheRectangle)
{
    CTestPageView view;
    CTestBoxOb object;
    object.Init(view, CRect(10, 10, 20, 20), FALSE);
    view.invalidated.clear();
    // A recalculating layout repaints the old area first, reports the rectangle to the status
    // once, remembers it and sends one change notice.
    object.UpdateLayout(TRUE, FALSE);
    ASSERT_FALSE(view.invalidated.empty());
    EXPECT_EQ(CRect(view.invalidated.front()), CRect(10, 10, 20, 20));
    ASSERT_EQ(view.statusRects.size(), 1u);
    EXPECT_EQ(CRect(view.statusRects[0]), CRect(10, 10, 20, 20));
    EXPECT_EQ(CRect(object.GetRememberedRect()), CRect(10, 10, 20, 20));
    EXPECT_EQ(view.changed, 1);
    // Without recalculation the hint 3 still reaches the view, but no status rectangle is sent.
    object.UpdateLayout(FALSE, 3);
    EXPECT_EQ(view.lastHint, 3);
    EXPECT_EQ(view.statusRects.size(), 1u) << "no new rectangle without recalculation";
    view.inserting = TRUE;
    object.NotifyDispChanged();
    EXPECT_EQ(view.changed, 2) << "no change notice while inserting";
}

// Whoever moves an object, both places are painted again: a move of many lays out only one.
TEST(ObjectGeometry, MovingAnObjectRepaintsThePlaceItLeavesAndThePlaceItTakes)
{
    CTestPageView view;
    CTestBoxOb object;
    object.Init(view, CRect(10, 10, 20, 20), FALSE);
    view.invalidated.clear();
    // A move repaints the old rectangle and then the new one, two repaints in all.
    object.SetRect(CRect(40, 40, 50, 50));
    ASSERT_EQ(view.invalidated.size(), 2u);
    EXPECT_EQ(CRect(view.invalidated.front()), CRect(10, 10, 20, 20));
    EXPECT_EQ(CRect(view.invalidated.back()), CRect(40, 40, 50, 50));
    object.SetRect(CRect(40, 40, 50, 50));
    EXPECT_EQ(view.invalidated.size(), 2u) << "a rectangle that stays repaints nothing";
}

TEST(ObjectGeometry, RectanglesInDeviceUnitsFollowTheZoom)
{
    CTestPageView view;
    view.zoom = 200;
    CTestBoxOb object;
    // The screen rectangle scales by the zoom, 200 giving (20, 40, 60, 80), while GetObjectRect
    // stays in page units.
    object.Init(view, CRect(10, 20, 30, 40), FALSE);
    RECT screen;
    object.GetScreenRect(&screen);
    EXPECT_EQ(CRect(screen), CRect(20, 40, 60, 80));
    RECT own;
    object.GetObjectRect(&own);
    EXPECT_EQ(CRect(own), CRect(10, 20, 30, 40));
}

} // namespace
