/*
 * Places, hit-tests and draws the selection handles of a page object. The object's rectangle stays
 * in page units, while placement and testing work in device pixels. GetHost reaches the host
 * through the object's view, and the coordinate conversion and zoom fall back to no conversion and
 * 100 when there is no object or host. GetHandleMask decides which of the eight handles answer
 * hits, and GetDrawMask thins the drawn set by zoom and available room. The style word holds the
 * selection bits plus one flag bit per handle, starting at 0x100.
 */
#include "objects/HyperTracker.h"

#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"
#include "platform/gdi/Dc.h"

#include <cmath>
#include <cstdlib>

namespace {
// Each known layout keeps two opposite handles: 0x05 keeps handles 0 and 2 (top-left,
// bottom-right), 0x0A keeps 1 and 3, 0xA0 keeps 5 and 7 (right, left), and 0x50 keeps 4 and 6
// (top, bottom). Any other layout gives 0, so the caller falls back.
UINT EndHandleMask(int layout)
{
    switch (layout) {
    case 0:
        return 0x05;
    case 2:
        return 0x0A;
    case 6:
        return 0xA0;
    case 8:
        return 0x50;
    default:
        return 0;
    }
}

// Rounds (extent - size - 1) / 2 to the nearest integer. For extent 41 and size 7, floor(16.5 +
// 0.5) gives an offset of 17.
int HalfGap(int extent, int size)
{
    return static_cast<int>(std::floor((extent - size - 1) * 0.5 + 0.5));
}
}

CObjectHost* CHyperTracker::GetHost() const
{
    return m_object ? GetObjectHost(m_object->GetView()) : nullptr;
}

int CHyperTracker::GetZoom() const
{
    CObjectHost* host = GetHost();
    return host ? host->GetZoomPercent() : 100;
}

CRect CHyperTracker::DeviceRect(const RECT& rect) const
{
    CRect device(rect);
    if (CObjectHost* host = GetHost())
        host->LogicalToDevice(reinterpret_cast<POINT*>(&device.left), 2);
    return device;
}

UINT CHyperTracker::GetHandleMask() const
{
    // End handles apply only to ungrouped objects (GroupID < 0).
    if (m_object && m_object->HasEndHandles() && m_object->GroupID < 0)
        if (UINT mask = EndHandleMask(m_object->GetHandleLayout()))
            return mask;
    return CRectTracker::GetHandleMask();
}

UINT CHyperTracker::GetDrawMask() const
{
    int zoom = GetZoom();
    // At 100% or for end-handle objects, the drawn handles are the same as those that answer hits.
    if (zoom == 100 || (m_object && m_object->HasEndHandles()))
        return GetHandleMask();
    // Zoomed out, or for an object holding its own group info, only the four corners (0x0F) are
    // drawn.
    if (zoom < 100 || (m_object && m_object->GetOwnGroupInfo()))
        return 0x0F;
    // Example with handle size 6, so room = 18. A rect 40 by 10 at zoom 200 gives sw = 80 - 18 =
    // 62 and sh = 20 - 18 = 2. Since sh <= 4 and sw >= 5, the mask is 0x5F: the corners plus the
    // top and bottom handles.
    int room = 3 * m_nHandleSize;
    int sw = MulDiv(std::abs(m_rect.Width()), zoom, 100) - room;
    int sh = MulDiv(std::abs(m_rect.Height()), zoom, 100) - room;
    if (sh > 4)
        return sw > 4 ? 0xFF : 0xAF;
    return sw < 5 ? 0x0F : 0x5F;
}

void CHyperTracker::GetHandleRectAt(int handle, const CRect& device, CRect* out) const
{
    // A copy, so the base GetHandleRect and NormalizeHit use this tracker's style and handle size
    // with the device rect, without changing m_rect.
    CRectTracker placed(*this);
    placed.m_rect = device;
    if (GetZoom() == 100) {
        placed.GetHandleRect(handle, out);
        return;
    }
    // At any other zoom the handles sit wholly outside the normalized rect. Side handles are
    // centred by HalfGap, and the bottom and right ones are measured from the far end so each pair
    // mirrors.
    CRect r = device;
    r.NormalizeRect();
    int w = placed.GetHandleSize();
    int h = w;
    int cx = HalfGap(r.Width(), w);
    int cy = HalfGap(r.Height(), h);
    switch (placed.NormalizeHit(handle)) {
    case hitTopLeft:
        return out->SetRect(r.left - w, r.top - h, r.left, r.top);
    case hitTopRight:
        return out->SetRect(r.right, r.top - h, r.right + w, r.top);
    case hitBottomRight:
        return out->SetRect(r.right, r.bottom, r.right + w, r.bottom + h);
    case hitBottomLeft:
        return out->SetRect(r.left - w, r.bottom, r.left, r.bottom + h);
    case hitTop:
        return out->SetRect(r.left + cx, r.top - h, r.left + cx + w, r.top);
    case hitBottom:
        return out->SetRect(r.right - cx - w, r.bottom, r.right - cx, r.bottom + h);
    case hitLeft:
        return out->SetRect(r.left - w, r.top + cy, r.left, r.top + cy + h);
    // The default case places hitRight.
    default:
        return out->SetRect(r.right, r.bottom - cy - h, r.right + w, r.bottom - cy);
    }
}

