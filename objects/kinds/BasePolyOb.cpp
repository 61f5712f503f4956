/*
 * Saves, loads, copies, rescales and exposes to scripts the points of polylines and polygons built
 * on the line base. The points live in the outline array relative to the centre that GetCenter
 * reports. SetPointAt and SetPoints take page coordinates. RecalcFrameFromPoints makes the array
 * absolute, sets the rectangle to the points' bounds, then makes them relative to the new centre.
 * A point moved past the old bounds therefore grows the rectangle. A shape counts as closed with
 * three or more points whose last repeats the first, and only then is a back colour offered.
 */
#include "objects/kinds/BasePolyOb.h"

#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/kinds/KindShared.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"
#include "platform/ole/DispatchMap.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CBasePolyOb, C1DOb, 0)

BEGIN_DISPATCH_MAP(CBasePolyOb, C1DOb)
    DISP_FUNCTION_ID(CBasePolyOb, "NumberOfPoints", 0x541, NumberOfPoints, VT_I4, VTS_NONE)
    DISP_FUNCTION_ID(CBasePolyOb, "SetPoint", 0x542, SetPoint, VT_EMPTY, VTS_I4 VTS_I4 VTS_I4)
    DISP_FUNCTION_ID(CBasePolyOb, "GetPointX", 0x543, GetPointX, VT_I4, VTS_I4)
    DISP_FUNCTION_ID(CBasePolyOb, "GetPointY", 0x544, GetPointY, VT_I4, VTS_I4)
END_DISPATCH_MAP()

namespace {
constexpr DWORD LowWord = 0xFFFF;
}

void CBasePolyOb::Serialize(CArchive& archive)
{
    C1DOb::Serialize(archive);
    CVersionTag tag(&archive, this, RecordVersion);
    if (archive.IsStoring()) {
        tag.Write();
        // Hatch takes the low 16 bits and shadow the high 16. For example, hatch 3 with shadow 1
        // packs as 0x00010003.
        const DWORD styles = (static_cast<DWORD>(HatchStyle) & LowWord) | (static_cast<DWORD>(ShadowStyle) << 16);
        archive << static_cast<DWORD>(PenStyle) << static_cast<DWORD>(PenWidth) << static_cast<DWORD>(BackColor)
                << static_cast<DWORD>(ForeColor) << static_cast<DWORD>(Arrowhead)
                << static_cast<WORD>(ArrowheadHeight) << styles << static_cast<WORD>(m_outlineCount);
        for (int i = 0; i < m_outlineCount; ++i)
            archive << static_cast<DWORD>(m_outlinePoints[i].x) << static_cast<DWORD>(m_outlinePoints[i].y);
        return;
    }
    // A record without the tag reads the same way.
    tag.Read();
    PenStyle = ReadInt32(archive);
    PenWidth = ReadInt32(archive);
    BackColor = static_cast<COLORREF>(ReadInt32(archive));
    ForeColor = static_cast<COLORREF>(ReadInt32(archive));
    Arrowhead = ReadInt32(archive);
    WORD height, count;
    archive >> height;
    ArrowheadHeight = height;
    const DWORD styles = static_cast<DWORD>(ReadInt32(archive));
    HatchStyle = static_cast<int>(styles & LowWord);
    ShadowStyle = static_cast<int>(styles >> 16);
    archive >> count;
    // Grown as read, not sized by the count: a damaged count then costs no more than the
    // points that are there.
    std::vector<POINT> points;
    for (int i = 0; i < count; ++i) {
        const LONG x = ReadInt32(archive);
        points.push_back({x, ReadInt32(archive)});
    }
    FreeOutline();
    // At least one element is allocated, so the array exists even for a record with no points.
    m_outlinePoints = new POINT[std::max<size_t>(points.size(), 1)];
    std::copy(points.begin(), points.end(), m_outlinePoints);
    m_outlineCount = count;
}

CPropOb* CBasePolyOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    // An open shape gets no back colour editor, since it has no inside to fill.
    if (propertyId == BackColorId && !IsClosed())
        return nullptr;
    return C1DOb::CreateProperty(propertyId, withChoices);
}

void CBasePolyOb::CopyFrom(const CHyperBaseOb* base)
{
    C1DOb::CopyFrom(base);
    auto* other = dynamic_cast<const CBasePolyOb*>(base);
    if (!other || other == this)
        return;
    FreeOutline();
    // A source with no points leaves this object with none, because the old array was already
    // freed.
    if (other->m_outlineCount > 0) {
        m_outlinePoints = new POINT[other->m_outlineCount];
        std::copy(other->m_outlinePoints, other->m_outlinePoints + other->m_outlineCount, m_outlinePoints);
        m_outlineCount = other->m_outlineCount;
    }
}

