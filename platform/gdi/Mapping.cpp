/*
 * Maps points, rectangles, lengths and sizes between a DC's logical and device coordinates, using
 * its window and viewport origins and extents. It also sets those values through the map mode and
 * the origin and extent setters. Every mapping divides through Scale, which rounds half away from
 * zero and keeps results in 32 bits, and device results are further held to ClampDevice's range.
 * SetMapMode resets the extents for each fixed mode. The extent setters act only in the two
 * scalable modes, where ApplyIsotropic evens the axes after each change.
 */
#include "platform/gdi/Mapping.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Recorder.h"

#include <cstdlib>

namespace gdi {

namespace {

// Rounded half away from zero, as the wide version below.
template <typename Wide>
int RoundedQuotient(Wide p, Wide d)
{
    // A negative divisor moves its sign to the dividend, so the rounding below only has to handle
    // d > 0; for example 7 / -2 becomes -7 / 2.
    if (d < 0) {
        p = -p;
        d = -d;
    }
    // Half of d is added to the magnitude before the truncating division: 7 / 2 gives (7 + 1) / 2
    // = 4, and -7 / 2 gives -4.
    Wide r = p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d);
    return int(std::clamp<Wide>(r, INT32_MIN, INT32_MAX));
}

}  // namespace

int ScaleBetween(int64_t v, int num, int den)
{
    // Every point of a scaled figure comes through here: 128-bit division only where 64 bits overflow.
    int64_t product;
    // The product must lie well inside 64 bits, not just fit, so that adding half the divisor or
    // negating it cannot overflow; only then does the cheaper 64-bit division run.
    if (!__builtin_mul_overflow(v, int64_t(num), &product) && product > INT64_MIN / 4 && product < INT64_MAX / 4)
        return RoundedQuotient<int64_t>(product, den);
    // A 64-bit value times a 32-bit int always fits in 128 bits.
    return RoundedQuotient<__int128>(__int128(v) * num, den);
}

void ToDevicePoints(const Dc& dc, const POINT* points, int count, QPoint* device)
{
    const Attributes& a = dc.a;
    // These are the cases in which Scale passes its value through unscaled, so the two shortcuts
    // below give the same points as ToDevice.
    auto unscaled = [](int viewport, int window) { return window == 0 || viewport == window; };
    if (!unscaled(a.vpExt.cx, a.winExt.cx) || !unscaled(a.vpExt.cy, a.winExt.cy)) {
        for (int i = 0; i < count; ++i)
            device[i] = ToDevice(dc, points[i]);
        return;
    }
    if (a.winOrg.x == 0 && a.winOrg.y == 0 && a.vpOrg.x == 0 && a.vpOrg.y == 0) {
        // The drawing of device pixels, as the ink renderer does it: a copy held to the device range.
        for (int i = 0; i < count; ++i)
            device[i] = QPoint(ClampDevice(points[i].x), ClampDevice(points[i].y));
        return;
    }
    // Same steps as ToDevice without the scale: the difference is held to 32 bits, as Scale would
    // hold it, before the viewport origin is added and the sum is clamped.
    auto shift = [](LONG v, int from, int to) {
        return ClampDevice(std::clamp<int64_t>(int64_t(v) - from, INT32_MIN, INT32_MAX) + to);
    };
    for (int i = 0; i < count; ++i)
        device[i] = QPoint(shift(points[i].x, a.winOrg.x, a.vpOrg.x), shift(points[i].y, a.winOrg.y, a.vpOrg.y));
}

POINT ToLogical(const Dc& dc, QPoint p)
{
    const Attributes& a = dc.a;
    // The inverse of ToDevice: the viewport origin is removed, the extents are swapped in the
    // scale and the window origin is added, and the result is held to ClampDevice's range as well.
    return {ClampDevice(int64_t(Scale(int64_t(p.x()) - a.vpOrg.x, a.winExt.cx, a.vpExt.cx)) + a.winOrg.x),
            ClampDevice(int64_t(Scale(int64_t(p.y()) - a.vpOrg.y, a.winExt.cy, a.vpExt.cy)) + a.winOrg.y)};
}

QRect ToDeviceRect(const Dc& dc, int x1, int y1, int x2, int y2)
{
    // Each corner maps on its own, so a flipped axis can swap them, and min and max put them back
    // in order. Example at identity: (10, 20) and (0, 0) give QRect(0, 0) to (9, 19), ten pixels
    // by twenty.
    QPoint a = ToDevice(dc, {x1, y1}), b = ToDevice(dc, {x2, y2});
    int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    int t = std::min(a.y(), b.y()), bo = std::max(a.y(), b.y());
    return QRect(QPoint(l, t), QPoint(r - 1, bo - 1));
}

