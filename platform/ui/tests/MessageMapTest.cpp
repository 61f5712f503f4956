// Message maps: base-class chaining, registered messages, notifications and reflection,
// subclassing, handle maps and painting through the drawing layer.
#include "UiFixture.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"

#include <string>
#include <vector>

namespace {

std::string messageTrail;
// Registered message id, looked up once at static initialisation; CDerivedWnd maps it with
// ON_REGISTERED_MESSAGE, and the first test expects its handler to answer wParam + 1, so sending
// 41 returns 42.
const UINT kPing = RegisterWindowMessage("Vantrel.Test.Ping");
// Notification code carried in NMHDR::code; the parent's ON_NOTIFY and the control's
// ON_NOTIFY_REFLECT both key on it, and the parent's trail entry reads "parent notify 77;".
constexpr UINT kCode = 77;

// Base map handles WM_SIZE and WM_USER + 10; CDerivedWnd chains to it, so its entries still run
// for any message the derived map does not list.
class CBaseWnd : public CWnd {
public:
    void OnSize(UINT, int cx, int cy) { messageTrail += "base size " + std::to_string(cx) + "x" + std::to_string(cy) + ";"; }
    // Shadowed by the derived map's entry for the same message, so a send returning 20 rather than
    // 10 shows the derived entry is searched first.
    LRESULT OnUserBase(WPARAM, LPARAM) { return 10; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_USER + 10, OnUserBase)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    LRESULT OnUserBase(WPARAM, LPARAM) { return 20; }
    LRESULT OnPing(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam + 1); }
    // Reached only when the child does not reflect the notification; the 5 it writes becomes the
    // parent's SendMessage result.
    void OnChildNotification(NMHDR* nm, LRESULT* result)
    {
        messageTrail += "parent notify " + std::to_string(nm->code) + ";";
        *result = 5;
    }
    // Runs for BN_CLICKED from id 2 only after the control's reflected handler has declined it by
    // returning FALSE.
    void OnChildCommand() { messageTrail += "parent command;"; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_USER + 10, OnUserBase)
    ON_REGISTERED_MESSAGE(kPing, OnPing)
    ON_NOTIFY(kCode, 2, OnChildNotification)
    ON_CONTROL(BN_CLICKED, 2, OnChildCommand)
END_MESSAGE_MAP()

// A control that handles its own notifications by reflection.
class CSelfControl : public CWnd {
public:
    // Becomes OnReflectedClick's return value: true keeps the click in the control, false lets the
    // parent's ON_CONTROL entry run after it.
    bool takeNotify = true;
    // Writes 9, so a parent SendMessage returning 9 rather than the parent handler's 5 shows the
    // control took the notification first.
    void OnReflectedNotify(NMHDR*, LRESULT* result)
    {
        messageTrail += "reflected notify;";
        *result = 9;
    }
    BOOL OnReflectedClick()
    {
        messageTrail += "reflected click;";
        return takeNotify;
    }
    // Reached through ON_WM_DRAWITEM_REFLECT when the parent gets WM_DRAWITEM; logs the item id so
    // the test can check which struct arrived.
    void DrawItem(LPDRAWITEMSTRUCT dis) { messageTrail += "draw item " + std::to_string(dis->itemID) + ";"; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfControl, CWnd)
    ON_NOTIFY_REFLECT(kCode, OnReflectedNotify)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CHeapWnd : public CWnd {
public:
    // Counts live CHeapWnd objects, so the test can see that PostNcDestroy deleted the object once
    // its window was destroyed.
    static int alive;
    CHeapWnd() { ++alive; }
    ~CHeapWnd() override { --alive; }
    // Objects of this class must be heap-allocated; after their window is destroyed any pointer to
    // them dangles.
    void PostNcDestroy() override { delete this; }
    void PreSubclassWindow() override { messageTrail += "presubclass;"; }
};
int CHeapWnd::alive = 0;

class MessageMapTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        messageTrail.clear();
    }
};

} // namespace

