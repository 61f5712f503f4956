// The arrangement commands over a small page: the rectangles, stacking order and groups they
// leave, when their menu entries are enabled, and the one undo step that puts the page back.
#include "EditCommandFixture.h"

#include "objects/GroupInfo.h"
#include "objects/HyperViewOb.h"
#include "objects/kinds/LineGen.h"
#include "objects/kinds/PolyLineGen.h"
#include "platform/ui/TestHook.h"

#include <vector>

namespace {

// Adding A, B and C in that order leaves C on top and A at the bottom, the CBA that the stacking
// test reads under F.
class ArrangeTest : public EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        // C on top, A at the bottom; A is the reference when it is current.
        Add("A", CRect(100, 100, 150, 140));
        Add("B", CRect(20, 30, 60, 50));
        Add("C", CRect(200, 210, 260, 280));
    }
    // A closed square point list at (300, 300, 360, 360); null when the page refused it.
    CPolyLineGen* AddSquare()
    {
        auto* figure = new CPolyLineGen;
        figure->Init(view, nullptr, FALSE);
        // The last point repeats the first; the open and close test expects this square to start
        // closed.
        const POINT square[] = {{300, 300}, {360, 300}, {360, 360}, {300, 360}, {300, 300}};
        figure->SetPoints(square, 5);
        return view->AddObject(figure, FALSE, TRUE) ? figure : nullptr;
    }
};

TEST_F(ArrangeTest, AlignAndSameSizeFollowTheCurrentObject)
{
    struct Case {
        UINT command;
        CRect b;
        CRect c;
    };
    // Worked from A (100,100,150,140): Left moves B's left to 100, keeping its width of 40; Bottom
    // puts B's bottom on 140, so its top is 120; the horizontal centre line is y 120, so B (20
    // high) starts at 110 and C (70 high) at 85; the vertical one is x 125, so B starts at 105 and
    // C at 95; same size makes both 50 x 40 from their own top-left corners.
    const Case cases[] = {
        {60417, {100, 30, 140, 50}, {100, 210, 160, 280}},   // Left
        {60418, {110, 30, 150, 50}, {90, 210, 150, 280}},    // Right
        {60419, {20, 100, 60, 120}, {200, 100, 260, 170}},   // Top
        {60420, {20, 120, 60, 140}, {200, 70, 260, 140}},    // Bottom
        {60425, {20, 110, 60, 130}, {200, 85, 260, 155}},    // one horizontal centre line
        {60426, {105, 30, 145, 50}, {95, 210, 155, 280}},    // one vertical centre line
        {60429, {20, 30, 70, 70}, {200, 210, 250, 250}},     // same size
        {28570, {20, 30, 70, 70}, {200, 210, 250, 250}},     // same size, the tool bar's
        {60428, {20, 30, 60, 70}, {200, 210, 260, 250}},     // same height
        {60427, {20, 30, 70, 50}, {200, 210, 250, 280}},     // same width
    };
    for (const Case& c : cases) {
        Select({"A", "B", "C"});
        // Each case compares the page after Undo with this snapshot, so a command taking two undo
        // steps fails here, and the next case would otherwise start from a changed page.
        const std::vector<BYTE> before = PageBytes();
        ASSERT_TRUE(Run(c.command)) << c.command;
        EXPECT_EQ(RectOf("A"), CRect(100, 100, 150, 140)) << c.command << ": the reference stays";
        EXPECT_EQ(RectOf("B"), c.b) << c.command;
        EXPECT_EQ(RectOf("C"), c.c) << c.command;
        view->Undo();
        EXPECT_EQ(PageBytes(), before) << c.command << ": one step restores the page";
    }
}

TEST_F(ArrangeTest, AGroupAlignsAndScalesAsOneBlock)
{
    Add("D", CRect(300, 300, 340, 320));
    Select({"C", "D"});
    ASSERT_TRUE(Run(60565));
    // The group's rectangle is (200, 210, 340, 320).
    Select({"A", "C", "D"});
    // The group moves as one block: its left edge goes from 200 to A's 100, so C moves to 100 and
    // D from 300 to 200, each keeping its size.
    ASSERT_TRUE(Run(60417));
    EXPECT_EQ(RectOf("C"), CRect(100, 210, 160, 280));
    EXPECT_EQ(RectOf("D"), CRect(200, 300, 240, 320));
    // Undo puts the group back, so the size case starts from the same rectangles.
    view->Undo();

    Select({"A", "C", "D"});
    ASSERT_TRUE(Run(60429));
    // 140 x 110 scaled onto 50 x 40 from the group's top-left corner.
    EXPECT_EQ(RectOf("C"), CRect(200, 210, 221, 235));
    // Scaling is 50/140 across and 40/110 down, rounded to nearest: C's 60 x 70 becomes 21 x 25;
    // D's offset of 100, 90 from the corner becomes 36, 33, and its far corner, the group's, lands
    // on 250, 250.
    EXPECT_EQ(RectOf("D"), CRect(236, 243, 250, 250));
}

