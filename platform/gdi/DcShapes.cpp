/*
 * Implements the line, curve, shape, fill, frame and path calls of CDC on top of the internal Dc
 * state and Qt painter paths. A typical call looks up its Dc, records itself through the Record
 * functions, maps logical coordinates to device pixels, then either draws at once through
 * DrawFigure, DrawPolyline or the fill helpers or, between BeginPath and EndPath, appends the
 * geometry to dc->path through Emit. The current position in dc->a.current is read and moved by
 * MoveTo, LineTo, PolylineTo, PolyBezierTo and ArcTo. A finished path is consumed once, through
 * TakePath, by FillPath, StrokePath, StrokeAndFillPath, SelectClipPath or PathToRegion, while
 * WidenPath rewrites it in place.
 */
#include "platform/gdi/Dc.h"
#include "platform/gdi/Figure.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Recorder.h"
#include "platform/gdi/SysColors.h"

#include <QPainterPathStroker>

#include <cmath>

using namespace gdi;

namespace {

// Maps a logical point to whole device pixels and widens it for Qt paths; all path geometry here
// is kept in device units.
QPointF V(const Dc& dc, POINT p)
{
    QPoint q = ToDevice(dc, p);
    return QPointF(q.x(), q.y());
}

// Records into the open path, or draws the figure now.
BOOL Emit(Dc& dc, const QPainterPath& path, bool filled)
{
    // Inside a path nothing is drawn and the fill flag is dropped, since filling is chosen later
    // by FillPath or StrokePath; either way TRUE is returned.
    if (dc.inPath) {
        dc.path.addPath(path);
        return TRUE;
    }
    DrawFigure(dc, Figure{path, filled});
    return TRUE;
}

// Builds one subpath through the points in order; close adds the segment back to the first point.
// No points give an empty path.
QPainterPath PolyPath(const Dc& dc, const POINT* pts, int count, bool close)
{
    QPainterPath path;
    if (count <= 0)
        return path;
    path.moveTo(V(dc, pts[0]));
    for (int i = 1; i < count; ++i)
        path.lineTo(V(dc, pts[i]));
    if (close)
        path.closeSubpath();
    return path;
}

enum class ArcKind { Open, Chord, Pie };

// Angle (degrees, counter-clockwise on screen) of the radial through p, as an ellipse parameter.
double RadialAngle(const QRectF& box, QPointF p)
{
    // Offsets are divided by the radii, giving the ellipse parameter rather than the geometric
    // angle, and y is negated because device y grows downward. For a box 100 wide and 50 high
    // centred at (50, 25), the point (100, 0) gives atan2(1, 1) = 45 degrees where its geometric
    // angle is about 26.6. The 0.5 floor keeps a degenerate box from dividing by zero.
    QPointF c = box.center();
    double rx = std::max(box.width() / 2, 0.5), ry = std::max(box.height() / 2, 0.5);
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / M_PI;
}

QPainterPath ArcPath(const Dc& dc, const QRectF& box, POINT start, POINT end, ArcKind kind)
{
    double s = RadialAngle(box, V(dc, start)), e = RadialAngle(box, V(dc, end));
    // Counter-clockwise sweep from start to end; adding 720 keeps fmod's operand positive since
    // both angles lie within plus or minus 180. From 90 to 0 it is 270, which clockwise mode turns
    // into -90.
    double sweep = std::fmod(e - s + 720.0, 360.0);
    // A zero sweep from coincident radials becomes a full turn before the direction is applied.
    if (sweep < 1e-9)
        sweep = 360.0;
    if (dc.a.arcDirection == AD_CLOCKWISE)
        sweep -= 360.0;
    if (sweep < -360.0 + 1e-9)
        sweep = -360.0;
    QPainterPath path;
    // A pie starts at the centre so arcTo adds the radial line to the arc's start and closeSubpath
    // the one back; chords and open arcs start on the ellipse, and closing a chord joins the arc's
    // two ends.
    if (kind == ArcKind::Pie)
        path.moveTo(box.center());
    else
        path.arcMoveTo(box, s);
    path.arcTo(box, s, sweep);
    if (kind != ArcKind::Open)
        path.closeSubpath();
    return path;
}

// Records the call in logical coordinates, then builds the arc in device units; chords and pies
// are filled, open arcs only stroked.
BOOL ArcShape(HDC h, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, ArcKind kind)
{
    Dc* dc = LookupDc(h);
    if (!dc)
        return FALSE;
    DWORD type = kind == ArcKind::Open ? EMR_ARC : kind == ArcKind::Chord ? EMR_CHORD : EMR_PIE;
    RecordArc(h, type, RECT{x1, y1, x2, y2}, {x3, y3}, {x4, y4});
    QRectF box = ShapeBox(*dc, x1, y1, x2, y2);
    return Emit(*dc, ArcPath(*dc, box, {x3, y3}, {x4, y4}, kind), kind != ArcKind::Open);
}

QRect DeviceRect(const Dc& dc, LPCRECT r) { return ToDeviceRect(dc, r->left, r->top, r->right, r->bottom); }

// As the framework does, the background colour stays set to the fill colour. A line of an edge
// keeps one device point (`keepPoint`), which a zoom below 1:1 would otherwise round away.
void FillSolid(HDC h, Dc& dc, const RECT& r, COLORREF color, bool keepPoint)
{
    RecordSolidFill(h, r, color);
    dc.a.bkColor = color;
    Brush solid;
    solid.color = color;
    QRect d = DeviceRect(dc, &r);
    // Only a non-empty logical rectangle is grown to at least one device pixel each way, so an
    // empty request still draws nothing.
    if (keepPoint && r.right > r.left && r.bottom > r.top)
        d.setSize(d.size().expandedTo(QSize(1, 1)));
    FillDeviceRect(dc, d, solid, R2_COPYPEN);
}

}  // namespace

