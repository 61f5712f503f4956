// Qt events on a shown window's widget become messages on the queue.
#include "UiFixture.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/FirstPaintExit.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QWidget>

#include <functional>

namespace {

class HostTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        window = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, {50, 60, 250, 210});
        UiTestHook::PumpPending();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->geometry() == QRect(50, 60, 200, 150))
                host = w;
        ASSERT_NE(host, nullptr);
    }

    MSG next()
    {
        MSG msg{};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_PAINT && msg.message != WM_SETCURSOR)
                return msg;
        return MSG{};
    }

    HWND window = nullptr;
    QWidget* host = nullptr;
};

} // namespace

TEST_F(HostTest, MouseEventsBecomeClientMessagesWithButtonStates)
{
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        UINT message;
        WPARAM keys;
    };
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDOWN, MK_LBUTTON},
        {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, WM_LBUTTONUP, 0},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDBLCLK, MK_LBUTTON},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ControlModifier, WM_RBUTTONDOWN,
         MK_RBUTTON | MK_CONTROL},
    };
    for (const Case& c : cases) {
        QPointF local(12, 34);
        QMouseEvent e(c.type, local, host->mapToGlobal(local), c.button, c.buttons, c.modifiers);
        QApplication::sendEvent(host, &e);
        MSG msg = next();
        EXPECT_EQ(msg.hwnd, window);
        EXPECT_EQ(msg.message, c.message);
        EXPECT_EQ(msg.wParam, c.keys);
        EXPECT_EQ(GET_X_LPARAM(msg.lParam), 12);
        EXPECT_EQ(GET_Y_LPARAM(msg.lParam), 34);
    }
}

TEST_F(HostTest, KeysBecomeVirtualKeyMessagesForTheFocusWindow)
{
    SetFocus(window);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        UINT message;
        WPARAM vk;
    };
    const Case cases[] = {{Qt::Key_A, Qt::NoModifier, WM_KEYDOWN, 'A'},
                          {Qt::Key_F5, Qt::NoModifier, WM_KEYDOWN, VK_F5},
                          {Qt::Key_Escape, Qt::NoModifier, WM_KEYDOWN, VK_ESCAPE},
                          {Qt::Key_X, Qt::AltModifier, WM_SYSKEYDOWN, 'X'},
                          // Alt alone is a system key, whatever modifiers the display reports with it.
                          {Qt::Key_Alt, Qt::NoModifier, WM_SYSKEYDOWN, VK_MENU},
                          {Qt::Key_Alt, Qt::AltModifier, WM_SYSKEYDOWN, VK_MENU},
                          {Qt::Key_Menu, Qt::NoModifier, WM_KEYDOWN, VK_APPS}};
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(host, &e);
        MSG msg = next();
        EXPECT_EQ(msg.hwnd, window);
        EXPECT_EQ(msg.message, c.message);
        EXPECT_EQ(msg.wParam, c.vk);
        // Released again, so that no key stays held for the tests that follow.
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers);
        QApplication::sendEvent(host, &release);
        next();
    }
}

// As on the desktop, the wheel turns what lies under the pointer, not the window with the keys.
TEST_F(HostTest, WheelGoesToTheWindowUnderThePointer)
{
    HWND keys = MakeWindow(WS_CHILD | WS_VISIBLE, {0, 0, 100, 150}, window);
    HWND under = MakeWindow(WS_CHILD | WS_VISIBLE, {100, 0, 200, 150}, window);
    SetFocus(keys);
    const QPointF at(150, 20);
    QWheelEvent e(at, host->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(host, &e);
    MSG msg = next();
    for (int others = 0; others < 20 && msg.message && msg.message != WM_MOUSEWHEEL; ++others)
        msg = next();
    EXPECT_EQ(msg.message, WM_MOUSEWHEEL);
    EXPECT_EQ(msg.hwnd, under);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(msg.wParam)), -120);
}

TEST_F(HostTest, ResizeAndCloseReachTheWindow)
{
    host->resize(180, 120);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 180);
    EXPECT_EQ(client.bottom, 120);
    QCloseEvent close;
    QApplication::sendEvent(host, &close);
    EXPECT_FALSE(close.isAccepted());
    UiTestHook::PumpPending();
    EXPECT_FALSE(IsWindow(window));
}

namespace {

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    int paints = 0;
    QRegion painted;
};

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        UiTestHook::PumpPending();
        QApplication::processEvents();
    }
}

} // namespace

// A DC taken only to measure text leaves the display alone; one that draws shows what it drew.
TEST_F(HostTest, AClientDcGoesToTheDisplayOnlyWhenSomethingWasDrawn)
{
    PaintCounter counter;
    host->installEventFilter(&counter);
    Settle();
    counter.paints = 0;
    {
        CClientDC dc(CWnd::FromHandle(window));
        TEXTMETRIC metrics{};
        EXPECT_TRUE(dc.GetTextMetrics(&metrics));
    }
    Settle();
    EXPECT_EQ(counter.paints, 0);
    {
        CClientDC dc(CWnd::FromHandle(window));
        dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
    }
    Settle();
    EXPECT_GT(counter.paints, 0);
    host->removeEventFilter(&counter);
}

