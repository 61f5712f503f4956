// The insertion road of the editing view: from a press with an insert tool to a new object in
// the page, named, on the current layer and with an undo step.
#include "View/HyperView.h"

#include "View/HyperFrame.h"
#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "objects/GridGeometry.h"
#include "objects/UndoRecord.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A point-list segment must exceed the tracker's minimum size by more than this.
constexpr int kSegmentSlack = 4;
// Releasing this near the first point closes a point list (page units at 100 %).
constexpr int kCloseTolerance = 4;

} // namespace

CRuntimeClass* CHyperView::GetToolClass(UINT toolId) const
{
    void* runtimeClass = nullptr;
    // Ids above 0xFFFF cannot be keys, so they give null.
    if (toolId > 0xFFFF || !m_toolRegistry.Lookup(static_cast<WORD>(toolId), runtimeClass))
        return nullptr;
    return static_cast<CRuntimeClass*>(runtimeClass);
}

int CHyperView::GetToolIdForClass(const CRuntimeClass* runtimeClass) const
{
    // Scans the whole registry; -1 means the class is not registered.
    POSITION pos = m_toolRegistry.GetStartPosition();
    while (pos) {
        WORD toolId = 0;
        void* registered = nullptr;
        m_toolRegistry.GetNextAssoc(pos, toolId, registered);
        if (registered == runtimeClass)
            return toolId;
    }
    return -1;
}

CHyperOb* CHyperView::CreateObjectForTool(UINT toolId)
{
    // Ids in the object-tool range give no object here.
    if (toolId >= FirstObjectTool && toolId < EndObjectTools)
        return nullptr;
    CRuntimeClass* runtimeClass = GetToolClass(toolId);
    if (!runtimeClass)
        return nullptr;
    // A created object that is not a CHyperOb is deleted, and null is returned.
    CObject* created = runtimeClass->CreateObject();
    auto* object = dynamic_cast<CHyperOb*>(created);
    if (!object)
        delete created;
    return object;
}

void CHyperView::InsertObjectAt(int x, int y, UINT toolId, BOOL pointList, BOOL atPoint)
{
    // A running point list keeps its selection; any other insert starts from an empty one.
    if (m_pointListCount == 0)
        ClearSelection(FALSE);
    m_inserting = TRUE;
    CHyperOb* object = CreateObjectForTool(toolId);
    m_inserting = FALSE;
    if (!object)
        return FinishInsert(FALSE);
    object->Init(this, nullptr, TRUE);
    CPoint device(x, y);
    LogicalToDevice(&device, nullptr);
    CRect defaultRect;
    // The size after Init is the default size used for clicks and small drags.
    object->GetRect(&defaultRect, nullptr);

    BOOL inserted = FALSE;
    int released = 0;
    if (!atPoint && object->StartConnectorDrag(x, y, &released)) {
        // A nonzero released adds the connector; zero deletes it.
        if (released)
            return FinishInsert(AddTrackedConnector(object));
        delete object;
        return FinishInsert(FALSE);
    }
    if (!atPoint) {
        object->CollectSnapTargets();
        CHyperObTracker* tracker = object->GetTracker();
        // A drag that ends outside the window while a point list runs counts as untracked.
        const BOOL tracked = tracker->TrackRubberBand(this, device, TRUE) && !ClickedOutside();
        object->EraseSnapMarks();
        if (tracked) {
            ClampToPage(&tracker->m_rect);
            // Unless the object keeps its direction, the rectangle is normalised so that left <=
            // right and top <= bottom.
            if (!object->m_keepsDirection)
                tracker->m_rect.NormalizeRect();
            CRect rect;
            object->GetRect(&rect, nullptr);
            if (!CanInsertInRect(rect)) {
                delete object;
                return FinishInsert(FALSE);
            }
            inserted = TRUE;
        } else if (pointList) {
            // An untracked point-list step adds nothing.
            inserted = FALSE;
        } else if (!tracker->m_dragShown) {
            // A click with no drag shown gives a zero-size rectangle, which the default size
            // replaces below.
            object->SetRect(CRect(x, y, x, y));
            inserted = TRUE;
            if (!CanInsertAtPoint(device)) {
                delete object;
                return FinishInsert(FALSE);
            }
        }
    }

    CRect rect;
    object->GetRect(&rect, nullptr);
    rect.NormalizeRect();
    const CSize minimum = object->GetTracker()->m_sizeMin;
    // Small only when both sides are under the minimum. For example, with a 10x10 minimum, a 4x30
    // drag is kept.
    const BOOL small = rect.Width() < minimum.cx && rect.Height() < minimum.cy;
    if (atPoint || (inserted && small && !pointList)) {
        PlaceDefaultSize(object, defaultRect.Size(), x, y);
        inserted = TRUE;
    }
    // A segment within kSegmentSlack of the minimum in both directions is dropped. For example,
    // with an 8x8 minimum, 12x10 is dropped but 13x10 is kept.
    if (pointList && !atPoint && rect.Width() <= minimum.cx + kSegmentSlack &&
        rect.Height() <= minimum.cy + kSegmentSlack)
        inserted = FALSE;
    if (!inserted) {
        delete object;
        return FinishInsert(FALSE);
    }
    BOOL result = AddInsertedObject(object, pointList);
    // Point-list inserts count as segments, and CountSegment's FALSE ends the list.
    if (result && !atPoint && (pointList || IsPointListTool(toolId)))
        result = CountSegment(object);
    FinishInsert(result);
}