TEST_F(MessageMapTest, DerivedEntriesWinAndBaseEntriesStillRun)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED, 0, 0, 120, 80, nullptr, nullptr));
    // A search rather than an equality check, because the trail may hold other entries; the
    // creation size only has to be among them.
    EXPECT_NE(messageTrail.find("base size 120x80;"), std::string::npos);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 10), 20);
    EXPECT_EQ(wnd.SendMessage(kPing, 41), 42);
    // CreateEx puts the object in the permanent handle map, so the lookup returns this very
    // object.
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(MessageMapTest, NotificationsReflectToTheControlFirst)
{
    CDerivedWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    CSelfControl control;
    ASSERT_TRUE(control.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 2));
    NMHDR nm{control.m_hWnd, 2, kCode};
    messageTrail.clear();
    // Trail and result together show that only the control's reflected handler ran.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&nm)), 9);
    EXPECT_EQ(messageTrail, "reflected notify;");

    messageTrail.clear();
    // WM_COMMAND packs id 2 in the low word and BN_CLICKED in the high word; lParam gives the
    // control's handle.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(messageTrail, "reflected click;");
    control.takeNotify = false;
    messageTrail.clear();
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(messageTrail, "reflected click;parent command;");

    // Fields in order: CtlType, CtlID, itemID 4 (the value the trail must show), itemAction,
    // itemState, hwndItem, hDC, rcItem, itemData.
    DRAWITEMSTRUCT dis{ODT_BUTTON, 2, 4, ODA_DRAWENTIRE, 0, control.m_hWnd, nullptr, {0, 0, 10, 10}, 0};
    messageTrail.clear();
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 2, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(messageTrail, "draw item 4;");
    parent.DestroyWindow();
}

TEST_F(MessageMapTest, NotificationWithoutReflectionReachesTheParentMap)
{
    CDerivedWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    // A raw window with no bound object and no map, so there is nothing to reflect to and the
    // parent's own ON_NOTIFY answers with 5.
    HWND plain = MakeWindow(WS_CHILD, {0, 0, 5, 5}, parent.m_hWnd, 2);
    NMHDR nm{plain, 2, kCode};
    messageTrail.clear();
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&nm)), 5);
    EXPECT_EQ(messageTrail, "parent notify 77;");
    parent.DestroyWindow();
}

TEST_F(MessageMapTest, SubclassingBindsAnExistingWindowAndHeapWindowsDeleteThemselves)
{
    HWND h = MakeWindow(WS_OVERLAPPED, {0, 0, 20, 20});
    auto* wnd = new CHeapWnd;
    // Binding an existing handle calls PreSubclassWindow first; the trail must hold exactly that
    // one entry.
    ASSERT_TRUE(wnd->SubclassWindow(h));
    EXPECT_EQ(messageTrail, "presubclass;");
    EXPECT_EQ(CWnd::FromHandle(h), wnd);
    // A handle that is already bound cannot be subclassed a second time.
    EXPECT_FALSE(wnd->SubclassWindow(h));
    wnd->SetWindowText("kept");
    char text[8];
    GetWindowText(h, text, sizeof text);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(CHeapWnd::alive, 1);
    // Destroying through the raw API still reaches the object, whose PostNcDestroy deletes it; its
    // permanent map entry goes with it.
    DestroyWindow(h);
    EXPECT_EQ(CHeapWnd::alive, 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(MessageMapTest, TemporaryObjectsWrapForeignHandlesUntilIdle)
{
    HWND h = MakeWindow(WS_OVERLAPPED, {0, 0, 20, 20});
    // An unbound handle gets a temporary wrapper; repeated lookups return the same one, and it
    // never enters the permanent map.
    CWnd* temp = CWnd::FromHandle(h);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CWnd::FromHandle(h), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    // Frees the temporaries, leaving temp dangling; the window itself survives, as IsWindow
    // confirms.
    CWnd::DeleteTempMap();
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_TRUE(IsWindow(h));
}

TEST_F(MessageMapTest, ModifyStyleReportsChangesAndRecomputesTheFrame)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    // WS_OVERLAPPED has the value zero, so adding it changes no bit and the call reports false.
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_OVERLAPPED));
    // SWP_FRAMECHANGED recomputes the non-client area with the new scroll bar, which narrows the
    // 100-pixel-wide window's client area to 84.
    EXPECT_TRUE(wnd.ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED));
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 84);
    EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOOLWINDOW);
    wnd.DestroyWindow();
}