// A DC held open, as a tracking loop holds one through a drag, shows each drawing once the
// program looks for input again, and only the part drawn; its release sends nothing more.
TEST_F(HostTest, AnOpenDcShowsWhatItDrawsWhenTheProgramLooksForInput)
{
    PaintCounter counter;
    host->installEventFilter(&counter);
    Settle();
    {
        CClientDC dc(CWnd::FromHandle(window));
        for (const QRect band : {QRect(10, 10, 8, 8), QRect(60, 40, 30, 2)}) {
            counter.paints = 0;
            counter.painted = QRegion();
            dc.FillSolidRect(band.x(), band.y(), band.width(), band.height(), RGB(0, 0, 255));
            Settle();
            EXPECT_GT(counter.paints, 0) << "nothing shown while the DC is held";
            EXPECT_EQ(counter.painted.boundingRect().size(), band.size()) << "more than the drawing was sent";
        }
        counter.paints = 0;
    }
    Settle();
    EXPECT_EQ(counter.paints, 0);
    host->removeEventFilter(&counter);
}

// Of two children on one place only the front one shows; bringing the other to the front draws
// nothing anew, so the display must be given it whole, or it goes on showing the one now behind.
TEST_F(HostTest, AChildBroughtToTheFrontGoesToTheDisplayWhole)
{
    const QRect place(10, 20, 100, 80);
    const RECT rect{place.left(), place.top(), place.right() + 1, place.bottom() + 1};
    MakeWindow(WS_CHILD | WS_VISIBLE, rect, window);
    MakeWindow(WS_CHILD | WS_VISIBLE, rect, window);
    const HWND front = GetTopWindow(window), behind = GetWindow(front, GW_HWNDNEXT);
    ASSERT_TRUE(front && behind);
    PaintCounter counter;
    host->installEventFilter(&counter);
    Settle();
    const struct {
        const char* name;
        HWND raised;
        bool shown;
    } cases[] = {
        {"the child behind", behind, true},
        {"the child in front already", behind, false},
        {"the other child", front, true},
    };
    for (const auto& c : cases) {
        counter.painted = QRegion();
        SetWindowPos(c.raised, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Settle();
        EXPECT_EQ(GetTopWindow(window), c.raised) << c.name;
        EXPECT_EQ(counter.painted.contains(place), c.shown) << c.name;
    }
    host->removeEventFilter(&counter);
}

// The main window's picture waits while the start opens its documents, so that one picture
// carries them; a wait of the program meanwhile (a prompt of the open) shows it at once.
TEST_F(HostTest, TheMainWindowsPictureWaitsForWhatTheStartOpens)
{
    CWinApp app("Host");
    app.m_pMainWnd = CWnd::FromHandle(window);
    PaintCounter counter;
    host->installEventFilter(&counter);
    Settle();
    const QRect band(10, 10, 8, 8);
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        bool shown;
    } cases[] = {
        {"while the start opens", [] {}, false},
        {"while the program waits", [this] {
             SetTimer(window, 1, 1, nullptr);
             MSG msg{};
             GetMessage(&msg, window, WM_TIMER, WM_TIMER);
             KillTimer(window, 1);
         }, true},
    };
    for (const auto& c : cases) {
        counter.paints = 0;
        counter.painted = QRegion();
        ui::HoldFirstPaintExit(true);
        {
            CClientDC dc(CWnd::FromHandle(window));
            dc.FillSolidRect(band.x(), band.y(), band.width(), band.height(), RGB(0, 0, 255));
        }
        Settle();
        c.meanwhile();
        Settle();
        EXPECT_EQ(counter.painted.contains(band), c.shown) << c.name;
        ui::HoldFirstPaintExit(false);
        Settle();
        EXPECT_TRUE(counter.painted.contains(band)) << c.name << ": not shown once released";
    }
    app.m_pMainWnd = nullptr;
    host->removeEventFilter(&counter);
}

// The display asks for a window's picture as soon as the window shows, before the window and
// its children have painted: the picture waits for those paints, so no blanks for them show.
TEST_F(HostTest, AWindowsFirstPictureWaitsForTheFirstPaintsOfItsWindows)
{
    const QRect place(300, 60, 200, 150);
    const HWND shown = MakeWindow(WS_OVERLAPPED, {place.left(), place.top(), place.right() + 1, place.bottom() + 1});
    MakeWindow(WS_CHILD | WS_VISIBLE, {10, 10, 110, 90}, shown);
    ShowWindow(shown, SW_SHOW);
    QWidget* widget = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->geometry() == place)
            widget = w;
    ASSERT_NE(widget, nullptr);
    PaintCounter counter;
    widget->installEventFilter(&counter);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "a picture went to the display before the windows painted";
    Settle();
    EXPECT_TRUE(counter.painted.contains(QRect(QPoint(), place.size()))) << "not shown whole once painted";
    widget->removeEventFilter(&counter);
}
