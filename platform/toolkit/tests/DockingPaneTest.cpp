// Docking panes in a frame: tabs of one group share a rectangle, panes close and show with
// their notifications, float and dock again, and the layout round-trips through the profile.
#include "ToolkitFixture.h"

#include "platform/toolkit/XTPDockingPaneManager.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/toolkit/XTPStateRecords.h"

#include <algorithm>
#include <memory>

namespace {

constexpr UINT kPaneA = 59424, kPaneB = 59426, kPaneC = 63993;

class DockingPaneTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        MakeFrame(false);
        manager = std::make_unique<CXTPDockingPaneManager>();
        ASSERT_TRUE(manager->InstallDockingPanes(frame));
    }
    void TearDown() override
    {
        DestroyFrame();
        manager.reset();
        ToolkitTest::TearDown();
    }
    // Three panes at the right, B and C attached to A as tabs, each with a hosted window.
    void MakePanes()
    {
        // B is attached to A and then C to B, yet all three end up in A's single group, as the
        // first test checks; the tab order is A, B, C, which later tests rely on when they pick
        // tabs by index.
        a = manager->CreatePane(kPaneA, CRect(0, 0, 200, 100), PaneDockRight);
        b = manager->CreatePane(kPaneB, CRect(0, 0, 200, 100), PaneDockRight);
        c = manager->CreatePane(kPaneC, CRect(0, 0, 200, 100), PaneDockRight);
        manager->AttachAsTab(b, a);
        manager->AttachAsTab(c, b);
        // The hosted windows are created without WS_VISIBLE and with an empty rectangle, so any
        // later size or visibility comes from the pane that holds them.
        for (auto [pane, wnd] : {std::pair{a, &hostA}, std::pair{b, &hostB}, std::pair{c, &hostC}}) {
            wnd->Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 0, 0), frame, 0);
            pane->Attach(wnd);
        }
        // Laying out once here means every test can read group and content rectangles right after
        // MakePanes.
        frame->RecalcLayout();
    }
    // Turns a window's screen rectangle into frame client coordinates, the space MdiClientRect is
    // compared in.
    CRect ClientRectOf(CWnd* wnd) const
    {
        CRect r;
        wnd->GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r;
    }

    // Replaced by a fresh manager in the round-trip test while the frame stays alive; TearDown
    // destroys the frame window first and releases the manager after.
    std::unique_ptr<CXTPDockingPaneManager> manager;
    CXTPDockingPane* a = nullptr;
    CXTPDockingPane* b = nullptr;
    CXTPDockingPane* c = nullptr;
    CWnd hostA, hostB, hostC;
};

} // namespace

TEST_F(DockingPaneTest, PanesAttachedAsTabsShareOneRectangle)
{
    MakePanes();
    ASSERT_EQ(a->GetGroup(), b->GetGroup());
    ASSERT_EQ(b->GetGroup(), c->GetGroup());
    EXPECT_EQ(manager->GetGroups().size(), 1u);
    // The panes are 200 wide and dock at the right, so an 800-wide client ends at 800 - 200 = 600
    // and the group spans 600 to 800.
    EXPECT_EQ(MdiClientRect(), CRect(0, 0, 600, 600));
    EXPECT_EQ(ClientRectOf(a->GetGroup()), CRect(600, 0, 800, 600));

    // The selected pane's window fills the content; the others hide in the same place.
    EXPECT_TRUE(c->IsSelected());
    EXPECT_TRUE(hostC.IsWindowVisible());
    EXPECT_FALSE(hostA.IsWindowVisible());
    CRect content = a->GetGroup()->GetContentRect();
    // The content rectangle is relative to the group, so the hosted window's frame coordinates add
    // the group's left edge of 600.
    EXPECT_EQ(ClientRectOf(&hostC), CRect(600 + content.left, content.top, 600 + content.right, content.bottom));
    manager->ShowPane(a);
    EXPECT_TRUE(hostA.IsWindowVisible());
    EXPECT_FALSE(hostC.IsWindowVisible());
    EXPECT_EQ(ClientRectOf(&hostA), ClientRectOf(&hostC));
}

