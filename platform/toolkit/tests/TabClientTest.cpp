// The tabbed MDI client: one tab per child frame with the frame's title, activation by click,
// the close box, the row's position, and right clicks handed to the frame.
#include "ToolkitFixture.h"

#include "platform/toolkit/XTPPaintManager.h"
#include "platform/toolkit/XTPTabClientWnd.h"
#include "platform/ui/MDIChildWnd.h"

#include <memory>

namespace {

// Each test gets a fresh frame with a tab client attached to it; a failed Attach stops the test.
class TabClientTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        MakeFrame(false);
        tabs = std::make_unique<CXTPTabClientWnd>();
        ASSERT_TRUE(tabs->Attach(frame));
    }
    void TearDown() override
    {
        // As in the program: the frame's window goes first, its tab client object after.
        DestroyFrame();
        tabs.reset();
        ToolkitTest::TearDown();
    }
    CMDIChildWnd* Child(LPCTSTR title)
    {
        auto* child = new CMDIChildWnd;
        EXPECT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), frame));
        // Syncing right after the child is created means its tab exists without waiting for idle
        // processing.
        tabs->SyncTabs();
        return child;
    }
    // A screen point on the row of tabs.
    CPoint OnRow(CRect windowRect) const
    {
        CRect window;
        tabs->GetWindowRect(&window);
        return CPoint(window.left + windowRect.CenterPoint().x, window.top + windowRect.CenterPoint().y);
    }
    // Finds the tab by its frame handle rather than by index, and returns "(none)" if no tab has
    // that frame, which makes a failed comparison easy to read.
    CString TabCaption(HWND frameWnd) const
    {
        for (int i = 0; i < tabs->GetItemCount(); ++i)
            if (tabs->GetItemFrame(i) == frameWnd)
                return tabs->GetItemCaption(i);
        return "(none)";
    }

    std::unique_ptr<CXTPTabClientWnd> tabs;
};

} // namespace

TEST_F(TabClientTest, OneTabPerChildFrameCaptionedWithItsTitle)
{
    EXPECT_EQ(tabs->GetItemCount(), 0);
    CMDIChildWnd* one = Child("One.trn");
    CMDIChildWnd* two = Child("Two.trn");
    ASSERT_EQ(tabs->GetItemCount(), 2);
    EXPECT_EQ(TabCaption(one->GetSafeHwnd()), "One.trn");
    EXPECT_EQ(TabCaption(two->GetSafeHwnd()), "Two.trn");

    two->SetWindowText("Two.trn *");
    // The title change and, further down, the destroyed frame only reach the tabs through idle
    // processing.
    Idle();
    EXPECT_EQ(TabCaption(two->GetSafeHwnd()), "Two.trn *");
    two->DestroyWindow();
    Idle();
    EXPECT_EQ(tabs->GetItemCount(), 1);
}

TEST_F(TabClientTest, TheRowTakesItsHeightFromTheClientAtTheTopOrBottom)
{
    // The row sits inside the client's 2-pixel edge.
    CRect window, client;
    tabs->GetWindowRect(&window);
    tabs->GetClientRect(&client);
    CPoint origin(0, 0);
    tabs->ClientToScreen(&origin);
    // The client origin lies below the window's top by the 2-pixel edge plus the row height.
    EXPECT_EQ(origin.y - window.top, 2 + CXTPTabClientWnd::kRowHeight);
    EXPECT_EQ(tabs->GetRowRect(), CRect(2, 2, window.Width() - 2, 2 + CXTPTabClientWnd::kRowHeight));
    // The client height loses the top and bottom edges (2 + 2 = 4) as well as the row.
    EXPECT_EQ(client.Height(), window.Height() - 4 - CXTPTabClientWnd::kRowHeight);
    tabs->SetTabPosition(TabPositionBottom);
    origin = CPoint(0, 0);
    tabs->ClientToScreen(&origin);
    // With the row at the bottom, the client starts just inside the top edge.
    EXPECT_EQ(origin.y - window.top, 2);
    EXPECT_EQ(tabs->GetRowRect(), CRect(2, window.Height() - 2 - CXTPTabClientWnd::kRowHeight, window.Width() - 2,
                                         window.Height() - 2));
}

