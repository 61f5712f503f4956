// The queue: posting, filters, quit, translation, key state and routed input.
#include "UiFixture.h"

#include "platform/ui/ControlTypes.h"
#include "platform/ui/WindowTable.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keyboard, character and mouse messages recordProc has seen, in arrival order; each test clears
// it before it looks.
std::vector<MSG> received;

LRESULT recordProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Covers every message numbered from WM_KEYDOWN through WM_MBUTTONDBLCLK; time and point are
    // stored as zero.
    if (message >= WM_KEYDOWN && message <= WM_MBUTTONDBLCLK)
        received.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
    if (message == WM_USER + 1)
        return static_cast<LRESULT>(wParam * 2);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Only WM_CHAR values are collected; system characters typed with Alt are left out.
std::vector<WPARAM> charsReceived()
{
    std::vector<WPARAM> chars;
    for (const MSG& m : received)
        if (m.message == WM_CHAR)
            chars.push_back(m.wParam);
    return chars;
}

class MessagesTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        WNDCLASS wc{};
        // Registration outlives each test, so the class is registered only once and then reused;
        // CS_DBLCLKS makes second presses arrive as double clicks.
        if (!GetClassInfo(nullptr, "Recorder", &wc)) {
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = recordProc;
            wc.lpszClassName = "Recorder";
            RegisterClass(&wc);
        }
        window = CreateWindowEx(0, "Recorder", "", WS_OVERLAPPED | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr,
                                nullptr, nullptr);
        m_windows.push_back(window);
        // Drains what creation queued and empties the log, so tests see only their own input.
        UiTestHook::PumpPending();
        received.clear();
    }
    HWND window = nullptr;
};

} // namespace

TEST_F(MessagesTest, PostedMessagesComeInOrderAndFiltersSelect)
{
    PostMessage(window, WM_USER + 1, 1, 0);
    PostMessage(window, WM_APP + 5, 2, 0);
    PostMessage(window, WM_USER + 2, 3, 0);
    MSG msg;
    // The range filter picks the second posted message ahead of the older WM_USER ones;
    // PM_NOREMOVE leaves it in the queue.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_APP, WM_APP + 10, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_APP, WM_APP + 10, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_APP, WM_APP + 10, PM_REMOVE));
    HWND other = MakeWindow(WS_OVERLAPPED, {0, 0, 10, 10});
    // Filtering by another window sees none of this window's messages.
    EXPECT_FALSE(PeekMessage(&msg, other, 0, 0, PM_NOREMOVE));
    // The oldest remaining message for the window comes out first, wParam 1.
    ASSERT_TRUE(GetMessage(&msg, window, 0, 0));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(GetMessage(&msg, nullptr, WM_USER, WM_USER + 10));
    EXPECT_EQ(msg.wParam, 3u);
    // Sent messages bypass the queue and go straight to recordProc.
    EXPECT_EQ(SendMessage(window, WM_USER + 1, 21, 0), 42);
}

