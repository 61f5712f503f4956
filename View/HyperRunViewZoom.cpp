// Zoom steps, scrolling and the conversion between device and page units.
#include "View/HyperRunView.h"

#include "objects/GridGeometry.h"
#include "objects/HyperViewOb.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/WinApp.h"

#include <algorithm>

namespace {

// The largest zoom under the limit, rounded down to a step that reads well.
int RoundZoomLimit(int limit)
{
    // A limit of 437 gives 400, 612 gives 600 and 130 gives 125.
    int step = limit >= 500 ? 100 : limit >= 200 ? 50 : 25;
    return limit - limit % step;
}

template <typename Convert>
void WithPreparedDC(CHyperRunView* view, CDC* dc, Convert convert)
{
    // A DC passed in is used as it stands; otherwise a client DC is prepared through OnPrepareDC
    // and released when this returns.
    if (dc) {
        convert(dc);
        return;
    }
    CClientDC client(view);
    view->OnPrepareDC(&client);
    convert(&client);
}

} // namespace

int CHyperRunView::GetFirstZoom() const
{
    // A table with fewer than two entries means a fixed zoom of 100.
    return m_zoomTable.GetSize() < 2 ? 100 : static_cast<int>(m_zoomTable[0]);
}

int CHyperRunView::GetNextZoom(int zoom) const
{
    const INT_PTR n = m_zoomTable.GetSize();
    if (n < 2)
        return 100;
    // Returns the entry after the first one at or above zoom; with the table 50, 100, 200, zoom
    // 100 gives 200, and zooms past the table give its last entry.
    for (INT_PTR k = 0; k + 1 < n; ++k) {
        if (static_cast<int>(m_zoomTable[k]) >= zoom)
            return static_cast<int>(m_zoomTable[k + 1]);
    }
    return static_cast<int>(m_zoomTable[n - 1]);
}

int CHyperRunView::GetPrevZoom(int zoom) const
{
    const INT_PTR n = m_zoomTable.GetSize();
    if (n < 2)
        return 100;
    // Scans from the top for the first entry at or below zoom and returns the one before it; with
    // 50, 100, 200, zoom 100 gives 50.
    for (INT_PTR j = n - 1; j > 0; --j) {
        if (static_cast<int>(m_zoomTable[j]) <= zoom)
            return static_cast<int>(m_zoomTable[j - 1]);
    }
    return static_cast<int>(m_zoomTable[0]);
}

int CHyperRunView::GetMaxZoom() const
{
    const INT_PTR n = m_zoomTable.GetSize();
    if (n < 2)
        return 100;
    const int last = static_cast<int>(m_zoomTable[n - 1]);
    const int extent = m_pageObject ? std::max(m_pageObject->GetScrollWidth(), m_pageObject->GetScrollHeight()) : 0;
    if (extent <= 0)
        return last;
    // The zoom is capped so the page's largest side stays within MaxZoomedExtent. If the limit
    // comes to 437 and the table ends at 800, the result is 400.
    const int limit = MaxZoomedExtent / extent;
    return limit >= last ? last : RoundZoomLimit(limit);
}

void CHyperRunView::SetZoom(int zoom)
{
    if (zoom <= 0)
        return;
    // Non-positive zooms are ignored; with a zoom table, the value is capped by GetMaxZoom.
    m_zoom = m_zoomTable.GetSize() < 2 ? zoom : std::min(zoom, GetMaxZoom());
    if (IsMapped())
        UpdateScrollSizes(m_pageObject->GetScrollWidth(), m_pageObject->GetScrollHeight());
    if (m_hWnd)
        Invalidate(TRUE);
    AfxNoteStateChanged();
}

BOOL CHyperRunView::OnScrollBy(CSize sizeScroll, BOOL doScroll)
{
    const BOOL scrolled = CScrollView::OnScrollBy(sizeScroll, doScroll);
    // Only a scroll that really happened is noted.
    if (scrolled && doScroll)
        AfxNoteStateChanged();
    return scrolled;
}