TEST_F(TabClientTest, ClickingATabActivatesItsFrameAndTheCloseBoxClosesIt)
{
    CMDIChildWnd* one = Child("One");
    CMDIChildWnd* two = Child("Two");
    frame->MDIActivate(two);
    // The test does not assume a tab order, so it finds One's index by its frame handle.
    int oneIndex = tabs->GetItemFrame(0) == one->GetSafeHwnd() ? 0 : 1;
    CPoint tab = OnRow(tabs->GetItemRect(oneIndex));
    UiTestHook::MouseDown(WM_LBUTTONDOWN, tab, MK_LBUTTON);
    Pump();
    UiTestHook::MouseUp(WM_LBUTTONUP, tab);
    Pump();
    EXPECT_EQ(frame->MDIGetActive(), one);

    HWND closing = one->GetSafeHwnd();
    // There is only one close box; it closes One, the frame the click has just activated.
    CPoint close = OnRow(tabs->GetCloseRect());
    UiTestHook::MouseDown(WM_LBUTTONDOWN, close, MK_LBUTTON);
    Pump();
    EXPECT_FALSE(::IsWindow(closing));
    // No idle ran after the close, so the tabs are synced by hand before counting.
    tabs->SyncTabs();
    EXPECT_EQ(tabs->GetItemCount(), 1);
}

TEST_F(TabClientTest, RightClicksOnTheRowGoToTheFrame)
{
    Child("One");
    CPoint tab = OnRow(tabs->GetItemRect(0));
    UiTestHook::MouseDown(WM_RBUTTONDOWN, tab, MK_RBUTTON);
    UiTestHook::MouseUp(WM_RBUTTONUP, tab);
    Pump();
    ASSERT_EQ(frame->tabMouse.size(), 2u);
    // The frame records both the button-down and the button-up message, each with its screen
    // point.
    EXPECT_EQ(frame->tabMouse[1], static_cast<UINT>(WM_RBUTTONUP));
    ASSERT_EQ(frame->tabPoints.size(), 2u);
    EXPECT_EQ(frame->tabPoints[1], tab);
    EXPECT_EQ(tabs->HitTest(tab), tabs->GetItemFrame(0));
    // The close box belongs to no frame, so HitTest gives nullptr there.
    EXPECT_EQ(tabs->HitTest(OnRow(tabs->GetCloseRect())), nullptr);
}

// A maximised frame's caption lies above the client area, under the row: the row shows over it.
TEST_F(TabClientTest, TheRowShowsOverAMaximisedFrame)
{
    CMDIChildWnd* one = Child("One");
    frame->MDIMaximize(one);
    Pump();
    // New pictures at a new size, made while the frame is maximised.
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    // The frame grows by 40 by 30 while the child is maximised, which forces the row to be drawn
    // at a new size.
    frame->MoveWindow(frameRect.left, frameRect.top, frameRect.Width() + 40, frameRect.Height() + 30);
    Pump();
    CRect window;
    tabs->GetWindowRect(&window);
    CPoint client(0, 0);
    tabs->ClientToScreen(&client);
    // Adding window.TopLeft() - client moves window-relative rectangles into client coordinates;
    // the row sits above the client origin, so the tab's bottom comes out negative.
    const CSize windowToClient = window.TopLeft() - client;
    const CRect tab = tabs->GetItemRect(0) + windowToClient;
    const CRect row = tabs->GetRowRect() + windowToClient;
    ASSERT_LT(tab.bottom, 0);
    const XTPThemeColors& colors = XTPPaintManager()->Colors();
    // Four pixels below the tab's top must show the bar border colour, and a point just right of
    // the tab must show the bar face colour, so the row really covers the maximised caption.
    EXPECT_EQ(UiTestHook::PixelAt(tabs->m_hWnd, CPoint(tab.left, tab.top + 4)), colors.barBorder);
    EXPECT_EQ(UiTestHook::PixelAt(tabs->m_hWnd, CPoint(tab.right + 4, row.top + 2)), colors.barFace);
}
