/*
 * Draws and drives the two-column property grid. Each row's item data is passed to the owning
 * dialog, which supplies the name, the value text, the colour swatch and the row button that the
 * row draws. The splitter position lives in the file-scope g_nameWidth, which every instance
 * shares. g_userPlaced stops the automatic widening once the user grabs the splitter. A splitter
 * drag runs from OnLButtonDown, which captures the mouse, through OnMouseMove, which clamps the
 * width, to OnLButtonUp or OnKillFocus, which release it. Keys and clicks set flags on the dialog
 * (m_suppressEdit, m_rightZone, m_tabPending) before the list box's default handling runs.
 */
#include "controls/PropListWnd.h"

#include "controls/PropertiesDlg.h"
#include "objects/ViewSettings.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/EditBoxKeys.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Pixels from the list's left edge to the splitter, shared by every Properties dialog of
// the run; 0 until first set.
int g_nameWidth = 0;
// Whether the user placed the splitter in this run; until then the column widens to show names.
BOOL g_userPlaced = FALSE;

// The first width of a run is at least 120 pixels, less 50 while dragging and less 30 when a
// property host window is set, so a drag inside the pane can go down to 40.
constexpr int FirstMinimum = 120;
constexpr int DragAllowance = 50;
constexpr int PaneAllowance = 30;
// Room around a name: the text starts 2 pixels in and the splitter line takes 2.
constexpr int NamePadding = 6;

// Keys that move the selection; StartsEdit rejects them, and OnKeyDown sets m_suppressEdit for
// them instead.
BOOL IsNavigationKey(UINT key)
{
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: return TRUE;
    default: return FALSE;
    }
}

// A key that opens the row's editor and goes to it.
BOOL StartsEdit(UINT key)
{
    // GetKeyState is negative while Ctrl is down, so Ctrl+C does not start an edit, while a plain
    // 'A' does; Shift alone and Tab never start one.
    return !IsNavigationKey(key) && ::GetKeyState(VK_CONTROL) >= 0 && key != VK_SHIFT && key != VK_TAB;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropListWnd, CListBox)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_GETDLGCODE()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CPropListWnd::GetNameWidth()
{
    // The width is static, so every grid of the run shares one splitter position.
    return g_nameWidth;
}

void CPropListWnd::SetProgramNameWidth(int width)
{
    // A width of 0 puts the column back on automatic: the next SetNameWidth derives it again and
    // FitNameWidth may widen it.
    g_nameWidth = width;
    g_userPlaced = width != 0;
}

int CPropListWnd::WidestName()
{
    // Measures with the list's own font selected into a client DC, then restores the previous
    // font.
    CClientDC dc(this);
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const CString name = m_dialog->GetPropertyName(static_cast<INT_PTR>(GetItemData(i)));
        widest = std::max(widest, dc.GetTextExtent(name).cx);
    }
    if (old)
        dc.SelectObject(old);
    // A widest name of 100 pixels gives 106.
    return widest + NamePadding;
}

// A name cut at the splitter can't be read, so until the user places the splitter the column
// widens to the longest name shown while the values keep two fifths of the list.
void CPropListWnd::FitNameWidth()
{
    // Once the user has dragged the splitter, the width is never widened automatically again.
    if (g_userPlaced || GetCount() == 0 || !m_dialog)
        return;
    // The first call seeds the width at two fifths of the client width, so that the max below has
    // a base.
    if (g_nameWidth == 0)
        SetNameWidth(-1);
    // The column never narrows here, and a long name may widen it only up to three fifths of the
    // client. With a client width of 300 and a current width of 120: a widest name of 150 gives
    // 150, one of 250 gives 180, and a current width of 200 stays at 200.
    const int fitted = std::max(g_nameWidth, std::min(WidestName(), 3 * GetClientWidth() / 5));
    const int width = ClampNameWidth(fitted, m_margin);
    if (width == g_nameWidth)
        return;
    g_nameWidth = width;
    Invalidate();
}

int CPropListWnd::GetRowHeight() const
{
    // Uses the same font selection as WidestName, so the row height and the name widths follow the
    // font the list actually uses.
    CClientDC dc(const_cast<CPropListWnd*>(this));
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(const_cast<CPropListWnd*>(this)->SendMessage(WM_GETFONT)));
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    if (old)
        dc.SelectObject(old);
    // The extra pixel holds the grid line that DrawItem paints at row.bottom - 1. A 13-pixel font
    // with margin 1 gives 16.
    return metrics.tmHeight + 2 * m_margin + 1;
}

