/*
 * A list box whose rows the user reorders by dragging with the left button. A press on a row
 * stores it in m_dragFrom and captures the mouse; each move calls Dragging to draw an insertion
 * mark and choose the cursor. Releasing the button calls Dropped to move the row, while losing
 * capture or pressing Esc calls CancelDrag. endDrag clears m_dragFrom and releases capture before
 * either call. The overridable BeginDrag, Dragging, Dropped and CancelDrag all take screen points.
 */
#include "platform/ui/DragListBox.h"

#include "platform/gdi/Dc.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDragListBox, CListBox)

BEGIN_MESSAGE_MAP(CDragListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

int CDragListBox::ItemFromPt(CPoint pt, BOOL autoScroll) const
{
    CPoint client = pt;
    ScreenToClient(&client);
    // With autoScroll, a point above the top edge scrolls up one row per call, so holding the
    // mouse there keeps scrolling.
    if (autoScroll && client.y < 0 && GetTopIndex() > 0)
        const_cast<CDragListBox*>(this)->SetTopIndex(GetTopIndex() - 1);
    return RowAtScreenPoint(pt);
}

BOOL CDragListBox::BeginDrag(CPoint) { return TRUE; }

void CDragListBox::CancelDrag(CPoint) { DrawInsert(-1); }

UINT CDragListBox::Dragging(CPoint pt)
{
    int index = ItemFromPt(pt);
    DrawInsert(index);
    return index >= 0 ? DL_MOVECURSOR : DL_STOPCURSOR;
}

void CDragListBox::Dropped(int srcIndex, CPoint pt)
{
    DrawInsert(-1);
    int dest = ItemFromPt(pt, FALSE);
    // dest is the row the dragged row goes before. Dropping it onto itself or onto the next row
    // would leave the order unchanged, so those cases are ignored, as is a point over no row.
    if (srcIndex < 0 || srcIndex >= GetCount() || dest < 0 || dest == srcIndex || dest == srcIndex + 1)
        return;
    int length = GetTextLen(srcIndex);
    // Extra room for a pointer-sized value, since a list without strings hands back its item data
    // rather than text.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + sizeof(ULONG_PTR) + 1);
    GetText(srcIndex, text.data());
    DWORD_PTR data = GetItemData(srcIndex);
    bool strings = !(GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (GetStyle() & LBS_HASSTRINGS);
    DeleteString(static_cast<UINT>(srcIndex));
    // Deleting the source moves later rows up by one: moving row 1 before row 4 inserts at 3.
    if (srcIndex < dest)
        --dest;
    // An owner-drawn list without strings gets its item data back as the inserted value.
    dest = InsertString(dest, strings ? text.data() : reinterpret_cast<LPCTSTR>(data));
    SetItemData(dest, data);
    // A list of several selections has no current row to set: the moved row becomes the only
    // selected one and takes the caret, which such a list reads as its current row.
    if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        SetSel(-1, FALSE);
        SetSel(dest, TRUE);
        SetCaretIndex(dest);
    } else {
        SetCurSel(dest);
    }
}

void CDragListBox::DrawInsert(int index)
{
    // Only a change of row redraws: the whole list is repainted to wipe the old mark before the
    // new one is drawn.
    if (index == m_nLast)
        return;
    if (m_nLast >= 0)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    m_nLast = index;
    if (index >= 0)
        drawMark(index);
}

// A line over the top edge of the row the dragged row would go before.
void CDragListBox::drawMark(int index)
{
    CRect row;
    if (GetItemRect(index, &row) == LB_ERR)
        return;
    CDC* dc = GetDC();
    if (!dc)
        return;
    // A 2-pixel line along the row's top edge, plus a 2-by-6 tick at its left end that starts 2
    // pixels above the edge.
    dc->FillSolidRect(row.left, row.top, row.Width(), 2, ::GetSysColor(COLOR_WINDOWTEXT));
    dc->FillSolidRect(row.left, row.top - 2, 2, 6, ::GetSysColor(COLOR_WINDOWTEXT));
    ReleaseDC(dc);
}

void CDragListBox::OnLButtonDown(UINT, CPoint point)
{
    // The list box's own press handling runs first, so the row is selected as usual before any
    // drag begins.
    Default();
    CPoint screen = point;
    ClientToScreen(&screen);
    int row = ItemFromPt(screen, FALSE);
    if (row < 0 || !BeginDrag(screen))
        return;
    m_dragFrom = row;
    SetCapture();
}

void CDragListBox::OnMouseMove(UINT, CPoint point)
{
    if (m_dragFrom < 0) {
        Default();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    UINT cursor = Dragging(screen);
    ::SetCursor(::LoadCursor(nullptr, cursor == DL_STOPCURSOR ? IDC_NO : IDC_ARROW));
}

void CDragListBox::OnLButtonUp(UINT, CPoint point)
{
    if (m_dragFrom < 0) {
        Default();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    endDrag(screen, true);
}

// Capture taken by another window cancels the drag at the cursor's current position.
void CDragListBox::OnCaptureChanged(CWnd*)
{
    if (m_dragFrom >= 0) {
        CPoint screen;
        ::GetCursorPos(&screen);
        endDrag(screen, false);
    }
}

void CDragListBox::endDrag(CPoint screenPt, bool drop)
{
    int from = m_dragFrom;
    // m_dragFrom is cleared before capture is released, so the capture change this causes finds no
    // drag running and does not cancel a drop.
    m_dragFrom = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (drop)
        Dropped(from, screenPt);
    else
        CancelDrag(screenPt);
}

BOOL CDragListBox::PreTranslateMessage(MSG* msg)
{
    // Esc during a drag is taken before the list sees it and cancels the drag.
    if (m_dragFrom >= 0 && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        CPoint screen;
        ::GetCursorPos(&screen);
        endDrag(screen, false);
        return TRUE;
    }
    return CListBox::PreTranslateMessage(msg);
}
