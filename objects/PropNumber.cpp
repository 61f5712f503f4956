/*
 * Numeric editors of ints, longs and doubles. Int editors clamp every write to their limits. Long
 * editors clamp only a value that differs from the field. The line width and the shadow offsets
 * keep linked editors in step by setting those editors' edited copies directly. The angle editor
 * turns its owner instead of writing the field when it has one.
 */
#include "objects/PropNumber.h"

#include "objects/HyperOb.h"
#include "objects/PropCombo.h"

#include <algorithm>

CPropInt::CPropInt(UINT nameId, int* field, int lower, int upper, UINT arg)
    : CPropValue(nameId, field, arg), m_lower(lower), m_upper(upper)
{
    m_limits = TRUE;
}

// Clamps on every write: a line width typed as 250, with limits 0 to 100, is written as 100.
void CPropInt::Apply()
{
    *m_field = std::clamp(m_edited, m_lower, m_upper);
}

void CPropInt::ApplyFrom(const CPropOb* peer)
{
    *m_field = std::clamp(Peer(peer).m_edited, m_lower, m_upper);
}

BOOL CPropInt::GetValueText(CString& text) const
{
    text.Format("%d", m_edited);
    return TRUE;
}

// Reads the field, not the edited copy.
BOOL CPropInt::GetIntValue(int* value) const
{
    *value = *m_field;
    return TRUE;
}

BOOL CPropInt::SetIntValue(int value)
{
    *m_field = value;
    return TRUE;
}

void CLinePropWidth::OnValueChanged()
{
    // A width above 1 forces a non-solid linked style to 0. Together with the style's rule of
    // width 1 for any style but 0, the two never stay in conflict.
    if (m_edited > 1 && m_linkedStyle && m_linkedStyle->m_edited != 0) {
        m_linkedStyle->m_edited = 0;
        NotifyListChanged();
    }
}

void CLinePropWidth::DropLinkTo(const CPropOb* gone)
{
    if (m_linkedStyle == gone)
        m_linkedStyle = nullptr;
}

std::vector<const CPropOb*> CLinePropWidth::GetLinks() const
{
    return {m_linkedStyle};
}

void CPropLong::Apply()
{
    // An unchanged value is not clamped, so a field already outside the limits keeps its value.
    if (m_edited != *m_field)
        *m_field = Limit(m_edited);
}

void CPropLong::ApplyFrom(const CPropOb* peer)
{
    const LONG value = Peer(peer).m_edited;
    if (value != *m_field)
        *m_field = Limit(value);
}

BOOL CPropLong::GetValueText(CString& text) const
{
    text.Format("%ld", static_cast<long>(m_edited));
    return TRUE;
}

BOOL CPropLong::GetLongValue(long* value) const
{
    *value = *m_field;
    return TRUE;
}

BOOL CPropLong::SetLongValue(long value)
{
    *m_field = static_cast<LONG>(value);
    return TRUE;
}

void CPropShadowLong::OnValueChanged()
{
    if (!m_direction)
        return;
    // Both axes start from this editor's value. A linked Y partner makes this editor the X offset,
    // and a linked X partner makes it the Y offset. With this X at 6 and partner Y at -6, the
    // offset (6, -6) selects 2.
    POINT offset = { m_edited, m_edited };
    if (m_partnerY)
        offset.y = m_partnerY->m_edited;
    else if (m_partnerX)
        offset.x = m_partnerX->m_edited;
    struct Direction {
        POINT offset;
        DWORD value;
    };
    static constexpr Direction directions[] = {
        { { 0, 0 }, 0 }, { { -6, -6 }, 1 }, { { 6, -6 }, 2 }, { { -6, 6 }, 3 }, { { 6, 6 }, 4 } };
    // 99 stays when no entry matches. The last matching entry wins.
    m_direction->m_edited = 99;
    for (const Direction& direction : directions)
        if (direction.offset.x == offset.x && direction.offset.y == offset.y)
            m_direction->m_edited = direction.value;
    // Notifies even when the direction's value stays the same.
    NotifyListChanged();
}

void CPropShadowLong::DropLinkTo(const CPropOb* gone)
{
    if (m_direction == gone)
        m_direction = nullptr;
    if (m_partnerX == gone)
        m_partnerX = nullptr;
    if (m_partnerY == gone)
        m_partnerY = nullptr;
}

std::vector<const CPropOb*> CPropShadowLong::GetLinks() const
{
    return {m_direction, m_partnerX, m_partnerY};
}

BOOL CPropDbl::GetValueText(CString& text) const
{
    text.Format("%lg", m_edited);
    return TRUE;
}

BOOL CPropDbl::GetDoubleValue(double* value) const
{
    *value = *m_field;
    return TRUE;
}

BOOL CPropDbl::SetDoubleValue(double value)
{
    *m_field = value;
    return TRUE;
}

BOOL CPropAngleDbl::SetDoubleValue(double value)
{
    TurnTo(value);
    return TRUE;
}

// An angle left as it was turns nothing: the dialog applies every row, changed or not.
void CPropAngleDbl::TurnTo(double angle)
{
    if (Same(*m_field, angle))
        return;
    // With an owner, the field is not written here.
    if (m_owner)
        m_owner->SetRotateAngle(angle);
    else
        *m_field = angle;
}
