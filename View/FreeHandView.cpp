/*
 * Turns a mouse drag into a polyline object on the page. A press in edit mode, with freehand mode
 * or the freehand tool active, runs TrackFreehand's own message loop. That loop collects the
 * points in m_trace, clamped to the page in device pixels, and redraws them as they arrive. When
 * the stroke ends, FinishTrace closes it if it ends near its start and ThinTrace removes points
 * where the stroke barely turns. AddFreehandObject then converts the points to page coordinates
 * and adds the polyline. m_trace is shared with DrawObjects and DrawFreehandPoints, and it is
 * emptied after every drag, whether the drag finished or was cancelled.
 */
#include "View/FreeHandView.h"

#include "View/HyperFrame.h"
#include "View/PointTracker.h"
#include "objects/HyperTrackerSession.h"
#include "objects/kinds/BasePolyOb.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

IMPLEMENT_DYNCREATE(CFreeHandView, CHyperView)

BEGIN_MESSAGE_MAP(CFreeHandView, CHyperView)
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_COMMAND(CFreeHandView::CmdFreehand, OnFreehand)
    ON_UPDATE_COMMAND_UI(CFreeHandView::CmdFreehand, OnUpdateFreehand)
END_MESSAGE_MAP()

namespace {

// Straight-line distance in pixels; for example, (0,0) to (3,4) gives 5.
double Length(POINT a, POINT b)
{
    return std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
}

// Degrees normalised into (-180, 180], in radians.
double Radians(double degrees)
{
    // fmod keeps the sign of its input, so 370 becomes 10 and -190 becomes -190 + 360 = 170.
    degrees = std::fmod(degrees, 360.0);
    if (degrees <= -180.0)
        degrees += 360.0;
    else if (degrees > 180.0)
        degrees -= 360.0;
    return degrees * std::numbers::pi / 180.0;
}

// The angle between the step into `at` and the step out of it: 0 when the stroke runs straight on,
// pi when it doubles back. Both lengths must be nonzero, which ThinTrace ensures by checking them
// against minStep first.
double TurningAngle(POINT before, POINT at, POINT after, double inLength, double outLength)
{
    const double dot = static_cast<double>(at.x - before.x) * (after.x - at.x)
        + static_cast<double>(at.y - before.y) * (after.y - at.y);
    // Rounding can take the cosine of a straight run just past 1.
    return std::acos(std::clamp(dot / (inLength * outLength), -1.0, 1.0));
}

// If the resource has no freehand cursor, the system cross cursor is used instead.
HCURSOR FreehandCursor()
{
    HCURSOR cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(CFreeHandView::FreehandCursorId));
    return cursor ? cursor : ::LoadCursor(nullptr, IDC_CROSS);
}

} // namespace

// For example, before (0,0), at (10,0) and after (10,10) give a dot product of 0 and a turn of 90
// degrees, so the point is kept. A point turning 3 degrees against a 5-degree limit is dropped.
// Each point is judged against its neighbours in the original trace, not the last kept point.
std::vector<POINT> ThinTrace(const std::vector<POINT>& trace, double angle, double minStep)
{
    std::vector<POINT> thinned;
    if (trace.empty())
        return thinned;
    thinned.push_back(trace.front());
    const double limit = Radians(angle);
    for (size_t i = 1; i + 1 < trace.size(); ++i) {
        const double in = Length(trace[i - 1], trace[i]);
        const double out = Length(trace[i], trace[i + 1]);
        // Repeated mouse positions give a zero-length step and fail the minStep test, which also
        // keeps the division inside TurningAngle away from zero.
        if (in >= minStep && out >= minStep && TurningAngle(trace[i - 1], trace[i], trace[i + 1], in, out) >= limit)
            thinned.push_back(trace[i]);
    }
    // A one-point trace already holds its only point, so the last point is not added a second
    // time.
    if (trace.size() > 1)
        thinned.push_back(trace.back());
    return thinned;
}

void CFreeHandView::OnLButtonDown(UINT flags, CPoint point)
{
    // The ToolSelect command is posted rather than sent, so the frame switches back to selection
    // only after this handler has returned.
    if (IsEditMode() && (IsDrawingFreehand() || GetCurrentTool() == GetFreehandTool())) {
        TrackFreehand(point);
        if (CHyperFrame* frame = GetHyperFrame())
            frame->PostMessage(WM_COMMAND, ToolSelect);
        return;
    }
    CHyperView::OnLButtonDown(flags, point);
    HideTrackedExtent();
}

void CFreeHandView::OnFreehand()
{
    SetDrawingFreehand(!IsDrawingFreehand());
}

void CFreeHandView::OnUpdateFreehand(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsEditMode());
    cmdUI->SetCheck(IsEditMode() && IsDrawingFreehand());
}

BOOL CFreeHandView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (IsDrawingFreehand()) {
        ::SetCursor(FreehandCursor());
        return TRUE;
    }
    return CHyperView::OnSetCursor(wnd, hitTest, message);
}

void CFreeHandView::DrawObjects(CDC* dc, CRect clip)
{
    CHyperView::DrawObjects(dc, clip);
    for (size_t i = 1; i < m_trace.size(); ++i) {
        dc->MoveTo(m_trace[i - 1]);
        dc->LineTo(m_trace[i]);
    }
}

