// Resources by id: menus and accelerators of frames, dialog templates, message boxes.
#include "UiFixture.h"

#include "platform/core/StringTable.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditBoxKeys.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#include <string>
#include <vector>

namespace {

// The frame's string, menu and accelerator resources all share the id kFrame. The command ids are
// those the menu, the accelerators and the message map use.
constexpr UINT kFrame = 500, kDialog = 501, kSave = 57603, kClose = 57602, kZoom = 33000;

// Handlers append a word here and each case clears it first, so an empty string means no command
// reached the frame.
std::string ran;

// Maps only kSave and kZoom, so choosing kClose runs nothing here.
class CResourceFrame : public CFrameWnd {
public:
    void OnSave() { ran += "save;"; }
    void OnZoom() { ran += "zoom;"; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CResourceFrame, CFrameWnd)
    ON_COMMAND(kSave, OnSave)
    ON_COMMAND(kZoom, OnZoom)
END_MESSAGE_MAP()

// Presses the keys in order, lets go of them in reverse, and routes what they sent as the
// message loop would, the frame's accelerators first.
void pressAndRoute(CFrameWnd* frame, const std::vector<int>& down)
{
    for (int vk : down)
        UiTestHook::KeyDown(vk);
    for (auto it = down.rbegin(); it != down.rend(); ++it)
        UiTestHook::KeyUp(*it);
    // A nonzero PreTranslateMessage means the frame took the message as an accelerator, so it is
    // neither translated nor dispatched. Every queued message, for any window, is drained.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!frame->PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
}

class ResourcesTest : public UiTest {
protected:
    // Registered once for the whole suite; every test of this fixture loads from these resources.
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        // The frame's title is the part before the newline, "Resource Frame", as the first test
        // checks.
        RegisterStringResource(kFrame, "Resource Frame\nDoc");
        // File holds Save, a separator and Close; View holds Zoom.
        RegisterMenuResource(kFrame, {{0, 0, "&File", {{MF_STRING, kSave, "&Save\tCtrl+S", {}}, {MF_SEPARATOR, 0, "", {}},
                                                         {MF_STRING, kClose, "&Close", {}}}},
                                      {0, 0, "&View", {{MF_STRING, kZoom, "&Zoom", {}}}}});
        // Ctrl+S gives kSave and F2 gives kZoom, both as virtual keys.
        RegisterAcceleratorResource(kFrame, {{FVIRTKEY | FCONTROL, 'S', kSave}, {FVIRTKEY, VK_F2, kZoom}});
        DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 100;
        t.cy = 40;
        t.caption = "Settings";
        // OK is visible and a tab stop. The second item names a class that does not exist. Later
        // is a tab stop but not visible.
        t.items = {{"button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP, 0, 10, 20, 40, 14},
                   {"NoSuchControl", "name", 1001, WS_VISIBLE, 0, 4, 4, 60, 8},
                   {"button", "Later", 1002, WS_TABSTOP, 0, 60, 20, 40, 14}};
        RegisterDialogResource(kDialog, t);
    }
};

} // namespace

TEST_F(ResourcesTest, FramesTakeTitleMenuAndAcceleratorsFromTheirResource)
{
    auto* frame = new CResourceFrame;
    ASSERT_TRUE(frame->LoadFrame(kFrame, WS_OVERLAPPEDWINDOW));
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, "Resource Frame");
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    CMenu* file = menu->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 3u);
    EXPECT_EQ(file->GetMenuItemID(0), kSave);
    // The separator at position 1 has id 0.
    EXPECT_EQ(file->GetMenuItemID(1), 0u);
    CString text;
    file->GetMenuString(kClose, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Close");

    frame->ShowWindow(SW_SHOW);
    frame->SetFocus();
    struct Case {
        std::vector<int> down;
        const char* expected;
    };
    // An accelerator fires only with its own modifiers: S without Ctrl, and F2 with Shift, run
    // nothing.
    const Case cases[] = {{{VK_CONTROL, 'S'}, "save;"}, {{VK_F2}, "zoom;"}, {{'S'}, ""}, {{VK_SHIFT, VK_F2}, ""}};
    for (const Case& c : cases) {
        ran.clear();
        pressAndRoute(frame, c.down);
        EXPECT_EQ(ran, c.expected);
    }
    frame->DestroyWindow();
}