TEST_F(DockingPaneTest, ClickingATabSelectsItsPane)
{
    MakePanes();
    CXTPPaneGroup* group = a->GetGroup();
    // Index 1 is B's tab because tabs follow attach order.
    Click(group, group->GetTabRect(1).CenterPoint());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_TRUE(hostB.IsWindowVisible());
}

TEST_F(DockingPaneTest, ALayoutRepaintsOnlyTheGroupsWhosePanesOrPlacesChanged)
{
    MakePanes();
    // A second group at the left, 150 wide, is a control that no change to A's group should
    // invalidate.
    CXTPDockingPane* left = manager->CreatePane(59459, CRect(0, 0, 150, 100), PaneDockLeft);
    frame->RecalcLayout();
    // Pumping lets every pending paint run, so both groups start with empty update regions.
    Pump();
    // GetUpdateRect with a null rectangle only reports whether an invalid region is waiting.
    auto pending = [](CXTPDockingPane* pane) {
        return ::GetUpdateRect(pane->GetGroup()->GetSafeHwnd(), nullptr, FALSE);
    };
    ASSERT_FALSE(pending(a));
    ASSERT_FALSE(pending(left));
    // A second layout with nothing changed must not invalidate either group.
    frame->RecalcLayout();
    EXPECT_FALSE(pending(a)) << "the same panes at the same places";
    EXPECT_FALSE(pending(left));
    manager->ClosePane(c);
    EXPECT_TRUE(pending(a)) << "one tab fewer";
    EXPECT_FALSE(pending(left));
    // The close's repaint is pumped away first, so the next check sees only the invalidation from
    // the new selection.
    Pump();
    a->GetGroup()->SetSelected(b);
    EXPECT_TRUE(pending(a)) << "another tab selected";
}

TEST_F(DockingPaneTest, ClosingAndShowingPanesNotifiesTheFrame)
{
    MakePanes();
    // Notes raised while the panes were made are dropped, so the first note left is the close.
    frame->paneNotes.clear();
    CXTPPaneGroup* group = c->GetGroup();
    // The group has one close box, and clicking it closes only the selected pane, C.
    Click(group, group->GetCloseRect().CenterPoint());
    EXPECT_TRUE(c->IsClosed());
    ASSERT_FALSE(frame->paneNotes.empty());
    EXPECT_EQ(frame->paneNotes.front(), std::make_pair(PaneActionClosing, kPaneC));
    EXPECT_FALSE(hostC.IsWindowVisible());

    manager->ClosePane(a);
    manager->ClosePane(b);
    // With all three right-hand panes closed, no group is left at the right and the client gets
    // the full 800 width.
    EXPECT_EQ(MdiClientRect(), CRect(0, 0, 800, 600));

    // A pane shown without a window asks the frame for it.
    CXTPDockingPane* fresh = manager->CreatePane(59459, CRect(0, 0, 150, 100), PaneDockLeft);
    frame->paneNotes.clear();
    // The new pane has no hosted window, so showing it after a close has to request one from the
    // frame with a show-window note.
    manager->ClosePane(fresh);
    manager->ShowPane(fresh);
    EXPECT_NE(std::find(frame->paneNotes.begin(), frame->paneNotes.end(), std::make_pair(PaneActionShowWindow, 59459u)),
              frame->paneNotes.end());
    // The new pane docks at the left and is 150 wide, so the client starts at x = 150.
    EXPECT_EQ(MdiClientRect(), CRect(150, 0, 800, 600));
}

TEST_F(DockingPaneTest, PanesDockToEachEdge)
{
    struct Case {
        PaneDockDirection direction;
        CRect client;
    };
    // The pane is 120 by 120, so a left or right dock takes 120 of the width (800 - 120 = 680) and
    // a top or bottom dock takes 120 of the height (600 - 120 = 480).
    const Case cases[] = {{PaneDockLeft, CRect(120, 0, 800, 600)},
                          {PaneDockRight, CRect(0, 0, 680, 600)},
                          {PaneDockTop, CRect(0, 120, 800, 600)},
                          {PaneDockBottom, CRect(0, 0, 800, 480)}};
    CXTPDockingPane* pane = manager->CreatePane(kPaneA, CRect(0, 0, 120, 120), PaneDockLeft);
    // The same pane moves from edge to edge, so each case expects only one edge to be taken.
    for (const Case& c : cases) {
        manager->DockToEdge(pane, c.direction);
        EXPECT_EQ(MdiClientRect(), c.client) << c.direction;
    }
}

