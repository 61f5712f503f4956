// Arranging the selection: aligning to the current object, equal sizes, centring on the page,
// spacing evenly, the stacking order and Select All. Each command records one undo step
// before it changes anything and moves a group as one block.
#include "View/HyperView.h"

#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/HyperViewOb.h"
#include "objects/StandingScope.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// Commands that align, resize, centre, space and restack the view's selected objects.
// AlignSelection takes the current object, or its group's recorded rectangle, as the reference.
// ComputeAlignment turns a mode into an offset or a new size, and AlignGroup applies that one
// result to all members of a group. CenterSelectionInPage derives a single offset and sends it
// through AlignSelection, while SpaceEvenly sets rectangles itself; both finish with
// SettleMovedObjects. The stacking commands reorder the view's object array, keep m_stayInFront
// objects ahead of the others, and then look up m_currentIndex again.
constexpr int kModeSameSize = 6;
constexpr int kModeSameHeight = 7;
constexpr int kModeSameWidth = 8;

void OffsetObject(CHyperOb* object, POINT offset)
{
    CRect rect = RectOf(object);
    rect.OffsetRect(offset.x, offset.y);
    object->SetRect(rect);
}

// Each group's record by its id, the one FindGroupRecord finds, from one walk over the page: a
// search of the page per object would cost the objects times the groups.
std::unordered_map<int, CGroupInfo*> PageGroupRecords(const CHyperView& view)
{
    std::unordered_map<int, CGroupInfo*> records;
    for (INT_PTR i = 0; i < view.GetObjects().GetSize(); ++i) {
        CHyperOb* object = view.GetObjectAtIndex(i);
        // Only an object carrying its own record counts. emplace keeps the first such object on
        // the page for each id, and ids below zero are never keys.
        if (object->GroupID >= 0 && object->GetOwnGroupInfo())
            records.emplace(object->GroupID, object->GetOwnGroupInfo());
    }
    return records;
}

// The records of the groups of the selected objects and the current one. A group is selected
// with its holder, whose record is the group's: the page is walked only for a group whose holder
// is not selected, or that has two, where the one first on the page is the group's.
std::unordered_map<int, CGroupInfo*> GroupRecords(const CHyperView& view, const CObArray& selected,
                                                  const CHyperOb* current)
{
    std::unordered_map<int, CGroupInfo*> records;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        const auto* object = static_cast<const CHyperOb*>(selected[i]);
        // A failed emplace means a second selected object holds a record for the same id, so a
        // walk of the page decides which record comes first.
        if (object->GroupID >= 0 && object->GetOwnGroupInfo() &&
            !records.emplace(object->GroupID, object->GetOwnGroupInfo()).second)
            return PageGroupRecords(view);
    }
    // An object is unheld when it is in a group that no selected object supplied a record for. The
    // current object is checked too, because its group's rectangle becomes the alignment
    // reference.
    const auto unheld = [&](const CObject* object) {
        const int id = static_cast<const CHyperOb*>(object)->GroupID;
        return id >= 0 && !records.contains(id);
    };
    if (unheld(current))
        return PageGroupRecords(view);
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (unheld(selected[i]))
            return PageGroupRecords(view);
    return records;
}

} // namespace