namespace {

class CPlainScroll : public CScrollView {
public:
    void OnDraw(CDC*) override {}
    // Empty, so destroying the window does not delete this stack object.
    void PostNcDestroy() override {}
};

class CRedView : public CView {
public:
    void OnDraw(CDC* dc) override { dc->FillSolidRect(CRect(5, 5, 15, 15), RGB(255, 0, 0)); }
    void PostNcDestroy() override {}
};

} // namespace

TEST_F(MessageMapTest, ViewsDrawThroughPaintContextsClippedToTheirWindow)
{
    HWND top = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    CRedView view;
    // The view covers (20,20)-(30,30) of top, so its red square (5,5)-(15,15) would reach top's
    // (32,32) if it were drawn unclipped.
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 20, 30, 30), CWnd::FromHandle(top), 1));
    // Delivers the pending WM_PAINT, so OnDraw has already run when the pixels are read.
    UiTestHook::PumpPending();
    EXPECT_EQ(UiTestHook::PixelAt(view.m_hWnd, POINT{6, 6}), RGB(255, 0, 0));
    EXPECT_EQ(UiTestHook::PixelAt(view.m_hWnd, POINT{2, 2}), RGB(255, 255, 255));
    EXPECT_EQ(UiTestHook::PixelAt(top, POINT{32, 32}), RGB(255, 255, 255)) << "the view's drawing stays inside it";
    // Moving the contents 3 pixels left brings the red at x 6 to x 3.
    view.ScrollWindow(-3, 0);
    EXPECT_EQ(UiTestHook::PixelAt(view.m_hWnd, POINT{3, 6}), RGB(255, 0, 0));
    view.DestroyWindow();
}

TEST_F(MessageMapTest, ScrollViewKeepsItsBarsInStepWithTheClientSize)
{
    HWND top = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 300, 300});
    CPlainScroll view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), CWnd::FromHandle(top), 1));
    view.SetScrollSizes(MM_TEXT, CSize(400, 80), CSize(50, 50), CSize(10, 10));
    EXPECT_TRUE(view.GetStyle() & WS_HSCROLL);
    EXPECT_FALSE(view.GetStyle() & WS_VSCROLL);
    // A page step moves 50; the line step back moves 10, leaving 40.
    view.SendMessage(WM_HSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(50, 0));
    view.SendMessage(WM_HSCROLL, SB_LINEUP);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(40, 0));
    view.ScrollToPosition(CPoint(1000, 0));
    // Clamped to the last position, 400 total minus 200 visible.
    EXPECT_EQ(view.GetScrollPosition(), CPoint(200, 0));
    // At 500 wide the contents fit, so the bar goes and the position resets to 0.
    view.MoveWindow(0, 0, 500, 100);
    EXPECT_FALSE(view.GetStyle() & WS_HSCROLL);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    view.SetScaleToFitSize(CSize(1000, 1000));
    EXPECT_FALSE(view.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    view.DestroyWindow();
}

TEST_F(MessageMapTest, ScrollBarArrowsPagesAndThumbScrollTheView)
{
    HWND top = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 300, 300});
    CPlainScroll view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 116), CWnd::FromHandle(top), 1));
    // Totals 1000x50 in a 200-wide view: positions run 0..800.
    view.SetScrollSizes(MM_TEXT, CSize(1000, 50), CSize(100, 100), CSize(10, 10));
    ASSERT_TRUE(view.GetStyle() & WS_HSCROLL);
    CRect window;
    view.GetWindowRect(&window);
    // Aims at a point inside the horizontal bar along the window's bottom edge.
    int barY = window.bottom - 8;
    struct Case {
        int pressX; // from the window's left edge
        int releaseX;
        int expected;
    };
    const Case cases[] = {
        {190, 190, 10},  // right arrow: one line
        {150, 150, 110}, // right of the thumb: one page
        {5, 5, 100},     // left arrow
    };
    // Cases build on each other: +10 from the right arrow, +100 from a page click, then -10 from
    // the left arrow.
    for (const Case& c : cases) {
        UiTestHook::MouseDown(WM_LBUTTONDOWN, POINT{window.left + c.pressX, barY}, MK_LBUTTON);
        UiTestHook::MouseUp(WM_LBUTTONUP, POINT{window.left + c.releaseX, barY});
        UiTestHook::PumpPending();
        EXPECT_EQ(view.GetScrollPosition().x, c.expected) << c.pressX;
    }
    // 168 is the 200-pixel bar less its two 16-pixel arrows, 33 is 168 * 200 / 1000, and 800 is
    // the last position; at position 100 this gives 16 + 135 * 100 / 800 = 32.
    int thumbStart = 16 + (168 - 33) * 100 / 800;
    UiTestHook::MouseDown(WM_LBUTTONDOWN, POINT{window.left + thumbStart + 2, barY}, MK_LBUTTON);
    UiTestHook::MouseMove(POINT{window.left + 200, barY}, MK_LBUTTON);
    UiTestHook::MouseUp(WM_LBUTTONUP, POINT{window.left + 200, barY});
    UiTestHook::PumpPending();
    // Dragging the thumb out to the bar's right end clamps at 800; the release must also free the
    // mouse capture.
    EXPECT_EQ(view.GetScrollPosition().x, 800) << "dragging the thumb past the end stops at the last position";
    EXPECT_EQ(GetCapture(), nullptr);
    view.DestroyWindow();
}

