// Tool tips: fixed and callback texts, rectangles of a window, showing after the delay when
// the mouse rests over a tool and hiding when it leaves or a button goes down.
#include "ControlFixture.h"

#include "platform/ui/ToolTipCtrl.h"

#include <chrono>
#include <cstring>

namespace {

int callbackAsks = 0;
// What tool 4 answers now: the text of the place its rectangle was moved to.
const char* movingText = "";

LRESULT toolOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_GETDISPINFO) {
        auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
        ++callbackAsks;
        if (info->hdr.idFrom == 2)
            info->lpszText = const_cast<LPSTR>("pointer text");
        else if (info->hdr.idFrom == 4)
            info->lpszText = const_cast<LPSTR>(movingText);
        else
            strcpy(info->szText, "asked text");
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ToolTipTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        callbackAsks = 0;
        owner.Attach(MakeWatchingParent("ToolOwner", toolOwnerProc, m_windows, RECT{0, 0, 300, 200}));
        ASSERT_TRUE(tips.Create(&owner));
        RECT left{0, 0, 100, 100}, right{100, 0, 200, 100}, bottom{0, 100, 200, 200};
        tips.AddTool(&owner, "fixed text", &left, 1);
        tips.AddTool(&owner, LPSTR_TEXTCALLBACK, &right, 2);
        tips.AddTool(&owner, LPSTR_TEXTCALLBACK, &bottom, 3);
        tips.SetDelayTime(TTDT_INITIAL, 1);
    }
    void TearDown() override
    {
        tips.DestroyWindow();
        owner.Detach();
        UiTest::TearDown();
    }

    void Relay(UINT message, int x, int y)
    {
        MSG msg{owner.m_hWnd, message, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), 0, {x, y}};
        tips.RelayEvent(&msg);
    }
    // Pumps until the condition holds (or a short while passes).
    template <class Condition>
    bool WaitFor(Condition holds)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < until && !holds())
            UiTestHook::PumpPending();
        return holds();
    }
    bool WaitShown()
    {
        return WaitFor([&] { return tips.IsWindowVisible() != FALSE; });
    }
    CString Shown()
    {
        CString text;
        tips.GetWindowText(text);
        return text;
    }

    CWnd owner;
    CToolTipCtrl tips;
};

TEST_F(ToolTipTest, TextsFixedOrAskedFromTheOwner)
{
    struct Case {
        UINT_PTR id;
        const char* text;
        int asks;
    };
    const Case cases[] = {{1, "fixed text", 0}, {2, "pointer text", 1}, {3, "asked text", 1}, {9, "", 0}};
    for (const Case& c : cases) {
        callbackAsks = 0;
        CString text;
        tips.GetText(text, &owner, c.id);
        EXPECT_EQ(text, CString(c.text)) << c.id;
        EXPECT_EQ(callbackAsks, c.asks) << c.id;
    }
    EXPECT_EQ(tips.GetToolCount(), 3);
    tips.UpdateTipText("changed", &owner, 2);
    CString text;
    tips.GetText(text, &owner, 2);
    EXPECT_EQ(text, CString("changed"));
    tips.DelTool(&owner, 1);
    EXPECT_EQ(tips.GetToolCount(), 2);
}

TEST_F(ToolTipTest, HitTestFindsTheToolRectangle)
{
    TOOLINFO info{};
    EXPECT_TRUE(tips.HitTest(&owner, CPoint(150, 50), &info));
    EXPECT_EQ(info.uId, 2u);
    EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_FALSE(tips.HitTest(&owner, CPoint(250, 50), &info));
}

TEST_F(ToolTipTest, RestingShowsMovingOffOrClickingHides)
{
    Relay(WM_MOUSEMOVE, 20, 20);
    ASSERT_TRUE(WaitShown());
    Relay(WM_MOUSEMOVE, 250, 50);
    EXPECT_FALSE(tips.IsWindowVisible());
    Relay(WM_MOUSEMOVE, 150, 20);
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(callbackAsks, 1);
    Relay(WM_LBUTTONDOWN, 150, 20);
    EXPECT_FALSE(tips.IsWindowVisible());
}

