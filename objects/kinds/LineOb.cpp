/*
 * Keeps the line's stored record, automation and geometry in step through its end record m_ends.
 * Most changes set the rectangle and then run UpdateLayout or RecalcRect, which derive the
 * orientation from the corners, reattach connected ends and take the angle from the ends.
 * Serialize follows the base record with a versioned block of pen, colour and arrowhead fields,
 * and reads older blocks by their version.
 */
#include "objects/kinds/LineOb.h"

#include "objects/Angles.h"
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/PropNumber.h"
#include "objects/kinds/KindShared.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"
#include "platform/ole/DispatchMap.h"

#include <algorithm>
#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(CLineOb, C1DOb, 0)

BEGIN_DISPATCH_MAP(CLineOb, C1DOb)
    DISP_PROPERTY_EX_ID(CLineOb, "X1", 0x541, GetX1, SetX1, VT_I4)
    DISP_PROPERTY_EX_ID(CLineOb, "Y1", 0x542, GetY1, SetY1, VT_I4)
    DISP_PROPERTY_EX_ID(CLineOb, "X2", 0x543, GetX2, SetX2, VT_I4)
    DISP_PROPERTY_EX_ID(CLineOb, "Y2", 0x544, GetY2, SetY2, VT_I4)
    DISP_FUNCTION_ID(CLineOb, "SetEndPoints", 0x545, SetEndPoints, VT_EMPTY, VTS_I4 VTS_I4 VTS_I4 VTS_I4)
END_DISPATCH_MAP()

CLineOb::CLineOb()
{
    m_ends.m_owner = this;
    m_keepsDirection = TRUE;
}

void CLineOb::Serialize(CArchive& archive)
{
    C1DOb::Serialize(archive);
    if (archive.IsStoring())
        StoreFields(archive);
    else
        LoadFields(archive);
}

void CLineOb::StoreFields(CArchive& archive)
{
    CVersionTag tag(&archive, this, RecordVersion);
    tag.Write();
    // LoadFields reads these back in this order and at these widths, with the height as a WORD.
    archive << static_cast<DWORD>(PenStyle) << static_cast<DWORD>(PenWidth) << static_cast<DWORD>(ForeColor)
            << static_cast<DWORD>(Arrowhead) << static_cast<WORD>(ArrowheadHeight)
            << static_cast<DWORD>(m_connectionColor);
}

void CLineOb::LoadFields(CArchive& archive)
{
    CVersionTag tag(&archive, this, RecordVersion);
    tag.Read();
    const int version = tag.GetVersion();
    SetPenStyle(ReadInt32(archive));
    SetPenWidth(ReadInt32(archive));
    ForeColor = static_cast<COLORREF>(ReadInt32(archive));
    // Version 0 blocks end with the orientation, version 1 adds the arrowhead fields and version 2
    // the connection colour; fields a block lacks keep their current values.
    if (version < 1) {
        m_ends.SetOrientation(ReadInt32(archive));
        return;
    }
    Arrowhead = ReadInt32(archive);
    WORD height;
    archive >> height;
    ArrowheadHeight = height;
    if (version >= 2)
        m_connectionColor = static_cast<COLORREF>(ReadInt32(archive));
}

void CLineOb::UpdateLayout(int recalc, BOOL hint)
{
    // With no heads or with both, the line draws alike whichever end is first, so only then, and
    // only while nothing is selected, is the swap flag set.
    const BOOL symmetric = Arrowhead == 0 || Arrowhead == (HeadAtFirst | HeadAtSecond);
    if (symmetric && GetHost()->HasEmptySelection())
        m_ends.SetSwapped(TRUE);
    C1DOb::UpdateLayout(recalc, hint);
    ComputeConnectionColour();
}

CPropOb* CLineOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    if (propertyId == RotateAngleId)
        return new CPropAngleDbl(propertyId, &GetTracker()->RotateAngle, this);
    return C1DOb::CreateProperty(propertyId, withChoices);
}

void CLineOb::ApplyDefaults()
{
    SetRect(CRect(0, 0, 20, 20));
    C1DOb::ApplyDefaults();
    m_ends.SetSwapped(TRUE);
    // Segments of a point list become one figure; a saved line default's heads would not fit it.
    if (GetHost()->IsPointListToolActive()) {
        Arrowhead = 0;
        SetPenWidth(1);
    }
}