// Returns TRUE for the three size modes, which write only outRect, keep left and top, and leave
// outOffset untouched. Every other mode writes both outputs and returns FALSE. Modes 0 to 5 match
// one edge or the centre of reference; any other mode uses givenOffset, or no move without one.
BOOL CHyperView::ComputeAlignment(int mode, const RECT& reference, const RECT& rect, RECT* outRect, POINT* outOffset,
                                  const POINT* givenOffset) const
{
    const CRect r(reference);
    CRect moved(rect);
    POINT offset = {0, 0};
    switch (mode) {
    case 0: offset.y = r.bottom - moved.bottom; break;
    case 1: offset.x = r.left - moved.left; break;
    case 2: offset.x = r.right - moved.right; break;
    case 3: offset.y = r.top - moved.top; break;
    // Centres vertically. With reference top 100 and height 50, and a rect at top 10 with height
    // 20, offset.y is 100 + 25 - 10 - 10 = 105. That puts the rect's middle at 125, like the
    // reference's; the integer halves drop odd units.
    case 4: offset.y = r.top + r.Height() / 2 - moved.Height() / 2 - moved.top; break;
    case 5: offset.x = r.left + r.Width() / 2 - moved.Width() / 2 - moved.left; break;
    case kModeSameSize:
    case kModeSameHeight:
    case kModeSameWidth:
        // Same height leaves the width alone and same width leaves the height alone; same size
        // sets both.
        if (mode != kModeSameHeight)
            moved.right = moved.left + r.Width();
        if (mode != kModeSameWidth)
            moved.bottom = moved.top + r.Height();
        *outRect = moved;
        return TRUE;
    default:
        if (givenOffset)
            offset = *givenOffset;
        break;
    }
    moved.OffsetRect(offset.x, offset.y);
    *outRect = moved;
    *outOffset = offset;
    return FALSE;
}

void CHyperView::AlignSelection(int mode, const POINT* offset)
{
    CHyperOb* current = GetCurrentObject();
    if (!current)
        return;
    PushUndo(new CUndoRecord(this, UndoAligning), FALSE);
    const CStandingScope standings(*this);
    CObArray selected;
    GetSelectedObjects(selected);
    const std::unordered_map<int, CGroupInfo*> records = GroupRecords(*this, selected, current);
    // When the current object is in a group with a record, the whole group's rectangle is what the
    // others are matched to.
    CRect reference = RectOf(current);
    if (records.contains(current->GroupID))
        reference = records.at(current->GroupID)->m_rect;
    std::map<int, CObArray> groups;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        auto* object = static_cast<CHyperOb*>(selected[i]);
        // Grouped objects are gathered per group and moved together below. A GroupID without a
        // record, such as a negative one, is handled as a single object.
        if (records.contains(object->GroupID)) {
            groups[object->GroupID].Add(object);
            continue;
        }
        // Without an offset the current object is the reference, so aligning it to itself would
        // change nothing. With a given offset, as from centring, it moves like the rest.
        if (object == current && !offset)
            continue;
        CRect rect;
        POINT move;
        ComputeAlignment(mode, reference, RectOf(object), &rect, &move, offset);
        object->SetRect(rect);
    }
    // The current object's group is skipped by the same rule, since its rectangle is the
    // reference.
    for (const auto& [groupId, list] : groups)
        if (groupId != current->GroupID || offset)
            AlignGroup(mode, reference, list, records.at(groupId)->m_rect, offset);
    SettleMovedObjects(selected, current);
}

// A group moves as one block, or scales from its rectangle onto the new one.
void CHyperView::AlignGroup(int mode, const RECT& reference, const CObArray& members, const CRect& groupRect,
                            const POINT* offset)
{
    CRect rect;
    POINT move;
    // TRUE means a size mode. The members are scaled from the group's old rectangle onto the
    // resized one, rather than each being given the reference size.
    if (ComputeAlignment(mode, reference, groupRect, &rect, &move, offset)) {
        ScaleObjects(members, groupRect, rect, FALSE);
        return;
    }
    // Every member receives the one offset computed for the group rectangle, so the group keeps
    // its shape.
    for (INT_PTR i = 0; i < members.GetSize(); ++i)
        OffsetObject(static_cast<CHyperOb*>(members[i]), move);
}