int CPropListWnd::GetClientWidth() const
{
    CRect client;
    GetClientRect(&client);
    return client.Width() - 4;
}

int CPropListWnd::ClampNameWidth(int width, int margin)
{
    // The value column always keeps room for the row button: a client rectangle 300 wide gives
    // GetClientWidth 296, so the name width is at most 280.
    width = std::min(width, GetClientWidth() - ButtonWidth);
    // The minimum applies only while no width has been set in this run; after that, a drag may go
    // below it.
    if (g_nameWidth == 0) {
        const BOOL inPane = GetViewSettings().m_propertyHostWnd != nullptr;
        width = std::max(width, FirstMinimum - (m_dragging ? DragAllowance : 0) - (inPane ? PaneAllowance : 0));
    }
    // Stores the margin as a side effect; every caller here passes m_margin back in.
    m_margin = margin;
    return width;
}

BOOL CPropListWnd::SetNameWidth(int referenceWidth)
{
    if (referenceWidth == -1)
        referenceWidth = GetClientWidth();
    // Once set, the width is kept but clamped again, so shrinking the window can narrow it. With
    // no width set and GetClientWidth 296, 2*296/5 = 118, which the minimum raises to 120.
    const int wanted = g_nameWidth != 0 ? g_nameWidth : 2 * referenceWidth / 5;
    const int width = ClampNameWidth(wanted, m_margin);
    const BOOL changed = width != g_nameWidth;
    g_nameWidth = width;
    return changed;
}

void CPropListWnd::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    // Every row gets the same height, which OnEraseBkgnd relies on when it uses the first row's
    // height for all of them.
    mis->itemHeight = static_cast<UINT>(GetRowHeight());
    SetNameWidth(-1);
}

