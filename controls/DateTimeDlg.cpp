/*
 * Runs the date and time chooser. OnInitDialog fills the calendar and time picker from the initial
 * text, and each change in either control rebuilds the text box through ComposeText. The text box
 * content is kept in m_text for GetText. On OK or Cancel it sends a cool-combo notification
 * carrying m_notifyId to the window that opened it, then ends the dialog.
 */
#include "controls/DateTimeDlg.h"

#include "controls/CoolComboNotify.h"
#include "objects/ShellServices.h"
#include "platform/ui/Resources.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDateTimeDlg, CDialog)
    ON_BN_CLICKED(IDC_DT_COPY_EXAMPLE, OnCopyExample)
    ON_EN_CHANGE(IDC_DT_TEXT, OnTextChanged)
END_MESSAGE_MAP()

CDateTimeDlg::CDateTimeDlg(int x, int y, UINT notifyId, LPCTSTR initialText, CWnd* parent, BOOL compact)
    : CDialog(compact ? IDD_DATETIME_COMPACT : IDD_DATETIME, parent), m_date(COleDateTime::GetCurrentTime()), m_x(x),
      m_y(y), m_notifyId(notifyId), m_initialText(initialText ? initialText : ""), m_text(m_initialText)
{
    // The templates must be registered before the dialog is created from the chosen template id.
    RegisterDateTimeDialogTemplates();
}

BOOL CDateTimeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_picker.SubclassDlgItem(IDC_DT_PICKER, this);
    // The time is typed and read by the 24 hours, as the dialog's text holds it.
    m_picker.SetFormat("HH:mm:ss");
    m_calendar.SubclassDlgItem(IDC_DT_CALENDAR, this);
    COleDateTime start = COleDateTime::GetCurrentTime();
    // Text beginning with "+" is not a date, so the controls start at the current time; text that
    // fails to parse does the same.
    if (m_initialText.Left(1) != "+") {
        COleDateTime parsed;
        if (ParseDateTime(m_initialText, parsed))
            start = parsed;
    }
    m_date = start;
    SYSTEMTIME st{};
    start.GetAsSystemTime(st);
    m_calendar.SetCurSel(&st);
    m_picker.SetTime(start);
    SetDlgItemText(IDC_DT_TEXT, m_initialText);
    m_text = m_initialText;
    KeepInsideWorkArea();
    return TRUE;
}

void CDateTimeDlg::KeepInsideWorkArea()
{
    CRect r;
    GetWindowRect(&r);
    // The dialog is first moved to (m_x, m_y), then pushed back on screen: e.g. a 300-pixel-wide
    // dialog at x 1800 on a 1920-pixel screen ends at 2100 and is shifted left by 180. The
    // left-edge check runs after the right-edge one, so a dialog wider than the screen ends up at
    // the left edge.
    r.OffsetRect(m_x - r.left, m_y - r.top);
    const CRect work(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (r.right > work.right)
        r.OffsetRect(work.right - r.right, 0);
    if (r.left < work.left)
        r.OffsetRect(work.left - r.left, 0);
    if (r.bottom > work.bottom)
        r.OffsetRect(0, work.bottom - r.bottom);
    SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CDateTimeDlg::ComposeText()
{
    SYSTEMTIME day{};
    m_calendar.GetCurSel(&day);
    // The calendar gives only the day; m_date keeps it at midnight and the time comes from the
    // picker.
    const COleDateTime date(day.wYear, day.wMonth, day.wDay, 0, 0, 0);
    const COleDateTime time = m_picker.ReadControl();
    m_date = date;
    // Two-digit day and month, a four-digit year, then the time by the 24 hours: the same form
    // OnInitDialog parses.
    m_text = date.Format("%d.%m.%Y") + " " + time.Format("%H:%M:%S");
    SetDlgItemText(IDC_DT_TEXT, m_text);
}

BOOL CDateTimeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The base class handles the notification first; a calendar or picker change counts as handled
    // even if the base class did not handle it.
    const BOOL handled = CDialog::OnNotify(wParam, lParam, result);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    const bool calendar = header->idFrom == IDC_DT_CALENDAR && header->code == MCN_SELCHANGE;
    // Both picker ids are accepted, so the picker in either template works.
    const bool picker = (header->idFrom == IDC_DT_PICKER || header->idFrom == IDC_DT_PICKER_ALT) &&
                        header->code == DTN_DATETIMECHANGE;
    if (calendar || picker)
        ComposeText();
    return handled || calendar || picker;
}

void CDateTimeDlg::OnCopyExample()
{
    CString example;
    GetDlgItemText(IDC_DT_EXAMPLE, example);
    // Setting the text raises the edit's change notification, so OnTextChanged updates m_text as
    // well.
    SetDlgItemText(IDC_DT_TEXT, example);
}

void CDateTimeDlg::OnTextChanged()
{
    GetDlgItemText(IDC_DT_TEXT, m_text);
}

// The window that asked: a modal dialog's parent is the top-level window that owns it, which
// for a chooser opened from a docked pane is the main frame, not the pane.
CWnd* CDateTimeDlg::Asker() const
{
    return m_pParentWnd ? m_pParentWnd : GetParent();
}

void CDateTimeDlg::OnOK()
{
    // The user may have typed over the composed text, so the box is read once more.
    GetDlgItemText(IDC_DT_TEXT, m_text);
    // The notification goes out before EndDialog, while the dialog and its text still exist.
    SendCoolComboNotify(Asker(), this, m_notifyId, CCN_SELECT, 0);
    EndDialog(IDOK);
}

void CDateTimeDlg::OnCancel()
{
    SendCoolComboNotify(Asker(), this, m_notifyId, CCN_CANCEL, 0);
    EndDialog(IDCANCEL);
}
