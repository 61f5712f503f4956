// The selection of the editing view: the change bracket, clearing and refreshing, picking and
// tracking an object under the mouse, the rubber bands, and keeping rectangles on the page.
#include "View/HyperView.h"

#include "View/HyperFrame.h"
#include "View/ViewPropertyDialog.h"
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "platform/ui/RectTracker.h"
#include "objects/HyperTracker.h"
#include "objects/SelectionFrameOb.h"
#include "objects/StandingScope.h"
#include "objects/ViewSettings.h"
#include "platform/ui/UiApi.h"

#include <algorithm>

namespace {

// Put in the high word of the snapshot in place of the current index, so that EndUpdate finds the
// current index changed unless m_currentIndex holds that same value when read back as a signed
// short.
constexpr WORD kNeverIndex = 0xFFFE;

// Packs the current index into the high word and the object count into the low word. For example,
// index 3 with 5 selected gives 0x00030005, and index -1 becomes 0xFFFF, which EndUpdate reads
// back as -1 through its short cast.
DWORD Snapshot(int currentIndex, INT_PTR count)
{
    return static_cast<DWORD>(static_cast<WORD>(currentIndex)) << 16 | static_cast<WORD>(count);
}

} // namespace

CHyperOb* CHyperView::GetCurrentObject() const
{
    return GetObjectAtIndex(m_currentIndex);
}

int CHyperView::FindObjectIndex(const CObject* object) const
{
    for (INT_PTR i = 0; i < GetObjects().GetSize(); ++i)
        if (GetObjects().GetAt(i) == object)
            return static_cast<int>(i);
    return -1;
}

// Opens a bracket in which NotifyChanged only counts changes. With force, EndUpdate reports a
// change after any notification, even when the index and count end up as they started.
void CHyperView::BeginUpdate(BOOL force)
{
    m_inUpdate = TRUE;
    m_changeCount = 0;
    m_selectionSnapshot = Snapshot(m_currentIndex, m_selection.GetSize());
    if (force)
        m_selectionSnapshot = static_cast<DWORD>(kNeverIndex) << 16 | LOWORD(m_selectionSnapshot);
}

// Outside a bracket, observers hear at once; inside one, the call is only counted for EndUpdate.
// The return value tells the caller whether the notice was deferred. With selectionChanged, the
// snapshot is marked so that EndUpdate will report a change.
BOOL CHyperView::NotifyChanged(BOOL selectionChanged)
{
    if (m_propertyDialog)
        m_propertyDialog->SetDrillMulti(FALSE);
    if (selectionChanged)
        m_selectionSnapshot = static_cast<DWORD>(kNeverIndex) << 16 | LOWORD(m_selectionSnapshot);
    SyncGroupSelection();
    if (m_inUpdate)
        ++m_changeCount;
    else
        OnSelectionChanged();
    return m_inUpdate;
}

// Reports a change only if NotifyChanged ran at least once and the current index or the low-word
// count differs from the snapshot. A bracket that ends with the same index and count reports
// nothing unless it was forced.
BOOL CHyperView::EndUpdate()
{
    if (m_propertyDialog && m_changeCount > 0)
        m_propertyDialog->SetDrillMulti(FALSE);
    m_inUpdate = FALSE;
    const int snapshotIndex = static_cast<short>(HIWORD(m_selectionSnapshot));
    const BOOL changed = m_changeCount >= 1 && (m_currentIndex != snapshotIndex ||
                                                static_cast<WORD>(m_selection.GetSize()) != LOWORD(m_selectionSnapshot));
    m_changeCount = 0;
    if (changed)
        OnSelectionChanged();
    return changed;
}

// With keepCurrent and a multiple selection, the members are released and the current object is
// selected again on its own; this returns early without a notice. In every other case the current
// object is also released, and the index becomes -1.
void CHyperView::ClearSelection(BOOL keepCurrent)
{
    if (m_selection.GetSize() > 0) {
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
            static_cast<CHyperOb*>(m_selection.GetAt(i))->Deselect(TRUE);
        m_selection.RemoveAll();
        if (keepCurrent) {
            if (CHyperOb* current = GetCurrentObject())
                current->Select(TRUE);
            return;
        }
    }
    if (CHyperOb* current = GetCurrentObject()) {
        current->Deselect(TRUE);
        // The index is cleared before the notice, so that observers already see no current object.
        m_currentIndex = -1;
        NotifyChanged(FALSE);
    }
    m_currentIndex = -1;
    // With nothing selected the status bar tells the page's size instead of an object's.
    if (CHyperFrame* frame = IsEditMode() ? GetHyperFrame() : nullptr)
        frame->ShowPageSize();
}

