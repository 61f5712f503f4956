#include "objects/UndoRecord.h"

#include "objects/HyperFrameOb.h"
#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/HyperViewOb.h"

#include "platform/core/PointerIndex.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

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

// Where a copy taken at a position now stands: there when the name still agrees, else wherever
// its name first is; -1 when it is gone. The names are read from the page once, at the first copy
// not found where it stood: many gone would otherwise cost a walk over the page each.
class PlaceFinder {
public:
    explicit PlaceFinder(const CObArray& objects) : m_objects(objects) { }

    int Find(int position, const CString& code)
    {
        if (position < m_objects.GetSize() && HasCode(m_objects.GetAt(position), code))
            return position;
        if (code.IsEmpty())
            return -1;
        if (!m_firstOfCode) {
            m_firstOfCode.emplace();
            m_firstOfCode->reserve(static_cast<size_t>(m_objects.GetSize()));
            for (int i = 0; i < m_objects.GetSize(); ++i)
                if (const auto* object = dynamic_cast<const CHyperOb*>(m_objects.GetAt(i)))
                    m_firstOfCode->try_emplace(static_cast<LPCTSTR>(object->Code), i);
        }
        const auto found = m_firstOfCode->find(static_cast<LPCTSTR>(code));
        return found == m_firstOfCode->end() ? -1 : found->second;
    }

private:
    const CObArray& m_objects;
    std::optional<std::unordered_map<std::string, int>> m_firstOfCode;
};

// Puts each object at its page position, in the order of the positions, the others keeping
// theirs in between; one beyond the end goes last. One pass, however many come.
void InsertAtPlaces(CObArray& objects, const std::vector<std::pair<int, CObject*>>& coming)
{
    if (coming.empty())
        return;
    std::vector<CObject*> merged;
    merged.reserve(static_cast<size_t>(objects.GetSize()) + coming.size());
    size_t next = 0;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        for (; next < coming.size() && coming[next].first <= static_cast<int>(merged.size()); ++next)
            merged.push_back(coming[next].second);
        merged.push_back(objects.GetAt(i));
    }
    for (; next < coming.size(); ++next)
        merged.push_back(coming[next].second);
    objects.SetSize(static_cast<INT_PTR>(merged.size()));
    for (size_t i = 0; i < merged.size(); ++i)
        objects.SetAt(static_cast<INT_PTR>(i), merged[i]);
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

CUndoRecord::CUndoRecord(CUndoSource* view, const CUndoRecord& counterpart, BOOL takeLeaving)
    : m_view(view)
{
    const CHyperObArray& objects = view->GetUndoObjects();
    if (!counterpart.HasSnapshot() || counterpart.m_wholePage) {
        // Objects a page does not own are not the page's to give away.
        const bool takes = takeLeaving && counterpart.HasSnapshot() && objects.OwnsElements();
        const std::vector<bool> all(takes ? static_cast<size_t>(objects.GetSize()) : 0, true);
        m_takesLeaving = takes;
        TakeSnapshot(counterpart.m_commandId, nullptr, takes ? &all : nullptr);
        m_takesLeaving = m_takesLeaving && HasSnapshot();
        return;
    }
    std::vector<int> places = counterpart.Places(objects);
    std::vector<bool> leaving(static_cast<size_t>(objects.GetSize()));
    CObArray changing;
    for (const int at : places) {
        if (at < 0)
            continue;
        changing.Add(objects.GetAt(at));
        leaving[static_cast<size_t>(at)] = true;
    }
    // Copies of objects gone since can only be undone by the whole page: a record of some
    // objects brings back what is gone but removes nothing.
    const bool anyGone = changing.GetSize() < static_cast<INT_PTR>(places.size());
    m_takesLeaving = takeLeaving;
    TakeSnapshot(counterpart.m_commandId, anyGone ? nullptr : &changing, takeLeaving ? &leaving : nullptr);
    m_takesLeaving = m_takesLeaving && HasSnapshot();
    if (m_takesLeaving)
        m_counterpartPlaces = std::move(places);
}

CUndoRecord::CUndoRecord(CUndoSource* view, UINT commandId, const CObArray& changing, const CObArray& going)
    : m_view(view)
{
    const CHyperObArray& objects = view->GetUndoObjects();
    const std::vector<bool> leaving = PositionsOf(IndexOf(objects), going);
    CObArray kept;
    kept.Copy(changing);
    kept.Append(going);
    TakeSnapshot(commandId, &kept, &leaving);
    // A copy that is the object at its place is that object, held.
    for (int k = 0; k < m_objectCopies.GetSize(); ++k)
        if (m_objectCopies.GetAt(k) == objects.GetAt(m_positions[static_cast<size_t>(k)]))
            m_gone.push_back(k);
}

CUndoRecord::~CUndoRecord()
{
    delete m_pageCopy;
    delete m_frameCopy;
}

void CUndoRecord::TakeSnapshot(UINT commandId, const CObArray* changing, const std::vector<bool>* leaving)
{
    if (const CHyperViewOb* page = m_view->GetUndoPageObject())
        m_pageCopy = page->Clone();
    if (const CHyperFrameOb* frame = m_view->GetUndoFrameObject())
        m_frameCopy = frame->Clone();
    if (!m_view->IsRecordingUndo())
        return;
    m_wholePage = changing == nullptr;
    TakeObjects(changing, leaving);
    m_currentIndex = m_view->GetUndoCurrentIndex();
    m_commandId = commandId;
}

