// Mouse and keyboard on a bar: hot tracking, presses and clicks, the keyboard's selection,
// mnemonics, and the edit boxes' keys.
#include "platform/toolkit/XTPCommandBar.h"
#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPControlComboBox.h"
#include "platform/toolkit/XTPPopupBar.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

#include <cctype>
#include <cstdio>

namespace {

// The timer OnMouseMove starts while a control is hot and OnTimer uses to notice the pointer
// leaving.
constexpr UINT_PTR kHotTimer = 1;

} // namespace

// With no tip text the caption is used and the '&' removed: caption "&Open" gives "Open".
CString CXTPCommandBar::TipTextOf(const CXTPControl* control)
{
    CString text = control->GetTooltip();
    if (text.IsEmpty())
        text = control->GetCaption();
    text.Remove('&');
    return text;
}

BOOL CXTPCommandBar::PreTranslateMessage(MSG* msg)
{
    // A key pressed in an edit box on the bar goes to that control's OnEditKey, and its answer is
    // returned without default processing.
    if (msg->message == WM_KEYDOWN)
        for (int i = 0; i < GetControlCount(); ++i)
            if (auto* edit = DYNAMIC_DOWNCAST(CXTPControlEdit, GetControl(i));
                edit && edit->GetEditCtrl() && edit->GetEditCtrl()->GetSafeHwnd() == msg->hwnd)
                return edit->OnEditKey(static_cast<UINT>(msg->wParam));
    // Mouse messages on the bar itself reach the tooltip so it can show and hide.
    if (m_toolTip.GetSafeHwnd() && msg->hwnd == m_hWnd && msg->message >= WM_MOUSEMOVE && msg->message <= WM_MBUTTONUP)
        m_toolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

BOOL CXTPCommandBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    if (info->hdr.code != TTN_GETDISPINFO || info->hdr.hwndFrom != m_toolTip.GetSafeHwnd())
        return CWnd::OnNotify(wParam, lParam, result);
    // The tool ids are the control index plus one, so id 1 is control 0.
    const CXTPControl* control = GetControl(static_cast<int>(info->hdr.idFrom) - 1);
    CString text = control ? TipTextOf(control) : CString();
    // snprintf cuts the text to the buffer and always ends it with a null.
    std::snprintf(info->szText, sizeof info->szText, "%s", static_cast<LPCTSTR>(text));
    info->lpszText = info->szText;
    if (result)
        *result = 0;
    return TRUE;
}

void CXTPCommandBar::SetSelected(int index)
{
    // Nothing happens when the selection is unchanged, so the prompt is not shown again.
    if (index == m_nSelected)
        return;
    // The old highlight is cleared before the new one is set; index -1 leaves none.
    if (CXTPControl* old = GetControl(m_nSelected))
        old->SetSelected(FALSE);
    m_nSelected = index;
    if (CXTPControl* now = GetControl(index))
        now->SetSelected(TRUE);
    ShowPrompt(GetControl(index));
}

// The status bar tells what the highlighted command does, and goes back to its idle text after.
void CXTPCommandBar::ShowPrompt(CXTPControl* control) const
{
    auto* frame = dynamic_cast<CFrameWnd*>(GetSite());
    if (!frame)
        return;
    CString prompt;
    if (control && control->GetID())
        frame->GetMessageString(control->GetID(), prompt);
    if (prompt.IsEmpty())
        frame->GetMessageString(AFX_IDS_IDLEMESSAGE, prompt);
    frame->SetMessageText(prompt);
}

// With no controls the loop does not run and the result is -1.
int CXTPCommandBar::FindNextVisible(int from, int step) const
{
    int count = GetControlCount();
    for (int n = 1; n <= count; ++n) {
        // The double modulo keeps stepping backwards in range: from 0 with step -1 and 5 controls
        // gives (-1 % 5 + 5) % 5 = 4.
        int index = ((from + step * n) % count + count) % count;
        CXTPControl* control = GetControl(index);
        // A control counts only if it is visible and was given a non-empty rectangle by the
        // layout.
        if (control->IsVisible() && !control->GetRect().IsRectEmpty())
            return index;
    }
    return -1;
}

int CXTPCommandBar::FindMnemonic(char letter, int from) const
{
    int count = GetControlCount();
    // The match ignores case; both sides are uppercased.
    char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (int n = 1; n <= count; ++n) {
        // The search starts after from and wraps, checking from itself last: from 1 with 3
        // controls tries 2, 0, 1.
        int index = (from + n) % count;
        CXTPControl* control = GetControl(index);
        CString caption = control->GetCaption();
        int amp = caption.Find('&');
        // Only the first '&' counts: "Save &As" answers to 'a'.
        if (control->IsVisible() && amp >= 0 && amp + 1 < caption.GetLength() &&
            std::toupper(static_cast<unsigned char>(caption[amp + 1])) == wanted)
            return index;
    }
    return -1;
}

int CXTPCommandBar::HitTestControl(CPoint point) const
{
    for (int i = 0; i < GetControlCount(); ++i) {
        CXTPControl* control = GetControl(i);
        if (control->IsVisible() && control->GetRect().PtInRect(point))
            return i;
    }
    return -1;
}