// Empty when there is no current object; otherwise it holds the selection's members plus the
// current object.
CPointerIndex CHyperView::ObjectsToReselect() const
{
    CHyperOb* current = GetCurrentObject();
    if (!current)
        return CPointerIndex();
    CPointerIndex reselected(m_selection.GetData(), static_cast<size_t>(m_selection.GetSize()));
    reselected.Add(current);
    return reselected;
}

void CHyperView::RefreshSelection()
{
    const CPointerIndex reselected = ObjectsToReselect();
    // Every object that will not be selected again records its rectangles.
    for (INT_PTR i = GetObjects().GetSize() - 1; i >= 0; --i)
        if (CHyperOb* object = GetObjectAtIndex(i); !reselected.Contains(object))
            object->RememberRects();
    CHyperOb* current = GetCurrentObject();
    if (!current) {
        NotifyChanged(FALSE);
        ClearSelection(FALSE);
        return;
    }
    // The current object gets TRUE and the other members get FALSE, the same pattern the rubber
    // bands use for the primary object.
    current->Select(TRUE);
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (m_selection.GetAt(i) != current)
            static_cast<CHyperOb*>(m_selection.GetAt(i))->Select(FALSE);
    current->UpdateLayout(FALSE, 0);
    NotifyChanged(TRUE);
}

// The bracket folds the clear and the new pick into at most one change notice. An index with no
// object leaves nothing selected.
void CHyperView::SelectOnly(int index)
{
    BeginUpdate(FALSE);
    ClearSelection(FALSE);
    if (CHyperOb* object = GetObjectAtIndex(index)) {
        m_currentIndex = index;
        object->Select(TRUE);
    }
    NotifyChanged(FALSE);
    EndUpdate();
}

// Starts with no hit index. A press on a multiple selection, or a Shift press on the current
// object's body or outside it, goes to multi-selection tracking; if that declines, the selection
// is cleared. A press on the current object returns TRUE without tracking when the move or resize
// is not allowed.
BOOL CHyperView::TrackSelection(int* hitIndex, int x, int y)
{
    *hitIndex = -1;
    CHyperOb* current = GetCurrentObject();
    if (!current)
        return FALSE;
    const int hit = current->HitTest(CPoint(x, y));
    const BOOL shiftClick = IsKeyHeld(VK_SHIFT) && (hit < 0 || hit == CRectTracker::hitMiddle);
    if (m_selection.GetSize() > 0 || shiftClick) {
        if (TrackMultiSelection(x, y))
            return TRUE;
        ClearSelection(FALSE);
        return FALSE;
    }
    if (hit < 0) {
        ClearSelection(FALSE);
        return FALSE;
    }
    if (hit == CRectTracker::hitMiddle ? !m_allowMove : !(m_allowResize && current->CanResize()))
        return TRUE;
    *hitIndex = m_currentIndex;
    TrackObject(current, x, y);
    return TRUE;
}

// Takes the first object in list order that is hit, skipping locked objects and members of locked
// groups. The first parameter is ignored.
BOOL CHyperView::SelectAndTrack(int, int x, int y)
{
    int found = -1;
    int hit = -1;
    for (int i = 0; i < GetObjects().GetSize() && found < 0; ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        if (object->IsLocked() || IsInLockedGroup(object))
            continue;
        hit = object->HitTest(CPoint(x, y));
        if (hit >= 0)
            found = i;
    }
    if (found < 0)
        return FALSE;
    m_currentIndex = found;
    CHyperOb* object = GetCurrentObject();
    object->Select(TRUE);
    NotifyChanged(FALSE);
    // A press on a member of a group selects the whole group, and the drag takes it along.
    if (m_selection.GetSize() > 0) {
        if (!IsKeyHeld(VK_SHIFT))
            TrackMultiSelection(x, y);
        return TRUE;
    }
    if (hit == CRectTracker::hitMiddle ? !m_allowMove : !m_allowResize)
        return TRUE;
    // Pending paints are handled before the tracker's drag starts, so the new selection's handles
    // are already on screen.
    PumpMessages(WM_PAINT, WM_PAINT);
    TrackObject(object, x, y);
    return TRUE;
}

// A negative GroupID means the object is in no group. The first member found with its own group
// record decides the answer.
BOOL CHyperView::IsInLockedGroup(const CHyperOb* object) const
{
    if (object->GroupID < 0)
        return FALSE;
    for (INT_PTR i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* member = GetObjectAtIndex(i);
        if (member->GroupID == object->GroupID && member->GetOwnGroupInfo())
            return member->GetOwnGroupInfo()->IsLocked();
    }
    return FALSE;
}