TEST_F(DockingPaneTest, AFloatingPaneDocksAgainWhenItsTitleIsDroppedOnAnEdge)
{
    MakePanes();
    // Floating A puts it in a group of its own inside a floating frame, while B and C stay in the
    // docked group.
    manager->FloatInFrame(a, CRect(300, 200, 500, 400));
    CXTPPaneGroup* floating = a->GetGroup();
    ASSERT_NE(floating->GetFloatingFrame(), nullptr);
    EXPECT_NE(floating, b->GetGroup());
    EXPECT_TRUE(hostA.IsWindowVisible());
    CXTPFloatingFrame* mini = floating->GetFloatingFrame();
    // (20, 5) in the floating frame's client coordinates is the title point used for dragging.
    CPoint title(20, 5);
    mini->ClientToScreen(&title);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, title, MK_LBUTTON);
    Pump();
    // Releasing at (400, 590) docks the group at the bottom, and the client shrinks by the group's
    // size.
    UiTestHook::MouseUp(WM_LBUTTONUP, CPoint(400, 590));
    Pump();
    EXPECT_EQ(floating->GetFloatingFrame(), nullptr);
    EXPECT_EQ(floating->GetSide(), PaneDockBottom);
    EXPECT_EQ(MdiClientRect().bottom, 600 - floating->GetSize());
}

TEST_F(DockingPaneTest, TheLayoutRoundTripsThroughTheProfileByteForByte)
{
    MakePanes();
    // The state moves away from MakePanes' arrangement (C at the left, B closed, A floating), so
    // that applying the saved layout has real changes to make.
    manager->DockToEdge(c, PaneDockLeft);
    manager->ClosePane(b);
    manager->FloatInFrame(a, CRect(300, 200, 520, 420));
    std::unique_ptr<CXTPPaneLayout> layout(manager->NewLayout());
    manager->ReadLayout(layout.get());
    layout->Save("Default");
    // The bytes in the profile must equal the layout's record, so Save writes the record exactly.
    std::vector<BYTE> saved = ProfileBinary("DockingPaneLayouts", "Default");
    ASSERT_EQ(saved, layout->GetRecord());

    // A second manager with the panes in their first arrangement takes the saved one.
    manager = std::make_unique<CXTPDockingPaneManager>();
    manager->InstallDockingPanes(frame);
    MakePanes();
    std::unique_ptr<CXTPPaneLayout> loaded(manager->NewLayout());
    ASSERT_TRUE(loaded->Load("Default"));
    ASSERT_TRUE(manager->ApplyLayout(loaded.get()));
    // Once applied, the manager's record matches the saved bytes, which shows the round trip is
    // complete.
    EXPECT_EQ(manager->GetLayoutRecord(), saved);
    EXPECT_TRUE(manager->FindPane(kPaneB)->IsClosed());
    EXPECT_NE(manager->FindPane(kPaneA)->GetGroup()->GetFloatingFrame(), nullptr);
}

TEST_F(DockingPaneTest, ADamagedOrForeignLayoutIsIgnored)
{
    MakePanes();
    // Taken before the bad records, so each failed load can be checked to leave the layout
    // unchanged.
    std::vector<BYTE> before = manager->GetLayoutRecord();
    XTPPaneGroupEntry foreign;
    // 12345 is not one of the ids MakePanes creates.
    foreign.panes = {{12345, 0}};
    // Two records that Load must reject, one 8 bytes long and one 3 bytes long.
    const std::vector<BYTE> records[] = {
        {0x56, 0x54, 0x50, 0x4C, 0x01, 0x00, 0x01, 0x00},
        {1, 2, 3},
    };
    for (const std::vector<BYTE>& record : records) {
        // WriteProfileBinary takes a non-const pointer, hence the cast; the record is only read.
        app->WriteProfileBinary("DockingPaneLayouts", "Default", const_cast<BYTE*>(record.data()),
                                static_cast<UINT>(record.size()));
        std::unique_ptr<CXTPPaneLayout> layout(manager->NewLayout());
        EXPECT_FALSE(layout->Load("Default"));
        EXPECT_FALSE(manager->ApplyLayout(layout.get()));
        EXPECT_EQ(manager->GetLayoutRecord(), before);
    }
    // Panes this program does not have are passed over, and a selection that is not an open
    // pane of its group gives way to the first open one.
    EXPECT_TRUE(manager->SetLayoutRecord(EncodePaneLayout({foreign})));
    EXPECT_EQ(manager->GetLayoutRecord(), before);
    XTPPaneGroupEntry strayed;
    strayed.panes = {{kPaneB, 1}, {kPaneA, 0}};
    strayed.selectedId = kPaneB;
    // The entry selects B, but the expectations below require A to end up selected and shown.
    ASSERT_TRUE(manager->SetLayoutRecord(EncodePaneLayout({strayed})));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(hostA.IsWindowVisible());
}

