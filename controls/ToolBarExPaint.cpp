/*
 * Paints a flat tool bar's buttons and separators and gives its parent the NM_CUSTOMDRAW stages.
 * OnPaint fills the client with the face colour, then for each button asks the parent whether to
 * draw. DrawButton then draws the edge, the picture and the text. A hot or pressed button gets a
 * 3-D edge, and a checked one that is not hot is filled with the checked colour.
 */
#include "controls/ToolBarEx.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Icon.h"
#include "platform/ui/TreeCtrl.h"

constexpr UINT CDIS_DISABLED = 0x4, CDIS_CHECKED = 0x8;

LRESULT CToolBarEx::CustomDraw(CDC& dc, DWORD stage, const CRect& rect, UINT command, UINT state)
{
    // With no parent to ask, every stage takes the default drawing.
    if (!m_notifyParent)
        return CDRF_DODEFAULT;
    NMCUSTOMDRAW draw{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), NM_CUSTOMDRAW}, stage, dc.GetSafeHdc(), rect,
                      command, state, 0};
    // The parent's answer decides what happens next: it can skip a button's default drawing, or
    // ask for per-item or post-paint calls.
    return ::SendMessage(m_notifyParent, WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&draw));
}

void CToolBarEx::DrawSeparator(CDC& dc, const CRect& rect)
{
    // Separators 9 or more pixels wide are left blank; narrower ones get a 2-pixel etched line
    // through their centre.
    if (rect.Width() >= 9)
        return;
    const bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CRect line = horizontal ? CRect(rect.CenterPoint().x - 1, rect.top, rect.CenterPoint().x + 1, rect.bottom)
                            : CRect(rect.left, rect.CenterPoint().y - 1, rect.left + m_sizeButton.cx, rect.CenterPoint().y + 1);
    dc.Draw3dRect(&line, m_shadow, m_highlight);
}

void CToolBarEx::DrawButton(CDC& dc, int index, const CRect& rect, CImageList& images)
{
    const UINT style = GetButtonStyle(index);
    const bool pressed = Pressed(style), hot = index == m_hot, enabled = !Disabled(style);
    // A pressed button under the mouse keeps the face fill and a single sunken edge. Away from the
    // mouse it gets the checked fill inside a face-coloured inner frame.
    dc.FillSolidRect(&rect, pressed && !hot ? m_light : m_face);
    CRect edge = rect;
    if (pressed) {
        dc.Draw3dRect(&edge, m_shadow, m_highlight);
        if (!hot) {
            edge.DeflateRect(1, 1);
            dc.Draw3dRect(&edge, m_face, m_face);
        }
    } else {
        // Buttons that are neither pressed nor hot, or are disabled, get a face-coloured edge, so
        // no frame shows.
        dc.Draw3dRect(&edge, enabled && hot ? m_highlight : m_face, enabled && hot ? m_shadow : m_face);
    }
    UINT id = 0, buttonStyle = 0;
    int image = 0;
    GetButtonInfo(index, id, buttonStyle, image);
    CPoint at = rect.TopLeft() + m_imageOffset;
    // The picture shifts one pixel right and down while pressed.
    if (pressed)
        at.Offset(1, 1);
    if (enabled) {
        images.Draw(&dc, image, at, ILD_TRANSPARENT);
    } else if (HICON icon = images.ExtractIcon(image)) {
        dc.DrawState(at, m_sizeImage, icon, DST_ICON | DSS_DISABLED);
        ::DestroyIcon(icon);
    }
    const CString text = GetButtonText(index);
    if (!text.IsEmpty()) {
        // The text sits below the picture, 3 pixels in from the sides and bottom.
        CRect area(rect.left + 3, at.y + m_sizeImage.cy + 1, rect.right - 3, rect.bottom - 3);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        CFont* old = dc.SelectObject(&m_textFont);
        dc.DrawText(text, &area, DT_CENTER | DT_VCENTER | DT_NOCLIP);
        dc.SelectObject(old);
    }
}

void CToolBarEx::OnPaint()
{
    // Without the flat look or a picture list, CToolBar does the painting.
    if (!m_flat || !m_images.GetSafeHandle()) {
        CToolBar::OnPaint();
        return;
    }
    if (HasButtonText())
        UpdateImageOffset();
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_face);
    const LRESULT prepaint = CustomDraw(dc, CDDS_PREPAINT, client, 0, 0);
    for (int i = 0; i < GetCount(); ++i) {
        const UINT style = GetButtonStyle(i);
        CRect r;
        GetItemRect(i, &r);
        // Hidden buttons are skipped before any separator check, so they draw nothing.
        if (style & TBBS_HIDDEN)
            continue;
        if (style & TBBS_SEPARATOR) {
            // On a floating bar, a separator that wraps a row is not drawn.
            if (!((style & TBBS_WRAPPED) && IsFloating()))
                DrawSeparator(dc, r);
            continue;
        }
        UINT id = 0, unused = 0;
        int image = 0;
        GetButtonInfo(i, id, unused, image);
        const UINT state = (Disabled(style) ? CDIS_DISABLED : 0) | (Pressed(style) ? CDIS_CHECKED : 0);
        LRESULT item = CDRF_DODEFAULT;
        // Items are offered to the parent only if it asked for them at the prepaint stage.
        if (prepaint & CDRF_NOTIFYITEMDRAW)
            item = CustomDraw(dc, CDDS_ITEMPREPAINT, r, id, state);
        if (item & CDRF_SKIPDEFAULT)
            continue;
        DrawButton(dc, i, r, m_images);
        if (item & CDRF_NOTIFYPOSTPAINT)
            CustomDraw(dc, CDDS_ITEMPOSTPAINT, r, id, state);
    }
    if (prepaint & CDRF_NOTIFYPOSTPAINT)
        CustomDraw(dc, CDDS_POSTPAINT, client, 0, 0);
}
