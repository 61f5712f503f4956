// What the paint control's tools do with the mouse, the keyboard and the airbrush timer.
#include "paint/PntCtrl.h"
#include "paint/PntTracker.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/UiApi.h"

#include <cmath>
#include <cstdlib>

namespace {

// Turns the random whole-degree angle in Spray into the radians that cos and sin take.
constexpr double kDegree = 0.017453292519494328;

// True for ModeLine and for every mode from ModeRect upward; ModeAirbrush lies below ModeRect and
// is excluded.
bool isShapeTool(int mode) { return mode == CPntCtrl::ModeLine || mode >= CPntCtrl::ModeRect; }

// Cursor index (resource offset) per tool; -1 for the tracker's own cursors.
int cursorIndex(int mode)
{
    switch (mode) {
    case CPntCtrl::ModeZoom: return 3;
    case CPntCtrl::ModeFill: return 5;
    case CPntCtrl::ModePencil: return 2;
    case CPntCtrl::ModeEraser: return 6;
    case CPntCtrl::ModeSampler: return 1;
    case CPntCtrl::ModeAirbrush: return 4;
    default: return isShapeTool(mode) ? 0 : -1;
    }
}

} // namespace

BOOL CPntCtrl::Stroke(int x1, int y1, int x2, int y2)
{
    // The range excludes None, Select, Pasted and Zoom. Sampler, Text and Airbrush fall inside it
    // but reach the default case and draw nothing.
    if (!HasImage() || m_nMode < ModeFill || m_nMode > ModeFilledEllipse)
        return FALSE;
    switch (m_nMode) {
    // Fill uses only the first point, and it paints in the fill colour rather than the pen colour.
    case ModeFill: return m_Image.FloodFill(x1, y1, m_crFill);
    case ModePencil:
    case ModeLine: return m_Image.DrawLine(x1, y1, x2, y2, m_nLineWidth, m_crForeground);
    case ModeEraser: return m_Image.DrawLine(x1, y1, x2, y2, m_nEraserWidth, EraseColour());
    case ModeRect: return m_Image.DrawRect(x1, y1, x2, y2, m_nLineWidth, m_crForeground, FALSE, FALSE);
    case ModeRoundRect: return m_Image.DrawRect(x1, y1, x2, y2, m_nLineWidth, m_crForeground, FALSE, TRUE);
    case ModeFilledRect: return m_Image.DrawRect(x1, y1, x2, y2, m_nLineWidth, m_crForeground, TRUE, FALSE);
    case ModeFilledRoundRect: return m_Image.DrawRect(x1, y1, x2, y2, m_nLineWidth, m_crForeground, TRUE, TRUE);
    case ModeEllipse: return m_Image.DrawEllipse(x1, y1, x2, y2, m_nLineWidth, m_crForeground, FALSE);
    case ModeFilledEllipse: return m_Image.DrawEllipse(x1, y1, x2, y2, m_nLineWidth, m_crForeground, TRUE);
    default: return FALSE;
    }
}

void CPntCtrl::Spray(CPoint point)
{
    const int spread = m_nAirbrushSpread * m_nLineWidth;
    // A spread of zero or less would make rand() % spread divide by zero, so nothing is sprayed.
    if (spread <= 0)
        return;
    for (int i = 0; i < m_nAirbrushDots; ++i) {
        const double angle = (std::rand() % 360) * kDegree;
        const int r = std::rand() % spread;
        // The offsets are truncated toward zero, so the dots land within the spread radius around
        // the point.
        m_Image.SetPixel(point.x + static_cast<int>(std::cos(angle) * r), point.y + static_cast<int>(std::sin(angle) * r),
                         1, m_crForeground);
    }
}

BOOL CPntCtrl::TakeDragBackup()
{
    auto backup = std::make_unique<CDIBSection>();
    // On failure the previous backup is left in place, and StartTool skips the first stroke.
    if (!backup->Copy(m_Image))
        return FALSE;
    m_pDragBackup = std::move(backup);
    return TRUE;
}

BOOL CPntCtrl::RestoreFromBackup(BOOL free)
{
    if (!m_pDragBackup)
        return FALSE;
    const BOOL restored = m_Image.Copy(*m_pDragBackup);
    // Mouse moves pass FALSE to keep the backup for the next move; button-up and cancel pass TRUE
    // to drop it.
    if (free)
        m_pDragBackup.reset();
    return restored;
}

void CPntCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    // Each new press starts without a pending cancel.
    m_bCancelled = FALSE;
    if (m_bDragging && m_nMode != ModeSelect)
        return;
    // Zoom and the sampler act on button-up, so nothing starts on the press.
    if (m_nMode == ModeNone || m_nMode == ModeZoom || m_nMode == ModeSampler)
        return;
    // Both points are in image coordinates; the shape tools draw from m_ptStart, while the pencil
    // and eraser draw from m_ptLast.
    m_ptStart = m_ptLast = ClientToImage(point);
    if (m_nMode == ModeSelect || m_nMode == ModePasted || m_nMode == ModeText)
        TrackSelectionAt(point);
    else
        StartTool(m_ptStart, point);
    RedrawNow();
}

