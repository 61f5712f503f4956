// Drawing and hit testing of the arc.
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/kinds/ArcOb.h"
#include "objects/kinds/KindPen.h"
#include "platform/gdi/Dc.h"

#include <cstdlib>

void CArcOb::Draw(CDC* dc)
{
    // A turned arc is drawn from its outline polygon, because the GDI ellipse calls below cannot
    // turn.
    if (IsRotated()) {
        DrawOutline(dc);
        DrawGroupAlarmBitmap(dc);
        return;
    }
    COLORREF back, fore;
    GetBackColor(&back);
    GetForeColor(&fore);
    KindPen pen(dc, PenWidth, PenStyle, fore, GetHost()->GetZoomPercent());
    CBrush fill;
    CGdiObject* oldBrush = nullptr;
    int oldMode = dc->GetBkMode();
    COLORREF oldBack = dc->GetBkColor();
    if (IsTransparent()) {
        oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->SetBkMode(TRANSPARENT);
    } else {
        fill.CreateSolidBrush(back);
        oldBrush = dc->SelectObject(&fill);
        dc->SetBkColor(back);
    }
    int a = std::abs(m_radiusX);
    int b = std::abs(m_radiusY);
    CRect ellipse(m_centre.x - a, m_centre.y - b, m_centre.x + a, m_centre.y + b);
    // PointAt gives points relative to the centre, so both are shifted by it. With centre (0, 40)
    // and radii 40, angle 0 gives (40, 40) and -90 gives (0, 0).
    POINT start = PointAt(StartAngle);
    POINT end = PointAt(EndAngle);
    start = {start.x + m_centre.x, start.y + m_centre.y};
    end = {end.x + m_centre.x, end.y + m_centre.y};
    // A wedge is drawn as a pie, a transparent arc as an open arc, and a filled arc as a chord
    // closed by a straight line.
    if (Wedge)
        dc->Pie(&ellipse, start, end);
    else if (IsTransparent())
        dc->Arc(&ellipse, start, end);
    else
        dc->Chord(&ellipse, start, end);
    if (oldBrush)
        dc->SelectObject(oldBrush->GetSafeHandle());
    dc->SetBkMode(oldMode);
    dc->SetBkColor(oldBack);
    DrawGroupAlarmBitmap(dc);
}

int CArcOb::HitTest(CPoint point)
{
    int hit = CHyperDrawOb::HitTest(point);
    // Only a middle hit on an upright, filled arc is checked against the arc's actual shape.
    if (hit != CRectTracker::hitMiddle || IsTransparent() || IsRotated())
        return hit;
    std::vector<POINT> outline = OutlinePoints();
    CRect rect;
    CPoint middle = GetRect(&rect, nullptr)->CenterPoint();
    CRgn region;
    // If no region can be made, the point is reported as a miss.
    if (!region.CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), WINDING))
        return CRectTracker::hitNothing;
    // The outline is relative to the rectangle's centre, so the point is shifted by that centre
    // before testing.
    return region.PtInRegion(point.x - middle.x, point.y - middle.y) ? hit : CRectTracker::hitNothing;
}