// Returns the previous position. Inside a path the move starts a new subpath at the new point.
CPoint CDC::MoveTo(int x, int y)
{
    Dc* dc = Device();
    if (!dc)
        return {0, 0};
    RecordPoint(m_hDC, EMR_MOVETOEX, {x, y});
    POINT old = dc->a.current;
    dc->a.current = {x, y};
    if (dc->inPath)
        dc->path.moveTo(V(*dc, {x, y}));
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    Dc* dc = Device();
    return dc ? dc->a.current : POINT{0, 0};
}

// The current position moves to the end point whether the line is drawn now or added to a path.
BOOL CDC::LineTo(int x, int y)
{
    Dc* dc = Device();
    if (!dc)
        return FALSE;
    RecordPoint(m_hDC, EMR_LINETO, {x, y});
    POINT from = dc->a.current;
    dc->a.current = {x, y};
    if (dc->inPath) {
        // The first segment of an empty path needs its start, taken from the position before the
        // call.
        if (dc->path.elementCount() == 0)
            dc->path.moveTo(V(*dc, from));
        dc->path.lineTo(V(*dc, {x, y}));
        return TRUE;
    }
    DrawPolyline(*dc, QPolygon{ToDevice(*dc, from), ToDevice(*dc, {x, y})});
    return TRUE;
}

// Unlike PolylineTo this leaves the current position unchanged; fewer than two points fail.
BOOL CDC::Polyline(const POINT* points, int count)
{
    Dc* dc = Device();
    if (!dc || !points || count < 2)
        return FALSE;
    RecordPoints(m_hDC, EMR_POLYLINE, points, count);
    if (dc->inPath)
        return Emit(*dc, PolyPath(*dc, points, count, false), false);
    QPolygon device(count);
    ToDevicePoints(*dc, points, count, device.data());
    DrawPolyline(*dc, device);
    return TRUE;
}

// The current position is prepended, so one point draws one segment; afterwards the position is
// the last point.
BOOL CDC::PolylineTo(const POINT* points, int count)
{
    Dc* dc = Device();
    if (!dc || !points || count < 1)
        return FALSE;
    RecordPoints(m_hDC, EMR_POLYLINETO, points, count);
    std::vector<POINT> all{dc->a.current};
    all.insert(all.end(), points, points + count);
    dc->a.current = points[count - 1];
    return Emit(*dc, PolyPath(*dc, all.data(), int(all.size()), false), false);
}

// Each polyline goes through Polyline and is recorded on its own; one with fewer than two points
// is skipped but its points are still stepped over, so later polylines start at the right offset.
BOOL CDC::PolyPolyline(const POINT* points, const DWORD* counts, int polylines)
{
    if (!points || !counts || polylines < 0)
        return FALSE;
    for (int i = 0; i < polylines; ++i) {
        if (counts[i] >= 2)
            Polyline(points, int(counts[i]));
        points += counts[i];
    }
    return TRUE;
}

