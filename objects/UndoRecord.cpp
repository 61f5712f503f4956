#include "objects/UndoRecord.h"

#include "objects/HyperFrameOb.h"
#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/HyperViewOb.h"

#include "platform/core/PointerIndex.h"

#include <algorithm>

namespace {
CHyperOb* CloneOf(const CObject* object)
{
    auto* source = dynamic_cast<const CHyperOb*>(object);
    return source ? source->Clone() : nullptr;
}

// Whether the page object bears the name; anything else on the page bears none.
bool HasCode(const CObject* object, const CString& code)
{
    const auto* hyper = dynamic_cast<const CHyperOb*>(object);
    return hyper ? hyper->Code == code : code.IsEmpty();
}

// The record's copies are all page objects.
const CString& CodeOfCopy(const CObArray& copies, int k)
{
    return static_cast<const CHyperOb*>(copies.GetAt(k))->Code;
}

// Where a copy taken at the position now stands: there when the name still agrees, else
// wherever its name is; -1 when it is gone.
int Locate(const CObArray& objects, int position, const CString& code)
{
    if (position < objects.GetSize() && HasCode(objects.GetAt(position), code))
        return position;
    if (code.IsEmpty())
        return -1;
    for (int i = 0; i < objects.GetSize(); ++i)
        if (HasCode(objects.GetAt(i), code))
            return i;
    return -1;
}

CPointerIndex IndexOf(const CObArray& array)
{
    return CPointerIndex(array.GetData(), static_cast<size_t>(array.GetSize()));
}

// For each page position, the place in the selection of the object there, or -1.
std::vector<int> SelectionPlaces(const CPointerIndex& page, const CObArray& selection)
{
    std::vector<int> places(page.Count(), -1);
    for (int s = 0; s < selection.GetSize(); ++s) {
        const size_t at = page.Find(selection.GetAt(s));
        if (at != CPointerIndex::None && places[at] < 0)
            places[at] = s;
    }
    return places;
}

// Which page positions hold an object of the array.
std::vector<bool> PositionsOf(const CPointerIndex& page, const CObArray& objects)
{
    std::vector<bool> marked(page.Count());
    for (int i = 0; i < objects.GetSize(); ++i)
        if (const size_t at = page.Find(objects.GetAt(i)); at != CPointerIndex::None)
            marked[at] = true;
    return marked;
}
}

CUndoRecord::CUndoRecord(CUndoSource* view, UINT commandId)
    : m_view(view)
{
    TakeSnapshot(commandId, nullptr);
}

CUndoRecord::CUndoRecord(CUndoSource* view, UINT commandId, const CObArray& changing)
    : m_view(view)
{
    TakeSnapshot(commandId, &changing);
}

CUndoRecord::CUndoRecord(CUndoSource* view, const CUndoRecord& counterpart)
    : m_view(view)
{
    if (counterpart.m_wholePage || !counterpart.HasSnapshot()) {
        TakeSnapshot(counterpart.m_commandId, nullptr);
        return;
    }
    const CHyperObArray& objects = view->GetUndoObjects();
    CObArray changing;
    for (int k = 0; k < counterpart.m_objectCopies.GetSize(); ++k) {
        const int at = Locate(objects, counterpart.m_positions[static_cast<size_t>(k)],
                              CodeOfCopy(counterpart.m_objectCopies, k));
        if (at >= 0)
            changing.Add(objects.GetAt(at));
    }
    TakeSnapshot(counterpart.m_commandId, &changing);
}

CUndoRecord::~CUndoRecord()
{
    delete m_pageCopy;
    delete m_frameCopy;
}

void CUndoRecord::TakeSnapshot(UINT commandId, const CObArray* changing)
{
    if (const CHyperViewOb* page = m_view->GetUndoPageObject())
        m_pageCopy = page->Clone();
    if (const CHyperFrameOb* frame = m_view->GetUndoFrameObject())
        m_frameCopy = frame->Clone();
    if (!m_view->IsRecordingUndo())
        return;
    m_wholePage = changing == nullptr;
    TakeObjects(changing);
    m_currentIndex = m_view->GetUndoCurrentIndex();
    m_commandId = commandId;
}

