// What a line shows while it is drawn or its ends are dragged: the line itself as rubber
// band and a mark at each end that is about to attach to a snap point.
#include "objects/kinds/1DOb.h"

#include "objects/ConnectorEnds.h"
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "platform/gdi/Dc.h"

namespace {
// The visible part of a mark is a frame this wide.
constexpr int MarkFrame = 3;
}


void C1DOb::SetDragEndPoints(const RECT* tracked)
{
    // The corners of the tracked rectangle, taken as it stands, are the line's ends.
    CConnectorEnds* ends = GetEndPoints();
    // Without end points the line is taken as falling. The rectangle is not normalised, so a
    // flipped rectangle also swaps which corner each end takes.
    const BOOL rising = ends && ends->GetOrientation() == CConnectorEnds::Rising;
    m_dragStart = CPoint(rising ? tracked->right : tracked->left, tracked->top);
    m_dragEnd = CPoint(rising ? tracked->left : tracked->right, tracked->bottom);
}

// GetEndPoints() is used without a null check, so callers must have one. UpdateConnectedEnds
// checks this before calling.
BOOL C1DOb::CaptureDragPoints(RECT* redraw)
{
    CConnectorEnds* ends = GetEndPoints();
    POINT start = m_dragStart, end = m_dragEnd;
    // AttachEnds gets copies of the drag points and sets both snapped flags. The points it returns
    // are stored whether or not an end snapped, so the marks drawn later sit where the ends now
    // are.
    const BOOL snapped = ends->AttachEnds(&start, &m_startSnapped, &end, &m_endSnapped, m_snapTargets,
                                          CConnectorEnds::CaptureSize, redraw, TRUE);
    m_dragStart = start;
    m_dragEnd = end;
    return snapped;
}

BOOL C1DOb::UpdateConnectedEnds(int, int)
{
    // The flags are cleared first, so a line that cannot connect shows no marks left over from an
    // earlier drag.
    m_startSnapped = FALSE;
    m_endSnapped = FALSE;
    if (!GetEndPoints() || !CanConnect())
        return TRUE;
    // A snapped end moves the tracked rectangle itself, so the line ends where the mark shows.
    CRect& tracked = Rect();
    SetDragEndPoints(&tracked);
    // The result is FALSE when an end snapped, and TRUE otherwise, including for a line that
    // cannot connect.
    return !CaptureDragPoints(&tracked);
}

BOOL C1DOb::DrawDragFeedback(CWnd* clipTo, CDC* dc, CWnd* wnd, BOOL erase)
{
    // Objects without end handles draw no feedback and report FALSE.
    return HasEndHandles() && DrawLineFeedback(clipTo, dc, wnd, erase);
}

BOOL C1DOb::DrawLineFeedback(CWnd*, CDC* dc, CWnd*, BOOL erase)
{
    if (!HasShape())
        return FALSE;
    CHyperObTracker* tracker = GetTracker();
    // Only a draw recomputes the two feedback points from the rectangle. An erase repeats exactly
    // the line last drawn.
    if (!erase) {
        const CRect r = Rect();
        const BOOL rising = GetEndPoints() && GetEndPoints()->GetOrientation() == CConnectorEnds::Rising;
        tracker->m_feedback = {{rising ? r.right : r.left, r.top}, {rising ? r.left : r.right, r.bottom}};
    }
    CHyperTracker::FillOutlineRgn(dc, tracker->m_feedback.data(), static_cast<int>(tracker->m_feedback.size()));
    DrawSnapMarks(dc, erase);
    return TRUE;
}

void C1DOb::CollectSnapTargets()
{
    if (GetEndPoints())
        GatherSnapTargets(GetHost(), this, m_snapTargets);
    // The marks are emptied even without end points, so a new drag starts with none shown.
    m_startMark.SetRectEmpty();
    m_endMark.SetRectEmpty();
}

void C1DOb::EraseSnapMarks()
{
    m_startMark.SetRectEmpty();
    m_endMark.SetRectEmpty();
    m_snapTargets.RemoveAll();
}

void C1DOb::DrawSnapMarks(CDC* dc, BOOL redraw)
{
    // Because DrawMark inverts, drawing the stored marks again at the same places removes marks
    // drawn earlier.
    if (redraw) {
        DrawMark(dc, m_startMark);
        DrawMark(dc, m_endMark);
        return;
    }
    const CSize half(MarkSize / 2, MarkSize / 2);
    // A snapped end gets a mark centred on it. With MarkSize 16, a point at (100, 50) gives (92,
    // 42)-(108, 58). An end that did not snap gets an empty rect, which DrawMark skips.
    m_startMark = m_startSnapped ? CRect(m_dragStart - half, CSize(MarkSize, MarkSize)) : CRect();
    m_endMark = m_endSnapped ? CRect(m_dragEnd - half, CSize(MarkSize, MarkSize)) : CRect();
    DrawMark(dc, m_startMark);
    DrawMark(dc, m_endMark);
}

void C1DOb::DrawMark(CDC* dc, const CRect& mark) const
{
    if (mark.IsRectEmpty())
        return;
    CRect device = mark;
    // The cast treats the CRect as its two corner points, so both are converted.
    GetHost()->LogicalToDevice(reinterpret_cast<POINT*>(&device), 2);
    dc->InvertRect(device);
    // Inverting the whole mark and then its inner part again leaves only a frame MarkFrame device
    // pixels wide inverted. Drawing the same mark twice restores the screen.
    device.DeflateRect(MarkFrame, MarkFrame);
    dc->InvertRect(device);
}

void C1DOb::UpdateEndsFromTargets()
{
    CConnectorEnds* ends = GetEndPoints();
    if (!ends || !m_tracker)
        return;
    // Only the low byte of the style survives. The bits above it are rebuilt below for the
    // connected ends, and a style with a zero low byte stays zero.
    m_tracker->m_nStyle &= 0xFF;
    if (m_tracker->m_nStyle == 0)
        return;
    const CRect device = m_tracker->DeviceRect(Rect());
    const UINT mask = m_tracker->GetHandleMask() & 0xFF;
    const BOOL attached[2] = {ends->IsStartConnected(), ends->IsEndConnected()};
    const CPoint points[2] = {ends->GetStartPoint(), ends->GetEndPoint()};
    for (int end = 1; end >= 0; --end) {
        if (!attached[end])
            continue;
        CPoint point = points[end];
        GetHost()->LogicalToDevice(&point, 1);
        for (int handle = 0; handle < 8; ++handle) {
            CRect box;
            m_tracker->GetHandleRectAt(handle, device, &box);
            box.InflateRect(2, 2);
            // For each handle bit set in the mask whose box, grown 2 pixels each way, holds a
            // connected end in device units, the bit 8 places higher is set. For example, handle 3
            // sets bit 11.
            if ((mask & (1u << handle)) && box.PtInRect(point))
                m_tracker->m_nStyle |= 1u << (handle + 8);
        }
    }
}
