/*
 * Tests the connector kind, beginning with a check that a segment meets a rectangle. The fixture
 * puts two boxes on a line page and draws connectors between them the way the insert tool does.
 * The tests then check how the ends attach, how the route bends, and how the ends follow a box
 * that moves. They also check that a connector whose target goes asks to be deleted, and cover
 * copies, repaint area, hit testing, end handles at several zooms, label layout and drawing, end
 * dragging, label background and the stored record. Every fixture test starts with Draw, which
 * either returns a connector owned by the page or nullptr.
 */
#include "objects/HyperTracker.h"
#include "objects/SnapPointSet.h"
#include "objects/kinds/ConnectGen.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/kinds/tests/LinePageKit.h"
#include "platform/core/VersionTag.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each case is a segment given by its two ends, and touches is what Intersects must report. For
// example, the rectangle spans x 0..100, so the vertical at x = 150 misses it. The segment ending
// at y = 30 stops short of the top edge at 40. The corner diagonal from (90, 30) to (110, 50)
// passes through (100, 40), the top-right corner.
TEST(SegmentRect, SegmentsAgainstTheRectangle)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        BOOL touches;
    };
    // CRect takes left, top, right, bottom, so this covers x 0..100 and y 40..60.
    const CRect rect(0, 40, 100, 60);
    constexpr Case cases[] = {
        {"vertical beside it", 150, 0, 150, 100, FALSE},
        {"vertical through it", 50, 0, 50, 100, TRUE},
        {"vertical ending above", 50, 0, 50, 30, FALSE},
        {"horizontal through it", -10, 50, 120, 50, TRUE},
        {"diagonal across a corner", 90, 30, 110, 50, TRUE},
        {"diagonal passing by", 110, 30, 130, 50, FALSE},
        {"an end inside", 10, 45, 300, 300, TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSegmentRectTest(rect, c.x1, c.y1, c.x2, c.y2).Intersects(), c.touches) << c.name;
}

// Box A's right snap point is at (100, 50), box B's left one at (200, 90).
struct ConnectorFixture : ::testing::Test {
    LinePage page;
    // A spans x 60..100 and y 30..70, so the middle of its right edge is (100, 50); B's left edge
    // at x 200 has its middle at y 90.
    CBorderOb* a = page.AddBox("A", CRect(60, 30, 100, 70));
    CBorderOb* b = page.AddBox("B", CRect(200, 70, 240, 110));

    // A connector drawn from the press to the release, as the tool inserts it.
    CConnectOb* Draw(CPoint press, CPoint release)
    {
        // If OnInsert refuses, the unique_ptr destroys the connector on return, so nothing reaches
        // the page.
        auto connector = std::make_unique<CConnectGen>();
        // The connector is created against the page's view with a null rectangle; SetRect below
        // supplies the press-to-release box.
        connector->Init(page.view, nullptr, TRUE);
        connector->SetRect(CRect(press, release));
        if (!connector->OnInsert())
            return nullptr;
        // The code is set before AddObject, which takes ownership and returns the pointer the
        // tests keep.
        connector->Code = "Connector1";
        return page.AddObject(std::move(connector));
    }

    // Copies the connector's points in order, so a whole route can be compared in one expectation.
    std::vector<CPoint> Path(const CConnectOb& connector) const
    {
        std::vector<CPoint> points;
        for (int i = 0; i < connector.GetNumberOfPoints(); ++i)
            points.push_back(connector.GetPoint(i));
        return points;
    }
};

TEST_F(ConnectorFixture, ADrawnConnectorAttachesBothEndsAndBendsOnce)
{
    // The press is 3 px from A's snap point (100, 50) and the release 4 px from B's (200, 90).
    // Both ends snap exactly, and the route runs down x = 100 to the bend, then along y = 90.
    CConnectOb* connector = Draw(CPoint(97, 47), CPoint(204, 93));
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->m_ends.m_ends[0].code, CString("A"));
    EXPECT_EQ(connector->m_ends.m_ends[1].code, CString("B"));
    EXPECT_EQ(Path(*connector), (std::vector<CPoint>{{100, 50}, {100, 90}, {200, 90}}));
    CRect rect;
    // The rectangle is the bounding box of the three route points.
    EXPECT_EQ(*connector->GetRect(&rect, nullptr), CRect(100, 50, 200, 90));
}

