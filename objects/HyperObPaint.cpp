// Drawing, hit testing, selection and cursors of page objects.
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"
#include "objects/ViewSettings.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"

namespace {
// Lies outside HS_HORIZONTAL..HS_DIAGCROSS. If GetHatchStyle leaves it unchanged, the range test
// in DrawOutline fails and no hatch brush is made.
constexpr int NoHatch = 99;
// A tracker whose style has either resize bit counts as selected. Deselect clears the whole style
// to 0, and Select sets SelectedStyle.
constexpr UINT SelectionStyles = CRectTracker::resizeInside | CRectTracker::resizeOutside;

// CRectTracker numbers its eight resize handles 0 to 7. hitMiddle (8) and hitNothing (-1) fall
// outside this range.
BOOL IsHandle(int hit)
{
    return hit >= 0 && hit <= 7;
}
}

void CHyperOb::Paint(CDC* dc)
{
    // In a non-zero display mode the object is drawn as a solid block in the button text colour,
    // with no handles. This happens before the visibility test, so hidden objects show too.
    if (GetDisplayMode() != 0) {
        CRect rect;
        CBrush brush(GetSysColor(COLOR_BTNTEXT));
        dc->FillRect(GetRect(&rect, nullptr), &brush);
        return;
    }
    if (!IsVisible())
        return;
    // Both text rectangles are emptied before Draw, so only those Draw sets again survive.
    // SetTextCursor tests m_textRect1 between paints and would otherwise see a stale area.
    m_textRect1.SetRectEmpty();
    m_textRect2.SetRectEmpty();
    Draw(dc);
    if (m_hotSpots)
        m_hotSpots->DrawAll(dc);
    CObjectHost* host = GetHost();
    // Handles are drawn only on screen in edit mode with handles shown. A printing DC never gets
    // them.
    if (host->IsEditMode() && host->ShowsHandles() && !dc->IsPrinting())
        DrawTracker(dc);
}

void CHyperOb::DrawTracker(CDC* dc)
{
    if (m_tracker)
        m_tracker->DrawHandles(dc);
}

void CHyperOb::DrawOutline(CDC* dc)
{
    // Only rotated objects that hold at least two stored outline points are drawn here.
    if (!IsRotated() || !m_rotatedPoints || m_outlineCount < 2)
        return;
    int hatch = NoHatch;
    int penWidth = 1;
    int penStyle = PS_SOLID;
    BOOL hatched = GetHatchStyle(&hatch) && hatch >= HS_HORIZONTAL && hatch <= HS_DIAGCROSS;
    GetPenWidth(&penWidth);
    GetPenStyle(&penStyle);
    COLORREF fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    CPen pen(penStyle, penWidth, fore);
    CPen* oldPen = dc->SelectObject(&pen);
    // A valid hatch fills the polygon with the fore-colour pattern, and an opaque object fills
    // with the back colour. A transparent, unhatched object gets only its line drawn, with
    // Polyline.
    if (hatched || !IsTransparent()) {
        CBrush brush;
        if (hatched)
            brush.CreateHatchBrush(hatch, fore);
        else
            brush.CreateSolidBrush(back);
        CBrush* oldBrush = dc->SelectObject(&brush);
        dc->Polygon(m_rotatedPoints, m_outlineCount);
        dc->SelectObject(oldBrush);
    } else {
        dc->Polyline(m_rotatedPoints, m_outlineCount);
    }
    // The old pen and brush are selected back before the local GDI objects are destroyed at scope
    // end.
    dc->SelectObject(oldPen);
}