BOOL CHyperRunView::IsAltClick() const
{
    // The high bit of GetKeyState makes the value negative while a key is down, so this is Alt
    // without Shift.
    return GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) < 0;
}

void CHyperRunView::UpdateScrollSizes(int width, int height)
{
    if (!IsEditMode() && !IsMapped())
        return;
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    // A page scroll step is half the client size, snapped to the grid; a line step is one grid
    // step. Each is scaled by the zoom: a 1000-unit page at zoom 150 becomes 1500 pixels, and a
    // grid step of 10 becomes 15.
    int pageX = client.Width() / 2;
    int pageY = client.Height() / 2;
    ::SnapToGrid(&pageX, GetGridStepX());
    ::SnapToGrid(&pageY, GetGridStepY());
    const CSize total(width * m_zoom / 100, height * m_zoom / 100);
    const CSize page(pageX * m_zoom / 100, pageY * m_zoom / 100);
    const CSize line(GetGridStepX() * m_zoom / 100, GetGridStepY() * m_zoom / 100);
    SetScrollSizes(MM_TEXT, total, page, line);
}

void CHyperRunView::OnSize(UINT type, int cx, int cy)
{
    // An unmapped view's scroll extent follows the window, so it shows no scroll bars.
    if (!IsMapped())
        SetScrollSizes(MM_TEXT, CSize(std::max(cx, 0), std::max(cy, 0)));
    CScrollView::OnSize(type, cx, cy);
}

void CHyperRunView::DeviceToLogical(LPPOINT point, CDC* dc)
{
    if (IsMapped())
        WithPreparedDC(this, dc, [&](CDC* prepared) { prepared->DPtoLP(point); });
}

void CHyperRunView::DeviceToLogicalRect(LPRECT rect, CDC* dc)
{
    if (IsMapped())
        WithPreparedDC(this, dc, [&](CDC* prepared) { prepared->DPtoLP(rect); });
}

void CHyperRunView::LogicalToDevice(LPPOINT point, CDC* dc)
{
    if (IsMapped())
        WithPreparedDC(this, dc, [&](CDC* prepared) { prepared->LPtoDP(point); });
}

void CHyperRunView::LogicalToDeviceRect(LPRECT rect, CDC* dc)
{
    if (IsMapped())
        WithPreparedDC(this, dc, [&](CDC* prepared) { prepared->LPtoDP(rect); });
}

// Arithmetic rather than a DC: objects ask this for every area they invalidate.
void CHyperRunView::LogicalToDevice(POINT* points, int count) const
{
    if (!IsMapped())
        return;
    const CPoint scroll = m_hWnd ? GetDeviceScrollPosition() : CPoint(0, 0);
    // At 100 % the scaling is the identity, and every object drawn asks for its area.
    const auto scale = [zoom = m_zoom](LONG v) { return zoom == 100 ? v : MulDiv(v, zoom, 100); };
    for (int i = 0; i < count; ++i) {
        // At zoom 150 and scroll (30, 0), the logical point (100, 40) becomes (150 - 30, 60) =
        // (120, 60).
        points[i].x = scale(points[i].x) - scroll.x;
        points[i].y = scale(points[i].y) - scroll.y;
    }
}

// The way back from the view window's device units.
void CHyperRunView::DeviceToLogicalPoints(POINT* points, int count) const
{
    if (!IsMapped() || m_zoom <= 0)
        return;
    const CPoint scroll = m_hWnd ? GetDeviceScrollPosition() : CPoint(0, 0);
    for (int i = 0; i < count; ++i) {
        // The scroll is added back before the scale is undone: (120, 60) at zoom 150 and scroll
        // (30, 0) gives (100, 40). MulDiv rounds the result.
        points[i].x = MulDiv(points[i].x + scroll.x, 100, m_zoom);
        points[i].y = MulDiv(points[i].y + scroll.y, 100, m_zoom);
    }
}