TEST_F(ConnectorFixture, AConnectorReleasedOverEmptySpaceIsNotInserted)
{
    // The release at (150, 150) is near no snap point, so the insert fails.
    EXPECT_EQ(Draw(CPoint(97, 47), CPoint(150, 150)), nullptr);
    // The start attachment made at the press must be released, so A's snap point 1 shows no
    // incoming connection.
    EXPECT_EQ(SnapPoint(a, 1)->m_connectionsIn, 0) << "its attachment was let go";
}

TEST_F(ConnectorFixture, TheEndsFollowAMovedBox)
{
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    // Moving B down by 100 puts its left snap point at (200, 190). UpdateLayout on B alone
    // re-routes the connector, and the bend moves to (100, 190).
    b->SetRect(CRect(200, 170, 240, 210));
    b->UpdateLayout(TRUE, FALSE);
    EXPECT_EQ(Path(*connector), (std::vector<CPoint>{{100, 50}, {100, 190}, {200, 190}}));
    // The view moves a box and then refreshes the connectors.
    a->SetRect(CRect(0, 0, 40, 40));
    connector->Refresh(TRUE);
    EXPECT_EQ(Path(*connector).front(), CPoint(40, 20));
    EXPECT_TRUE(connector->m_ends.IsStartConnected());
    EXPECT_TRUE(page.view.deletions.empty());
}

TEST_F(ConnectorFixture, AConnectorWhoseTargetGoesAsksToBeDeleted)
{
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    // Detaching B's connectors frees the connector's end, and the connector asks the view to
    // delete it exactly once.
    page.Remove(b);
    b->GetSnapPoints(FALSE)->DetachConnectors();
    EXPECT_FALSE(connector->m_ends.IsEndConnected());
    EXPECT_EQ(page.view.deletions, std::vector<CHyperBaseOb*>{connector});
}

TEST_F(ConnectorFixture, ASnapPointThatIsGoneFreesItsEnd)
{
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    // After this mask change B no longer offers the snap point the end was attached to, so the
    // next Refresh finds the attachment gone.
    b->GetSnapPoints(FALSE)->SetPositionMask(0x10);
    connector->Refresh(TRUE);
    EXPECT_FALSE(connector->m_ends.IsEndConnected());
    // Asking more than once is harmless: the view deletes what it still has.
    ASSERT_FALSE(page.view.deletions.empty());
    EXPECT_EQ(page.view.deletions.front(), connector);
}

TEST_F(ConnectorFixture, CopiesKeepTheEndsAndTheSnapPointsWithTheirCounts)
{
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    // Both clones are owned here and never join the page.
    std::unique_ptr<CHyperOb> connectorCopy(connector->Clone());
    std::unique_ptr<CHyperOb> boxCopy(a->Clone());
    auto* copied = dynamic_cast<CConnectOb*>(connectorCopy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_ends.m_ends[0].code, CString("A"));
    // Snap id 3 is B's left snap point, carried over from the original's end.
    EXPECT_EQ(copied->m_ends.m_ends[1].snapId, 3);
    EXPECT_EQ(copied->GetNumberOfPoints(), 3);
    // The copy's end point comes from its own third point, (200, 90).
    EXPECT_EQ(copied->m_ends.GetEndPoint(), CPoint(200, 90)) << "the copy's ends are its own points";
    ASSERT_EQ(boxCopy->GetSnapPoints(TRUE)->GetCount(), 4);
    // The box copy keeps snap point 1's count of one incoming connection from the original's
    // attachment.
    EXPECT_EQ(SnapPoint(boxCopy.get(), 1)->m_connectionsIn, 1);
}