TEST_F(ArrangeTest, CentreInViewCentresTheSelectionOnTheClientArea)
{
    // A mapped page centres on the page, else on the window.
    CRect client;
    view->GetClientRect(&client);
    if (view->IsMapped())
        client.SetRect(0, 0, view->GetPageObject()->GetScrollWidth(), view->GetPageObject()->GetScrollHeight());
    Select({"B", "A"});
    ASSERT_TRUE(Run(60423));
    // The selection spans 20..150 across: 130 wide.
    EXPECT_EQ(RectOf("B").left, (client.Width() - 130) / 2);
    // B and A stay 80 apart, as before (20 and 100), so the selection moves as one block.
    EXPECT_EQ(RectOf("A").left - RectOf("B").left, 80);
    EXPECT_EQ(RectOf("B").top, 30) << "only across";
    ASSERT_TRUE(Run(60424));
    // Down, the selection spans B's top 30 to A's bottom 140, 110 high; both centrings take the
    // integer half of the leftover space.
    EXPECT_EQ(RectOf("B").top, (client.Height() - 110) / 2);
}

TEST_F(ArrangeTest, SpacingSharesTheGapsAndLeavesRoundingAtTheFarEnd)
{
    struct Case {
        int right;
        std::vector<LONG> lefts;
    };
    // Three objects 10 wide spread over 0..100 and 0..101: gaps of 35 either way.
    const Case cases[] = {{100, {0, 45, 90}}, {101, {0, 45, 90}}};
    // With right edge 100, A 0..10 and C 90..100 leave 70 for two gaps of 35; with 101 the 71 also
    // gives 35 each and C moves to 90, so the leftover unit lies past the far object, not between
    // them.
    for (const Case& c : cases) {
        Named("A")->SetRect(CRect(0, 100, 10, 110));
        Named("B")->SetRect(CRect(30, 120, 40, 130));
        Named("C")->SetRect(CRect(c.right - 10, 140, c.right, 150));
        // The selection is given out of place order; the result follows where the objects stand
        // across, not the selection order.
        Select({"B", "C", "A"});
        ASSERT_TRUE(Run(60421));
        EXPECT_EQ((std::vector<LONG>{RectOf("A").left, RectOf("B").left, RectOf("C").left}), c.lefts) << c.right;
        EXPECT_EQ(RectOf("B").top, 120) << "only across";
    }
    Select({"A", "B", "C"});
    // After the last case the tops are 100, 120 and 140 with heights of 10, so the gaps are
    // already equal and spacing down changes nothing.
    ASSERT_TRUE(Run(60422));
    EXPECT_EQ((std::vector<LONG>{RectOf("A").top, RectOf("B").top, RectOf("C").top}), (std::vector<LONG>{100, 120, 140}));
}

TEST_F(ArrangeTest, SpacingNeedsThreeUngroupedObjects)
{
    Select({"A", "B"});
    EXPECT_FALSE(Enabled(60421));
    Select({"A", "B", "C"});
    EXPECT_TRUE(Enabled(60422));
    // GroupID is set by hand, without a group record; one grouped object among the three turns
    // both spacing entries off.
    Named("B")->GroupID = 4;
    EXPECT_FALSE(Enabled(60421));
    EXPECT_FALSE(Enabled(60422));
}