// A connector released over nothing is not added and leaves no undo step.
BOOL CHyperView::AddTrackedConnector(CHyperOb* connector)
{
    ClampToPage(&connector->GetTracker()->m_rect);
    return AddInsertedObject(connector, FALSE);
}

// A point list continued by clicks ends at a click outside the window (on a tool bar, say)
// instead of gaining a corner at the page's edge.
BOOL CHyperView::ClickedOutside() const
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    // Outside a point list this is always FALSE.
    return m_pointListCount > 0 && !client.PtInRect(cursor);
}

// A drag that left the window ends at the page's edge.
void CHyperView::ClampToPage(RECT* rect)
{
    CRect page;
    GetPageRect(&page, TRUE);
    if (page.IsRectEmpty())
        return;
    // An edge outside the page lands on the page's border.
    rect->left = std::clamp(rect->left, page.left, page.right);
    rect->right = std::clamp(rect->right, page.left, page.right);
    rect->top = std::clamp(rect->top, page.top, page.bottom);
    rect->bottom = std::clamp(rect->bottom, page.top, page.bottom);
}

void CHyperView::PlaceDefaultSize(CHyperOb* object, CSize size, int x, int y)
{
    // Centres the size on the point, keeping left and top at zero or above, then snaps that corner
    // to the grid. For example, 100x60 at (30,200) starts at left 0 and top 170 before snapping.
    int left = std::max(x - size.cx / 2, 0);
    int top = std::max(y - size.cy / 2, 0);
    SnapToGrid(&left, GetGridStepX());
    SnapToGrid(&top, GetGridStepY());
    object->SetRect(CRect(left, top, left + size.cx, top + size.cy));
}

BOOL CHyperView::AddInsertedObject(CHyperOb* object, BOOL pointList)
{
    if (pointList) {
        CRect rect;
        object->GetRect(&rect, nullptr);
        // A segment's rectangle runs from its start to its end until the page normalises it.
        if (m_pointListCount == 0)
            m_pointListStart = rect.TopLeft();
        // ContinuePointList starts the next segment at the pending end.
        m_pendingEnd = rect.BottomRight();
    } else {
        // A zero pending end marks a non-list insert, and AddObject calls OnObjectInserted only
        // then.
        m_pendingEnd = CPoint(0, 0);
    }
    // With one segment placed, the current object is that first segment. It is kept before
    // AddObject moves the current, and it joins m_selection with the second segment.
    CHyperOb* remembered = m_pointListCount == 1 ? GetCurrentObject() : nullptr;
    if (!object->OnInsert()) {
        delete object;
        NotifyChanged(TRUE);
        return FALSE;
    }
    // AddObject deletes the object when it refuses it.
    if (!AddObject(object, m_pointListCount == 0, FALSE)) {
        NotifyChanged(TRUE);
        return FALSE;
    }
    object->SetText(object->GetCode());
    // Its layout while it was added left its ends free; now they take the snap points they lie on.
    if (!pointList && m_pointListCount == 0 && object->GetEndPoints())
        object->UpdateLayout(TRUE, FALSE);
    if (m_pointListCount == 1 && remembered)
        m_selection.Add(remembered);
    // Every later segment is listed, so the list ends as a multi-selection.
    if (m_pointListCount >= 1)
        m_selection.Add(object);
    NotifyChanged(TRUE);
    return TRUE;
}

