/*
 * Extends the drag list box with owner-drawn rows that each hold an object pointer as item data.
 * While a drag runs, an inverted bar marks the gap where the row will land. A drag appends an
 * empty placeholder row with null data so that the gap below the last row can also be marked;
 * CancelDrag and Dropped remove it again. m_insertMark remembers which row's bar is currently
 * drawn, so the bar is always erased before rows change. DrawItemContent and CanMove are the
 * points where row drawing and move rules are decided.
 */
#include "controls/InsertDragListBox.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/HalftoneBrush.h"
#include "platform/ui/UiApi.h"

// A 50 % grey bar inverted: drawing the same bar again takes it away.
void InvertInsertionBar(CWnd& list, const CRect& row, int inset, int arm)
{
    CClientDC dc(&list);
    CRect client;
    list.GetClientRect(&client);
    // Clipped to the client area so that a bar at the edge does not draw outside the list.
    dc.IntersectClipRect(&client);
    CBrush halftone;
    CreateHalftoneBrush(halftone);
    CBrush* old = dc.SelectObject(&halftone);
    // The main bar spans y-2 to y+2 over the row's top edge, with blocks of width arm above and
    // below at each end. For example, inset 4 on a row 0..200 gives a bar from 4 to 196.
    const int left = row.left + inset, right = row.right - inset, y = row.top;
    dc.PatBlt(left, y - 2, right - left, 4, PATINVERT);
    dc.PatBlt(left, y - 6, arm, 4, PATINVERT);
    dc.PatBlt(left, y + 2, arm, 4, PATINVERT);
    dc.PatBlt(right - arm, y - 6, arm, 4, PATINVERT);
    dc.PatBlt(right - arm, y + 2, arm, 4, PATINVERT);
    dc.SelectObject(old);
}

void CInsertDragListBox::SetListFont(const LOGFONT& font)
{
    m_font.DeleteObject();
    m_extraFont.DeleteObject();
    m_font.CreateFontIndirect(&font);
    m_extraFont.CreateFontIndirect(&font);
    // Index 0 sets the height shared by all rows; without a window, MeasureItem supplies the
    // height later.
    if (m_hWnd)
        SetItemHeight(0, static_cast<UINT>(RowHeight()));
}

int CInsertDragListBox::RowHeight()
{
    CClientDC dc(this);
    CFont* old = m_font.m_hObject ? dc.SelectObject(&m_font) : nullptr;
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    if (old)
        dc.SelectObject(old);
    // The extra 2 pixels are the one-pixel margin that DrawItem deflates on each side; for
    // example, tmHeight 16 gives rows 18 tall.
    return static_cast<int>(metrics.tmHeight) + 2;
}

CObject* CInsertDragListBox::GetRecord(int row) const
{
    // Returns null for out-of-range rows and for the placeholder row.
    if (row < 0 || row >= GetCount())
        return nullptr;
    return reinterpret_cast<CObject*>(GetItemData(row));
}

int CInsertDragListBox::FindRecord(const CObject* record) const
{
    for (int row = 0; row < GetCount(); ++row)
        if (GetRecord(row) == record)
            return row;
    return -1;
}

int CInsertDragListBox::AddRecord(CObject* record)
{
    // The pointer is passed as the string; GetRecord reads it back as item data, which works only
    // while the list stores no strings.
    return AddString(reinterpret_cast<LPCTSTR>(record));
}

int CInsertDragListBox::InsertRecord(int row, CObject* record)
{
    return InsertString(row, reinterpret_cast<LPCTSTR>(record));
}

BOOL CInsertDragListBox::BeginDrag(CPoint)
{
    if (!m_dragEnabled)
        return FALSE;
    // The placeholder row gives the mouse a row below the last record, so the bar can mark the end
    // of the list.
    AddRecord(nullptr);
    m_insertMark = -1;
    return TRUE;
}

void CInsertDragListBox::CancelDrag(CPoint pt)
{
    // The bar is erased before the placeholder goes, while its row is still where it was drawn.
    DrawInsert(-1);
    RemovePlaceholder();
    CDragListBox::CancelDrag(pt);
}

