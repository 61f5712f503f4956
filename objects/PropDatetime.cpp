/*
 * Editors of date and time texts shown on a combo button with a caption. When the dialog saves,
 * typed text must read as a duration or a date and time, or be empty. The alarm time editor also
 * sets its linked alarm switch, and tells the dialog which row to repaint.
 */
#include "objects/PropDatetime.h"

#include "objects/PropCombo.h"
#include "objects/PropControls.h"
#include "objects/ShellServices.h"

CPropDatetime::CPropDatetime(UINT nameId, CString* field) : CPropStr(nameId, field)
{
    m_kind = Kind;
    m_controlId = ComboButtonControl;
    m_captionId = 27219;
}

void CPropDatetime::Validate(CPropExchange* exchange, CString& text)
{
    // Loading values and empty texts are never checked.
    if (!exchange->IsSaving() || text.IsEmpty())
        return;
    const CShellServices& services = GetShellServices();
    if (services.ParseDateTimeSpan(text) || services.ParseDateTime(text))
        return;
    CString message;
    // The message shows the refused text. Fail throws, so the dialog stays open on the field.
    message.Format(UnreadableMessageId, static_cast<LPCTSTR>(text));
    exchange->ShowMessage(message, CPropExchange::IconExclamation);
    exchange->Fail();
}

CPropCustDatetime::CPropCustDatetime(UINT nameId, CString* field) : CPropDatetime(nameId, field)
{
    m_kind = Kind;
}

void CPropCustDatetime::OnValueChanged()
{
    // Without a linked switch, or with the setting at 0, the switch is left alone.
    if (!m_linkedSwitch || !GetShellServices().GetSettingInt("Alarm.Autoactivate", 1))
        return;
    // Any text switches the alarm to 1, and an empty text switches it to 0.
    m_linkedSwitch->m_edited = m_edited.IsEmpty() ? 0 : 1;
    // The switch's row is the one that changed; a chooser's answer repaints no other.
    NotifyListChanged(m_linkedSwitch);
}

void CPropCustDatetime::DropLinkTo(const CPropOb* gone)
{
    if (m_linkedSwitch == gone)
        m_linkedSwitch = nullptr;
}

std::vector<const CPropOb*> CPropCustDatetime::GetLinks() const
{
    return {m_linkedSwitch};
}
