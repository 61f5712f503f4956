/*
 * Tests the undo record, which copies a page's objects, selection, current index, page object and
 * frame object when it is built, and puts them back on Restore or HandOver. UndoPage plays the
 * editing view: it owns a row of boxes, lends its arrays and pointers to the record, and counts
 * page releases and refreshes so tests can check the order of a restore. Pages are compared by
 * each object's stored bytes in stacking order, by selected positions and by the current index.
 * The cases cover records of the whole page and of some objects, objects deleted since the
 * snapshot, absorbing a later record, and counterpart records that alternate undo and redo.
 */
#include "objects/GroupInfo.h"
#include "objects/HyperFrameOb.h"
#include "objects/HyperTracker.h"
#include "objects/HyperViewOb.h"
#include "objects/UndoRecord.h"
#include "objects/tests/ArchiveBytes.h"
#include "objects/tests/PageTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr UINT MoveStep = 26675;
constexpr UINT PropertiesStep = 26678;

// An editing view's page as an undo record sees it.
class UndoPage : public CUndoSource {
public:
    // Each box is 10 wide and starts at x = 20 * i, so box 0 spans 0 to 10 and box 1 spans 20 to
    // 30; together with the codes Box0, Box1 and so on, every box's record is distinct.
    explicit UndoPage(int count = 3)
    {
        page = new CHyperViewOb;
        frame = new CHyperFrameOb;
        page->SetView(view);
        for (int i = 0; i < count; ++i) {
            auto* box = new CTestBoxOb;
            CRect rect(i * 20, 0, i * 20 + 10, 10);
            box->Init(view, &rect, FALSE);
            box->Code.Format("Box%d", i);
            objects.Add(box);
        }
    }
    // Empties the selection first, then deletes the page and frame objects, which a restore may
    // have replaced.
    ~UndoPage() override
    {
        selection.RemoveAll();
        delete page;
        delete frame;
    }

    CHyperViewOb* GetUndoPageObject() const override { return page; }
    CHyperFrameOb* GetUndoFrameObject() const override { return frame; }
    BOOL IsRecordingUndo() const override { return recording; }
    const CHyperObArray& GetUndoObjects() const override { return objects; }
    const CHyperObArray& GetUndoSelection() const override { return selection; }
    int GetUndoCurrentIndex() const override { return currentIndex; }
    // Only notes which page was live when it was released, so a test can check that the release
    // came before the swap.
    void ReleasePageObjects() override { releasedPages.push_back(page); }
    void RefreshAfterRestore() override { ++refreshes; }

    CHyperOb* At(int i) const { return static_cast<CHyperOb*>(objects.GetAt(i)); }
    // Passes TRUE only for the first object selected; the order of SelectAt calls is the selection
    // order the tests compare.
    void SelectAt(int i)
    {
        At(i)->Select(selection.IsEmpty());
        selection.Add(At(i));
    }
    std::unique_ptr<CUndoRecord> Snapshot(UINT command = MoveStep)
    {
        return std::make_unique<CUndoRecord>(this, command);
    }
    // A record of the objects at the given positions only.
    std::unique_ptr<CUndoRecord> SnapshotOf(std::initializer_list<int> positions)
    {
        CObArray changing;
        for (int i : positions)
            changing.Add(At(i));
        // Passing the changing objects gives a record that does not cover the whole page.
        return std::make_unique<CUndoRecord>(this, MoveStep, changing);
    }
    std::vector<CObject*> Objects() const { return {objects.GetData(), objects.GetData() + objects.GetSize()}; }
    // Restore writes through the page and frame pointers, the arrays and the index, so it may
    // replace the page and frame objects themselves.
    void Restore(const CUndoRecord& record) { record.Restore(&page, &frame, objects, selection, &currentIndex); }
    // Every object's record, in stacking order.
    std::vector<Bytes> Records() const
    {
        std::vector<Bytes> records;
        for (int i = 0; i < objects.GetSize(); ++i)
            records.push_back(Stored(*At(i)));
        return records;
    }
    // Positions are listed in selection order, so {2, 0} means box 2 was selected before box 0.
    std::vector<int> SelectedPositions() const
    {
        std::vector<int> positions;
        for (int s = 0; s < selection.GetSize(); ++s)
            for (int i = 0; i < objects.GetSize(); ++i)
                if (objects.GetAt(i) == selection.GetAt(s))
                    positions.push_back(i);
        return positions;
    }

