// Moving with the keys within the page and on the grid, Tab and arrow navigation, scaling a set
// of objects, turning objects and groups, and Escape on the page.
#include "EditCommandFixture.h"
#include "PageInvariants.h"

#include "View/HyperTextEdit.h"
#include "objects/GroupInfo.h"
#include "objects/ViewSettings.h"
#include "objects/kinds/PolyLineGen.h"
#include "objects/kinds/TextGen.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/TestHook.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Test fixture that can hold Ctrl and Shift down through the UI test hook; it records what it
// holds so that Release, and therefore TearDown, lets go of exactly those keys.
class MoveTest : public EditCommandTest {
protected:
    void TearDown() override
    {
        // Lets go of any key a test still holds, and resets m_trackingFlag, which the tracking
        // test sets to 1, before the base fixture tears down.
        Release();
        GetViewSettings().m_trackingFlag = 0;
        EditCommandTest::TearDown();
    }

    // Holds the modifier keys of a bit set: 1 Ctrl, 2 Shift.
    void Hold(int modifiers)
    {
        // Releases first so that a new Hold replaces the previous one. For example, Hold(1)
        // followed by Hold(2) leaves only Shift down, not both keys.
        Release();
        if (modifiers & 1)
            UiTestHook::KeyDown(VK_CONTROL);
        if (modifiers & 2)
            UiTestHook::KeyDown(VK_SHIFT);
        // Records the bit set so that Release sends key-ups only for the keys pressed here.
        held = modifiers;
        Pump();
    }

    void Release()
    {
        // Only the bits recorded in held produce key-ups, so calling Release with nothing held
        // sends no key messages.
        if (held & 1)
            UiTestHook::KeyUp(VK_CONTROL);
        if (held & 2)
            UiTestHook::KeyUp(VK_SHIFT);
        held = 0;
        Pump();
    }

    // Uses the same bit set as Hold; 0 means no key is held.
    int held = 0;
};

TEST_F(MoveTest, ArrowKeysMoveAndResizeByUnitsOrGridSteps)
{
    struct Case {
        const char* name;
        int modifiers;
        UINT key;
        CRect from;
        CRect to;
    };
    // The second argument of HandleKeyDown acts as a step count. Right with 3 moves 3 units,
    // Ctrl+Right moves 30 (10 per step), Shift resizes the right edge by 3, and Shift+Ctrl resizes
    // the bottom edge by 30. The page edge lies at 10.
    const Case cases[] = {
        {"Right 3", 0, VK_RIGHT, {100, 100, 150, 140}, {103, 100, 153, 140}},
        {"Ctrl+Right 3", 1, VK_RIGHT, {100, 100, 150, 140}, {130, 100, 180, 140}},
        {"Shift+Right 3", 2, VK_RIGHT, {100, 100, 150, 140}, {100, 100, 153, 140}},
        {"Shift+Ctrl+Down 3", 3, VK_DOWN, {100, 100, 150, 140}, {100, 100, 150, 170}},
        {"Up 3", 0, VK_UP, {100, 100, 150, 140}, {100, 97, 150, 137}},
        {"Left at the page edge", 0, VK_LEFT, {10, 100, 60, 140}, {10, 100, 60, 140}},
        // One beyond the edge may move back; the page takes it in.
        {"Right from beyond the edge", 0, VK_RIGHT, {2, 100, 52, 140}, {10, 100, 60, 140}},
        // A border is at least 3 wide.
        {"Shift+Left below the least width", 2, VK_LEFT, {100, 100, 104, 140}, {100, 100, 104, 140}},
    };
    // One object serves every case. Each case first resets its rectangle and selection, and Hold
    // releases the previous case's keys, so no case depends on the one before it.
    CHyperOb* object = Add("A", CRect(100, 100, 150, 140));
    for (const Case& c : cases) {
        object->SetRect(c.from);
        Select({"A"});
        Hold(c.modifiers);
        view->HandleKeyDown(c.key, 3);
        EXPECT_EQ(RectOf("A"), c.to) << c.name;
    }
}

