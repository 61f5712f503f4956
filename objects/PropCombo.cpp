/*
 * Drop-down list editors of a DWORD chosen from (text, value) choices. The row's text and the
 * list's selection come from the first choice whose value equals the edited copy. The alarm switch
 * keeps no field: it reads and writes the object's alarm state through the object. The line style
 * and the line width hold pointers to each other, and each corrects the other's edited value. The
 * shadow combo offers a fixed range of choices.
 */
#include "objects/PropCombo.h"

#include "objects/HyperOb.h"
#include "objects/PropControls.h"
#include "objects/PropNumber.h"

namespace {

// Adds count consecutive string ids, each valued by its position: firstId 27169 and count 5 give
// ids 27169 to 27173 with values 0 to 4.
void AddChoiceRange(CPropCombo* combo, UINT firstId, UINT count)
{
    for (UINT i = 0; i < count; ++i)
        combo->AddChoiceById(firstId + i, i);
}

} // namespace

CPropCombo::CPropCombo(UINT nameId, DWORD* field, UINT arg) : CPropValue(nameId, field, arg)
{
    m_controlId = DropListControl;
}

BOOL CPropCombo::GetValueText(CString& text) const
{
    text.Empty();
    // With no choice matching, the text stays empty.
    for (INT_PTR i = 0; i < m_choices.GetSize(); ++i) {
        const CComboChoice* choice = m_choices.GetChoice(i);
        if (choice->value == m_edited) {
            text = choice->text;
            break;
        }
    }
    return TRUE;
}

BOOL CPropCombo::GetLongValue(long* value) const
{
    *value = static_cast<long>(static_cast<int>(*m_field));
    return TRUE;
}

BOOL CPropCombo::SetLongValue(long value)
{
    *m_field = static_cast<DWORD>(value);
    return TRUE;
}

void CPropCombo::FillCombo(CPropChoiceBox* combo) const
{
    combo->ResetContent();
    int selected = -1;
    // Each item carries its value as item data. When two choices share a value, the first one is
    // selected.
    for (INT_PTR i = 0; i < m_choices.GetSize(); ++i) {
        const CComboChoice* choice = m_choices.GetChoice(i);
        int index = combo->AddString(choice->text);
        combo->SetItemData(index, choice->value);
        if (selected < 0 && choice->value == m_edited)
            selected = index;
    }
    // A value that matches no choice selects nothing, so saving keeps the value.
    combo->SetCurSel(selected);
}

// The field pointer is null, so the edited and saved values both start from the object's current
// alarm state.
CPropAlarmActive::CPropAlarmActive(UINT nameId, CHyperOb* object, BOOL withChoices)
    : CPropCombo(nameId, nullptr), m_object(object)
{
    m_edited = m_saved = Current();
    if (!withChoices)
        return;
    // The list shows the choices in this order, with values 1, 0 and 2.
    AddChoiceById(27475, 1);
    AddChoiceById(27476, 0);
    AddChoiceById(27478, 2);
}

DWORD CPropAlarmActive::Current() const
{
    return static_cast<DWORD>(m_object->GetAlarmActive());
}

void CPropAlarmActive::Write(DWORD state)
{
    m_object->SetAlarmActive(static_cast<int>(state));
}

BOOL CPropAlarmActive::GetLongValue(long* value) const
{
    *value = static_cast<long>(static_cast<int>(Current()));
    return TRUE;
}

BOOL CPropAlarmActive::SetLongValue(long value)
{
    Write(static_cast<DWORD>(value));
    return TRUE;
}

BOOL CPropAlarmActive::MatchesField() const
{
    return Current() == m_edited;
}

BOOL CPropAlarmActive::Reload()
{
    // Reports TRUE only when the object's state differs from the edited copy, after taking that
    // state over.
    if (Current() == m_edited)
        return FALSE;
    m_edited = Current();
    return TRUE;
}

CLinePropStyle::CLinePropStyle(UINT nameId, DWORD* field, BOOL withChoices) : CPropCombo(nameId, field)
{
    // Without choices the editor only carries a value and shows no list.
    AddChoiceRange(this, 27169, withChoices ? 5 : 0);
}

void CLinePropStyle::OnValueChanged()
{
    // A style other than 0 sets the linked width's edited copy to 1. The dialog is told only when
    // this changed the width. The width's own OnValueChanged is not called, so the two editors do
    // not bounce changes back and forth.
    if (m_edited != 0 && m_linkedWidth && m_linkedWidth->m_edited != 1) {
        m_linkedWidth->m_edited = 1;
        NotifyListChanged();
    }
}

void CLinePropStyle::DropLinkTo(const CPropOb* gone)
{
    // Called before the width editor is deleted, so the pointer never dangles.
    if (m_linkedWidth == gone)
        m_linkedWidth = nullptr;
}

std::vector<const CPropOb*> CLinePropStyle::GetLinks() const
{
    // The single link may be null when no width was linked.
    return {m_linkedWidth};
}

CPropShadowCombo::CPropShadowCombo(UINT nameId, DWORD* field) : CPropCombo(nameId, field)
{
    AddChoiceRange(this, 27301, 5);
}

void LinkLineEditors(CLinePropWidth* width, CLinePropStyle* style)
{
    // Each editor needs the other, because each corrects the other's value.
    width->m_linkedStyle = style;
    style->m_linkedWidth = width;
}