TEST_F(ConnectorFixture, AnUnselectedPathIsRepaintedUpToItsBottomAndRightSegments)
{
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    // A zero tracker style with edit mode off makes the connector draw as unselected.
    connector->GetTracker()->m_nStyle = 0;
    page.view.editMode = FALSE;
    CRect area;
    connector->GetUpdateRect(&area, nullptr);
    // PtInRect excludes the right and bottom edges. The path's box is (100, 50, 200, 90), so (150,
    // 90) and (200, 70) only pass if the update area reaches past the bottom and right segments.
    EXPECT_TRUE(area.PtInRect(CPoint(150, 90))) << "the bottom segment runs along y = 90";
    EXPECT_TRUE(area.PtInRect(CPoint(200, 70)));
}

TEST_F(ConnectorFixture, HitOnlyAlongThePathNeverOnAHandle)
{
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    // (100, 70) lies on the vertical segment. (150, 60) is inside the bounding box but off the
    // path, so it gets no hit.
    EXPECT_EQ(connector->HitTest(CPoint(100, 70)), CRectTracker::hitMiddle);
    EXPECT_EQ(connector->HitTest(CPoint(150, 60)), CRectTracker::hitNothing);
    // The first rectangle crosses the segment at y = 90, and the second sits inside the bounding
    // box between the segments.
    EXPECT_TRUE(connector->IntersectsRect(CRect(140, 85, 160, 95)));
    EXPECT_FALSE(connector->IntersectsRect(CRect(140, 55, 160, 65)));
}

TEST_F(ConnectorFixture, EndHandlesSitOnTheEndsAtEveryZoom)
{
    // Attached ends draw their handles in this green, so the green pixels mark exactly the end
    // handles.
    constexpr COLORREF Attached = RGB(0, 255, 0);
    constexpr int Width = 440, Height = 200;
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    ASSERT_NE(connector, nullptr);
    connector->Select(TRUE);
    const int half = connector->GetTracker()->m_nHandleSize / 2;
    // Window extent 100 against viewport extent zoom scales logical to device by zoom / 100. At 50
    // %, the end (200, 90) lands on pixel (100, 45).
    for (int zoom : {50, 75, 100, 150, 200}) {
        page.view.zoom = zoom;
        Canvas canvas {Width, Height};
        canvas.dc.SetMapMode(MM_ANISOTROPIC);
        canvas.dc.SetWindowExt(100, 100);
        canvas.dc.SetViewportExt(zoom, zoom);
        connector->DrawTracker(&canvas.dc);
        // MulDiv rounds, so at 75 % the start's y of 50 maps to 37.5, which rounds to 38.
        const CPoint first(MulDiv(100, zoom, 100), MulDiv(50, zoom, 100));
        const CPoint last(MulDiv(200, zoom, 100), MulDiv(90, zoom, 100));
        const std::vector<COLORREF> pixels = canvas.Pixels();
        // Pixels are stored row by row, Width per row.
        auto at = [&](CPoint p) { return pixels[static_cast<size_t>(p.y * Width + p.x)]; };
        EXPECT_EQ(at(first), Attached) << zoom << " %";
        EXPECT_EQ(at(last), Attached) << zoom << " %";
        // The route's midpoint must not be green, so only the ends carry handles.
        EXPECT_NE(at(CPoint((first.x + last.x) / 2, (first.y + last.y) / 2)), Attached) << zoom << " %";
        // Inside their outlines the two squares keep the handle size in pixels.
        EXPECT_EQ(ColorBounds(canvas, Width, Height, Attached),
                  CRect(first.x - half + 1, first.y - half + 1, last.x + half, last.y + half))
            << zoom << " %";
    }
}

TEST_F(ConnectorFixture, ABlankLabelHasNoRectangle)
{
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    Canvas canvas {300, 200};
    // Text of only a space and a line break counts as blank, so layout gives it no rectangle.
    connector->Text = " \r\n";
    connector->LayoutLabel(&canvas.dc);
    EXPECT_TRUE(connector->m_textRect1.IsRectEmpty());
    connector->Text = "Flow";
    connector->LayoutLabel(&canvas.dc);
    EXPECT_FALSE(connector->m_textRect1.IsRectEmpty());
    // Half the path (70 of 140) lies in its second segment.
    EXPECT_EQ(connector->GetLabelCentre(), CPoint(150, 90));
    EXPECT_EQ(connector->m_textRect1.CenterPoint(), CPoint(150, 90));
}