TEST_F(MessagesTest, QuitComesAfterPostedMessagesWithItsCode)
{
    PostQuitMessage(9);
    PostMessage(window, WM_USER, 0, 0);
    MSG msg;
    // Although posted first, the quit comes out only after the queue's other message.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    // GetMessage returns FALSE for WM_QUIT and carries PostQuitMessage's code in wParam.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 9u);
    // Once retrieved, the quit is not delivered again.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// The characters of the desktop's US keyboard: with Ctrl a letter and a few other keys give a
// control character (Ctrl+Enter the line feed editors take as a line break), the others none;
// with Alt the character comes as a system character; Ctrl with Alt types nothing.
TEST_F(MessagesTest, TranslateMakesCharactersFromKeys)
{
    struct Case {
        int vk;
        bool shift, control, alt;
        int ch; // 0: no character
    };
    const Case cases[] = {
        {'A', false, false, false, 'a'},        {'A', true, false, false, 'A'},
        {'1', true, false, false, '!'},         {0xBE, false, false, false, '.'},
        {VK_SPACE, true, false, false, ' '},    {VK_LEFT, false, false, false, 0},
        {VK_RETURN, false, false, false, '\r'}, {VK_RETURN, true, false, false, '\r'},
        {VK_BACK, false, false, false, '\b'},   {VK_TAB, false, false, false, '\t'},
        {'C', false, true, false, 3},           {'C', true, true, false, 3},
        {VK_RETURN, false, true, false, '\n'},  {VK_BACK, false, true, false, 0x7F},
        {VK_SPACE, false, true, false, ' '},    {0xDB, false, true, false, 0x1B},
        {0xDC, false, true, false, 0x1C},       {0xDD, false, true, false, 0x1D},
        {'6', false, true, false, 0},           {'6', true, true, false, 0x1E},
        {0xBD, false, true, false, 0},          {0xBD, true, true, false, 0x1F},
        {VK_TAB, false, true, false, 0},        {'1', false, true, false, 0},
        {0xBE, false, true, false, 0},          {'F', false, false, true, 'f'},
        {'A', false, true, true, 0},
    };
    SetFocus(window);
    for (const Case& c : cases) {
        // Zero marks an absent modifier; it is skipped on both press and release.
        const std::vector<int> held = {c.shift ? VK_SHIFT : 0, c.control ? VK_CONTROL : 0, c.alt ? VK_MENU : 0};
        for (int vk : held)
            if (vk)
                UiTestHook::KeyDown(vk);
        UiTestHook::KeyDown(c.vk);
        UiTestHook::KeyUp(c.vk);
        // Cleared after the keys are queued, so only what this pump dispatches is counted.
        received.clear();
        UiTestHook::PumpPending();
        int ch = 0;
        for (const MSG& m : received)
            if (m.message == (c.alt ? WM_SYSCHAR : WM_CHAR))
                ch = static_cast<int>(m.wParam);
        EXPECT_EQ(ch, c.ch) << "key " << c.vk << (c.shift ? " shift" : "") << (c.control ? " ctrl" : "")
                            << (c.alt ? " alt" : "");
        // Modifiers are released in the reverse order of pressing, and the pump below dispatches
        // those releases before the next case.
        for (auto vk = held.rbegin(); vk != held.rend(); ++vk)
            if (*vk)
                UiTestHook::KeyUp(*vk);
        UiTestHook::PumpPending();
    }
}

// A key of the display becomes the desktop's virtual key: the keypad's keys are keys of their
// own (its plus types a plus, its centre key without Num Lock is Clear), and the character comes
// from that key.
TEST_F(MessagesTest, DisplayKeysBecomeTheDesktopsKeys)
{
    struct Case {
        int qtKey;
        bool keypad, shift, control;
        int vk;
        int ch;
    };
    const Case cases[] = {
        {Qt::Key_Plus, true, false, false, VK_ADD, '+'},     {Qt::Key_Plus, false, true, false, 0xBB, '+'},
        {Qt::Key_Equal, false, false, false, 0xBB, '='},     {Qt::Key_Asterisk, true, false, false, VK_MULTIPLY, '*'},
        {Qt::Key_Minus, true, false, false, VK_SUBTRACT, '-'}, {Qt::Key_Slash, true, false, false, VK_DIVIDE, '/'},
        {Qt::Key_Period, true, false, false, VK_DECIMAL, '.'}, {Qt::Key_5, true, false, false, VK_NUMPAD0 + 5, '5'},
        {Qt::Key_5, false, false, false, '5', '5'},          {Qt::Key_Clear, true, false, false, 0x0C, 0},
        {Qt::Key_Home, true, false, false, VK_HOME, 0},      {Qt::Key_Enter, true, false, true, VK_RETURN, '\n'},
        {Qt::Key_Return, false, false, true, VK_RETURN, '\n'}, {Qt::Key_Backspace, false, false, true, VK_BACK, 0x7F},
        {Qt::Key_BracketLeft, false, false, true, 0xDB, 0x1B},
    };
    for (const Case& c : cases) {
        // The keypad flag picks the key: Qt's plus becomes VK_ADD on the keypad but 0xBB
        // elsewhere.
        const int vk = ui::VirtualKey(c.qtKey, c.keypad);
        EXPECT_EQ(vk, c.vk) << std::hex << c.qtKey;
        // The character comes only from the virtual key and the given shift and control flags, so
        // the non-keypad plus needs shift set to type '+'.
        EXPECT_EQ(ui::CharFromKey(vk, c.shift, false, c.control, false), c.ch) << std::hex << c.qtKey;
    }
}

// A desktop dialog or another program's window took a modifier's release: the display's next
// input, or the focus coming back, tells the key state that it is up, and a letter typed then is
// no shortcut. The modifiers an input tells take effect at its turn in the queue.
TEST_F(MessagesTest, AModifierLetGoOutsideTheProgramIsUpWithTheDisplaysNextInput)
{
    struct Case {
        const char* name;
        int held;
        std::function<void()> input;
        std::vector<WPARAM> chars; // typed by the input
    };
    const Case cases[] = {
        {"a key", VK_CONTROL, [] { ui::RouteKey(WM_KEYDOWN, 'N', 1, 0); }, {'n'}},
        {"a pointer move", VK_MENU, [] { ui::RouteMouse(nullptr, WM_MOUSEMOVE, POINT{150, 150}, 0, 0); }, {}},
        {"the focus coming back", VK_SHIFT, [] { ui::FollowDisplayModifiers(0); }, {}},
    };
    SetFocus(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pump makes the queued key state show the modifier as down before the input runs.
        UiTestHook::KeyDown(c.held);
        UiTestHook::PumpPending();
        ASSERT_LT(GetKeyState(c.held), 0);
        received.clear();
        c.input();
        // The input marks the modifier up at once in the asynchronous state, even before anything
        // is pumped.
        EXPECT_GE(GetAsyncKeyState(c.held), 0);
        UiTestHook::PumpPending();
        // The queued state follows only once the input's turn comes.
        EXPECT_GE(GetKeyState(c.held), 0);
        // The routed 'N' carries no modifiers, so it types a plain 'n' and not a control
        // character.
        EXPECT_EQ(charsReceived(), c.chars);
        UiTestHook::KeyUp(c.held);
        UiTestHook::PumpPending();
    }
    // The modifiers each input tells hold from its turn in the queue on: a shortcut typed quickly,
    // all of it queued before the program looks, is still a shortcut.
    ui::RouteKey(WM_KEYDOWN, VK_CONTROL, 1, MK_CONTROL);
    ui::RouteKey(WM_KEYDOWN, 'S', 1, MK_CONTROL);
    // Key-up lParam with the transition and previous-state bits set and a repeat count of 1.
    ui::RouteKey(WM_KEYUP, 'S', static_cast<LPARAM>(0xC0000001u), MK_CONTROL);
    ui::RouteKey(WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC0000001u), 0);
    received.clear();
    UiTestHook::PumpPending();
    // Ctrl still counts as down at the 'S' key's turn, so translation gives 0x13.
    EXPECT_EQ(charsReceived(), std::vector<WPARAM>{0x13});
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(MessagesTest, KeyStateFollowsRetrievalAndAsyncStateFollowsInput)
{
    SetFocus(window);
    UiTestHook::KeyDown(VK_CONTROL);
    // The asynchronous state changes as soon as the input happens, but GetKeyState waits until a
    // message is retrieved.
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    UiTestHook::KeyUp(VK_CONTROL);
    UiTestHook::PumpPending();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    // Bit 0 holds the toggle; pressing and releasing Caps Lock flips it.
    SHORT toggled = GetKeyState(VK_CAPITAL) & 1;
    UiTestHook::KeyDown(VK_CAPITAL);
    UiTestHook::KeyUp(VK_CAPITAL);
    UiTestHook::PumpPending();
    EXPECT_NE(GetKeyState(VK_CAPITAL) & 1, toggled);
}

TEST_F(MessagesTest, RegisteredMessagesAreSharedByName)
{
    UINT a = RegisterWindowMessage("Vantrel.Test.Message");
    // Registered ids fall in the range starting at 0xC000.
    EXPECT_GE(a, 0xC000u);
    // Names match without regard to case, so any casing yields the same id.
    EXPECT_EQ(RegisterWindowMessage("vantrel.test.MESSAGE"), a);
    EXPECT_NE(RegisterWindowMessage("Another"), a);
    // An empty name registers nothing and gives 0.
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(MessagesTest, MouseInputGoesToTheWindowUnderThePointerInClientCoordinates)
{
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 20, 110, 120}, window);
    POINT origin{0, 0};
    ClientToScreen(child, &origin);
    // Five and six pixels into the child's client area, so lParam carries (5,6).
    UiTestHook::MouseDown(WM_LBUTTONDOWN, POINT{origin.x + 5, origin.y + 6}, MK_LBUTTON);
    UiTestHook::MouseDown(WM_LBUTTONDBLCLK, POINT{origin.x + 5, origin.y + 6}, MK_LBUTTON);
    // One pixel left of the client origin lands on the child's border and arrives as
    // WM_NCLBUTTONDOWN with HTBORDER.
    UiTestHook::MouseDown(WM_LBUTTONDOWN, POINT{origin.x - 1, origin.y + 6}, MK_LBUTTON);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.hwnd, child);
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(msg.lParam), 6);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_LBUTTONDBLCLK) << "the plain class takes double clicks";
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_NCLBUTTONDOWN);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(HTBORDER));
    POINT pos{};
    // Both the cursor and the message position follow the last press, which was on the border.
    GetCursorPos(&pos);
    EXPECT_EQ(pos.x, origin.x - 1);
    DWORD packed = GetMessagePos();
    EXPECT_EQ(GET_X_LPARAM(packed), origin.x - 1);
}