TEST_F(MoveTest, SnapToCentreTurnsShiftArrowsIntoWholeGridSteps)
{
    // With snapping to the centre on, a single Shift+Right moves the object a whole grid step and
    // keeps its size. The rectangle 100..150 becomes 110..160 rather than being widened by 1.
    view->m_pageFlags = CHyperView::FlagShowGrid | CHyperView::FlagSnapGrid | CHyperView::FlagSnapCenter;
    Add("A", CRect(100, 100, 150, 140));
    Select({"A"});
    Hold(2);
    view->HandleKeyDown(VK_RIGHT, 1);
    EXPECT_EQ(RectOf("A"), CRect(110, 100, 160, 140));
}

TEST_F(MoveTest, ASelectionMovesTogetherButDoesNotResize)
{
    Add("A", CRect(100, 100, 150, 140));
    Add("B", CRect(200, 100, 250, 140));
    Select({"A", "B"});
    // With two objects selected, Down 2 moves both of them by 2 and reports the key as handled.
    EXPECT_TRUE(view->HandleKeyDown(VK_DOWN, 2));
    EXPECT_EQ(RectOf("A"), CRect(100, 102, 150, 142));
    EXPECT_EQ(RectOf("B"), CRect(200, 102, 250, 142));
    Hold(2);
    // Shift on a multiple selection is refused: the call returns FALSE and B keeps the rectangle
    // it had after the move.
    EXPECT_FALSE(view->HandleKeyDown(VK_RIGHT, 2));
    EXPECT_EQ(RectOf("B"), CRect(200, 102, 250, 142));
}

// What overhangs an edge of the page comes back with the whole selection, on every axis it
// overhangs, while the key moves it; the page's margin is 10.
TEST_F(MoveTest, ASelectionOverAnEdgeComesBackOntoThePageAsOneBlock)
{
    struct Case {
        const char* name;
        CRect a;
        CRect b;
        CRect movedA;
        CRect movedB;
    };
    // The whole block is shifted by what brings its worst overhang to the margin. Over the top,
    // A's top goes from 4 to 10, so B also comes down 6, while the key still moves both right by
    // 1. Over the top and left, A's left goes from 2 to 10, which takes in the key's step, so B
    // moves right by 8.
    const Case cases[] = {
        {"over the top", {100, 4, 150, 44}, {200, 100, 250, 140}, {101, 10, 151, 50}, {201, 106, 251, 146}},
        {"over the top and the left", {2, 100, 52, 140}, {100, 4, 150, 44}, {10, 106, 60, 146}, {108, 10, 158, 50}},
        {"within the page", {100, 100, 150, 140}, {200, 100, 250, 140}, {101, 100, 151, 140}, {201, 100, 251, 140}},
    };
    Add("A", cases[0].a);
    Add("B", cases[0].b);
    for (const Case& c : cases) {
        Named("A")->SetRect(c.a);
        Named("B")->SetRect(c.b);
        Select({"A", "B"});
        EXPECT_TRUE(view->HandleKeyDown(VK_RIGHT, 1)) << c.name;
        EXPECT_EQ(RectOf("A"), c.movedA) << c.name;
        EXPECT_EQ(RectOf("B"), c.movedB) << c.name;
        // Undo restores the case's starting rectangles, which the check of A confirms, so every
        // case both moves and undoes its move.
        view->Undo();
        EXPECT_EQ(RectOf("A"), c.a) << c.name;
    }
}

// Over both edges of an axis no shift of the whole brings the selection back: each member comes
// back on its own.
TEST_F(MoveTest, ASelectionOverBothEdgesOfAnAxisComesBackMemberByMember)
{
    CRect page;
    view->GetPageRect(&page, TRUE);
    // A overhangs the left edge by 8 and B the right edge by 8, so the two together are 16 wider
    // than the page. A is pushed to page.left and B to page.right - 50, each keeping its width of
    // 50.
    Add("A", CRect(page.left - 8, 100, page.left + 42, 140));
    Add("B", CRect(page.right - 42, 100, page.right + 8, 140));
    Select({"A", "B"});
    EXPECT_TRUE(view->HandleKeyDown(VK_DOWN, 1));
    EXPECT_EQ(RectOf("A"), CRect(page.left, 101, page.left + 50, 141));
    EXPECT_EQ(RectOf("B"), CRect(page.right - 50, 101, page.right, 141));
}

