/*
 * Makes a subclassed static behave as a link. PreSubclassWindow sets up the control: it turns on
 * notification, fills the text and the address from each other, builds an underlined copy of the
 * font, shrinks the window to the text, and adds the hand cursor and the tip. Painting picks its
 * colour from the hover and visited state, and mouse capture tracks hover. A click goes through
 * GotoURL, which hands only classified targets to ShellExecute. Failures become a message box
 * through the error table. SetUrl and SetVisited only store the new value until the window exists.
 */
#include "controls/HyperLink.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"
#include "platform/sys/Shell.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"


namespace {

// The single tool id used by both AddTool and UpdateTipText; both calls must name the same tool.
constexpr UINT_PTR kTipId = 1;

struct ErrorEntry {
    int code;
    const char* text;
};

// Messages for ShellExecute failure results. Any code not listed falls back to the unknown-error
// text in ErrorText.
constexpr ErrorEntry kErrors[] = {
    {0, "The operating system is out\nof memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied\naccess to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred. "},
    {27, "The filename association is\nincomplete or invalid."},
    {28, "The DDE transaction could not\nbe completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
    {31, "There is no application associated\nwith the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
};

// The alignment values are compared after masking because they are values within SS_TYPEMASK, not
// separate bits. DT_VCENTER works only together with DT_SINGLELINE, so both are added. DT_NOPREFIX
// shows an '&' in an address literally.
UINT AlignmentFlags(DWORD style)
{
    UINT flags = DT_NOPREFIX;
    if ((style & SS_TYPEMASK) == SS_CENTER)
        flags |= DT_CENTER;
    else if ((style & SS_TYPEMASK) == SS_RIGHT)
        flags |= DT_RIGHT;
    if (style & SS_CENTERIMAGE)
        flags |= DT_VCENTER | DT_SINGLELINE;
    return flags;
}

} // namespace

BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CHyperLink::CHyperLink() : m_hoverColour(::GetSysColor(COLOR_HIGHLIGHT)) { }

void CHyperLink::SetUrl(const CString& url)
{
    m_url = url;
    // Before the window exists, only the address is stored; PreSubclassWindow later picks it up
    // for the text and the tip.
    if (!GetSafeHwnd())
        return;
    SizeToText();
    m_tip.UpdateTipText(m_url, this, kTipId);
}

void CHyperLink::SetUrlResource(UINT stringId)
{
    CString url;
    // LoadString returns zero for a missing resource, which leaves the previous address in place.
    if (url.LoadString(stringId))
        SetUrl(url);
}

void CHyperLink::SetVisited(BOOL visited)
{
    m_visited = visited;
    if (GetSafeHwnd())
        Invalidate();
}

COLORREF CHyperLink::GetTextColour() const
{
    // Hover wins over the visited colour.
    if (m_mouseOver)
        return m_hoverColour;
    return m_visited ? VisitedColour : LinkColour;
}

// Programs and scripts are never started from a link, and no command line is built from it:
// the address goes to the desktop's opener as it stands. A bare "www." name is a web address.
int CHyperLink::GotoURL(const CString& url, int showCommand)
{
    CString target = url;
    if (target.Left(4).CompareNoCase("www.") == 0)
        target = "https://" + target;
    switch (ClassifyShellTarget(target)) {
    case ShellTarget::webAddress:
    case ShellTarget::mailAddress:
    case ShellTarget::document:
        // ShellExecute returns an HINSTANCE that only carries a status; OnClicked treats values
        // above 32 as success.
        return static_cast<int>(reinterpret_cast<intptr_t>(
            ::ShellExecute(nullptr, "open", target, nullptr, nullptr, showCommand)));
    // Refusals are returned as ShellExecute-style codes so that ErrorText can find text for them
    // in kErrors.
    case ShellTarget::missing: return SE_ERR_FNF;
    default: return SE_ERR_ACCESSDENIED;
    }
}

CString CHyperLink::ErrorText(int code)
{
    CString reason;
    // The default text is replaced when an entry matches; for example, code 99 gives "Unknown
    // Error (99) occurred."
    reason.Format("Unknown Error (%d) occurred.", code);
    for (const ErrorEntry& entry : kErrors)
        if (entry.code == code)
            reason = entry.text;
    return "Unable to open hyperlink:\n\n" + reason;
}

void CHyperLink::PreSubclassWindow()
{
    // SS_NOTIFY makes the static send STN_CLICKED, which reaches OnClicked through the reflected
    // map entry.
    ModifyStyle(0, SS_NOTIFY);
    CString text;
    GetWindowText(text);
    if (m_url.IsEmpty())
        m_url = text;
    if (text.IsEmpty())
        SetWindowText(m_url);
    LOGFONT font{};
    // The control's own font is used, or the default GUI font when none is set. m_font must live
    // as long as the control, because WM_SETFONT does not take ownership of the font.
    if (auto own = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        CFont::FromHandle(own)->GetLogFont(&font);
    else
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfUnderline = static_cast<BYTE>(m_underline);
    m_font.CreateFontIndirect(&font);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
    // The window is sized after WM_SETFONT, so it is measured with the underlined font.
    SizeToText();
    m_cursor = ::LoadCursor(nullptr, IDC_HAND);
    CRect client;
    GetClientRect(&client);
    m_tip.Create(this);
    // The tip covers the client rectangle as it is at creation.
    m_tip.AddTool(this, m_url, &client, kTipId);
    CStatic::PreSubclassWindow();
}

BOOL CHyperLink::PreTranslateMessage(MSG* msg)
{
    // A tooltip shows only when mouse messages are relayed to it.
    if (m_tip.GetSafeHwnd())
        m_tip.RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

void CHyperLink::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    FillBackground(dc, client);
    CString text;
    GetWindowText(text);
    CFont* old = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
    dc.SetTextColor(GetTextColour());
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &client, AlignmentFlags(GetStyle()));
    if (old)
        dc.SelectObject(old);
}

// Returning FALSE when no cursor was loaded leaves the cursor to the default handling.
BOOL CHyperLink::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_cursor)
        return FALSE;
    ::SetCursor(m_cursor);
    return TRUE;
}