// Labels and group boxes answer HTTRANSPARENT: the press goes on to the window beneath, in
// that window's client coordinates.
TEST_F(MessagesTest, APressOnATransparentControlGoesToTheWindowBeneath)
{
    struct Case {
        const char* name;
        LPCSTR cls;
        DWORD style;
        bool overSibling;
        const char* receiver; // "control", "sibling" or "parent"
    } const cases[] = {
        {"label over a window", WC_STATIC, SS_LEFT, true, "sibling"},
        {"label", WC_STATIC, SS_LEFT, false, "parent"},
        {"notifying label", WC_STATIC, SS_NOTIFY, false, "control"},
        {"group box over a window", WC_BUTTON, BS_GROUPBOX, true, "sibling"},
        {"push button", WC_BUTTON, BS_PUSHBUTTON, false, "control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sibling spans (20,30)-(120,90) and the control (10,20)-(110,80), so the press at
        // (40,50) falls inside both.
        HWND sibling = c.overSibling ? MakeWindow(WS_CHILD | WS_VISIBLE, {20, 30, 120, 90}, window) : nullptr;
        HWND control = CreateWindowEx(0, c.cls, "x", WS_CHILD | WS_VISIBLE | c.style, 10, 20, 100, 60, window, nullptr,
                                      nullptr, nullptr);
        m_windows.push_back(control);
        POINT at{40, 50};
        ClientToScreen(window, &at);
        UiTestHook::MouseDown(WM_LBUTTONDOWN, at, MK_LBUTTON);
        MSG msg;
        // The range holds both non-client and client mouse messages, so whichever one the press
        // became is caught.
        ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_NCMOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE));
        const std::string receiver = msg.hwnd == control ? "control" : msg.hwnd == sibling ? "sibling"
                                     : msg.hwnd == window                                  ? "parent"
                                                                                           : "another window";
        EXPECT_EQ(receiver, c.receiver);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_LBUTTONDOWN));
        POINT client = at;
        ScreenToClient(msg.hwnd, &client);
        // The coordinates are in the receiving window's own client space, whichever window that
        // turned out to be.
        EXPECT_EQ(GET_X_LPARAM(msg.lParam), client.x);
        EXPECT_EQ(GET_Y_LPARAM(msg.lParam), client.y);
        // Each case removes its windows and pumps, so leftovers cannot catch the next press.
        DestroyWindow(control);
        if (sibling)
            DestroyWindow(sibling);
        UiTestHook::PumpPending();
    }
}