BOOL CHyperView::CountSegment(const CHyperOb*)
{
    // The close check is skipped for the first segment, because m_selection is still empty.
    ++m_pointListCount;
    if (m_selection.GetSize() == 0)
        return TRUE;
    const int zoom = GetZoom();
    // The tolerance grows below 100 % zoom. For example, at 50 % it is 4*100/50 = 8 page units.
    const int tolerance = zoom < 100 && zoom > 0 ? kCloseTolerance * 100 / zoom : kCloseTolerance;
    if (std::abs(m_pendingEnd.x - m_pointListStart.x) > tolerance ||
        std::abs(m_pendingEnd.y - m_pointListStart.y) > tolerance)
        return TRUE;
    --m_pointListCount;
    return FALSE;
}

void CHyperView::FinishInsert(BOOL result)
{
    // A successful step of a running list keeps the insert tool. Any other outcome returns to the
    // select tool, and a failed lone insert also clears the selection.
    if (result && m_pointListCount != 0)
        return;
    if (!result && m_pointListCount == 0)
        ClearSelection(FALSE);
    if (CHyperFrame* frame = GetHyperFrame())
        frame->SendMessage(WM_COMMAND, ToolSelect);
}

BOOL CHyperView::AddObject(CHyperOb* object, BOOL isNew, BOOL placed)
{
    CRect rect;
    object->GetRect(&rect, nullptr);
    rect.NormalizeRect();
    // Refuses a rectangle only when both width and height are at most one unit. For example, 1x1
    // is deleted and 1x5 is kept.
    if (rect.left + 1 >= rect.right && rect.top + 1 >= rect.bottom) {
        delete object;
        return FALSE;
    }
    const BOOL setUp = IsSetUp();
    // Only in a set-up view does a new object get an undo step, a place kept on the page, and
    // current selection.
    if (setUp && isNew) {
        PushUndo(new CUndoRecord(this, UndoInsert), FALSE);
        ClearSelection(FALSE);
    }
    m_inserting = TRUE;
    if (!object->GetView())
        object->SetView(this);
    if (setUp && !placed) {
        object->GetRect(&rect, nullptr);
        KeepRectOnPage(&rect, object->m_keepsDirection, FALSE, FALSE);
        object->SetRect(rect);
    }
    GiveUniqueName(object);
    PutOnLayer(object);
    const int index = StackingIndexFor(object);
    GetObjects().InsertAt(index, object);
    ListAlarmOf(object);
    if (setUp) {
        // An insert at or before the current index shifts the current one place.
        if (isNew)
            m_currentIndex = index;
        else if (m_currentIndex >= index)
            ++m_currentIndex;
        // Only a zero pending end, set for non-list inserts, calls OnObjectInserted.
        if (m_pendingEnd.x == 0 && m_pendingEnd.y == 0)
            OnObjectInserted(object);
        object->UpdateLayout(TRUE, FALSE);
    }
    m_inserting = FALSE;
    if (setUp)
        object->Select(isNew);
    return TRUE;
}

void CHyperView::GiveUniqueName(CHyperOb* object)
{
    CRuntimeClass* runtimeClass = object->GetRuntimeClass();
    // Each class keeps its next suffix. MakeUniqueCode returns the number it used, which is stored
    // as a WORD for the next object.
    WORD next = 1;
    if (!m_classCounters.Lookup(runtimeClass, next))
        next = 1;
    const int used = object->MakeUniqueCode(object->GetTypeName(), next);
    m_classCounters.SetAt(runtimeClass, static_cast<WORD>(used));
}

void CHyperView::PutOnLayer(CHyperOb* object)
{
    CHyperViewOb* page = GetPageObject();
    CLayerFmt* layers = page ? page->GetLayerList() : nullptr;
    if (!layers)
        return;
    // An object on a notice layer keeps that layer; any other goes to the current layer. With no
    // page or layer list, LayerID is left as it is.
    CLayerItem* own = layers->GetLayer(object->LayerID);
    if (own && own->IsNoticeLayer())
        return;
    object->LayerID = layers->GetCurrentLayerId();
}

int CHyperView::StackingIndexFor(const CHyperOb* object) const
{
    // Stay-in-front objects go to index 0. Others go after the leading stay-in-front objects, so
    // for [F,F,A] the index is 2.
    if (object->m_stayInFront)
        return 0;
    int index = 0;
    while (index < GetObjects().GetSize() && GetObjectAtIndex(index)->m_stayInFront)
        ++index;
    return index;
}
