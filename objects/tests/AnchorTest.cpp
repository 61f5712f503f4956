/*
 * Exercises anchor points and the lists and sets that hold them: the byte layouts a point and a
 * list store and every older point layout they still load, comparison, copy and reset, and how a
 * point's place is worked out from its rectangle, offsets, colour and turn. A snap point set
 * builds numbered points from a position mask and finds them by id, and a group's points stand on
 * the group's rectangle. The rest run on a small page of named boxes and connectors whose ends
 * name other boxes by Code: routing from a box selects what the connectors reach, detaching frees
 * the ends that name the box, and the standing index must answer as the page's own walk does. The
 * last tests draw the indicators in each view mode.
 */
#include "objects/ConnectorEnds.h"
#include "objects/GroupInfo.h"
#include "objects/PropListValue.h"
#include "objects/SnapPointSet.h"
#include "objects/StandingScope.h"
#include "objects/tests/ArchiveBytes.h"
#include "objects/tests/PageTestKit.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/tests/Canvas.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each field holds a distinct value: -3 and -1 show how negatives are stored, and 0x01020304 shows
// the byte order of a double word.
void FillSample(CAnchorItem& point)
{
    point.m_id = 7;
    point.m_position = 5;
    point.m_xOffset = -3;
    point.m_yOffset = 0x01020304;
    point.m_offsetMode = 0;
    point.m_connectionsIn = 1;
    point.m_connectionsOut = 2;
    point.m_maxIn = -1;
    point.m_maxOut = 4;
    point.m_dG = 50;
    point.m_color = RGB(1, 2, 3);
    point.m_colorFlag = 1;
    point.m_name = "In";
}

// Position, offsets, mode and id: what every layout holds.
Bytes CommonFields()
{
    // -3 is stored as the double word 0xFFFFFFFD, and position and id take one word each.
    return Concat({Word(5), Dword(0xFFFFFFFD), Dword(0x01020304), Dword(0), Word(7)});
}

Bytes Counters()
{
    // Incoming count, incoming limit, outgoing count, outgoing limit and m_dG, one word each; the
    // limit of -1 goes out as 0xFFFF.
    return Concat({Word(1), Word(0xFFFF), Word(2), Word(4), Word(50)});
}

TEST(Anchors, PointStoresByteForByte)
{
    CAnchorItem point;
    FillSample(point);
    // The version-2 tag leads; RGB(1, 2, 3) is the double word 0x030201, red in the low byte; the
    // flag follows, then a byte of 1 before the name.
    Bytes expected = Concat({Dword(0xBACDCD02), CommonFields(), Counters(), Dword(0x030201), Dword(1), {1},
                             ShortString("In")});
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { point.Serialize(ar); }), expected);

    CAnchorItem unnamed;
    FillSample(unnamed);
    unnamed.m_name.Empty();
    // An empty name leaves only the byte 0, with no string after it.
    Bytes noName = Concat({Dword(0xBACDCD02), CommonFields(), Counters(), Dword(0x030201), Dword(1), {0}});
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { unnamed.Serialize(ar); }), noName);

    CAnchorItemEx extended;
    extended.CopyFrom(&point);
    extended.m_text = "Tip";
    // The extended point stores exactly the plain point's bytes, then its text as one more short
    // string.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { extended.Serialize(ar); }), Concat({expected, ShortString("Tip")}));
}

// The values a point must hold after loading one layout; fields the layout lacks keep what a fresh
// CAnchorItem holds.
struct PointLayout {
    const char* name;
    Bytes bytes;
    int maxIn;
    COLORREF color;
    const char* pointName;
};