// An object shown selected but not in the view's selection is shown so no longer.
void CUndoRecord::TakeObjects(const CObArray* changing, const std::vector<bool>* leaving)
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
        const bool held = leaving && (*leaving)[static_cast<size_t>(i)] && live && live->CanLeavePageWhole();
        // A counterpart's objects leave while they are at hand: its record's restore, which
        // comes next, takes them off the page without reading them again.
        if (held && m_takesLeaving)
            live->LeavePage();
        CHyperOb* copy = held ? live : live ? live->Clone() : nullptr;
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
    Put(page, frame, objects, selection, currentIndex, [this](int k) { return CloneOf(m_objectCopies.GetAt(k)); }, {});
}

void CUndoRecord::HandOver(CHyperViewOb** page, CHyperFrameOb** frame, CHyperObArray& objects,
    CHyperObArray& selection, int* currentIndex, CUndoRecord* counterpart)
{
    Leaving leaving;
    if (counterpart && counterpart->m_takesLeaving) {
        leaving.counterpart = counterpart;
        leaving.held = IndexOf(counterpart->m_objectCopies);
        // The places found for this record's copies, when it was taken of this one.
        if (!m_wholePage && counterpart->m_counterpartPlaces.size() == static_cast<size_t>(m_objectCopies.GetSize()))
            leaving.places = &counterpart->m_counterpartPlaces;
    }
    Put(
        page, frame, objects, selection, currentIndex,
        [this](int k) {
            CObject* copy = m_objectCopies.GetAt(k);
            m_objectCopies.SetAt(k, nullptr);
            return copy;
        },
        leaving);
    if (counterpart) {
        counterpart->m_takesLeaving = FALSE;
        counterpart->m_counterpartPlaces = std::vector<int>();
    }
}

// The counterpart holds what it took in place of a copy, left already; the rest is deleted.
void CUndoRecord::Leaving::Take(CObject* object) const
{
    if (!held.Contains(object))
        delete object;
}

void CUndoRecord::Put(CHyperViewOb** page, CHyperFrameOb** frame, CHyperObArray& objects,
    CHyperObArray& selection, int* currentIndex, const Producer& produce, const Leaving& leaving) const
{
    RestorePageAndFrame(page, frame);
    // A record taken while undo was off holds no objects; the page keeps its own.
    if (HasSnapshot()) {
        // The selection names copies: where each stands is read before they are handed over.
        const CPointerIndex copies = IndexOf(m_objectCopies);
        selection.RemoveAll();
        const std::vector<CObject*> restored =
            m_wholePage ? RestoreObjects(objects, produce, leaving) : RestoreSome(objects, produce, leaving);
        for (int i = 0; i < m_selection.GetSize(); ++i) {
            // A selected object the snapshot could not find is left out.
            const size_t at = m_selection.GetAt(i) ? copies.Find(m_selection.GetAt(i)) : CPointerIndex::None;
            if (at != CPointerIndex::None && restored[at])
                selection.Add(restored[at]);
        }
        *currentIndex = m_currentIndex;
    }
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

std::vector<CObject*> CUndoRecord::RestoreObjects(CHyperObArray& objects, const Producer& produce,
    const Leaving& leaving) const
{
    if (leaving.counterpart && objects.OwnsElements()) {
        for (INT_PTR i = 0; i < objects.GetSize(); ++i)
            leaving.Take(objects.GetAt(i));
        objects.RemoveAll();
    }
    objects.DeleteAll();
    std::vector<CObject*> restored;
    restored.reserve(static_cast<size_t>(m_objectCopies.GetSize()));
    for (int i = 0; i < m_objectCopies.GetSize(); ++i) {
        restored.push_back(produce(i));
        if (restored.back())
            objects.Add(restored.back());
    }
    return restored;
}

// Each copy replaces the object it was taken from; one that has gone since comes back at
// its place. The positions rise: a copy stood where it stands now plus the gone ones before it.
// An object is replaced once at most: a second copy that finds it comes back at its own place.
std::vector<int> CUndoRecord::Places(const CObArray& objects) const
{
    std::vector<int> places(static_cast<size_t>(m_objectCopies.GetSize()), -1);
    std::vector<bool> taken(static_cast<size_t>(objects.GetSize()));
    PlaceFinder finder(objects);
    int gone = 0;
    for (int k = 0; k < m_objectCopies.GetSize(); ++k) {
        if (!m_objectCopies.GetAt(k))
            continue;
        const int at =
            IsGone(k) ? -1 : finder.Find(m_positions[static_cast<size_t>(k)] - gone, CodeOfCopy(m_objectCopies, k));
        if (at < 0 || taken[static_cast<size_t>(at)]) {
            ++gone;
            continue;
        }
        taken[static_cast<size_t>(at)] = true;
        places[static_cast<size_t>(k)] = at;
    }
    return places;
}

std::vector<CObject*> CUndoRecord::RestoreSome(CHyperObArray& objects, const Producer& produce,
    const Leaving& leaving) const
{
    std::vector<int> found;
    const std::vector<int>& places = leaving.places ? *leaving.places : (found = Places(objects));
    std::vector<CObject*> restored;
    restored.reserve(static_cast<size_t>(m_objectCopies.GetSize()));
    std::vector<std::pair<int, CObject*>> gone;
    for (int k = 0; k < m_objectCopies.GetSize(); ++k) {
        restored.push_back(produce(k));
        if (!restored.back())
            continue;
        if (const int at = places[static_cast<size_t>(k)]; at >= 0) {
            leaving.Take(objects.GetAt(at));
            objects.SetAt(at, restored.back());
        } else {
            gone.emplace_back(m_positions[static_cast<size_t>(k)], restored.back());
        }
    }
    InsertAtPlaces(objects, gone);
    return restored;
}

BOOL CUndoRecord::IsGone(int k) const
{
    return std::binary_search(m_gone.begin(), m_gone.end(), k);
}
