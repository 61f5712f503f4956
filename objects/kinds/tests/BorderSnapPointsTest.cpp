// A Border box holds a snap-point set of its own only once its points differ from the four side
// middles every box shares and from none of them; whichever it holds goes through save and load,
// copy and undo intact.
#include "objects/SnapPointSet.h"
#include "objects/UndoRecord.h"
#include "objects/kinds/BorderGen.h"
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/ConnectGen.h"
#include "objects/kinds/tests/BorderGenBytes.h"
#include "objects/kinds/tests/LinePageKit.h"
#include "objects/tests/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Point = std::tuple<int, int, int, int, int, std::string>;

// Id, position, x offset, use counts in and out, and name of every point, with the next id last.
std::vector<Point> Points(CBorderOb& box)
{
    std::vector<Point> points;
    const CAnchorFmt& list = box.ReadSnapPoints(TRUE)->GetList();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CAnchorItem* item = list.GetAnchor(i);
        points.emplace_back(item->m_id, item->m_position, item->m_xOffset, item->m_connectionsIn,
                            item->m_connectionsOut, std::string(item->m_name));
    }
    points.emplace_back(list.m_nextId, 0, 0, 0, 0, "next");
    return points;
}

Bytes Record(CBorderOb& box)
{
    return StoreBytes([&](CArchive& ar) { box.Serialize(ar); });
}

// An undo source over one page of objects: the step copies them, the restore hands copies back.
class OnePageUndo : public CUndoSource {
public:
    CHyperViewOb* GetUndoPageObject() const override { return nullptr; }
    CHyperFrameOb* GetUndoFrameObject() const override { return nullptr; }
    BOOL IsRecordingUndo() const override { return TRUE; }
    const CHyperObArray& GetUndoObjects() const override { return objects; }
    const CHyperObArray& GetUndoSelection() const override { return selection; }
    int GetUndoCurrentIndex() const override { return -1; }

    CHyperObArray objects {FALSE};
    CHyperObArray selection {FALSE};
};

// Takes every point away and gives the emptied list the two words.
void EmptyAs(CBorderOb& box, int nextId, int secondWord)
{
    CAnchorFmt& list = box.GetSnapPoints(TRUE)->GetList();
    list.DeleteAll();
    list.m_nextId = nextId;
    list.m_secondWord = secondWord;
}

std::unique_ptr<CBorderOb> ThroughRecord(CBorderOb& box)
{
    const Bytes record = Record(box);
    auto loaded = std::make_unique<CBorderOb>();
    EXPECT_EQ(LoadBytes(record, [&](CArchive& ar) { loaded->Serialize(ar); }), record.size());
    return loaded;
}

std::unique_ptr<CBorderOb> ThroughCopy(CBorderOb& box)
{
    return std::unique_ptr<CBorderOb>(static_cast<CBorderOb*>(box.Clone()));
}

// Onto a box that holds a set of its own with other points.
std::unique_ptr<CBorderOb> OntoAChangedBox(CBorderOb& box)
{
    auto target = std::make_unique<CBorderOb>();
    target->GetSnapPoints(TRUE)->SetPositionMask(0x1FF);
    target->CopyFrom(&box);
    return target;
}

// The box is changed after the step is taken; undoing gives back the box as it was.
std::unique_ptr<CBorderOb> ThroughUndo(CBorderOb& box)
{
    OnePageUndo page;
    page.objects.Add(&box);
    CUndoRecord step(&page, 26675);
    box.GetSnapPoints(TRUE)->SetPositionMask(0x1);
    CHyperObArray restored {FALSE};
    CHyperObArray selection {FALSE};
    int current = -1;
    step.Restore(nullptr, nullptr, restored, selection, &current);
    EXPECT_EQ(restored.GetSize(), 1);
    return std::unique_ptr<CBorderOb>(static_cast<CBorderOb*>(restored.GetAt(0)));
}