void CHyperLink::OnMouseMove(UINT flags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // The first move sets hover and captures the mouse, so moves outside the control still arrive.
    // The move that leaves the client area ends hover and releases capture. Both cases repaint at
    // once to switch the colour.
    if (!m_mouseOver) {
        m_mouseOver = TRUE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        SetCapture();
    } else if (!client.PtInRect(point)) {
        m_mouseOver = FALSE;
        ReleaseCapture();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    CStatic::OnMouseMove(flags, point);
}

void CHyperLink::OnClicked()
{
    const int result = GotoURL(m_url, SW_SHOW);
    // Any result of 32 or less, including the refusals from GotoURL, beeps and shows the message
    // box.
    if (result > 32) {
        SetVisited(TRUE);
        return;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(ErrorText(result), MB_ICONEXCLAMATION);
}

void CHyperLink::SizeToText()
{
    CWnd* parent = GetParent();
    // Returns early when auto-size is off or when there is no window or parent yet; SetUrl depends
    // on this.
    if (!m_autoSize || !GetSafeHwnd() || !parent)
        return;
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    CFont* old = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
    const CSize extent = dc.GetTextExtent(text);
    if (old)
        dc.SelectObject(old);
    CRect r;
    GetWindowRect(&r);
    // The rectangle is moved into parent client coordinates, which SetWindowPos expects for a
    // child window.
    parent->ScreenToClient(&r);
    const DWORD style = GetStyle();
    // A centred-image static keeps its vertical centre: with top 10, bottom 30 and text height 16,
    // the new top is 20-8=12 and the bottom is 28.
    if (style & SS_CENTERIMAGE)
        r.top = r.CenterPoint().y - extent.cy / 2;
    r.bottom = r.top + extent.cy;
    // Right alignment keeps the right edge: with left 0, right 100 and text width 40, the control
    // becomes 60..100. Centred alignment keeps the centre, and left alignment keeps the left edge.
    if ((style & SS_TYPEMASK) == SS_CENTER)
        r.left = r.CenterPoint().x - extent.cx / 2;
    else if ((style & SS_TYPEMASK) == SS_RIGHT)
        r.left = r.right - extent.cx;
    r.right = r.left + extent.cx;
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER);
}
