/*
 * Owner-draws a button from one of two bitmaps chosen by m_state, and flips the state on each
 * click.
 */
#include "controls/TwoStateButton.h"

#include "platform/gdi/Dc.h"

BEGIN_MESSAGE_MAP(CTwoStateButton, CBitmapButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CTwoStateButton::SetTwoState(BOOL state)
{
    m_state = state != FALSE;
    if (m_hWnd)
        Invalidate();
}

void CTwoStateButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // With no bitmap loaded for the current state, nothing is drawn.
    CBitmap& shown = StatePicture(m_state);
    if (!shown.GetSafeHandle())
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&shown);
    const CRect& r = dis->rcItem;
    // The bitmap is copied unscaled from its corner to the item's corner, clipped to the item's
    // size.
    dc->BitBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

BOOL CTwoStateButton::OnClicked()
{
    SetTwoState(!m_state);
    // Returning FALSE lets the parent handle the reflected BN_CLICKED too.
    return FALSE;
}