// Needs 1 + 3n points: the first is the start and each following three are two control points and
// an end, so 7 points give two curves. The curves are never filled.
BOOL CDC::PolyBezier(const POINT* points, int count)
{
    Dc* dc = Device();
    if (!dc || !points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    RecordPoints(m_hDC, EMR_POLYBEZIER, points, count);
    QPainterPath path;
    path.moveTo(V(*dc, points[0]));
    for (int i = 1; i + 2 < count; i += 3)
        path.cubicTo(V(*dc, points[i]), V(*dc, points[i + 1]), V(*dc, points[i + 2]));
    return Emit(*dc, path, false);
}

// Prepending the current position turns 3n points into the 1 + 3n that PolyBezier needs;
// PolyBezier records the call as a plain PolyBezier and draws or appends it.
BOOL CDC::PolyBezierTo(const POINT* points, int count)
{
    Dc* dc = Device();
    if (!dc || !points || count < 3 || count % 3 != 0)
        return FALSE;
    std::vector<POINT> all{dc->a.current};
    all.insert(all.end(), points, points + count);
    dc->a.current = points[count - 1];
    return PolyBezier(all.data(), int(all.size()));
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcShape(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Open);
}
// A null rectangle gives FALSE without drawing; the same holds for the other overloads below that
// take a rectangle.
BOOL CDC::Arc(LPCRECT r, POINT s, POINT e)
{
    return r && Arc(r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y);
}
// Draws a line from the current position to the arc's start, then the arc, as one unfilled figure,
// and moves the current position to the arc's end, rounded to a device pixel and mapped back to
// logical units. Nothing is recorded for this call.
BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Dc* dc = Device();
    if (!dc)
        return FALSE;
    QRectF box = ShapeBox(*dc, x1, y1, x2, y2);
    QPainterPath arc = ArcPath(*dc, box, {x3, y3}, {x4, y4}, ArcKind::Open);
    QPainterPath path;
    path.moveTo(V(*dc, dc->a.current));
    path.lineTo(arc.pointAtPercent(0));
    path.connectPath(arc);
    QPointF last = arc.currentPosition();
    dc->a.current = ToLogical(*dc, QPoint(int(std::lround(last.x())), int(std::lround(last.y()))));
    return Emit(*dc, path, false);
}
BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcShape(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Chord);
}
BOOL CDC::Chord(LPCRECT r, POINT s, POINT e)
{
    return r && Chord(r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y);
}
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcShape(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Pie);
}
BOOL CDC::Pie(LPCRECT r, POINT s, POINT e)
{
    return r && Pie(r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    Dc* dc = Device();
    if (!dc)
        return FALSE;
    RecordRect(m_hDC, EMR_RECTANGLE, x1, y1, x2, y2);
    // When DrawThinRect reports the rectangle drawn, the filled path is not built.
    if (DrawThinRect(*dc, ToDeviceRect(*dc, x1, y1, x2, y2)))
        return TRUE;
    QPainterPath path;
    path.addRect(ShapeBox(*dc, x1, y1, x2, y2));
    return Emit(*dc, path, true);
}
BOOL CDC::Rectangle(LPCRECT r) { return r && Rectangle(r->left, r->top, r->right, r->bottom); }

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int width, int height)
{
    Dc* dc = Device();
    if (!dc)
        return FALSE;
    RecordRoundRect(m_hDC, RECT{x1, y1, x2, y2}, SIZE{width, height});
    // Negative corner sizes count by magnitude; the size is mapped to device units and halved
    // because it gives the corner ellipse's full width and height while addRoundedRect takes
    // radii: 20 by 10 at 1:1 gives radii 10 and 5.
    SIZE corner{std::abs(width), std::abs(height)};
    LPtoDP(&corner);
    QPainterPath path;
    path.addRoundedRect(ShapeBox(*dc, x1, y1, x2, y2), corner.cx / 2.0, corner.cy / 2.0);
    return Emit(*dc, path, true);
}
BOOL CDC::RoundRect(LPCRECT r, POINT c) { return r && RoundRect(r->left, r->top, r->right, r->bottom, c.x, c.y); }

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    Dc* dc = Device();
    if (!dc)
        return FALSE;
    RecordRect(m_hDC, EMR_ELLIPSE, x1, y1, x2, y2);
    QPainterPath path;
    path.addEllipse(ShapeBox(*dc, x1, y1, x2, y2));
    return Emit(*dc, path, true);
}
BOOL CDC::Ellipse(LPCRECT r) { return r && Ellipse(r->left, r->top, r->right, r->bottom); }