TEST_F(MoveTest, QuickNudgesFormOneUndoStep)
{
    Add("A", CRect(100, 100, 150, 140));
    Select({"A"});
    // Three presses sent one after another are merged into a single undo entry, so one Undo takes
    // A back from 103 to 100.
    for (int i = 0; i < 3; ++i)
        view->HandleKeyDown(VK_RIGHT, 1);
    EXPECT_EQ(RectOf("A"), CRect(103, 100, 153, 140));
    EXPECT_EQ(view->GetUndoCount(), 1);
    view->Undo();
    EXPECT_EQ(RectOf("A"), CRect(100, 100, 150, 140));
}

TEST_F(MoveTest, TabWalksUpTheStackingOrderAndSkipsLockedObjects)
{
    Add("A", CRect(10, 10, 30, 30));
    // Setting DfltIsLocked makes Tab skip B, so three presses visit A, C, and then A again after
    // wrapping.
    Add("B", CRect(40, 10, 60, 30))->DfltIsLocked = TRUE;
    Add("C", CRect(70, 10, 90, 30));
    // C is on top, A at the bottom: Tab starts at the bottom.
    std::string visited;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(view->HandleKeyDown(VK_TAB, 1));
        visited += static_cast<LPCTSTR>(view->GetCurrentObject()->GetCode());
    }
    EXPECT_EQ(visited, "ACA");
    // Shift reverses the direction: from A it wraps downward past the locked B to C.
    Hold(2);
    view->HandleKeyDown(VK_TAB, 1);
    EXPECT_EQ(view->GetCurrentObject(), Named("C"));
}

TEST_F(MoveTest, TabLeavesNoCurrentObjectWhenAllAreSelectedOrLocked)
{
    Add("A", CRect(10, 10, 30, 30));
    Add("B", CRect(40, 10, 60, 30))->DfltIsLocked = TRUE;
    // A is already selected and B is locked, so Tab has no object to go to and the current index
    // becomes -1.
    Select({"A"});
    view->HandleKeyDown(VK_TAB, 1);
    EXPECT_EQ(view->GetCurrentIndex(), -1);
}

TEST(DirectionTest, ObjectsWithinFortyFiveDegreesLieInThatDirection)
{
    struct Case {
        UINT key;
        CRect to;
        BOOL inDirection;
        int distance;
    };
    const CRect from(100, 100, 150, 150);
    const Case cases[] = {
        {VK_UP, {110, 20, 140, 40}, TRUE, 110},
        {VK_UP, {60, 0, 90, 50}, TRUE, 100},   // 50 up, 40 aside
        {VK_UP, {0, 0, 40, 40}, FALSE, 110},   // 60 up, 100 aside
        {VK_UP, {110, 160, 140, 180}, FALSE, -30},
        {VK_DOWN, {120, 200, 130, 220}, TRUE, 100},
        {VK_LEFT, {0, 120, 40, 130}, TRUE, 110},
        {VK_RIGHT, {200, 120, 240, 130}, TRUE, 100},
        {VK_RIGHT, {0, 120, 40, 130}, FALSE, -100},
    };
    // The distance is filled in even when the result is FALSE. It is the travel of the leading
    // edge. For Up it is from.bottom - to.bottom (150 - 40 = 110); for Down it is to.top -
    // from.top (200 - 100 = 100); for Left it is from.right - to.right; for Right it is to.left -
    // from.left (0 - 100 = -100 when the target lies behind).
    for (const Case& c : cases) {
        int distance = 0;
        EXPECT_EQ(CHyperView::IsInDirection(from, c.to, c.key, &distance), c.inDirection) << c.key << " " << c.to.left;
        EXPECT_EQ(distance, c.distance) << c.key << " " << c.to.left;
    }
}

TEST_F(MoveTest, WithTheTrackingFlagArrowsSelectTheNearestObjectOnTop)
{
    Add("A", CRect(100, 100, 150, 150));
    Add("B", CRect(100, 20, 150, 40));
    Add("C", CRect(100, 20, 150, 40));
    Add("D", CRect(100, 60, 150, 80));
    // With the tracking flag set, arrows move the current object to another object instead of
    // moving anything.
    GetViewSettings().m_trackingFlag = 1;
    Select({"A"});
    // D is nearest above A with distance 150 - 80 = 70. From D, B and C are both 80 - 40 = 40
    // away, and C, added after B, lies on top.
    view->HandleKeyDown(VK_UP, 1);
    EXPECT_EQ(view->GetCurrentObject(), Named("D"));
    view->HandleKeyDown(VK_UP, 1);
    EXPECT_EQ(view->GetCurrentObject(), Named("C")) << "of two equally near, the one on top";
    EXPECT_EQ(RectOf("C"), CRect(100, 20, 150, 40)) << "nothing moved";
}