TEST(BorderSnapPoints, EveryBoxKeepsItsPointsThroughRecordCopyAndUndo)
{
    const struct {
        const char* name;
        std::function<void(CBorderOb&)> change;
        // Points other than the shared ones or none at all, or none with a second word beyond
        // the byte a box keeps beside its mark.
        bool ownSet;
    } changes[] = {
        {"default points", [](CBorderOb&) {}, false},
        {"asked for but unchanged", [](CBorderOb& box) { box.GetSnapPoints(TRUE); }, false},
        {"all nine positions", [](CBorderOb& box) { box.GetSnapPoints(TRUE)->SetPositionMask(0x1FF); }, true},
        {"no points", [](CBorderOb& box) { box.GetSnapPoints(TRUE)->SetPositionMask(0); }, false},
        {"no points after nine", [](CBorderOb& box) {
             box.GetSnapPoints(TRUE)->SetPositionMask(0x1FF);
             box.GetSnapPoints(TRUE)->SetPositionMask(0);
         }, false},
        // Other programs number an emptied list as they like; the words go back into the record.
        {"no points, numbered by another program", [](CBorderOb& box) { EmptyAs(box, 0, -1); }, false},
        {"no points, both words zero", [](CBorderOb& box) { EmptyAs(box, 0, 0); }, false},
        {"no points, numbered far on", [](CBorderOb& box) { EmptyAs(box, 30000, -2); }, false},
        {"no points, a second word beyond a byte", [](CBorderOb& box) { EmptyAs(box, 0, 300); }, true},
        {"one point moved", [](CBorderOb& box) { box.GetSnapPoints(TRUE)->FindPoint(2)->m_xOffset = 7; }, true},
        {"one point named", [](CBorderOb& box) { box.GetSnapPoints(TRUE)->FindPoint(0)->m_name = "in"; }, true},
        {"one point in use", [](CBorderOb& box) { box.GetSnapPoints(TRUE)->FindPoint(3)->m_connectionsOut = 1; },
         true},
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<CBorderOb>(CBorderOb&)> pass;
    } routes[] = {
        {"save and load", ThroughRecord},
        {"copy", ThroughCopy},
        {"copy onto a changed box", OntoAChangedBox},
        {"undo", ThroughUndo},
    };
    for (const auto& change : changes) {
        for (const auto& route : routes) {
            SCOPED_TRACE(std::string(change.name) + " through " + route.name);
            CTestPageView view;
            auto box = std::make_unique<CBorderOb>();
            box->Init(view, nullptr, TRUE);
            change.change(*box);
            const std::vector<Point> points = Points(*box);
            const Bytes record = Record(*box);

            std::unique_ptr<CBorderOb> back = route.pass(*box);
            EXPECT_EQ(Points(*back), points);
            EXPECT_EQ(Record(*back), record);
            EXPECT_EQ(back->FindSnapPoints(TRUE) != nullptr, change.ownSet);
        }
    }
}

TEST(BorderSnapPoints, AStoredDefaultBoxIsTheRecordItHadWithItsOwnSet)
{
    CTestPageView view;
    CBorderOb lazy;
    lazy.Init(view, nullptr, TRUE);
    const Bytes stored = Record(lazy);
    EXPECT_EQ(lazy.FindSnapPoints(TRUE), nullptr) << "storing makes no set";

    CBorderOb made;
    made.Init(view, nullptr, TRUE);
    made.GetSnapPoints(TRUE);
    EXPECT_EQ(Record(made), stored);
    EXPECT_EQ(Points(lazy), Points(made));
}

// Boxes whose points were all taken away hold no set: they read none, the others the shared four,
// whichever was read last, and the points given back later are numbered on as in a box that kept
// its set.
TEST(BorderSnapPoints, ABoxWithoutPointsReadsNoneBesideBoxesWithTheSharedOnes)
{
    CTestPageView view;
    CBorderOb emptied;
    emptied.Init(view, nullptr, TRUE);
    emptied.GetSnapPoints(TRUE)->SetPositionMask(0);
    std::unique_ptr<CBorderOb> none = ThroughRecord(emptied);
    CBorderOb shared;
    shared.Init(view, nullptr, TRUE);
    CBorderGen generated;
    generated.Init(view, nullptr, TRUE);
    ASSERT_EQ(none->FindSnapPoints(TRUE), nullptr);
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(none->ReadSnapPoints(FALSE)->GetCount(), 0);
        EXPECT_EQ(shared.ReadSnapPoints(FALSE)->GetCount(), 4);
        EXPECT_EQ(generated.ReadSnapPoints(FALSE)->GetCount(), 4);
        EXPECT_EQ(generated.ReadSnapPoints(FALSE)->GetOwner(), &generated);
    }
    EXPECT_EQ(Record(*none), Record(emptied));

    none->GetSnapPoints(TRUE)->SetPositionMask(0x100);
    emptied.GetSnapPoints(TRUE)->SetPositionMask(0x100);
    EXPECT_EQ(Points(*none), Points(emptied));
    EXPECT_EQ(Record(*none), Record(emptied));
}

