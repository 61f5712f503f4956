/*
 * Tests how objects store and use their links. Links here are connector end points and snap
 * points. The tests cover the bytes these links add to an object's archive record, older record
 * versions that drop them, connectors following the object they end on, and change notices and
 * batches that make connectors lay out again. They also cover group-record lookup and which
 * objects may take connections. CLinkTestLineOb is a connector whose two ends snap its own
 * top-left and bottom-right corners onto another object's snap points, and CTestSnapOb owns snap
 * points. Records are checked byte for byte by splicing the expected link bytes into a plain box's
 * record just before its fixed tail, and ConnectedPage builds the view most behaviour tests start
 * from.
 */
#include "objects/ChangeBatch.h"
#include "objects/ConnectorEnds.h"
#include "objects/GroupInfo.h"
#include "objects/HyperTracker.h"
#include "objects/SnapPointSet.h"
#include "objects/tests/ArchiveBytes.h"
#include "objects/tests/PageTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Ends that follow their object by putting the first end on the top-left corner and the
// second on the bottom-right corner of the owner.
class CFollowingEnds : public CConnectorEnds {
public:
    // Handles each end whose code matches the given code and whose snap id the point set can
    // place. For such an end it writes the snap point's position into that corner of a fresh copy
    // of the owner's rectangle and stores the rectangle back. The rectangle is re-read on each
    // pass, so the second end starts from whatever the first end set. Returns TRUE if at least one
    // end moved. In ConnectedPage end 0 sits on "Box" id 1, so moving the box to (100,50,140,70)
    // puts the line's top-left at (140,70).
    BOOL FollowObject(LPCTSTR code, CSnapPointSet* points) override
    {
        BOOL moved = FALSE;
        for (int i = 0; i < 2; ++i) {
            CRect rect;
            m_owner->GetRect(&rect, nullptr);
            // corner is a reference into rect, so the position GetPointPosition writes lands
            // directly in rect before SetRect stores it.
            POINT& corner = i == 0 ? rect.TopLeft() : rect.BottomRight();
            int id = m_ends[i].snapId;
            if (m_ends[i].code != code || !points->GetPointPosition(&corner, &id, nullptr, FALSE))
                continue;
            m_owner->SetRect(rect);
            moved = TRUE;
        }
        return moved;
    }
};

// The connector used throughout: it reports itself as a connector, exposes the following ends, and
// counts every UpdateLayout call in layouts so tests can see how often a change made it recompute.
class CLinkTestLineOb : public CTestBoxOb {
    DECLARE_DYNCREATE(CLinkTestLineOb)
public:
    CConnectorEnds* GetEndPoints() override { return &m_ends; }
    BOOL IsConnector() const override { return TRUE; }
    void UpdateLayout(int recalc, BOOL hint) override
    {
        ++layouts;
        CTestBoxOb::UpdateLayout(recalc, hint);
    }

    CFollowingEnds m_ends;
    int layouts = 0;
};
IMPLEMENT_DYNCREATE(CLinkTestLineOb, CTestBoxOb)

class CTestSnapOb : public CTestBoxOb {
    DECLARE_DYNCREATE(CTestSnapOb)
public:
    // Goes through GetGroupSnapPoints, so a grouped object holding group info answers with the
    // group's set unless own is TRUE (see the group-member test).
    CSnapPointSet* GetSnapPoints(BOOL own) override { return GetGroupSnapPoints(own, &m_points); }

    // Constructed with this object as its owner.
    CSnapPointSet m_points { this };
};
IMPLEMENT_DYNCREATE(CTestSnapOb, CTestBoxOb)

// A plain object's record ends with the angle, the reserved count, the tag text "t" and two
// reserved bytes; the end-point part and the snap points stand just before that.
constexpr size_t PlainTail = 8 + 1 + 2 + 2;

// Gives every test object the same 40x20 rectangle at the origin, code, date and one-letter tag,
// so a plain box's record and a linked object's record can be compared with only the link bytes
// differing.
void Fill(CHyperOb& object, CHyperRunView* view = nullptr)
{
    object.Init(view, CRect(0, 0, 40, 20), FALSE);
    object.Code = "Obj";
    object.CreationDate = "d";
    object.SetTagText("t");
}

Bytes WithLinks(const Bytes& plain, const Bytes& links)
{
    // The last PlainTail = 8 + 1 + 2 + 2 = 13 bytes stay as the tail, and the link bytes go
    // between the head and that tail.
    auto split = plain.end() - static_cast<std::ptrdiff_t>(PlainTail);
    return Concat({ Bytes(plain.begin(), split), links, Bytes(split, plain.end()) });
}

