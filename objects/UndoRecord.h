// One step of undo and redo: copies of the page object, the frame object, the objects of the
// page (all of them, or only those a command is about to change), the selection and the current
// object, taken before a command changes them.
#pragma once

#include "objects/HyperObArray.h"
#include "platform/core/PointerIndex.h"

#include <functional>
#include <vector>

class CHyperFrameOb;
class CHyperViewOb;

// What an undo record asks of the view whose page it copies; the editing view answers.
class CUndoSource {
public:
    virtual ~CUndoSource() = default;

    virtual CHyperViewOb* GetUndoPageObject() const = 0;
    virtual CHyperFrameOb* GetUndoFrameObject() const = 0;
    // FALSE while the view records no undo steps.
    virtual BOOL IsRecordingUndo() const = 0;
    virtual const CHyperObArray& GetUndoObjects() const = 0;
    virtual const CHyperObArray& GetUndoSelection() const = 0;
    virtual int GetUndoCurrentIndex() const = 0;
    // Whoever points at the live page or frame object (properties dialog, layers pane) lets
    // go of it before a restore deletes it.
    virtual void ReleasePageObjects() { }
    // The view refreshes itself after a restore.
    virtual void RefreshAfterRestore() { }
};

class CUndoRecord : public CObject {
public:
    static constexpr UINT NoSnapshot = static_cast<UINT>(-1);

    CUndoRecord(CUndoSource* view, UINT commandId);
    // Copies only the given objects and the selected ones: a step on a large page keeps what it
    // changes, and a restore leaves the other objects of the page alone.
    CUndoRecord(CUndoSource* view, UINT commandId, const CObArray& changing);
    // The present state of the objects the other record holds: what restoring it replaces, kept
    // for the other direction of the history. Taking what leaves, the objects that restoring it
    // takes off the page are held themselves, not copied, and let go at once of what only an
    // object on the page holds: HandOver of the other record with this one gives them up, and
    // must come before anything else reads or changes the page.
    CUndoRecord(CUndoSource* view, const CUndoRecord& counterpart, BOOL takeLeaving = FALSE);
    // Delete's record: copies of the changing objects, and the going objects themselves, which
    // the record holds instead of copies once they leave the page.
    CUndoRecord(CUndoSource* view, UINT commandId, const CObArray& changing, const CObArray& going);
    ~CUndoRecord() override;
    CUndoRecord(const CUndoRecord&) = delete;
    CUndoRecord& operator=(const CUndoRecord&) = delete;

    // Same current index and same number of selected objects; the command is not compared.
    BOOL IsSameAs(const CUndoRecord& other) const;
    // Takes over the copies of a later record of the same step that this one lacks: they hold
    // the state before the later change, which is the state before this step as well.
    void Absorb(CUndoRecord& later);
    // Puts copies of the snapshot into the view's fields; the record stays as it is.
    void Restore(CHyperViewOb** page, CHyperFrameOb** frame, CHyperObArray& objects, CHyperObArray& selection,
        int* currentIndex) const;
    // Puts the snapshot's own objects into the view's fields, the record left without them: a
    // record replayed once and let go needs no second copy of the page. The objects they replace
    // go to the counterpart taken of this record just before, or are deleted without one.
    void HandOver(CHyperViewOb** page, CHyperFrameOb** frame, CHyperObArray& objects, CHyperObArray& selection,
        int* currentIndex, CUndoRecord* counterpart = nullptr);

    UINT GetCommandId() const { return m_commandId; }
    BOOL HasSnapshot() const { return m_commandId != NoSnapshot; }
    BOOL CoversWholePage() const { return m_wholePage; }
    const CHyperViewOb* GetPageCopy() const { return m_pageCopy; }
    const CHyperFrameOb* GetFrameCopy() const { return m_frameCopy; }
    const CHyperObArray& GetObjectCopies() const { return m_objectCopies; }
    const CHyperObArray& GetSelection() const { return m_selection; }
    int GetCurrentIndex() const { return m_currentIndex; }

private:
    // Copies the objects of the array, or every object of the page when there is none; those at
    // the page positions marked leaving are held themselves.
    void TakeSnapshot(UINT commandId, const CObArray* changing, const std::vector<bool>* leaving = nullptr);
    void TakeObjects(const CObArray* changing, const std::vector<bool>* leaving);
    // For each copy, the page position of the object it replaces; -1 when that one is gone.
    std::vector<int> Places(const CObArray& objects) const;
    // The object that takes the place of the copy at the index on the page.
    using Producer = std::function<CObject*(int)>;
    // Where the restore takes an object off the page.
    struct Leaving {
        const CUndoRecord* counterpart = nullptr;
        const std::vector<int>* places = nullptr;
        // The objects the counterpart holds.
        CPointerIndex held;

        void Take(CObject* object) const;
    };

    void Put(CHyperViewOb** page, CHyperFrameOb** frame, CHyperObArray& objects, CHyperObArray& selection,
        int* currentIndex, const Producer& produce, const Leaving& leaving) const;
    void RestorePageAndFrame(CHyperViewOb** page, CHyperFrameOb** frame) const;
    std::vector<CObject*> RestoreObjects(CHyperObArray& objects, const Producer& produce, const Leaving& leaving) const;
    std::vector<CObject*> RestoreSome(CHyperObArray& objects, const Producer& produce, const Leaving& leaving) const;
    BOOL IsGone(int k) const;

    CUndoSource* m_view;
    CHyperFrameOb* m_frameCopy = nullptr;
    CHyperViewOb* m_pageCopy = nullptr;
    CHyperObArray m_objectCopies;
    // The page position each copy was taken from.
    std::vector<int> m_positions;
    // Taken as a counterpart: holds the objects its record's restore takes off the page, found
    // at these places of the page (none for a whole page).
    BOOL m_takesLeaving = FALSE;
    std::vector<int> m_counterpartPlaces;
    BOOL m_wholePage = TRUE;
    CHyperObArray m_selection { FALSE };
    int m_currentIndex = -1;
    UINT m_commandId = NoSnapshot;
    // The copies, by their place in the record, that are the objects themselves: they left the
    // page, and a restore finds them gone without a search. Only Delete's records have them, and
    // those never absorb another.
    std::vector<int> m_gone;
};