void CFreeHandView::DrawFreehandPoints(CDC* dc)
{
    if (m_trace.empty())
        return;
    // The pen width is scaled by the zoom and rounded, with a minimum of 1; for example, width 3
    // at zoom 150 gives floor(4.5 + 0.5) = 5. A colour of -1 means the system button-text colour
    // is used.
    const int width = std::max(1, static_cast<int>(std::floor(m_defaultPenWidth * GetZoom() * 0.01 + 0.5)));
    const COLORREF color = m_defaultForeColor == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_BTNTEXT)
                                                                           : m_defaultForeColor;
    CPen pen(PS_SOLID, width, color);
    // The previous pen is selected back before `pen` is destroyed at the end of the function.
    CPen* old = dc->SelectObject(&pen);
    dc->Polyline(m_trace.data(), static_cast<int>(m_trace.size()));
    dc->SelectObject(old);
}

// The page in device pixels, right and bottom edges excluded.
CRect CFreeHandView::GetTraceBounds()
{
    CRect page;
    GetPageRect(&page, TRUE);
    // Shrinking the page by one pixel here is needed because the clamp in TrackFreehand treats
    // right and bottom as reachable values.
    page.right -= 1;
    page.bottom -= 1;
    LogicalToDeviceRect(&page, nullptr);
    return page;
}

// The stroke starts where the button went down, so a figure drawn back to that point closes.
int CFreeHandView::TrackFreehand(CPoint start)
{
    // If the session did not start, the function returns 0 and m_trace is left untouched.
    CTrackSession session(this, nullptr);
    if (!session.Started())
        return 0;
    ::SetCursor(FreehandCursor());
    const CRect bounds = GetTraceBounds();
    auto clamped = [&bounds](LPARAM lParam) {
        return POINT{std::clamp<LONG>(GET_X_LPARAM(lParam), bounds.left, bounds.right),
                     std::clamp<LONG>(GET_Y_LPARAM(lParam), bounds.top, bounds.bottom)};
    };
    // The press point is packed into an LPARAM so the same clamp can be used; GET_X_LPARAM
    // sign-extends the word, so -5 goes in as 0xFFFB and comes back as -5.
    m_trace.push_back(clamped(MAKELPARAM(static_cast<WORD>(start.x), static_cast<WORD>(start.y))));
    BOOL finish = TRUE;
    MSG msg;
    for (BOOL running = TRUE; running;) {
        if (!session.Next(&msg)) {
            // When Next fails, the stroke still becomes an object unless the session reports
            // Quitting.
            finish = !session.Quitting();
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
            m_trace.push_back(clamped(msg.lParam));
            DrawFreehandPoints(session.GetDC());
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
            m_trace.push_back(clamped(msg.lParam));
            running = FALSE;
            break;
        // Escape abandons the stroke. Other keys are swallowed, not dispatched.
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                finish = FALSE;
                running = FALSE;
            }
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    if (finish)
        FinishTrace();
    // The stroke was drawn straight onto the DC, so the trace is cleared and the view repainted at
    // once to remove it, whether or not an object was made.
    m_trace.clear();
    Invalidate(FALSE);
    UpdateWindow();
    SetDrawingFreehand(FALSE);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return 1;
}

void CFreeHandView::FinishTrace()
{
    if (m_trace.size() < 2)
        return;
    // The closing distance is inclusive: a start of (100,100) and an end of (106,108) are exactly
    // 10 apart, so the start point is appended and the figure closes.
    if (Length(m_trace.front(), m_trace.back()) <= m_closingDistance)
        m_trace.push_back(m_trace.front());
    AddFreehandObject(ThinTrace(m_trace, ThinningAngle, ThinningStep));
}

void CFreeHandView::AddFreehandObject(const std::vector<POINT>& points)
{
    std::vector<POINT> page(points);
    for (POINT& point : page)
        DeviceToLogical(&point, nullptr);
    // The bounds start from the first point, not from zero, so the minimum and maximum come from
    // real points. ThinTrace returns at least two points for any trace of two or more, so front()
    // is never taken on an empty list.
    CRect bounds(page.front(), page.front());
    for (const POINT& point : page) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    std::unique_ptr<CHyperOb> object(CreateObjectForTool(GetFreehandTool()));
    auto* polyline = dynamic_cast<CBasePolyOb*>(object.get());
    // An object that is not a polyline is freed by the unique_ptr, and nothing is added.
    if (!polyline)
        return;
    polyline->Init(this, &bounds, TRUE);
    polyline->SetPoints(page.data(), static_cast<int>(page.size()));
    if (!AddObject(object.release(), TRUE, TRUE))
        return;
    ClearSelection(FALSE);
    NotifyChanged(TRUE);
}

POINT CFreeHandView::TrackEditPoint(const PointDrag& drag)
{
    CRect page;
    GetPageRect(&page, TRUE);
    LogicalToDeviceRect(&page, nullptr);
    const POINT start = drag.start;
    CPointTracker tracker(start.x, start.y, drag.before.x, drag.before.y, drag.after.x, drag.after.y, drag.grid.cx,
                          drag.grid.cy, page.left, page.top, page.right, page.bottom);
    tracker.m_noPrevious = drag.noBefore;
    tracker.m_noNext = drag.noAfter;
    CPoint moved = start;
    // When Track returns FALSE the vertex stays where it started.
    if (!tracker.Track(&moved, this, start.x, start.y, nullptr))
        return start;
    return moved;
}
