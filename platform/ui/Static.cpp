/*
 * Wraps the static control for class code: Create registers the control classes and then makes a
 * WC_STATIC window, OnChildNotify gives owner-draw notifications to the draw-item helper before
 * the base class, and FillBackground paints what lies behind a static's content.
 */
#include "platform/ui/Static.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/OwnerDraw.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    AfxRegisterControlClasses();
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (AfxDrawItemChildNotify(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

void CStatic::FillBackground(CDC& dc, const RECT& rect)
{
    CWnd* parent = GetParent();
    auto brush = parent ? reinterpret_cast<HBRUSH>(parent->SendMessage(WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                                       reinterpret_cast<LPARAM>(m_hWnd)))
                        : nullptr;
    // A null brush comes both when there is no parent and when the parent answers WM_CTLCOLOR with
    // 0; either way the button face colour fills the rect.
    if (brush)
        ::FillRect(dc.GetSafeHdc(), &rect, brush);
    else
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}
