// Undo copies of the whole picture, erasing, and the clipboard.
#include "paint/PntCtrl.h"

#include "imaging/PictureLimit.h"
#include "platform/ole/Clipboard.h"

#include <algorithm>

// A new step discards every redo entry after the current position, even when the copy then fails.
// At the limit the oldest entries go first. With a limit of 3 and 3 entries, one is popped and the
// new copy makes 3 again.
void CPntCtrl::PushUndo()
{
    if (m_pUndoPos != m_UndoList.end()) {
        m_UndoList.erase(m_pUndoPos, m_UndoList.end());
        m_pUndoPos = m_UndoList.end();
    }
    auto copy = std::make_unique<CDIBSection>();
    if (!HasImage() || !copy->Copy(m_Image))
        return;
    // The empty check stops the loop when the limit is zero or less. In that case the list ends
    // with the single new copy.
    while (static_cast<int>(m_UndoList.size()) >= m_nUndoLimit && !m_UndoList.empty())
        m_UndoList.pop_front();
    m_UndoList.push_back(std::move(copy));
}

void CPntCtrl::RestoreCanvas(const CDIBSection& copy)
{
    m_Image.Copy(copy);
    NotifyImageChanged();
}

// In text mode the text bar is cleared as well. Internal undo steps skip this.
void CPntCtrl::Undo()
{
    if (m_nMode == ModeText)
        ClearTextBar();
    UndoStep(FALSE);
}

// Placing text and moving a piece take their last drop back without touching the text bar,
// whose edit is what the user is typing.
void CPntCtrl::UndoStep(BOOL keepSelection)
{
    // Saved before the canvas changes, so keepSelection can put it back.
    const CRect selection = m_rcSelection;
    if (m_UndoList.empty())
        return;
    // The first undo from the live state stores the current picture at the end so Redo can return
    // to it. For example, [A,B] with the position at end becomes [A,B,C] with the position on C,
    // then steps back to B.
    if (m_pUndoPos == m_UndoList.end()) {
        auto current = std::make_unique<CDIBSection>();
        if (!current->Copy(m_Image))
            return;
        m_UndoList.push_back(std::move(current));
        m_pUndoPos = std::prev(m_UndoList.end());
    }
    // Nothing older is left to step back to.
    if (m_pUndoPos == m_UndoList.begin())
        return;
    --m_pUndoPos;
    RestoreCanvas(**m_pUndoPos);
    if (keepSelection)
        m_rcSelection = selection;
    else
        ResetSelection();
    if (m_hWnd)
        Invalidate(FALSE);
}

void CPntCtrl::Redo()
{
    if (!CanRedo())
        return;
    // The position always marks the entry now shown. Moving forward shows the next one.
    ++m_pUndoPos;
    RestoreCanvas(**m_pUndoPos);
    if (m_hWnd)
        Invalidate(FALSE);
}

// This is also TRUE when the position is at end, because UndoStep first stores the live picture.
BOOL CPntCtrl::CanUndo() const { return !m_UndoList.empty() && m_pUndoPos != m_UndoList.begin(); }

BOOL CPntCtrl::CanRedo() const
{
    // Redo needs an entry after the one shown. At end, no entry is shown yet.
    return !m_UndoList.empty() && m_pUndoPos != m_UndoList.end() && std::next(m_pUndoPos) != m_UndoList.end();
}

void CPntCtrl::ClearUndo()
{
    m_UndoList.clear();
    m_pUndoPos = m_UndoList.end();
}

// Marking the picture as not modified throws away the whole undo history.
void CPntCtrl::SetModified(BOOL modified)
{
    if (modified)
        NotifyImageChanged();
    else
        ClearUndo();
}

// A null rectangle erases the selection, filled with EraseColour. When the fill fails with undo,
// Undo steps back to the copy just pushed.
BOOL CPntCtrl::EraseArea(const CRect* rect, BOOL withUndo)
{
    if (!HasImage())
        return FALSE;
    const CRect area = rect ? *rect : m_rcSelection;
    if (withUndo)
        PushUndo();
    if (!m_Image.FillRect(area, EraseColour())) {
        if (withUndo)
            Undo();
        return FALSE;
    }
    if (withUndo)
        SetModified(TRUE);
    if (m_hWnd)
        Invalidate(FALSE);
    return TRUE;
}