TEST(Anchors, EveryPointLayoutLoads)
{
    // Untagged bytes carry only the common fields, so limits of 99 and colour -1 remain; version 0
    // adds the counters, version 1 colour and flag, version 2 the name.
    const PointLayout layouts[] = {
        {"untagged", CommonFields(), 99, static_cast<COLORREF>(-1), ""},
        {"version 0", Concat({Dword(0xBACDCD00), CommonFields(), Counters()}), -1, static_cast<COLORREF>(-1), ""},
        {"version 1", Concat({Dword(0xBACDCD01), CommonFields(), Counters(), Dword(0x030201), Dword(1)}), -1,
         RGB(1, 2, 3), ""},
        {"version 2",
         Concat({Dword(0xBACDCD02), CommonFields(), Counters(), Dword(0x030201), Dword(1), {1}, ShortString("In")}),
         -1, RGB(1, 2, 3), "In"},
    };
    for (const PointLayout& layout : layouts) {
        CAnchorItem point;
        // LoadBytes gives the count of bytes read, so equality shows each layout is read to its
        // end and no further.
        EXPECT_EQ(LoadBytes(layout.bytes, [&](CArchive& ar) { point.Serialize(ar); }), layout.bytes.size())
            << layout.name;
        EXPECT_EQ(point.m_position, 5) << layout.name;
        EXPECT_EQ(point.m_xOffset, -3) << layout.name;
        EXPECT_EQ(point.m_id, 7) << layout.name;
        EXPECT_EQ(point.m_maxIn, layout.maxIn) << layout.name;
        // Only the untagged layout lacks the counters, so only there the outgoing limit stays 99.
        EXPECT_EQ(point.m_maxOut, layout.maxIn == 99 ? 99 : 4) << layout.name;
        EXPECT_EQ(point.m_color, layout.color) << layout.name;
        EXPECT_EQ(point.m_name, CString(layout.pointName)) << layout.name;
    }
}

TEST(Anchors, ListStoresAndLoadsInBothLayouts)
{
    CAnchorFmt list;
    list.m_nextId = 3;
    list.m_secondWord = 12;
    auto* point = static_cast<CAnchorItem*>(list.CreateItem());
    FillSample(*point);
    list.AddItem(point);
    Bytes pointBytes = StoreBytes([&](CArchive& ar) { point->Serialize(ar); });
    // A list stores its tag, the next id, the second word and the point count, a word each, then
    // each point's own bytes.
    Bytes expected = Concat({Dword(0xBACDCD00), Word(3), Word(12), Word(1), pointBytes});
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { list.Serialize(ar); }), expected);

    CAnchorFmt loaded;
    loaded.AddItem(new CAnchorItem); // loading replaces what the list held
    EXPECT_EQ(LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); }), expected.size());
    EXPECT_TRUE(loaded.IsEqual(&list));
    EXPECT_EQ(loaded.m_nextId, 3);
    EXPECT_EQ(loaded.m_secondWord, 12);

    // Without the tag the first word is the next id, 0xFFFE read back as -2, then a count of zero;
    // m_secondWord is not in the bytes and stays at -1.
    Bytes untagged = Concat({Word(0xFFFE), Word(0)});
    CAnchorFmt old;
    EXPECT_EQ(LoadBytes(untagged, [&](CArchive& ar) { old.Serialize(ar); }), untagged.size());
    EXPECT_EQ(old.m_nextId, -2);
    EXPECT_EQ(old.m_secondWord, -1);
    EXPECT_EQ(old.GetSize(), 0);

    CAnchorFmtEx extended;
    auto* textPoint = static_cast<CAnchorItemEx*>(extended.CreateItem());
    textPoint->m_text = "Tip";
    extended.AddItem(textPoint);
    CAnchorFmtEx extendedBack;
    Bytes extendedBytes = StoreBytes([&](CArchive& ar) { extended.Serialize(ar); });
    // The round trip must keep the extended item type, since the text is read back through a cast
    // to CAnchorItemEx.
    LoadBytes(extendedBytes, [&](CArchive& ar) { extendedBack.Serialize(ar); });
    EXPECT_TRUE(extendedBack.IsEqual(&extended));
    EXPECT_EQ(static_cast<CAnchorItemEx*>(extendedBack.GetItem(0))->m_text, CString("Tip"));
}

TEST(Anchors, CompareCopyAndReset)
{
    CAnchorItem a, b;
    FillSample(a);
    FillSample(b);
    b.m_id = 99;
    EXPECT_TRUE(a.IsEqual(&b)) << "ids are not compared";
    // Names compare case-sensitively, so "In" and "in" differ.
    b.m_name = "in";
    EXPECT_FALSE(a.IsEqual(&b));
    b.CopyFrom(&a);
    EXPECT_EQ(b.m_id, 7);
    // Reset brings the point back to a fresh point's values, id -1 included.
    b.Reset();
    CAnchorItem fresh;
    EXPECT_TRUE(b.IsEqual(&fresh));
    EXPECT_EQ(b.m_id, -1);

    CAnchorFmt list, copy;
    list.m_nextId = 4;
    list.m_secondWord = 1;
    auto* sample = new CAnchorItem;
    FillSample(*sample);
    list.AddItem(sample);
    // CopyFrom on a list takes the points and both words.
    copy.CopyFrom(&list);
    EXPECT_TRUE(copy.IsEqual(&list));
    EXPECT_EQ(copy.m_nextId, 4);
    EXPECT_EQ(copy.m_secondWord, 1);
}