int CPropListWnd::CompareItem(LPCOMPAREITEMSTRUCT cis)
{
    const auto a = static_cast<INT_PTR>(cis->itemData1);
    const auto b = static_cast<INT_PTR>(cis->itemData2);
    // Without sorting, rows keep the order of their item data, which is the order they were added;
    // with sorting, they are ordered by name, ignoring case.
    if (!CPropertiesDlg::GetSortFlag() || !m_dialog)
        return a < b ? -1 : (a > b ? 1 : 0);
    const int order = m_dialog->GetPropertyName(a).CompareNoCase(m_dialog->GetPropertyName(b));
    // The list box expects -1, 0 or 1, so the comparison result is reduced to its sign.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void CPropListWnd::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // The itemID is negative for a focus rectangle drawn on an empty list.
    if (GetCount() == 0 || static_cast<int>(dis->itemID) < 0 || !m_dialog)
        return;
    const auto data = static_cast<INT_PTR>(dis->itemData);
    // Painting the row would draw over the open editor that sits on it, so the editor is repainted
    // too.
    if (data == m_trackedRow)
        if (CWnd* editor = m_dialog->GetFocusControl())
            editor->Invalidate();
    CDC* dc = CDC::FromHandle(dis->hDC);
    const CRect row(dis->rcItem);
    const BOOL selected = (dis->itemState & ODS_SELECTED) != 0;
    // The cells leave a 2-pixel splitter strip centred on g_nameWidth and a 1-pixel line at the
    // bottom, both painted in the button face colour.
    const CRect name(row.left, row.top, g_nameWidth - 1, row.bottom - 1);
    const CRect value(g_nameWidth + 1, row.top, row.right, row.bottom - 1);
    const COLORREF grid = GetSysColor(COLOR_BTNFACE);
    dc->FillSolidRect(g_nameWidth - 1, row.top, 2, row.Height(), grid);
    dc->FillSolidRect(row.left, row.bottom - 1, row.Width(), 1, grid);
    // Only the name cell shows the selection highlight; the value cell is always drawn in the
    // window colour.
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    dc->FillSolidRect(&name, back);
    dc->FillSolidRect(&value, GetSysColor(COLOR_WINDOW));
    dc->SetBkMode(TRANSPARENT);
    const BOOL enabled = m_dialog->IsPropertyEnabled(data);
    dc->SetTextColor(GetSysColor(!enabled ? COLOR_GRAYTEXT : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
    DrawNameCell(dc, name, data, selected);
    dc->SetTextColor(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawValueCell(dc, value, data, selected);
    // A disabled row's value gets a grey frame as well as grey text.
    if (!enabled) {
        CBrush frame(GetSysColor(COLOR_GRAYTEXT));
        dc->FrameRect(&value, &frame);
    }
}

void CPropListWnd::DrawNameCell(CDC* dc, const CRect& cell, INT_PTR data, BOOL selected)
{
    // The dialog's IsScriptEmpty picks the rows whose names are drawn in blue; a selected row
    // keeps its highlight text colour.
    if (m_dialog->IsScriptEmpty(data) && !selected)
        dc->SetTextColor(RGB(0, 0, 255));
    CRect text = cell;
    text.left += 2;
    dc->DrawText(m_dialog->GetPropertyName(data), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CPropListWnd::DrawValueCell(CDC* dc, const CRect& cell, INT_PTR data, BOOL selected)
{
    CRect text = cell;
    text.left += 2;
    // DrawColourCell returns the width it used, so the value text starts after the swatch.
    text.left += m_dialog->DrawColourCell(dc, data, text, selected);
    m_dialog->DrawValueText(dc, data, text);
    // The row button is drawn only on the selected row.
    if (selected)
        m_dialog->DrawRowButton(dc, data, cell);
}

void CPropListWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    SetFocus();
    // Clearing m_tabPending lets the next plain Tab release open an editor (see OnKeyUp).
    if (m_dialog)
        m_dialog->m_tabPending = FALSE;
    CListBox::OnHScroll(code, pos, bar);
}

// Taking the focus ends an open editor with its text, as a click on the list does; the rows move
// only then, so that no editor stays over a row it does not belong to.
void CPropListWnd::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    SetFocus();
    if (m_dialog)
        m_dialog->m_tabPending = FALSE;
    // Checked after SetFocus has run, so the list scrolls only when no row is tracked any more.
    if (m_trackedRow < 0)
        CListBox::OnVScroll(code, pos, bar);
}

// The wheel takes the focus only from an open editor: turned over the list, it leaves the keys
// where they are.
BOOL CPropListWnd::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (m_trackedRow >= 0)
        SetFocus();
    // With an editor still tracked, the wheel is swallowed and the list does not scroll.
    return m_trackedRow < 0 ? CListBox::OnMouseWheel(flags, delta, point) : TRUE;
}

UINT CPropListWnd::OnGetDlgCode()
{
    // For a key, the lParam of WM_GETDLGCODE points to the MSG being checked; it is null
    // otherwise.
    const MSG* key = KeyOfDialogCode(GetCurrentMessage()->lParam);
    // Escape and Enter stay the dialog's.
    const bool ours = m_dialog && key && key->message == WM_KEYDOWN && key->wParam != VK_ESCAPE &&
                      key->wParam != VK_RETURN && StartsEdit(static_cast<UINT>(key->wParam));
    // Adds DLGC_WANTMESSAGE to the list box's default code only for key downs that would start an
    // edit.
    return static_cast<UINT>(Default()) | (ours ? DLGC_WANTMESSAGE : 0);
}

void CPropListWnd::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (m_dialog) {
        if (IsNavigationKey(key)) {
            // The flag holds while the base handler moves the selection below, and is cleared
            // right after.
            m_dialog->m_suppressEdit = TRUE;
        } else if (StartsEdit(key) && !m_dialog->GetFocusControl()) {
            // Opens the editor and notes that the coming WM_CHAR replaces the value; the key
            // itself goes to the dialog as well.
            m_dialog->BeginEdit(TRUE, TRUE);
            m_editorOpenedByKey = TRUE;
            m_dialog->OnEditorKey(key);
        }
    }
    CListBox::OnKeyDown(key, repeat, flags);
    if (m_dialog)
        m_dialog->m_suppressEdit = m_dialog->m_rightZone = FALSE;
}

void CPropListWnd::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // A plain Tab released on the list opens the current row's editor unless a pending Tab is
    // being consumed; m_tabPending is cleared in any case.
    if (m_dialog && key == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0 &&
        !m_dialog->m_tabPending)
        m_dialog->BeginEdit(TRUE);
    if (m_dialog)
        m_dialog->m_tabPending = FALSE;
    CListBox::OnKeyUp(key, repeat, flags);
}