// A tool added without a rectangle covers the whole client area, whatever its id: a control may
// number its tools by the part under the mouse. One whose rectangle is empty covers nothing.
TEST_F(ToolTipTest, AToolWithoutARectangleCoversTheClientAreaForAnyId)
{
    const RECT empty{0, 0, 0, 0};
    tips.DelTool(&owner, 1);
    tips.DelTool(&owner, 2);
    tips.DelTool(&owner, 3);
    tips.AddTool(&owner, LPSTR_TEXTCALLBACK, &empty, 5);
    tips.AddTool(&owner, LPSTR_TEXTCALLBACK, nullptr, 6);
    tips.SetToolRect(&owner, 6, &empty);
    TOOLINFO info{};
    EXPECT_FALSE(tips.HitTest(&owner, CPoint(250, 150), &info)) << "empty rectangles cover nothing";
    tips.DelTool(&owner, 5);
    tips.DelTool(&owner, 6);
    for (UINT_PTR id : {UINT_PTR{0}, UINT_PTR{1}, UINT_PTR{7}, UINT_PTR{0x20001}}) {
        SCOPED_TRACE(id);
        tips.AddTool(&owner, LPSTR_TEXTCALLBACK, nullptr, id);
        ASSERT_TRUE(tips.HitTest(&owner, CPoint(250, 150), &info));
        EXPECT_EQ(info.uId, id);
        Relay(WM_MOUSEMOVE, 250, 150);
        ASSERT_TRUE(WaitShown());
        CString shown;
        tips.GetWindowText(shown);
        EXPECT_EQ(shown, CString("asked text")) << "the tip's window names what it shows";
        Relay(WM_MOUSEMOVE, 400, 400);
        EXPECT_FALSE(tips.IsWindowVisible());
        tips.DelTool(&owner, id);
    }
}

// A control may keep one tool and move it to the part under the mouse: each new place asks for
// its text again, and a place without one hides the tip.
TEST_F(ToolTipTest, AToolMovedUnderTheMouseAsksForItsTextAgain)
{
    struct Place {
        RECT rect;
        POINT at;
        const char* text;
    };
    const Place places[] = {{{200, 0, 250, 100}, {210, 20}, "first cell"},
                            {{250, 0, 300, 100}, {260, 20}, "second cell"},
                            {{200, 100, 250, 200}, {210, 150}, ""},
                            {{250, 100, 300, 200}, {260, 150}, "fourth cell"}};
    movingText = places[0].text;
    tips.AddTool(&owner, LPSTR_TEXTCALLBACK, &places[0].rect, 4);
    for (const Place& place : places) {
        SCOPED_TRACE(place.text);
        movingText = place.text;
        const int asked = callbackAsks;
        tips.SetToolRect(&owner, 4, &place.rect);
        Relay(WM_MOUSEMOVE, place.at.x, place.at.y);
        ASSERT_TRUE(WaitFor([&] { return callbackAsks > asked; })) << "the text is asked for";
        if (*place.text)
            EXPECT_TRUE(WaitFor([&] { return tips.IsWindowVisible() && Shown() == place.text; }));
        else
            EXPECT_FALSE(tips.IsWindowVisible()) << "a place without text shows no tip";
    }
}

// Only the tools' own window tells the tip of the pointer's moves: once the pointer is over
// another window, the tip goes without waiting for its time to run out.
TEST_F(ToolTipTest, ATipGoesOnceThePointerIsOverAnotherWindow)
{
    tips.SetDelayTime(TTDT_AUTOPOP, 60000);
    CPoint over(20, 20);
    owner.ClientToScreen(&over);
    ::SetCursorPos(over.x, over.y);
    Relay(WM_MOUSEMOVE, 20, 20);
    ASSERT_TRUE(WaitShown());
    CRect window;
    owner.GetWindowRect(&window);
    ::SetCursorPos(window.right + 40, window.bottom + 40);
    EXPECT_TRUE(WaitFor([&] { return !tips.IsWindowVisible(); }));
}

TEST_F(ToolTipTest, InactiveTipsStayHidden)
{
    tips.Activate(FALSE);
    Relay(WM_MOUSEMOVE, 20, 20);
    EXPECT_FALSE(WaitShown());
}

} // namespace
