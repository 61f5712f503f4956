/*
 * Tests the script player that drives UI tests from text lines. Start checks every line up front,
 * refuses the whole script with an error naming a bad line, and otherwise plays the steps while
 * Playing is true. Each played step writes "step: " plus its line to a log file, and "end" closes
 * it. Scripted menu picks go through TrackPopupMenu, which refuses grayed items and sends
 * WM_INITMENUPOPUP to the owner for each popup on the way to the pick. The fixture deletes the log
 * before and after each test.
 */
#include "UiFixture.h"

#include "platform/core/System.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestScript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>


namespace {

class TestScriptTest : public UiTest {
protected:
    // A script's log outlives it: message boxes of later tests in the same run are still added,
    // so a log left by an earlier run is cleared first.
    void SetUp() override
    {
        UiTest::SetUp();
        std::remove(m_log.c_str());
    }
    void TearDown() override
    {
        std::remove(m_log.c_str());
        UiTest::TearDown();
    }

    // Pumps until the script has played every step.
    void PlayToEnd()
    {
        // At most 200 rounds of 10 ms, about two seconds, so a script that never ends fails the
        // test instead of hanging it.
        for (int i = 0; i < 200 && UiTestScript::Playing(); ++i) {
            UiTestHook::PumpPending();
            Sleep(10);
        }
    }

    // Reads the whole log; a missing file gives an empty string.
    std::string Log() const
    {
        std::ifstream in(m_log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Later tests still add to it.
    std::string m_log = ProgramFolder() + "/script-log.txt";
};

TEST_F(TestScriptTest, LinesThatAreNotStepsAreNamed)
{
    const char* bad[] = {"frobnicate", "click view", "drag view 1 2 3", "key ctrl+", "key hyper+q",
                         "wait soon", "click view 1 2 meta", "screenshot", "drop view 1 2", "clock soon", "size dialog 300",
                         "printer Office 2 3", "xclick view 1", "xkey", "xkey hyper+q", "xtype", "xactivate", "xminimize"};
    for (const char* line : bad) {
        std::string error;
        // The bad line follows a valid step, so the whole script is refused rather than played up
        // to it, and the error quotes the line.
        EXPECT_FALSE(UiTestScript::Start({"wait 1", line}, m_log, error)) << line;
        EXPECT_NE(error.find(line), std::string::npos) << error;
        EXPECT_FALSE(UiTestScript::Playing());
    }
}

TEST_F(TestScriptTest, AnswersAreQueuedInStepOrderAndEveryStepIsLogged)
{
    std::string error;
    // The comment and the blank line are not steps and are not logged. Answers are queued as
    // message-box answers in step order, and "file" queues a file-dialog answer.
    ASSERT_TRUE(UiTestScript::Start({"# comment", "", "answer 6", "wait 20", "file /tmp/a.trn", "answer 7"}, m_log, error))
        << error;
    PlayToEnd();
    EXPECT_FALSE(UiTestScript::Playing());
    // No message box ran, so both answers are still waiting.
    EXPECT_EQ(UiTestHook::PendingMessageBoxAnswers(), 2);
    std::string path;
    EXPECT_TRUE(UiTestHook::TakeFileDialogAnswer(path));
    EXPECT_EQ(path, "/tmp/a.trn");
    EXPECT_EQ(Log(), "step: answer 6\nstep: wait 20\nstep: file /tmp/a.trn\nstep: answer 7\nend\n");
}

TEST_F(TestScriptTest, AScriptedPickOfAGrayedItemPicksNothing)
{
    HWND owner = MakeWindow(WS_OVERLAPPED, {0, 0, 10, 10});
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 101, "On");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 102, "Off");
    UiTestHook::QueueMenuPick(102);
    // A pick of the grayed 102 is treated as a dismissal and answers 0; the enabled 101 is
    // returned as chosen.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    UiTestHook::QueueMenuPick(101);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 101);
    DestroyMenu(menu);
}

// An owner that notes every popup it is told of and greys the items 201 and 302 that popup
// holds directly, as an update handler would.
std::vector<std::pair<HMENU, int>> initialised;

LRESULT GreyingOwner(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITMENUPOPUP)
        return DefWindowProc(hwnd, message, wParam, lParam);
    auto menu = reinterpret_cast<HMENU>(wParam);
    // Records each popup with the index its parent item has, taken from the low word of lParam.
    initialised.emplace_back(menu, LOWORD(lParam));
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (GetMenuItemID(menu, i) == 201 || GetMenuItemID(menu, i) == 302)
            EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
    return 0;
}

TEST_F(TestScriptTest, ANestedPopupIsInitialisedBeforeAnItemInItIsPicked)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = GreyingOwner;
    wc.lpszClassName = "TestGreyingOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindowEx(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    m_windows.push_back(owner);
    HMENU menu = CreatePopupMenu(), view = CreatePopupMenu(), inner = CreatePopupMenu();
    AppendMenu(inner, MF_STRING, 301, "Deep");
    AppendMenu(inner, MF_STRING, 302, "Deep grey");
    AppendMenu(view, MF_STRING, 202, "Open");
    AppendMenu(view, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Inner");
    AppendMenu(view, MF_STRING, 201, "Grey");
    AppendMenu(menu, MF_STRING, 101, "Top");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "View");
    struct Case {
        UINT pick;
        BOOL result;
        std::vector<std::pair<HMENU, int>> told;
    };
    // Picking 202 initialises the top menu, then View, which sits at index 2 after Top and the
    // separator. 201 is greyed by the owner during that initialisation, so the pick answers 0.
    // Inner is at index 1 in View, and its 302 is greyed the same way.
    const Case cases[] = {{101, 101, {{menu, 0}}},
                          {202, 202, {{menu, 0}, {view, 2}}},
                          {201, 0, {{menu, 0}, {view, 2}}},
                          {301, 301, {{menu, 0}, {view, 2}, {inner, 1}}},
                          {302, 0, {{menu, 0}, {view, 2}, {inner, 1}}}};
    for (const Case& c : cases) {
        initialised.clear();
        UiTestHook::QueueMenuPick(c.pick);
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), c.result) << c.pick;
        EXPECT_EQ(initialised, c.told) << c.pick;
    }
    // DestroyMenu also destroys the submenus view and inner.
    DestroyMenu(menu);
}

} // namespace