void CLineOb::RecalcRect()
{
    // While the host is busy the ends stay as they are; only the angle and the base rectangle are
    // updated.
    if (!GetHost()->IsBusy()) {
        m_ends.UpdateOrientation(TRUE);
        // Reattaching can move an end, so the orientation is derived again from the corners it
        // leaves.
        if (CanConnect() && m_ends.Reattach(0))
            m_ends.UpdateOrientation(TRUE);
        UpdateEndsFromTargets();
    }
    Angle() = Direction();
    C1DOb::RecalcRect();
}

double CLineOb::Direction() const
{
    // Point 1 at (0, 0) and point 2 at (10, -10) give atan2(-10, 10), which is -45 degrees.
    const POINT from = m_ends.GetEndPoint(), to = m_ends.GetStartPoint();
    return RadiansToDegrees(std::atan2(double(to.y) - from.y, double(to.x) - from.x));
}

BOOL CLineOb::OnInsert()
{
    // The tracked rectangle may be inside out; its corners are the ends as drawn.
    m_ends.UpdateOrientation(TRUE);
    return C1DOb::OnInsert();
}

BOOL CLineOb::IsAttachable() const
{
    return GetHost()->IsAttachSwitchOn();
}

void CLineOb::BuildOutline()
{
    EnsureShape();
    POINT centre;
    GetCenter(&centre);
    FreeOutline();
    m_outlineCount = 2;
    m_outlinePoints = new POINT[2];
    // Ends (0, 0) and (20, 10) about a centre of (10, 5) give (-10, -5) and (10, 5).
    m_outlinePoints[0] = m_ends.GetStartPoint() - CSize(centre.x, centre.y);
    m_outlinePoints[1] = m_ends.GetEndPoint() - CSize(centre.x, centre.y);
}

void CLineOb::SetRotateAngle(double degrees)
{
    // The ends turn only by the difference between the new angle and this one.
    const double old = GetRotateAngle();
    C1DOb::SetRotateAngle(degrees);
    POINT ends[2] = {m_ends.GetStartPoint(), m_ends.GetEndPoint()};
    int handles[2];
    POINT unused[2];
    m_ends.ComputeEndPoints(&unused[0], &unused[1], m_ends.IsSwapped(), &handles[0], &handles[1]);
    CRect before;
    GetRect(&before, nullptr);
    // The turn is about the midpoint, rounded up: ends (0, 0) and (9, 4) turn about (5, 2).
    RotatePoints(ends, ends, 2, GetRotateAngle() - old, (ends[0].x + 1 + ends[1].x) / 2,
                 (ends[0].y + 1 + ends[1].y) / 2);
    m_ends.MoveEndPoints(ends, handles);
    CRect after;
    GetRect(&after, nullptr);
    // Moving the ends changes the rectangle, so it is shifted back to keep its centre where it
    // was.
    const CSize shift = before.CenterPoint() - after.CenterPoint();
    if (shift != CSize(0, 0)) {
        after.OffsetRect(shift);
        SetRect(after);
    }
}

void CLineOb::SetEndPoints(long x1, long y1, long x2, long y2)
{
    m_ends.SetOrientation(CConnectorEnds::Diagonal);
    m_ends.SetSwapped(TRUE);
    // The rectangle is passed unnormalised, so its corners hold the two points as given.
    SetRect(CRect(x1, y1, x2, y2));
    UpdateLayout(TRUE, FALSE);
}

void CLineOb::SetCoordinate(int end, LONG POINT::*axis, long value)
{
    POINT ends[2] = {m_ends.GetStartPoint(), m_ends.GetEndPoint()};
    const LONG other = ends[1 - end].*axis;
    // flip is set when the end moves to the other side of the other end: with x ends 0 and 10 and
    // end 1 set to -5, the product is 10 * -5 < 0. The product is taken in 64 bits.
    const BOOL flip = static_cast<long long>(ends[end].*axis - other) * (value - other) < 0;
    ends[end].*axis = value;
    CRect r(std::min(ends[0].x, ends[1].x), std::min(ends[0].y, ends[1].y), std::max(ends[0].x, ends[1].x),
            std::max(ends[0].y, ends[1].y));
    // Mirroring the normalised rectangle on that axis keeps the ends' new order in its corners.
    if (flip && axis == &POINT::x)
        std::swap(r.left, r.right);
    if (flip && axis == &POINT::y)
        std::swap(r.top, r.bottom);
    SetRect(r);
    UpdateLayout(TRUE, FALSE);
}