TEST_F(ConnectorFixture, EndsDragOnlyWhileSnapPointsShow)
{
    // Each case presses at a point near an end. (101, 51) is one pixel off the first end, so ends
    // are found within a small distance.
    struct Case {
        const char* name;
        BOOL showsSnapPoints;
        CPoint at;
        UINT cursor;
        BOOL dragged;
    };
    const Case cases[] = {
        {"first end, snap points shown", TRUE, {101, 51}, CBasePolyOb::CursorMovePoint, TRUE},
        {"last end, snap points shown", TRUE, {199, 90}, CBasePolyOb::CursorMovePoint, TRUE},
        {"last end, snap points hidden", FALSE, {200, 90}, CConnectL0::CursorEndFixed, FALSE},
    };
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    ASSERT_NE(connector, nullptr);
    // Selected, so the end handles are live for OnSetCursor and OnEndMouseDown.
    connector->Select(TRUE);
    for (const Case& c : cases) {
        page.view.showsSnapPoints = c.showsSnapPoints;
        // The cursor and undo record are reset per case, so each case's results stand alone.
        page.view.cursor = 0;
        page.view.undoTaken.clear();
        EXPECT_TRUE(connector->OnSetCursor(c.at, 0)) << c.name;
        EXPECT_EQ(page.view.cursor, c.cursor) << c.name;
        // A press on an end is always taken, so that it never moves the whole connector.
        EXPECT_TRUE(connector->OnEndMouseDown(c.at.x, c.at.y)) << c.name;
        // Without a window the drag is cancelled: the step is taken but never pushed.
        EXPECT_EQ(page.view.undoTaken, c.dragged ? std::vector<UINT>{CConnectL0::SnapUndoId} : std::vector<UINT>{})
            << c.name;
        // No undo step may reach the push stage in any case.
        EXPECT_EQ(page.view.pushedUndo, 0) << c.name;
    }
    // (100, 70) is on the route but at no end, so the press is left for the whole-connector move.
    EXPECT_FALSE(connector->OnEndMouseDown(100, 70)) << "along the path";
    page.view.cursor = 0;
    connector->OnSetCursor(CPoint(100, 70), 0);
    EXPECT_NE(page.view.cursor, CBasePolyOb::CursorMovePoint) << "along the path";
    EXPECT_NE(page.view.cursor, CConnectL0::CursorEndFixed) << "along the path";
}

TEST_F(ConnectorFixture, TheLabelHasNoBackgroundOnlyWhileEditedInPlace)
{
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    ASSERT_NE(connector, nullptr);
    // Preset so a call that returns FALSE can be told apart from one that wrote a colour.
    COLORREF back = RGB(1, 2, 3);
    EXPECT_FALSE(connector->GetBackColor(&back));
    page.view.editingText = connector;
    // While the view edits this connector's text in place, GetBackColor reports success with all
    // bits set.
    EXPECT_TRUE(connector->GetBackColor(&back));
    EXPECT_EQ(back, static_cast<COLORREF>(-1));
    // Turning edit mode off is enough to drop the in-place case, even with editingText still set.
    page.view.editMode = FALSE;
    EXPECT_FALSE(connector->GetBackColor(&back));
}

// The picture shrunk to half size, each pixel the AND of the 2 x 2 it stands for: how small
// text keeps its dark strokes.
std::vector<COLORREF> HalveDarkWins(const std::vector<COLORREF>& pixels, int width, const CRect& area)
{
    // Starting from white and ANDing the four pixels per channel makes any black pixel win. A
    // trailing odd row or column is dropped, so a width of 7 gives 3 columns, the same count as
    // Width() / 2 used at the comparison.
    std::vector<COLORREF> half;
    for (int y = area.top; y + 1 < area.bottom; y += 2)
        for (int x = area.left; x + 1 < area.right; x += 2) {
            COLORREF c = 0xFFFFFF;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    c &= pixels[static_cast<size_t>((y + dy) * width + x + dx)];
            half.push_back(c);
        }
    return half;
}

