/*
 * Implements a connector whose two ends are the first and last points of its own point list,
 * through an end record that points back at the object. Layout first lays the connector out where
 * it stands. When rerouting is allowed, it works out the connection colour, asks RouteConnector
 * for a new path and lays out again. Insertion turns the tracked press-to-release rectangle into
 * the two ends. It refuses the connector when more ends are free than allowed, and later changes
 * post its deletion instead. CSegmentRectTest serves IntersectsRect by testing each leg against
 * the rectangle.
 */
#include "objects/kinds/ConnectL0.h"

#include "objects/AnchorFmt.h"
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/kinds/ConnectorRoute.h"
#include "objects/kinds/LineRouterView.h"
#include "objects/kinds/KindShared.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/RectTracker.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

IMPLEMENT_SERIAL(CConnectL0, CBasePolyOb, 0)

namespace {
// The two points a connector gets by default when it has no outline yet.
constexpr POINT DefaultEnds[] = {{25, 25}, {-25, -25}};
}

// The swap flag is ignored, and both handles are reported as -1. Without a list, both ends are the
// origin.
void CConnectL0Ends::ComputeEndPoints(POINT* first, POINT* second, BOOL, int* handle1, int* handle2) const
{
    const int n = m_list ? m_list->GetNumberOfPoints() : 0;
    *first = m_list ? m_list->GetPoint(0) : CPoint();
    *second = m_list ? m_list->GetPoint(n - 1) : CPoint();
    if (handle1)
        *handle1 = -1;
    if (handle2)
        *handle2 = -1;
}

// With a single point, both writes hit index 0 and the second end wins. The frame is recomputed
// from the points afterwards.
BOOL CConnectL0Ends::MoveEndPoints(const POINT points[2], const int[2])
{
    const int n = m_list ? m_list->GetNumberOfPoints() : 0;
    if (n == 0)
        return FALSE;
    m_list->SetPointAt(0, points[0].x, points[0].y);
    m_list->SetPointAt(n - 1, points[1].x, points[1].y);
    m_list->RecalcFrameFromPoints(TRUE);
    return TRUE;
}

CSegmentRectTest::CSegmentRectTest(const RECT& rect, int x1, int y1, int x2, int y2)
    : m_rect(rect)
    , m_a{x1, y1}
    , m_b{x2, y2}
{
    // A vertical segment stores FLT_MAX as its slope and its x as the intercept. Otherwise the
    // line is y = slope·x + intercept. For (0,0)-(4,2), the slope is 0.5 and the intercept is 2 −
    // 4·0.5 = 0.
    if (x1 == x2) {
        m_slope = FLT_MAX;
        m_intercept = x1;
    } else {
        m_slope = static_cast<double>(y2 - y1) / (x2 - x1);
        m_intercept = y2 - x2 * m_slope;
    }
}

BOOL CSegmentRectTest::IsVertical() const
{
    return std::fabs(m_slope) >= FLT_MAX;
}

// Finds where the segment's line meets the edge line, then requires that point within a..b and the
// segment's ends on opposite sides of e, or on it. For (0,0)-(4,2) against the edge x = 2 over
// 0..5: the crossing is 1, and (0−2)(4−2) = −4 ≤ 0, so the test is TRUE.
BOOL CSegmentRectTest::CrossesEdge(double a, double b, double c, double d, double e, BOOL verticalEdge) const
{
    double crossing;
    if (verticalEdge) {
        if (IsVertical())
            return FALSE;
        crossing = e * m_slope + m_intercept;
    } else {
        // A horizontal segment never crosses a horizontal edge here. It is caught by the vertical
        // edges or by its end points instead.
        if (m_slope == 0)
            return FALSE;
        crossing = IsVertical() ? m_a.x : (e - m_intercept) / m_slope;
    }
    return crossing >= a && crossing <= b && (c - e) * (d - e) <= 0;
}

BOOL CSegmentRectTest::Intersects() const
{
    // PtInRect leaves out the right and bottom edges, so an end lying exactly on them falls to the
    // edge tests.
    if (m_rect.PtInRect(m_a) || m_rect.PtInRect(m_b))
        return TRUE;
    const double l = m_rect.left, t = m_rect.top, r = m_rect.right, b = m_rect.bottom;
    // A vertical segment has no slope to use, so it is tested directly: it must lie within the
    // rectangle's x span and straddle or touch the top or bottom.
    if (IsVertical()) {
        const double y1 = m_a.y, y2 = m_b.y;
        if (m_a.x >= l && m_a.x <= r && ((y1 - t) * (y2 - t) <= 0 || (y1 - b) * (y2 - b) <= 0))
            return TRUE;
    }
    return CrossesEdge(t, b, m_a.x, m_b.x, l, TRUE) || CrossesEdge(t, b, m_a.x, m_b.x, r, TRUE)
        || CrossesEdge(l, r, m_a.y, m_b.y, t, FALSE) || CrossesEdge(l, r, m_a.y, m_b.y, b, FALSE);
}