TEST_F(DockingPaneTest, DraggingTheSplitterResizesTheGroup)
{
    MakePanes();
    CXTPPaneGroup* group = a->GetGroup();
    // x = 1 in the right-docked group's client is its left edge, where the splitter is grabbed.
    CPoint split(1, 300);
    group->ClientToScreen(&split);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, split, MK_LBUTTON);
    Pump();
    // Dragging 50 pixels left widens the group from 200 to 250 and moves the client's right edge
    // to 600 - 50 = 550.
    UiTestHook::MouseMove(CPoint(split.x - 50, 300), MK_LBUTTON);
    Pump();
    UiTestHook::MouseUp(WM_LBUTTONUP, CPoint(split.x - 50, 300));
    Pump();
    EXPECT_EQ(group->GetSize(), 250);
    EXPECT_EQ(MdiClientRect().right, 550);
}

TEST_F(DockingPaneTest, PreviewClosesEveryPaneAndTheSavedLayoutBringsThemBack)
{
    MakePanes();
    manager->DockToEdge(c, PaneDockLeft);
    std::unique_ptr<CXTPPaneLayout> saved(manager->NewLayout());
    manager->ReadLayout(saved.get());
    // Every pane is closed by index, so the client returns to the full 800 by 600.
    for (int i = 0; i < manager->GetPaneCount(); ++i)
        manager->ClosePane(manager->GetPaneAt(i));
    EXPECT_EQ(MdiClientRect(), CRect(0, 0, 800, 600));
    ASSERT_TRUE(manager->ApplyLayout(saved.get()));
    EXPECT_EQ(manager->GetLayoutRecord(), saved->GetRecord());
    // C is 200 wide at the left and A's group is 200 wide at the right, so the client spans 200 to
    // 600.
    EXPECT_EQ(MdiClientRect(), CRect(200, 0, 600, 600));
    EXPECT_TRUE(hostC.IsWindowVisible());
}

TEST_F(DockingPaneTest, CaptionsFollowThePaneManagersTheme)
{
    MakePanes();
    CXTPPaneGroup* group = a->GetGroup();
    CPoint caption(4, 2);
    // Each pane theme is paired with the paint manager theme whose caption colour it should draw.
    const std::pair<int, int> themes[] = {{0, 0}, {1, 1}, {5, 2}, {6, 3}}; // pane theme, bar theme
    for (auto [paneTheme, barTheme] : themes) {
        manager->SetTheme(paneTheme);
        // The theme change only shows after the pending repaint runs, so it is pumped before the
        // pixel is read.
        UiTestHook::PumpPending();
        EXPECT_EQ(UiTestHook::PixelAt(group->GetSafeHwnd(), caption), CXTPPaintManager::ThemeColors(barTheme).paneCaption)
            << paneTheme;
    }
}

TEST_F(DockingPaneTest, ADoubleClickOnAFloatingTitleDocksTheGroupWhereItWas)
{
    CXTPDockingPane* pane = manager->CreatePane(kPaneA, CRect(0, 0, 150, 100), PaneDockLeft);
    manager->FloatInFrame(pane, CRect(300, 200, 500, 400));
    ASSERT_NE(pane->GetGroup()->GetFloatingFrame(), nullptr);
    CPoint title(20, 5);
    pane->GetGroup()->GetFloatingFrame()->ClientToScreen(&title);
    // The double click goes through MouseDown with the WM_LBUTTONDBLCLK message.
    UiTestHook::MouseDown(WM_LBUTTONDBLCLK, title, MK_LBUTTON);
    Pump();
    EXPECT_EQ(pane->GetGroup()->GetFloatingFrame(), nullptr);
    EXPECT_EQ(pane->GetGroup()->GetSide(), PaneDockLeft);
    // The group returns to its old left dock, 150 wide, so the client starts at 150.
    EXPECT_EQ(MdiClientRect().left, 150);
}