// Moves or resizes one object with its tracker; Ctrl drags a copy. One undo step when the
// rectangle changed, none when the drag was cancelled or went nowhere. The step is taken once
// the drag ended: while it runs, ends only try where they would attach.
void CHyperView::TrackObject(CHyperOb* object, int x, int y)
{
    CHyperObTracker* tracker = object->GetTracker();
    const CRect oldRect = tracker->m_rect;
    CPoint device(x, y);
    LogicalToDevice(&device, nullptr);
    if (!tracker->Track(this, device, FALSE, nullptr))
        return;
    CRect newRect = tracker->m_rect;
    newRect.NormalizeRect();
    // The tracker's rectangle goes back to the old one. The object changes only through SetRect
    // below, after any undo record has been taken.
    tracker->m_rect = oldRect;
    if (newRect == oldRect)
        return;
    // A body drag keeps the old size and takes only the new position.
    if (tracker->m_trackedHandle == CRectTracker::hitMiddle)
        newRect = CRect(newRect.TopLeft(), oldRect.Size());
    if (IsKeyHeld(VK_CONTROL)) {
        if (newRect.TopLeft() == oldRect.TopLeft())
            return;
        // The copy records no undo step here and is announced only if AddObject accepts it.
        CHyperOb* copy = object->Clone();
        copy->SetView(this);
        copy->SetRect(newRect);
        if (AddObject(copy, TRUE, FALSE))
            NotifyChanged(TRUE);
        return;
    }
    CObArray moved;
    moved.Add(object);
    CRect landing;
    // The undo record covers both where the object was and where it lands.
    landing.UnionRect(&oldRect, &newRect);
    PushUndo(CreateMoveUndoRecord(moved, landing), FALSE);
    const CStandingScope standings(*this);
    object->SetRect(newRect);
    SettleMovedObjects(moved, object);
    // The selection stays, but its place changed: the Properties pane shows the new rectangle.
    NotifyChanged(TRUE);
}

// A press on a multiple selection: Shift adds or takes away the object under the mouse, Ctrl
// makes a member primary; a drag on a member moves the selection, or copies it with Ctrl, and a
// drag on a handle of a selected group scales the group.
BOOL CHyperView::TrackMultiSelection(int x, int y)
{
    // A hit index at or beyond the selection's size means the press hit no member. Such a press is
    // declined unless it grabs a group handle.
    const int hitIndex = SelectionIndexAt(x, y);
    if (IsKeyHeld(VK_SHIFT))
        return ToggleSelection(x, y, hitIndex);
    if (IsKeyHeld(VK_CONTROL))
        SetPrimarySelection(x, y, hitIndex);
    if (!m_allowMove)
        return FALSE;
    CRect frame;
    GetSelectionRect(&frame, nullptr, FALSE);
    // The frame of a selected group shows handles that scale the group; dragged, it shows the
    // members' outlines.
    CSelectionFrameOb outline(m_selection);
    InitSelectionFrame(outline, frame);
    CGroupInfo* group = FindGroupRecord(GetCommonGroupId(m_selection));
    const int frameHit = outline.GetTracker()->HitTestHandles(CPoint(x, y));
    // Scaling needs all of these: a press off the members, no Ctrl, a common group record that can
    // resize, and a handle of the frame other than its middle.
    const BOOL groupResize = hitIndex >= m_selection.GetSize() && !IsKeyHeld(VK_CONTROL) && group
        && m_allowResize && group->CanResize() && frameHit >= 0 && frameHit != CRectTracker::hitMiddle;
    if (hitIndex >= m_selection.GetSize() && !groupResize)
        return FALSE;
    PumpMessages(WM_PAINT, WM_PAINT);
    CPoint device(x, y);
    LogicalToDevice(&device, nullptr);
    // A cancelled drag still counts as handled, so the caller keeps the selection.
    if (!outline.GetTracker()->Track(this, device, FALSE, nullptr))
        return TRUE;
    CRect moved = outline.GetTracker()->m_rect;
    moved.NormalizeRect();
    if (groupResize) {
        CRect landing;
        landing.UnionRect(&frame, &moved);
        PushUndo(CreateMoveUndoRecord(m_selection, landing), FALSE);
        InvalidateGroupFrames();
        group->m_rect = moved;
        ScaleObjects(m_selection, frame, moved, TRUE);
    } else if (IsKeyHeld(VK_CONTROL)) {
        // The offset is the frame's top-left displacement. For example, a frame moved from left
        // 100 to left 130 gives dx 30.
        DuplicateSelectionBy(moved.left - frame.left, moved.top - frame.top);
    } else {
        MoveSelectionBy(moved.left - frame.left, moved.top - frame.top);
    }
    NotifyChanged(TRUE);
    return TRUE;
}