TEST_F(ArrangeTest, StackingOrderKeepsStayInFrontObjectsOnTop)
{
    Add("F", CRect(400, 10, 420, 30))->m_stayInFront = TRUE;
    // Orders read from top to bottom; F, added last, is the stay-in-front object.
    ASSERT_EQ(Order(), "FCBA");
    struct Case {
        std::initializer_list<const char*> selection;
        UINT command;
        const char* order;
    };
    // F holds the top place: To Front puts A just under F, To Back on F leaves it there, and
    // stepping C forward or A backward at the ends changes nothing. Selected objects never pass
    // each other: with C stuck under F, B does not pass C going forward, and with A at the bottom,
    // B stays above A going backward.
    const Case cases[] = {
        {{"A"}, CHyperView::CmdToFront, "FACB"},
        {{"A", "B"}, CHyperView::CmdToFront, "FBAC"},
        {{"C"}, CHyperView::CmdToBack, "FBAC"},
        {{"F"}, CHyperView::CmdToBack, "FCBA"},
        {{"B"}, CHyperView::CmdForward, "FBCA"},
        {{"C"}, CHyperView::CmdForward, "FCBA"},
        {{"A"}, CHyperView::CmdBackward, "FCBA"},
        {{"B", "A"}, CHyperView::CmdForward, "FBAC"},
        {{"C", "B"}, CHyperView::CmdForward, "FCBA"},
        {{"C", "B"}, CHyperView::CmdBackward, "FACB"},
        {{"B", "A"}, CHyperView::CmdBackward, "FCBA"},
    };
    for (const Case& c : cases) {
        // Undo restores copies; the flag belongs to the kind, so the test sets it again.
        Named("F")->m_stayInFront = TRUE;
        Select(c.selection);
        CHyperOb* current = view->GetCurrentObject();
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(Order(), c.order) << *c.selection.begin() << " " << c.command;
        EXPECT_EQ(view->GetCurrentObject(), current) << "the current object stays current";
        // Undo restores FCBA, checked next, so every case starts from the same order.
        view->Undo();
        EXPECT_EQ(Order(), "FCBA");
    }
}

TEST_F(ArrangeTest, GroupUngroupAndRegroupKeepTheSameMembers)
{
    Select({"A", "B"});
    EXPECT_TRUE(Enabled(60565));
    EXPECT_FALSE(Enabled(60566));
    ASSERT_TRUE(Run(60565));
    // The id is read back from A, and B must carry the same one.
    const int id = Named("A")->GroupID;
    EXPECT_GE(id, 0);
    EXPECT_EQ(Named("B")->GroupID, id);
    CGroupInfo* record = Named("A")->GetOwnGroupInfo();
    ASSERT_NE(record, nullptr) << "the first member holds the group";
    // The union of B (20,30,60,50) and A (100,100,150,140).
    EXPECT_EQ(record->m_rect, CRect(20, 30, 150, 140));
    EXPECT_EQ(record->Code, CString("Group") + CString(std::to_string(id).c_str()));
    EXPECT_FALSE(Enabled(60565)) << "already one group";
    EXPECT_TRUE(Enabled(60566));

    ASSERT_TRUE(Run(60566));
    EXPECT_EQ(Named("A")->GroupID, -1);
    EXPECT_EQ(Named("B")->GroupID, -1);
    EXPECT_EQ(Named("A")->GetOwnGroupInfo(), nullptr);
    // With the selection cleared regrouping is still enabled, so it does not need the members
    // selected.
    view->ClearSelection(FALSE);
    EXPECT_TRUE(Enabled(60567));

    ASSERT_TRUE(Run(60567));
    EXPECT_GE(Named("A")->GroupID, 0);
    EXPECT_EQ(Named("B")->GroupID, Named("A")->GroupID);
    EXPECT_EQ(Named("C")->GroupID, -1);
    ASSERT_NE(Named("A")->GetOwnGroupInfo(), nullptr);
    // Regrouping brings back the same record object, not a new one with equal values.
    EXPECT_EQ(Named("A")->GetOwnGroupInfo(), record) << "the group comes back with its record";
    EXPECT_FALSE(Enabled(60567));
    EXPECT_EQ(view->GetSelection().GetSize(), 2);

    // The count must drop by exactly one, so regrouping cannot have been recorded as several
    // steps.
    const int steps = view->GetUndoCount();
    view->Undo();
    EXPECT_EQ(view->GetUndoCount(), steps - 1) << "Regroup is one step";
    EXPECT_EQ(Named("A")->GroupID, -1);
}

TEST_F(ArrangeTest, DeletingAGroupWithEverythingSelectedTakesEveryObjectInOneStep)
{
    Select({"A", "B"});
    ASSERT_TRUE(Run(60565));
    // Taken after grouping, so the single Undo must restore the group as well as all three
    // objects.
    const std::vector<BYTE> before = PageBytes();
    ASSERT_TRUE(Run(CHyperView::CmdSelectAll));
    ASSERT_TRUE(Run(CHyperView::CmdDelete));
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(Named(name), nullptr) << name;
    EXPECT_EQ(view->GetSelection().GetSize(), 0);
    view->Undo();
    EXPECT_EQ(PageBytes(), before);
}