TEST_F(MessagesTest, CaptureTakesMouseInputAnywhere)
{
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, window);
    SetCapture(child);
    // The point (5,5) on screen lies outside the child, yet capture delivers it there, with client
    // coordinates that can be negative.
    UiTestHook::MouseMove(POINT{5, 5}, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.hwnd, child);
    POINT origin{0, 0};
    ClientToScreen(child, &origin);
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 5 - origin.x);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MessagesTest, DisabledWindowsGetNoMouseInput)
{
    EnableWindow(window, FALSE);
    POINT inside{150, 150};
    UiTestHook::MouseDown(WM_LBUTTONDOWN, inside, MK_LBUTTON);
    MSG msg;
    // Nothing is queued for the disabled window, not even a move.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_NOREMOVE));
    EnableWindow(window, TRUE);
}

TEST_F(MessagesTest, FocusAndActivationSendTheirMessages)
{
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, window);
    HWND other = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 10, 10});
    // Focusing a child also activates its top-level window.
    SetFocus(child);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(GetActiveWindow(), window);
    SetActiveWindow(other);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), other);
    DestroyWindow(other);
    // Destroying the active window leaves no window with the focus.
    EXPECT_EQ(GetFocus(), nullptr);
}

// A window active again gives the focus back to the child that had it last, while that child
// can still take it, and takes it itself otherwise; so does an owner whose pop-up closes.
TEST_F(MessagesTest, AWindowActiveAgainGivesTheFocusBackToTheChildThatHadIt)
{
    struct Case {
        const char* name;
        std::function<void(HWND child)> meanwhile;
        bool back;
    };
    const Case cases[] = {
        {"left alone", [](HWND) {}, true},
        {"hidden", [](HWND child) { ShowWindow(child, SW_HIDE); }, false},
        {"disabled", [](HWND child) { EnableWindow(child, FALSE); }, false},
        {"destroyed", [](HWND child) { DestroyWindow(child); }, false},
    };
    for (const Case& c : cases) {
        // A focusable child made first, so the failing cases show the focus going to the window
        // itself rather than on to this child.
        MakeWindow(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 10, 10}, window);
        HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, {20, 0, 30, 10}, window);
        // Windows from earlier cases stay, so each case adds new ones.
        HWND other = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 10, 10});
        SetFocus(child);
        SetActiveWindow(other);
        ASSERT_EQ(GetFocus(), other) << c.name;
        c.meanwhile(child);
        SetActiveWindow(window);
        EXPECT_EQ(GetFocus(), c.back ? child : window) << c.name;
        DestroyWindow(other);
    }
    // As a modal dialog does: the owner is disabled, which takes the focus away, while its
    // pop-up is up; the pop-up's going hands the activation back.
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, {40, 0, 50, 10}, window);
    SetFocus(child);
    // Disabling the owner takes the focus from its child; the pop-up it owns is activated in its
    // place.
    EnableWindow(window, FALSE);
    HWND popup = MakeWindow(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, window);
    SetActiveWindow(popup);
    EnableWindow(window, TRUE);
    // When the pop-up goes, the activation returns to the owner and the focus to the child it last
    // held.
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), child);
}