TEST_F(DockingPaneTest, AFloatingGroupFollowsTheSizeOfItsFrame)
{
    MakePanes();
    manager->FloatInFrame(a, CRect(300, 200, 500, 400));
    CXTPFloatingFrame* mini = a->GetGroup()->GetFloatingFrame();
    // (199, 199) is the lower-right corner of the 200 by 200 floating frame, where it is grabbed
    // for sizing.
    CPoint corner(199, 199);
    mini->ClientToScreen(&corner);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, corner, MK_LBUTTON);
    Pump();
    UiTestHook::MouseMove(CPoint(corner.x + 50, corner.y + 30), MK_LBUTTON);
    Pump();
    UiTestHook::MouseUp(WM_LBUTTONUP, CPoint(corner.x + 50, corner.y + 30));
    Pump();
    CRect frameRect, hosted;
    mini->GetWindowRect(&frameRect);
    // Dragging by (50, 30) grows 200 by 200 into 250 by 230.
    EXPECT_EQ(frameRect.Size(), CSize(250, 230));
    hostA.GetWindowRect(&hosted);
    // The hosted window fills the frame's width minus one border on each side.
    EXPECT_EQ(hosted.Width(), 250 - 2 * CXTPFloatingFrame::kBorder);
}

TEST_F(DockingPaneTest, ATabDraggedOutOfItsGroupFloatsOrDocksAlone)
{
    MakePanes();
    CXTPPaneGroup* group = a->GetGroup();
    CPoint tab = group->GetTabRect(0).CenterPoint();
    group->ClientToScreen(&tab);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, tab, MK_LBUTTON);
    Pump();
    // Dropping at (300, 300) floats A in a new group, and B and C stay in the old one.
    UiTestHook::MouseUp(WM_LBUTTONUP, CPoint(300, 300));
    Pump();
    ASSERT_NE(a->GetGroup(), group);
    EXPECT_NE(a->GetGroup()->GetFloatingFrame(), nullptr);
    EXPECT_EQ(group->Panes().size(), 2u);
    EXPECT_TRUE(b->GetGroup() == group && c->GetGroup() == group);

    // With A gone, tab 0 is now B's.
    tab = group->GetTabRect(0).CenterPoint();
    group->ClientToScreen(&tab);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, tab, MK_LBUTTON);
    Pump();
    // Dropping B at x = 5 docks it alone at the left, 200 wide, while C stays at the right, so the
    // client spans 200 to 600.
    UiTestHook::MouseUp(WM_LBUTTONUP, CPoint(5, 300));
    Pump();
    EXPECT_EQ(b->GetGroup()->GetSide(), PaneDockLeft);
    EXPECT_EQ(MdiClientRect(), CRect(200, 0, 600, 600));
}

TEST_F(DockingPaneTest, TabsAreAsWideAsTheirCaptionsAndSitSideBySide)
{
    MakePanes();
    // Each title holds two parts separated by '\n', and every tab must still show a caption.
    a->SetTitle("Catalog\nCatalog");
    b->SetTitle("Project\nProject");
    c->SetTitle("Properties\nProperties");
    CXTPPaneGroup* group = a->GetGroup();
    const CRect content = group->GetContentRect();
    EXPECT_EQ(group->GetTabRect(0).left, content.left);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(group->TabShowsCaption(i)) << i;
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(group->GetTabRect(i).left, group->GetTabRect(i - 1).right) << i;
    EXPECT_GT(group->GetTabRect(2).Width(), group->GetTabRect(0).Width()) << "the longer caption has the wider tab";
    // The widest set of captions still fits within the content's right edge.
    EXPECT_LE(group->GetTabRect(2).right, content.right);
}