// In text mode the text bar copies its edit. Otherwise only the selected area of the picture goes
// to the clipboard.
BOOL CPntCtrl::Copy()
{
    if (m_nMode == ModeText && m_TextBar) {
        m_TextBar->Copy();
        return TRUE;
    }
    return HasImage() && m_Image.CopyToClipboard(&m_rcSelection);
}

// Refused while a piece is being dragged. The area is erased, with an undo step, only after the
// copy succeeded.
BOOL CPntCtrl::Cut()
{
    if (m_bDragging)
        return FALSE;
    if (m_nMode == ModeText && m_TextBar) {
        m_TextBar->Cut();
        return TRUE;
    }
    return Copy() && EraseArea(nullptr, TRUE);
}

BOOL CPntCtrl::CanCopy() const
{
    if (!HasImage())
        return FALSE;
    if (m_nMode == ModeText)
        return TRUE;
    // Other tools need a selection that is not empty, either because the tool is select or because
    // a selection shows.
    return (m_nMode == ModeSelect || m_bSelectionShown) && !m_rcSelection.IsRectEmpty();
}

BOOL CPntCtrl::CanPaste() const
{
    if (m_nMode == ModeText)
        return m_TextBar ? m_TextBar->CanPaste() : ::IsClipboardFormatAvailable(CF_TEXT);
    return CDIBSection::CanPaste() != 0;
}

// Pasting needs a selection to land at and a readable clipboard picture within the size limit. The
// piece is made at the target size, and the clipboard picture is pasted over the whole piece.
BOOL CPntCtrl::Paste()
{
    if (m_bDragging)
        return FALSE;
    if (m_nMode == ModeText && m_TextBar) {
        m_TextBar->Paste();
        return TRUE;
    }
    if (m_rcSelection.IsRectEmpty() || !HasImage() || !CDIBSection::CanPaste())
        return FALSE;
    const CSize picture = CDIBSection::GetClipboardBitmapSize();
    if (picture.cx <= 0 || picture.cy <= 0 || !PictureSizeFits(picture.cx, picture.cy, kMaxPastedPicturePixels))
        return RefusePaste();
    CRect target;
    if (!PasteTarget(picture, target))
        return FALSE;
    if (!m_Piece.Create(target.Width(), target.Height(), 1, m_Image.GetBitCount(), nullptr, m_Image.GetLogPalette()))
        return RefusePaste();
    const CRect whole(0, 0, target.Width(), target.Height());
    const BOOL pasted = DrawsTransparent() ? m_Piece.PasteTransparent(&whole, m_crTransparent, m_bPasteTakePalette)
                                           : m_Piece.Paste(&whole, m_bPasteTakePalette);
    if (!pasted)
        return RefusePaste();
    // The undo copy is taken before the piece is drawn. Cut is turned off so that moving the
    // pasted piece later leaves no hole behind. The active flag makes the next move take this drop
    // back first.
    m_rcSelection = target;
    PushUndo();
    DrawPieceAt(target);
    SetModified(TRUE);
    m_bCutOnMove = FALSE;
    m_bTextActive = TRUE;
    return TRUE;
}

// A picture that can't be read or is too large says so, as a paste on a page does.
BOOL CPntCtrl::RefusePaste()
{
    MessageBox("The picture on the clipboard cannot be read.", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

// Where a picture of that size lands: at the selection, cropped to it or to the image as the
// user answers when it is larger than a selection that shows; FALSE when the user cancels.
BOOL CPntCtrl::PasteTarget(CSize picture, CRect& target)
{
    // The target starts at the selection's top-left corner at full picture size. For example, with
    // selection (10,10,50,50) and a 60 by 30 picture, the picture doesn't fit. Answering No gives
    // (10,10,70,40) clipped to the image, Yes gives (10,10,50,40), and Cancel returns FALSE.
    const CRect& s = m_rcSelection;
    target = CRect(s.left, s.top, s.left + picture.cx, s.top + picture.cy);
    const bool fits = picture.cx <= s.Width() && picture.cy <= s.Height();
    if (fits || !m_bSelectionShown || s == WholeImage())
        return TRUE;
    const int answer = MessageBox(m_strCropQuestion, nullptr, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO)
        target &= WholeImage();
    else if (answer != IDCANCEL)
        target = CRect(s.left, s.top, s.left + std::min<int>(s.Width(), picture.cx),
                       s.top + std::min<int>(s.Height(), picture.cy));
    return answer != IDCANCEL;
}
