// Drawing and hit testing of the ellipse.
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/kinds/CircleOb.h"
#include "objects/kinds/KindPen.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"

namespace {
// Where the shadow falls, by shadow style 1 to 4; every other style falls below right.
constexpr int kCircleShadow = CCircleOb::ShadowOffset;
// Offsets for styles 1 to 4 in order: above left, above right, below left, below right.
constexpr POINT shadowOffsets[] = {
    {-kCircleShadow, -kCircleShadow}, {kCircleShadow, -kCircleShadow},
    {-kCircleShadow, kCircleShadow}, {kCircleShadow, kCircleShadow}};
}

int CCircleOb::HitTest(CPoint point)
{
    int hit = CHyperDrawOb::HitTest(point);
    // Only the interior hit of an upright shape is refined. Handle hits and rotated shapes keep
    // the base result.
    if (hit != CRectTracker::hitMiddle || IsRotated())
        return hit;
    CRect rect;
    CRgn curve;
    curve.CreateEllipticRgnIndirect(GetRect(&rect, nullptr));
    // A click in a corner of the bounding box, outside the curve, becomes hitNothing.
    return curve.PtInRegion(point) ? hit : CRectTracker::hitNothing;
}

void CCircleOb::Draw(CDC* dc)
{
    if (IsRotated()) {
        DrawOutline(dc);
        DrawGroupAlarmBitmap(dc);
        return;
    }
    CRect r;
    GetRect(&r, nullptr);
    // The shadow is painted first, so the body drawn over it leaves only the offset crescent
    // showing.
    DrawShadow(dc, r);
    COLORREF back, fore;
    GetBackColor(&back);
    GetForeColor(&fore);
    KindPen pen(dc, PenWidth, PenStyle, fore, GetHost()->GetZoomPercent());
    CBrush brush;
    if (HatchStyle == NoHatch)
        brush.CreateSolidBrush(back);
    else
        brush.CreateHatchBrush(HatchStyle, fore);
    CBrush* oldBrush = dc->SelectObject(&brush);
    if (IsTransparent()) {
        int oldMode = dc->SetBkMode(TRANSPARENT);
        POINT side {r.left, (r.top + r.bottom + 1) / 2};
        // An Arc that starts and ends at the same point draws the whole ellipse without filling
        // it. Here that point is the left middle.
        dc->Arc(&r, side, side);
        dc->SetBkMode(oldMode);
    } else {
        // The background colour fills the gaps of a hatch brush, so it is set to back for the
        // Ellipse call and restored afterwards.
        COLORREF oldBack = dc->SetBkColor(back);
        dc->Ellipse(&r);
        dc->SetBkColor(oldBack);
    }
    dc->SelectObject(oldBrush);
    DrawGroupAlarmBitmap(dc);
}

void CCircleOb::DrawShadow(CDC* dc, const CRect& r)
{
    int style = 0;
    if (!GetShadowStyle(&style) || style == 0)
        return;
    // Style 0 has already returned, so any style above 4 or below 0 uses the below-right offset.
    POINT offset = style >= 1 && style <= 4 ? shadowOffsets[style - 1] : shadowOffsets[3];
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    CBrush brush(shadow);
    CPen pen(PS_SOLID, 1, shadow);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    CRect shifted = r;
    shifted.OffsetRect(offset.x, offset.y);
    dc->Ellipse(&shifted);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}
