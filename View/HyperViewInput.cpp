// Mouse, keyboard and cursor input of the editing view.
#include "View/HyperView.h"

#include "View/HyperFrame.h"
#include "View/HyperTextEdit.h"
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/SnapPointSet.h"
#include "objects/ViewSettings.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"

#include <memory>

namespace {

// Cursor resource shown over the middle of a selected member when the selection is not one group.
constexpr UINT kGroupCursor = 31003;

} // namespace

UINT CHyperView::GetCurrentTool() const
{
    CHyperFrame* frame = GetHyperFrame();
    // With no frame, the select tool is assumed.
    return frame ? frame->GetCurrentTool() : ToolSelect;
}

void CHyperView::OnLButtonDown(UINT flags, CPoint point)
{
    // An Alt-click zoom takes the press whole, before any click is reported.
    if (TrackAltClickZoom(point))
        return;
    CPoint page = point;
    DeviceToLogical(&page, nullptr);
    // The click is reported in page units in both modes, but only edit mode goes on.
    ReportClick(page, flags, FALSE, FALSE);
    if (!m_editMode) {
        Default();
        return;
    }
    // A press is used up while a point list is being built, by Edit Points mode, or inside the
    // text edit's rectangle.
    if (m_pointListCount > 0 || PressInEditPointsMode(point) || m_textEdit->HitTestEditRect(page.x, page.y))
        return;
    // Committing can run the spelling dialog, whose loop takes this press's release: a press
    // already let go tracks nothing, else a tracking loop would wait for the next click.
    const BOOL held = IsKeyHeld(VK_LBUTTON);
    if (CommitTextEdit() && held && !IsKeyHeld(VK_LBUTTON))
        return;
    BeginUpdate(FALSE);
    const UINT tool = GetCurrentTool();
    if (tool == ToolSelect)
        PressWithSelectTool(page);
    else
        PressWithInsertTool(page, tool);
    EndUpdate();
    // A point list started by this press is continued at once.
    ContinuePointList(tool);
}

void CHyperView::PressWithSelectTool(CPoint page)
{
    // Each step that takes the press ends the search: free rotate, a lone current object's own
    // handling, a text edit, tracking the selection, then picking and tracking an object.
    if (TrackFreeRotate(page))
        return;
    CHyperOb* current = GetCurrentObject();
    if (current && m_selection.GetSize() == 0 && current->OnEndMouseDown(page.x, page.y))
        return;
    if (StartTextEdit(page, 0))
        return;
    int hit = -1;
    BOOL tracked = FALSE;
    if (current)
        tracked = TrackSelection(&hit, page.x, page.y);
    // With no current object, or when tracking failed and left nothing current, an object at the
    // point is picked.
    if (!current || (!tracked && !GetCurrentObject()))
        tracked = SelectAndTrack(-1, page.x, page.y);
    if (tracked || hit >= 0)
        return;
    // Without the selection flag, a rubber band runs only when nothing is current. With it, the
    // band adds to the selection unless Shift and Ctrl are both held.
    if (!GetViewSettings().m_selectionFlag) {
        if (!GetCurrentObject())
            TrackRubberBand(page.x, page.y);
    } else if (!(IsKeyHeld(VK_SHIFT) && IsKeyHeld(VK_CONTROL))) {
        TrackRubberBandAdd(page.x, page.y);
    }
}

void CHyperView::PressWithInsertTool(CPoint page, UINT tool)
{
    // A shown snap marker replaces the press point, so the object starts exactly on the snap
    // point.
    if (m_snapMarkerShown) {
        page = m_snapMarkerPoint;
        HideSnapMarker();
    }
    InsertObjectAt(page.x, page.y, tool, IsPointListTool(tool), FALSE);
}

void CHyperView::ContinuePointList(UINT toolId)
{
    if (m_pointListCount == 0)
        return;
    // Segments are inserted from the last end, each with its own rubber band, until one adds no
    // segment.
    for (;;) {
        const int before = m_pointListCount;
        InsertObjectAt(m_pendingEnd.x, m_pendingEnd.y, toolId, TRUE, FALSE);
        if (m_pointListCount == before)
            break;
    }
    m_pendingEnd = {0, 0};
    m_pointListCount = 0;
    FinishPointList();
}

void CHyperView::OnLButtonDblClk(UINT flags, CPoint point)
{
    CPoint page = point;
    DeviceToLogical(&page, nullptr);
    ReportClick(page, flags, TRUE, FALSE);
    if (!m_editMode) {
        Default();
        return;
    }
    // During a list pick, a double click acts as a press.
    if (m_listPickPos >= 0) {
        OnLButtonDown(flags, point);
        return;
    }
    if (m_pointListCount > 0)
        return;
    CHyperOb* current = GetCurrentObject();
    // A lone current object may handle the double click itself.
    if (current && m_selection.GetSize() == 0 && current->Open())
        return;
    ShowSelectionProperties();
}

