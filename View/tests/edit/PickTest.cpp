// The mouse on a multiple selection: Shift-clicks add and take away, a Ctrl-click makes a member
// primary, a Ctrl-drag leaves copies, a drag on a selected group's handle scales the group, and
// free rotation turns the object under its handles.
#include "EditCommandFixture.h"
#include "PageInvariants.h"

#include "objects/GroupInfo.h"
#include "platform/ole/Clipboard.h"

namespace {

class PickTest : public EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        Add("A", CRect(100, 100, 150, 140));
        Add("B", CRect(200, 100, 250, 140));
        Add("C", CRect(300, 100, 350, 140));
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }

    // The mouse messages carry the keys held, as the window system sends them.
    void WithKeys(UINT keys, POINT from, POINT to)
    {
        Post(WM_LBUTTONDOWN, from, MK_LBUTTON | keys);
        for (int i = 1; i <= 4; ++i)
            Post(WM_MOUSEMOVE, {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}, MK_LBUTTON | keys);
        Post(WM_LBUTTONUP, to, keys);
        Pump();
    }

    std::string Selection() const
    {
        std::string names;
        for (INT_PTR i = 0; i < view->GetSelection().GetSize(); ++i)
            names += static_cast<LPCTSTR>(static_cast<CHyperOb*>(view->GetSelection()[i])->GetCode());
        return names;
    }

    std::string CurrentName() const
    {
        return view->GetCurrentObject() ? static_cast<LPCTSTR>(view->GetCurrentObject()->GetCode()) : "";
    }
};

TEST_F(PickTest, ShiftClicksAddAndTakeAwayObjects)
{
    struct Step {
        POINT at;
        const char* selection;
        const char* current;
    };
    const Step steps[] = {
        {{220, 120}, "AB", "A"}, {{320, 120}, "ABC", "A"}, {{220, 120}, "AC", "A"},
        {{120, 120}, "", "C"},   // the current one leaves: the other is all that is left
    };
    Click({120, 120});
    for (const Step& step : steps) {
        WithKeys(MK_SHIFT, step.at, step.at);
        EXPECT_EQ(Selection(), step.selection) << step.at.x;
        EXPECT_EQ(CurrentName(), step.current) << step.at.x;
    }
    EXPECT_EQ(view->GetUndoCount(), 0);
}

// A group joins and leaves the selection whole, whichever member the Shift-click hit, also when
// Ctrl+A flagged the whole page at once.
TEST_F(PickTest, ShiftClicksTakeAGroupInAndOutWhole)
{
    Select({"B", "C"});
    view->GroupSelection();
    struct Step {
        POINT at;
        const char* selection;
    };
    const Step steps[] = {{{320, 120}, "ACB"}, {{220, 120}, ""}, {{220, 120}, "ABC"}};
    Click({120, 120});
    for (const Step& step : steps) {
        WithKeys(MK_SHIFT, step.at, step.at);
        EXPECT_EQ(Selection(), step.selection) << step.at.x;
        EXPECT_EQ(CurrentName(), "A") << step.at.x;
    }
    view->ClearSelection(FALSE);
    view->SelectAll();
    EXPECT_EQ(Selection(), "BCA");
    WithKeys(MK_SHIFT, {320, 120}, {320, 120});
    EXPECT_EQ(Selection(), "");
    EXPECT_EQ(CurrentName(), "A");
    EXPECT_FALSE(Named("B")->IsSelected());
    EXPECT_FALSE(Named("C")->IsSelected());
}

TEST_F(PickTest, ACtrlClickMakesAMemberPrimary)
{
    Select({"A", "B", "C"});
    WithKeys(MK_CONTROL, {320, 120}, {320, 120});
    EXPECT_EQ(CurrentName(), "C");
    EXPECT_EQ(Selection().front(), 'C');
    EXPECT_EQ(Selection().size(), 3u);
}

TEST_F(PickTest, ACtrlDragLeavesCopiesAndTheClipboardAlone)
{
    Select({"A", "B"});
    WithKeys(MK_CONTROL, {120, 120}, {120, 220});
    ASSERT_EQ(ObjectCount(), 5);
    EXPECT_EQ(RectOf("A"), CRect(100, 100, 150, 140));
    EXPECT_EQ(RectOf("B"), CRect(200, 100, 250, 140));
    EXPECT_EQ(RectOf(0), CRect(200, 200, 250, 240));
    EXPECT_EQ(RectOf(1), CRect(100, 200, 150, 240));
    EXPECT_FALSE(IsClipboardFormatAvailable(CHyperView::GetPrivateFormat()));
    EXPECT_EQ(view->GetUndoCount(), 1);
}

TEST_F(PickTest, DraggingAHandleOfASelectedGroupScalesIt)
{
    Select({"A", "B"});
    view->GroupSelection();
    // The group frame runs from (100, 100) to (250, 140); its bottom-right handle doubles it.
    Drag({250, 140}, {400, 180});
    EXPECT_EQ(RectOf("A"), CRect(100, 100, 200, 180));
    EXPECT_EQ(RectOf("B"), CRect(300, 100, 400, 180));
    EXPECT_EQ(Named("A")->GetOwnGroupInfo()->m_rect, CRect(100, 100, 400, 180));
}

TEST_F(PickTest, FreeRotationTurnsTheObjectAndEndsOnAClickBesideIt)
{
    Select({"A"});
    ASSERT_TRUE(Run(60548));
    EXPECT_TRUE(Checked(60548));
    // From the top-right corner a quarter turn about the centre (125, 120).
    Drag({150, 100}, {145, 145}, 8);
    EXPECT_NE(Named("A")->GetRotateAngle(), 0.0);
    EXPECT_EQ(view->GetUndoCount(), 1);
    view->Undo();
    EXPECT_EQ(Named("A")->GetRotateAngle(), 0.0);

    Select({"A"});
    Click({500, 400});
    EXPECT_FALSE(Checked(60548));
    EXPECT_EQ(CurrentName(), "") << "a click on the empty page clears the selection";
}