TEST(Anchors, FullPoints)
{
    CAnchorItem point;
    point.m_connectionsIn = 500;
    point.m_maxIn = -1;
    point.m_connectionsOut = 3;
    point.m_maxOut = 3;
    // The second argument picks the direction: 0 the incoming side, where a limit of -1 never
    // fills even at 500 connections; 1 the outgoing side, full once its count reaches its limit of
    // 3.
    EXPECT_FALSE(IsPointFull(&point, 0));
    EXPECT_TRUE(IsPointFull(&point, 1));
    point.m_connectionsOut = 2;
    EXPECT_FALSE(IsPointFull(&point, 1));
}

TEST(Anchors, BasePointsOnARectangle)
{
    const RECT rect = {-11, -5, 20, 10};
    // Positions 0 to 3 are the corners from top-left going clockwise, 4 to 7 the middles of top,
    // right, bottom and left, and 8 the centre; the middle x is (-11 + 20) / 2 = 4.
    const POINT expected[] = {{-11, -5}, {20, -5}, {20, 10}, {-11, 10}, {4, -5}, {20, 2}, {4, 10}, {-11, 2}, {4, 2}};
    for (int position = 0; position < 9; ++position) {
        CPoint point = GetBasePoint(rect, position);
        EXPECT_EQ(point.x, expected[position].x) << position;
        EXPECT_EQ(point.y, expected[position].y) << position;
    }
    // Any position outside 0 to 8 gives (0, 0).
    EXPECT_EQ(GetBasePoint(rect, 9), CPoint(0, 0));
    EXPECT_EQ(GetBasePoint(rect, -1), CPoint(0, 0));
    // Halves round toward zero.
    EXPECT_EQ(GetBasePoint({-3, -3, 0, 0}, 8), CPoint(-1, -1));
}

TEST(Anchors, PointPositionsWithOffsetsColoursAndRotation)
{
    CAnchorFmt list;
    // Mode 0 takes offsets as percentages of the rectangle: x is (101 * 50 + 49) / 100 = 50 from
    // the top-left corner.
    auto* percent = new CAnchorItem;
    percent->m_id = 1;
    percent->m_offsetMode = 0;
    percent->m_xOffset = 50;
    percent->m_yOffset = -50;
    // With the offset mode a fresh point holds, the 5 is added in units to the bottom-right
    // corner: 101 + 5 = 106.
    auto* units = new CAnchorItem;
    units->m_id = 2;
    units->m_position = 2;
    units->m_xOffset = 5;
    units->m_color = RGB(9, 9, 9);
    units->m_colorFlag = 1;
    list.AddItem(percent);
    list.AddItem(units);
    const RECT rect = {0, 0, 101, 40};
    POINT point;
    COLORREF color = 0;
    ASSERT_TRUE(GetSnapPointPosition(list, rect, {0, 0}, 0, &point, &color, 1));
    EXPECT_EQ(point.x, 50);
    EXPECT_EQ(point.y, -19) << "(40 * -50 + 49) / 100 rounds toward zero";
    // Without its colour flag a point reports colour -1.
    EXPECT_EQ(color, static_cast<COLORREF>(-1));
    ASSERT_TRUE(GetSnapPointPosition(list, rect, {0, 0}, 0, &point, &color, 2));
    EXPECT_EQ(point.x, 106);
    EXPECT_EQ(point.y, 40);
    EXPECT_EQ(color, RGB(9, 9, 9));
    // Turned 180 degrees about (50, 20), (106, 40) goes to (2 * 50 - 106, 2 * 20 - 40) = (-6, 0).
    ASSERT_TRUE(GetSnapPointPosition(list, rect, {50, 20}, 180, &point, nullptr, 2));
    EXPECT_EQ(point.x, -6);
    EXPECT_EQ(point.y, 0);
    // The last argument is the point's id, and no point has id 3.
    EXPECT_FALSE(GetSnapPointPosition(list, rect, {0, 0}, 0, &point, nullptr, 3));
}

