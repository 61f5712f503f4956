/*
 * Tests the line kind and the geometry helpers it draws and hit-tests with. The helpers
 * ComputeArrowHead, DrawArrowHead and IsPointNearSegment are checked on their own. CLineOb is
 * checked on a LinePage, where NewLine initialises a line against the page view, places its ends
 * while any boxes are already listed, and hands it to the page to own. Later tests follow one line
 * through snapping to a box's snap points, layout after that box moves, colour taken from a snap
 * point, record versions, drawing, drag feedback, the rotate-angle row and saved defaults.
 */
#include "objects/AnchorFmt.h"
#include "objects/HyperTracker.h"
#include "objects/PropNumber.h"
#include "objects/SnapPointSet.h"
#include "objects/kinds/LineGen.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/kinds/tests/LinePageKit.h"
#include "platform/core/VersionTag.h"
#include "platform/gdi/Dc.h"
#include "objects/HyperViewOb.h"
#include "objects/tests/Colours.h"
#include "platform/core/StringTable.h"
#include "platform/gdi/GdiObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// All bits set. A line whose ForeColor holds this takes its colour from a coloured snap point, and
// older records load their connection colour as this value.
constexpr COLORREF Automatic = static_cast<COLORREF>(-1);

TEST(ArrowHead, HeadsByHeightTable)
{
    // Each case gives the line from (x1, y1) to (x2, y2), the head height, and the two wing points
    // expected after truncation toward zero.
    struct Case {
        const char* name;
        int x1, y1, x2, y2, height;
        POINT wing1, wing2;
    };
    // Wings at 150 degrees either side of the line, seen from the tip, truncated toward zero.
    const Case cases[] = {
        {"height 8 along x", 0, 0, 100, 0, 8, {93, -3}, {93, 3}},
        {"a fifth of the line for -1", 0, 0, 100, 0, -1, {82, -9}, {82, 9}},
        {"longer than the line", 0, 0, 10, 0, 20, {-7, -9}, {-7, 9}},
        {"pointing up", 50, 100, 50, 0, 8, {46, 6}, {53, 6}},
    };
    // Points 0 and 3 are the tip, 1 and 2 are the wings, and 4 is the wings' midpoint. For height
    // 8 along x, 8·cos 30° ≈ 6.93 back from x 100 truncates to 93, and the sideways offset is
    // expected to truncate to 3.
    for (const Case& c : cases) {
        const ArrowHead head = ComputeArrowHead(c.x1, c.y1, c.x2, c.y2, c.height);
        EXPECT_EQ(CPoint(head.points[0]), CPoint(c.x2, c.y2)) << c.name;
        EXPECT_EQ(CPoint(head.points[1]), CPoint(c.wing1)) << c.name;
        EXPECT_EQ(CPoint(head.points[2]), CPoint(c.wing2)) << c.name;
        EXPECT_EQ(CPoint(head.points[3]), CPoint(c.x2, c.y2)) << c.name;
        EXPECT_EQ(CPoint(head.points[4]), CPoint((c.wing1.x + c.wing2.x) / 2, (c.wing1.y + c.wing2.y) / 2)) << c.name;
    }
}