// The member that holds a group's record answers for the whole group, wherever it stands in the
// selection; the objects around the group go.
TEST_F(ArrangeTest, DeleteKeepsAGroupThatRefusesWithEveryMember)
{
    Select({"A", "B"});
    ASSERT_TRUE(Run(60565));
    // The test takes whichever member has the record rather than assuming one.
    CHyperOb* holder = Named("A")->GetOwnGroupInfo() ? Named("A") : Named("B");
    ASSERT_NE(holder->GetOwnGroupInfo(), nullptr);
    holder->GetOwnGroupInfo()->DfltCanDelete = 0;
    Add("D", CRect(400, 400, 420, 420));
    // Both orders make D first and current, then append the rest: once with the group's members
    // after C, once with A before C and B after it.
    for (const auto& order : {std::vector<const char*>{"C", "B", "A"}, std::vector<const char*>{"A", "C", "B"}}) {
        view->ClearSelection(FALSE);
        view->SetCurrentIndex(view->FindObjectIndex(Named("D")));
        Named("D")->Select(TRUE);
        view->GetSelection().Add(Named("D"));
        for (const char* name : order) {
            Named(name)->Select(FALSE);
            view->GetSelection().Add(Named(name));
        }
        // D and C go; A and B stay because the holder's record forbids deletion, and the two
        // survivors remain selected with one of them current.
        ASSERT_TRUE(Run(CHyperView::CmdDelete));
        EXPECT_EQ(Named("C"), nullptr);
        EXPECT_EQ(Named("D"), nullptr);
        ASSERT_NE(Named("A"), nullptr);
        ASSERT_NE(Named("B"), nullptr);
        EXPECT_EQ(view->GetSelection().GetSize(), 2);
        EXPECT_TRUE(view->GetCurrentObject() == Named("A") || view->GetCurrentObject() == Named("B"));
        // Undo runs through the command so the deleted objects return before the next order is
        // tried.
        ASSERT_TRUE(Run(CHyperView::CmdUndo));
        ASSERT_NE(Named("C"), nullptr);
    }
}

TEST_F(ArrangeTest, TheGroupToggleGroupsOrUngroups)
{
    Select({"A", "B"});
    // The same entry groups the pair and, run again on the grouped pair, ungroups it.
    ASSERT_TRUE(Run(28572));
    EXPECT_GE(Named("A")->GroupID, 0);
    ASSERT_TRUE(Run(28572));
    EXPECT_EQ(Named("A")->GroupID, -1);
}

TEST_F(ArrangeTest, ASymbolGroupCannotBeUngrouped)
{
    Select({"A", "B"});
    ASSERT_TRUE(Run(60565));
    // Marking the record as a symbol turns off both ungroup and the toggle, which otherwise
    // ungroups.
    Named("A")->GetOwnGroupInfo()->Symbol = 1;
    EXPECT_FALSE(Enabled(60566));
    EXPECT_FALSE(Enabled(28572));
}

