// The keyboard on a plain menu bar: Alt and F10 select it, Alt and a letter opens an item, the
// arrows and Enter move and open, and the keys that leave it reach no accelerator.
#include "UiFixture.h"

#include "platform/ui/Menu.h"
#include "platform/ui/WindowTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr UINT kNew = 101, kSound = 201, kAbout = 301, kQuitKey = 999;

std::vector<UINT> commands;
std::vector<int> opened; // the bar's items whose drop-downs opened
int menuLoops = 0;
std::vector<std::vector<int>> shown; // at each look, the bar's items drawn highlighted

// A point of each item of the bar below, in client coordinates: the bar lies above the client
// area and its items are as wide as their texts.
constexpr POINT kItemPoints[] = {{5, -17}, {48, -17}, {97, -17}};

std::vector<int> highlightedItems(HWND hwnd)
{
    std::vector<int> items;
    for (int i = 0; i < 3; ++i)
        if (UiTestHook::PixelAt(hwnd, kItemPoints[i]) == GetSysColor(COLOR_HIGHLIGHT))
            items.push_back(i);
    return items;
}

LRESULT menuBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        commands.push_back(LOWORD(wParam));
    if (message == WM_INITMENUPOPUP)
        opened.push_back(LOWORD(lParam));
    if (message == WM_ENTERMENULOOP)
        ++menuLoops;
    if (message == WM_APP)
        shown.push_back(highlightedItems(hwnd));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HMENU makeBar()
{
    HMENU file = CreatePopupMenu(), level = CreatePopupMenu(), help = CreatePopupMenu();
    AppendMenu(file, MF_STRING, kNew, "&New Game");
    AppendMenu(level, MF_STRING, kSound, "Sound");
    AppendMenu(help, MF_STRING, kAbout, "&About...");
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(level), "&Level");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
    return bar;
}

class MenuBarKeysTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        WNDCLASS wc{};
        if (!GetClassInfo(nullptr, "MenuBarOwner", &wc)) {
            wc.lpfnWndProc = menuBarProc;
            wc.lpszClassName = "MenuBarOwner";
            RegisterClass(&wc);
        }
        window = CreateWindowEx(0, "MenuBarOwner", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                                makeBar(), nullptr, nullptr);
        m_windows.push_back(window);
        SetFocus(window);
        const ACCEL escape{FVIRTKEY, VK_ESCAPE, static_cast<WORD>(kQuitKey)};
        accelerators = CreateAcceleratorTable(&escape, 1);
        commands.clear();
        opened.clear();
        menuLoops = 0;
    }
    void TearDown() override
    {
        DestroyAcceleratorTable(accelerators);
        if (HMENU bar = GetMenu(window)) {
            SetMenu(window, nullptr);
            DestroyMenu(bar);
        }
        UiTest::TearDown();
    }

    // Presses and lets go of each key in turn, a key marked "+" held around the next one ("+A":
    // Alt), and "?" a look at the bar; then plays the queue as a program's loop does, accelerators
    // first.
    void Press(const std::vector<std::string>& keys)
    {
        std::vector<int> held;
        for (const std::string& key : keys) {
            if (key == "?") {
                PostMessage(window, WM_APP, 0, 0);
                continue;
            }
            const bool hold = key[0] == '+';
            const int vk = hold ? key[1] == 'A' ? VK_MENU : key[1] : vkOf(key);
            UiTestHook::KeyDown(vk);
            if (hold) {
                held.push_back(vk);
                continue;
            }
            UiTestHook::KeyUp(vk);
            for (auto it = held.rbegin(); it != held.rend(); ++it)
                UiTestHook::KeyUp(*it);
            held.clear();
        }
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!TranslateAccelerator(window, accelerators, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
    }

    static int vkOf(const std::string& key)
    {
        static const std::map<std::string, int> named = {{"Alt", VK_MENU},    {"F10", VK_F10},     {"Esc", VK_ESCAPE},
                                                         {"Left", VK_LEFT},   {"Right", VK_RIGHT}, {"Down", VK_DOWN},
                                                         {"Enter", VK_RETURN}};
        const auto it = named.find(key);
        return it != named.end() ? it->second : key[0];
    }

    HWND window = nullptr;
    HACCEL accelerators = nullptr;
};

TEST_F(MenuBarKeysTest, TheKeysOpenTheBarsDropDownsAndLeavingItReachesNoAccelerator)
{
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        UINT pick; // the command the drop-down that opens ends with; 0 when it is left by Escape
        std::vector<int> opened;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {"F10, Escape", {"F10", "Esc"}, 0, {}, {}},
        {"Alt, Escape", {"Alt", "Esc"}, 0, {}, {}},
        {"Alt+F, left, then Escape", {"+A", "F", "Esc"}, 0, {0}, {}},
        {"Alt+L picks from Level", {"+A", "L"}, kSound, {1}, {kSound}},
        {"Alt+H picks from Help", {"+A", "H"}, kAbout, {2}, {kAbout}},
        {"F10, Right, Down", {"F10", "Right", "Down"}, kSound, {1}, {kSound}},
        {"F10, Left goes round to Help, Enter", {"F10", "Left", "Enter"}, kAbout, {2}, {kAbout}},
        {"F10, a letter", {"F10", "F"}, kNew, {0}, {kNew}},
        {"F10 twice leaves, Escape is the program's", {"F10", "F10", "Esc"}, 0, {}, {kQuitKey}},
        {"Alt with another key is no menu", {"+A", "Z", "Esc"}, 0, {}, {kQuitKey}},
    };
    for (const Case& c : cases) {
        commands.clear();
        opened.clear();
        if (!c.opened.empty())
            UiTestHook::QueueMenuPick(c.pick);
        Press(c.keys);
        EXPECT_EQ(opened, c.opened) << c.name;
        EXPECT_EQ(commands, c.commands) << c.name;
    }
}

// While menu mode lasts the bar shows the item the keys are on; leaving it clears that.
TEST_F(MenuBarKeysTest, TheBarShowsTheItemTheKeysAreOn)
{
    shown.clear();
    Press({"F10", "?", "Right", "?", "Esc", "?"});
    const std::vector<std::vector<int>> expected = {{0}, {1}, {}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(menuLoops, 1);
    EXPECT_TRUE(commands.empty());
}

// A drop-down the keys open really shows, on its first item: the first Enter picks it. Enter goes
// to the shown drop-down once it has had its turn to settle; Escape closes one left without a
// highlight, and the bar after it.
TEST_F(MenuBarKeysTest, TheFirstEnterInAnOpenedDropDownPicksItsFirstItem)
{
    // A drop-down shows only while no script plays, which an earlier test may have left.
    if (!ui::CanAskUser())
        GTEST_SKIP() << "drop-downs take scripted picks here";
    commands.clear();
    int looks = 0;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || (!menu->activeAction() && ++looks < 20))
            return;
        const bool settled = looks < 20;
        const int key = settled ? Qt::Key_Return : Qt::Key_Escape;
        looks = 20;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier), release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
        QApplication::sendEvent(menu, &release);
        // Escape leaves the drop-down for the bar; a second one leaves the bar.
        if (!settled)
            PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    keys.start(10);
    Press({"+A", "H"});
    keys.stop();
    EXPECT_EQ(commands, std::vector<UINT>({kAbout}));
}

} // namespace