void CInsertDragListBox::RemovePlaceholder()
{
    const int last = GetCount() - 1;
    // Only a trailing row with zero data is treated as the placeholder.
    if (last >= 0 && GetItemData(last) == 0)
        DeleteString(static_cast<UINT>(last));
}

// A row dropped below itself lands one place higher, since it leaves its own place first.
UINT CInsertDragListBox::Dragging(CPoint pt)
{
    const int target = ItemFromPt(pt, FALSE);
    DrawInsert(target);
    if (target < 0)
        return DL_STOPCURSOR;
    const int selected = GetCurSel();
    // A row moved down leaves its own place first, so for selected 2 and target 5 the check is
    // CanMove(2, 4).
    return CanMove(selected, target > selected ? target - 1 : target) ? DL_MOVECURSOR : DL_STOPCURSOR;
}

void CInsertDragListBox::Dropped(int srcIndex, CPoint pt)
{
    DrawInsert(-1);
    // The target is read while the placeholder still exists. With 5 records, dropping row 1 on the
    // placeholder gives target 5 and then newIndex 4, which is the end of the list.
    const int target = ItemFromPt(pt, TRUE);
    RemovePlaceholder();
    // Dropping a row on itself or on the row just below it leaves the order unchanged.
    if (srcIndex < 0 || target < 0 || target == srcIndex || target == srcIndex + 1)
        return;
    const int newIndex = target > srcIndex ? target - 1 : target;
    if (newIndex >= GetCount())
        return;
    if (CanMove(GetCurSel(), newIndex))
        Move(srcIndex, newIndex);
}

void CInsertDragListBox::DrawInsert(int index)
{
    // Redrawing the same mark would invert it away, so an unchanged index does nothing.
    if (index == m_insertMark)
        return;
    if (m_insertMark != -1)
        InvertMark(m_insertMark);
    m_insertMark = index;
    if (index != -1)
        InvertMark(index);
}

// A bar 4 pixels high over the row's top edge, 4 pixels in from both ends, with end marks.
void CInsertDragListBox::InvertMark(int index)
{
    CRect row;
    // GetItemRect fails for -1 or for an index past the end, and then nothing is drawn.
    if (GetItemRect(index, &row) == LB_ERR)
        return;
    InvertInsertionBar(*this, row, 4, 2);
}

void CInsertDragListBox::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    mis->itemHeight = static_cast<UINT>(RowHeight());
}

void CInsertDragListBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    const int row = static_cast<int>(dis->itemID);
    if (row < 0 || row >= GetCount())
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rect = dis->rcItem;
    const BOOL selected = (dis->itemState & ODS_SELECTED) != 0;
    // When a row only loses its selection, a window-coloured frame covers its old focus rectangle.
    if ((dis->itemAction & ODA_SELECT) && !selected) {
        CBrush window(::GetSysColor(COLOR_WINDOW));
        dc->FrameRect(&rect, &window);
    }
    if (dis->itemAction & ODA_DRAWENTIRE) {
        dc->FillSolidRect(&rect, ::GetSysColor(COLOR_WINDOW));
        CFont* oldFont = m_font.m_hObject ? dc->SelectObject(&m_font) : nullptr;
        const COLORREF oldColour = dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        // The placeholder row, which has no record, gets only the background.
        if (CObject* record = GetRecord(row)) {
            CRect content = rect;
            content.DeflateRect(1, 1);
            DrawItemContent(dc, content, record);
        }
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldColour);
        if (oldFont)
            dc->SelectObject(oldFont);
    }
    // The focus rectangle goes on a selected row after a full draw or a change of selection.
    if (selected && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        dc->DrawFocusRect(&rect);
}

void CInsertDragListBox::DrawItemContent(CDC*, const CRect&, CObject*) { }

BOOL CInsertDragListBox::CanMove(int, int)
{
    return TRUE;
}

void CInsertDragListBox::Move(int from, int to)
{
    // The record is read before its row is deleted; `to` is already an index in the shortened
    // list, and the selection follows the moved row.
    CObject* record = GetRecord(from);
    DeleteString(static_cast<UINT>(from));
    SetCurSel(InsertRecord(to, record));
}