// An object shown selected but not in the view's selection is shown so no longer.
void CUndoRecord::TakeObjects(const CObArray* changing)
{
    const CHyperObArray& objects = m_view->GetUndoObjects();
    const CHyperObArray& selection = m_view->GetUndoSelection();
    const CPointerIndex page = IndexOf(objects);
    const std::vector<int> selected = SelectionPlaces(page, selection);
    const std::vector<bool> wanted = changing ? PositionsOf(page, *changing) : std::vector<bool>();
    const int currentIndex = m_view->GetUndoCurrentIndex();
    m_selection.SetSize(selection.GetSize());
    for (int i = 0; i < objects.GetSize(); ++i) {
        auto* live = dynamic_cast<CHyperOb*>(objects.GetAt(i));
        const BOOL shownSelected = live && live->IsSelected() && !selection.IsEmpty();
        const int place = shownSelected ? selected[static_cast<size_t>(i)] : -1;
        if (shownSelected && place < 0)
            live->GetTracker()->m_nStyle = 0;
        if (changing && !wanted[static_cast<size_t>(i)] && place < 0 && i != currentIndex)
            continue;
        CHyperOb* copy = live ? live->Clone() : nullptr;
        if (!copy)
            continue;
        m_objectCopies.Add(copy);
        m_positions.push_back(i);
        if (place >= 0)
            m_selection.SetAt(place, copy);
    }
}

BOOL CUndoRecord::IsSameAs(const CUndoRecord& other) const
{
    return m_currentIndex == other.m_currentIndex && m_selection.GetSize() == other.m_selection.GetSize();
}

void CUndoRecord::Absorb(CUndoRecord& later)
{
    if (m_wholePage || !HasSnapshot() || !later.HasSnapshot())
        return;
    for (int k = 0; k < later.m_objectCopies.GetSize(); ++k) {
        const int position = later.m_positions[static_cast<size_t>(k)];
        const auto place = std::lower_bound(m_positions.begin(), m_positions.end(), position);
        if (place != m_positions.end() && *place == position)
            continue;
        const int index = static_cast<int>(place - m_positions.begin());
        m_objectCopies.InsertAt(index, later.m_objectCopies.GetAt(k));
        m_positions.insert(place, position);
        later.m_objectCopies.SetAt(k, nullptr);
    }
    m_wholePage = later.m_wholePage;
}

void CUndoRecord::Restore(CHyperViewOb** page, CHyperFrameOb** frame, CHyperObArray& objects,
    CHyperObArray& selection, int* currentIndex) const
{
    RestorePageAndFrame(page, frame);
    // A record taken while undo was off holds no objects; the page keeps its own.
    if (HasSnapshot() && m_wholePage)
        RestoreObjects(objects, selection, currentIndex);
    else if (HasSnapshot())
        RestoreSome(objects, selection, currentIndex);
    m_view->RefreshAfterRestore();
}

void CUndoRecord::RestorePageAndFrame(CHyperViewOb** page, CHyperFrameOb** frame) const
{
    if (!m_pageCopy && !m_frameCopy)
        return;
    m_view->ReleasePageObjects();
    if (m_pageCopy) {
        delete *page;
        *page = m_pageCopy->Clone();
    }
    if (m_frameCopy) {
        delete *frame;
        *frame = m_frameCopy->Clone();
    }
}

void CUndoRecord::RestoreObjects(CHyperObArray& objects, CHyperObArray& selection, int* currentIndex) const
{
    objects.DeleteAll();
    selection.RemoveAll();
    *currentIndex = -1;
    std::vector<CObject*> restored;
    for (int i = 0; i < m_objectCopies.GetSize(); ++i) {
        restored.push_back(CloneOf(m_objectCopies.GetAt(i)));
        if (restored.back())
            objects.Add(restored.back());
    }
    RestoreSelection(restored, selection);
    *currentIndex = m_currentIndex;
}

// Each copy replaces the object it was taken from; one that has gone since comes back at
// its place.
void CUndoRecord::RestoreSome(CHyperObArray& objects, CHyperObArray& selection, int* currentIndex) const
{
    selection.RemoveAll();
    std::vector<CObject*> restored;
    for (int k = 0; k < m_objectCopies.GetSize(); ++k) {
        const CObject* copy = m_objectCopies.GetAt(k);
        restored.push_back(CloneOf(copy));
        if (!restored.back())
            continue;
        const int position = m_positions[static_cast<size_t>(k)];
        const int at = Locate(objects, position, CodeOfCopy(m_objectCopies, k));
        if (at >= 0) {
            delete objects.GetAt(at);
            objects.SetAt(at, restored.back());
        } else {
            objects.InsertAt(std::min(position, static_cast<int>(objects.GetSize())), restored.back());
        }
    }
    RestoreSelection(restored, selection);
    *currentIndex = m_currentIndex;
}

void CUndoRecord::RestoreSelection(const std::vector<CObject*>& restored, CHyperObArray& selection) const
{
    const CPointerIndex copies = IndexOf(m_objectCopies);
    for (int i = 0; i < m_selection.GetSize(); ++i) {
        // A selected object the snapshot could not find is left out.
        const size_t at = m_selection.GetAt(i) ? copies.Find(m_selection.GetAt(i)) : CPointerIndex::None;
        if (at != CPointerIndex::None && restored[at])
            selection.Add(restored[at]);
    }
}