// Log filled by activationProc; the test clears it before each step it checks.
std::vector<std::string> activations;

// Notes "<text> activate <state>" and "<text> app <active>".
LRESULT activationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    char text[16] = "";
    // The short window names fit the 16-byte buffer; the low word is the activation state for
    // WM_ACTIVATE and the flag for WM_ACTIVATEAPP.
    if (message == WM_ACTIVATE || message == WM_ACTIVATEAPP) {
        GetWindowText(hwnd, text, sizeof text);
        activations.push_back(std::string(text) + (message == WM_ACTIVATE ? " activate " : " app ") +
                              std::to_string(LOWORD(wParam)));
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Checks for an entry anywhere in the log, for messages whose order is not fixed.
bool noted(const std::string& text) { return std::find(activations.begin(), activations.end(), text) != activations.end(); }

// The display's focus leaving for another program deactivates the program, and its coming back
// activates it again; a window disabled by its modal dialog hands the activation on to that.
TEST_F(MessagesTest, FocusLeavingForAnotherProgramDeactivatesAndItsComingBackActivates)
{
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, "ActivationRecorder", &wc)) {
        wc.lpfnWndProc = activationProc;
        wc.lpszClassName = "ActivationRecorder";
        RegisterClass(&wc);
    }
    // Each window goes into m_windows so the fixture tears it down.
    auto make = [this](const char* text, DWORD style, HWND owner) {
        HWND h = CreateWindowEx(0, "ActivationRecorder", text, style | WS_VISIBLE, 0, 0, 50, 50, owner, nullptr, nullptr,
                                nullptr);
        m_windows.push_back(h);
        return h;
    };
    HWND main = make("main", WS_OVERLAPPEDWINDOW, nullptr);
    HWND dialog = make("dialog", WS_POPUP | WS_CAPTION, main);
    SetActiveWindow(main);
    activations.clear();

    ui::DeactivateFromDisplay();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    ASSERT_FALSE(activations.empty());
    // The active window's deactivation comes first, before the program-wide notices that each
    // top-level window receives.
    EXPECT_EQ(activations.front(), "main activate 0");
    EXPECT_TRUE(noted("main app 0") && noted("dialog app 0"));

    activations.clear();
    ui::ActivateFromDisplay(main);
    EXPECT_EQ(GetActiveWindow(), main);
    ASSERT_FALSE(activations.empty());
    EXPECT_TRUE(noted("main app 1") && noted("dialog app 1"));
    // The app notices come first, and main's own activation ends the log.
    EXPECT_EQ(activations.back(), "main activate 1") << "the program is told first";

    EnableWindow(main, FALSE);
    ui::DeactivateFromDisplay();
    ui::ActivateFromDisplay(main);
    // With main disabled, the activation goes on to the dialog it owns.
    EXPECT_EQ(GetActiveWindow(), dialog);

    // A dialog that opened a modal one of its own hands the activation on to that one.
    HWND inner = make("inner", WS_POPUP | WS_CAPTION, dialog);
    EnableWindow(dialog, FALSE);
    ui::DeactivateFromDisplay();
    ui::ActivateFromDisplay(main);
    // The chain is followed down: disabled main, disabled dialog, to the enabled inner one.
    EXPECT_EQ(GetActiveWindow(), inner);
    EnableWindow(dialog, TRUE);
    EnableWindow(main, TRUE);
}

