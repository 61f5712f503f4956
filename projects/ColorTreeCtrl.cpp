/*
 * Paints the tree into a memory bitmap: the control's own painting goes first, then each visible
 * item's label is cleared and redrawn in its own colour and font, bold or underlined when hot, and
 * the bitmap reaches the screen in one blit. DrawItem records in m_hotItem the item drawn hot;
 * OnMouseMove compares the item under the mouse with it and repaints only when they differ, so the
 * underline follows the mouse.
 */
#include "projects/ColorTreeCtrl.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WindowDC.h"

BEGIN_MESSAGE_MAP(CColorTreeCtrl, CXTTreeCtrl)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// TVM_GETBKCOLOR and TVM_GETTEXTCOLOR return -1 when the tree uses the system colours.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

COLORREF OwnOr(LRESULT own, int systemColor)
{
    const auto color = static_cast<COLORREF>(own);
    return color == kNoColor ? ::GetSysColor(systemColor) : color;
}

} // namespace

void CColorTreeCtrl::OnPaint()
{
    CPaintDC paintDc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap picture;
    memory.CreateCompatibleDC(&paintDc);
    // The client rectangle starts at 0,0, so it serves as coordinates in both the memory bitmap
    // and the window.
    picture.CreateCompatibleBitmap(&paintDc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&picture);
    memory.FillSolidRect(&client, GetBackColor());
    DrawItems(&memory, client);
    paintDc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CColorTreeCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // Without the track-select style nothing is hot; repainting only on a change keeps plain mouse
    // moves from redrawing, and FALSE skips erasing since OnPaint fills the background itself.
    const HTREEITEM hot = (GetStyle() & TVS_TRACKSELECT) ? HitTest(point) : nullptr;
    if (hot != m_hotItem)
        Invalidate(FALSE);
    CXTTreeCtrl::OnMouseMove(flags, point);
}

COLORREF CColorTreeCtrl::GetBackColor() const
{
    const LRESULT own = ::SendMessage(m_hWnd, TVM_GETBKCOLOR, 0, 0);
    return OwnOr(own, IsWindowEnabled() ? COLOR_WINDOW : COLOR_3DFACE);
}

COLORREF CColorTreeCtrl::NormalTextColor() const
{
    const LRESULT own = ::SendMessage(m_hWnd, TVM_GETTEXTCOLOR, 0, 0);
    return OwnOr(own, IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
}

void CColorTreeCtrl::DrawItems(CDC* dc, const CRect& client)
{
    // A common control given a DC in wParam paints into it, so the system's tree lands in the
    // memory bitmap before its labels are drawn over.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc->m_hDC), 0);
    const int saved = dc->SaveDC();
    const BOOL focus = ::GetFocus() == m_hWnd;
    // Cleared so only an item found hot in this pass stays recorded.
    m_hotItem = nullptr;
    HTREEITEM item = GetFirstVisibleItem();
    // Running to the visible count inclusive lets through one more item, a partly shown last row;
    // items starting below the client area are skipped.
    for (UINT i = 0; item && i <= GetVisibleCount(); ++i, item = GetNextVisibleItem(item)) {
        CRect rect;
        if (GetItemRect(item, &rect, TRUE) && rect.top < client.bottom)
            DrawItem(dc, item, focus);
    }
    dc->RestoreDC(saved);
}

// The item's row counts from its icon (and check box) on, as the mouse sees it.
BOOL CColorTreeCtrl::IsHot(const CRect& textRect) const
{
    if (!(GetStyle() & TVS_TRACKSELECT))
        return FALSE;
    CRect hotRect = textRect;
    int width = 0, height = 0;
    if (CImageList* images = GetImageList(TVSIL_NORMAL); images && ImageList_GetIconSize(*images, &width, &height))
        hotRect.left -= width + 3;
    if (GetStyle() & TVS_CHECKBOXES)
        hotRect.left -= 16;
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    return hotRect.PtInRect(cursor);
}

CColorTreeCtrl::ItemColors CColorTreeCtrl::ColorsOf(HTREEITEM item, UINT state, BOOL focus) const
{
    // Selected or drop-target items use the highlight colours while the tree has focus and button
    // face colours otherwise.
    if (state & (TVIS_SELECTED | TVIS_DROPHILITED))
        return focus ? ItemColors{::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT)}
                     : ItemColors{::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_3DFACE)};
    const COLORREF own = GetItemColor(item);
    return {own != kNoColor ? own : NormalTextColor(), GetBackColor()};
}

HFONT CColorTreeCtrl::CreateItemFont(HTREEITEM item, BOOL hot) const
{
    LOGFONT font{};
    if (!GetItemFont(item, &font)) {
        auto treeFont = reinterpret_cast<HGDIOBJ>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
        if (!treeFont)
            treeFont = ::GetStockObject(DEFAULT_GUI_FONT);
        ::GetObject(treeFont, sizeof font, &font);
    }
    if (GetItemBold(item))
        font.lfWeight = FW_BOLD;
    if (hot)
        font.lfUnderline = TRUE;
    // The caller owns the new font and must delete it.
    return ::CreateFontIndirect(&font);
}

void CColorTreeCtrl::DrawItem(CDC* dc, HTREEITEM item, BOOL focus)
{
    CRect rect;
    GetItemRect(item, &rect, TRUE);
    // Erases the label the system drew, whose font and width may differ.
    dc->FillSolidRect(&rect, GetBackColor());
    const UINT state = GetItemState(item, TVIS_SELECTED | TVIS_DROPHILITED);
    const ItemColors colors = ColorsOf(item, state, focus);
    const BOOL hot = IsHot(rect);
    if (hot)
        m_hotItem = item;
    HFONT font = CreateItemFont(item, hot);
    HGDIOBJ oldFont = dc->SelectObject(font);
    const CString text = GetItemText(item);
    const int width = dc->GetTextExtent(text).cx;
    // A bold or differently sized font can be wider than the rect the system measured; widening to
    // text width + 2 keeps the fill and focus rectangle around the whole label.
    if (rect.Width() < width)
        rect.right = rect.left + width + 2;
    dc->SetTextColor(colors.text);
    dc->SetBkColor(colors.back);
    dc->SetBkMode(TRANSPARENT);
    // The drop target's light text needs its dark ground as much as the selection's does.
    if (state & (TVIS_SELECTED | TVIS_DROPHILITED))
        dc->FillSolidRect(&rect, colors.back);
    CRect textRect = rect;
    textRect.left += 2;
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The caret item carries the focus while the tree has it.
    if (focus && item == GetSelectedItem() && !GetEditControl()) {
        dc->SetTextColor(NormalTextColor());
        dc->DrawFocusRect(&rect);
    }
    // The font is selected out before it is deleted.
    dc->SelectObject(oldFont);
    ::DeleteObject(font);
}
