/*
 * Holds the edit state a property dialog shares and acts on it. A Set call frees what the last
 * edit held and takes the new list, lists and owners. Edits mark rows pending, and ApplyLists
 * writes only those rows, carrying each to the other selected objects where its common flag is
 * set. The apply, notify and restore methods then tell the owners in a fixed order. In a
 * multi-selection m_list is the first of m_lists, and restoring does nothing until an apply has
 * set m_modified.
 */
#include "controls/PropDialogBase.h"

#include "objects/HyperBaseOb.h"
#include "objects/HyperObArray.h"
#include "objects/PropOb.h"
#include "platform/core/Exception.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cstring>

namespace {

// Reasons passed to UpdateLayout, one after values are written and one after they are put back.
constexpr int AfterApply = 2;
constexpr int AfterRestore = 1;

} // namespace

CPropDialogBase::CPropDialogBase(UINT idTemplate, CWnd* parent) : CFlexSizeDialog(idTemplate, parent) { }

CPropDialogBase::~CPropDialogBase()
{
    CPropDialogBase::DeleteProperties();
}

// A new edit frees what the dialog held for the last one, so nothing is left behind.
void CPropDialogBase::ResetProperties(CPropObArray* list)
{
    // Nothing is freed only when no multi-selection is held and the same list comes again; the new
    // list is kept either way, so passing the current list never frees it.
    if (m_lists != nullptr || m_list != list)
        ReleaseLists(list);
    m_list = list;
    m_lists = nullptr;
    m_commonFlags = nullptr;
    m_owners = nullptr;
    m_owner = m_secondOwner = m_thirdOwner = nullptr;
    m_modified = FALSE;
    m_pending.clear();
}

void CPropDialogBase::ReleaseLists(const CPropObArray* keep)
{
    delete[] m_commonFlags;
    m_commonFlags = nullptr;
    if (m_lists) {
        // Walking backwards keeps RemoveAt from shifting entries not yet looked at; the kept list
        // is taken out before the array is deleted.
        for (INT_PTR i = m_lists->GetSize() - 1; i >= 0; --i)
            if (m_lists->GetAt(i) == keep)
                m_lists->RemoveAt(i);
        delete m_lists;
    } else if (m_list != keep) {
        delete m_list;
    }
    m_lists = nullptr;
    m_list = nullptr;
}

void CPropDialogBase::SetProperties(CPropObArray* list, CHyperBaseOb* owner, LPCTSTR caption)
{
    ResetProperties(list);
    m_owner = owner;
    m_caption = caption ? caption : "";
}

void CPropDialogBase::SetMultiProperties(CPropListArray* lists, BOOL* commonFlags, CHyperObArray* owners,
                                         LPCTSTR caption)
{
    // The same lists passed again must not be freed: only the pointers are dropped, and the old
    // flags are freed unless they are the same array.
    if (m_lists == lists) {
        if (m_commonFlags != commonFlags)
            delete[] m_commonFlags;
        m_lists = nullptr;
        m_list = nullptr;
        m_commonFlags = nullptr;
    } else {
        ReleaseLists(nullptr);
    }
    // With both pointers cleared this frees nothing more and makes the first list current; a null
    // or empty set leaves no current list.
    ResetProperties(lists && lists->GetSize() > 0 ? lists->GetList(0) : nullptr);
    m_lists = lists;
    m_commonFlags = commonFlags;
    m_owners = owners;
    m_caption = caption ? caption : "";
}

void CPropDialogBase::SetPropertiesEx(CPropObArray* list, CHyperBaseOb* second, CHyperBaseOb* third, LPCTSTR caption)
{
    ResetProperties(list);
    m_secondOwner = second;
    m_thirdOwner = third;
    m_caption = caption ? caption : "";
}

CHyperBaseOb* CPropDialogBase::GetOwnerObject() const
{
    if (m_owner)
        return m_owner;
    if (m_secondOwner)
        return m_secondOwner;
    if (m_thirdOwner)
        return m_thirdOwner;
    if (m_owners && m_owners->GetSize() > 0)
        return static_cast<CHyperBaseOb*>(m_owners->GetAt(0));
    return nullptr;
}

