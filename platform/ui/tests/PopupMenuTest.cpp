// A context menu shown on the display: the program's windows keep painting while it shows, and
// its keys, commands and answer stay those of a menu.
#include "UiFixture.h"

#include "platform/ui/Menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <vector>

// Named, as the unity batches join test files.
namespace popup_menu {

constexpr UINT kOpen = 501, kClose = 502;
constexpr POINT kInside{10, 10};

COLORREF shade = RGB(255, 0, 0);

LRESULT shadedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(shade);
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

class PopupMenuTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        WNDCLASS wc{};
        if (!GetClassInfo(nullptr, "Shaded", &wc)) {
            wc.lpfnWndProc = shadedProc;
            wc.lpszClassName = "Shaded";
            RegisterClass(&wc);
        }
        window = CreateWindowEx(0, "Shaded", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr, nullptr,
                                nullptr, nullptr);
        m_windows.push_back(window);
        UpdateWindow(window);
        menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, kOpen, "&Open");
        AppendMenu(menu, MF_STRING, kClose, "&Close");
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        UiTest::TearDown();
    }

    // Shows the menu on the display; `look` is called with the shown menu until it answers true.
    UINT Track(UINT flags, const std::function<bool(QMenu&)>& look)
    {
        QTimer looks;
        QObject::connect(&looks, &QTimer::timeout, [&] {
            if (auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget()); shown && look(*shown))
                looks.stop();
        });
        looks.start(10);
        UiTestHook::QueueLiveMenu();
        return static_cast<UINT>(TrackPopupMenu(menu, flags, 100, 100, 0, window, nullptr));
    }

    static void Press(QMenu& shown, int key)
    {
        // A letter comes with its text, which the menu matches against the marked letters.
        const QString text = key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key)).toLower() : QString();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text),
            release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&shown, &press);
        QApplication::sendEvent(&shown, &release);
    }

    HWND window = nullptr;
    HMENU menu = nullptr;
};

// What the click that opened the menu changed shows at once, and what changes later while it
// shows is painted too.
TEST_F(PopupMenuTest, TheWindowsPaintWhileTheMenuShows)
{
    shade = RGB(255, 0, 0);
    InvalidateRect(window, nullptr, TRUE);
    std::vector<COLORREF> seen;
    int looks = 0;
    Track(TPM_RETURNCMD, [&](QMenu& shown) {
        const COLORREF now = UiTestHook::PixelAt(window, kInside);
        if (seen.empty() || seen.back() != now)
            seen.push_back(now);
        if (seen.size() == 1) {
            shade = RGB(0, 0, 255);
            InvalidateRect(window, nullptr, TRUE);
        }
        // A window that is not painted while the menu shows never changes: the menu goes after
        // many looks rather than stay for ever.
        if (seen.size() < 2 && ++looks < 500)
            return false;
        Press(shown, Qt::Key_Escape);
        return true;
    });
    const std::vector<COLORREF> expected = {RGB(255, 0, 0), RGB(0, 0, 255)};
    EXPECT_EQ(seen, expected);
}

TEST_F(PopupMenuTest, TheMenuAnswersWithTheCommandItsKeysChose)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        UINT flags;
        UINT answer;
        UINT posted; // the command the owner is sent afterwards
    };
    const Case cases[] = {
        {"Enter on the first item, answered", {Qt::Key_Down, Qt::Key_Return}, TPM_RETURNCMD, kOpen, 0},
        {"a marked letter, answered", {Qt::Key_C}, TPM_RETURNCMD, kClose, 0},
        {"Escape", {Qt::Key_Escape}, TPM_RETURNCMD, 0, 0},
        {"a marked letter, sent", {Qt::Key_C}, 0, TRUE, kClose},
    };
    for (const Case& c : cases) {
        const UINT answer = Track(c.flags, [&](QMenu& shown) {
            for (int key : c.keys)
                Press(shown, key);
            return true;
        });
        EXPECT_EQ(answer, c.answer) << c.name;
        MSG msg{};
        UINT posted = 0;
        while (PeekMessage(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            posted = LOWORD(msg.wParam);
        EXPECT_EQ(posted, c.posted) << c.name;
    }
}

} // namespace popup_menu