void CHyperOb::SetClip(CDC* dc, const RECT* updateRect)
{
    // The clip is reset to the whole device area (HORZRES by VERTRES) and then narrowed to
    // updateRect when one is given. A printing DC keeps the clip it already has.
    if (dc->IsPrinting())
        return;
    CRgn whole;
    whole.CreateRectRgn(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    dc->SelectClipRgn(&whole);
    if (updateRect)
        dc->IntersectClipRect(updateRect);
}

void CHyperOb::GetUpdateRect(CRect* out, CDC* dc) const
{
    CObjectHost* host = GetHost();
    *out = Rect();
    // In edit mode the handle bounds, which already contain the rectangle, replace it, and the
    // group rectangle is added. The result stays in page units unless a screen DC is passed and
    // the host is mapped.
    if (host->IsEditMode() && HasShape()) {
        if (m_tracker)
            m_tracker->GetHandleBounds(out);
        if (m_groupInfo) {
            CRect group;
            m_groupInfo->GetRect(&group);
            out->UnionRect(out, &group);
        }
    }
    // ReadSnapPoints is not const, so const is cast away to add the drawn extent of the snap
    // points.
    if (const CSnapPointSet* points = const_cast<CHyperOb*>(this)->ReadSnapPoints(FALSE))
        points->AddDrawnBounds(out);
    if (dc && !dc->IsPrinting() && host->IsMapped())
        host->LogicalToDevice(reinterpret_cast<POINT*>(&out->left), 2);
}

CRect CHyperOb::InvalidatePageArea(CRect area)
{
    CObjectHost* host = GetHost();
    host->LogicalToDevice(reinterpret_cast<POINT*>(&area.left), 2);
    // Scaled, an edge rounds to the nearer pixel while drawing may touch the one beside it.
    if (host->GetZoomPercent() != 100)
        area.InflateRect(1, 1);
    host->InvalidateDevice(area, TRUE);
    return area;
}

void CHyperOb::InvalidateArea(CRect* out)
{
    CRect area;
    // A null DC keeps the area in page units, so InvalidatePageArea converts it exactly once.
    GetUpdateRect(&area, nullptr);
    area = InvalidatePageArea(area);
    if (out)
        *out = area;
}

void CHyperOb::InvalidateTracker(CRect* out)
{
    // Covers only the rectangle and, while the object is selected, its handle margins; group and
    // snap-point extents are left out.
    CRect area = Rect();
    if (m_tracker)
        m_tracker->GetHandleBounds(&area);
    area = InvalidatePageArea(area);
    if (out)
        *out = area;
}

BOOL CHyperOb::IntersectsRect(const RECT* rect) const
{
    CRect own;
    GetRect(&own, nullptr);
    // Inflating by one unit makes edge contact count. An object spanning x 0..10 and a rect
    // starting at x 10 only touch, but after inflation they share 10..11.
    own.InflateRect(1, 1);
    CRect common;
    return common.IntersectRect(&own, rect);
}

int CHyperOb::HitTest(CPoint point)
{
    if (!HasShape())
        return CRectTracker::hitNothing;
    CObjectHost* host = GetHost();
    int hit = HitTestFrame(point);
    // Handle hits count only in handle mode, or in resize mode for an object that can resize.
    // Otherwise a point on a handle gives hitNothing, not the body.
    if (IsHandle(hit) && !host->IsHandleMode() && !(host->IsResizeMode() && CanResize()))
        hit = CRectTracker::hitNothing;
    // HitTestFrame tests the unrotated box. For a rotated object a body hit counts only inside the
    // WINDING-filled polygon, and a missing point list or a failed region also gives hitNothing.
    if (hit == CRectTracker::hitMiddle && IsRotated()) {
        CRgn outline;
        if (!m_rotatedPoints || !outline.CreatePolygonRgn(m_rotatedPoints, m_outlineCount, WINDING)
            || !outline.PtInRegion(point))
            hit = CRectTracker::hitNothing;
    }
    // Outside edit mode any remaining handle hit is treated as a hit on the body.
    if (IsHandle(hit) && !host->IsEditMode())
        hit = CRectTracker::hitMiddle;
    return hit;
}

BOOL CHyperOb::IsSelected() const
{
    return m_tracker && (m_tracker->m_nStyle & SelectionStyles) != 0;
}

void CHyperOb::Select(BOOL primary)
{
    // Called before m_tracker is dereferenced below.
    GetTracker();
    CObjectHost* host = GetHost();
    // While an object is being inserted and the selection flag is off, the style is left
    // untouched. Only the repaint and the remembered rectangles happen.
    if (host->IsInsertingObject() && !GetViewSettings().m_selectionFlag) {
        InvalidateArea(nullptr);
        RememberRects();
        return;
    }
    // Read before the style changes, so OnObjectSelected fires only on a change from unselected.
    // Reselecting only to switch primary does not notify again.
    BOOL wasSelected = IsSelected();
    m_tracker->m_nStyle = SelectedStyle | (primary ? PrimaryStyle : 0);
    InvalidateArea(nullptr);
    RememberRects();
    // The new style drops the marks of attached ends; mark them again.
    UpdateEndsFromTargets();
    if (primary) {
        CRect display;
        GetDisplayRect(&display, FALSE);
        host->ShowRectInStatusBar(display);
    }
    if (!wasSelected && !host->IsInsertingObject())
        host->OnObjectSelected(this);
}

void CHyperOb::Deselect(BOOL redraw)
{
    EnsureShape();
    // The area is invalidated before the style is cleared. GetUpdateRect includes the handle
    // margins only while a resize bit is still set.
    if (redraw)
        InvalidateArea(nullptr);
    BOOL wasSelected = IsSelected();
    if (m_tracker)
        m_tracker->m_nStyle = 0;
    RememberRects();
    // Notifies only on an actual change from selected, so a repeated Deselect is silent.
    if (wasSelected)
        GetHost()->OnObjectDeselected(this);
}

BOOL CHyperOb::SetTextCursor(CPoint point)
{
    CObjectHost* host = GetHost();
    // The I-beam appears only over the first text rectangle recorded by the last paint.
    if (!CanInlineEditText() || !host->AllowsInlineEdit() || !m_textRect1.PtInRect(point))
        return FALSE;
    host->ShowCursor(CHyperOb::CursorIBeam);
    return TRUE;
}

BOOL CHyperOb::OnSetCursor(CPoint point, UINT hitTest)
{
    if (SetTextCursor(point))
        return TRUE;
    CObjectHost* host = GetHost();
    // When the host takes over the cursor, its answer is returned and no hit test is made.
    if (host->TakesOverCursor())
        return host->OnViewSetCursor(point, hitTest);
    int hit = HitTest(point);
    if (host->IsHandleMode()) {
        host->ShowCursor(IsHandle(hit) ? CHyperOb::CursorHandleModeHandle : CHyperOb::CursorHandleMode);
        return TRUE;
    }
    // Handles of grouped (GroupID >= 0) or rotated objects give no resize cursor. In that case, as
    // with a miss, the arrow is shown and FALSE is returned.
    if (hit == CRectTracker::hitNothing || (IsHandle(hit) && (GroupID >= 0 || IsRotated()))) {
        host->ShowCursor(CHyperOb::CursorArrow);
        return FALSE;
    }
    // A body hit on a rotated object gets its own cursor. Every other hit uses the standard
    // tracker cursor for that handle.
    host->ShowCursor(hit == CRectTracker::hitMiddle && IsRotated() ? CHyperOb::CursorRotated
                                                                   : CRectTracker::GetCursorId(hit));
    return TRUE;
}
