/*
 * Builds a test harness around an MDI frame. The suite registers menu, tool bar and string
 * resources once and points the configuration folder at the program folder. Each test gets its own
 * application object, and MakeFrame loads a frame and adds command bars to it. The frame's
 * handlers only record what reaches them: command counts per id, and pane, task panel, tab mouse
 * and control notifications, which tests read back. Helpers post keys and mouse presses and then
 * Pump the queue through the thread's PreTranslateMessage, so each input has been handled by the
 * time the helper returns.
 */
#include "ToolkitFixture.h"

#include "platform/core/StringTable.h"
#include "platform/toolkit/XTPControlComboBox.h"
#include "platform/toolkit/XTPDockingPaneManager.h"
#include "platform/toolkit/XTPPopupBar.h"
#include "platform/toolkit/XTPTaskPanel.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// kCount and kChecked are one-id ranges. The kOpen through kExit range also takes in kDeep
// (40006), so choosing Deep counts too. kDisabled and kNoHandler have no command handler here;
// kDisabled has only its update handler.
BEGIN_MESSAGE_MAP(CTestFrame, CXTPMDIFrameWnd)
    ON_COMMAND_RANGE(kCount, kCount, OnCommandRange)
    ON_COMMAND_RANGE(kChecked, kChecked, OnCommandRange)
    ON_COMMAND_RANGE(kOpen, kExit, OnCommandRange)
    ON_COMMAND_RANGE(kFormatFirst, kFormatLast, OnCommandRange)
    ON_UPDATE_COMMAND_UI(kDisabled, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kChecked, OnUpdateChecked)
    ON_MESSAGE(WM_XTP_CREATECONTROL, OnCreateControl)
    ON_MESSAGE(WM_XTP_CREATECOMMANDBAR, OnCreateBar)
    ON_MESSAGE(WM_XTP_DOCKINGPANENOTIFY, OnPaneNotify)
    ON_MESSAGE(WM_XTP_TABCLIENTMOUSE, OnTabMouse)
    ON_MESSAGE(WM_XTP_TASKPANELNOTIFY, OnTaskPanelNotify)
END_MESSAGE_MAP()

LRESULT CTestFrame::OnPaneNotify(WPARAM action, LPARAM lParam)
{
    auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
    // A null pane is noted with id 0, so every notification leaves a note.
    paneNotes.emplace_back(action, pane ? pane->GetID() : 0);
    return 0;
}

LRESULT CTestFrame::OnTaskPanelNotify(WPARAM code, LPARAM lParam)
{
    auto* item = reinterpret_cast<CXTPTaskItem*>(lParam);
    taskNotes.emplace_back(code, item ? item->GetID() : 0);
    return 0;
}

BOOL CTestFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Every notification is recorded as (control id, code) before any answer is given, and each
    // one is reported handled with a result of 1.
    auto* nm = reinterpret_cast<XTPControlNotify*>(lParam);
    notifies.emplace_back(static_cast<UINT>(wParam), nm->hdr.code);
    // The current format, as a formatting view answers the font boxes.
    if (nm->hdr.code == XTPN_COMBOQUERY && nm->pData) {
        auto* format = static_cast<CHARFORMAT*>(nm->pData);
        format->dwMask = CFM_FACE | CFM_SIZE;
        // snprintf cuts a long queryFace to fit szFaceName and always ends it with a terminator.
        std::snprintf(format->szFaceName, sizeof format->szFaceName, "%s", queryFace.c_str());
        format->yHeight = 230;
    }
    *result = 1;
    return TRUE;
}

namespace {

void registerResources()
{
    // Registered once per suite, before any frame is loaded, because MakeFrame loads the menu bar
    // and bars A and B from these ids; bar C is registered but MakeFrame does not add it.
    RegisterMenuResource(kMenu, {
        MenuTemplateItem{0, 0, "&File", {
            MenuTemplateItem{0, kOpen, "&Open", {}},
            MenuTemplateItem{0, kCount, "&Count", {}},
            MenuTemplateItem{MF_SEPARATOR, 0, "", {}},
            MenuTemplateItem{0, 0, "&More", {MenuTemplateItem{0, kDeep, "&Deep", {}}}},
            MenuTemplateItem{0, kExit, "E&xit", {}},
        }},
        MenuTemplateItem{0, 0, "&Edit", {
            MenuTemplateItem{0, kDisabled, "&Disabled", {}},
            MenuTemplateItem{0, kChecked, "C&hecked", {}},
        }},
    });
    RegisterToolBarResource(kToolBarA, ToolBarTemplate{16, 15, {kCount, kDisabled, 0, kChecked}});
    RegisterToolBarResource(kToolBarB, ToolBarTemplate{16, 15, {kNoHandler, kOpen}});
    RegisterToolBarResource(kToolBarC, ToolBarTemplate{16, 15, {kExit}});
    RegisterStringResource(kCount, "Counts\nCount");
}

} // namespace