void CHyperView::CenterSelectionInPage(int mode)
{
    CHyperOb* current = GetCurrentObject();
    if (!current)
        return;
    CRect bounds;
    GetSelectionRect(&bounds, current, FALSE);
    CRect page;
    // The page is the scrollable extent of the page object when the view is mapped; otherwise it
    // is the window's client area.
    if (IsMapped() && GetPageObject())
        page.SetRect(0, 0, GetPageObject()->GetScrollWidth(), GetPageObject()->GetScrollHeight());
    else if (m_hWnd)
        GetClientRect(&page);
    POINT offset = {0, 0};
    // Mode 4 centres across and any other mode centres down. With page width 800 and bounds at
    // left 100 with width 200, offset.x is 300 - 100 = 200, placing the bounds at 300 to 500.
    if (mode == 4)
        offset.x = (page.Width() - bounds.Width()) / 2 - bounds.left;
    else
        offset.y = (page.Height() - bounds.Height()) / 2 - bounds.top;
    // Mode -1 reaches the default case of ComputeAlignment, so every object and group, the current
    // one included, moves by this one offset.
    AlignSelection(-1, &offset);
}

void CHyperView::SpaceEvenly(BOOL across)
{
    CObArray selected;
    GetSelectedObjects(selected);
    // At least three objects and no grouped ones are needed, the same tests CanSpace makes for the
    // menu. Returning here records no undo step.
    if (selected.GetSize() < 3)
        return;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (static_cast<CHyperOb*>(selected[i])->GroupID >= 0)
            return;
    // Member pointers choose the axis, so one body serves both across and down.
    const LONG RECT::*low = across ? &RECT::left : &RECT::top;
    const LONG RECT::*high = across ? &RECT::right : &RECT::bottom;
    // Equal edges keep the selection order.
    std::vector<CHyperOb*> sorted;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        auto* object = static_cast<CHyperOb*>(selected[i]);
        auto at = std::find_if(sorted.begin(), sorted.end(),
                               [&](CHyperOb* other) { return RectOf(other).*low > RectOf(object).*low; });
        sorted.insert(at, object);
    }
    CRect all = RectOf(sorted.front());
    LONG sum = 0;
    for (CHyperOb* object : sorted) {
        all.UnionRect(all, RectOf(object));
        sum += RectOf(object).*high - RectOf(object).*low;
    }
    PushUndo(new CUndoRecord(this, UndoSpacing), FALSE);
    const CStandingScope standings(*this);
    // The gap is the free length of the span shared among n - 1 spaces, truncated. Objects at 0
    // wide 10, at 15 wide 10 and at 50 wide 20 span 70, and their sizes sum to 40. The gap is
    // therefore 15, which moves the second object to 25 and the third to 50.
    const LONG gap = (all.*high - all.*low - sum) / static_cast<LONG>(sorted.size() - 1);
    // The first object stays put, and each later one is placed one gap after its predecessor's new
    // far edge.
    for (size_t i = 1; i < sorted.size(); ++i) {
        CRect rect = RectOf(sorted[i]);
        const LONG shift = RectOf(sorted[i - 1]).*high + gap - rect.*low;
        rect.OffsetRect(across ? shift : 0, across ? 0 : shift);
        sorted[i]->SetRect(rect);
    }
    SettleMovedObjects(selected, GetCurrentObject());
}

// The selection for a change of the stacking order, after its undo step; NULL without a
// current object.
CHyperOb* CHyperView::BeginStackingStep(CObArray& selected)
{
    CHyperOb* current = GetCurrentObject();
    if (!current)
        return nullptr;
    PushUndo(new CUndoRecord(this, UndoZOrder), FALSE);
    GetSelectedObjects(selected);
    return current;
}

