// Point editing: move, insert and delete points, merge points that come too close, open and
// close the figure. Every change is one undo step.
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/UndoRecord.h"
#include "objects/kinds/BasePolyOb.h"
#include "platform/ui/UiApi.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The undo step of one edit: pushed when the edit changed the figure, dropped otherwise.
class EditStep {
public:
    // The record is made before the edit touches any point. One that is never pushed is deleted
    // with the step, so an unchanged figure leaves no undo entry.
    EditStep(CObjectHost* host) : m_host(host), m_record(host->CreateUndoRecord(CBasePolyOb::EditPointsUndoId)) { }
    ~EditStep() { delete m_record; }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

    // Clearing the pointer hands the record to the host for good, so the destructor then deletes
    // nothing and a second call pushes nothing.
    void Push()
    {
        if (m_record)
            m_host->PushObjectUndo(std::exchange(m_record, nullptr));
    }

private:
    CObjectHost* m_host;
    CUndoRecord* m_record;
};

} // namespace

// The test is a square box: (10, 10) and (14, 6) are close, but (10, 10) and (15, 10) are not.
BOOL CBasePolyOb::ArePointsClose(int x1, int y1, int x2, int y2) const
{
    return std::abs(x1 - x2) <= CloseDistance && std::abs(y1 - y2) <= CloseDistance;
}

// A closed figure stores its first point again at the end, so a closed triangle holds four points
// and cannot lose one.
BOOL CBasePolyOb::CanRemovePoint() const
{
    return m_outlineCount > 2 + (IsClosed() ? 1 : 0);
}

// The closing duplicate counts as point 0. With A B C D A, removing point 0 or 4 copies B over the
// last A and then shifts to B C D B. An index out of range still returns TRUE.
BOOL CBasePolyOb::RemovePoint(int index)
{
    const BOOL closed = IsClosed();
    if (closed && index == m_outlineCount - 1)
        index = 0;
    if (index < 0 || index >= m_outlineCount)
        return TRUE;
    // The closing point takes the new first point, so the figure stays closed.
    if (closed && index == 0)
        m_outlinePoints[m_outlineCount - 1] = m_outlinePoints[1];
    std::copy(m_outlinePoints + index + 1, m_outlinePoints + m_outlineCount, m_outlinePoints + index);
    --m_outlineCount;
    return TRUE;
}

// Points up to index keep their places and the rest move up one, leaving a gap at index + 1 that
// SetPointAt fills last. The count is taken before FreeOutline releases the old array.
void CBasePolyOb::InsertPointAfter(int index, POINT point)
{
    auto* grown = new POINT[m_outlineCount + 1];
    std::copy(m_outlinePoints, m_outlinePoints + index + 1, grown);
    std::copy(m_outlinePoints + index + 1, m_outlinePoints + m_outlineCount, grown + index + 2);
    const int count = m_outlineCount + 1;
    FreeOutline();
    m_outlinePoints = grown;
    m_outlineCount = count;
    SetPointAt(index + 1, point.x, point.y);
}

// A moved end of an open line that lands close to its start snaps onto it. Otherwise the segments
// starting within two of the index are checked, wrapping round: with n = 6 and index 0, j runs 4,
// 5, 0, 1, 2. At most one point is removed per call.
void CBasePolyOb::MergeNearPoints(BOOL inserted, int index)
{
    const int n = m_outlineCount;
    if (n < 2)
        return;
    const CPoint first = GetPoint(0), last = GetPoint(n - 1);
    if (!inserted && !IsClosed() && ArePointsClose(last.x, last.y, first.x, first.y)) {
        SetPointAt(n - 1, first.x, first.y);
        return;
    }
    const BOOL closed = IsClosed();
    for (int k = index - 2; k <= index + 2; ++k) {
        const int j = ((k % n) + n) % n;
        const int next = (j + 1) % n;
        // The segment from a closed figure's last point back to point 0 joins two copies of one
        // point, so it would always count as close.
        if (closed && j == n - 1)
            continue;
        const CPoint a = GetPoint(j), b = GetPoint(next);
        if (ArePointsClose(a.x, a.y, b.x, b.y)) {
            if (CanRemovePoint())
                RemovePoint(j);
            return;
        }
    }
}