TEST(Anchors, MaskMakesNumberedPointsAndTheSetFindsThem)
{
    CTestBoxOb owner;
    owner.Init(nullptr, CRect(10, 10, 110, 60), FALSE);
    CSnapPointSet set(&owner);
    set.GetList().AddItem(new CAnchorItem);
    // Bits 0, 4 and 8 of 0x111 give points at those positions; the mask replaces the point added
    // before, so three remain, numbered 0 to 2 in order.
    set.SetPositionMask(0x111);
    ASSERT_EQ(set.GetCount(), 3);
    const int positions[] = {0, 4, 8};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set.GetList().GetAnchor(i)->m_position, positions[i]);
        EXPECT_EQ(set.GetList().GetAnchor(i)->m_id, i);
    }
    EXPECT_EQ(set.GetList().m_nextId, 3);
    EXPECT_EQ(set.FindPoint(2), set.GetList().GetAnchor(2));
    EXPECT_EQ(set.FindPoint(3), nullptr);
    EXPECT_FALSE(set.HasConnections());
    set.GetList().GetAnchor(1)->m_connectionsOut = 1;
    // Any counter above zero on any point counts as a connection.
    EXPECT_TRUE(set.HasConnections());

    POINT point = {0, 0};
    int number = 1;
    // Point 1 stands at position 4, the middle of the top of (10, 10, 110, 60): (60, 10).
    EXPECT_TRUE(set.GetPointPosition(&point, &number, nullptr, TRUE));
    EXPECT_EQ(point.x, 60);
    EXPECT_EQ(point.y, 10);
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(set.GetPointPosition(&point, &number, nullptr, TRUE)) << "the same place again";
    number = 5;
    // For an id with no point the call fails and sets the number to -1.
    EXPECT_FALSE(set.GetPointPosition(&point, &number, nullptr, TRUE));
    EXPECT_EQ(number, -1);

    CExtSnapPointSet extended(&owner);
    extended.SetPositionMask(0x1);
    EXPECT_EQ(extended.GetCount(), 1);
    // The extended set keeps its points in m_anchorsEx as CAnchorItemEx and leaves the plain list
    // empty.
    EXPECT_EQ(extended.m_anchors.GetSize(), 0);
    EXPECT_NE(dynamic_cast<CAnchorItemEx*>(extended.m_anchorsEx.GetItem(0)), nullptr);
}

// The group's own points stand on the group's rectangle; the points of the member that holds
// the group's record stay on the member, turned with it.
TEST(Anchors, AGroupsPointsStandOnItsRectangleAMembersOnTheMember)
{
    CTestBoxOb holder;
    holder.Init(nullptr, CRect(10, 10, 110, 60), FALSE);
    holder.GroupID = 1;
    auto* group = new CGroupInfo;
    group->m_rect = CRect(0, 0, 300, 200);
    holder.SetOwnGroupInfo(group);
    CSnapPointSet own(&holder);
    own.SetPositionMask(0x10);
    // The group's set is given the holder as owner, yet its point stands on the group's rectangle
    // (0, 0, 300, 200).
    group->GetSnapPoints()->SetOwner(&holder);
    group->GetSnapPoints()->SetPositionMask(0x10);
    const struct {
        const char* name;
        const CSnapPointSet* set;
        double angle;
        POINT place;
    } cases[] = {
        {"the member's own point", &own, 0.0, {60, 10}},
        {"the member's own point turned with it", &own, 90.0, {85, 35}},
        {"the group's point", group->GetSnapPoints(), 0.0, {150, 0}},
        {"the group's point with the member turned", group->GetSnapPoints(), 90.0, {150, 0}},
    };
    for (const auto& c : cases) {
        holder.SetRotateAngle(c.angle);
        POINT point = {INT_MIN, INT_MIN};
        int number = 0;
        ASSERT_TRUE(c.set->GetPointPosition(&point, &number, nullptr, TRUE)) << c.name;
        EXPECT_EQ(std::make_pair(point.x, point.y), std::make_pair(c.place.x, c.place.y)) << c.name;
    }
}