// At least two points are needed; the figure is closed and filled.
BOOL CDC::Polygon(const POINT* points, int count)
{
    Dc* dc = Device();
    if (!dc || !points || count < 2)
        return FALSE;
    RecordPoints(m_hDC, EMR_POLYGON, points, count);
    return Emit(*dc, PolyPath(*dc, points, count, true), true);
}

BOOL CDC::PolyPolygon(const POINT* points, const INT* counts, int polygons)
{
    Dc* dc = Device();
    if (!dc || !points || !counts || polygons < 1)
        return FALSE;
    // Every count is checked before anything is recorded, so a bad count records and draws
    // nothing.
    for (int i = 0; i < polygons; ++i)
        if (counts[i] < 2)
            return FALSE;
    RecordPolyPolygon(m_hDC, points, counts, polygons);
    QPainterPath path;
    // All polygons form one path and are drawn as a single figure.
    for (int i = 0; i < polygons; ++i) {
        path.addPath(PolyPath(*dc, points, counts[i], true));
        points += counts[i];
    }
    return Emit(*dc, path, true);
}

void CDC::FillRect(LPCRECT r, CBrush* brush)
{
    Dc* dc = Device();
    // An unknown brush handle makes the call do nothing. Recording happens only when the DC has a
    // recorder, with the rectangle as a device region.
    Brush* b = brush ? LookupAs<Brush>(brush->m_hObject, Kind::Brush) : nullptr;
    if (!dc || !r || !b)
        return;
    if (dc->recorder)
        RecordFill(m_hDC, QRegion(DeviceRect(*dc, r)), brush->m_hObject);
    FillDeviceRect(*dc, DeviceRect(*dc, r), *b, R2_COPYPEN);
}

// Returns 1 whenever a CDC exists for the handle, even if the rectangle or brush is rejected
// inside.
int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc)
        return 0;
    dc->FillRect(rect, CBrush::FromHandle(brush));
    return 1;
}

void CDC::FrameRect(LPCRECT r, CBrush* brush)
{
    Dc* dc = Device();
    Brush* b = brush ? LookupAs<Brush>(brush->m_hObject, Kind::Brush) : nullptr;
    if (!dc || !r || !b)
        return;
    // The frame is one device pixel wide whatever the mapping: the rectangle minus itself shrunk
    // by one pixel on each side. Nothing is recorded.
    QRect d = DeviceRect(*dc, r);
    FillDeviceRegion(*dc, QRegion(d).subtracted(QRegion(d.adjusted(1, 1, -1, -1))), *b, R2_COPYPEN);
}