void CHyperView::OnRButtonDown(UINT flags, CPoint point)
{
    CPoint page = point;
    DeviceToLogical(&page, nullptr);
    ReportClick(page, flags, FALSE, TRUE);
    if (!m_editMode) {
        Default();
        return;
    }
    // A right press switches back to the select tool first.
    if (CHyperFrame* frame = GetHyperFrame())
        frame->SendMessage(WM_COMMAND, ToolSelect);
    if (m_pointListCount > 0)
        return;
    CommitTextEdit();
    // Outside the selection, the first unlocked object hit in list order is selected. Front
    // objects sit at the start of the list, so this is the frontmost one; with no hit, -1 is
    // passed.
    if (!SelectedObjectAt(page))
        SelectOnly(TopUnlockedObjectAt(page));
    if (m_listPickPos < 0)
        ShowSelectionProperties();
}

BOOL CHyperView::SelectedObjectAt(CPoint page) const
{
    for (int i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        // HitTest returns a negative value for a miss.
        if (object->IsSelected() && object->HitTest(page) >= 0)
            return TRUE;
    }
    return FALSE;
}

int CHyperView::TopUnlockedObjectAt(CPoint page) const
{
    for (int i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        if (!object->IsLocked() && object->HitTest(page) >= 0)
            return i;
    }
    return -1;
}

void CHyperView::OnMouseMove(UINT, CPoint point)
{
    ShowMouseOnRulers(point);
    RelayToolTip(WM_MOUSEMOVE, point);
    const UINT tool = GetCurrentTool();
    if (!IsConnectorTool(tool) && !IsLineTool(tool))
        return;
    // A temporary object of the tool is made only to ask whether it can connect, and it is freed
    // on return.
    std::unique_ptr<CHyperOb> probe(CreateObjectForTool(tool));
    if (probe && probe->CanConnect())
        UpdateSnapMarker(point);
}

// The first free snap point whose 16-pixel square holds the mouse becomes the marker.
void CHyperView::UpdateSnapMarker(CPoint devicePoint)
{
    // Markers show only in edit mode with snap points shown.
    if (!m_editMode || !m_showSnapPoints)
        return;
    CObArray holders;
    GetObjectsWithSnapPoints(holders);
    for (INT_PTR i = 0; i < holders.GetSize(); ++i) {
        auto* object = static_cast<CHyperOb*>(holders.GetAt(i));
        CSnapPointSet* points = object->GetSnapPoints(FALSE);
        for (int p = 0; points && p < points->GetCount(); ++p) {
            CPoint snap;
            int id = p;
            COLORREF color = 0;
            if (!points->GetPointPosition(&snap, &id, &color, TRUE))
                continue;
            CPoint device = snap;
            LogicalToDevice(&device, nullptr);
            // PtInRect excludes the right and bottom edges. For example, a point at device
            // (100,100) with a 16-pixel square gives 92 to 108, and 108 itself misses.
            CRect square(device.x - kSnapSquare / 2, device.y - kSnapSquare / 2, device.x + kSnapSquare / 2,
                         device.y + kSnapSquare / 2);
            if (!square.PtInRect(devicePoint))
                continue;
            // The marker is drawn by inverting, so the old one is inverted back before a new one
            // is drawn. An unchanged marker is left alone.
            if (!m_snapMarkerShown || snap != CPoint(m_snapMarkerPoint)) {
                HideSnapMarker();
                m_snapMarkerPoint = snap;
                m_snapMarkerShown = TRUE;
                InvertSnapMarker();
            }
            return;
        }
    }
    HideSnapMarker();
}

// Inverting a second time erases the marker, and the point is reset to (-1,-1).
void CHyperView::HideSnapMarker()
{
    if (m_snapMarkerShown)
        InvertSnapMarker();
    m_snapMarkerShown = FALSE;
    m_snapMarkerPoint = {-1, -1};
}

CPoint CHyperView::MousePagePoint()
{
    CPoint point;
    // Converts the mouse from screen to client to page units.
    GetCursorPos(&point);
    ScreenToClient(&point);
    DeviceToLogical(&point, nullptr);
    return point;
}