int DeviceLength(const Dc& dc, int length)
{
    // Only the x extents are used. The sign is dropped, so a flipped axis still gives a positive
    // length.
    int64_t device = Scale(length, dc.a.vpExt.cx, dc.a.winExt.cx);
    return int(std::min<int64_t>(device < 0 ? -device : device, kMaxDeviceLength));
}

int DeviceWidth(const Dc& dc, int width)
{
    // A nonzero width that scales to nothing stays one pixel: width 1 at viewport 1 over window 10
    // scales to (1 + 5) / 10 = 0 and is drawn as 1.
    return width == 0 ? 0 : std::max(DeviceLength(dc, width), 1);
}

void ApplyIsotropic(Attributes& a)
{
    // Only the isotropic mode evens the axes, and a zero window extent leaves no ratio to compare.
    if (a.mapMode != MM_ISOTROPIC || a.winExt.cx == 0 || a.winExt.cy == 0)
        return;
    // Both axes take the smaller scale; signs stay as set.
    double sx = std::abs(double(a.vpExt.cx) / a.winExt.cx), sy = std::abs(double(a.vpExt.cy) / a.winExt.cy);
    if (sx > sy) {
        // The x viewport extent is rescaled to the y axis's ratio. Example: window 10 by 10 and
        // viewport 100 by -50 give sx 10 and sy 5, so vpExt.cx becomes 10 * 50 / 10 = 50, and both
        // axes then map at 5.
        int v = Scale(std::abs(a.winExt.cx), std::abs(a.vpExt.cy), std::abs(a.winExt.cy));
        a.vpExt.cx = a.vpExt.cx < 0 ? -v : v;
    } else if (sy > sx) {
        int v = Scale(std::abs(a.winExt.cy), std::abs(a.vpExt.cx), std::abs(a.winExt.cx));
        a.vpExt.cy = a.vpExt.cy < 0 ? -v : v;
    }
}

}  // namespace gdi

using namespace gdi;

namespace {

// Logical units in one inch for each fixed metric mode, and 0 for the modes that set no fixed
// scale.
int UnitsPerInch(int mode)
{
    switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
    }
}

}  // namespace

int CDC::SetMapMode(int mode)
{
    Dc* dc = Device();
    // Modes outside MM_TEXT to MM_ANISOTROPIC change nothing and return 0, as does a handle with
    // no DC.
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    // The request is recorded before the state changes, even when the mode is already set.
    RecordValue(m_hDC, EMR_SETMAPMODE, DWORD(mode));
    Attributes& a = dc->a;
    int old = a.mapMode;
    a.mapMode = mode;
    if (mode == MM_TEXT) {
        a.winExt = a.vpExt = {1, 1};
    } else if (int upi = UnitsPerInch(mode)) {
        a.winExt = {upi, upi};
        a.vpExt = {dc->dpiX, -dc->dpiY};
    } else if (mode == MM_ISOTROPIC && old != MM_ISOTROPIC && old != MM_ANISOTROPIC) {
        a.winExt = {10, 10};
        a.vpExt = {1, -1};
    }
    return old;
}

int CDC::GetMapMode() const
{
    Dc* dc = Device();
    return dc ? dc->a.mapMode : 0;
}

namespace {

// Shared by the four origin setters: field picks the window or viewport origin, and offset adds to
// the old value instead of replacing it. The stored result is recorded, and the old origin is
// returned.
POINT SetPoint(HDC h, POINT Attributes::*field, int x, int y, bool offset)
{
    Dc* dc = LookupDc(h);
    if (!dc)
        return {0, 0};
    POINT old = dc->a.*field;
    dc->a.*field = offset ? POINT{old.x + x, old.y + y} : POINT{x, y};
    RecordPoint(h, field == &Attributes::winOrg ? EMR_SETWINDOWORGEX : EMR_SETVIEWPORTORGEX, dc->a.*field);
    return old;
}

SIZE SetExtent(HDC h, SIZE Attributes::*field, int cx, int cy)
{
    Dc* dc = LookupDc(h);
    if (!dc)
        return {0, 0};
    SIZE old = dc->a.*field;
    // Outside the scalable modes the extents stay as SetMapMode set them, and the call only
    // reports them; a zero extent on either axis is refused too.
    if (dc->a.mapMode != MM_ISOTROPIC && dc->a.mapMode != MM_ANISOTROPIC)
        return old;
    if (cx == 0 || cy == 0)
        return old;
    // The values asked for are recorded, before ApplyIsotropic may change the viewport extent that
    // is stored.
    RecordPoint(h, field == &Attributes::winExt ? EMR_SETWINDOWEXTEX : EMR_SETVIEWPORTEXTEX, {cx, cy});
    dc->a.*field = {cx, cy};
    // In the isotropic mode either extent change can shrink one viewport axis, so GetViewportExt
    // may differ from what was set.
    ApplyIsotropic(dc->a);
    return old;
}

}  // namespace

