// Drawing of the border object: frame styles, hard shadow, fill and outline.
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/KeptTools.h"
#include "objects/kinds/KindShared.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>


namespace {
// The two strips of a hard shadow, by shadow style: 1 above left, 2 above right, 3 below
// left, 4 below right. Offsets from the outer rectangle's left, top, right and bottom.
struct Strip {
    int x1, y1, x2, y2;
};
enum Edge { L, T, R, B };
struct StripEdges {
    Edge ex1, ey1, ex2, ey2;
    Strip offset;
};
struct ShadowPlacement {
    StripEdges strips[2];
};
constexpr int S = CBorderOb::ShadowOffset;
// One row per shadow style 1 to 4, each naming the outer edges and offsets of two strips. Style 4
// on an outer rectangle (0, 0, 100, 50) gives (100, S, 100+S, 50+S), a strip S wide right of the
// box and shifted down, and (S, 50, 100+S, 50+S), a strip S high below it, shifted right.
constexpr ShadowPlacement shadowPlacements[4] = {
    {{{L, T, L, B, {-S, -S, 0, -S}}, {L, T, R, T, {-S, -S, -S, 0}}}},
    {{{R, T, R, B, {0, -S, S, -S}}, {L, T, R, T, {S, -S, S, 0}}}},
    {{{L, T, L, B, {-S, S, 0, S}}, {L, B, R, B, {-S, 0, -S, S}}}},
    {{{R, T, R, B, {0, S, S, S}}, {L, B, R, B, {S, 0, S, S}}}},
};

// Indexes the array by the enum, so the array must list left, top, right, bottom in the order of
// L, T, R, B (0 to 3).
int EdgeOf(const RECT& r, Edge edge)
{
    const int edges[] = {r.left, r.top, r.right, r.bottom};
    return edges[edge];
}

// Each coordinate starts at the named outer edge and adds its offset. NormalizeRect orders
// left/right and top/bottom whatever the signs of the offsets are.
CRect StripRect(const RECT& outer, const StripEdges& s)
{
    CRect strip(EdgeOf(outer, s.ex1) + s.offset.x1, EdgeOf(outer, s.ey1) + s.offset.y1,
                EdgeOf(outer, s.ex2) + s.offset.x2, EdgeOf(outer, s.ey2) + s.offset.y2);
    strip.NormalizeRect();
    return strip;
}

void Deflate(RECT* rect, int by)
{
    CRect r(rect);
    r.DeflateRect(by, by);
    *rect = r;
}
}

// A rotated object with a nonzero pen is drawn as its outline polygon, with no frame, shadow or
// fill. A rotated object with a zero pen takes the upright path below.
void CBorderOb::Draw(CDC* dc)
{
    int width = 0;
    if (GetRotateAngle() != 0.0 && GetPenWidth(&width) && width != 0 && !(BorderStyle & StyleHidden)) {
        DrawOutline(dc);
        DrawGroupAlarmBitmap(dc);
        return;
    }
    CRect outer;
    GetRect(&outer, nullptr);
    CRect inner = outer;
    if (!(BorderStyle & StyleHidden)) {
        // The frame steps inner inward past its lines, so the fill drawn afterwards leaves the
        // frame alone. With StyleHidden, inner stays equal to outer.
        DrawFrame(dc, &inner, &outer);
        DrawShadow(dc, &outer);
    }
    FillAndOutline(dc, inner);
    DrawGroupAlarmBitmap(dc);
}

// Only an upright, opaque, unhatched box in StyleNormal reports its rectangle. An empty rectangle
// still returns FALSE.
BOOL CBorderOb::GetOpaqueRect(CRect* out) const
{
    if (GetRotateAngle() != 0.0 || IsTransparent() || HatchStyle != NoHatch || BorderStyle != StyleNormal)
        return FALSE;
    GetRect(out, nullptr);
    return !out->IsRectEmpty();
}

void CBorderOb::FillAndOutline(CDC* dc, const CRect& inner)
{
    COLORREF back, fore;
    GetBackColor(&back);
    GetForeColor(&fore);
    const BOOL hidden = (BorderStyle & StyleHidden) != 0;
    BOOL filled = !IsTransparent() && !hidden;
    int width = 0;
    GetPenWidth(&width);
    const BOOL outlined = width != 0 && !hidden && BorderStyle == StyleNormal;
    // A zero-width GDI pen draws one pixel at any zoom. Turning a one-pixel pen into width 0 below
    // 100% keeps the line visible.
    if (width == 1 && GetHost()->GetZoomPercent() < 100)
        width = 0;
    width = std::min(width, 2 * DrawableWidth(width, inner));
    CBrush hatched;
    if (HatchStyle != NoHatch)
        hatched.CreateHatchBrush(HatchStyle, fore);
    // The solid brush comes from KeptSolidBrush, and only the hatch brush is made here. A hatch is
    // drawn in the fore colour.
    CBrush& fill = HatchStyle == NoHatch ? KeptSolidBrush(back) : hatched;
    // A brush that failed to create leaves no handle, and then nothing is filled.
    filled = filled && fill.GetSafeHandle();
    // A solid fill inside a one-pixel outline goes with it, so no pixel is painted twice.
    if (outlined && filled && HatchStyle == NoHatch && width <= 1) {
        Outline(dc, inner, width, fore, &fill);
        return;
    }
    if (filled) {
        // The gaps of a hatch take the DC background colour, so it is set to back for the fill and
        // restored afterwards.
        COLORREF oldBack = dc->SetBkColor(back);
        dc->FillRect(&inner, &fill);
        dc->SetBkColor(oldBack);
    }
    if (outlined)
        Outline(dc, inner, width, fore, nullptr);
}