BOOL CHyperView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT)
{
    if (wnd != this)
        return Default() != 0;
    const CPoint point = MousePagePoint();
    // Outside edit mode, only hot-spot cursors in the client area replace the default cursor.
    if (!m_editMode)
        return (hitTest == HTCLIENT && SetHotSpotCursorAt(point)) || Default() != 0;
    if (GetCurrentTool() != ToolSelect) {
        ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
        return TRUE;
    }
    if (SetEditPointsCursorAt(point) || (hitTest == HTCLIENT && SetHotSpotCursorAt(point)))
        return TRUE;
    CHyperOb* current = GetCurrentObject();
    if (current && m_selection.GetSize() == 0 && current->OnSetCursor(point, hitTest))
        return TRUE;
    // A border hit keeps the default cursor.
    if (m_selection.GetSize() > 0 && hitTest != HTBORDER) {
        if (IsSelectionOneGroup()) {
            SetGroupCursor(point, hitTest);
            return TRUE;
        }
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
            if (static_cast<CHyperOb*>(m_selection.GetAt(i))->HitTest(point) == CRectTracker::hitMiddle) {
                ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kGroupCursor)));
                return TRUE;
            }
    }
    return Default() != 0;
}

BOOL CHyperView::SetHotSpotCursorAt(CPoint page)
{
    // Only the first visible object hit in list order decides. A hit other than the middle, or an
    // object with no hot-spot cursor, gives FALSE.
    for (int i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        const int hit = object->IsVisible() ? object->HitTest(page) : CRectTracker::hitNothing;
        if (hit == CRectTracker::hitNothing)
            continue;
        const UINT cursor = hit == CRectTracker::hitMiddle ? object->GetHotSpotCursor(page.x, page.y, 0, FALSE) : 0;
        if (cursor)
            ShowCursor(cursor);
        return cursor != 0;
    }
    return FALSE;
}

// A selected group shows the text cursor over a member's text, else the cursor of its frame,
// which moves or scales the group as a whole.
void CHyperView::SetGroupCursor(CPoint page, UINT hitTest)
{
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (static_cast<CHyperOb*>(m_selection.GetAt(i))->SetTextCursor(page))
            return;
    // Uses the group's stored rectangle, or the selection's rectangle when no record exists.
    CRect rect;
    CGroupInfo* group = FindGroupRecord(GetCommonGroupId(m_selection));
    if (group)
        rect = group->m_rect;
    else
        GetSelectionRect(&rect, nullptr, FALSE);
    // A temporary frame object on that rectangle supplies the handle cursors.
    CHyperOb frame;
    InitSelectionFrame(frame, rect);
    frame.OnSetCursor(page, hitTest);
}

// Ctrl over a point in Edit Points mode turns a press into a deletion: the cursor says so as
// soon as the key goes down or up, not only when the mouse next moves.
void CHyperView::RefreshEditPointsCursor()
{
    if (!m_editMode || !IsEditingPoints())
        return;
    const CPoint point = MousePagePoint();
    // When no point lies under the mouse, the edited object's own cursor shows.
    if (!SetEditPointsCursorAt(point))
        GetCurrentObject()->OnSetCursor(point, HTCLIENT);
}

void CHyperView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // The text edit sees keys first.
    if (ForwardToTextEdit(WM_KEYDOWN, key, repeat, flags))
        return;
    if (!HandleKeyDown(key, repeat))
        Default();
}

void CHyperView::OnKeyUp(UINT key, UINT repeat, UINT)
{
    if (!HandleKeyUp(key, repeat))
        Default();
}

// Escape on the page does what a press on the empty page does: it ends Edit Points and keeps
// the object, or else ends Free Rotate and clears the selection. An edit or a drag that runs
// takes the key before the view sees it.
BOOL CHyperView::EscapeOnPage()
{
    if (IsEditingPoints()) {
        SetEditPointsMode(FALSE);
        return TRUE;
    }
    if (m_freeRotate)
        ToggleFreeRotate();
    BeginUpdate(FALSE);
    ClearSelection(FALSE);
    EndUpdate();
    return TRUE;
}

BOOL CHyperView::HandleKeyUp(UINT key, UINT)
{
    // The check runs when Ctrl is released, or while Ctrl is still held. FALSE lets default
    // handling run as well.
    if (key == VK_CONTROL || IsKeyHeld(VK_CONTROL))
        RefreshEditPointsCursor();
    return FALSE;
}

void CHyperView::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (ForwardToTextEdit(WM_CHAR, ch, repeat, flags))
        return;
    // A character goes to the view's key handling, then in edit mode may start a text edit at the
    // mouse.
    OnViewKey(ch, IsKeyHeld(VK_CONTROL), IsKeyHeld(VK_SHIFT));
    if (m_editMode && StartTextEdit(MousePagePoint(), ch))
        return;
    Default();
}
