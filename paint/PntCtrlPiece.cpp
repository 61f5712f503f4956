// The selection: rubber band and handles, lifting the area into the floating piece, moving
// or copying it, and placing the text of the text tool.
#include "paint/PntCtrl.h"
#include "paint/PntTracker.h"

#include "platform/gdi/Dc.h"

// The old frame is invalidated before the rectangle changes so that its place gets repainted. The
// normalized rectangle always has left <= right and top <= bottom. A live change redraws the
// preview from the backup. A piece also gets its source hole erased again if it is being cut. Text
// is drawn only when there is some.
void CPntCtrl::SetSelectionRect(const CRect& rect, BOOL live)
{
    if (m_bSelectionShown && m_hWnd)
        Invalidate(FALSE);
    m_rcSelection = rect;
    m_rcSelection.NormalizeRect();
    if (!live)
        return;
    if (m_nMode == ModePasted) {
        RestoreFromBackup(FALSE);
        if (m_bCutOnMove)
            EraseArea(&m_rcPieceSource, FALSE);
        DrawPieceAt(m_rcSelection);
    } else if (m_nMode == ModeText && !m_strText.IsEmpty()) {
        RestoreFromBackup(FALSE);
        DrawTextAt(m_rcSelection);
    }
}

// A click in the middle drags what is already selected. Any other hit ends the active text. The
// frame is hidden and painted away before tracking starts.
BOOL CPntCtrl::TrackSelection(CPntTracker& tracker)
{
    const int hit = tracker.GetHit();
    if (hit != CRectTracker::hitMiddle)
        m_bTextActive = FALSE;
    m_bSelectionShown = FALSE;
    RedrawNow();
    if (hit == CRectTracker::hitMiddle)
        return MovePiece(tracker);
    // Clicking outside starts a new rubber band, while a handle resizes the current rectangle. The
    // area is lifted only when tracking succeeds.
    const BOOL tracked = hit == CRectTracker::hitNothing ? tracker.TrackRubberBand(TRUE) : tracker.Track(FALSE);
    m_bSelectionShown = TRUE;
    if (!tracked)
        return FALSE;
    return LiftPiece(tracker.GetImageRect());
}

// The selection is shown and the source rectangle recorded before the piece is created. The result
// is TRUE whether or not the piece bitmap could be made.
BOOL CPntCtrl::LiftPiece(const CRect& rect)
{
    m_rcPieceSource = rect;
    m_bSelectionShown = TRUE;
    if (!m_Piece.Create(rect.Width(), rect.Height(), 1, m_Image.GetBitCount(), nullptr, m_Image.GetLogPalette()))
        return TRUE;
    CDC* into = m_Piece.GetMemoryDC(nullptr, FALSE);
    const POINT origin = rect.TopLeft();
    const SIZE size = rect.Size();
    // The area starting at origin, of the given size, is copied onto the top-left corner of the
    // piece.
    if (into)
        m_Image.Draw(into, 0, 0, &origin, &size);
    m_Piece.ReleaseMemoryDC();
    return TRUE;
}

// Without Ctrl the piece leaves an erased hole behind; with Ctrl it is a copy. A piece
// dropped before is taken back up first.
BOOL CPntCtrl::MovePiece(CPntTracker& tracker)
{
    // A piece dropped before is undone first, keeping the selection, and the cut choice of its
    // first drag stays. Otherwise the high bit of GetKeyState, set while Ctrl is down, makes the
    // value negative. So a value of zero or more, with Ctrl up, means cut.
    if (m_bTextActive)
        UndoStep(TRUE);
    else
        m_bCutOnMove = ::GetKeyState(VK_CONTROL) >= 0;
    const int mode = m_nMode;
    m_nMode = ModePasted;
    m_bDragging = TRUE;
    // The backup is taken before the piece is drawn, so restoring it later removes the preview.
    if (TakeDragBackup()) {
        if (m_bCutOnMove)
            EraseArea(&m_rcPieceSource, FALSE);
        DrawPieceAt(m_rcSelection);
    }
    BOOL tracked = tracker.Track(FALSE);
    // A cancelled track keeps the piece where it was and still counts as tracked, so it is dropped
    // in place.
    if (!tracked) {
        tracker.m_rect = m_rcSelection;
        tracked = TRUE;
    }
    m_bDragging = FALSE;
    // The backup removes the preview. The undo copy is taken only then, so undoing returns the
    // canvas as it was before this drop. Drawing happens only while the mode is still ModePasted.
    const BOOL restored = RestoreFromBackup(TRUE);
    if (restored && m_nMode == ModePasted) {
        PushUndo();
        if (m_bCutOnMove)
            EraseArea(&m_rcPieceSource, FALSE);
        DrawPieceAt(tracker.GetImageRect());
        SetModified(TRUE);
    }
    // Marks the drop, so a next drag in the middle first undoes it.
    m_bTextActive = TRUE;
    m_nMode = mode;
    m_bSelectionShown = TRUE;
    return restored && tracked;
}

void CPntCtrl::DrawPieceAt(const CRect& rect)
{
    if (!m_Piece.GetSafeHandle())
        return;
    const int w = m_Piece.GetWidth(), h = m_Piece.GetHeight();
    // A rectangle starting at or left of zero aligns the piece to its right edge. For example,
    // left 0, right 40 and width 30 gives x = 10. The same rule holds for y.
    const int x = rect.left <= 0 ? rect.right - w : rect.left;
    const int y = rect.top <= 0 ? rect.bottom - h : rect.top;
    CDC* into = m_Image.GetMemoryDC(nullptr, FALSE);
    if (into) {
        if (DrawsTransparent())
            m_Piece.DrawTransparent(into, x, y, m_crTransparent);
        else
            m_Piece.Draw(into, x, y);
    }
    m_Image.ReleaseMemoryDC();
    RedrawNow();
}

BOOL CPntCtrl::DrawTextAt(const CRect& rect)
{
    return m_Image.DrawText(m_strText, rect, m_nTextFormat, m_crForeground, &m_Font);
}

// Clicking outside ends the active text. Active text that is not empty is undone so that it can be
// drawn again at the new place. Otherwise the text bar is cleared and shown for new text.
BOOL CPntCtrl::PlaceText(CPntTracker& tracker)
{
    const int hit = tracker.GetHit();
    if (hit == CRectTracker::hitNothing)
        m_bTextActive = FALSE;
    if (m_bTextActive && !m_strText.IsEmpty()) {
        UndoStep(TRUE);
    } else {
        m_strText.Empty();
        ClearTextBar();
        if (m_TextBar)
            m_TextBar->Show();
    }
    const bool hasText = !m_strText.IsEmpty();
    // A preview of the text at the current selection is drawn over a fresh backup.
    if (hasText && TakeDragBackup())
        DrawTextAt(m_rcSelection);
    m_bSelectionShown = FALSE;
    RedrawNow();
    BOOL ok = hit == CRectTracker::hitNothing ? tracker.TrackRubberBand(TRUE) : tracker.Track(FALSE);
    // Restoring the backup removes the preview. If it fails, the whole step fails.
    if (hasText && !RestoreFromBackup(TRUE))
        ok = FALSE;
    // The undo copy comes before the final drawing, so Undo takes just this placement back.
    if (ok && hasText) {
        PushUndo();
        DrawTextAt(tracker.GetImageRect());
        SetModified(TRUE);
        RedrawNow();
    }
    m_bSelectionShown = TRUE;
    m_bTextActive = TRUE;
    return ok;
}