int CHyperTracker::HitTestHandles(CPoint point) const
{
    if (CObjectHost* host = GetHost())
        host->LogicalToDevice(&point, 1);
    return HitTestAt(point, DeviceRect(m_rect));
}

int CHyperTracker::HitTestAt(CPoint point, CRect device) const
{
    // Handles answer only while a resize style bit is set. They are tried in index order and only
    // masked ones count, so a corner wins where it overlaps a side.
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            CRect handle;
            GetHandleRectAt(i, device, &handle);
            if ((mask & (1u << i)) && handle.PtInRect(point))
                return i;
        }
    }
    // The body test is inflated one pixel on each side, so a point on the right or bottom edge
    // still hits.
    device.NormalizeRect();
    device.InflateRect(1, 1);
    return device.PtInRect(point) ? hitMiddle : hitNothing;
}

void CHyperTracker::GetHandleBounds(RECT* out) const
{
    CRect bounds = m_rect;
    if (m_nStyle & (resizeInside | resizeOutside)) {
        // A group's handles stand around the whole group.
        CRect drawn;
        // The drawn rect differs only when a group rect stands in for the object's own.
        if (GetDrawnRect(&drawn) && drawn != m_rect) {
            drawn.NormalizeRect();
            bounds.NormalizeRect();
            bounds.UnionRect(bounds, drawn);
        }
        // Converts the handle margin from device pixels to page units. With handle size 6 at zoom
        // 50, MulDiv(7, 100, 50) gives 14.
        int margin = MulDiv(m_nHandleSize + 1, 100, GetZoom());
        bounds.InflateRect(margin, margin);
    }
    *out = bounds;
}

void CHyperTracker::GetCenter(POINT* out) const
{
    // Integer halves truncate, so a width of 5 puts the centre 2 from the left.
    out->x = m_rotationRect.left + m_rotationRect.Width() / 2;
    out->y = m_rotationRect.top + m_rotationRect.Height() / 2;
}

BOOL CHyperTracker::GetDrawnRect(CRect* out) const
{
    if (!(m_nStyle & (resizeInside | resizeOutside)))
        return FALSE;
    *out = m_rect;
    // An ungrouped object uses its own rect. A grouped one draws the group's rect, or nothing when
    // it holds no group info.
    if (!m_object || m_object->GroupID < 0)
        return TRUE;
    CGroupInfo* group = m_object->GetOwnGroupInfo();
    if (!group)
        return FALSE;
    group->GetRect(out);
    return TRUE;
}

void CHyperTracker::DrawHandleShapes(CDC* dc, BOOL round)
{
    CRect drawn;
    if (!GetDrawnRect(&drawn))
        return;
    CObjectHost* host = GetHost();
    CObjectHost::HandleColors colors = host ? host->GetHandleColors() : CObjectHost::HandleColors();
    // Attached ends are marked while the object is selected on its own.
    BOOL flagsShown = !host || !host->HasMultiSelection();
    // Round handles use the base mask, whatever the zoom.
    UINT mask = round ? CRectTracker::GetHandleMask() : GetDrawMask();
    CRect device = drawn;
    CDevicePixelScope pixels(dc, &device);
    CPen pen(PS_SOLID, 0, colors.outline);
    CPen* oldPen = dc->SelectObject(&pen);
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        // Handle i is flagged by bit 0x100 << i; for example, handle 2 uses 0x400.
        BOOL flagged = flagsShown && (m_nStyle & (0x100u << i));
        // A flagged handle takes precedence over primary colouring.
        CBrush brush(flagged                          ? colors.flagged
                : (m_nStyle & CHyperOb::PrimaryStyle) ? colors.primaryFill
                                                      : colors.fill);
        CBrush* oldBrush = dc->SelectObject(&brush);
        CRect handle;
        GetHandleRectAt(i, device, &handle);
        if (round)
            dc->Ellipse(&handle);
        else
            dc->Rectangle(&handle);
        dc->SelectObject(oldBrush);
    }
    dc->SelectObject(oldPen);
}

void CHyperTracker::DrawHandles(CDC* dc)
{
    DrawHandleShapes(dc, FALSE);
}

void CHyperObTracker::DrawHandles(CDC* dc)
{
    CObjectHost* host = GetHost();
    // Handles are drawn round while the host is in free-rotate mode.
    DrawHandleShapes(dc, host && host->IsFreeRotateMode());
}