CXTPControl* CXTPCommandBar::GetControlAt(CPoint point) const { return GetControl(HitTestControl(point)); }

void CXTPCommandBar::ActivateControl(int index, BOOL byKeyboard)
{
    CXTPControl* control = GetControl(index);
    if (!control || !control->GetEnabled())
        return;
    auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, control);
    // The drop-down a keyboard opened becomes the keyboard bar, so the next keys go to it.
    if (popup && popup->GetCommandBar() && popup->OpensOnWholeFace()) {
        if (popup->OpenPopup(byKeyboard) && byKeyboard && m_pCommandBars)
            m_pCommandBars->SetKeyboardBar(popup->GetCommandBar());
        return;
    }
    // A keyboard activation has no pointer, so the control's top-left corner stands for the click
    // point.
    control->OnClick(control->GetRect().TopLeft());
}

BOOL CXTPCommandBar::OnKeyboardKey(UINT vk)
{
    BOOL horizontal = IsHorizontal();
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
        // Arrows across the bar's direction return FALSE so the caller can handle them.
        if (!horizontal)
            return FALSE;
        SetSelected(FindNextVisible(m_nSelected, vk == VK_RIGHT ? 1 : -1));
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        if (horizontal)
            return FALSE;
        SetSelected(FindNextVisible(m_nSelected, vk == VK_DOWN ? 1 : -1));
        return TRUE;
    case VK_RETURN:
    case VK_SPACE: ActivateControl(m_nSelected, TRUE); return TRUE;
    default: return FALSE;
    }
}

void CXTPCommandBar::OnMouseMove(UINT, CPoint point)
{
    // While a button is held, moves do not change the highlight.
    if (m_nPressed >= 0)
        return;
    int index = HitTestControl(point);
    BOOL popupOpen = m_pCommandBars && m_pCommandBars->GetOpenPopupCount() > 0;
    // Leaving every control while a drop-down is open keeps the current highlight.
    if (index < 0 && popupOpen)
        return;
    SetSelected(index);
    // The timer watches for the pointer leaving the bar, which no mouse move reports.
    if (index >= 0)
        SetTimer(kHotTimer, 100);
    CXTPControl* control = GetControl(index);
    if (!popupOpen || !control || GetControl(index)->GetPressed())
        return;
    // Moving along a bar whose drop-down is open opens the neighbour's drop-down instead.
    auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, control);
    // Only a bar that is not itself a drop-down switches between neighbouring drop-downs.
    if (popup && popup->GetCommandBar() && !IsKindOf(RUNTIME_CLASS(CXTPPopupBar))) {
        m_pCommandBars->ClosePopups();
        popup->OpenPopup(FALSE);
    }
}

void CXTPCommandBar::OnLButtonDown(UINT, CPoint point)
{
    // The expand button is checked first and ends any tracking before its drop-down opens.
    if (m_rcExpand.PtInRect(point)) {
        if (m_pCommandBars)
            m_pCommandBars->CancelTracking();
        OpenExpandPopup();
        return;
    }
    int grip = GripperSize();
    // The gripper is a band of its size plus 2 pixels along the bar's leading edge.
    if (grip && (IsHorizontal() ? point.x < 2 + grip : point.y < 2 + grip)) {
        OnGripperDrag(point);
        return;
    }
    int index = HitTestControl(point);
    CXTPControl* control = GetControl(index);
    if (!control || !control->GetEnabled())
        return;
    auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, control);
    // Pop-ups act on the press, whether on their whole face or on their split part; other controls
    // act on the release.
    BOOL opensOnPress = popup && (popup->OpensOnWholeFace() || popup->GetSplitRect().PtInRect(point));
    if (opensOnPress) {
        control->OnClick(point);
        return;
    }
    m_nPressed = index;
    control->SetPressed(TRUE);
    // Capture makes the button-up arrive even when it happens off the bar.
    SetCapture();
}

void CXTPCommandBar::OnLButtonUp(UINT, CPoint point)
{
    int pressed = m_nPressed;
    // Cleared before anything else so hot tracking resumes on the next move.
    m_nPressed = -1;
    if (pressed < 0)
        return;
    ReleaseCapture();
    CXTPControl* control = GetControl(pressed);
    if (!control)
        return;
    control->SetPressed(FALSE);
    // The click counts only when the button is released over the same control it was pressed on.
    if (HitTestControl(point) == pressed)
        control->OnClick(point);
}

void CXTPCommandBar::OnTimer(UINT_PTR id)
{
    if (id != kHotTimer)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    // While the pointer is still inside, the timer keeps running.
    if (client.PtInRect(cursor))
        return;
    KillTimer(kHotTimer);
    // The highlight stays while the bar is in keyboard mode or a drop-down is open.
    BOOL tracking = m_pCommandBars && (m_pCommandBars->GetKeyboardBar() == this || m_pCommandBars->GetOpenPopupCount() > 0);
    if (!tracking)
        SetSelected(-1);
}

int CXTPCommandBar::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message)
{
    // Drop-downs never take the activation from the frame.
    return m_barPosition == BarPopup ? MA_NOACTIVATE : CWnd::OnMouseActivate(desktop, hitTest, message);
}

BEGIN_MESSAGE_MAP(CXTPCommandBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()