TEST_F(ConnectorFixture, AtHalfSizeTheLabelIsTheFullSizeLabelShrunk)
{
    constexpr int Width = 300, Height = 160;
    // White page, so the label's background matches the 0xFFFFFF start value in HalveDarkWins.
    page.view.pageColor = RGB(255, 255, 255);
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    ASSERT_NE(connector, nullptr);
    connector->Text = "Flow";
    Canvas full {Width, Height};
    connector->Draw(&full.dc);
    const CRect label = connector->m_textRect1;
    ASSERT_FALSE(label.IsRectEmpty());
    const std::vector<COLORREF> expected = HalveDarkWins(full.Pixels(), Width, label);

    page.view.zoom = 50;
    Canvas half {Width, Height};
    // Window extent 2 on viewport extent 1 halves every logical coordinate.
    half.dc.SetMapMode(MM_ANISOTROPIC);
    half.dc.SetWindowExt(2, 2);
    half.dc.SetViewportExt(1, 1);
    connector->Draw(&half.dc);
    EXPECT_EQ(connector->m_textRect1, label) << "laid out at full size";
    // The label's top-left at half size, where the comparison window starts.
    const CPoint corner(MulDiv(label.left, 1, 2), MulDiv(label.top, 1, 2));
    const std::vector<COLORREF> pixels = half.Pixels();
    size_t differing = 0, dark = 0, i = 0;
    for (int y = 0; y < label.Height() / 2; ++y)
        for (int x = 0; x < label.Width() / 2; ++x, ++i) {
            const COLORREF c = pixels[static_cast<size_t>((corner.y + y) * Width + corner.x + x)];
            differing += c != expected[i];
            dark += c == RGB(0, 0, 0);
        }
    // More than 10 black pixels show the text was drawn at all.
    EXPECT_GT(dark, 10u) << "the text is there";
    // Up to one pixel in 20 may differ from the shrunk full-size label.
    EXPECT_LE(differing * 20, expected.size()) << differing << " of " << expected.size();
}

TEST_F(ConnectorFixture, RecordsAfterThePointListRecord)
{
    CConnectOb* connector = Draw(CPoint(100, 50), CPoint(200, 90));
    connector->m_connectionColor = 0x00123456;
    connector->Text = "Go";
    connector->Alignment = CConnectOb::AlignRight;
    connector->ForeColor = 0x00ABCDEF;
    const Bytes poly = StoreBytes([&](CArchive& ar) { connector->CBasePolyOb::Serialize(ar); });
    const Bytes font = StoreBytes([&](CArchive& ar) { connector->Font.Serialize(ar); });
    const Bytes all = StoreBytes([&](CArchive& ar) { connector->Serialize(ar); });
    // The record is the base point-list record, a tag, then the connection colour. Next comes a
    // second tag, the text as a short string, the alignment (AlignRight stores as 2), the font,
    // and the foreground colour.
    const Bytes expected = Concat({poly, Dword(CVersionTag::Magic), Dword(0x00123456), // the connector
                                   Dword(CVersionTag::Magic), ShortString("Go"), Dword(2), font,
                                   Dword(0x00ABCDEF)}); // the label
    EXPECT_EQ(all, expected);

    CConnectOb loaded;
    // Loading must consume exactly the stored bytes.
    EXPECT_EQ(LoadBytes(all, [&](CArchive& ar) { loaded.Serialize(ar); }), all.size());
    EXPECT_EQ(loaded.Text, CString("Go"));
    EXPECT_EQ(loaded.Alignment, CConnectOb::AlignRight);
    EXPECT_EQ(loaded.m_connectionColor, 0x00123456u);
    EXPECT_EQ(loaded.m_ends.m_ends[1].code, CString("B"));
    EXPECT_EQ(loaded.GetNumberOfPoints(), 3);

    // A record that ends before the connector's tag keeps the constructed fields.
    CConnectOb untagged;
    // A record holding only the point-list part loads to its end without reading further.
    EXPECT_EQ(LoadBytes(poly, [&](CArchive& ar) { untagged.Serialize(ar); }), poly.size());
    // Alignment keeps the constructor's AlignCentre.
    EXPECT_EQ(untagged.Alignment, CConnectOb::AlignCentre);
    ExpectCutRecordsFail(*connector, {1, 4});
}

} // namespace