namespace {

class CMenuOwner : public CWnd {
public:
    // (-1,-1) is the value a keyboard request is expected to store; a mouse request stores a
    // screen point.
    CPoint menuAt{-1, -1};
    void OnContextMenu(CWnd*, CPoint point) { menuAt = point; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuOwner, CWnd)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

} // namespace

TEST_F(MessageMapTest, RightButtonUpAsksForTheContextMenuAtTheScreenPoint)
{
    CMenuOwner wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED | WS_VISIBLE, 40, 50, 100, 100, nullptr, nullptr));
    // Client point (5,6) is expected to arrive as (45,56), i.e. offset by the window's position
    // (40,50).
    wnd.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
    EXPECT_EQ(wnd.menuAt, CPoint(45, 56));
    wnd.DestroyWindow();
}

TEST_F(MessageMapTest, TheContextMenuKeysAskForTheMenuWithoutAPoint)
{
    struct Case {
        std::vector<int> held;
        int key;
        bool asks;
    };
    // The Apps key alone and Shift+F10 ask for a menu; F10 alone and Alt+F do not.
    const Case cases[] = {{{}, VK_APPS, true}, {{VK_SHIFT}, VK_F10, true}, {{}, VK_F10, false}, {{VK_MENU}, 'F', false}};
    for (const Case& c : cases) {
        CMenuOwner wnd;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED | WS_VISIBLE, 40, 50, 100, 100, nullptr, nullptr));
        wnd.SetFocus();
        // Preset so a keyboard request is visible as a change to (-1,-1).
        wnd.menuAt = CPoint(7, 7);
        for (int vk : c.held)
            UiTestHook::KeyDown(vk);
        UiTestHook::KeyDown(c.key);
        UiTestHook::PumpPending();
        EXPECT_EQ(wnd.menuAt, c.asks ? CPoint(-1, -1) : CPoint(7, 7)) << c.key;
        UiTestHook::KeyUp(c.key);
        for (int vk : c.held)
            UiTestHook::KeyUp(vk);
        // Processes the key-ups before the window goes, so the next case starts with every key up.
        UiTestHook::PumpPending();
        wnd.DestroyWindow();
    }
}

TEST_F(MessageMapTest, DescendantsAreFoundByIdAndLockedTemporariesSurvive)
{
    HWND top = MakeWindow(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND mid = MakeWindow(WS_CHILD, {0, 0, 50, 50}, top, 1);
    HWND deep = MakeWindow(WS_CHILD, {0, 0, 10, 10}, mid, 7);
    // Searches the whole tree, so the grandchild with id 7 is found under mid.
    CWnd* found = CWnd::FromHandle(top)->GetDescendantWindow(7);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_hWnd, deep);
    // TRUE limits the search to direct children, where no id 7 exists.
    EXPECT_EQ(CWnd::FromHandle(top)->GetDescendantWindow(7, TRUE), nullptr);
    // While the maps are locked, DeleteTempMap keeps the temporary objects, so found is still
    // valid.
    AfxLockTempMaps();
    CWnd::DeleteTempMap();
    EXPECT_EQ(found->m_hWnd, deep) << "kept while locked";
    EXPECT_TRUE(AfxUnlockTempMaps());
}