namespace {

// A control that claims F2 for itself (or, blanket, every key as a dialog control may) and
// notes the keys that reach it.
class CKeyClaimer : public CWnd {
public:
    bool blanket = false;
    UINT OnGetDlgCode()
    {
        // The query's lParam gives the key message it is about, which can be null. The control
        // asks for that message when it is F2, or for every query when blanket is set.
        const MSG* key = KeyOfDialogCode(GetCurrentMessage()->lParam);
        return blanket || (key && key->wParam == VK_F2) ? DLGC_WANTMESSAGE : 0;
    }
    void OnKeyDown(UINT key, UINT, UINT)
    {
        // Only F2 and S are noted, so the Ctrl key going down adds nothing.
        if (key == VK_F2 || key == 'S')
            ran += "control;";
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyClaimer, CWnd)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

} // namespace

TEST_F(ResourcesTest, AcceleratorsLeaveAClaimedKeyToTheFocusedControlAndAModalWindowsKeysAlone)
{
    auto* frame = new CResourceFrame;
    ASSERT_TRUE(frame->LoadFrame(kFrame, WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOW);
    CKeyClaimer claimer;
    ASSERT_TRUE(claimer.Create(PlainClass(), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), frame, 1));
    struct Case {
        bool blanket;
        bool enabled;
        std::vector<int> down;
        const char* expected;
    };
    // A control that claims F2 gets it instead of the Zoom accelerator, but a blanket claim does
    // not stop the accelerators. With the frame disabled, as under a modal window, no accelerator
    // fires and both keys reach the control.
    const Case cases[] = {
        {false, true, {VK_F2}, "control;"},         {false, true, {VK_CONTROL, 'S'}, "save;"},
        {true, true, {VK_F2}, "zoom;"},             {true, true, {VK_CONTROL, 'S'}, "save;"},
        {false, false, {VK_CONTROL, 'S'}, "control;"}, {false, false, {VK_F2}, "control;"},
    };
    for (const Case& c : cases) {
        ran.clear();
        claimer.blanket = c.blanket;
        // A disabled frame stands for one under a modal window; it is enabled again before it is
        // destroyed.
        frame->EnableWindow(c.enabled);
        claimer.SetFocus();
        pressAndRoute(frame, c.down);
        EXPECT_EQ(ran, c.expected) << c.blanket << c.enabled << c.down.back();
    }
    frame->EnableWindow(TRUE);
    frame->DestroyWindow();
}

TEST_F(ResourcesTest, PopupMenusReturnTheScriptedChoice)
{
    HWND owner = MakeWindow(WS_OVERLAPPED, {0, 0, 10, 10});
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(kFrame));
    ASSERT_NE(menu, nullptr);
    // The queued pick stands in for the user's choice in the next TrackPopupMenu; a pick of 0
    // dismisses the menu, which then answers 0.
    UiTestHook::QueueMenuPick(kZoom);
    // Submenu 1 is View, which holds kZoom.
    EXPECT_EQ(TrackPopupMenu(GetSubMenu(menu, 1), TPM_RETURNCMD, 0, 0, 0, owner, nullptr), static_cast<BOOL>(kZoom));
    UiTestHook::QueueMenuPick(0);
    EXPECT_EQ(TrackPopupMenu(GetSubMenu(menu, 1), TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0) << "dismissed";
    // An id with no registered menu loads nothing.
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(9999)), nullptr);
    DestroyMenu(menu);
    EXPECT_FALSE(IsMenu(menu));
}

TEST_F(ResourcesTest, DialogsCreateTheirItemsInDialogUnits)
{
    class CModeless : public CDialog {
    public:
        void PostNcDestroy() override {}
    } dialog;
    ASSERT_TRUE(dialog.Create(kDialog));
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "Settings");
    CWnd* ok = dialog.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    CRect r;
    ok->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    // OK sits at (10, 20) with size 40 x 14 in dialog units, so its right edge is 50 and its
    // bottom 34, each converted to pixels.
    EXPECT_EQ(r, CRect(DialogUnitsToPixelsX(10), DialogUnitsToPixelsY(20), DialogUnitsToPixelsX(50), DialogUnitsToPixelsY(34)));
    EXPECT_NE(dialog.GetDlgItem(1001), nullptr) << "an unknown control class still gets a window";
    EXPECT_TRUE(ok->GetStyle() & WS_VISIBLE);
    CWnd* later = dialog.GetDlgItem(1002);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->GetStyle() & WS_VISIBLE) << "an item without WS_VISIBLE stays hidden";
    // The hidden Later is skipped, so the only tab stop after OK is OK itself.
    EXPECT_EQ(dialog.GetNextDlgTabItem(ok), ok) << "and out of the tab order";
    later->ShowWindow(SW_SHOW);
    EXPECT_EQ(dialog.GetNextDlgTabItem(ok), later) << "until its dialog shows it";
    dialog.DestroyWindow();
}

