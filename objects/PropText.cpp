/*
 * Implements the text property editors. Plain strings read and write the object's field directly.
 * A Code editor checks the text on save against the codes the host reports in use. A file editor
 * shows only the lower-case file name, or a "none" text. An edit-combo editor collects suggestion
 * texts and loads them into a combo box.
 */
#include "objects/PropText.h"

#include "objects/HyperBaseOb.h"
#include "objects/ObjectHost.h"
#include "objects/PropControls.h"
#include "objects/ScriptText.h"
#include "objects/ShellServices.h"
#include "platform/ui/DataExchange.h"

CPropStr::CPropStr(UINT nameId, CString* field, UINT arg) : CPropValue(nameId, field, arg)
{
    m_kind = 3;
}

BOOL CPropStr::GetValueText(CString& text) const
{
    // Shows the edited copy rather than the field, so a change not yet applied is what the grid
    // displays.
    text = m_edited;
    return TRUE;
}

BOOL CPropStr::GetStringValue(CString& value) const
{
    // Reads the object's field itself, bypassing both the edited copy and the value saved at
    // construction.
    value = *m_field;
    return TRUE;
}

BOOL CPropStr::SetStringValue(LPCTSTR value)
{
    *m_field = value;
    return TRUE;
}

void CPropCodeStr::Validate(CPropExchange* exchange, CString& text)
{
    // Only a saving exchange is checked; a loading one leaves the text as it is.
    if (!exchange->IsSaving())
        return;
    StripNonIdentChars(text);
    if (text.IsEmpty())
        exchange->Fail();
    if (text.GetLength() > MaxLength) {
        exchange->ShowMessage(MaxCharsMessage(MaxLength), CPropExchange::IconExclamation);
        exchange->Fail();
    }
    // An object's Code finds its host through the object's view; a group's Code has no owner and
    // uses the view given at construction.
    CObjectHost* host = GetObjectHost(m_owner ? m_owner->GetView() : m_view);
    if (!host)
        return;
    CStringArray codes;
    host->GetCodesInUse(codes, m_owner);
    // A group finds its own Code among the groups' codes once.
    BOOL ownSkipped = m_owner != nullptr;
    // For a group, the first code equal to its saved Code (case-sensitive) is skipped as its own.
    // The test against the text ignores case: saved "Box1", codes {"Box1", "box2"}, text "BOX2"
    // skips the first and reports the second.
    for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
        if (!ownSkipped && codes.GetAt(i) == m_saved) {
            ownSkipped = TRUE;
            continue;
        }
        if (codes.GetAt(i).CompareNoCase(text) == 0) {
            CString message;
            message.Format(InUseMessageId, static_cast<LPCTSTR>(codes.GetAt(i)));
            exchange->ShowMessage(message, CPropExchange::IconExclamation);
            exchange->Fail();
        }
    }
}

CPropFile::CPropFile(UINT nameId, CString* field) : CPropStr(nameId, field)
{
    m_kind = Kind;
    m_controlId = ButtonControl;
    m_captionId = 26654;
}

BOOL CPropFile::GetValueText(CString& text) const
{
    // An empty path shows the "none" text; "C:\Docs\Pic.BMP" shows "pic.bmp".
    if (m_edited.IsEmpty())
        text = LoadText(NoneTextId);
    else
        text = GetShellServices().GetLowerFileName(m_edited);
    return TRUE;
}

CPropEditCombo::CPropEditCombo(UINT nameId, CString* field) : CPropStr(nameId, field)
{
    m_controlId = EditComboControl;
}

void CPropEditCombo::FillCombo(CPropChoiceBox* combo) const
{
    combo->ResetContent();
    for (INT_PTR i = 0; i < m_suggestions.GetSize(); ++i)
        combo->SetItemData(combo->AddString(m_suggestions.GetAt(i)), 0);
    // Text that matches no suggestion exactly goes into the edit part instead of selecting an
    // item.
    if (combo->SelectStringExact(m_edited) < 0)
        combo->SetEditText(m_edited);
}

void CPropEditCombo::AddChoiceById(UINT textId, DWORD value)
{
    CString text;
    if (text.LoadString(textId))
        AddChoice(text, value);
}

void CPropEditCombo::AddChoice(LPCTSTR text, DWORD)
{
    // The value is dropped and only the text is kept, which is why FillCombo gives every item data
    // 0.
    m_suggestions.Add(text);
}