    CTestPageView view;
    CHyperViewOb* page;
    CHyperFrameOb* frame;
    CHyperObArray objects;
    CHyperObArray selection { FALSE };
    int currentIndex = -1;
    BOOL recording = TRUE;
    std::vector<const CHyperViewOb*> releasedPages;
    int refreshes = 0;
};

TEST(UndoRecord, RestoresAChangedPageExactlyAndCanBeRestoredAgain)
{
    UndoPage page;
    // Boxes 1 and 2 share group 7 and box 1 holds the group info, so the restore must bring back
    // the info as well as the ids.
    page.At(1)->GroupID = 7;
    page.At(1)->SetOwnGroupInfo(new CGroupInfo);
    page.At(1)->GetOwnGroupInfo()->Code = "Pair";
    page.At(2)->GroupID = 7;
    page.SelectAt(2);
    page.SelectAt(0);
    page.currentIndex = 2;
    page.page->ScrollBars = 0;
    page.frame->Title = "Before";
    // Taken before the snapshot, so the later comparisons also show that taking the snapshot left
    // the records unchanged.
    const std::vector<Bytes> before = page.Records();
    auto record = page.Snapshot();

    // Move, reorder, ungroup, delete, and change the page and the frame.
    page.At(0)->SetRect(CRect(50, 50, 60, 60));
    delete page.At(0);
    page.objects.RemoveAt(0);
    page.selection.RemoveAll();
    page.At(0)->GroupID = -1;
    page.At(0)->SetOwnGroupInfo(nullptr);
    page.page->ScrollBars = 3;
    page.frame->Title = "After";
    page.currentIndex = 0;

    // Two rounds show that the record stays usable after a restore and that each restore asks for
    // exactly one refresh.
    for (int round = 0; round < 2; ++round) {
        page.Restore(*record);
        EXPECT_EQ(page.Records(), before);
        EXPECT_EQ(page.SelectedPositions(), (std::vector<int> { 2, 0 }));
        EXPECT_EQ(page.currentIndex, 2);
        EXPECT_EQ(page.page->ScrollBars, 0);
        EXPECT_EQ(page.frame->Title, CString("Before"));
        ASSERT_NE(page.At(1)->GetOwnGroupInfo(), nullptr);
        EXPECT_EQ(page.At(1)->GetOwnGroupInfo()->Code, CString("Pair"));
        EXPECT_EQ(page.refreshes, round + 1);
    }
}

TEST(UndoRecord, TheLivePageIsReleasedBeforeItIsReplaced)
{
    UndoPage page;
    auto record = page.Snapshot();
    const CHyperViewOb* live = page.page;
    page.Restore(*record);
    // The live page is released once and then replaced by a new object, not by the record's own
    // copy, so the record keeps its copy for a later restore.
    EXPECT_EQ(page.releasedPages, (std::vector<const CHyperViewOb*> { live }));
    EXPECT_NE(page.page, record->GetPageCopy());
}

TEST(UndoRecord, ARecordTakenWhileUndoIsOffRestoresOnlyThePageAndFrame)
{
    UndoPage page;
    // With recording off the record keeps only the page and frame: no snapshot, no object copies
    // and index -1.
    page.recording = FALSE;
    page.currentIndex = 1;
    page.frame->Title = "Kept";
    auto record = page.Snapshot();
    EXPECT_FALSE(record->HasSnapshot());
    EXPECT_EQ(record->GetCurrentIndex(), -1);
    EXPECT_EQ(record->GetObjectCopies().GetSize(), 0);
    ASSERT_NE(record->GetFrameCopy(), nullptr);

    page.frame->Title = "Changed";
    const std::vector<Bytes> objects = page.Records();
    page.Restore(*record);
    EXPECT_EQ(page.frame->Title, CString("Kept"));
    EXPECT_EQ(page.Records(), objects);
    // The index stays 1, since the record holds none to put back.
    EXPECT_EQ(page.currentIndex, 1);
}

TEST(UndoRecord, SameStepWhenIndexAndSelectionCountAgree)
{
    struct Case {
        const char* name;
        int index;
        int selected;
        UINT command;
        BOOL same;
    };
    // Only the current index and the selection count decide: a different command with the same
    // index and count still counts as the same step.
    const Case cases[] = {
        { "another command", 1, 1, PropertiesStep, TRUE },
        { "another current index", 0, 1, MoveStep, FALSE },
        { "another selection count", 1, 2, MoveStep, FALSE },
    };
    UndoPage first;
    first.SelectAt(1);
    first.currentIndex = 1;
    auto reference = first.Snapshot(MoveStep);
    for (const Case& c : cases) {
        UndoPage other;
        for (int i = 0; i < c.selected; ++i)
            other.SelectAt(i);
        other.currentIndex = c.index;
        EXPECT_EQ(reference->IsSameAs(*other.Snapshot(c.command)), c.same) << c.name;
    }
}