// With no fill, the stock null brush is selected, so Rectangle draws the edges only. Both the pen
// and the brush are put back before returning.
void CBorderOb::Outline(CDC* dc, const CRect& inner, int width, COLORREF colour, CBrush* fill)
{
    CPen* oldPen = dc->SelectObject(&KeptPen(PS_SOLID, width, colour));
    CGdiObject* oldBrush = fill ? dc->SelectObject(fill) : dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&inner);
    dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(oldBrush->GetSafeHandle());
}

void CBorderOb::DrawFrame(CDC* dc, RECT* inner, const RECT* outer)
{
    // A HiliteColor of -1 selects the system button-face colour for the light lines.
    COLORREF light = HiliteColor == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : HiliteColor;
    COLORREF fore;
    GetForeColor(&fore);
    BOOL etched = (BorderStyle & Style3D) != 0;
    if (etched && !dc->IsPrinting()) {
        dc->DrawEdge(inner, EDGE_ETCHED, BF_RECT);
        Deflate(inner, 2);
        return;
    }
    // When printing, the etch is imitated: the dark frame shrinks one pixel at right and bottom,
    // and a light frame is later drawn one pixel down and right from outer.
    if (etched) {
        --inner->right;
        --inner->bottom;
    }
    if (BorderStyle != StyleNormal) {
        CBrush dark(fore);
        // Draws one dark frame per pixel of DrawableWidth, each one pixel further in. An etched
        // frame draws one frame fewer.
        for (int i = etched ? 1 : 0; i < DrawableWidth(PenWidth, *outer); ++i) {
            dc->FrameRect(inner, &dark);
            Deflate(inner, 1);
        }
    }
    // The light frame is laid from outer moved one pixel in at left and top. inner then ends one
    // pixel inside it, whatever the dark loop left.
    if (etched) {
        CBrush brush(light);
        *inner = *outer;
        ++inner->left;
        ++inner->top;
        dc->FrameRect(inner, &brush);
        Deflate(inner, 1);
    } else if (BorderStyle & (StyleSunken | StyleRaised)) {
        DrawRaisedOrSunken(dc, inner, outer, light);
    }
}

// Resets inner to outer and draws one light line per pixel of width, shrinking by one each time.
// Sunken puts the light along the bottom and right, raised along the left and top, over the dark
// frames already drawn.
void CBorderOb::DrawRaisedOrSunken(CDC* dc, RECT* inner, const RECT* outer, COLORREF light)
{
    CPen pen(PS_SOLID, 1, light);
    CPen* oldPen = dc->SelectObject(&pen);
    *inner = *outer;
    for (int i = 0; i < DrawableWidth(PenWidth, *outer); ++i) {
        const RECT& r = *inner;
        if (BorderStyle & StyleSunken) {
            // LineTo stops short of its end point, so the sunken corner pixel at the top right is
            // left out.
            dc->MoveTo(r.left + 1, r.bottom - 1);
            dc->LineTo(r.right - 1, r.bottom - 1);
            dc->LineTo(r.right - 1, r.top);
        } else {
            dc->MoveTo(r.left, r.bottom - 1);
            dc->LineTo(r.left, r.top);
            dc->LineTo(r.right, r.top);
        }
        Deflate(inner, 1);
    }
    dc->SelectObject(oldPen);
}

void CBorderOb::DrawShadow(CDC* dc, const RECT* outer)
{
    int style = 0;
    GetShadowStyle(&style);
    // Styles outside 1 to 4 and rotated objects draw no shadow. The two strips lie outside outer
    // in the system shadow colour.
    if (style < 1 || style > 4 || GetRotateAngle() != 0.0)
        return;
    CBrush brush(GetSysColor(COLOR_BTNSHADOW));
    for (const StripEdges& strip : shadowPlacements[style - 1].strips) {
        CRect r = StripRect(*outer, strip);
        dc->FillRect(&r, &brush);
    }
}