// A typed character goes on into the editor it opened, replacing the value; characters typed
// before the editor took the keys follow it there.
void CPropListWnd::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // A selection of -1, or one scrolled above the top row, gets no editor, and the character goes
    // to the list box.
    CWnd* editor = m_dialog && GetCurSel() >= GetTopIndex() ? m_dialog->GetFocusControl() : nullptr;
    if (!editor) {
        CListBox::OnChar(ch, repeat, flags);
        return;
    }
    // Ctrl+Backspace's character types nothing.
    if (ch < ' ' || ch == 0x7F)
        return;
    // std::exchange clears the flag, so only the first character after a key-opened edit selects
    // all and replaces the text; later ones append.
    if (std::exchange(m_editorOpenedByKey, FALSE))
        editor->SendMessage(EM_SETSEL, 0, -1);
    editor->SendMessage(WM_CHAR, ch, 0);
}

BOOL CPropListWnd::IsOnSplitter(int x) const
{
    // The hit zone spans 3 pixels on each side: with a width of 120, x from 117 to 123 grabs the
    // splitter.
    return std::abs(g_nameWidth - x) < 4;
}

void CPropListWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (IsOnSplitter(point.x)) {
        m_dragging = TRUE;
        // The placement counts as the user's from the press on, so FitNameWidth stops widening
        // even if the mouse never moves.
        g_userPlaced = TRUE;
        SetFocus();
        // With the capture, moves and the release outside the list still reach it.
        SetCapture();
        return;
    }
    if (m_dialog) {
        // A click in the name column left of g_nameWidth - m_margin - 2 (117 for a width of 120
        // with margin 1) sets m_suppressEdit; a click in the last ButtonWidth pixels sets
        // m_rightZone.
        m_dialog->m_suppressEdit = point.x <= g_nameWidth - m_margin - 2;
        m_dialog->m_rightZone = point.x > GetClientWidth() - ButtonWidth;
    }
    CListBox::OnLButtonDown(flags, point);
}

void CPropListWnd::OnRButtonDown(UINT flags, CPoint point)
{
    // Right clicks are ignored during a drag; otherwise the point is converted to the dialog's
    // client coordinates and posted to it.
    if (m_dragging || !m_dialog)
        return;
    ClientToScreen(&point);
    m_dialog->ScreenToClient(&point);
    m_dialog->PostMessage(WM_RBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CPropListWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragging) {
        CListBox::OnMouseMove(flags, point);
        return;
    }
    // The width follows the mouse x within ClampNameWidth's limits, and repaints only when it
    // changes.
    const int width = ClampNameWidth(point.x, m_margin);
    if (width != g_nameWidth) {
        g_nameWidth = width;
        Invalidate();
    }
}

void CPropListWnd::EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = FALSE;
    // The capture is released only while this list holds it, so a capture already taken elsewhere
    // is left alone.
    if (GetCapture() == this)
        ReleaseCapture();
}

void CPropListWnd::OnLButtonUp(UINT flags, CPoint point)
{
    EndDrag();
    CListBox::OnLButtonUp(flags, point);
}

void CPropListWnd::OnKillFocus(CWnd* next)
{
    // Losing the focus ends a drag, so the list is never left dragging without a button up.
    EndDrag();
    CListBox::OnKillFocus(next);
}

void CPropListWnd::OnSize(UINT type, int cx, int cy)
{
    CListBox::OnSize(type, cx, cy);
    // The width is clamped to the new size first; FitNameWidth can then widen it while the user
    // hasn't placed it.
    if (SetNameWidth(-1))
        Invalidate();
    FitNameWidth();
}

BOOL CPropListWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    // The sizing cursor shows for the whole drag as well as over the splitter.
    if (m_dragging || IsOnSplitter(point.x)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return CListBox::OnSetCursor(wnd, hitTest, message);
}

BOOL CPropListWnd::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const int rows = GetCount();
    // The rows' height runs from the top index down; only the empty space below the last row is
    // filled, since DrawItem paints every row. With 5 rows of 16 pixels from the top and a client
    // height of 200, the fill covers 80 to 200.
    const int below = rows > 0 ? (rows - GetTopIndex()) * GetItemHeight(0) : 0;
    if (below < client.bottom)
        dc->FillSolidRect(client.left, below, client.Width(), client.bottom - below, GetSysColor(COLOR_WINDOW));
    // Returning TRUE stops the default erase, which would flash over the rows.
    return TRUE;
}