TEST(UndoRecord, AnEmptySelectionRestoresEmptyWithTheSavedIndex)
{
    UndoPage page;
    page.currentIndex = 2;
    auto record = page.Snapshot();
    page.SelectAt(0);
    page.currentIndex = 0;
    // An empty selection comes back empty, and the saved index 2 comes back even though no object
    // is selected.
    page.Restore(*record);
    EXPECT_TRUE(page.selection.IsEmpty());
    EXPECT_EQ(page.currentIndex, 2);
}

TEST(UndoRecord, ObjectsShownSelectedButNotInTheSelectionAreDeselected)
{
    UndoPage page;
    page.SelectAt(0);
    // Box 2 is shown as selected without being in the selection; the snapshot deselects it, so
    // only box 0 is recorded as selected.
    page.At(2)->Select(FALSE);
    auto record = page.Snapshot();
    EXPECT_FALSE(page.At(2)->IsSelected());
    EXPECT_TRUE(page.At(0)->IsSelected());
    EXPECT_EQ(record->GetSelection().GetSize(), 1);
}

TEST(UndoRecord, SelectionEntriesWithoutACopyAreSkipped)
{
    UndoPage page;
    // Selected in the view's list but not shown as selected: the snapshot finds no copy.
    page.selection.Add(page.At(1));
    page.SelectAt(2);
    auto record = page.Snapshot();
    // Box 1 has no copy in the record's selection, so only box 2 comes back selected.
    page.Restore(*record);
    EXPECT_EQ(page.SelectedPositions(), (std::vector<int> { 2 }));
}

TEST(UndoRecord, ARecordOfSomeObjectsPutsBackThoseAndTheSelectionAndLeavesTheRest)
{
    UndoPage page(5);
    page.SelectAt(3);
    page.SelectAt(4);
    page.currentIndex = 3;
    const std::vector<Bytes> before = page.Records();
    // Copies box 1 and the selected boxes 3 and 4, three in all.
    auto record = page.SnapshotOf({1});
    EXPECT_FALSE(record->CoversWholePage());
    EXPECT_EQ(record->GetObjectCopies().GetSize(), 3) << "the changed object and the selected ones";

    for (int round = 0; round < 2; ++round) {
        for (int i : {1, 3, 4})
            page.At(i)->SetRect(CRect(300, 300, 310, 310 + round));
        page.selection.RemoveAll();
        page.currentIndex = -1;
        const std::vector<CObject*> live = page.Objects();
        page.Restore(*record);
        EXPECT_EQ(page.Records(), before);
        EXPECT_EQ(page.SelectedPositions(), (std::vector<int> { 3, 4 }));
        EXPECT_EQ(page.currentIndex, 3);
        for (int i : {0, 2})
            EXPECT_EQ(page.objects.GetAt(i), live[static_cast<size_t>(i)]) << "object " << i << " stays itself";
    }
}

TEST(UndoRecord, KeptObjectsGoneSinceComeBackAtTheirPlaces)
{
    struct Case {
        const char* name;
        std::initializer_list<int> kept;
        std::initializer_list<int> gone;
        // A kept object that stays, moved; -1 for none.
        int moved;
        bool handOver;
    };
    const Case cases[] = {
        {"one", {1, 2}, {1}, 2, false},
        {"the first and the last", {0, 2, 5}, {0, 5}, 2, false},
        {"side by side, a kept one after them", {1, 2, 3, 4}, {1, 2, 3}, 4, false},
        {"every one", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, -1, false},
        {"handed over", {0, 2, 3, 5}, {0, 2, 5}, 3, true},
    };
    for (const Case& c : cases) {
        UndoPage page(6);
        const std::vector<Bytes> before = page.Records();
        auto record = page.SnapshotOf(c.kept);
        if (c.moved >= 0)
            page.At(c.moved)->SetRect(CRect(300, 300, 310, 310));
        // Deleting from the highest position down keeps the lower positions valid.
        for (auto gone = std::rbegin(c.gone); gone != std::rend(c.gone); ++gone) {
            delete page.At(*gone);
            page.objects.RemoveAt(*gone);
        }
        // HandOver puts the record's own copies on the page instead of new copies; the resulting
        // records must be the same as with Restore.
        if (c.handOver)
            record->HandOver(&page.page, &page.frame, page.objects, page.selection, &page.currentIndex);
        else
            page.Restore(*record);
        EXPECT_EQ(page.Records(), before) << c.name;
    }
}