CPoint CDC::SetWindowOrg(int x, int y) { return SetPoint(m_hDC, &Attributes::winOrg, x, y, false); }
CPoint CDC::OffsetWindowOrg(int dx, int dy) { return SetPoint(m_hDC, &Attributes::winOrg, dx, dy, true); }
CPoint CDC::SetViewportOrg(int x, int y) { return SetPoint(m_hDC, &Attributes::vpOrg, x, y, false); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) { return SetPoint(m_hDC, &Attributes::vpOrg, dx, dy, true); }
CPoint CDC::GetWindowOrg() const { Dc* dc = Device(); return dc ? dc->a.winOrg : POINT{0, 0}; }
CPoint CDC::GetViewportOrg() const { Dc* dc = Device(); return dc ? dc->a.vpOrg : POINT{0, 0}; }
CSize CDC::SetWindowExt(int cx, int cy) { return SetExtent(m_hDC, &Attributes::winExt, cx, cy); }
CSize CDC::SetViewportExt(int cx, int cy) { return SetExtent(m_hDC, &Attributes::vpExt, cx, cy); }
// Without a DC the extents read as 1 by 1, an unscaled mapping.
CSize CDC::GetWindowExt() const { Dc* dc = Device(); return dc ? dc->a.winExt : SIZE{1, 1}; }
CSize CDC::GetViewportExt() const { Dc* dc = Device(); return dc ? dc->a.vpExt : SIZE{1, 1}; }

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE e = GetViewportExt();
    // Goes through SetViewportExt, so it is ignored outside the scalable modes, and a result of 0
    // on either axis leaves both extents as they were.
    return SetViewportExt(MulDiv(e.cx, xNum, xDenom), MulDiv(e.cy, yNum, yDenom));
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE e = GetWindowExt();
    return SetWindowExt(MulDiv(e.cx, xNum, xDenom), MulDiv(e.cy, yNum, yDenom));
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    Dc* dc = Device();
    if (!dc || !points)
        return;
    // Each point is mapped in place through ToDevice; a count of 0 or less does nothing.
    for (int i = 0; i < count; ++i) {
        QPoint p = ToDevice(*dc, points[i]);
        points[i] = {p.x(), p.y()};
    }
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    Dc* dc = Device();
    if (!dc || !points)
        return;
    for (int i = 0; i < count; ++i)
        points[i] = ToLogical(*dc, QPoint(points[i].x, points[i].y));
}

// A RECT is read as its top-left and bottom-right POINTs. Unlike ToDeviceRect the result is not
// normalised, so a flipped axis leaves top greater than bottom.
void CDC::LPtoDP(LPRECT rect) const { LPtoDP(reinterpret_cast<LPPOINT>(rect), 2); }
void CDC::DPtoLP(LPRECT rect) const { DPtoLP(reinterpret_cast<LPPOINT>(rect), 2); }

void CDC::LPtoDP(LPSIZE size) const
{
    Dc* dc = Device();
    if (!dc || !size)
        return;
    // Sizes use the extents' magnitudes and no origins, so a positive size stays positive whatever
    // the axis direction.
    size->cx = Scale(size->cx, std::abs(dc->a.vpExt.cx), std::abs(dc->a.winExt.cx));
    size->cy = Scale(size->cy, std::abs(dc->a.vpExt.cy), std::abs(dc->a.winExt.cy));
}

void CDC::DPtoLP(LPSIZE size) const
{
    Dc* dc = Device();
    if (!dc || !size)
        return;
    size->cx = Scale(size->cx, std::abs(dc->a.winExt.cx), std::abs(dc->a.vpExt.cx));
    size->cy = Scale(size->cy, std::abs(dc->a.winExt.cy), std::abs(dc->a.vpExt.cy));
}

void CDC::HIMETRICtoDP(LPSIZE size) const
{
    if (!size)
        return;
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch: 2540 at 96 pixels an inch
    // gives 96.
    size->cx = MulDiv(size->cx, GetDeviceCaps(LOGPIXELSX), 2540);
    size->cy = MulDiv(size->cy, GetDeviceCaps(LOGPIXELSY), 2540);
}

void CDC::DPtoHIMETRIC(LPSIZE size) const
{
    if (!size)
        return;
    size->cx = MulDiv(size->cx, 2540, GetDeviceCaps(LOGPIXELSX));
    size->cy = MulDiv(size->cy, 2540, GetDeviceCaps(LOGPIXELSY));
}

void CDC::HIMETRICtoLP(LPSIZE size) const
{
    // The conversion passes through device pixels, so each of the two steps rounds on its own.
    HIMETRICtoDP(size);
    DPtoLP(size);
}

void CDC::LPtoHIMETRIC(LPSIZE size) const
{
    LPtoDP(size);
    DPtoHIMETRIC(size);
}