CConnectL0::CConnectL0()
{
    // The end record reads and writes this object's own point list and refers back to it as owner.
    m_ends.m_owner = this;
    m_ends.m_list = this;
    m_stayInFront = TRUE;
    m_keepsDirection = TRUE;
}

void CConnectL0::Serialize(CArchive& archive)
{
    CBasePolyOb::Serialize(archive);
    CVersionTag tag(&archive, this, RecordVersion);
    if (archive.IsStoring()) {
        tag.Write();
        archive << static_cast<DWORD>(m_connectionColor);
    } else if (tag.Read()) {
        m_connectionColor = static_cast<COLORREF>(ReadInt32(archive));
    }
}

void CConnectL0::ApplyDefaults()
{
    SetRect(CRect(50, 50, 100, 100));
    if (m_outlineCount == 0) {
        m_outlinePoints = new POINT[2];
        std::copy(std::begin(DefaultEnds), std::end(DefaultEnds), m_outlinePoints);
        m_outlineCount = 2;
    }
    EnsureShape();
    // The tracker's minimum size is only set when a tracker exists.
    if (m_tracker)
        m_tracker->m_sizeMin = GetMinimumSize();
}

// A grouped connector is carried along by its group and keeps its path, unless its ends moved
// apart, as in the group's turn, and left a leg askew.
BOOL CConnectL0::MayReroute(int recalc) const
{
    CObjectHost* host = GetHost();
    // recalc values 0 and 2 never reroute, and neither does a busy host or edit-points mode. A
    // grouped connector reroutes only when one of its legs is slanted.
    return recalc != 0 && recalc != 2 && !host->IsBusy() && !host->IsEditPointsMode() &&
           (GroupID == -1 || HasSlantedLeg());
}

BOOL CConnectL0::HasSlantedLeg() const
{
    // A leg is slanted when both x and y change. (0,0)→(10,0)→(10,5) has none, while (0,0)→(10,5)
    // has one.
    for (int i = 1; i < m_outlineCount; ++i)
        if (m_outlinePoints[i].x != m_outlinePoints[i - 1].x && m_outlinePoints[i].y != m_outlinePoints[i - 1].y)
            return TRUE;
    return FALSE;
}

void CConnectL0::UpdateLayout(int recalc, BOOL hint)
{
    CHyperOb::UpdateLayout(recalc, hint);
    if (!MayReroute(recalc))
        return;
    ComputeConnectionColour();
    Reroute();
    // Laid out a second time so the frame follows the new path.
    CHyperOb::UpdateLayout(recalc, hint);
}

void CConnectL0::Reroute()
{
    const int startSide = m_ends.GetStartSnapPointType();
    const int endSide = m_ends.GetEndSnapPointType();
    // The end point and its side are passed before the start point and its side.
    const std::vector<POINT> path =
        RouteConnector(dynamic_cast<const CLineRouterView*>(GetHost()), 0, m_ends.GetEndPoint(), endSide,
                       m_ends.GetStartPoint(), startSide);
    // Invalidated before and after SetPoints, so both the old path and the new one are repainted.
    InvalidateArea(nullptr);
    SetPoints(path.data(), static_cast<int>(path.size()));
    InvalidateArea(nullptr);
}

void CConnectL0::Refresh(BOOL recalc)
{
    // Following its objects lays the connector out and routes it again; otherwise it is laid
    // out where it stands.
    if (!m_ends.FollowTargets())
        CHyperOb::UpdateLayout(recalc, FALSE);
}

void CConnectL0::RecalcRect()
{
    // While the host is busy, only the base recalculation runs. Otherwise the frame is refreshed
    // from the points, the ends are reattached (repainting when Reattach returns TRUE), and the
    // free ends are checked.
    if (!GetHost()->IsBusy()) {
        RecalcFrameFromPoints(TRUE);
        if (m_ends.Reattach(0))
            InvalidateArea(nullptr);
        UpdateEndsFromTargets();
        NotifyEndsChanged();
    }
    CBasePolyOb::RecalcRect();
}

