/*
 * Edits a picture through two copies: m_edited is what the dialog shows and changes, and m_saved
 * is the picture as it stood when the editor was built. Apply, ApplyFrom and Restore all write
 * through Replace. Replace copies a picture into the object's own field only when it differs, then
 * calls m_replaced. Reload pulls the object's picture back into m_edited.
 */
#include "objects/kinds/PropBitmap.h"

#include "objects/ShellServices.h"

CPropBitmap::CPropBitmap(UINT nameId, CExtDib* field)
    : CPropOb(nameId)
    , m_field(field)
{
    m_controlId = ButtonControl;
    m_kind = BitmapKind;
    m_edited.CopyFrom(*field);
    m_saved.CopyFrom(*field);
}

BOOL CPropBitmap::IsEqual(const CPropOb* other) const
{
    return m_edited.IsEqual(static_cast<const CPropBitmap*>(other)->m_edited);
}

void CPropBitmap::CopyValueFrom(const CPropOb* other)
{
    m_edited.CopyFrom(static_cast<const CPropBitmap*>(other)->m_edited);
}

void CPropBitmap::ApplyFrom(const CPropOb* peer)
{
    Replace(static_cast<const CPropBitmap*>(peer)->m_edited);
}

void CPropBitmap::Replace(const CExtDib& picture)
{
    // An equal picture returns early, so m_replaced never fires for an apply that changes nothing.
    if (m_field->IsEqual(picture))
        return;
    m_field->CopyFrom(picture);
    if (m_replaced)
        m_replaced();
}

BOOL CPropBitmap::Reload()
{
    // FALSE tells the caller the shown value is already current; TRUE means m_edited was
    // overwritten.
    if (m_field->IsEqual(m_edited))
        return FALSE;
    m_edited.CopyFrom(*m_field);
    return TRUE;
}

BOOL CPropBitmap::GetValueText(CString& text) const
{
    if (!m_edited.m_name.IsEmpty())
        text = GetShellServices().GetLowerFileName(m_edited.m_name);
    else
        text = LoadText(m_edited.GetBlock() ? BitmapTextId : NoneTextId);
    return TRUE;
}

BOOL CPropBitmap::GetStringValue(CString& value) const
{
    if (m_field->m_kind != CExtDib::Linked)
        return FALSE;
    value = m_field->m_name;
    return TRUE;
}

BOOL CPropBitmap::SetStringValue(LPCTSTR path)
{
    // The path goes straight into the object's picture, not into m_edited, and m_replaced fires
    // even when the path is unchanged.
    m_field->m_kind = CExtDib::Linked;
    m_field->m_name = path;
    if (m_replaced)
        m_replaced();
    return TRUE;
}