void CPropDialogBase::DeleteProperties()
{
    ReleaseLists(nullptr);
    m_pending.clear();
    m_owners = nullptr;
    m_owner = m_secondOwner = m_thirdOwner = nullptr;
}

void CPropDialogBase::ApplyLists()
{
    std::vector<bool> pending;
    // Swapping out consumes the marks, so each mark writes a row once and marks made while
    // applying wait for the next apply. Example: no marks gives a count of 0 and nothing is
    // written.
    pending.swap(m_pending);
    const INT_PTR count = m_list ? std::min<INT_PTR>(m_list->GetSize(), static_cast<INT_PTR>(pending.size())) : 0;
    for (INT_PTR i = 0; i < count; ++i) {
        if (!pending[static_cast<size_t>(i)])
            continue;
        CPropOb* first = m_list->GetProp(i);
        first->Apply();
        // The others take the value where they held the same or the user set it for all.
        if (!m_lists || !m_commonFlags || !m_commonFlags[i])
            continue;
        for (CPropOb* other : m_lists->RowEditors(i))
            if (other)
                other->ApplyFrom(first);
    }
    // Without restoring, the other objects' row editors are not needed once the rows are written.
    if (m_lists && !m_restorable)
        m_lists->ReleaseRowEditors();
}

void CPropDialogBase::MarkPending(INT_PTR position)
{
    if (!m_list || position < 0 || position >= m_list->GetSize())
        return;
    // Sizing to the whole list keeps the vector either empty or list-sized; positions outside the
    // list are ignored.
    m_pending.resize(static_cast<size_t>(m_list->GetSize()));
    m_pending[static_cast<size_t>(position)] = true;
}

void CPropDialogBase::ApplyProperties()
{
    ApplyLists();
    for (CHyperBaseOb* owner : {m_owner, m_secondOwner, m_thirdOwner})
        if (owner)
            owner->SetParam(0);
}

void CPropDialogBase::NotifyOwnerList(UINT propertyId)
{
    if (!m_owners)
        return;
    m_owners->BroadcastPropertyChanged(propertyId);
    m_owners->BroadcastUpdateLayout();
}

void CPropDialogBase::UpdateExtraOwners(int reason)
{
    if (m_thirdOwner)
        m_thirdOwner->UpdateLayout(reason, 0);
    if (m_secondOwner)
        m_secondOwner->UpdateLayout(reason, 0);
}

void CPropDialogBase::ApplyAndNotify()
{
    ApplyLists();
    // Set so that a later restore has something to put back.
    m_modified = TRUE;
    const UINT id = GetCurrentPropertyId();
    if (m_owner) {
        m_owner->OnPropertyChanged(id);
        m_owner->UpdateLayout(AfterApply, 0);
    }
    NotifyOwnerList(id);
    UpdateExtraOwners(AfterApply);
}

void CPropDialogBase::ApplyAndSaveDefault()
{
    ApplyLists();
    m_modified = TRUE;
    if (!m_owner)
        return;
    try {
        m_owner->SaveAsDefault();
    } catch (CException* e) {
        char text[512] = "";
        // The message is copied into the buffer, so the exception can be deleted before the box
        // shows.
        if (!e->GetErrorMessage(text, sizeof(text)))
            std::strcpy(text, "The default could not be saved.");
        e->Delete();
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CPropDialogBase::RestoreProperties()
{
    if (!m_modified)
        return;
    const UINT id = GetCurrentPropertyId();
    if (m_owner) {
        if (m_list)
            m_list->RestoreAll();
        m_owner->OnPropertyChanged(id);
        m_owner->UpdateLayout(AfterRestore, 0);
    } else if (m_owners) {
        if (m_lists)
            m_lists->RestoreAll();
        NotifyOwnerList(id);
    } else {
        if (m_list)
            m_list->RestoreAll();
        UpdateExtraOwners(AfterRestore);
    }
}

void CPropDialogBase::RestoreAll()
{
    if (!m_modified)
        return;
    if (!m_lists) {
        // RestoreProperties is virtual; whatever it does to the flag, the flag is set back
        // afterwards.
        const BOOL saved = m_modified;
        RestoreProperties();
        m_modified = saved;
        return;
    }
    m_lists->RestoreAll();
    NotifyOwnerList(GetCurrentPropertyId());
}
