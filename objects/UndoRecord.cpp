#include "objects/UndoRecord.h"

#include "objects/HyperFrameOb.h"
#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/HyperViewOb.h"

#include <algorithm>
#include <unordered_map>

namespace {
CHyperOb* CloneOf(const CObject* object)
{
    auto* source = dynamic_cast<const CHyperOb*>(object);
    return source ? source->Clone() : nullptr;
}

CString CodeOf(const CObject* object)
{
    auto* hyper = dynamic_cast<const CHyperOb*>(object);
    return hyper ? hyper->Code : CString();
}

// Where a copy taken at the position now stands: there when the name still agrees, else
// wherever its name is; -1 when it is gone.
int Locate(const CObArray& objects, int position, const CString& code)
{
    if (position < objects.GetSize() && CodeOf(objects.GetAt(position)) == code)
        return position;
    if (code.IsEmpty())
        return -1;
    for (int i = 0; i < objects.GetSize(); ++i)
        if (CodeOf(objects.GetAt(i)) == code)
            return i;
    return -1;
}

std::unordered_map<const CObject*, int> PositionsOf(const CObArray& array)
{
    std::unordered_map<const CObject*, int> positions;
    for (int i = 0; i < array.GetSize(); ++i)
        positions.emplace(array.GetAt(i), i);
    return positions;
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
    std::unordered_set<const CObject*> only(changing.GetData(), changing.GetData() + changing.GetSize());
    TakeSnapshot(commandId, &only);
}

CUndoRecord::CUndoRecord(CUndoSource* view, const CUndoRecord& counterpart)
    : m_view(view)
{
    if (counterpart.m_wholePage || !counterpart.HasSnapshot()) {
        TakeSnapshot(counterpart.m_commandId, nullptr);
        return;
    }
    const CHyperObArray& objects = view->GetUndoObjects();
    std::unordered_set<const CObject*> only;
    for (int k = 0; k < counterpart.m_objectCopies.GetSize(); ++k) {
        const int at = Locate(objects, counterpart.m_positions[static_cast<size_t>(k)],
                              CodeOf(counterpart.m_objectCopies.GetAt(k)));
        if (at >= 0)
            only.insert(objects.GetAt(at));
    }
    TakeSnapshot(counterpart.m_commandId, &only);
}

CUndoRecord::~CUndoRecord()
{
    delete m_pageCopy;
    delete m_frameCopy;
}

void CUndoRecord::TakeSnapshot(UINT commandId, const std::unordered_set<const CObject*>* only)
{
    if (const CHyperViewOb* page = m_view->GetUndoPageObject())
        m_pageCopy = page->Clone();
    if (const CHyperFrameOb* frame = m_view->GetUndoFrameObject())
        m_frameCopy = frame->Clone();
    if (!m_view->IsRecordingUndo())
        return;
    m_wholePage = only == nullptr;
    TakeObjects(only);
    m_currentIndex = m_view->GetUndoCurrentIndex();
    m_commandId = commandId;
}

void CUndoRecord::TakeObjects(const std::unordered_set<const CObject*>* only)
{
    const CHyperObArray& objects = m_view->GetUndoObjects();
    const CHyperObArray& selection = m_view->GetUndoSelection();
    const std::unordered_map<const CObject*, int> selected = PositionsOf(selection);
    const CObject* current = nullptr;
    const int currentIndex = m_view->GetUndoCurrentIndex();
    if (currentIndex >= 0 && currentIndex < objects.GetSize())
        current = objects.GetAt(currentIndex);
    m_selection.SetSize(selection.GetSize());
    for (int i = 0; i < objects.GetSize(); ++i) {
        CObject* object = objects.GetAt(i);
        auto* live = dynamic_cast<CHyperOb*>(object);
        const BOOL shownSelected = live && live->IsSelected() && !selection.IsEmpty();
        const auto entry = shownSelected ? selected.find(object) : selected.end();
        if (shownSelected && entry == selected.end())
            live->GetTracker()->m_nStyle = 0;
        if (only && !only->count(object) && entry == selected.end() && object != current)
            continue;
        CHyperOb* copy = CloneOf(object);
        if (!copy)
            continue;
        m_objectCopies.Add(copy);
        m_positions.push_back(i);
        if (entry != selected.end())
            m_selection.SetAt(entry->second, copy);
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
        const int at = Locate(objects, position, CodeOf(copy));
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
    const std::unordered_map<const CObject*, int> positions = PositionsOf(m_objectCopies);
    for (int i = 0; i < m_selection.GetSize(); ++i) {
        // A selected object the snapshot could not find is left out.
        const auto entry = m_selection.GetAt(i) ? positions.find(m_selection.GetAt(i)) : positions.end();
        if (entry != positions.end() && restored[static_cast<size_t>(entry->second)])
            selection.Add(restored[static_cast<size_t>(entry->second)]);
    }
}