TEST(Anchors, SnapPointEditorsApplyWholeLists)
{
    CAnchorFmtEx field;
    field.m_nextId = 1;
    CPropAnchorEx editor(1, &field);
    // Apply copies the whole edited list into the field, next id included, and Restore puts the
    // field's first list back.
    EXPECT_EQ(editor.m_kind, 23u);
    editor.m_edited.AddItem(editor.m_edited.CreateItem());
    editor.m_edited.m_nextId = 2;
    editor.Apply();
    EXPECT_EQ(field.GetSize(), 1);
    EXPECT_EQ(field.m_nextId, 2);
    editor.Restore();
    EXPECT_EQ(field.GetSize(), 0);
    EXPECT_EQ(field.m_nextId, 1);
}

} // namespace

namespace {

// A box that hands out its own snap point set whatever it is asked.
class CSnapBoxOb : public CTestBoxOb {
public:
    CSnapPointSet* GetSnapPoints(BOOL) override { return &points; }
    CSnapPointSet points{this};
};

// A connector whose two ends name other objects by Code.
class CTestConnectorOb : public CTestBoxOb {
public:
    CConnectorEnds* GetEndPoints() override { return &ends; }
    CConnectorEnds ends;
};

struct Network {
    // The network owns every object; each starts 10 by 10 at the origin and joins the view's list
    // in the order added, which is its stacking order.
    CHyperOb* Add(CHyperOb* object, const char* code)
    {
        owned.emplace_back(object);
        CRect rect(0, 0, 10, 10);
        object->Init(view, &rect, FALSE);
        object->Code = code;
        view.objects.push_back(object);
        return object;
    }
    CHyperOb* Connect(const char* code, const char* from, const char* to)
    {
        auto* connector = new CTestConnectorOb;
        connector->ends.m_ends[0].code = from;
        connector->ends.m_ends[1].code = to;
        return Add(connector, code);
    }
    CTestPageView view;
    std::vector<std::unique_ptr<CHyperOb>> owned;
};

TEST(Anchors, RoutingSelectsWhatConnectorsReachAndEndsOnLoops)
{
    Network page;
    CHyperOb* a = page.Add(new CSnapBoxOb, "A");
    CHyperOb* b = page.Add(new CSnapBoxOb, "B");
    CHyperOb* c = page.Add(new CTestBoxOb, "C");
    CHyperOb* d = page.Add(new CSnapBoxOb, "D");
    CHyperOb* unnamed = page.Add(new CSnapBoxOb, "");
    CHyperOb* k1 = page.Connect("K1", "A", "B");
    CHyperOb* k2 = page.Connect("K2", "B", "A");
    CHyperOb* k3 = page.Connect("K3", "B", "C");
    // K4 starts at D and names no object at its other end.
    page.Connect("K4", "D", "");

    // With FALSE nothing is selected and the selection is not touched.
    RouteSnapConnections(a, FALSE);
    EXPECT_TRUE(page.view.selection.empty());
    EXPECT_EQ(page.view.selectionChanges, 0);

    RouteSnapConnections(a, TRUE);
    // From A the connectors lead to B and on to C, which has no snap points of its own; K2 leads
    // back to A, and the walk still ends. D and the unnamed box are never reached.
    EXPECT_EQ(page.view.selection, (std::set<CHyperBaseOb*>{a, b, c, k1, k2, k3}));
    EXPECT_FALSE(d->IsSelected());
    EXPECT_FALSE(unnamed->IsSelected());
    EXPECT_TRUE(k3->IsSelected());
    // All that is reached is selected in one change.
    EXPECT_EQ(page.view.selectionChanges, 1);

    page.view.selection.clear();
    page.view.editMode = FALSE;
    RouteSnapConnections(a, TRUE);
    EXPECT_TRUE(page.view.selection.empty()) << "only an editing view selects";
}

} // namespace