TEST_F(MoveTest, ScalingMapsEveryEdgeOntoTheNewFrame)
{
    struct Case {
        CRect oldFrame;
        CRect newFrame;
        CRect object;
        CRect scaled;
    };
    // Each edge is mapped in proportion onto the new frame. In the first case x is doubled and y
    // halved, so 10 and 50 become 20 and 100 horizontally and 5 and 25 vertically.
    const Case cases[] = {
        {{0, 0, 100, 100}, {0, 0, 200, 50}, {10, 10, 50, 50}, {20, 5, 100, 25}},
        {{0, 0, 100, 100}, {50, 50, 100, 100}, {0, 0, 100, 100}, {50, 50, 100, 100}},
        // A frame without width keeps the horizontal scale.
        {{10, 0, 10, 100}, {10, 0, 10, 200}, {10, 10, 30, 50}, {10, 20, 30, 100}},
    };
    CHyperOb* object = Add("A", CRect(0, 0, 20, 20));
    for (const Case& c : cases) {
        object->SetRect(c.object);
        CObArray objects;
        objects.Add(object);
        view->ScaleObjects(objects, c.oldFrame, c.newFrame, FALSE);
        EXPECT_EQ(RectOf("A"), c.scaled) << c.newFrame.right;
    }
}

TEST_F(MoveTest, TurningByADeltaStaysWithinHalfATurn)
{
    struct Case {
        double start;
        double delta;
        double result;
    };
    const Case cases[] = {{170.0, 20.0, -170.0}, {-170.0, -20.0, 170.0}, {10.0, 90.0, 100.0}};
    CHyperOb* object = Add("A", CRect(100, 100, 150, 140));
    for (const Case& c : cases) {
        // Each case sets its start angle and turns by the delta; the result wraps by 360. For
        // example, 170 + 20 = 190 becomes -170, and -170 - 20 = -190 becomes 170.
        object->SetRotateAngle(c.start);
        Select({"A"});
        view->RotateSelectionTo(0.0, c.delta);
        EXPECT_DOUBLE_EQ(object->GetRotateAngle(), c.result) << c.start << " " << c.delta;
    }
    // With a delta of 0 the first argument is taken as the absolute angle.
    view->RotateSelectionTo(30.0, 0.0);
    EXPECT_DOUBLE_EQ(object->GetRotateAngle(), 30.0);
}

TEST_F(MoveTest, TheRotationMessageCarriesAnAngleOrATurn)
{
    // The message carries a float in its LPARAM, so the lambda copies the float's bit pattern
    // there instead of converting its value.
    auto bits = [](float value) {
        std::uint32_t pattern = 0;
        std::memcpy(&pattern, &value, sizeof(pattern));
        return static_cast<LPARAM>(pattern);
    };
    struct Case {
        WPARAM turn;
        float value;
        double result;
    };
    // The cases build on each other's angles. Turn 0 sets 45, turn 1 adds 20 to make 65, a NaN
    // turn leaves 65 unchanged, and turn 0 then sets -30.
    const Case cases[] = {{0, 45.0f, 45.0}, {1, 20.0f, 65.0}, {1, std::nanf(""), 65.0}, {0, -30.0f, -30.0}};
    Add("A", CRect(100, 100, 150, 140));
    Select({"A"});
    for (const Case& c : cases) {
        view->SendMessage(0x8212, c.turn, bits(c.value));
        EXPECT_DOUBLE_EQ(Named("A")->GetRotateAngle(), c.result) << c.value;
    }
}

