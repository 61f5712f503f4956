/*
 * Wraps the date and time picker control and keeps its last known value in m_value. Drop-down and
 * close-up notifications set and clear m_dropped. While it is set, the control's change
 * notifications are kept from the owner; on close-up a single change notification is built and
 * sent if the value differs from m_value. SetSuppress turns this off, letting every change through
 * and sending nothing on close-up.
 */
#include "controls/DateTimePicker.h"

BEGIN_MESSAGE_MAP(CDateTimePicker, CWnd)
    ON_NOTIFY_REFLECT_EX(DTN_DROPDOWN, OnDropDown)
    ON_NOTIFY_REFLECT_EX(DTN_CLOSEUP, OnCloseUp)
    ON_NOTIFY_REFLECT_EX(DTN_DATETIMECHANGE, OnDateTimeChange)
END_MESSAGE_MAP()

CDateTimePicker::CDateTimePicker() : m_value(COleDateTime::GetCurrentTime())
{
    // The date control classes are registered once per process, when the first picker is
    // constructed.
    static const BOOL initialised = [] {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
        return InitCommonControlsEx(&init);
    }();
    (void)initialised;
}

BOOL CDateTimePicker::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(DATETIMEPICK_CLASS, "", style, rect, parent, id);
}

void CDateTimePicker::SetTime(const COleDateTime& time)
{
    m_value = time;
    SYSTEMTIME st{};
    // Before the window exists only m_value is set.
    if (m_hWnd && time.GetAsSystemTime(st))
        SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

void CDateTimePicker::SetFormat(LPCTSTR picture)
{
    SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(picture));
}

COleDateTime CDateTimePicker::ReadControl() const
{
    SYSTEMTIME st{};
    // Any result other than GDT_VALID, such as an unchecked control, gives the current time.
    if (::SendMessage(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        return COleDateTime::GetCurrentTime();
    return COleDateTime(st);
}

BOOL CDateTimePicker::OnDropDown(NMHDR*, LRESULT*)
{
    m_dropped = TRUE;
    // FALSE lets the parent see the notification as well.
    return FALSE;
}

// The change the calendar made while it was open reaches the owner now, once.
BOOL CDateTimePicker::OnCloseUp(NMHDR*, LRESULT*)
{
    m_dropped = FALSE;
    if (m_suppress)
        return FALSE;
    const COleDateTime now = ReadControl();
    // Closing without a change sends nothing.
    if (now == m_value)
        return FALSE;
    m_value = now;
    // The notification is built as if it came from the control itself, with its window, id and the
    // new time.
    NMDATETIMECHANGE change{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), DTN_DATETIMECHANGE}, GDT_VALID, {}};
    now.GetAsSystemTime(change.st);
    CWnd* owner = GetOwner() ? GetOwner() : GetParent();
    if (owner)
        owner->SendMessage(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&change));
    return FALSE;
}

// Swallowed while the calendar is open; otherwise a valid new value is kept and the
// owner hears of it.
BOOL CDateTimePicker::OnDateTimeChange(NMHDR* header, LRESULT*)
{
    // Returning TRUE stops the notification here, so the parent never hears of it.
    if (m_dropped && !m_suppress)
        return TRUE;
    auto* change = reinterpret_cast<NMDATETIMECHANGE*>(header);
    if (change->dwFlags == GDT_VALID)
        m_value = COleDateTime(change->st);
    return FALSE;
}