void CPntCtrl::TrackSelectionAt(CPoint client)
{
    CRect reach = WholeImage();
    // Reaches 5 image pixels past each edge, so handles on the border can still be grabbed.
    reach.InflateRect(5, 5);
    if (!m_bSelectionShown || !reach.PtInRect(m_ptStart))
        return;
    CPntTracker tracker(this, client);
    BOOL tracked = FALSE;
    // In ModePasted neither branch runs, so the selection returns to the whole image.
    if (m_nMode == ModeText)
        tracked = PlaceText(tracker);
    else if (m_nMode == ModeSelect)
        tracked = TrackSelection(tracker);
    if (tracked)
        m_rcSelection = tracker.GetImageRect();
    else
        ResetSelection();
}

// Fill, pencil and eraser push an undo copy before the first stroke, so the copy holds the picture
// from before the press. The airbrush pushes its copy and then sprays on timer ticks and mouse
// moves. The default case covers the line and shape tools, which draw on a backup and push their
// undo copy at button-up.
void CPntCtrl::StartTool(CPoint at, CPoint)
{
    m_bButtonDown = TRUE;
    switch (m_nMode) {
    case ModeFill:
    case ModePencil:
    case ModeEraser:
        PushUndo();
        Stroke(at.x, at.y, at.x, at.y);
        SetModified(TRUE);
        break;
    case ModeAirbrush:
        PushUndo();
        SetTimer(m_nAirbrushTimer, m_nAirbrushPeriod);
        break;
    default:
        if (TakeDragBackup())
            Stroke(at.x, at.y, at.x, at.y);
        break;
    }
}

void CPntCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // In text mode with the bar shown, keyboard focus is kept in the bar's edit. Otherwise the
    // control takes focus when the mouse moves over it, so keys reach it.
    if (m_nMode == ModeText && TextBarShown()) {
        if (::GetFocus() != m_TextBar->GetEditWindow())
            m_TextBar->FocusEdit();
    } else if (GetFocus() != this) {
        SetFocus();
    }
    const bool drawingTool = m_nMode == ModePasted || m_nMode == ModePencil || m_nMode == ModeEraser ||
                             m_nMode == ModeAirbrush || isShapeTool(m_nMode);
    // Drawing happens only while the left button stays down after a press the control started,
    // with no cancel and no piece being moved.
    if (!(flags & MK_LBUTTON) || m_bCancelled || m_bDragging || !drawingTool || !m_bButtonDown) {
        if (GetCapture() == this)
            ::ReleaseCapture();
        return;
    }
    // Capture keeps moves arriving while the mouse is outside the window.
    if (GetCapture() != this)
        SetCapture();
    const CPoint at = ClientToImage(point);
    if (isShapeTool(m_nMode)) {
        // Restoring first and then drawing from the start point gives a rubber-band shape.
        if (!RestoreFromBackup(FALSE))
            return;
        Stroke(m_ptStart.x, m_ptStart.y, at.x, at.y);
    } else if (m_nMode == ModePencil || m_nMode == ModeEraser) {
        // Drawing from the last point keeps fast strokes connected.
        Stroke(m_ptLast.x, m_ptLast.y, at.x, at.y);
        SetModified(TRUE);
    } else if (m_nMode == ModeAirbrush) {
        Spray(at);
        SetModified(TRUE);
    }
    m_ptLast = at;
    RedrawNow();
}

void CPntCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (GetCapture() == this)
        ::ReleaseCapture();
    m_bButtonDown = FALSE;
    if (m_nMode == ModeZoom) {
        // Holding Alt zooms out; otherwise the click zooms in.
        ZoomStep(!IsKeyHeld(VK_MENU));
        return;
    }
    if (m_nMode == ModeAirbrush)
        KillTimer(m_nAirbrushTimer);
    // A piece being moved ends elsewhere, and a cancelled press uses up its flag here.
    if (m_bDragging)
        return;
    if (m_bCancelled) {
        m_bCancelled = FALSE;
        return;
    }
    EndDragOnButtonUp(ClientToImage(point));
}

void CPntCtrl::EndDragOnButtonUp(CPoint at)
{
    if (m_nMode == ModeSampler) {
        // Sets both the pen and fill colours, then returns to the tool the sampler interrupted.
        const COLORREF colour = m_Image.GetPixel(at.x, at.y);
        SetForegroundColour(colour);
        m_crFill = colour;
        NotifyColourSampled();
        SetMode(m_nPrevMode);
        return;
    }
    // Restoring the backup before PushUndo keeps the rubber-band outline out of the undo copy. The
    // final shape is then drawn once.
    if (!isShapeTool(m_nMode) || !RestoreFromBackup(TRUE))
        return;
    PushUndo();
    Stroke(m_ptStart.x, m_ptStart.y, at.x, at.y);
    SetModified(TRUE);
    RedrawNow();
}

void CPntCtrl::OnRButtonUp(UINT flags, CPoint point)
{
    CWnd::OnRButtonUp(flags, point);
    if (m_nMode == ModeZoom)
        ZoomStep(FALSE);
}