// Two kept objects of the same name, the second gone since: it comes back beside the first
// instead of taking the place of the first one's copy.
TEST(UndoRecord, AnObjectIsReplacedByOneCopyAtMost)
{
    for (const bool handOver : {false, true}) {
        UndoPage page(3);
        page.At(1)->Code = "Twin";
        page.At(2)->Code = "Twin";
        page.SelectAt(1);
        const std::vector<Bytes> before = page.Records();
        auto record = page.SnapshotOf({1, 2});
        delete page.At(2);
        page.objects.RemoveAt(2);
        page.selection.RemoveAll();
        if (handOver)
            record->HandOver(&page.page, &page.frame, page.objects, page.selection, &page.currentIndex);
        else
            page.Restore(*record);
        EXPECT_EQ(page.Records(), before) << handOver;
        // Box 1 was the only selected box, and only it comes back selected.
        EXPECT_EQ(page.SelectedPositions(), (std::vector<int> {1})) << handOver;
    }
}

TEST(UndoRecord, AHandedOverRecordPutsItsOwnCopiesBackWithTheSelection)
{
    UndoPage page(4);
    page.SelectAt(2);
    page.SelectAt(0);
    page.currentIndex = 2;
    const std::vector<Bytes> before = page.Records();
    auto record = page.Snapshot();
    // The four copies held by the whole-page record; after HandOver the page holds these very
    // objects.
    const std::vector<CObject*> copies(record->GetObjectCopies().GetData(),
                                       record->GetObjectCopies().GetData() + 4);
    delete page.At(1);
    page.objects.RemoveAt(1);
    page.selection.RemoveAll();
    page.currentIndex = -1;
    record->HandOver(&page.page, &page.frame, page.objects, page.selection, &page.currentIndex);
    EXPECT_EQ(page.Records(), before);
    EXPECT_EQ(page.Objects(), copies) << "no second copy is made";
    EXPECT_EQ(page.SelectedPositions(), (std::vector<int> { 2, 0 }));
    EXPECT_EQ(page.currentIndex, 2);
    // Releasing the record must not delete the objects now on the page; they are read again
    // afterwards to show they are intact.
    record.reset();
    EXPECT_EQ(page.Records(), before) << "the record let go of them";
}

TEST(UndoRecord, TheCounterpartHoldsTheSameObjectsAsTheyAreNow)
{
    UndoPage page(4);
    auto record = page.SnapshotOf({2});
    page.At(2)->SetRect(CRect(300, 300, 310, 310));
    const std::vector<Bytes> moved = page.Records();
    // Copies the same objects as the record, as they are now; restoring the record and then the
    // counterpart gives the moved state back.
    CUndoRecord counterpart(&page, *record);
    EXPECT_EQ(counterpart.GetObjectCopies().GetSize(), 1);
    EXPECT_EQ(counterpart.GetCommandId(), MoveStep);
    page.Restore(*record);
    page.Restore(counterpart);
    EXPECT_EQ(page.Records(), moved);

    auto whole = page.Snapshot();
    // A counterpart of a whole-page record copies all four boxes.
    EXPECT_EQ(CUndoRecord(&page, *whole).GetObjectCopies().GetSize(), 4);
}

TEST(UndoRecord, AbsorbingALaterRecordAddsOnlyWhatItLacks)
{
    struct Case {
        const char* name;
        bool laterWhole;
        INT_PTR kept;
    };
    // Absorbing keeps first's copy of box 0 from before any change and adds the later record's
    // copies of what first lacks: box 1 only, or the other three boxes, so restoring first gives
    // the state before the first change.
    for (const Case& c : {Case { "some", false, 2 }, Case { "whole page", true, 4 }}) {
        UndoPage page(4);
        const std::vector<Bytes> before = page.Records();
        auto first = page.SnapshotOf({0});
        page.At(0)->SetRect(CRect(300, 300, 310, 310));
        auto later = c.laterWhole ? page.Snapshot() : page.SnapshotOf({0, 1});
        page.At(0)->SetRect(CRect(400, 300, 410, 310));
        page.At(1)->SetRect(CRect(500, 300, 510, 310));
        first->Absorb(*later);
        // Resetting the later record before the restore shows the absorbed copies no longer depend
        // on it.
        later.reset();
        EXPECT_EQ(first->GetObjectCopies().GetSize(), c.kept) << c.name;
        EXPECT_EQ(first->CoversWholePage(), c.laterWhole ? TRUE : FALSE) << c.name;
        page.Restore(*first);
        EXPECT_EQ(page.Records(), before) << c.name << ": the state before the first change";
    }
}

