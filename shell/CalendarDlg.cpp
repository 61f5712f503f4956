/*
 * A modeless window holding a month calendar that is taken over from the dialog template and kept
 * stretched over the client area. On opening, the calendar is asked for two by two months, and the
 * window gets its saved place and size back, never smaller than the calendar's minimum. Tip
 * requests from the calendar are answered from a table that maps hit codes to string resources,
 * which are loaded and translated per request. Closing destroys the window instead of ending the
 * dialog, and destroying writes the window rectangle to the settings for the next opening.
 */
#include "shell/CalendarDlg.h"

#include "shell/Settings.h"
#include "shell/VantrelApp.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CCalendarDlg, CDialog)
    ON_WM_SIZE()
    ON_NOTIFY(CalendarTipNotification, CCalendarDlg::kCalendarId, OnTipText)
END_MESSAGE_MAP()

namespace {

constexpr UINT kWeekNumber = MCHT_CALENDAR | 3;

struct TipRow {
    UINT hit;
    UINT text;
};

// Searched front to back with an exact compare, so only the first row with a given hit code
// counts; a hit code missing here gets an empty tip.
constexpr TipRow kTips[] = {
    {MCHT_TITLEBTNNEXT, 8100},     {MCHT_TITLEBTNPREV, 8101},     {MCHT_TITLEMONTH, 8102},
    {MCHT_TITLEYEAR, 8103},        {MCHT_TITLE, 8104},            {MCHT_NOWHERE, 8105},
    {MCHT_CALENDAR, 8106},         {MCHT_CALENDARDAY, 8107},      {kWeekNumber, 8108},
    {MCHT_CALENDARDATENEXT, 8109}, {MCHT_CALENDARDATEPREV, 8110}, {MCHT_CALENDARDATE, 8111},
    {MCHT_TODAYLINK, 8112},
};

} // namespace

CCalendarDlg::CCalendarDlg(CWnd* parent) : CDialog(IDD, parent) {}

// For example, MCHT_TODAYLINK gives 8112; an unknown code gives 0, which OnTipText takes as no
// text.
UINT CCalendarDlg::TipTextId(UINT hitCode)
{
    for (const TipRow& row : kTips)
        if (row.hit == hitCode)
            return row.text;
    return 0;
}

BOOL CCalendarDlg::OnInitDialog()
{
    // The base runs first so that the calendar's control exists before it is subclassed.
    CDialog::OnInitDialog();
    m_calendar.SubclassDlgItem(kCalendarId, this);
    m_calendar.SizeToMonths(2, 2, CSize(4, 4));
    CRect one;
    m_calendar.GetMinReqRect(&one);
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    int width = GetCalendarWidth(), height = GetCalendarHeight();
    // The saved size only grows to the minimum plus the edges: saved width 300, minimum 420 and an
    // edge of 2 give 424. At the first opening the saved values are 0, so both sizes are raised
    // from the minimum.
    if (one.Width() > width)
        width = one.Width() + 2 * edgeX;
    if (one.Height() > height)
        height = one.Height() + 2 * edgeY;
    const int left = GetCalendarLeft(), top = GetCalendarTop();
    // The move needs all four values to be nonzero, so a window saved at left or top 0 opens where
    // the template puts it.
    if (left && top && width && height)
        MoveWindow(left, top, width, height);
    // This is also needed when no move happened, because the calendar would otherwise keep its
    // template size.
    LayoutCalendar();
    return TRUE;
}

void CCalendarDlg::LayoutCalendar()
{
    // WM_SIZE can arrive during creation, before the calendar is subclassed.
    if (!m_calendar.m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    // std::max keeps the size at 0 when the client area is narrower or lower than the two edges.
    m_calendar.MoveWindow(client.left + edgeX, client.top + edgeY, std::max(client.Width() - 2 * edgeX, 0),
                          std::max(client.Height() - 2 * edgeY, 0));
}

void CCalendarDlg::OnSize(UINT, int, int)
{
    // The default handling runs first; then the calendar follows the new client size.
    Default();
    LayoutCalendar();
}

void CCalendarDlg::OnTipText(NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* request = reinterpret_cast<CalendarTipRequest*>(header);
    CString text;
    // The tip shows the text as it stands; its keys are translated here.
    if (const UINT id = request->hit ? TipTextId(request->hit->uHit) : 0; id && text.LoadString(id))
        text = GetLanguageText(text);
    // strncpy does not end a string that fills the limit, so the last byte is always set to the
    // terminator. Longer tips are cut to the buffer size minus one.
    std::strncpy(request->buffer, text, sizeof request->buffer - 1);
    request->buffer[sizeof request->buffer - 1] = '\0';
}

// A modeless dialog must not end through EndDialog; destroying it here also stores its place.
void CCalendarDlg::OnCancel() { DestroyWindow(); }

// The place is kept even when the window was never moved.
BOOL CCalendarDlg::DestroyWindow()
{
    // The guard skips the saving when the window never existed or is already gone.
    if (m_hWnd) {
        CRect rect;
        GetWindowRect(&rect);
        SetCalendarLeft(rect.left);
        SetCalendarTop(rect.top);
        SetCalendarHeight(rect.Height());
        SetCalendarWidth(rect.Width());
    }
    return CDialog::DestroyWindow();
}