void CPntCtrl::OnTimer(UINT_PTR id)
{
    // Other timer IDs go to the base class.
    if (id != m_nAirbrushTimer) {
        CWnd::OnTimer(id);
        return;
    }
    // A tick still queued when the button went up sprays nothing.
    if (!m_bButtonDown)
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Sprays at the cursor's current position, so holding the mouse still keeps spraying in one
    // place.
    Spray(ClientToImage(cursor));
    Invalidate(FALSE);
    SetModified(TRUE);
}

void CPntCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Delete erases the selection with an undo copy, then selects the whole image again.
    if (key == VK_DELETE && m_nMode != ModeText) {
        EraseArea(nullptr, TRUE);
        ResetSelection();
        Invalidate(FALSE);
        return;
    }
    // Undo and redo are refused while the button is down. In text mode, the bar's text is cleared
    // first.
    if (IsKeyHeld(VK_CONTROL) && !m_bButtonDown && (key == 'Z' || key == 'Y')) {
        if (m_nMode == ModeText)
            ClearTextBar();
        if (key == 'Z')
            Undo();
        else
            Redo();
        return;
    }
    // Other keys in active text mode go to the bar's edit.
    if (m_nMode == ModeText && TextBarShown() && m_bTextActive) {
        m_TextBar->FocusEdit();
        ::SendMessage(m_TextBar->GetEditWindow(), WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
        return;
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

void CPntCtrl::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // Escape arrives as a character with the same value as VK_ESCAPE. A press that is already
    // cancelled is not cancelled twice.
    if (ch == VK_ESCAPE) {
        if (!m_bCancelled)
            CancelDrag();
        return;
    }
    if (m_nMode == ModeText && m_bTextActive && TextBarShown()) {
        m_TextBar->FocusEdit();
        ::SendMessage(m_TextBar->GetEditWindow(), WM_CHAR, ch, MAKELPARAM(repeat, flags));
        return;
    }
    CWnd::OnChar(ch, repeat, flags);
}

void CPntCtrl::CancelDrag()
{
    const BOOL wasDown = m_bButtonDown;
    // Only a cancel during a press makes the next button-up do nothing.
    if (wasDown)
        m_bCancelled = TRUE;
    if (GetCapture() == this)
        ::ReleaseCapture();
    // Shapes and the sampler drop their backup, which removes the outline.
    if (isShapeTool(m_nMode) || m_nMode == ModeSampler) {
        RestoreFromBackup(TRUE);
        RedrawNow(TRUE);
    } else if (m_nMode == ModeAirbrush) {
        KillTimer(m_nAirbrushTimer);
        // The airbrush pushed its undo copy at the press, so undo runs only when the button was
        // down. Any other tool undoes the last step.
        if (wasDown)
            Undo();
    } else {
        Undo();
    }
    m_bButtonDown = FALSE;
}

BOOL CPntCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    const bool pieceBusy = m_bDragging && m_nMode != ModeSelect;
    // Outside the client area, while a piece is moving, after a cancel, or with no tool, the
    // default cursor is used.
    if (hitTest != static_cast<UINT>(HTCLIENT) || pieceBusy || m_bCancelled || m_nMode == ModeNone)
        return CWnd::OnSetCursor(wnd, hitTest, message);
    const int index = cursorIndex(m_nMode);
    if (index >= 0) {
        ::SetCursor(m_Cursors[index] ? m_Cursors[index] : ::LoadCursor(nullptr, IDC_CROSS));
        return TRUE;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Here the reach is 5 client pixels beyond the image, whereas TrackSelectionAt measures 5
    // image pixels.
    CRect reach = ImageToClient(WholeImage());
    reach.InflateRect(5, 5);
    if (!m_bSelectionShown || !reach.PtInRect(cursor))
        return CWnd::OnSetCursor(wnd, hitTest, message);
    CPntTracker tracker(this, cursor);
    const int hit = tracker.HitTest(cursor);
    // The middle of the selection shows the move cursor, or tool cursor 0 while a piece is being
    // dragged. Handles show the tracker's sizing cursors.
    const UINT id = hit == CRectTracker::hitMiddle ? (m_bDragging ? 0 : CRectTracker::CursorSizeAll)
                                                   : CRectTracker::GetCursorId(hit);
    ::SetCursor(id ? ::LoadCursor(nullptr, MAKEINTRESOURCE(id))
                   : (m_Cursors[0] ? m_Cursors[0] : ::LoadCursor(nullptr, IDC_CROSS)));
    return TRUE;
}

void CPntCtrl::OnSetFocus(CWnd* old)
{
    CWnd::OnSetFocus(old);
    // Repaints without erasing when focus comes from another window.
    if (old != this)
        Invalidate(FALSE);
}

// Inside a dialog, arrows, Tab, Enter and Escape reach the control instead of driving dialog
// navigation, so Escape can cancel a drag.
UINT CPntCtrl::OnGetDlgCode() { return CWnd::OnGetDlgCode() | DLGC_WANTALLKEYS; }