// Group members turn only with their whole group: by Free Rotate, never one by one.
TEST_F(ArrangeTest, RotateRightAndUnrotateLeaveSelectionsWithGroupMembersAlone)
{
    Add("D", CRect(300, 300, 340, 320));
    Select({"C", "D"});
    ASSERT_TRUE(Run(60565));
    // A is ungrouped and C a group member; both are already turned by 30 degrees.
    Named("A")->SetRotateAngle(30.0);
    Named("C")->SetRotateAngle(30.0);
    struct Case {
        std::initializer_list<const char*> selection;
        BOOL rotateRight;
        BOOL freeRotate;
    };
    // A lone object allows every entry; two ungrouped objects allow the two checked against
    // rotateRight but not Free Rotate; the whole group allows only Free Rotate; the group with
    // another object allows none.
    const Case cases[] = {
        {{"A"}, TRUE, TRUE},
        {{"A", "B"}, TRUE, FALSE},
        {{"C", "D"}, FALSE, TRUE},
        {{"A", "C", "D"}, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        Select(c.selection);
        // Failure label of the first name and the selection size, such as A2.
        const std::string names = *c.selection.begin() + std::to_string(c.selection.size());
        EXPECT_EQ(Enabled(60558), c.rotateRight) << names;
        EXPECT_EQ(Enabled(60557), c.rotateRight) << names << ": the current object is turned";
        EXPECT_EQ(Enabled(60548), c.freeRotate) << names;
        // This entry is on whenever either kind of turn is.
        EXPECT_EQ(Enabled(256), c.rotateRight || c.freeRotate) << names;
    }
    Select({"C", "D"});
    // Run reports failure on the disabled entry, and C keeps its 30 degrees.
    EXPECT_FALSE(Run(60558));
    EXPECT_EQ(Named("C")->GetRotateAngle(), 30.0) << "the group did not turn";
}

TEST_F(ArrangeTest, SelectAllSkipsLockedObjectsAndIsOffWhenAllAreSelected)
{
    // With B locked, Select All takes only A and C, and C, the top object, becomes current.
    Named("B")->DfltIsLocked = TRUE;
    ASSERT_TRUE(Run(CHyperView::CmdSelectAll));
    EXPECT_EQ(view->GetSelection().GetSize(), 2);
    EXPECT_FALSE(Named("B")->IsSelected());
    EXPECT_EQ(view->GetCurrentObject(), Named("C")) << "the top object first";
    Named("B")->DfltIsLocked = FALSE;
    ASSERT_TRUE(Run(CHyperView::CmdSelectAll));
    EXPECT_EQ(view->GetSelection().GetSize(), 3);
    // Once all three are selected the entry is off.
    EXPECT_FALSE(Enabled(CHyperView::CmdSelectAll));
}

TEST_F(ArrangeTest, ZoomEntriesStopAtTheEndsOfTheZoomTable)
{
    EXPECT_FALSE(Enabled(60564)) << "already 1:1";
    // One entry stops at the largest zoom while the other stays on; at the first zoom that other
    // one stops.
    view->SetZoom(view->GetMaxZoom());
    EXPECT_FALSE(Enabled(60561));
    EXPECT_TRUE(Enabled(60562));
    view->SetZoom(view->GetFirstZoom());
    EXPECT_FALSE(Enabled(60562));
}

TEST_F(ArrangeTest, EditPointsAndOpenCloseWorkOnOnePointList)
{
    CPolyLineGen* figure = AddSquare();
    ASSERT_NE(figure, nullptr);
    // The square gets a code and is mapped by name so Select can pick it as P.
    figure->Code = "P";
    view->MapObjectName("P", figure);

    Select({"A"});
    EXPECT_FALSE(Enabled(60597)) << "a border has no points to edit";
    Select({"P", "A"});
    EXPECT_FALSE(Enabled(60597)) << "only a single selection";
    Select({"P"});
    ASSERT_TRUE(Run(60597));
    EXPECT_TRUE(Checked(60597));
    EXPECT_FALSE(Checked(60598));
    // The open/close entry is checked while the figure is open; a second run closes it again.
    ASSERT_TRUE(Run(60598));
    EXPECT_FALSE(figure->IsClosed());
    EXPECT_TRUE(Checked(60598));
    ASSERT_TRUE(Run(60598));
    EXPECT_TRUE(figure->IsClosed());
    // Running the entry again leaves point editing.
    ASSERT_TRUE(Run(60597));
    EXPECT_FALSE(Checked(60597));
}

// Over a point in Edit Points mode Ctrl turns a press into a deletion; the cursor says so as
// soon as Ctrl goes down or up.
TEST_F(ArrangeTest, CtrlDownAndUpChangeThePointCursorAtOnce)
{
    CPolyLineGen* figure = AddSquare();
    ASSERT_NE(figure, nullptr);
    view->SelectOnly(view->FindObjectIndex(figure));
    ASSERT_TRUE(Run(60597));
    // (360, 300) is a corner of the square in client coordinates, turned into screen ones for the
    // cursor position.
    CPoint screen(360, 300);
    view->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    // The cursor handle is compared as a number with the cursor constants.
    auto cursor = [] { return static_cast<UINT>(reinterpret_cast<uintptr_t>(GetCursor())); };
    // Asks the view for its cursor as a mouse move over the client area would, with the mouse on
    // the point.
    view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ASSERT_EQ(cursor(), CBasePolyOb::CursorMovePoint);
    // The hook's key state changes and messages are pumped before the key message is sent, so the
    // view finds Ctrl down when it handles the key.
    UiTestHook::KeyDown(VK_CONTROL);
    Pump();
    view->SendMessage(WM_KEYDOWN, VK_CONTROL, 1);
    EXPECT_EQ(cursor(), CBasePolyOb::CursorDeletePoint);
    UiTestHook::KeyUp(VK_CONTROL);
    Pump();
    // Releasing Ctrl brings the move cursor back without the mouse moving.
    view->SendMessage(WM_KEYUP, VK_CONTROL, 1);
    EXPECT_EQ(cursor(), CBasePolyOb::CursorMovePoint);
}

TEST_F(ArrangeTest, EditPointsOnATurnedFigureEditsThePointsAsTheyShow)
{
    auto* figure = new CPolyLineGen;
    figure->Init(view, nullptr, FALSE);
    const POINT open[] = {{300, 300}, {400, 300}, {400, 340}};
    figure->SetPoints(open, 3);
    ASSERT_TRUE(view->AddObject(figure, FALSE, TRUE));
    figure->Code = "P";
    view->MapObjectName("P", figure);
    Select({"P"});
    // The figure is turned with an entry the rotate test enables for a lone object, and the points
    // as shown are recorded.
    ASSERT_TRUE(Run(60558));
    ASSERT_NE(figure->GetRotateAngle(), 0.0);
    std::vector<CPoint> shown;
    for (int i = 0; i < 3; ++i)
        shown.push_back(figure->GetRotatedPoint(i));

    ASSERT_TRUE(Run(60597));
    // Editing points moves the turn into the points: the angle goes back to 0 and each stored
    // point equals where it was drawn.
    EXPECT_EQ(figure->GetRotateAngle(), 0.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(figure->GetPoint(i), shown[static_cast<size_t>(i)]) << i;
}

TEST_F(ArrangeTest, GroupJoinsLinesThatChainIntoOnePolylineInOneUndoStep)
{
    auto addLine = [this](const char* name, CPoint from, CPoint to) {
        auto* line = new CLineGen;
        line->Init(view, nullptr, FALSE);
        line->SetEndPoints(to.x, to.y, from.x, from.y);
        EXPECT_TRUE(view->AddObject(line, FALSE, TRUE));
        line->Code = name;
        view->MapObjectName(name, line);
    };
    // M starts where L ends, at (400, 300), so together they chain from (300, 300) to (400, 380).
    addLine("L", {300, 300}, {400, 300});
    addLine("M", {400, 300}, {400, 380});
    const std::vector<BYTE> lines = PageBytes();
    const int count = ObjectCount();

    Select({"L", "M"});
    ASSERT_TRUE(Run(60565));
    // The two lines become one polyline of three points, so the count drops by one and L no longer
    // exists.
    ASSERT_EQ(ObjectCount(), count - 1);
    auto* joined = dynamic_cast<CPolyLineGen*>(view->GetCurrentObject());
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->GetNumberOfPoints(), 3);
    EXPECT_EQ(joined->GetPoint(0), CPoint(300, 300));
    EXPECT_EQ(joined->GetPoint(2), CPoint(400, 380));
    EXPECT_EQ(Named("L"), nullptr);
    // Undo must give back the two lines byte for byte and Redo the polyline, each as one step.
    const std::vector<BYTE> polyline = PageBytes();
    view->Undo();
    EXPECT_EQ(PageBytes(), lines);
    view->Redo();
    EXPECT_EQ(PageBytes(), polyline);
    // Back to the two lines before the cases below.
    view->Undo();

    // Objects that are not lines, or lines with Ctrl held, are grouped as they are.
    for (const bool ctrl : {false, true}) {
        // Without Ctrl, L is paired with A, which is not a line; with Ctrl, the two chaining lines
        // are selected.
        ctrl ? Select({"L", "M"}) : Select({"L", "A"});
        if (ctrl)
            UiTestHook::KeyDown(VK_CONTROL);
        Pump();
        ASSERT_TRUE(Run(60565));
        // Ctrl is released after every case, held or not, so it is never left down.
        UiTestHook::KeyUp(VK_CONTROL);
        Pump();
        // The count is unchanged: nothing was joined and the selection was grouped instead.
        EXPECT_EQ(ObjectCount(), count);
        EXPECT_GE(view->GetCurrentObject()->GroupID, 0);
        // Undo returns to the separate objects for the next case.
        view->Undo();
    }
}

TEST_F(ArrangeTest, SnapPointsToggleAndTick)
{
    // The starting state is read, not assumed; two runs must flip it and flip it back.
    const BOOL shown = Checked(60443);
    ASSERT_TRUE(Run(60443));
    EXPECT_NE(Checked(60443), shown);
    ASSERT_TRUE(Run(60443));
    EXPECT_EQ(Checked(60443), shown);
}

} // namespace