// XOR with white flips every bit of each pixel, so inverting the same rectangle twice restores it.
void CDC::InvertRect(LPCRECT r)
{
    Dc* dc = Device();
    if (!dc || !r)
        return;
    Brush white;
    white.color = RGB(255, 255, 255);
    FillDeviceRect(*dc, DeviceRect(*dc, r), white, R2_XORPEN);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF color)
{
    if (Dc* dc = Device(); dc && r)
        FillSolid(m_hDC, *dc, *r, color, false);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT r{x, y, Sum(x, cx), Sum(y, cy)};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight)
{
    if (r)
        Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The right and bottom lines sit against x + cx and y + cy with an extent of -1 and run the
    // full height and width, while the top and left lines stop one unit short, leaving the
    // top-right and bottom-left corners to the bottom-right colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(Sum(x, cx), y, -1, cy, bottomRight);
    FillSolidRect(x, Sum(y, cy), cx, -1, bottomRight);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    RECT r = *rect;
    // FillSolid leaves the background colour set to each fill colour, so the caller's is saved
    // here and restored at the end.
    COLORREF savedBk = GetBkColor();
    Dc* dc = Device();
    auto line = [&](int x, int y, int cx, int cy, COLORREF color) {
        if (dc)
            FillSolid(m_hDC, *dc, RECT{x, y, Sum(x, cx), Sum(y, cy)}, color, true);
    };
    // Draws one ring on the selected sides, then shrinks r by one on those sides so the next ring
    // lies inside. When both its raised and sunken bits are set, raised wins; BF_MONO or BF_FLAT
    // give all sides one colour. Bottom and right are drawn after top and left, so the top-right
    // and bottom-left pixels take the bottom-right colour.
    auto ring = [&](UINT raised, UINT sunken, COLORREF rtl, COLORREF rbr, COLORREF stl, COLORREF sbr) {
        if (!(edge & (raised | sunken)))
            return;
        COLORREF tl = (edge & raised) ? rtl : stl, br = (edge & raised) ? rbr : sbr;
        if (flags & BF_MONO)
            tl = br = ::GetSysColor(COLOR_WINDOWFRAME);
        else if (flags & BF_FLAT)
            tl = br = ::GetSysColor(COLOR_BTNSHADOW);
        if (flags & BF_TOP)
            line(r.left, r.top, r.right - r.left, 1, tl);
        if (flags & BF_LEFT)
            line(r.left, r.top, 1, r.bottom - r.top, tl);
        if (flags & BF_BOTTOM)
            line(r.left, r.bottom - 1, r.right - r.left, 1, br);
        if (flags & BF_RIGHT)
            line(r.right - 1, r.top, 1, r.bottom - r.top, br);
        r = {r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
             r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
    };
    // Outer ring first, then inner: EDGE_RAISED gives light and dark shadow outside, highlight and
    // shadow inside.
    ring(BDR_RAISEDOUTER, BDR_SUNKENOUTER, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_3DDKSHADOW),
         ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
    ring(BDR_RAISEDINNER, BDR_SUNKENINNER, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DSHADOW),
         ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT));
    if (flags & BF_MIDDLE)
        FillSolidRect(&r, ::GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    // With BF_ADJUST the caller gets the interior left after the rings.
    if (flags & BF_ADJUST)
        *rect = r;
    SetBkColor(savedBk);
    return TRUE;
}

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state)
{
    if (!rect)
        return FALSE;
    RECT r = *rect;
    bool pushed = state & (DFCS_PUSHED | DFCS_CHECKED);
    COLORREF mark = ::GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    // The low byte of state picks the variant; any button but a push button is a sunken box with a
    // window-coloured interior and, when checked, a centred square half its size: a 12 by 12
    // interior gets a 6 by 6 square at offset 3.
    if (type == DFC_BUTTON && (state & 0xFF) != DFCS_BUTTONPUSH) {
        DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
        if (state & DFCS_CHECKED) {
            int w = r.right - r.left, h = r.bottom - r.top;
            FillSolidRect(r.left + w / 4, r.top + h / 4, w / 2, h / 2, mark);
        }
        return TRUE;
    }
    // Push buttons and every other type get a face, sunken when pushed or checked; only scroll and
    // caption types add an arrow.
    DrawEdge(&r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
    if (type == DFC_SCROLL || type == DFC_CAPTION) {
        int w = r.right - r.left, h = r.bottom - r.top;
        // The arrow scales with a quarter of the shorter side, at least 1; any low byte other than
        // up, down or left gives the right-pointing triangle.
        int cx = r.left + w / 2, cy = r.top + h / 2, s = std::max(1, std::min(w, h) / 4);
        POINT tri[3];
        switch (state & 0xFF) {
        case DFCS_SCROLLUP: tri[0] = {cx - s, cy + s / 2}; tri[1] = {cx + s, cy + s / 2}; tri[2] = {cx, cy - s / 2}; break;
        case DFCS_SCROLLDOWN: tri[0] = {cx - s, cy - s / 2}; tri[1] = {cx + s, cy - s / 2}; tri[2] = {cx, cy + s / 2}; break;
        case DFCS_SCROLLLEFT: tri[0] = {cx + s / 2, cy - s}; tri[1] = {cx + s / 2, cy + s}; tri[2] = {cx - s / 2, cy}; break;
        default: tri[0] = {cx - s / 2, cy - s}; tri[1] = {cx - s / 2, cy + s}; tri[2] = {cx + s / 2, cy}; break;
        }
        // A pen and brush in the mark colour are selected only for the polygon, and the previous
        // ones put back.
        CPen pen(PS_SOLID, 0, mark);
        CBrush brush(mark);
        CPen* oldPen = SelectObject(&pen);
        CBrush* oldBrush = SelectObject(&brush);
        Polygon(tri, 3);
        SelectObject(oldPen);
        SelectObject(oldBrush);
    }
    return TRUE;
}

namespace {

// Every other pixel: the focus rectangle and drag frame pattern.
Brush HalftoneBrush()
{
    Brush b;
    b.style = BS_PATTERN;
    b.pattern = QImage(2, 2, QImage::Format_RGB32);
    b.pattern.setPixel(0, 0, qRgb(255, 255, 255));
    b.pattern.setPixel(1, 1, qRgb(255, 255, 255));
    b.pattern.setPixel(1, 0, qRgb(0, 0, 0));
    b.pattern.setPixel(0, 1, qRgb(0, 0, 0));
    return b;
}

// XORs a frame size.cx by size.cy device pixels thick inside the rectangle, so drawing the same
// frame again erases it.
void InvertFrame(Dc& dc, LPCRECT r, SIZE size, const Brush& brush)
{
    QRect d = ToDeviceRect(dc, r->left, r->top, r->right, r->bottom);
    QRegion frame = QRegion(d).subtracted(QRegion(d.adjusted(size.cx, size.cy, -size.cx, -size.cy)));
    FillDeviceRegion(dc, frame, brush, R2_XORPEN);
}

}  // namespace

void CDC::DrawFocusRect(LPCRECT r)
{
    Dc* dc = Device();
    if (dc && r)
        InvertFrame(*dc, r, {1, 1}, HalftoneBrush());
}

// The previous frame is erased first by XORing it again, with lastBrush, else brush, else the
// halftone when neither names a known brush; then the new frame is drawn. Either rectangle may be
// null to skip its step.
void CDC::DrawDragRect(LPCRECT rect, SIZE size, LPCRECT lastRect, SIZE lastSize, CBrush* brush, CBrush* lastBrush)
{
    Dc* dc = Device();
    if (!dc)
        return;
    Brush halftone = HalftoneBrush();
    auto pick = [&](CBrush* b) -> const Brush& {
        Brush* found = b ? LookupAs<Brush>(b->m_hObject, Kind::Brush) : nullptr;
        return found ? *found : halftone;
    };
    if (lastRect)
        InvertFrame(*dc, lastRect, lastSize, pick(lastBrush ? lastBrush : brush));
    if (rect)
        InvertFrame(*dc, rect, size, pick(brush));
}

// The region is filled as stored, without conversion in this call, and nothing is recorded.
BOOL CDC::FillRgn(CRgn* rgn, CBrush* brush)
{
    Dc* dc = Device();
    Region* r = rgn ? LookupAs<Region>(rgn->m_hObject, Kind::Region) : nullptr;
    Brush* b = brush ? LookupAs<Brush>(brush->m_hObject, Kind::Brush) : nullptr;
    if (!dc || !r || !b)
        return FALSE;
    FillDeviceRegion(*dc, r->rgn, *b, R2_COPYPEN);
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* rgn)
{
    Dc* dc = Device();
    Region* r = rgn ? LookupAs<Region>(rgn->m_hObject, Kind::Region) : nullptr;
    // Uses the brush selected into the DC and fails when none is selected.
    if (!dc || !r || !dc->a.brush)
        return FALSE;
    FillDeviceRegion(*dc, r->rgn, *dc->a.brush, R2_COPYPEN);
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* rgn)
{
    Dc* dc = Device();
    Region* r = rgn ? LookupAs<Region>(rgn->m_hObject, Kind::Region) : nullptr;
    if (!dc || !r)
        return FALSE;
    Brush white;
    white.color = RGB(255, 255, 255);
    FillDeviceRegion(*dc, r->rgn, white, R2_XORPEN);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* rgn, CBrush* brush, int width, int height)
{
    Dc* dc = Device();
    Region* r = rgn ? LookupAs<Region>(rgn->m_hObject, Kind::Region) : nullptr;
    Brush* b = brush ? LookupAs<Brush>(brush->m_hObject, Kind::Brush) : nullptr;
    if (!dc || !r || !b || width < 0 || height < 0)
        return FALSE;
    // The frame is what the region loses when shifted by the frame size in each direction.
    QRegion inner = r->rgn;
    // For a 10 by 10 square with width 2 and height 1, the shifted copies overlap in a 6 by 8
    // interior, leaving sides 2 wide and top and bottom 1 high.
    for (QPoint d : {QPoint(width, 0), QPoint(-width, 0), QPoint(0, height), QPoint(0, -height)})
        inner = inner.intersected(r->rgn.translated(d));
    FillDeviceRegion(*dc, r->rgn.subtracted(inner), *b, R2_COPYPEN);
    return TRUE;
}

// Starting a path discards any unfinished or unused one.
BOOL CDC::BeginPath()
{
    Dc* dc = Device();
    if (!dc)
        return FALSE;
    RecordBare(m_hDC, EMR_BEGINPATH);
    dc->inPath = true;
    dc->pathReady = false;
    dc->path = QPainterPath();
    return TRUE;
}

// Only an open path can be ended; afterwards it waits, ready, for a fill, stroke, widen or clip
// call.
BOOL CDC::EndPath()
{
    Dc* dc = Device();
    if (!dc || !dc->inPath)
        return FALSE;
    RecordBare(m_hDC, EMR_ENDPATH);
    dc->inPath = false;
    dc->pathReady = true;
    return TRUE;
}

// Not recorded; drops the path whether open or finished.
BOOL CDC::AbortPath()
{
    Dc* dc = Device();
    if (!dc)
        return FALSE;
    dc->inPath = dc->pathReady = false;
    dc->path = QPainterPath();
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    Dc* dc = Device();
    if (!dc || !dc->inPath)
        return FALSE;
    RecordBare(m_hDC, EMR_CLOSEFIGURE);
    dc->path.closeSubpath();
    return TRUE;
}

namespace {

// Hands over the finished path; the DC has none afterwards.
bool TakePath(Dc* dc, QPainterPath& out)
{
    // Only a path closed by EndPath can be taken.
    if (!dc || !dc->pathReady)
        return false;
    out = dc->path;
    dc->path = QPainterPath();
    dc->pathReady = false;
    return true;
}

// Stroking is suppressed by swapping in the stock null pen for the draw and putting the selected
// pen back, so the DC's selection is unchanged. An unknown handle or an unfinished path returns
// FALSE before the DC is used.
BOOL DrawPath(HDC h, bool fill, bool stroke)
{
    Dc* dc = LookupDc(h);
    QPainterPath path;
    if (!TakePath(dc, path))
        return FALSE;
    Pen* pen = dc->a.pen;
    if (!stroke)
        dc->a.pen = static_cast<Pen*>(Stock(NULL_PEN));
    DrawFigure(*dc, Figure{path, fill});
    dc->a.pen = pen;
    return TRUE;
}

}  // namespace

// The call is recorded even when no finished path exists and FALSE results.
BOOL CDC::FillPath()
{
    RecordBare(m_hDC, EMR_FILLPATH);
    return DrawPath(m_hDC, true, false);
}

BOOL CDC::StrokePath()
{
    RecordBare(m_hDC, EMR_STROKEPATH);
    return DrawPath(m_hDC, false, true);
}

BOOL CDC::StrokeAndFillPath()
{
    RecordBare(m_hDC, EMR_STROKEANDFILLPATH);
    return DrawPath(m_hDC, true, true);
}

// Replaces the finished path by the outline of its stroke at the pen's device width, at least 1,
// always with round caps and joins; the path stays ready for filling or clipping. A missing or
// null pen fails.
BOOL CDC::WidenPath()
{
    Dc* dc = Device();
    if (!dc || !dc->pathReady || !dc->a.pen || dc->a.pen->style == PS_NULL)
        return FALSE;
    QPainterPathStroker stroker;
    stroker.setWidth(std::max(1, DeviceWidth(*dc, dc->a.pen->width)));
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    dc->path = stroker.createStroke(dc->path).simplified();
    return TRUE;
}

// Consumes the finished path, turns it into a region under the DC's fill mode and combines it with
// the clip through a temporary region, deleted after ExtSelectClipRgn.
BOOL CDC::SelectClipPath(int mode)
{
    Dc* dc = Device();
    QPainterPath path;
    if (!TakePath(dc, path))
        return FALSE;
    path.setFillRule(dc->a.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
    LookupAs<Region>(rgn, Kind::Region)->rgn = RegionFromPath(path);
    int result = ExtSelectClipRgn(rgn, mode);
    ::DeleteObject(rgn);
    return result != ERROR;
}

// Consumes the finished path; returns null when there is none, otherwise a new region left for the
// caller to delete.
HRGN PathToRegion(HDC h)
{
    Dc* dc = LookupDc(h);
    QPainterPath path;
    if (!TakePath(dc, path))
        return nullptr;
    path.setFillRule(dc->a.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    HRGN result = ::CreateRectRgn(0, 0, 0, 0);
    LookupAs<Region>(result, Kind::Region)->rgn = RegionFromPath(path);
    return result;
}