// The version is the record's first byte; rewriting it lets one stored record be read as if an
// older version had written it.
Bytes RecordVersion(Bytes record, BYTE version)
{
    record[0] = version;
    return record;
}

TEST(ObjectLinks, EndPointsAreStoredByteForByteInTheRecord)
{
    CTestBoxOb plain;
    Fill(plain);
    CLinkTestLineOb line;
    Fill(line);
    line.m_ends.m_words[0] = 2;
    line.m_ends.m_ends[0] = { "Box", 3 };
    // Expected link part: a Dword and a single byte open it, then the end count 2. End 0 follows
    // as snap id 3 and code "Box". End 1, unconnected, is written as id 0xFFFF, which reads back
    // as -1, with an empty code.
    Bytes ends = Concat({ Dword(2), { 1 }, Word(2), Word(3), ShortString("Box"), Word(0xFFFF), ShortString("") });
    Bytes record = WithLinks(Stored(plain), ends);
    EXPECT_EQ(Stored(line), record);

    CLinkTestLineOb loaded;
    EXPECT_EQ(LoadBytes(record, [&](CArchive& ar) { loaded.Serialize(ar); }), record.size());
    EXPECT_EQ(loaded.m_ends.m_words[0], 2u);
    EXPECT_EQ(loaded.m_ends.m_ends[0].code, CString("Box"));
    EXPECT_EQ(loaded.m_ends.m_ends[0].snapId, 3);
    EXPECT_TRUE(loaded.m_ends.m_ends[1].code.IsEmpty());
    EXPECT_EQ(loaded.m_ends.m_ends[1].snapId, -1);

    line.m_ends.m_ends[0] = {};
    // With no end connected only the opening bytes and a count of 0 are written, with no end
    // entries after them.
    EXPECT_EQ(Stored(line), WithLinks(Stored(plain), Concat({ Dword(2), { 1 }, Word(0) })));
}

TEST(ObjectLinks, SnapPointsAreStoredByteForByteInTheRecord)
{
    CTestBoxOb plain;
    Fill(plain);
    CTestSnapOb snap;
    Fill(snap);
    // Two bits set give two snap points, ids 0 and 1, so the reloaded list's next id is 2.
    snap.m_points.SetPositionMask(0x11);
    Bytes record = WithLinks(Stored(plain), Stored(snap.m_points.GetList()));
    EXPECT_EQ(Stored(snap), record);

    CTestSnapOb loaded;
    EXPECT_EQ(LoadBytes(record, [&](CArchive& ar) { loaded.Serialize(ar); }), record.size());
    EXPECT_TRUE(loaded.m_points.GetList().IsEqual(&snap.m_points.GetList()));
    EXPECT_EQ(loaded.m_points.GetList().m_nextId, 2);
}

TEST(ObjectLinks, OlderRecordsDropTheirStaleLinks)
{
    struct Case {
        BYTE version;
        bool endsKept;
        int groupSnapFlag;
    };
    // Only version 8 keeps the stored end code and sets the group's snap flag; every version still
    // loads the one snap point.
    const Case cases[] = { { 8, true, 1 }, { 7, false, 0 }, { 5, false, 0 } };
    CLinkTestLineOb line;
    Fill(line);
    line.m_ends.m_ends[1] = { "Box", 0 };
    CTestSnapOb snap;
    Fill(snap);
    snap.GroupID = 2;
    // The object gets its own group record so the loaded copy has one whose m_hasSnapPoints can be
    // checked.
    snap.SetOwnGroupInfo(new CGroupInfo);
    snap.m_points.SetPositionMask(0x1);
    const Bytes lineRecord = Stored(line);
    const Bytes snapRecord = Stored(snap);
    for (const Case& c : cases) {
        // Versions 5 to 7 hold the same fields up to the angle; only the tag says which.
        CLinkTestLineOb loadedLine;
        LoadBytes(RecordVersion(lineRecord, c.version), [&](CArchive& ar) { loadedLine.Serialize(ar); });
        EXPECT_EQ(!loadedLine.m_ends.m_ends[1].code.IsEmpty(), c.endsKept) << int(c.version);
        CTestSnapOb loadedSnap;
        LoadBytes(RecordVersion(snapRecord, c.version), [&](CArchive& ar) { loadedSnap.Serialize(ar); });
        ASSERT_NE(loadedSnap.GetOwnGroupInfo(), nullptr);
        EXPECT_EQ(loadedSnap.GetOwnGroupInfo()->m_hasSnapPoints, c.groupSnapFlag) << int(c.version);
        EXPECT_EQ(loadedSnap.m_points.GetCount(), 1);
    }
}