// Returning FALSE over a fixed end or empty space lets the caller keep its own cursor.
BOOL CBasePolyOb::SetEditPointsCursor(CPoint point)
{
    const int i = HitPointHandle(point.x, point.y);
    if (i == FixedHandle || (i == -1 && HitSegment(point.x, point.y) == -1))
        return FALSE;
    UINT cursor = CursorInsertPoint;
    if (i >= 0)
        cursor = IsControlHeld() && CanRemovePoint() ? CursorDeletePoint : CursorMovePoint;
    GetHost()->ShowCursor(cursor);
    return TRUE;
}

BOOL CBasePolyOb::IsControlHeld() const
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

CPoint CBasePolyOb::TrackPoint(const CObjectHost::PointDrag& drag)
{
    return GetHost()->TrackEditPoint(drag);
}

// The click is hit-tested in logical units, while the drag runs in device units. A handle moves
// that point; otherwise a segment hit starts an insertion, with i as the segment's first point and
// the click as the new point. Returning FALSE leaves the undo step unpushed.
BOOL CBasePolyOb::TrackEditPoints(CPoint device)
{
    CObjectHost* host = GetHost();
    EditStep step(host);
    CPoint click = device;
    host->DeviceToLogicalPoints(&click, 1);
    const int n = m_outlineCount;
    int i = HitPointHandle(click.x, click.y);
    const BOOL insert = i == -1;
    CPoint points[3];
    if (i >= 0) {
        if (IsControlHeld() && CanRemovePoint()) {
            RemovePoint(i);
            RecalcFrameFromPoints(TRUE);
            UpdateLayout(TRUE, FALSE);
            step.Push();
            return TRUE;
        }
        // Before point 0 of a closed figure lies point n - 2, which skips the duplicate: A B C D A
        // gives D.
        points[0] = GetPoint(i == 0 ? n - IsClosed() - 1 : (i - 1) % n);
        points[1] = GetPoint(i);
        points[2] = GetPoint((i + 1) % n);
    } else if (i == FixedHandle || (i = HitSegment(click.x, click.y)) == -1) {
        return FALSE;
    } else {
        points[0] = GetPoint(i);
        points[1] = click;
        points[2] = GetPoint((i + 1) % n);
    }
    host->LogicalToDevice(points, 3);
    CObjectHost::PointDrag drag {points[0], points[1], points[2]};
    // An open figure's end point has no neighbour on its outer side.
    drag.noBefore = !insert && !IsClosed() && i == 0;
    drag.noAfter = !insert && !IsClosed() && i == n - 1;
    // Attachable figures keep their points where the mouse leaves them.
    if (!IsAttachable())
        drag.grid = {host->GetGridStepX(), host->GetGridStepY()};
    CPoint moved = TrackPoint(drag);
    const BOOL changed = moved != points[1];
    host->DeviceToLogicalPoints(&moved, 1);
    if (changed && insert) {
        InsertPointAfter(i, moved);
    } else if (changed) {
        // Point 0 and its closing duplicate move together, so the figure stays closed.
        if (i == 0 && IsClosed())
            SetPointAt(n - 1, moved.x, moved.y);
        SetPointAt(i, moved.x, moved.y);
    }
    // A gesture that ends where it began leaves the figure as it was.
    if (!changed)
        return FALSE;
    MergeNearPoints(insert, i);
    RecalcFrameFromPoints(TRUE);
    UpdateLayout(TRUE, FALSE);
    step.Push();
    return TRUE;
}

// The step is pushed first, whether or not the figure then changes. Opening at handle i rotates
// the points before the duplicate: A B C D A at i = 2 becomes C D A B C. Point 0 then moves a
// quarter of the way toward the centre, so the two ends part; for example, p0 (100, 0) with centre
// (20, 40) gives (80, 10).
void CBasePolyOb::OpenClose(int x, int y)
{
    EditStep step(GetHost());
    step.Push();
    if (IsClosed()) {
        const int i = HitPointHandle(x, y);
        const int n = m_outlineCount;
        if (i > 0) {
            std::rotate(m_outlinePoints, m_outlinePoints + i, m_outlinePoints + n - 1);
            m_outlinePoints[n - 1] = m_outlinePoints[0];
        }
        CRect rect;
        GetRect(&rect, nullptr);
        const CPoint centre((rect.left + rect.right + 1) / 2, (rect.top + rect.bottom + 1) / 2);
        const CPoint p0 = GetPoint(0);
        SetPointAt(0, (3 * p0.x + centre.x) / 4, (3 * p0.y + centre.y) / 4);
    } else if (m_outlineCount > 0) {
        InsertPointAfter(m_outlineCount - 1, GetPoint(0));
    }
    RecalcFrameFromPoints(TRUE);
    UpdateLayout(TRUE, FALSE);
}