TEST_F(MessagesTest, PostingFromAnotherThreadWakesAWaitingLoop)
{
    std::thread poster([this] {
        // The delay makes the main thread block in GetMessage before the post arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PostMessage(window, WM_USER + 6, 11, 0);
    });
    MSG msg;
    bool got = false;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Other messages may arrive first; only the poster's WM_USER + 6 with wParam 11 ends the loop.
    while (!got && std::chrono::steady_clock::now() < until)
        if (GetMessage(&msg, nullptr, 0, 0) && msg.message == WM_USER + 6)
            got = msg.wParam == 11;
    // The thread is joined before the check, so it never outlives the window.
    poster.join();
    EXPECT_TRUE(got);
}

TEST_F(MessagesTest, TheClassCursorIsSetWhenTheMouseMovesInTheClientArea)
{
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, "CrossCursor", &wc)) {
        // DefWindowProc handles the cursor request by setting the class cursor.
        wc.lpfnWndProc = DefWindowProc;
        wc.hCursor = LoadCursor(nullptr, IDC_CROSS);
        wc.lpszClassName = "CrossCursor";
        RegisterClass(&wc);
    }
    HWND cross = CreateWindowEx(0, "CrossCursor", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, window, nullptr, nullptr, nullptr);
    m_windows.push_back(cross);
    // Sets the arrow first, so a change to the cross can only come from the move.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    POINT at{10, 10};
    ClientToScreen(cross, &at);
    UiTestHook::MouseMove(at, 0);
    UiTestHook::PumpPending();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
}