void CHyperView::MoveToFrontOrBack(UINT commandId)
{
    CObArray selected;
    CHyperOb* current = BeginStackingStep(selected);
    if (!current)
        return;
    CObArray bottomUp;
    OrderByStacking(GetObjects(), selected, bottomUp);
    // Each index is looked up again because every removal shifts the later objects. The old area
    // is invalidated while the object still sits there.
    for (INT_PTR i = 0; i < bottomUp.GetSize(); ++i) {
        static_cast<CHyperOb*>(bottomUp[i])->InvalidateArea(nullptr);
        GetObjects().RemoveAt(FindObjectIndex(bottomUp[i]));
    }
    // k ends at the first index past the leading run of m_stayInFront objects.
    int k = 0;
    while (k < GetObjects().GetSize() && GetObjectAtIndex(k)->m_stayInFront)
        ++k;
    // Walking bottomUp from its end, To Front puts flagged objects at index 0 and the others just
    // behind the flagged block. To Back puts flagged objects at the back of that block and appends
    // the others. k grows whenever an insertion lands at or before it, so it keeps marking the
    // block's end.
    for (INT_PTR i = bottomUp.GetSize() - 1; i >= 0; --i) {
        auto* object = static_cast<CHyperOb*>(bottomUp[i]);
        if (commandId == CmdToFront && object->m_stayInFront)
            GetObjects().InsertAt(0, object);
        else if (commandId == CmdToFront || object->m_stayInFront)
            GetObjects().InsertAt(k, object);
        else
            GetObjects().Add(object);
        if (commandId == CmdToFront || object->m_stayInFront)
            ++k;
        object->InvalidateArea(nullptr);
    }
    // Indexes have shifted, so the current object's index is looked up again.
    m_currentIndex = FindObjectIndex(current);
    NotifyChanged(FALSE);
}

void CHyperView::MoveOneStep(UINT commandId)
{
    CObArray selected;
    CHyperOb* current = BeginStackingStep(selected);
    if (!current)
        return;
    const BOOL forward = commandId == CmdForward;
    // Sorting makes Forward visit the lowest index first and Backward the highest first. Each
    // object then moves one place toward index 0 or away from it.
    std::vector<int> indexes;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        indexes.push_back(FindObjectIndex(selected[i]));
    std::sort(indexes.begin(), indexes.end());
    if (!forward)
        std::reverse(indexes.begin(), indexes.end());
    const int last = static_cast<int>(GetObjects().GetSize()) - 1;
    int previous = forward ? -1 : last + 1;
    for (int i : indexes) {
        // d is measured against the previous selected object's index after its own step. A d of 1
        // going forward, or -1 going backward, means that object sits directly ahead and stayed,
        // so this one stays too. Forward with indexes 2 and 3: 2 moves to 1, then 3 sees d = 2 and
        // moves to 2; with 0 and 1, neither moves.
        const int d = i - previous;
        previous = i;
        const int target = forward ? i - 1 : i + 1;
        if (d == (forward ? 1 : -1) || target < 0 || target > last)
            continue;
        CHyperOb* object = GetObjectAtIndex(i);
        const BOOL neighbourFlagged = GetObjectAtIndex(target)->m_stayInFront;
        // Going forward, an unflagged object does not pass a flagged neighbour; going backward, a
        // flagged object does not drop behind an unflagged one.
        if (forward ? !(object->m_stayInFront || !neighbourFlagged) : !(!object->m_stayInFront || neighbourFlagged))
            continue;
        GetObjects().RemoveAt(i);
        GetObjects().InsertAt(target, object);
        previous = target;
        object->InvalidateArea(nullptr);
    }
    m_currentIndex = FindObjectIndex(current);
    NotifyChanged(FALSE);
}

void CHyperView::SelectAll()
{
    for (int i = 0; i < GetObjects().GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        // The lock is read only for an object not yet selected: after a step the whole page is.
        if (object->IsSelected() || object->IsLocked())
            continue;
        // With no current object, the first unlocked, unselected object becomes current. It is
        // also the one whose Select gets TRUE, since m_selection is still empty then.
        if (m_currentIndex < 0)
            m_currentIndex = i;
        else if (m_selection.GetSize() == 0)
            m_selection.Add(GetCurrentObject());
        object->Select(m_selection.GetSize() == 0);
        m_selection.Add(object);
    }
    // A single object stays selected through m_currentIndex alone, so an m_selection of one is
    // emptied.
    if (m_selection.GetSize() == 1)
        m_selection.RemoveAll();
    NotifyChanged(FALSE);
}

void CHyperView::GetSelectedObjects(CObArray& out) const
{
    // An empty m_selection with a current object means that object alone is selected; with
    // neither, nothing is added to out.
    if (m_selection.GetSize() > 0)
        out.Copy(m_selection);
    else if (CHyperOb* current = GetCurrentObject())
        out.Add(current);
}