// Undo and redo turn by turn: each restore leaves the objects it replaces in the record of the
// other direction, which holds them themselves, as a copy of them would be. The pages and their
// selections are those that copying records give.
TEST(UndoRecord, TheCounterpartHoldsTheObjectsTheRestoreTakesOffThePage)
{
    struct Case {
        const char* name;
        bool whole;
        std::initializer_list<int> kept;
        std::initializer_list<int> gone;
    };
    const Case cases[] = {
        {"some", false, {1, 3}, {}},
        {"some, one gone since", false, {1, 2, 3}, {2}},
        {"the whole page", true, {}, {}},
        {"the whole page, the first gone since", true, {}, {0}},
    };
    // Both sides run the same steps; the taking side builds counterparts that take the replaced
    // objects themselves, the copying side builds counterparts that copy them, and the two pages
    // must match at every turn.
    struct Side {
        UndoPage page {5};
        std::unique_ptr<CUndoRecord> step;
    };
    for (const Case& c : cases) {
        Side taking;
        Side copying;
        for (Side* side : {&taking, &copying}) {
            UndoPage& page = side->page;
            page.SelectAt(3);
            page.SelectAt(1);
            page.currentIndex = 3;
            side->step = c.whole ? page.Snapshot() : page.SnapshotOf(c.kept);
            // Every box moves, so each restore changes every record.
            for (int i = 0; i < 5; ++i)
                page.At(i)->SetRect(CRect(300 + i * 20, 300, 310 + i * 20, 310));
            for (auto gone = std::rbegin(c.gone); gone != std::rend(c.gone); ++gone) {
                delete page.At(*gone);
                page.objects.RemoveAt(*gone);
            }
        }
        // Four turns alternate undo and redo; each HandOver fills the new counterpart, which
        // becomes the step of the next turn.
        for (int turn = 0; turn < 4; ++turn) {
            const std::vector<CObject*> live = taking.page.Objects();
            for (Side* side : {&taking, &copying}) {
                UndoPage& page = side->page;
                auto counterpart = std::make_unique<CUndoRecord>(&page, *side->step, side == &taking);
                side->step->HandOver(&page.page, &page.frame, page.objects, page.selection, &page.currentIndex,
                    counterpart.get());
                side->step = std::move(counterpart);
            }
            EXPECT_EQ(taking.page.Records(), copying.page.Records()) << c.name << ", turn " << turn;
            EXPECT_EQ(taking.page.SelectedPositions(), copying.page.SelectedPositions()) << c.name << ", turn " << turn;
            EXPECT_EQ(taking.page.currentIndex, copying.page.currentIndex) << c.name << ", turn " << turn;
            const std::vector<CObject*> onPage = taking.page.Objects();
            int held = 0;
            // No held object may be on the page; each one that was live before the turn must have
            // no tracker and store the same bytes as a fresh clone, and at least one must be held.
            for (int k = 0; k < taking.step->GetObjectCopies().GetSize(); ++k) {
                auto* object = static_cast<CHyperOb*>(taking.step->GetObjectCopies().GetAt(k));
                EXPECT_EQ(std::find(onPage.begin(), onPage.end(), object), onPage.end()) << c.name << ": held and shown";
                // Held objects that were not on the page before this turn are skipped; only
                // objects taken off the page are checked.
                if (std::find(live.begin(), live.end(), object) == live.end())
                    continue;
                ++held;
                EXPECT_FALSE(object->HasTracker()) << c.name << ": a copy has no tracker";
                const std::unique_ptr<CHyperOb> copy(object->Clone());
                EXPECT_EQ(Stored(*object), Stored(*copy)) << c.name;
            }
            EXPECT_GT(held, 0) << c.name << ", turn " << turn << ": the objects themselves are held";
        }
    }
}

}