void CBasePolyOb::RotateRect(const RECT* rect)
{
    const CRect before = Frame();
    C1DOb::RotateRect(rect);
    const CRect& after = Frame();
    if (before.Width() <= 0 || before.Height() <= 0)
        return;
    // The points scale by the ratio of the new frame to the old. A width going from 100 to 150
    // gives sx 1.5 and moves x = -40 to -60. A frame that was empty before leaves the points as
    // they are.
    const double sx = static_cast<double>(after.Width()) / before.Width();
    const double sy = static_cast<double>(after.Height()) / before.Height();
    for (int i = 0; i < m_outlineCount; ++i)
        m_outlinePoints[i] = {static_cast<LONG>(std::lround(m_outlinePoints[i].x * sx)),
                              static_cast<LONG>(std::lround(m_outlinePoints[i].y * sy))};
}

BOOL CBasePolyOb::IsClosed() const
{
    const int n = m_outlineCount;
    // A triangle needs four points, with the fourth equal to the first.
    return n >= 3 && m_outlinePoints[n - 1].x == m_outlinePoints[0].x && m_outlinePoints[n - 1].y == m_outlinePoints[0].y;
}

BOOL CBasePolyOb::IsTransparent() const
{
    return BackColor == static_cast<COLORREF>(-1) && HatchStyle == NoHatch;
}

CPoint CBasePolyOb::GetCentre() const
{
    POINT centre = {0, 0};
    // An object without a shape uses (0, 0) as its centre, so its points read as absolute.
    if (HasShape())
        GetCenter(&centre);
    return centre;
}

int CBasePolyOb::GetZoom() const
{
    // The result never falls below 1, even at zero zoom.
    return std::max(1, GetHost()->GetZoomPercent());
}

CPoint CBasePolyOb::GetPoint(int index) const
{
    if (index < 0 || index >= m_outlineCount)
        return CPoint(0, 0);
    // A turned object reports its turned point, not centre plus stored offset.
    if (GetRotateAngle() != 0.0)
        return GetRotatedPoint(index);
    return GetCentre() + CSize(m_outlinePoints[index].x, m_outlinePoints[index].y);
}

void CBasePolyOb::SetPointAt(int index, int x, int y)
{
    // This is ignored while the object is turned or when the index is out of range.
    if (GetRotateAngle() != 0.0 || index < 0 || index >= m_outlineCount)
        return;
    const CPoint centre = GetCentre();
    m_outlinePoints[index] = {x - centre.x, y - centre.y};
}

void CBasePolyOb::SetPoint(long index, long x, long y)
{
    if (index < 0 || index >= m_outlineCount)
        return;
    SetPointAt(index, x, y);
    // Invalidating before and after the change repaints both the old area and the new one.
    InvalidateArea(nullptr);
    RecalcFrameFromPoints(TRUE);
    InvalidateArea(nullptr);
}

void CBasePolyOb::SetPoints(const POINT* points, int count)
{
    FreeOutline();
    m_outlinePoints = new POINT[std::max(count, 1)];
    std::copy(points, points + count, m_outlinePoints);
    m_outlineCount = count;
    // The new points are already absolute, so they are not shifted before their bounds set the
    // rectangle.
    RecalcFrameFromPoints(FALSE);
}

void CBasePolyOb::MakePointsAbsolute()
{
    const CPoint centre = GetCentre();
    for (int i = 0; i < m_outlineCount; ++i)
        m_outlinePoints[i] = {m_outlinePoints[i].x + centre.x, m_outlinePoints[i].y + centre.y};
}

void CBasePolyOb::MakePointsRelative()
{
    const CPoint centre = GetCentre();
    for (int i = 0; i < m_outlineCount; ++i)
        m_outlinePoints[i] = {m_outlinePoints[i].x - centre.x, m_outlinePoints[i].y - centre.y};
}

void CBasePolyOb::RecalcFrameFromPoints(BOOL pointsAreRelative)
{
    // With no points, the rectangle is left unchanged.
    if (m_outlineCount == 0)
        return;
    if (pointsAreRelative)
        MakePointsAbsolute();
    CRect bounds;
    GetPointsBoundingRect(&bounds, m_outlinePoints, m_outlineCount);
    SetRect(bounds);
    MakePointsRelative();
}