void CHyperView::InitSelectionFrame(CHyperOb& frame, const CRect& rect)
{
    frame.Init(this, &rect, FALSE);
    frame.GetTracker()->m_nStyle = CHyperOb::SelectedStyle;
}

void CHyperView::MoveSelectionBy(int dx, int dy)
{
    // Does nothing for a zero offset or when moves are not allowed; otherwise it measures the
    // selection first.
    if ((dx == 0 && dy == 0) || !m_allowMove)
        return;
    MoveSelectionBy(dx, dy, MeasureSelection());
}

void CHyperView::MoveSelectionBy(int dx, int dy, const SelectionExtent& extent)
{
    if ((dx == 0 && dy == 0) || !m_allowMove)
        return;
    PushUndo(CreateMoveUndoRecord(m_selection, SelectionLanding(extent.frame, dx, dy)), FALSE);
    // The lines among them follow their ends as each one moves.
    const CStandingScope standings(*this);
    // Moved at once onto the page where they can be: moved twice, every line and connector would
    // be laid out after each move.
    CSize offset(dx, dy);
    // If the offset cannot bring everything onto the page, the objects are clamped afterwards.
    const BOOL onPage = OffsetOntoPage(m_selection, extent.bounds, &offset);
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        auto* object = static_cast<CHyperOb*>(m_selection.GetAt(i));
        object->SetRect(RectOf(object) + offset);
    }
    if (!onPage)
        ClampObjectsToPage(m_selection, FALSE);
    SettleMovedObjects(m_selection, GetCurrentObject());
}

// The frame is the union of the members' rectangles, and UnionRect leaves out empty ones. The
// bounds take the plain minimum and maximum edges, so zero-width or zero-height members count
// there too.
CHyperView::SelectionExtent CHyperView::MeasureSelection() const
{
    SelectionExtent extent;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        const CRect rect = RectOf(m_selection.GetAt(i));
        extent.frame.UnionRect(&extent.frame, &rect);
        if (i == 0) {
            extent.bounds = rect;
            continue;
        }
        extent.bounds.SetRect(std::min(extent.bounds.left, rect.left), std::min(extent.bounds.top, rect.top),
                              std::max(extent.bounds.right, rect.right), std::max(extent.bounds.bottom, rect.bottom));
    }
    return extent;
}

// Where the selection, its frame given, may end up when moved by the offset: there, or pushed
// back onto the page as far as it overhangs.
CRect CHyperView::SelectionLanding(const CRect& frame, int dx, int dy)
{
    // Widens the moved frame on the far side by each overhang. For example, a frame spanning
    // 10..60 moved by -20 spans -10..40; with the page starting at 0 it widens to -10..50,
    // covering both the requested spot and the pushed-back one.
    CRect landing = frame;
    landing.OffsetRect(dx, dy);
    CRect page;
    GetPageRect(&page, TRUE);
    const CRect moved = landing;
    if (moved.left < page.left)
        landing.right += page.left - moved.left;
    if (moved.right > page.right)
        landing.left -= moved.right - page.right;
    if (moved.top < page.top)
        landing.bottom += page.top - moved.top;
    if (moved.bottom > page.bottom)
        landing.top -= moved.bottom - page.bottom;
    return landing;
}

void CHyperView::TrackRubberBand(int x, int y)
{
    CRect band;
    if (!TrackBand(x, y, &band))
        return;
    BOOL joined = FALSE;
    // Only objects lying wholly in the band join, checked by both corners. The first one joins as
    // current when there is none. Objects already selected are not cleared beforehand.
    for (int i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        CRect rect;
        object->GetRect(&rect, nullptr);
        if (object->IsLocked() || IsInLockedGroup(object) || !band.PtInRect(rect.TopLeft()) ||
            !band.PtInRect(rect.BottomRight()))
            continue;
        const BOOL first = m_currentIndex < 0;
        if (first)
            m_currentIndex = i;
        m_selection.Add(object);
        object->Select(first);
        joined = TRUE;
    }
    if (joined)
        NotifyChanged(FALSE);
    // A band that leaves one member turns it back into a lone current object.
    if (m_selection.GetSize() == 1)
        ClearSelection(TRUE);
}