TEST(ObjectLinks, BadEndPointPartsFailWithTheArchiveError)
{
    CLinkTestLineOb line;
    Fill(line);
    line.m_ends.m_ends[0] = { "Box", 3 };
    Bytes record = Stored(line);
    // Steps back over the 13-byte tail and the 11 bytes from the end count onward: the count word
    // (2), end 0's id (2), "Box" as a short string (4), end 1's id (2) and its empty code (1).
    const size_t countAt = record.size() - PlainTail - (2 + 2 + 4 + 2 + 1);
    Bytes tooMany = record;
    // Makes the stored count disagree with the two ends that actually follow, so reading must
    // fail.
    tooMany[countAt] = 3;
    CLinkTestLineOb loaded;
    EXPECT_TRUE(LoadThrowsArchiveException(tooMany, [&](CArchive& ar) { loaded.Serialize(ar); }));
    // Keeps the count word and one byte of end 0's snap id, so the archive runs out in the middle
    // of a field.
    Bytes cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(countAt + 3));
    EXPECT_TRUE(LoadThrowsArchiveException(cut, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

struct ConnectedPage {
    ConnectedPage()
    {
        Fill(box, view);
        box.Code = "Box";
        box.m_points.SetPositionMask(0x5); // top-left id 0, bottom-right id 1
        // The line's end 0 sits on the box's snap id 1, and the box's anchor 0 counts one incoming
        // connection.
        box.m_points.GetList().GetAnchor(0)->m_connectionsIn = 1;
        Fill(line, view);
        line.Code = "Line";
        line.m_ends.m_ends[0] = { "Box", 1 };
        view.objects = { &line, &box };
    }
    CTestPageView view;
    CTestSnapOb box;
    CLinkTestLineOb line;
};

TEST(ObjectLinks, MovingAnObjectMovesTheEndsAttachedToIt)
{
    ConnectedPage page;
    page.box.SetRect(CRect(100, 50, 140, 70));
    page.box.UpdateLayout(TRUE, FALSE);
    CRect line;
    page.line.GetRect(&line, nullptr);
    // The line's top-left lands on the box's bottom-right snap point (140,70), not on the box's
    // own top-left corner.
    EXPECT_EQ(line.TopLeft(), CPoint(140, 70));

    // Without connections counted on its points the object asks no connector.
    page.box.m_points.GetList().GetAnchor(0)->m_connectionsIn = 0;
    page.box.SetRect(CRect(0, 0, 10, 10));
    page.box.UpdateLayout(TRUE, FALSE);
    page.line.GetRect(&line, nullptr);
    EXPECT_EQ(line.TopLeft(), CPoint(140, 70));
}

TEST(ObjectLinks, AConnectorRefreshesItsEndsOntoTheSnapPoints)
{
    ConnectedPage page;
    // Only the tracker rectangle moves and the box's own rectangle stays at (0,0,40,20). The
    // (100,80) result therefore shows the snap position is read from the tracker.
    page.box.GetTracker()->m_rect = CRect(60, 60, 100, 80);
    page.line.RefreshConnections();
    CRect line;
    page.line.GetRect(&line, nullptr);
    EXPECT_EQ(line.TopLeft(), CPoint(100, 80));
}

TEST(ObjectLinks, AChangedObjectHasTheConnectorsOnItRecompute)
{
    ConnectedPage page;
    page.box.NotifyChanged();
    // The box's change makes the line attached to it lay out exactly once.
    EXPECT_EQ(page.line.layouts, 1);

    // A connector that is not grouped leaves its neighbours alone; so does a grouped object.
    CLinkTestLineOb other;
    // other gets the same 40x20 rectangle at the origin as the line and the box, so it lies on
    // both.
    Fill(other, page.view);
    page.view.objects.push_back(&other);
    page.line.NotifyChanged();
    page.box.GroupID = 3;
    page.box.NotifyChanged();
    EXPECT_EQ(page.line.layouts, 1);
    EXPECT_EQ(other.layouts, 0);

    // Grouped connectors lying on each other recompute once, not back and forth.
    page.line.GroupID = 4;
    other.GroupID = 4;
    page.line.NotifyChanged();
    EXPECT_EQ(other.layouts, 1);
    EXPECT_EQ(page.line.layouts, 1);
}

TEST(ObjectLinks, ObjectsChangedTogetherHaveEachConnectorOnThemRecomputeOnceAfterAll)
{
    ConnectedPage page;
    CTestSnapOb second;
    // second shares the box's rectangle, while away is moved far off to (500,500).
    Fill(second, page.view);
    CLinkTestLineOb away;
    Fill(away, page.view);
    away.SetRect(CRect(500, 500, 540, 520));
    page.view.objects = {&page.line, &away, &page.box, &second};
    {
        CChangeBatch batch(&page.view);
        page.box.NotifyChanged();
        second.NotifyChanged();
        EXPECT_EQ(page.line.layouts, 0) << "nothing is laid out before the batch ends";
    }
    // Although the line lies on both the box and second, it is laid out a single time when the
    // batch ends.
    EXPECT_EQ(page.line.layouts, 1);
    EXPECT_EQ(away.layouts, 0) << "a connector over neither object stays";

    // After the batch an object notifies at once again.
    page.box.NotifyChanged();
    EXPECT_EQ(page.line.layouts, 2);
}

TEST(ObjectLinks, InConnectionModeAnOverlapGoesToTheView)
{
    ConnectedPage page;
    page.view.connectionMode = TRUE;
    // under shares the box's rectangle on the same layer, so in connection mode the box goes to
    // the view as an overlap and the line is not laid out.
    CTestBoxOb under;
    Fill(under, page.view);
    page.view.objects.push_back(&under);
    page.box.NotifyChanged();
    EXPECT_EQ(page.view.overlaps, (std::vector<CHyperBaseOb*> { &page.box }));
    EXPECT_EQ(page.line.layouts, 0);

    // On another layer under no longer overlaps, and the usual connector layout runs instead.
    under.LayerID = 1;
    page.view.overlaps.clear();
    page.box.NotifyChanged();
    EXPECT_TRUE(page.view.overlaps.empty());
    EXPECT_EQ(page.line.layouts, 1);

    // Objects changed together still go one by one: each may be handed to the view.
    under.LayerID = 0;
    page.view.overlaps.clear();
    CChangeBatch batch(&page.view);
    page.box.NotifyChanged();
    EXPECT_EQ(page.view.overlaps, (std::vector<CHyperBaseOb*> { &page.box }));
}

TEST(ObjectLinks, AGroupMemberFindsTheRecordAnotherMemberHolds)
{
    ConnectedPage page;
    page.box.GroupID = 5;
    page.box.SetOwnGroupInfo(new CGroupInfo);
    page.box.GetOwnGroupInfo()->m_rect.SetRect(0, 0, 99, 99);
    page.line.GroupID = 5;
    // The line holds no record of its own; sharing GroupID 5 with the box, it gets the box's
    // record, and its group rectangle is that record's.
    EXPECT_EQ(page.line.GetGroupInfo(), page.box.GetOwnGroupInfo());
    CRect rect;
    page.line.GetGroupRect(&rect, 0);
    EXPECT_EQ(rect, CRect(0, 0, 99, 99));
    page.line.GroupID = 6;
    EXPECT_EQ(page.line.GetGroupInfo(), nullptr);

    // The group's snap points answer for a member, with that member as their owner.
    EXPECT_EQ(page.box.GetSnapPoints(FALSE), page.box.GetOwnGroupInfo()->GetSnapPoints());
    EXPECT_EQ(page.box.GetSnapPoints(FALSE)->GetOwner(), &page.box);
    EXPECT_EQ(page.box.GetSnapPoints(TRUE), &page.box.m_points);
}

TEST(ObjectLinks, WhoMayTakeConnections)
{
    // A box never placed in a view may connect even with a GroupID. On the page a box with GroupID
    // 1 may not, and one with GroupID -1 is refused when the view disallows connections.
    CTestBoxOb loose;
    loose.GroupID = 1;
    EXPECT_TRUE(loose.CanConnect());
    ConnectedPage page;
    EXPECT_TRUE(page.box.CanConnect());
    page.box.GroupID = 1;
    EXPECT_FALSE(page.box.CanConnect());
    page.box.GroupID = -1;
    page.view.allowsConnections = FALSE;
    EXPECT_FALSE(page.box.CanConnect());
}

TEST(ObjectLinks, ResettingConnectionsFreesEndsAndCounts)
{
    ConnectedPage page;
    // Both sides are reset: the line's ends and the box's connection counts.
    page.line.ResetConnections();
    page.box.ResetConnections();
    EXPECT_FALSE(page.line.m_ends.IsConnected());
    EXPECT_FALSE(page.box.m_points.HasConnections());
}

TEST(ObjectLinks, AViewGivesItsObjectsLinksBackToThem)
{
    CTestPageView view;
    CLinkTestLineOb line;
    CTestSnapOb snap;
    // SetView points the end-point set and the snap-point set back at the objects that own them.
    line.SetView(view);
    snap.SetView(view);
    EXPECT_EQ(line.m_ends.m_owner, &line);
    EXPECT_EQ(snap.m_points.GetOwner(), &snap);
}

} // namespace
