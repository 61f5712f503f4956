/*
 * Makes a subclassed static control behave as a link. Attach sets up the underlined font, the text
 * and the tooltip, then SetTarget stores the address and resizes the window to the text. Paint
 * picks its colour from the hover, focus and visited flags, which the mouse, focus and key
 * handlers set. A mouse press takes the focus, a release opens the link, and Enter or Space opens
 * it while it has the focus. Open passes only http and https targets to the shell and marks the
 * link visited when that succeeds.
 */
#include "spell/WebLink.h"

#include "platform/gdi/Dc.h"
#include "platform/sys/Shell.h"
#include "platform/ui/UiApi.h"

#include <cstring>

namespace {

bool isWebAddress(const std::string& target)
{
    // Only these two scheme strings pass; any other scheme, or none, makes Open beep instead of
    // running the target.
    std::string scheme = AddressScheme(target.c_str());
    return scheme == "http" || scheme == "https";
}

bool isActivationKey(UINT key)
{
    return key == VK_RETURN || key == VK_SPACE;
}

} // namespace

BEGIN_MESSAGE_MAP(TWebLink, CStatic)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL TWebLink::Attach(CWnd* parent, int id, const std::string& text, const std::string& target)
{
    if (!SubclassDlgItem(static_cast<UINT>(id), parent))
        return FALSE;
    // A negative height asks for that character height rather than cell height, and weight 400 is
    // normal. The font must exist before SetTarget measures the text with it.
    LOGFONT font {};
    font.lfHeight = -12;
    font.lfWeight = 400;
    font.lfUnderline = 1;
    std::strcpy(font.lfFaceName, "Sans");
    m_font.CreateFontIndirect(&font);
    SetWindowText(text.c_str());
    m_tip.Create(this);
    // The tip window and its tool are created here, before SetTarget updates the tool's text.
    m_tip.AddTool(this, target.c_str());
    SetTarget(target);
    return TRUE;
}

void TWebLink::SetTarget(const std::string& target)
{
    m_target = target;
    m_tip.UpdateTipText(target.c_str(), this);
    sizeToText();
}

std::string TWebLink::GetToolTipText() const
{
    CString text;
    m_tip.GetText(text, const_cast<TWebLink*>(this));
    return text.GetString();
}

BOOL TWebLink::PreTranslateMessage(MSG* msg)
{
    // Forwards mouse messages so the tip can show itself. The window check skips this until Attach
    // has created the tip.
    if (m_tip.GetSafeHwnd())
        m_tip.RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

COLORREF TWebLink::TextColour() const
{
    if (m_hover)
        return kHover;
    if (m_focused)
        return kFocused;
    return m_visited ? kVisited : kNormal;
}

bool TWebLink::Open()
{
    // ShellExecute reports success with a value above 32. The && means a non-web target never
    // reaches the shell.
    bool opened = isWebAddress(m_target)
        && reinterpret_cast<intptr_t>(
               ShellExecute(m_hWnd, "open", m_target.c_str(), nullptr, nullptr, SW_SHOWNORMAL))
            > 32;
    if (!opened) {
        ::MessageBeep(0);
        return false;
    }
    // Only a successful open marks the link visited; hover and focus colours still take precedence
    // when painting.
    m_visited = true;
    Invalidate();
    return true;
}

// The window grows or shrinks around the text, keeping its frame.
void TWebLink::sizeToText()
{
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    CFont* previous = dc.SelectObject(&m_font);
    CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(previous);
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Adds the frame to the text size. For example, text 100x16 in a window 90x20 with client
    // 86x16 gives 104x20, a 2-pixel frame each side.
    SetWindowPos(nullptr, 0, 0, extent.cx + window.Width() - client.Width(),
        extent.cy + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWebLink::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The text is drawn with a transparent background, so the area must be filled first or old
    // text would show through.
    FillBackground(dc, client);
    CString text;
    GetWindowText(text);
    CFont* previous = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TextColour());
    dc.TextOut(0, 0, text);
    dc.SelectObject(previous);
}

void TWebLink::OnLButtonDown(UINT, CPoint)
{
    // Taking focus on press lets Enter and Space act on the link afterwards and shows the focused
    // colour.
    SetFocus();
}

void TWebLink::OnLButtonUp(UINT, CPoint)
{
    Open();
}

LRESULT TWebLink::OnGetDlgCode(WPARAM key, LPARAM message)
{
    const auto* msg = reinterpret_cast<const MSG*>(message);
    // Claims all keys only for an Enter or Space key-down. Without this, Enter would press the
    // dialog's default button. Other keys keep the plain static code, so Tab still moves focus.
    const bool activation = msg && msg->message == WM_KEYDOWN && isActivationKey(static_cast<UINT>(key));
    return DLGC_STATIC | (activation ? DLGC_WANTALLKEYS : 0);
}

void TWebLink::OnKeyDown(UINT key, UINT, UINT)
{
    if (isActivationKey(key))
        Open();
}

// The label holds the mouse while the cursor is over it, to see it leave.
void TWebLink::OnMouseMove(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    bool inside = client.PtInRect(point) != FALSE;
    // Only a change between inside and outside matters, so moving within the label neither
    // recaptures nor repaints.
    if (inside == m_hover)
        return;
    m_hover = inside;
    // While captured, the first move outside still reaches this handler and clears the hover.
    // Releasing capture then stops tracking.
    if (inside)
        SetCapture();
    else
        ::ReleaseCapture();
    Invalidate();
}

void TWebLink::OnSetFocus(CWnd*)
{
    m_focused = true;
    Invalidate();
}

void TWebLink::OnKillFocus(CWnd*)
{
    m_focused = false;
    Invalidate();
}

BOOL TWebLink::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}