// Box A's right middle is at (100, 50), box B's left middle at (200, 90).
TEST(BorderSnapPoints, ConnectorsAttachToDefaultBoxesAndFollowThemAfterALoad)
{
    LinePage page;
    CBorderOb* a = page.AddBox("A", CRect(60, 30, 100, 70));
    CBorderOb* b = page.AddBox("B", CRect(200, 70, 240, 110));
    CBorderOb* idle = page.AddBox("C", CRect(300, 70, 340, 110));
    for (CBorderOb* box : {a, b, idle})
        ASSERT_EQ(box->FindSnapPoints(TRUE), nullptr);

    auto connector = std::make_unique<CConnectGen>();
    connector->Init(page.view, nullptr, TRUE);
    connector->SetRect(CRect(100, 50, 200, 90));
    ASSERT_TRUE(connector->OnInsert());
    CConnectGen* joined = page.AddObject(std::move(connector));
    EXPECT_EQ(joined->m_ends.m_ends[0].code, CString("A"));
    EXPECT_EQ(joined->m_ends.m_ends[1].code, CString("B"));
    EXPECT_EQ(SnapPoint(a, 1)->m_connectionsOut + SnapPoint(a, 1)->m_connectionsIn, 1);
    EXPECT_EQ(SnapPoint(b, 3)->m_connectionsOut + SnapPoint(b, 3)->m_connectionsIn, 1);
    EXPECT_EQ(idle->FindSnapPoints(TRUE), nullptr);

    const std::vector<Point> used = Points(*b);
    std::unique_ptr<CBorderOb> reread = ThroughRecord(*b);
    EXPECT_EQ(Points(*reread), used) << "the use count comes back from the record";
    reread->SetView(page.view);
    page.Remove(b);
    CBorderOb* back = page.AddObject(std::move(reread));
    EXPECT_TRUE(back->ReadSnapPoints(FALSE)->HasConnections());
    back->SetRect(CRect(200, 170, 240, 210));
    back->UpdateLayout(TRUE, FALSE);
    EXPECT_EQ(joined->GetPoint(joined->GetNumberOfPoints() - 1), CPoint(200, 190));
}

// A Border box as a version-4 object record wrote it, at (60, 30, 100, 70): the record ends
// before the group fields, so it carries no snap-point list.
Bytes Version4Box()
{
    return Concat({
        Dword(0xBACDCD04), ShortString("Old"),                 // tag version 4, Code
        Word(60), Word(30), Word(100), Word(70),               // rectangle
        ValueRecord(0, ""), ValueRecord(0, ""),                // PumpDataEvent, ClickEvent
        Dword(0), ShortString(""), ShortString("#ZUQA1#"),     // CursorPointer, ToolTipText, marker
        ShortString(""), ShortString("1999"), ShortString(""), // AlarmTime, CreationDate, AlarmSound
        Dword(0), Dword(0), ShortString(""), Dword(0),         // AlarmActive, AuxInt, URL, HelpContextID
        ValueRecord(0, "1"), ValueRecord(0, "1"),              // Enable, Visible
        ValueRecord(0, ""),                                    // InitializeEvent
        Dword(0xBACDCD01),                                     // border fields, version 1
        Dword(0x00FFFFFF), Dword(0), Dword(1), Dword(0),       // BackColor, ForeColor, PenWidth, PenStyle
        Dword(0x00000063), Dword(0), Dword(0xFFFFFFFF),        // no hatch, no shadow, Normal, HiliteColor
    });
}

TEST(BorderSnapPoints, ABoxFromARecordOlderThanTheListsHasNoPointsAndTakesNoConnector)
{
    LinePage page;
    const Bytes record = Version4Box();
    auto old = std::make_unique<CBorderOb>();
    ASSERT_EQ(LoadBytes(record, [&](CArchive& ar) { old->Serialize(ar); }), record.size());
    EXPECT_EQ(old->Code, CString("Old"));
    CRect rect;
    EXPECT_EQ(*old->GetRect(&rect, nullptr), CRect(60, 30, 100, 70));
    EXPECT_EQ(old->ReadSnapPoints(TRUE)->GetCount(), 0);
    old->SetView(page.view);
    CBorderOb* box = page.AddObject(std::move(old));
    page.AddBox("B", CRect(200, 70, 240, 110));

    // From where the old box's right middle would be to B's left middle.
    auto connector = std::make_unique<CConnectGen>();
    connector->Init(page.view, nullptr, TRUE);
    connector->SetRect(CRect(100, 50, 200, 90));
    connector->OnInsert();
    EXPECT_NE(connector->m_ends.m_ends[0].code, CString("Old"));

    std::unique_ptr<CBorderOb> saved = ThroughRecord(*box);
    EXPECT_EQ(saved->ReadSnapPoints(TRUE)->GetCount(), 0) << "saved again, it still has none";
}

} // namespace