// Whatever turns an object, the place it leaves is painted again: a box turned a quarter no
// longer reaches the ends of its old long sides, where those sides and their handles were.
TEST_F(MoveTest, TurningAnObjectRepaintsThePlaceItLeaves)
{
    constexpr UINT kRotateRight = 60558, kUnrotate = 60557;
    const struct {
        const char* name;
        int left;
        double angle;
        // The menu command that turns it; none: the turn to 90 degrees of the pane and automation.
        UINT command;
    } cases[] = {
        {"Rotate Right", 100, 0.0, kRotateRight},
        {"Unrotate", 200, 90.0, kUnrotate},
        {"a turn to an angle", 300, 0.0, 0},
    };
    for (const auto& c : cases) {
        // Each case adds its own box at left 100, 200 or 300, so the boxes turned in earlier cases
        // stay clear of the later ones.
        CHyperOb* box = Add(c.name, CRect(c.left, 100, c.left + 60, 140));
        box->SetRotateAngle(c.angle);
        // Lays the box out at its start angle, and the paint and pump below settle the window,
        // before the page is recorded as the reference picture.
        box->UpdateLayout(TRUE, 0);
        Select({c.name});
        view->Invalidate();
        view->UpdateWindow();
        Pump();
        const PageRecord start = RecordPage(*view);
        if (c.command)
            ASSERT_TRUE(Run(c.command)) << c.name;
        else
            view->RotateSelectionTo(90.0, 0.0);
        std::string faults;
        // Joins the faults with line breaks so that a failure message lists each one on its own
        // line.
        for (const std::string& fault : PageFaults(*view, start, false))
            faults += "\n  " + fault;
        EXPECT_EQ(faults, "") << c.name;
    }
}

TEST_F(MoveTest, AGroupTurnsAboutItsCentreAsAWhole)
{
    Add("A", CRect(100, 100, 140, 120));
    Add("B", CRect(200, 100, 240, 120));
    Select({"A", "B"});
    view->GroupSelection();
    // The group spans (100, 100, 240, 120): its centre is (170, 110), A's centre 50 to its left.
    view->RotateSelectionTo(0.0, 90.0);
    const CPoint a = RectOf("A").CenterPoint();
    const CPoint b = RectOf("B").CenterPoint();
    EXPECT_EQ(a.x, 170);
    EXPECT_EQ(std::abs(a.y - 110), 50);
    EXPECT_EQ(b.x, 170);
    EXPECT_EQ(a.y - 110, 110 - b.y) << "a quarter turn about the centre";
    EXPECT_DOUBLE_EQ(Named("A")->GetRotateAngle(), 90.0);
    EXPECT_DOUBLE_EQ(Named("B")->GetRotateAngle(), 90.0);
    CRect both;
    both.UnionRect(RectOf("A"), RectOf("B"));
    // The group's stored rectangle must follow its members' turned bounds, not keep the span it
    // had before the turn.
    EXPECT_EQ(Named("A")->GetOwnGroupInfo()->m_rect, both);
}

// After a quarter turn every turned object stands upright in its new bounds (tall, not wide)
// and is hit inside them, also where its old, unturned rectangle never reached.
TEST_F(MoveTest, EveryTurnedObjectIsLaidOutAgainNotOnlyTheCurrentOne)
{
    struct Case {
        const char* first;
        const char* second;
        bool grouped;
    };
    // The two cases use new names because the objects from the first case stay on the page.
    const Case cases[] = {{"A", "B", true}, {"C", "D", false}};
    for (const Case& c : cases) {
        Add(c.first, CRect(100, 100, 140, 120));
        Add(c.second, CRect(200, 100, 240, 120));
        Select({c.first, c.second});
        if (c.grouped)
            view->GroupSelection();
        view->RotateSelectionTo(0.0, 90.0);
        view->ClearSelection(FALSE);
        for (const char* name : {c.first, c.second}) {
            const CRect turned = RectOf(name);
            EXPECT_EQ(turned.Width(), 20) << name;
            EXPECT_EQ(turned.Height(), 40) << name;
            // For a 40 by 20 box centred at (120, 110), the turned bounds are (110, 90, 130, 130).
            // The point (120, 93) lies outside the old rectangle (100, 100, 140, 120).
            const CPoint tip(turned.CenterPoint().x, turned.top + 3);
            EXPECT_EQ(Named(name)->HitTest(tip), CRectTracker::hitMiddle) << name;
        }
    }
}