// After a turn a click beside the handles ends free rotation and is then an ordinary click:
// on the empty page it clears the selection, on another object it selects that one.
TEST_F(PickTest, AClickBesideTheTurnHandlesEndsTheModeAndClicksAsEver)
{
    struct Case {
        bool grouped;
        POINT click;
        const char* current;
    };
    // A's top-right handle, and the group frame's (100, 100, 250, 140).
    const Case cases[] = {{false, {500, 400}, ""}, {true, {500, 400}, ""}, {true, {320, 120}, "C"}};
    for (const Case& c : cases) {
        if (c.grouped) {
            Select({"A", "B"});
            if (Named("A")->GroupID < 0)
                view->GroupSelection();
        } else {
            Select({"A"});
        }
        ASSERT_TRUE(Run(60548));
        Drag(c.grouped ? POINT{252, 98} : POINT{152, 98}, {178, 200}, 8);
        ASSERT_NE(Named("A")->GetRotateAngle(), 0.0) << c.grouped;
        Click(c.click);
        EXPECT_FALSE(Checked(60548)) << c.click.x;
        EXPECT_EQ(CurrentName(), c.current) << c.grouped << " " << c.click.x;
        EXPECT_EQ(Selection(), "") << c.grouped << " " << c.click.x;
        EXPECT_EQ(PictureFault(*view), "") << c.grouped << " " << c.click.x << ": a round handle is left";
        view->Undo();
    }
}

// Where the old frame of a selected group or object stood, the view shows after a turn and
// after a resize what a full repaint shows, at any zoom and scrolled: no handle of the old frame
// is left. The group's members stand apart, so that none reaches some corners and sides of its
// frame; a connector runs from a member to the box C outside the group.
TEST_F(PickTest, NoHandleOfTheOldFrameIsLeftAfterATurnOrAResize)
{
    struct Case {
        const char* step;
        int zoom;
        POINT scroll;
        // The group of A and B, or C alone.
        bool group;
        BOOL turn;
        POINT from, to;
    };
    // Page points on the group frame (100, 100, 250, 200): its top-right round handle turned a
    // quarter round, or its bottom-right handle dragged in; and on C: its top-right round handle
    // turned a quarter round.
    const POINT turned[] = {{253, 97}, {228, 228}}, resized[] = {{252, 202}, {200, 175}};
    const Case cases[] = {
        {"turn", 100, {0, 0}, true, TRUE, turned[0], turned[1]},
        {"turn at 200 % scrolled", 200, {90, 110}, true, TRUE, turned[0], turned[1]},
        {"turn at 50 %", 50, {0, 0}, true, TRUE, turned[0], turned[1]},
        {"resize", 100, {0, 0}, true, FALSE, resized[0], resized[1]},
        {"resize at 200 % scrolled", 200, {90, 110}, true, FALSE, resized[0], resized[1]},
        {"turn of a box", 100, {0, 0}, false, TRUE, {353, 97}, {348, 148}},
    };
    const CRect apart(200, 160, 250, 200), box = RectOf("C");
    Named("B")->SetRect(apart);
    PickTool(CMyView::ToolConnector);
    Drag({250, 180}, {300, 120});
    ASSERT_NE(Connector(), nullptr);
    Select({"A", "B"});
    view->GroupSelection();
    const auto onScreen = [this](POINT page) {
        view->LogicalToDevice(&page, nullptr);
        return page;
    };
    for (const Case& c : cases) {
        view->SetZoom(c.zoom);
        const CPoint origin = view->GetDeviceScrollPosition();
        view->OnScrollBy(CSize(c.scroll.x - origin.x, c.scroll.y - origin.y));
        if (c.group)
            Select({"A", "B"});
        else
            Select({"C"});
        ASSERT_EQ(PictureFault(*view), "") << c.step << ": before";
        // Free rotation goes on for the turn and off again before the step is undone.
        const BOOL freeRotation = c.turn && Run(60548);
        ASSERT_EQ(freeRotation, c.turn) << c.step;
        Drag(onScreen(c.from), onScreen(c.to), 8);
        ASSERT_NE(c.group ? RectOf("B") : RectOf("C"), c.group ? apart : box) << c.step << ": nothing moved";
        EXPECT_EQ(PictureFault(*view), "") << c.step;
        if (freeRotation)
            Run(60548);
        view->Undo();
    }
}

// The cursor over a page point, as the view sets it when the mouse rests there.
UINT CursorAt(CMyView* view, POINT page)
{
    CPoint screen = page;
    view->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return static_cast<UINT>(reinterpret_cast<uintptr_t>(GetCursor()));
}

// A selected group answers the mouse as one frame: it moves inside and scales on its handles.
// Objects selected without a group show the selection's own cursor.
TEST_F(PickTest, ASelectedGroupShowsTheCursorOfItsFrame)
{
    constexpr UINT kSizeAll = 32646, kSizeNWSE = 32642, kSelection = 31003;
    Select({"A", "B"});
    EXPECT_EQ(CursorAt(view, {120, 120}), kSelection);
    view->GroupSelection();
    EXPECT_EQ(CursorAt(view, {120, 120}), kSizeAll) << "inside a member";
    EXPECT_EQ(CursorAt(view, {252, 142}), kSizeNWSE) << "the frame's bottom-right handle";
}

} // namespace