void ToolkitTest::SetUpTestSuite()
{
    UiTest::SetUpTestSuite();
    // Overwrites any XDG_CONFIG_HOME already set, so settings read or written through that
    // variable go under the program folder.
    setenv("XDG_CONFIG_HOME", ProgramFolder().c_str(), 1);
    registerResources();
}

void ToolkitTest::SetUp()
{
    UiTest::SetUp();
    // A fresh application object per test, so profile and main-window state do not carry over
    // between tests.
    app = new CWinApp("ToolkitTests");
    CXTPPaintManager::SetTheme(1);
}

void ToolkitTest::TearDown()
{
    // The frame goes first because DestroyFrame clears app->m_pMainWnd, which needs the
    // application still alive.
    DestroyFrame();
    delete app;
    app = nullptr;
    UiTest::TearDown();
}

CTestFrame* ToolkitTest::MakeFrame(bool withBars)
{
    // Only one frame exists at a time: any earlier one is destroyed before the new one is made.
    DestroyFrame();
    frame = new CTestFrame;
    if (!frame->LoadFrame(kMenu + 1000)) {
        ADD_FAILURE() << "frame not created";
        // The test is marked failed but goes on; the caller gets nullptr and bars stays null.
        return nullptr;
    }
    app->m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 800, 600);
    frame->ShowWindow(SW_SHOW);
    // Command bars must exist before the menu bar and tool bars are added to them; the pointer is
    // kept for the tests.
    bars = frame->InitCommandBars();
    if (withBars) {
        EXPECT_NE(bars->SetMenu("Menu Bar", kMenu), nullptr);
        CXTPToolBar* a = bars->Add("A", BarTop);
        EXPECT_TRUE(a && a->LoadToolBar(kToolBarA));
        CXTPToolBar* b = bars->Add("B", BarTop);
        EXPECT_TRUE(b && b->LoadToolBar(kToolBarB));
    }
    // Lays out the frame with its new bars, then handles the messages that creation queued, so the
    // frame is ready when returned.
    frame->RecalcLayout();
    Pump();
    return frame;
}

void ToolkitTest::DestroyFrame()
{
    // GetSafeHwnd guards a frame whose window is already gone, so DestroyWindow runs at most once
    // per frame.
    if (frame && frame->GetSafeHwnd())
        frame->DestroyWindow();
    frame = nullptr;
    bars = nullptr;
    if (app)
        app->m_pMainWnd = nullptr;
    // Handles whatever the hook still has pending after the destruction.
    UiTestHook::PumpPending();
}

void ToolkitTest::Pump()
{
    MSG msg;
    // Loops until the queue is empty, so messages posted while dispatching are handled in the same
    // call.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message that the thread's PreTranslateMessage takes is consumed and never translated
        // or dispatched.
        if (AfxGetThread() && AfxGetThread()->PreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ToolkitTest::Idle()
{
    // One idle pass with count 0, then whatever it queued is pumped.
    app->OnIdle(0);
    Pump();
}

void ToolkitTest::Key(UINT message, UINT vk)
{
    // Posted to the frame, not to the focused window, and pumped at once. The lParam is a repeat
    // count of 1; key-up messages also set bits 30 and 31 (key was down, key is being released),
    // as the system does.
    PostMessage(frame->GetSafeHwnd(), message, vk, message == WM_KEYUP || message == WM_SYSKEYUP ? 0xC0000001 : 1);
    Pump();
}

void ToolkitTest::Click(CWnd* wnd, CPoint client)
{
    // UiTestHook takes screen points, so the client point is converted first.
    wnd->ClientToScreen(&client);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, client, MK_LBUTTON);
    // Pumping between press and release lets the press be handled before the release is queued.
    Pump();
    UiTestHook::MouseUp(WM_LBUTTONUP, client);
    Pump();
}

CPoint ToolkitTest::Centre(CXTPCommandBar* bar, CXTPControl* control) const
{
    (void)bar;
    return control->GetRect().CenterPoint();
}

CRect ToolkitTest::MdiClientRect() const
{
    CRect r;
    ::GetWindowRect(frame->m_hWndMDIClient, &r);
    frame->ScreenToClient(&r);
    return r;
}

std::vector<BYTE> ToolkitTest::ProfileBinary(LPCTSTR section, LPCTSTR entry)
{
    BYTE* data = nullptr;
    UINT size = 0;
    // A missing entry gives an empty vector.
    if (!app->GetProfileBinary(section, entry, &data, &size))
        return {};
    std::vector<BYTE> bytes(data, data + size);
    // GetProfileBinary hands back a buffer that the caller frees with delete[]; the bytes are
    // copied out first.
    delete[] data;
    return bytes;
}

BOOL ToolkitTest::SupplyEditDropDown(CreateBarRequest& request)
{
    // Only the &Edit caption gets an answer; for any other caption FALSE says no bar was supplied.
    if (request.strCaption != "&Edit")
        return FALSE;
    // The popup is made on the test's command bars and passed back through request.pCommandBar.
    CXTPPopupBar* popup = CXTPPopupBar::CreatePopupBar(bars);
    popup->SetTearOffPopup("Edit", 1003, 400);
    request.pCommandBar = popup;
    return TRUE;
}