// Escape on the page acts as a click on the empty page: it ends Free Rotate and clears the
// selection, leaving no handle on the screen, or ends Edit Points and keeps the object. A text
// edit or a drag that runs takes the key first and is cancelled; the object stays selected.
TEST_F(MoveTest, EscapeOnThePageActsAsAClickOnTheEmptyPage)
{
    constexpr UINT kFreeRotate = 60548, kEditPoints = 60597;
    Add("A", CRect(100, 100, 150, 140));
    Add("B", CRect(200, 160, 250, 200));
    Add("C", CRect(400, 100, 450, 140));
    auto* text = static_cast<CTextGen*>(Place(new CTextGen, "T", CRect(300, 200, 400, 240)));
    text->Text = "Hello";
    auto* figure = new CPolyLineGen;
    figure->Init(view, nullptr, FALSE);
    // The last point repeats the first, so the five points outline a closed 60 by 60 square.
    const POINT square[] = {{300, 300}, {360, 300}, {360, 360}, {300, 360}, {300, 300}};
    figure->SetPoints(square, 5);
    Place(figure, "P", CRect());
    Select({"A", "B"});
    // Groups A and B once, before any case, so the group cases select the group.
    view->GroupSelection();
    struct Case {
        const char* name;
        std::function<void()> step;
        // The mouse is held down on the page when Escape comes.
        bool pressed;
        const char* current;
    };
    const Case cases[] = {
        {"a box", [&] { Select({"C"}); }, false, ""},
        {"a group", [&] { Select({"A", "B"}); }, false, ""},
        {"Free Rotate on a box",
         [&] {
             Select({"C"});
             Run(kFreeRotate);
         },
         false, ""},
        {"Edit Points",
         [&] {
             Select({"P"});
             Run(kEditPoints);
         },
         false, "P"},
        {"a text edit",
         [&] {
             Select({"T"});
             ASSERT_TRUE(view->GetTextEdit().BeginEdit(0, 0, text, VK_DELETE));
             view->GetTextEdit().SetWindowText("Changed");
         },
         false, "T"},
        {"a drag",
         [&] {
             Select({"C"});
             // The press lands inside C, and the move carries it 40 right and 30 down while the
             // button is still held.
             Post(WM_LBUTTONDOWN, {425, 120}, MK_LBUTTON);
             Post(WM_MOUSEMOVE, {465, 150}, MK_LBUTTON);
         },
         true, "C"},
        // Last: the group stays turned.
        {"a group turned in Free Rotate",
         [&] {
             Select({"A", "B"});
             Run(kFreeRotate);
             // The group spans (100, 100, 250, 200), so the drag starts 3 outside its top-right
             // corner.
             Drag({253, 97}, {228, 228}, 8);
             ASSERT_NE(Named("A")->GetRotateAngle(), 0.0);
         },
         false, ""},
    };
    for (const Case& c : cases) {
        c.step();
        // A pending drag is left unpumped so that Escape arrives while the button is still down.
        if (!c.pressed) {
            view->UpdateWindow();
            Pump();
        }
        UiTestHook::KeyDown(VK_ESCAPE);
        UiTestHook::KeyUp(VK_ESCAPE);
        // The button is released only after Escape; the check after the loop shows C still at its
        // starting place.
        if (c.pressed)
            Post(WM_LBUTTONUP, {465, 150});
        Pump();
        const CHyperOb* current = view->GetCurrentObject();
        EXPECT_STREQ(current ? static_cast<LPCTSTR>(current->GetCode()) : "", c.current) << c.name;
        EXPECT_EQ(view->GetSelection().GetSize(), 0) << c.name;
        EXPECT_FALSE(Checked(kFreeRotate)) << c.name;
        EXPECT_FALSE(Checked(kEditPoints)) << c.name;
        // An empty string from PictureFault means nothing wrong was found on the painted page.
        EXPECT_EQ(PictureFault(*view), "") << c.name;
    }
    // "Changed" was typed into the edit but never applied, because Escape cancelled the edit.
    EXPECT_FALSE(view->GetTextEdit().IsEditing());
    EXPECT_EQ(text->Text, CString("Hello")) << "the edit was cancelled";
    EXPECT_EQ(RectOf("C"), CRect(400, 100, 450, 140)) << "the drag was cancelled";
}

} // namespace
