/*
 * Base editor behavior, plus the arrays that own editors. The getters here report no value by
 * default. Names and captions come from the string table through the language texts. A
 * multi-selection writes the first object's list, then copies the flagged values into the others.
 * The further lists, or single-row editors, are made only when first needed, through a source
 * object.
 */
#include "objects/PropOb.h"

#include "objects/PropControls.h"
#include "objects/ShellServices.h"

#include <utility>

IMPLEMENT_DYNAMIC(CPropOb, CObject)

CPropOb::CPropOb(UINT nameId, UINT arg) : m_nameId(nameId), m_arg(arg) { }

// The string table text is passed through the shell's language texts before use.
CString CPropOb::LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return GetShellServices().GetLanguageText(text);
}

CString CPropOb::GetName() const
{
    // The two ids from NoNameLow up mean no name. A set name text comes before the id, and id 0
    // has no name.
    if (m_nameId >= NoNameLow)
        return CString();
    if (!m_nameText.IsEmpty())
        return m_nameText;
    return m_nameId != 0 ? LoadText(m_nameId) : CString();
}

BOOL CPropOb::GetValueText(CString& text) const
{
    text.Empty();
    return FALSE;
}

CString CPropOb::GetButtonCaption() const
{
    // A caption id of -1 means no caption.
    return m_captionId >= 0 ? LoadText(static_cast<UINT>(m_captionId)) : CString();
}

BOOL CPropOb::GetStringValue(CString& value) const
{
    value.Empty();
    return FALSE;
}

BOOL CPropOb::GetDoubleValue(double* value) const
{
    *value = 0;
    return FALSE;
}

BOOL CPropOb::GetLongValue(long* value) const
{
    *value = 0;
    return FALSE;
}

BOOL CPropOb::GetIntValue(int* value) const
{
    *value = 0;
    return FALSE;
}

void CPropOb::NotifyListChanged(CPropOb* changed)
{
    // Without an owner dialog the change goes unreported. With no editor named, this editor is the
    // one reported.
    if (m_ownerDialog)
        m_ownerDialog->OnPropertyListChanged(changed ? changed : this);
}

CPropObArray::~CPropObArray()
{
    // The array owns its editors, so deleting it deletes each of them.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CPropObArray::ApplyAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        GetProp(i)->Apply();
}

void CPropObArray::ApplyFrom(const CPropObArray& first, const BOOL* changed)
{
    // Only indices that both lists hold are used, and changed needs a flag for each of them.
    INT_PTR count = GetSize() < first.GetSize() ? GetSize() : first.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        if (changed[i])
            GetProp(i)->ApplyFrom(first.GetProp(i));
    }
}

void CPropObArray::RestoreAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        GetProp(i)->Restore();
}

CPropListArray::~CPropListArray()
{
    // Row editors are deleted before the lists that own the other editors.
    DeleteRowEditors();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CPropListArray::SetFurtherLists(std::unique_ptr<CFurtherPropLists> source)
{
    m_further = std::move(source);
}

void CPropListArray::CompleteLists()
{
    // The flag is set before AddLists, so a call back into this method adds nothing twice.
    if (m_further && !m_complete) {
        m_complete = TRUE;
        m_further->AddLists(*this);
    }
}

const std::vector<CPropOb*>& CPropListArray::RowEditors(INT_PTR row)
{
    // The same vector is reused, so a returned reference holds only until the next call.
    m_listRow.clear();
    if (m_complete) {
        // The first list itself is skipped. A list shorter than the row gives NULL for it.
        for (INT_PTR k = 1; k < GetSize(); ++k)
            m_listRow.push_back(row < GetList(k)->GetSize() ? GetList(k)->GetProp(row) : nullptr);
        return m_listRow;
    }
    // With no source, no lists or a row outside the first list, the result is empty.
    if (!m_further || GetSize() == 0 || row < 0 || row >= GetList(0)->GetSize())
        return m_listRow;
    // Each row is asked for only once. AddRow may also add the rows linked to it.
    if (m_rows.find(row) == m_rows.end())
        m_further->AddRow(*GetList(0), row, m_rows);
    const auto found = m_rows.find(row);
    // If the source made nothing for the row, the empty vector is returned.
    return found != m_rows.end() ? found->second : m_listRow;
}

void CPropListArray::DeleteRowEditors()
{
    for (auto& [row, editors] : m_rows)
        for (CPropOb* editor : editors)
            delete editor;
    m_rows.clear();
}

void CPropListArray::ReleaseRowEditors()
{
    // With no row editors there is no room to give back.
    if (m_rows.empty())
        return;
    DeleteRowEditors();
    // Complete lists may point into the same room.
    if (m_further && !m_complete)
        m_further->GiveBackRoom();
}

void CPropListArray::ApplyAll(const BOOL* changed)
{
    if (GetSize() == 0)
        return;
    // The lists are completed first, so every object gets the written values.
    CompleteLists();
    CPropObArray* first = GetList(0);
    first->ApplyAll();
    for (INT_PTR i = 1; i < GetSize(); ++i)
        GetList(i)->ApplyFrom(*first, changed);
}

void CPropListArray::RestoreAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        GetList(i)->RestoreAll();
    // Row editors made before the lists hold the older values.
    for (auto& [row, editors] : m_rows)
        for (CPropOb* editor : editors)
            if (editor)
                editor->Restore();
}