BOOL CConnectL0::OnInsert()
{
    // The tracked rectangle runs from the press to the release: those are the two ends.
    CRect tracked;
    GetRect(&tracked, nullptr);
    const POINT ends[] = {tracked.TopLeft(), tracked.BottomRight()};
    SetPoints(ends, 2);
    m_ends.Reattach(0);
    // With the default allowance of 0, both ends must land on snap points. Otherwise both are
    // disconnected and the insert is refused.
    if (m_ends.CountFreeEnds() > m_freeEndAllowance) {
        m_ends.Disconnect(0);
        m_ends.Disconnect(1);
        return FALSE;
    }
    ComputeConnectionColour();
    Reroute();
    return CBasePolyOb::OnInsert();
}

BOOL CConnectL0::NotifyEndsChanged()
{
    // Posts its own deletion to the host and returns TRUE only when more ends are free than
    // allowed.
    if (m_ends.CountFreeEnds() <= m_freeEndAllowance)
        return FALSE;
    GetHost()->PostDeleteObject(this);
    return TRUE;
}

BOOL CConnectL0::UpdateConnectedEnds(int, int)
{
    // Both arguments are ignored: the tracked rectangle's corners become the drag end points.
    const CRect tracked = Rect();
    SetDragEndPoints(&tracked);
    CaptureDragPoints(nullptr);
    return TRUE;
}

int CConnectL0::HitTest(CPoint point)
{
    int hit = CHyperOb::HitTest(point);
    // Handle hits from the base are dropped, so only the point list decides anything other than an
    // interior hit.
    if (hit != CRectTracker::hitMiddle)
        hit = CRectTracker::hitNothing;
    return PointListHitTest(point.x, point.y, hit);
}

void CConnectL0::Draw(CDC* dc)
{
    if (!m_busy)
        CBasePolyOb::Draw(dc);
}

void CConnectL0::DrawTracker(CDC* dc)
{
    if (m_busy)
        return;
    CObjectHost* host = GetHost();
    // Edit-points mode, a missing tracker, tracker style 0 and grouped connectors all fall back to
    // the base tracker.
    if (host->IsEditPointsMode() || !m_tracker || m_tracker->m_nStyle == 0 || GroupID != -1) {
        CBasePolyOb::DrawTracker(dc);
        return;
    }
    const CObjectHost::HandleColors colors = host->GetHandleColors();
    // Handles keep their size in pixels at every zoom: the ends go through the DC's own
    // mapping and the squares are drawn unmapped.
    CRect ends(m_ends.GetStartPoint(), m_ends.GetEndPoint());
    CDevicePixelScope pixels(dc, &ends);
    CPen pen(PS_SOLID, 0, colors.outline);
    CPen* oldPen = dc->SelectObject(&pen);
    const BOOL attached[2] = {m_ends.IsStartConnected(), m_ends.IsEndConnected()};
    const CPoint centres[2] = {ends.TopLeft(), ends.BottomRight()};
    // Each square runs from centre − half to centre + half + 1 exclusive, so it is 2·half + 1
    // pixels wide. A handle size of 7 or 8 both give 7.
    const int half = m_tracker->m_nHandleSize / 2;
    for (int i = 0; i < 2; ++i) {
        // Attached ends take the host's fill colour, and free ends take FreeEndColor.
        CBrush brush(attached[i] ? colors.fill : FreeEndColor);
        CBrush* oldBrush = dc->SelectObject(&brush);
        dc->Rectangle(centres[i].x - half, centres[i].y - half, centres[i].x + half + 1, centres[i].y + half + 1);
        dc->SelectObject(oldBrush);
    }
    dc->SelectObject(oldPen);
}

BOOL CConnectL0::IntersectsRect(const RECT* rect) const
{
    CRect own;
    GetRect(&own, nullptr);
    own.InflateRect(1, 1);
    CRect overlap;
    // Quick rejection against the connector's frame grown by one pixel.
    if (!overlap.IntersectRect(own, rect))
        return FALSE;
    CRect area(rect);
    // The target is grown by one pixel, so a line running along its border still counts.
    area.InflateRect(1, 1);
    for (int i = 0; i < m_outlineCount; ++i) {
        const CPoint p = GetPoint(i);
        if (area.PtInRect(p))
            return TRUE;
        const CPoint q = GetPoint(i - 1);
        // Each leg, from the previous point to this one, is tested from the second point on.
        if (i > 0 && CSegmentRectTest(area, q.x, q.y, p.x, p.y).Intersects())
            return TRUE;
    }
    return FALSE;
}
