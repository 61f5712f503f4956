// The menu bar's window menu (the one before the last) ends with the open document windows, the
// active one checked and "More Windows..." past nine; an item activates its window, and Ctrl+F6
// and Ctrl+Tab step through the windows, with Shift back.
#include "ToolkitFixture.h"

#include "platform/toolkit/XTPPopupBar.h"
#include "platform/ui/MDIChildWnd.h"

#include <string>
#include <vector>

namespace {

// Every test starts with the frame, its menu bar and bars A and B already made.
class WindowMenuTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        MakeFrame(true);
    }
    CMDIChildWnd* Child(const std::string& title)
    {
        // A 200 by 150 MDI child of the frame. MDIActivate makes the newest child the active one,
        // so the last child made is the one checked in the menu.
        auto* child = new CMDIChildWnd;
        EXPECT_TRUE(child->Create(nullptr, title.c_str(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 200, 150), frame));
        child->ShowWindow(SW_SHOW);
        child->MDIActivate();
        return child;
    }
    // Opens the window menu and hands back its document items, "*" before the checked one.
    std::vector<std::string> ListedWindows()
    {
        // An idle pass runs first, then a click on the second-to-last control of the menu bar
        // opens the window menu.
        Idle();
        CXTPMenuBar* menu = bars->GetMenuBar();
        CXTPControl* windowMenu = menu->GetControl(menu->GetControlCount() - 2);
        Click(menu, windowMenu->GetRect().CenterPoint());
        // The popup is kept in the member so a test can click its items after the list is read.
        popup = static_cast<CXTPPopupBar*>(windowMenu->GetCommandBar());
        std::vector<std::string> items;
        for (int i = 0; popup && i < popup->GetControlCount(); ++i) {
            const CXTPControl* item = popup->GetControl(i);
            // Only document window items count: ids from AFX_IDM_FIRST_MDICHILD through
            // AFX_IDM_MORE_MDICHILDREN, the More Windows item included.
            if (item->GetID() >= AFX_IDM_FIRST_MDICHILD && item->GetID() <= AFX_IDM_MORE_MDICHILDREN)
                items.push_back((item->GetChecked() ? "*" : "") + std::string(item->GetCaption()));
        }
        return items;
    }
    HWND Active() const
    {
        CMDIChildWnd* active = frame->MDIGetActive();
        return active ? active->m_hWnd : nullptr;
    }
    void CtrlKey(UINT vk, bool shift)
    {
        // Keys go down Ctrl, Shift, then the key, and are released in reverse order. Each one is
        // posted and pumped on its own, as a user would type the chord.
        Key(WM_KEYDOWN, VK_CONTROL);
        if (shift)
            Key(WM_KEYDOWN, VK_SHIFT);
        Key(WM_KEYDOWN, vk);
        Key(WM_KEYUP, vk);
        if (shift)
            Key(WM_KEYUP, VK_SHIFT);
        Key(WM_KEYUP, VK_CONTROL);
    }

    CXTPPopupBar* popup = nullptr;
};

} // namespace

TEST_F(WindowMenuTest, TheWindowMenuListsTheOpenDocumentsAndChecksTheActiveOne)
{
    struct Case {
        int windows;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"*&1 W1"}},
        {3, {"&1 W1", "&2 W2", "*&3 W3"}},
        {10, {"&1 W1", "&2 W2", "&3 W3", "&4 W4", "&5 W5", "&6 W6", "&7 W7", "&8 W8", "&9 W9", "&More Windows..."}},
    };
    // made carries over between cases, so each case only adds windows: going from 3 to 10 creates
    // W4 through W10, and the newest is active.
    int made = 0;
    for (const Case& c : cases) {
        for (; made < c.windows; ++made)
            Child("W" + std::to_string(made + 1));
        EXPECT_EQ(ListedWindows(), c.listed) << c.windows << " windows";
        // Closing the popup before the next case lets the next ListedWindows open the menu afresh.
        bars->ClosePopups();
    }
    // An eleventh window whose title holds an ampersand; the list still stops at nine items plus
    // More Windows.
    Child("A & B");
    EXPECT_EQ(ListedWindows().size(), 10u) << "the eleventh window is reached through More Windows...";
    bars->ClosePopups();
}

TEST_F(WindowMenuTest, AnItemOfTheListActivatesItsWindow)
{
    CMDIChildWnd* first = Child("First");
    Child("Second");
    ASSERT_EQ(ListedWindows(), (std::vector<std::string>{"&1 First", "*&2 Second"}));
    CXTPControl* item = popup->GetControls()->FindControl(AFX_IDM_FIRST_MDICHILD);
    ASSERT_NE(item, nullptr);
    // Clicking item &1 must make First active and move the check to it.
    Click(popup, item->GetRect().CenterPoint());
    EXPECT_EQ(Active(), first->m_hWnd);
    EXPECT_EQ(ListedWindows(), (std::vector<std::string>{"*&1 First", "&2 Second"}));
    bars->ClosePopups();
}

TEST_F(WindowMenuTest, CtrlF6AndCtrlTabStepThroughTheDocumentsAndShiftStepsBack)
{
    HWND a = Child("A")->m_hWnd, b = Child("B")->m_hWnd, c = Child("C")->m_hWnd;
    struct Step {
        UINT vk;
        bool shift;
        HWND active;
    };
    // The next window is the one behind the active one, which goes to the back.
    const Step steps[] = {{VK_F6, false, b}, {VK_F6, false, a}, {VK_TAB, false, c}, {VK_TAB, true, a},
                          {VK_F6, true, b}, {VK_F6, false, a}};
    // Creation order A, B, C leaves C active before the first step.
    ASSERT_EQ(Active(), c);
    for (const Step& s : steps) {
        CtrlKey(s.vk, s.shift);
        EXPECT_EQ(Active(), s.active) << (s.vk == VK_F6 ? "F6" : "Tab") << (s.shift ? " with Shift" : "");
    }
    // A plain F6 is posted without Ctrl, and A stays active.
    Key(WM_KEYDOWN, VK_F6);
    Key(WM_KEYUP, VK_F6);
    EXPECT_EQ(Active(), a) << "F6 without Ctrl is not the frame's";
}