// Lines from files may cross all of the coordinate space; the head stays inside it.
TEST(ArrowHead, ALineAcrossAllCoordinatesGetsAHeadInsideThem)
{
    // The line is longer than any int32. With height -1 the head is a fifth of that length. The
    // test averages the wings in 64 bits so that its own sum cannot overflow.
    const ArrowHead head = ComputeArrowHead(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, -1);
    EXPECT_EQ(CPoint(head.points[0]), CPoint(INT32_MIN, INT32_MIN));
    EXPECT_EQ(head.points[4].x, LONG((int64_t{head.points[1].x} + head.points[2].x) / 2));
    EXPECT_EQ(head.points[4].y, LONG((int64_t{head.points[1].y} + head.points[2].y) / 2));
    // A height of INT32_MAX on a 10-unit line at the top edge puts wing 2's y beyond the int32
    // range, and the expected value is clamped to INT32_MAX.
    const ArrowHead beyond = ComputeArrowHead(INT32_MAX - 10, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
    EXPECT_EQ(beyond.points[2].y, INT32_MAX) << "a wing past the edge stops there";
}

TEST(ArrowHead, ALineOfLengthZeroGetsAHeadOnItsTip)
{
    // With no direction to go back along, all five points are expected on the tip.
    const ArrowHead head = ComputeArrowHead(5, 5, 5, 5, 8);
    for (const POINT& p : head.points)
        EXPECT_EQ(CPoint(p), CPoint(5, 5));
}

TEST(ArrowHead, ADashedPenDrawsASolidHead)
{
    Canvas canvas {40, 40};
    // The dashed pen stays selected while the head is drawn, so any gap at a sampled x would show
    // the dash pattern leaking into the head.
    CPen dashed(PS_DASH, 1, Black);
    CBrush brush(Black);
    canvas.dc.SelectObject(&dashed);
    canvas.dc.SelectObject(&brush);
    DrawArrowHead(&canvas.dc, 0, 20, 30, 20, 20);
    // Along the solid head's upper edge from the tip every pixel is drawn.
    for (int x = 14; x <= 28; x += 2)
        EXPECT_EQ(canvas.Pixel(x, 20), Black) << x;
}

TEST(NearSegment, DistancesTable)
{
    struct Case {
        const char* name;
        int px, py, x1, y1, x2, y2, tolerance;
        BOOL near;
    };
    // A point counts as near at exactly the tolerance: (14, 50) is 4 from x = 10 with tolerance 4,
    // but (15, 50) is 5 away. Beyond an end, distance is measured to that end: (13, 104) is √(9 +
    // 16) = 5 from (10, 100), so it is near, while (10, 106) is 6 away and is not. (90, 10) lies
    // inside the diagonal's bounding box but about 57 units from the line.
    constexpr Case cases[] = {
        {"vertical, within its range", 14, 50, 10, 0, 10, 100, 4, TRUE},
        {"vertical, too far sideways", 15, 50, 10, 0, 10, 100, 4, FALSE},
        {"vertical, beyond its end", 10, 106, 10, 0, 10, 100, 5, FALSE},
        {"vertical, to the nearer end", 13, 104, 10, 0, 10, 100, 5, TRUE},
        {"horizontal", 50, 3, 0, 0, 100, 0, 3, TRUE},
        {"diagonal, on the line", 30, 30, 0, 0, 100, 100, 0, TRUE},
        {"diagonal, empty corner", 90, 10, 0, 0, 100, 100, 5, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointNearSegment(c.px, c.py, c.x1, c.y1, c.x2, c.y2, c.tolerance), c.near) << c.name;
}

struct LineFixture : ::testing::Test {
    LinePage page;

    // The ends are set while earlier boxes are already in the view's list, which is how a line
    // made here can come back already attached to one of them.
    CLineOb* NewLine(long x1, long y1, long x2, long y2)
    {
        auto line = std::make_unique<CLineOb>();
        line->Init(page.view, nullptr, TRUE);
        line->SetEndPoints(x1, y1, x2, y2);
        return page.AddObject(std::move(line));
    }
};

// The rectangle is normalised to its minimum and maximum corners, yet the getters still return the
// ends as given. The Rising orientation records which diagonal of the rectangle the line takes,
// since x falls while y grows from point 1 to point 2.
TEST_F(LineFixture, EndPointsReadBackAfterTheRectangleIsNormalised)
{
    CLineOb* line = NewLine(100, 50, 10, 80);
    CRect rect;
    EXPECT_EQ(*line->GetRect(&rect, nullptr), CRect(10, 50, 100, 80));
    EXPECT_EQ(line->m_ends.GetOrientation(), CConnectorEnds::Rising);
    EXPECT_EQ(line->GetX1(), 100);
    EXPECT_EQ(line->GetY1(), 50);
    EXPECT_EQ(line->GetX2(), 10);
    EXPECT_EQ(line->GetY2(), 80);
}

TEST_F(LineFixture, SettingX1BeyondX2MirrorsTheLine)
{
    CLineOb* line = NewLine(10, 20, 60, 70);
    // X1 = 90 passes X2 = 60 and flips the rectangle. The setters must keep each end's other
    // coordinate, which the checks after SetY2(5) repeat for the vertical flip.
    line->SetX1(90);
    EXPECT_EQ(line->GetX1(), 90);
    EXPECT_EQ(line->GetY1(), 20);
    EXPECT_EQ(line->GetX2(), 60);
    EXPECT_EQ(line->GetY2(), 70);
    line->SetY2(5);
    EXPECT_EQ(line->GetY2(), 5);
    EXPECT_EQ(line->GetY1(), 20);
    EXPECT_EQ(line->GetX1(), 90);
}

TEST_F(LineFixture, AThinLineIsHitWithinTheZoomedTolerance)
{
    page.view.zoom = 50;
    CLineOb* line = NewLine(10, 50, 200, 50);
    // Style 0 leaves the tracker unselected, so only hitMiddle or hitNothing is expected from the
    // line itself.
    line->GetTracker()->m_nStyle = 0;
    // At zoom 50 a point 10 units above or below the line hits it, while 14 units misses, so the
    // zoomed tolerance lies between the two.
    EXPECT_EQ(line->HitTest(CPoint(100, 60)), CRectTracker::hitMiddle);
    EXPECT_EQ(line->HitTest(CPoint(100, 40)), CRectTracker::hitMiddle);
    EXPECT_EQ(line->HitTest(CPoint(100, 64)), CRectTracker::hitNothing);
}

TEST_F(LineFixture, ADiagonalLineIsNotHitInTheEmptyCorners)
{
    CLineOb* line = NewLine(0, 0, 100, 100);
    line->GetTracker()->m_nStyle = 0;
    // (50, 52) is about 1.4 units off the diagonal. (90, 10) is inside the line's rectangle, so it
    // shows that the hit uses distance to the segment rather than the rectangle.
    EXPECT_EQ(line->HitTest(CPoint(50, 52)), CRectTracker::hitMiddle);
    EXPECT_EQ(line->HitTest(CPoint(90, 10)), CRectTracker::hitNothing);
}

TEST_F(LineFixture, AnEndDrawnNearASnapPointAttachesAndFollowsTheBox)
{
    CBorderOb* box = page.AddBox("Box", CRect(100, 30, 140, 70));
    // Ends: (10, 10) free, (95, 45) near the box's left middle (100, 50).
    CLineOb* line = NewLine(95, 45, 10, 10);
    EXPECT_TRUE(line->m_ends.IsConnected());
    EXPECT_EQ(CPoint(line->GetX1(), line->GetY1()), CPoint(100, 50));

    // The box's left middle moves from (100, 50) to (100, 80). UpdateLayout on the box carries the
    // attached end there, while the free end stays at (10, 10).
    box->SetRect(CRect(100, 60, 140, 100));
    box->UpdateLayout(TRUE, FALSE);
    // A line without heads may exchange which end is point 1; the ends stay where they belong.
    const CPoint start = line->m_ends.GetStartPoint(), end = line->m_ends.GetEndPoint();
    EXPECT_EQ(start.x < end.x ? end : start, CPoint(100, 80));
    EXPECT_EQ(start.x < end.x ? start : end, CPoint(10, 10));
    EXPECT_TRUE(line->m_ends.IsConnected());
}

TEST_F(LineFixture, ForeColourComesFromAColouredSnapPointOnlyWhenAutomatic)
{
    CBorderOb* box = page.AddBox("Box", CRect(100, 30, 140, 70));
    // Id 3 is the left middle, (100, 50), where the line's first end is placed.
    CAnchorItem* left = SnapPoint(box, 3);
    left->m_color = Red;
    left->m_colorFlag = 1;
    CLineOb* line = NewLine(100, 50, 10, 10);
    line->ForeColor = Automatic;
    line->UpdateLayout(TRUE, FALSE);
    COLORREF color;
    line->GetForeColor(&color);
    EXPECT_EQ(color, Red);
    // An explicit colour wins at once, without another layout.
    line->ForeColor = RGB(0, 0, 255);
    line->GetForeColor(&color);
    EXPECT_EQ(color, RGB(0, 0, 255));
}

TEST_F(LineFixture, UpdateRectGrowsForHeadsButNeverShrinks)
{
    CLineOb* line = NewLine(10, 10, 50, 50);
    // The selected style is set before both measurements so that only the heads differ between
    // them.
    line->GetTracker()->m_nStyle = CHyperOb::SelectedStyle;
    CRect plain;
    line->GetUpdateRect(&plain, nullptr);
    line->Arrowhead = 3;
    line->ArrowheadHeight = 3;
    CRect grown;
    line->GetUpdateRect(&grown, nullptr);
    CRect expected = plain;
    expected.InflateRect(1, 1);
    // Heads of type 3 at height 3 grow the update rectangle by exactly one unit on every side.
    EXPECT_EQ(grown, expected);
}

// The record after the common object record: tag version 2, pen style, pen width, colour,
// heads, head height (word), connection colour.
Bytes LineFields(uint32_t tag)
{
    return Concat({Dword(tag), Dword(2), Dword(3), Dword(0x00112233), Dword(1), Word(12), Dword(0x00445566)});
}

TEST_F(LineFixture, RecordIsVersion2AfterTheObjectRecord)
{
    CLineOb* line = NewLine(10, 10, 50, 50);
    line->PenStyle = 2;
    line->PenWidth = 3;
    line->ForeColor = 0x00112233;
    line->Arrowhead = 1;
    line->ArrowheadHeight = 12;
    line->m_connectionColor = 0x00445566;
    // Only the common object record is stored here. The bytes that follow it in the full record
    // must then be exactly the line's own fields.
    const Bytes base = StoreBytes([&](CArchive& ar) { line->CHyperOb::Serialize(ar); });
    const Bytes all = StoreBytes([&](CArchive& ar) { line->Serialize(ar); });
    ASSERT_GT(all.size(), base.size());
    EXPECT_EQ(Bytes(all.begin() + static_cast<std::ptrdiff_t>(base.size()), all.end()),
              LineFields(CVersionTag::Magic | 2));

    CLineOb loaded;
    // The loader must consume every byte it was given, and no more.
    EXPECT_EQ(LoadBytes(all, [&](CArchive& ar) { loaded.Serialize(ar); }), all.size());
    EXPECT_EQ(loaded.PenStyle, 2);
    EXPECT_EQ(loaded.PenWidth, 3);
    EXPECT_EQ(loaded.ArrowheadHeight, 12);
    EXPECT_EQ(loaded.m_connectionColor, 0x00445566u);
    ExpectCutRecordsFail(*line, {1, 4, 6});
}

TEST_F(LineFixture, OlderRecordsKeepTheConstructedFields)
{
    CLineOb* line = NewLine(10, 10, 50, 50);
    const Bytes base = StoreBytes([&](CArchive& ar) { line->CHyperOb::Serialize(ar); });
    struct Case {
        const char* name;
        Bytes fields;
        int arrowhead, height;
        COLORREF connection;
        int orientation;
    };
    // Each case is the same common record followed by an older field layout. Fields absent from
    // that version keep the value a freshly constructed line has: no heads, height 8 and an
    // automatic connection colour. The orientation differs between cases over an identical common
    // record, so it comes from the older fields.
    const Case cases[] = {
        {"version 1", Concat({Dword(CVersionTag::Magic | 1), Dword(0), Dword(1), Dword(0), Dword(2), Word(9)}), 2, 9,
         Automatic, CConnectorEnds::Diagonal},
        {"version 0", Concat({Dword(CVersionTag::Magic), Dword(0), Dword(1), Dword(0), Dword(8)}), 0, 8, Automatic,
         CConnectorEnds::Vertical},
        {"no tag", Concat({Dword(0), Dword(1), Dword(0), Dword(6)}), 0, 8, Automatic, CConnectorEnds::Horizontal},
    };
    for (const Case& c : cases) {
        const Bytes record = Concat({base, c.fields});
        CLineOb loaded;
        EXPECT_EQ(LoadBytes(record, [&](CArchive& ar) { loaded.Serialize(ar); }), record.size()) << c.name;
        EXPECT_EQ(loaded.Arrowhead, c.arrowhead) << c.name;
        EXPECT_EQ(loaded.ArrowheadHeight, c.height) << c.name;
        EXPECT_EQ(loaded.m_connectionColor, c.connection) << c.name;
        EXPECT_EQ(loaded.m_ends.GetOrientation(), c.orientation) << c.name;
    }
}

TEST_F(LineFixture, DrawsTheSamePixelsWhateverTheSwapFlagWithAHeadAtTheFirstEnd)
{
    CLineOb* line = NewLine(5, 20, 35, 20);
    line->ForeColor = Black;
    line->Arrowhead = 1;
    line->ArrowheadHeight = 8;
    Canvas first {40, 40};
    line->Draw(&first.dc);
    // The head's wings lie 7 units back from the first end point, 4 to either side.
    const CPoint tip = line->m_ends.GetStartPoint();
    const int back = tip.x > 20 ? tip.x - 4 : tip.x + 4;
    EXPECT_EQ(first.Pixel(back, 18), Black) << first.Art();
    EXPECT_EQ(first.Pixel(back, 21), Black) << first.Art();
    EXPECT_EQ(first.Pixel(20, 20), Black);
    EXPECT_EQ(first.Pixel(20, 23), White);
    line->Arrowhead = 0;
    Canvas plain {40, 40};
    line->Draw(&plain.dc);
    // With no heads, the swap flag only exchanges which end is point 1, so the pixels must match
    // exactly.
    line->m_ends.SetSwapped(!line->m_ends.IsSwapped());
    Canvas swapped {40, 40};
    line->Draw(&swapped.dc);
    EXPECT_EQ(plain.Art(), swapped.Art());
}

TEST_F(LineFixture, RubberBandAndSnapMarksDrawnTwiceRestoreTheScreen)
{
    page.AddBox("Box", CRect(100, 30, 140, 70));
    CLineOb* line = NewLine(10, 10, 60, 60);
    // Gathers the single box as the only snap target. EraseSnapMarks must later empty the list
    // again.
    line->CollectSnapTargets();
    ASSERT_EQ(line->m_snapTargets.GetSize(), 1);
    // The second end dragged next to the box's left snap point (100, 50).
    line->GetTracker()->m_rect = CRect(10, 10, 96, 47);
    // The tracker's second corner (96, 47) is within reach of (100, 50). The call returns FALSE,
    // yet it records the snap and moves the drag end onto the point.
    EXPECT_FALSE(line->UpdateConnectedEnds(2, 0));
    EXPECT_TRUE(line->m_endSnapped);
    EXPECT_EQ(line->m_dragEnd, CPoint(100, 50));
    Canvas canvas {160, 90};
    const std::string before = canvas.Art();
    // FALSE draws the rubber band and the snap mark and remembers where the mark went. TRUE then
    // draws the same again, and the canvas must come back to the blank art taken before.
    EXPECT_TRUE(line->DrawDragFeedback(nullptr, &canvas.dc, nullptr, FALSE));
    EXPECT_NE(canvas.Art(), before);
    EXPECT_FALSE(line->m_endMark.IsRectEmpty());
    EXPECT_TRUE(line->DrawDragFeedback(nullptr, &canvas.dc, nullptr, TRUE));
    EXPECT_EQ(canvas.Art(), before);
    line->EraseSnapMarks();
    EXPECT_EQ(line->m_snapTargets.GetSize(), 0);
}

// The end that snaps takes the tracked rectangle with it, not a copy: the line is let go
// where the mark showed.
TEST_F(LineFixture, ASnappedEndMovesTheTrackedRectangle)
{
    page.AddBox("Box", CRect(100, 30, 140, 70));
    CLineOb* line = NewLine(10, 10, 60, 60);
    line->CollectSnapTargets();
    line->GetTracker()->m_rect = CRect(10, 10, 99, 51);
    EXPECT_FALSE(line->UpdateConnectedEnds(2, 0));
    // The snapped corner is written into the tracker's own rectangle, moving (99, 51) to (100,
    // 50).
    EXPECT_EQ(line->GetTracker()->m_rect, CRect(10, 10, 100, 50));
    line->EraseSnapMarks();
}

// The angle reads the direction from point 1 to point 2, in degrees as the tracker keeps them.
TEST_F(LineFixture, TheAngleIsTheLinesDirection)
{
    struct Case {
        long x1, y1, x2, y2;
        double angle;
    };
    // y grows downward, so (10, 10) to (110, 110) reads 45 degrees and (110, 10) to (10, 110)
    // reads 135.
    const Case cases[] = {
        {10, 50, 110, 50, 0.0},
        {10, 10, 110, 110, 45.0},
        {60, 10, 60, 110, 90.0},
        {110, 10, 10, 110, 135.0},
    };
    for (const Case& c : cases) {
        CLineOb* line = NewLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_DOUBLE_EQ(line->GetRotateAngle(), c.angle) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
    }
}

// A new angle in the row turns the line about its middle; the row shows its direction after.
TEST_F(LineFixture, TheRotateAngleRowTurnsTheLine)
{
    CLineOb* line = NewLine(10, 50, 110, 50);
    std::unique_ptr<CPropOb> row(line->CreateProperty(CLineOb::RotateAngleId, FALSE));
    auto* angle = dynamic_cast<CPropAngleDbl*>(row.get());
    ASSERT_NE(angle, nullptr);
    EXPECT_DOUBLE_EQ(angle->m_edited, 0.0);
    angle->m_edited = 90.0;
    // The line keeps its length of 100 and its middle (60, 50), so a turn to 90 degrees puts the
    // ends at (60, 0) and (60, 100).
    angle->Apply();
    line->UpdateLayout(TRUE, FALSE);
    EXPECT_EQ(CPoint(line->GetX1(), line->GetY1()), CPoint(60, 0));
    EXPECT_EQ(CPoint(line->GetX2(), line->GetY2()), CPoint(60, 100));
    EXPECT_DOUBLE_EQ(line->GetRotateAngle(), 90.0);
    // Applied again unchanged, as the dialog applies every row, it turns nothing.
    angle->Apply();
    line->UpdateLayout(TRUE, FALSE);
    EXPECT_EQ(CPoint(line->GetX1(), line->GetY1()), CPoint(60, 0));
}

// Segments of a point list take neither the heads nor the pen of a saved line default.
TEST_F(LineFixture, ThePolylineToolsSegmentsHaveNoHeadsAndAOneUnitPen)
{
    CScopedDefaultsFolder defaults {""};
    CLineOb model;
    model.Init(page.view, CRect(10, 10, 90, 60), FALSE);
    // These defaults are saved so that a freshly initialised line picks them up unless the
    // point-list tool is active.
    model.Arrowhead = 3;
    model.PenWidth = 4;
    model.SaveAsDefault();
    struct Case {
        BOOL pointListTool;
        int arrowhead, penWidth;
    };
    // Without the point-list tool the saved heads 3 and pen 4 apply. With it, a new line gets 0
    // heads and a one-unit pen.
    for (const Case& c : {Case {FALSE, 3, 4}, Case {TRUE, 0, 1}}) {
        page.view.pointListTool = c.pointListTool;
        CLineOb fresh;
        fresh.Init(page.view, nullptr, TRUE);
        EXPECT_EQ(fresh.Arrowhead, c.arrowhead) << c.pointListTool;
        EXPECT_EQ(fresh.PenWidth, c.penWidth) << c.pointListTool;
    }
}

TEST(LineGenerator, DropsTheHelpContextAndNamesItsType)
{
    CLineGen line;
    // The generator names its type "Line", returns no row for the help context, and still offers
    // the arrowhead-type row.
    EXPECT_EQ(line.GetTypeName(), CString("Line"));
    EXPECT_EQ(line.CreateProperty(CHyperViewOb::HelpContextId, FALSE), nullptr);
    std::unique_ptr<CPropOb> heads(line.CreateProperty(C1DOb::ArrowheadTypeId, TRUE));
    EXPECT_NE(heads, nullptr);
}

} // namespace