void CHyperView::TrackRubberBandAdd(int x, int y)
{
    CRect band;
    if (!TrackBand(x, y, &band))
        return;
    // A lone current object becomes the first member, so the band can toggle it like the rest.
    if (m_selection.GetSize() == 0 && GetCurrentObject())
        m_selection.Add(GetCurrentObject());
    BOOL changed = FALSE;
    for (int i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        // Unlike TrackRubberBand, this skips locked objects but not members of locked groups, and
        // one corner inside the band is enough.
        if (object->IsLocked() || !HasCornerIn(object, band))
            continue;
        changed = TRUE;
        if (!object->IsSelected()) {
            m_selection.Add(object);
            object->Select(FALSE);
            continue;
        }
        object->Deselect(TRUE);
        RemoveFromSelection(object);
        if (i == m_currentIndex)
            m_currentIndex = -1;
    }
    // When the current object was dropped, the first remaining member takes its place. All members
    // are then selected again so that only the current one gets TRUE.
    if (m_selection.GetSize() > 0 && (changed || m_currentIndex < 0)) {
        if (m_currentIndex < 0)
            m_currentIndex = FindObjectIndex(m_selection.GetAt(0));
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
            static_cast<CHyperOb*>(m_selection.GetAt(i))->Select(m_selection.GetAt(i) == GetCurrentObject());
        NotifyChanged(FALSE);
    }
    if (m_selection.GetSize() == 1)
        ClearSelection(TRUE);
}

// PtInRect leaves out the band's right and bottom edges, so a corner lying exactly on them does
// not count.
BOOL CHyperView::HasCornerIn(const CHyperOb* object, const CRect& band)
{
    CRect rect;
    object->GetRect(&rect, nullptr);
    const POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    for (const POINT& corner : corners)
        if (band.PtInRect(corner))
            return TRUE;
    return FALSE;
}

void CHyperView::RemoveFromSelection(const CObject* object)
{
    // Walks backwards so that removals do not skip entries; every occurrence is removed.
    for (INT_PTR i = m_selection.GetSize() - 1; i >= 0; --i)
        if (m_selection.GetAt(i) == object)
            m_selection.RemoveAt(i);
}

// A band from a page point; FALSE when it was cancelled. The band comes back in page units.
BOOL CHyperView::TrackBand(int x, int y, CRect* band)
{
    CHyperTracker tracker;
    CPoint device(x, y);
    LogicalToDevice(&device, nullptr);
    // The press point goes to the tracker in device units, and the band is converted back to page
    // units afterwards.
    if (!tracker.TrackRubberBand(this, device, TRUE))
        return FALSE;
    *band = tracker.m_rect;
    band->NormalizeRect();
    DeviceToLogicalRect(band, nullptr);
    return TRUE;
}

// Returns whether either axis was changed. The int parameter is not used.
BOOL CHyperView::KeepRectOnPage(RECT* rect, int, BOOL resizing, BOOL noSnap)
{
    CRect page;
    GetPageRect(&page, TRUE);
    const RECT before = *rect;
    const BOOL snap = IsSnapToGrid() && !noSnap;
    KeepSpanOnPage(rect->left, rect->right, page.left, page.right, GetPasteGridX(), resizing, snap);
    KeepSpanOnPage(rect->top, rect->bottom, page.top, page.bottom, GetPasteGridY(), resizing, snap);
    return !EqualRect(&before, rect);
}

// One axis of KeepRectOnPage: low and high are the rectangle's edges, first and last the page's.
void CHyperView::KeepSpanOnPage(LONG& low, LONG& high, LONG first, LONG last, int step, BOOL resizing, BOOL snap)
{
    // A span at least one grid step short of the page's length is left alone. For example, on a
    // page spanning 0..1000 with a step of 10, a span of 995 reaches 990 and stays as it is.
    if (high - low >= last - first - step)
        return;
    // Adds a whole step to an edge that is off the grid; it does not round the edge. For example,
    // an edge at 5 with a step of 10 becomes 15.
    auto snapUp = [&](LONG& edge) {
        if (snap && step > 0 && edge % step != 0)
            edge += step;
    };
    // Only one case applies per call. When resizing, the overhanging edge is pinned to the page.
    // When moving, the whole span shifts: -20..80 on a page starting at 0 becomes 0..100.
    if (low < first) {
        if (resizing) {
            low = first;
            snapUp(low);
        } else {
            high += first - low;
            low = first;
        }
    } else if (high < first) {
        high = first;
        snapUp(high);
    } else if (high > last) {
        if (resizing) {
            high = last;
        } else {
            low -= high - last;
            high = last;
        }
    } else if (low > last) {
        low = last;
    }
}