namespace {

// Inside a scope the index of where objects stand finds the connectors; each is counted among the
// attached ones as a walk over the page counts it, after the ends that let go before.
TEST(Anchors, DetachingFreesTheEndsThatNameTheOwner)
{
    // Run once walking the page and once with the standing index in scope; both must give the same
    // answer.
    for (const bool indexed : {false, true}) {
        Network page;
        std::optional<CStandingScope> scope;
        if (indexed)
            scope.emplace(page.view);
        auto* a = static_cast<CSnapBoxOb*>(page.Add(new CSnapBoxOb, "A"));
        auto* b = static_cast<CSnapBoxOb*>(page.Add(new CSnapBoxOb, "B"));
        // K0 names nothing at either end, so no detach touches it.
        page.Connect("K0", "", "");
        auto* k1 = static_cast<CTestConnectorOb*>(page.Connect("K1", "A", "B"));
        auto* k2 = static_cast<CTestConnectorOb*>(page.Connect("K2", "B", "a"));
        auto* k3 = static_cast<CTestConnectorOb*>(page.Connect("K3", "A", "A"));
        k1->ends.m_ends[0].snapId = 4;

        // Three ends name "A": the start of K1 and both ends of K3; K2's "a" differs in case and
        // stays.
        EXPECT_EQ(a->points.DetachConnectors(), 3) << "indexed " << indexed;
        EXPECT_TRUE(k1->ends.m_ends[0].code.IsEmpty());
        EXPECT_EQ(k1->ends.m_ends[0].snapId, -1);
        EXPECT_EQ(k1->ends.m_ends[1].code, CString("B"));
        EXPECT_EQ(k2->ends.m_ends[1].code, CString("a")) << "names compare case-sensitively";
        EXPECT_TRUE(k3->ends.m_ends[1].code.IsEmpty());
        using Detached = CTestPageView::Detached;
        // One entry for each end let go, so K3, with both ends on A, is there twice.
        EXPECT_EQ(page.view.detached, (std::vector<Detached>{{k1, 0, a}, {k3, 2, a}, {k3, 2, a}}))
            << "indexed " << indexed;
        // Nothing names A any more, so a second detach frees nothing.
        EXPECT_EQ(a->points.DetachConnectors(), 0);
        page.view.detached.clear();
        EXPECT_EQ(b->points.DetachConnectors(), 2);
        EXPECT_EQ(page.view.detached, (std::vector<Detached>{{k1, 0, b}, {k2, 1, b}}))
            << "K3, free now, is no longer counted; indexed " << indexed;
    }
}

// The index answers as the page's walk does: the first holder of the Code in stacking order that
// is not the one given, on a page where most Codes have three holders.
TEST(Anchors, TheStandingIndexFindsTheFirstHolderOfACodeButTheOneGiven)
{
    Network page;
    std::vector<CHyperOb*> holders;
    // Holder 7 has an empty Code, and the rest take N0 to N99 three times each in turn, so N1 is
    // held by holders 1, 101 and 201.
    for (int i = 0; i < 300; ++i)
        holders.push_back(page.Add(new CTestBoxOb, i == 7 ? "" : ("N" + std::to_string(i % 100)).c_str()));
    // A lowercase "n1" after the rest, which a search for "N1" must not find.
    page.Add(new CTestBoxOb, "n1");
    const CStandingScope scope(page.view);
    CStandingIndex& index = *CStandingScope::Find(page.view);
    for (CHyperOb* holder : holders)
        for (const CHyperOb* except : {static_cast<CHyperOb*>(nullptr), holder})
            EXPECT_EQ(index.FindByCode(holder->Code, except), page.view.FindObject(holder->Code, except))
                << holder->Code.GetString() << (except ? " but itself" : "");
    EXPECT_EQ(index.FindByCode("N1", nullptr), holders[1]) << "Codes compare case-sensitively";
    EXPECT_EQ(index.FindByCode("N1", holders[1]), holders[101]);
    // Only holder 7 has the empty Code, so leaving it out finds nothing.
    EXPECT_EQ(index.FindByCode("", nullptr), holders[7]);
    EXPECT_EQ(index.FindByCode("", holders[7]), nullptr);
    EXPECT_EQ(index.FindByCode("N100", nullptr), nullptr);
}

TEST(Anchors, PlainIndicatorsStandOnThePointsWhileEditing)
{
    constexpr COLORREF Blue = RGB(0, 0, 255);
    constexpr COLORREF Red = RGB(255, 0, 0);
    Network page;
    auto* owner = static_cast<CSnapBoxOb*>(page.Add(new CSnapBoxOb, "A"));
    owner->SetRect(CRect(10, 10, 30, 30));
    // Points at position 0, the corner (10, 10), and position 8, the centre (20, 20); the second
    // one takes the red colour.
    owner->points.SetPositionMask(0x101);
    CAnchorItem* centre = owner->points.GetList().GetAnchor(1);
    centre->m_color = Red;
    centre->m_colorFlag = 1;

    Canvas canvas(40, 40);
    owner->points.DrawSnapIndicators(&canvas.dc, TRUE);
    // Each indicator is a 5 by 5 outline round its point, blue when the point has no colour of its
    // own: 16 pixels, from 8 to 12 at the corner and 18 to 22 at the centre.
    EXPECT_EQ(CRect(canvas.Ink()), CRect(8, 8, 23, 23));
    EXPECT_EQ(canvas.Pixel(8, 8), Blue);
    EXPECT_EQ(canvas.Pixel(12, 12), Blue);
    EXPECT_EQ(canvas.Pixel(10, 10), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(canvas.Pixel(18, 18), Red);
    EXPECT_EQ(canvas.Pixel(22, 18), Red);
    EXPECT_EQ(canvas.Count(Red), 16);

    Canvas hidden(40, 40);
    // Nothing is drawn when asked with FALSE, or on a view that is not editing.
    owner->points.DrawSnapIndicators(&hidden.dc, FALSE);
    page.view.editMode = FALSE;
    owner->points.DrawSnapIndicators(&hidden.dc, TRUE);
    EXPECT_TRUE(CRect(hidden.Ink()).IsRectEmpty());
}

TEST(Anchors, TheIndicatorBitmapStandsCentredOnThePoints)
{
    constexpr COLORREF Green = RGB(0, 255, 0);
    // A 3 by 3 green bitmap stands in for the indicator while m_drawsBitmaps is set.
    RegisterBinaryResource(ResourceKind::Bitmap, CSnapPointSet::IndicatorBitmapId,
        BitmapFile(3, 3, std::vector<COLORREF>(9, Green)));
    Network page;
    auto* owner = static_cast<CSnapBoxOb*>(page.Add(new CSnapBoxOb, "A"));
    owner->SetRect(CRect(10, 10, 30, 30));
    owner->points.SetPositionMask(0x1);
    owner->points.m_drawsBitmaps = 1;
    Canvas canvas(40, 40);
    owner->points.DrawSnapIndicators(&canvas.dc, TRUE);
    // Centred on the corner (10, 10), the bitmap covers 9 to 11 each way.
    EXPECT_EQ(CRect(canvas.Ink()), CRect(9, 9, 12, 12));
    EXPECT_EQ(canvas.Count(Green), 9);
}

// A box whose points come from the extended set, so they can carry text.
class CTextSnapBoxOb : public CTestBoxOb {
public:
    CSnapPointSet* GetSnapPoints(BOOL) override { return &points; }
    CExtSnapPointSet points { this };
};

TEST(Anchors, PointTextsShowInEveryModeAndSquaresOnlyWhileEditing)
{
    Network page;
    auto* owner = static_cast<CTextSnapBoxOb*>(page.Add(new CTextSnapBoxOb, "A"));
    owner->SetRect(CRect(10, 10, 50, 50));
    owner->points.SetPositionMask(0x101);
    // Point 1, at the centre, carries the text; point 0, at the corner, carries only a square.
    static_cast<CAnchorItemEx*>(owner->points.GetList().GetAnchor(1))->m_text = "W";
    struct Case {
        const char* name;
        BOOL printing;
        BOOL editMode;
        BOOL showsPoints;
        bool square;
    };
    // The square shows only while editing on screen with snap points shown; the text shows in all
    // four cases.
    const Case cases[] = {
        { "editing", FALSE, TRUE, TRUE, true },
        { "printing", TRUE, TRUE, TRUE, false },
        { "running", FALSE, FALSE, TRUE, false },
        { "snap points hidden", FALSE, TRUE, FALSE, false },
    };
    for (const Case& c : cases) {
        Canvas canvas(60, 60);
        canvas.dc.m_bPrinting = c.printing;
        page.view.editMode = c.editMode;
        page.view.showsSnapPoints = c.showsPoints;
        owner->points.DrawSnapIndicators(&canvas.dc, TRUE);
        // The text stands around the centre (30, 30); the square on the corner (10, 10).
        CRect ink = canvas.Ink();
        EXPECT_TRUE(ink.PtInRect(CPoint(30, 30))) << c.name;
        // The corner square reaches out to x = 8, so the ink starts there only when the square is
        // drawn.
        EXPECT_EQ(ink.left == 8, c.square) << c.name;
    }
}

} // namespace
