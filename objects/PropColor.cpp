/*
 * Color and font editors shown on a button control. Each shows its edited copy as text, but
 * exchanges the object's field itself as a number or a string. A color of all ones counts as
 * automatic and shows the automatic text in place of its components. A font shows its face name,
 * and travels as a whole formatted log font.
 */
#include "objects/PropColor.h"

namespace {

constexpr UINT AutomaticTextId = 26631;

} // namespace

CPropColor::CPropColor(UINT nameId, COLORREF* field, UINT arg) : CPropValue(nameId, field, arg)
{
    m_kind = Kind;
    m_controlId = ButtonControl;
}

BOOL CPropColor::GetValueText(CString& text) const
{
    // An all-ones color shows the loaded text. Any other color shows its red, green and blue bytes
    // in decimal, so RGB(255, 128, 0) reads "255.128.0".
    if (m_edited == static_cast<COLORREF>(-1))
        text = LoadText(AutomaticTextId);
    else
        text.Format("%d.%d.%d", GetRValue(m_edited), GetGValue(m_edited), GetBValue(m_edited));
    return TRUE;
}

BOOL CPropColor::GetLongValue(long* value) const
{
    *value = static_cast<long>(static_cast<int>(*m_field));
    return TRUE;
}

BOOL CPropColor::SetLongValue(long value)
{
    *m_field = static_cast<COLORREF>(value);
    return TRUE;
}

CPropFont::CPropFont(UINT nameId, CFontDescriptor* field) : CPropValue(nameId, field)
{
    m_kind = Kind;
    m_controlId = ButtonControl;
}

BOOL CPropFont::GetValueText(CString& text) const
{
    if (m_edited.IsEmpty())
        text = LoadText(NoneTextId);
    else
        text = m_edited.GetLogFont().lfFaceName;
    return TRUE;
}

BOOL CPropFont::GetStringValue(CString& value) const
{
    // The whole log font goes into the text, not only the face name the row shows.
    FormatLogFont(value, &m_field->GetLogFont());
    return TRUE;
}

BOOL CPropFont::SetStringValue(LPCTSTR value)
{
    // The result is the descriptor's own, so a text it cannot read reports FALSE.
    return m_field->FromString(value);
}