TEST_F(ResourcesTest, MessageBoxesTakeScriptedAnswersAndRecordTheirStyle)
{
    struct Case {
        UINT type;
        int answer;
    };
    // Each call returns the queued answer, and the style passed is recorded unchanged.
    const Case cases[] = {{MB_YESNOCANCEL | MB_ICONQUESTION, IDNO}, {MB_OKCANCEL, IDCANCEL}, {MB_OK | MB_ICONERROR, IDOK}};
    for (const Case& c : cases) {
        UiTestHook::QueueMessageBoxAnswer(c.answer);
        EXPECT_EQ(AfxMessageBox("Question?", c.type), c.answer);
        EXPECT_EQ(UiTestHook::LastMessageBoxStyle(), c.type);
    }
    RegisterStringResource(502, "From the string table");
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // Given an id, the text comes from the string table.
    AfxMessageBox(502u);
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "From the string table");
    // Three boxes from the loop and one from the string table.
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 4);
    EXPECT_EQ(UiTestHook::PendingMessageBoxAnswers(), 0);
}

TEST_F(ResourcesTest, TheMenuBarTakesItsBandAndOpensThePopupOfTheClickedItem)
{
    auto* frame = new CResourceFrame;
    ASSERT_TRUE(frame->LoadFrame(kFrame, WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOW);
    CRect window, client;
    frame->GetWindowRect(&window);
    frame->GetClientRect(&client);
    // The whole difference between window and client height is the menu bar's band.
    EXPECT_EQ(window.Height() - client.Height(), 19);
    // Ten pixels down lies inside the 19-pixel bar.
    POINT onView{window.left + 50, window.top + 10};
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(onView.x), static_cast<WORD>(onView.y))), HTMENU);
    struct Case {
        int x; // within the bar
        UINT pick;
        const char* expected;
    };
    // x 10 lies over File and x 60 over View. The pick must be an item of the popup that opens,
    // and a pick of 0 dismisses it, so nothing runs.
    const Case cases[] = {{10, kSave, "save;"}, {60, kZoom, "zoom;"}, {10, 0, ""}};
    for (const Case& c : cases) {
        ran.clear();
        UiTestHook::QueueMenuPick(c.pick);
        POINT at{window.left + c.x, window.top + 10};
        UiTestHook::MouseDown(WM_LBUTTONDOWN, at, MK_LBUTTON);
        UiTestHook::MouseUp(WM_LBUTTONUP, at);
        UiTestHook::PumpPending();
        EXPECT_EQ(ran, c.expected) << c.x;
        EXPECT_EQ(UiTestHook::PendingMessageBoxAnswers(), 0);
    }
    // Removing the menu gives its band back to the client area.
    frame->SetMenu(nullptr);
    frame->GetClientRect(&client);
    EXPECT_EQ(window.Height(), client.Height());
    frame->DestroyWindow();
}

TEST_F(ResourcesTest, TabMovesTheFocusThroughTheTabStopsOfADialog)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE;
    t.cx = 100;
    t.cy = 60;
    // The static 11 is not a tab stop, so Tab moves among 10, 12 and 13 only.
    t.items = {{"edit", "", 10, WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 50, 10},
               {"static", "label", 11, WS_VISIBLE, 0, 0, 12, 50, 10},
               {"edit", "", 12, WS_VISIBLE | WS_TABSTOP, 0, 0, 24, 50, 10},
               {"button", "OK", 13, WS_VISIBLE | WS_TABSTOP, 0, 0, 36, 50, 10}};
    class CModeless : public CDialog {
    public:
        void PostNcDestroy() override {}
    } dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t));
    ::SetFocus(dialog.GetDlgItem(10)->m_hWnd);
    struct Case {
        bool shift;
        int expected;
    };
    // From 10, Tab goes to 12, then 13, then wraps to 10. From there Shift+Tab wraps back to 13,
    // then goes to 12.
    const Case cases[] = {{false, 12}, {false, 13}, {false, 10}, {true, 13}, {true, 12}};
    for (const Case& c : cases) {
        // Built by hand for the focused control. The dialog takes Tab as navigation, so
        // PreTranslateMessage answers true.
        MSG msg{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        // Shift is pressed through the hook and pumped so that its state is seen when Tab is
        // handled, and it is released the same way afterwards.
        if (c.shift)
            UiTestHook::KeyDown(VK_SHIFT);
        UiTestHook::PumpPending();
        EXPECT_TRUE(dialog.PreTranslateMessage(&msg));
        if (c.shift) {
            UiTestHook::KeyUp(VK_SHIFT);
            UiTestHook::PumpPending();
        }
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.expected);
    }
    dialog.DestroyWindow();
}
