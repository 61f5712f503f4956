// The bridge to Qt: one widget per shown top-level window presents its back buffer and
// turns Qt's input, resize, close, focus and drop events into messages.
#include "platform/ui/DesktopText.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DisplayConnection.h"
#include "platform/ui/DropHook.h"
#include "platform/ui/FirstPaintExit.h"
#include "platform/ui/HostCursor.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowManagerCheck.h"
#include "platform/ui/WindowTable.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using namespace ui;

namespace {

int hostDepth = 0;
DragHook dragHook = nullptr;

bool firstPaintExitHeld = false;

using Clock = std::chrono::steady_clock;
// Held areas go to the display at the latest after this, even while paints keep coming; a
// window's first showing waits longer, since every window in it has its first paint to do.
constexpr auto kLongestHold = std::chrono::milliseconds(50);
constexpr auto kLongestFirstHold = std::chrono::seconds(1);
Clock::time_point heldSince;

bool exitAtFirstPaint()
{
    static const bool wanted = std::getenv("VANTREL_EXIT_AT_FIRST_PAINT") != nullptr;
    return wanted;
}

// Work that waits until the main window shows (ui::AfterMainWindowShows).
std::vector<std::function<void()>>& afterShowWork()
{
    static std::vector<std::function<void()>> work;
    return work;
}

void runAfterShowWork()
{
    for (const std::function<void()>& work : std::exchange(afterShowWork(), {}))
        work();
}

bool mainWindowShowsAll(HWND shown)
{
    CWnd* main = AfxGetMainWnd();
    return main && main->m_hWnd == shown && !firstPaintExitHeld && !AnyPaintPending();
}

// Once the main window is on the display with all its windows painted, the work that waited
// for it runs. With VANTREL_EXIT_AT_FIRST_PAINT set, start-up can be timed: the program writes
// "painted" to its output and ends then instead.
void mainWindowPainted(HWND shown)
{
    if ((!exitAtFirstPaint() && afterShowWork().empty()) || !mainWindowShowsAll(shown))
        return;
    // Queued: the painted picture goes to the display first. Work that began meanwhile paints
    // again and comes back here then.
    QTimer::singleShot(0, [shown] {
        if (!mainWindowShowsAll(shown))
            return;
        if (exitAtFirstPaint()) {
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        runAfterShowWork();
    });
}

// With VANTREL_REPORT_PAINTS set, every paint says when it went to the display and where:
// "painted", the steady clock in nanoseconds and the painted rectangle on the screen (left, top,
// right, bottom), so the time from an input to its last drawing can be taken from outside.
void reportPaint(const QRect& area)
{
    static const bool wanted = std::getenv("VANTREL_REPORT_PAINTS") != nullptr;
    if (!wanted)
        return;
    QTimer::singleShot(0, [area] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("painted %lld %d %d %d %d\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                    area.left(), area.top(), area.right() + 1, area.bottom() + 1);
        std::fflush(stdout);
    });
}

struct HandlerScope {
    HandlerScope() { ++hostDepth; }
    ~HandlerScope() { --hostDepth; }
};

std::set<HostWidget*>& hosts()
{
    static std::set<HostWidget*> all;
    return all;
}

UINT mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT k = 0;
    if (buttons & Qt::LeftButton)
        k |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        k |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        k |= MK_CONTROL;
    return k;
}

int modifierKeys(Qt::KeyboardModifiers mods)
{
    return ((mods & Qt::ShiftModifier) ? MK_SHIFT : 0) | ((mods & Qt::ControlModifier) ? MK_CONTROL : 0) |
           ((mods & Qt::AltModifier) ? kModifierAlt : 0);
}

UINT buttonMessage(Qt::MouseButton b, UINT left)
{
    switch (b) {
    case Qt::RightButton: return left + (WM_RBUTTONDOWN - WM_LBUTTONDOWN);
    case Qt::MiddleButton: return left + (WM_MBUTTONDOWN - WM_LBUTTONDOWN);
    default: return left;
    }
}

// The window manager minimised or restored the window: it keeps its place and size meanwhile.
void minimizedFromDisplay(HWND hwnd, bool minimized)
{
    Window* w = Find(hwnd);
    if (!w || ((w->style & WS_MINIMIZE) != 0) == minimized)
        return;
    // Restoring it from the program (SW_RESTORE) brings back this place.
    if (minimized && !(w->style & WS_MAXIMIZE))
        w->normalRect = w->rect;
    w->style ^= WS_MINIMIZE;
    RECT client{};
    if (!minimized)
        GetClientRect(hwnd, &client);
    const UINT type = minimized ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

// The keypad's centre key without Num Lock.
constexpr int kVkClear = 0x0C;

// The keypad's digits and signs are keys of their own, apart from those of the main keyboard.
int keypadKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + (key - Qt::Key_0);
    static const std::pair<int, int> table[] = {{Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},
                                                {Qt::Key_Minus, VK_SUBTRACT},    {Qt::Key_Slash, VK_DIVIDE},
                                                {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}};
    for (auto [qt, vk] : table)
        if (qt == key)
            return vk;
    return 0;
}

} // namespace

int ui::VirtualKey(int key, bool keypad)
{
    if (int vk = keypad ? keypadKey(key) : 0)
        return vk;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + (key - Qt::Key_F1);
    static const std::pair<int, int> table[] = {
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB}, {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
        {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME},
        {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Help, VK_HELP}, {Qt::Key_Menu, VK_APPS},
        {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_Clear, kVkClear}, {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Semicolon, 0xBA},
        {Qt::Key_Colon, 0xBA}, {Qt::Key_Equal, 0xBB}, {Qt::Key_Plus, 0xBB}, {Qt::Key_Comma, 0xBC},
        {Qt::Key_Less, 0xBC}, {Qt::Key_Minus, 0xBD}, {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},
        {Qt::Key_Greater, 0xBE}, {Qt::Key_Slash, 0xBF}, {Qt::Key_Question, 0xBF}, {Qt::Key_QuoteLeft, 0xC0},
        {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},
        {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC}, {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD},
        {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_QuoteDbl, 0xDE}};
    for (auto [qt, vk] : table)
        if (qt == key)
            return vk;
    return 0;
}

class HostWidget : public QWidget {
public:
    explicit HostWidget(HWND hwnd) : m_hwnd(hwnd)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAcceptDrops(true);
        hosts().insert(this);
    }
    ~HostWidget() override { hosts().erase(this); }

    void place(const RECT& r)
    {
        m_syncing = true;
        setGeometry(r.left, r.top, std::max(1, r.right - r.left), std::max(1, r.bottom - r.top));
        m_syncing = false;
    }

    void forget() { m_hwnd = nullptr; }

    // The window manager puts its frame round the window where the program placed it: a window
    // placed at the screen's edge would have its title bar beyond it. Once the frame is known,
    // the first time the window shows, the window moves so that its frame is in the work area.
    // A busy manager frames the window well after its first paints; a display without one makes
    // no frame, and the first paints alone look for one.
    void placeFrameWhenKnown()
    {
        m_framed = WindowManagerRuns();
        m_framePaintsLeft = 3;
    }

    // Areas painted while other windows still wait for their paint are shown together, once
    // those have painted too: a window showing many children goes to the display once.
    void hold(const QRegion& area) { m_held += area; }
    bool holds() const { return !m_held.isEmpty() || holdsFirstShowing(); }
    bool holdsFirstShowing() const { return !updatesEnabled(); }
    void showHeld()
    {
        if (holdsFirstShowing()) {
            m_held = QRegion();
            setUpdatesEnabled(true);
        } else if (!m_held.isEmpty()) {
            update(std::exchange(m_held, QRegion()));
        }
    }
    // The display asks for a window's picture as soon as it maps it, before its windows have
    // painted: its first picture waits for them as later ones do, so no blanks show.
    void holdFirstShowing()
    {
        setUpdatesEnabled(false);
        if (heldSince == Clock::time_point())
            heldSince = Clock::now();
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Window* w = Find(m_hwnd);
        QPainter p(this);
        // The window's images, or blanks for them, cover the whole widget.
        if (!w) {
            p.fillRect(e->rect(), Qt::white);
            return;
        }
        p.setClipRegion(e->region());
        Compose(p, w);
        HWND caretWnd = nullptr;
        RECT caret{};
        if (CaretVisible(&caretWnd, &caret) && GetAncestorTopLevel(caretWnd) == m_hwnd) {
            QPoint o = SurfaceOffset(Find(caretWnd));
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.fillRect(QRect(o + QPoint(caret.left, caret.top), QSize(caret.right - caret.left, caret.bottom - caret.top)),
                       Qt::white);
        }
        mainWindowPainted(m_hwnd);
        reportPaint(QRect(mapToGlobal(e->rect().topLeft()), e->rect().size()));
        // The first paint follows the frame's making; the frame stays still during a paint.
        if (m_framePaintsLeft > 0)
            QTimer::singleShot(0, this, [this] { keepFrameInWorkArea(true); });
    }

    void mouseMoveEvent(QMouseEvent* e) override { mouse(WM_MOUSEMOVE, e); }
    void mousePressEvent(QMouseEvent* e) override { mouse(buttonMessage(e->button(), WM_LBUTTONDOWN), e); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse(buttonMessage(e->button(), WM_LBUTTONUP), e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse(buttonMessage(e->button(), WM_LBUTTONDBLCLK), e); }

    void wheelEvent(QWheelEvent* e) override
    {
        HandlerScope scope;
        RouteWheel(m_hwnd, e->angleDelta().y(), screenPoint(e->position().toPoint()), mouseKeys(e->buttons(), e->modifiers()),
                   modifierKeys(e->modifiers()));
    }

    void keyPressEvent(QKeyEvent* e) override { key(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { key(e, false); }

    void resizeEvent(QResizeEvent*) override { syncGeometry(); }
    void moveEvent(QMoveEvent*) override
    {
        syncGeometry();
        keepFrameInWorkArea(false);
    }

    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (m_hwnd)
            PostMessage(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }

    void focusInEvent(QFocusEvent*) override
    {
        HandlerScope scope;
        FollowDisplayModifiers(modifierKeys(QGuiApplication::queryKeyboardModifiers()));
        if (m_hwnd)
            ActivateFromDisplay(m_hwnd);
    }

    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange && m_hwnd) {
            HandlerScope scope;
            minimizedFromDisplay(m_hwnd, isMinimized());
        }
    }

    // A drag that comes in where nothing takes it may still reach a target further in, and Qt
    // tells the moves only to a window that took the enter: each move says where it may drop.
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        dragStage(DragStage::enter, e);
        if (dragHook || wantsFiles(e))
            e->accept();
    }

    void dragMoveEvent(QDragMoveEvent* e) override
    {
        int effect = dragStage(DragStage::over, e);
        if (effect > 0)
            e->setDropAction(static_cast<Qt::DropAction>(effect & Qt::ActionMask));
        if (effect > 0 || (effect < 0 && wantsFiles(e)))
            e->accept();
        else
            e->ignore();
    }

    void dragLeaveEvent(QDragLeaveEvent*) override
    {
        if (dragHook)
            dragHook(DragStage::leave, nullptr, {0, 0}, 0, 0);
    }

    void dropEvent(QDropEvent* e) override
    {
        if (int effect = dragStage(DragStage::drop, e); effect >= 0) {
            e->setDropAction(static_cast<Qt::DropAction>(effect & Qt::ActionMask));
            e->accept();
            return;
        }
        std::vector<std::string> files;
        for (const QUrl& url : e->mimeData()->urls())
            if (url.isLocalFile())
                files.push_back(CodePageName(url.toLocalFile()));
        if (!files.empty() && m_hwnd)
            PostDroppedFiles(m_hwnd, screenPoint(e->position().toPoint()), files);
    }

private:
    bool wantsFiles(QDropEvent* e)
    {
        Window* w = Find(m_hwnd);
        return w && w->acceptFiles && e->mimeData()->hasUrls();
    }

    int dragStage(DragStage stage, QDropEvent* e)
    {
        if (!dragHook)
            return -1;
        HandlerScope scope;
        // Drag key states have Alt where the modifiers have it.
        const DWORD keys = mouseKeys(e->buttons(), e->modifiers()) | static_cast<DWORD>(modifierKeys(e->modifiers()));
        return dragHook(stage, e->mimeData(), screenPoint(e->position().toPoint()), keys,
                        static_cast<DWORD>(e->possibleActions() & Qt::ActionMask));
    }

    POINT screenPoint(QPoint local)
    {
        Window* w = Find(m_hwnd);
        POINT o = w ? WindowOrigin(w) : POINT{0, 0};
        return {o.x + local.x(), o.y + local.y()};
    }

    void mouse(UINT message, QMouseEvent* e)
    {
        HandlerScope scope;
        if (m_hwnd)
            RouteMouse(m_hwnd, message, screenPoint(e->position().toPoint()), mouseKeys(e->buttons(), e->modifiers()),
                       modifierKeys(e->modifiers()));
    }

    void key(QKeyEvent* e, bool down)
    {
        HandlerScope scope;
        // A held key repeats its press alone: it is let go once, at the end.
        if (!down && e->isAutoRepeat())
            return;
        int vk = VirtualKey(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
        // Alt itself comes as a system key, as do the keys pressed while it is held, and F10.
        bool alt = (e->modifiers() & Qt::AltModifier) || vk == VK_MENU;
        bool system = alt || vk == VK_F10;
        // Bit 30: the key was down before; bit 31: it is let go.
        LPARAM lp = (e->isAutoRepeat() || !down ? (1 << 30) : 0) | (down ? 0 : (1u << 31)) | (alt ? (1 << 29) : 0) | 1;
        // Qt tells the modifiers as they are after this key.
        const int modifiers = modifierKeys(e->modifiers());
        if (vk) {
            RouteKey(down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP),
                     static_cast<WPARAM>(vk), lp, modifiers);
            return;
        }
        // Keys without a key of the desktop's type their text; with Ctrl that may be a control character.
        QByteArray text = e->text().toLatin1();
        const auto ch = text.size() == 1 ? static_cast<unsigned char>(text[0]) : 0;
        if (down && (ch >= 0x20 || (ch && (modifiers & MK_CONTROL))))
            RouteKey(WM_CHAR, ch, lp, modifiers);
    }

    void keepFrameInWorkArea(bool afterPaint)
    {
        const QRect frame = frameGeometry();
        if (m_framePaintsLeft <= 0 || !screen())
            return;
        if (frame == geometry()) {
            m_framePaintsLeft -= afterPaint && !m_framed ? 1 : 0;
            return;
        }
        m_framePaintsLeft = 0;
        const QRect area = screen()->availableGeometry();
        const QPoint shift(std::max(area.left() - frame.left(), std::min(0, area.right() - frame.right())),
                           std::max(area.top() - frame.top(), std::min(0, area.bottom() - frame.bottom())));
        if (!shift.isNull())
            setGeometry(geometry().translated(shift));
    }

    void syncGeometry()
    {
        Window* w = Find(m_hwnd);
        if (m_syncing || !w)
            return;
        HandlerScope scope;
        QRect g = geometry();
        if (g.x() != w->rect.left || g.y() != w->rect.top || g.width() != w->rect.right - w->rect.left ||
            g.height() != w->rect.bottom - w->rect.top)
            SetWindowPos(m_hwnd, nullptr, g.x(), g.y(), g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND m_hwnd;
    bool m_syncing = false;
    int m_framePaintsLeft = 0;
    bool m_framed = false; // a window manager will frame the window
    QRegion m_held;
};

namespace ui {

void SetDragHook(DragHook hook) { dragHook = hook; }

bool HaveDisplay() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

bool CanAskUser() { return HaveDisplay() && !UiTestScript::Scripted(); }

void SyncDesktopWithScreen()
{
    QScreen* screen = HaveDisplay() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return;
    QRect g = screen->geometry();
    Desktop()->rect = {0, 0, g.width(), g.height()};
    Desktop()->client = Desktop()->rect;
}

namespace {

// A dialog without a sizing border keeps the size the program gives it: the window manager
// offers neither resizing nor maximising it then.
bool holdsItsSize(Window* w)
{
    if (!w->host || !w->owner || KindOf(w) != HostKind::framed || (w->style & WS_THICKFRAME))
        return false;
    w->host->setFixedSize(std::max(1, static_cast<int>(w->rect.right - w->rect.left)),
                          std::max(1, static_cast<int>(w->rect.bottom - w->rect.top)));
    return true;
}

// The smallest and largest sizes the window accepts from the display.
void applyTrackLimits(Window* w)
{
    if (holdsItsSize(w))
        return;
    MINMAXINFO mmi{};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    mmi.ptMaxTrackSize = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    SendMessage(w->hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!w->host)
        return;
    w->host->setMinimumSize(std::max(1, static_cast<int>(mmi.ptMinTrackSize.x)), std::max(1, static_cast<int>(mmi.ptMinTrackSize.y)));
    w->host->setMaximumSize(std::clamp(static_cast<int>(mmi.ptMaxTrackSize.x), 1, QWIDGETSIZE_MAX),
                            std::clamp(static_cast<int>(mmi.ptMaxTrackSize.y), 1, QWIDGETSIZE_MAX));
}

} // namespace

HostKind KindOf(const Window* w)
{
    if (!(w->style & WS_POPUP) || (w->style & WS_CAPTION) == WS_CAPTION)
        return HostKind::framed;
    // A palette the user drags about is the desktop's window still, only without a frame.
    if ((w->exStyle & WS_EX_TOOLWINDOW) && !(w->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOPMOST)))
        return HostKind::palette;
    // A dialog is activated when it shows, caption or not: the window manager must stack it, or
    // the dialogs that come after it would show underneath.
    if (w->cls && w->cls->name == AfxDialogClass && !(w->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOPMOST)))
        return HostKind::bare;
    return HostKind::popup;
}

namespace {

HostWidget* ownerHost(const Window* w)
{
    Window* owner = w->owner ? TopLevelOf(Find(w->owner)) : nullptr;
    return owner ? owner->host : nullptr;
}

Qt::WindowFlags flagsFor(const Window* w)
{
    switch (KindOf(w)) {
    case HostKind::popup:
        // Menus, drop-down lists, pickers and tips: the window manager neither frames nor
        // stacks them. Not Qt's own pop-up kinds: those grab the mouse, which these windows
        // track themselves, and give up their display window whenever they hide.
        return Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint;
    case HostKind::palette: return Qt::Tool | Qt::FramelessWindowHint;
    case HostKind::bare: return (w->owner ? Qt::Dialog : Qt::SplashScreen) | Qt::FramelessWindowHint;
    case HostKind::framed: break;
    }
    // An owned window is the desktop's dialog: kept above its owner and never in the task bar.
    // Every framed window gets the frame's buttons its style asks for, and no others.
    const Qt::WindowFlags kind = !w->owner ? Qt::Window : (w->exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Dialog;
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (w->style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (w->style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// The display's focus left our windows for another program's: the active window is told, unless
// the window that had the focus was no longer the active one (a dialog that closed).
void followFocusOfDisplay()
{
    static QPointer<QWindow> focused;
    static bool connected = false;
    if (std::exchange(connected, true))
        return;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [](QWindow* now) {
        QWindow* before = std::exchange(focused, now);
        Window* active = TopLevelOf(Find(GetActiveWindow()));
        if (now || !before || !active || !active->host || active->host->windowHandle() != before)
            return;
        HandlerScope scope;
        DeactivateFromDisplay();
    });
}

HostWidget* makeHost(Window* w)
{
    followFocusOfDisplay();
    auto* host = new HostWidget(w->hwnd);
    host->setWindowFlags(flagsFor(w));
    if (KindOf(w) == HostKind::popup) {
        const bool tip = (w->exStyle & WS_EX_TOPMOST) && (w->exStyle & WS_EX_TOOLWINDOW);
        host->setAttribute(tip ? Qt::WA_X11NetWmWindowTypeToolTip : Qt::WA_X11NetWmWindowTypePopupMenu);
    }
    if ((w->exStyle & WS_EX_NOACTIVATE) || KindOf(w) == HostKind::popup) {
        // The display must not hand it the focus on a click or when it shows.
        host->setAttribute(Qt::WA_ShowWithoutActivating);
        host->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        host->setFocusPolicy(Qt::NoFocus);
    }
    host->setWindowTitle(QString::fromLatin1(w->text.c_str()));
    return host;
}

// WM_TRANSIENT_FOR: the window manager keeps a dialog above its owner.
void tieToOwner(Window* w)
{
    HostWidget* owner = KindOf(w) == HostKind::popup ? nullptr : ownerHost(w);
    if (!owner || !owner->windowHandle())
        return;
    w->host->winId();
    if (QWindow* window = w->host->windowHandle())
        window->setTransientParent(owner->windowHandle());
}

} // namespace

void HostShow(Window* w, bool show)
{
    if (!HaveDisplay() || (w->style & WS_CHILD))
        return;
    if (!w->host) {
        if (!show)
            return;
        w->host = makeHost(w);
        // A display without windows of its own has no window manager to frame them.
        if (KindOf(w) == HostKind::framed && QGuiApplication::platformName() != "offscreen")
            w->host->placeFrameWhenKnown();
        if (KindOf(w) == HostKind::framed)
            w->host->holdFirstShowing();
    }
    if (show) {
        // A pop-up is as large as its content, however small: a tip of one short word too; a
        // dialog without a caption keeps the size of its template.
        if (KindOf(w) == HostKind::framed || KindOf(w) == HostKind::palette)
            applyTrackLimits(w);
        tieToOwner(w);
        // Shown at its new size at once, not the size it last had.
        w->host->place(w->rect);
    }
    w->host->setVisible(show);
    // Shown again, a window keeps its old place in the display's stack: a menu shown once
    // before the main window was raised would stay behind it on a desktop without a manager.
    if (show && QGuiApplication::platformName() != "offscreen")
        w->host->raise();
}

void PrepareNativeDialog(QWidget& dialog, HWND owner)
{
    PaintAllPending();
    Window* top = TopLevelOf(Find(owner ? owner : GetActiveWindow()));
    if (!top || !top->host || !top->host->windowHandle())
        return;
    dialog.winId();
    if (QWindow* window = dialog.windowHandle())
        window->setTransientParent(top->host->windowHandle());
}

void HostGeometry(Window* w)
{
    if (!w->host)
        return;
    holdsItsSize(w);
    w->host->place(w->rect);
}

void HostTitle(Window* w)
{
    if (w->host)
        w->host->setWindowTitle(QString::fromLatin1(w->text.c_str()));
}

void HostDestroy(Window* w)
{
    if (!w->host)
        return;
    HostWidget* host = w->host;
    w->host = nullptr;
    host->forget();
    host->hide();
    host->deleteLater();
}

void HostAlert(Window* w)
{
    Window* top = TopLevelOf(w);
    if (top && top->host)
        QApplication::alert(top->host);
}

void HostRaise(Window* w)
{
    Window* top = TopLevelOf(w);
    // A display without windows of its own has nothing to raise.
    if (!top || !top->host || QGuiApplication::platformName() == "offscreen")
        return;
    top->host->raise();
    // The keyboard stays with the framed window a pop-up shows over.
    if (KindOf(top) != HostKind::popup)
        top->host->activateWindow();
}

bool HostStartMove(Window* w)
{
    Window* top = TopLevelOf(w);
    QWindow* window = top && top->host ? top->host->windowHandle() : nullptr;
    return window && window->isExposed() && window->startSystemMove();
}

WId HostWindowId(Window* w)
{
    Window* top = TopLevelOf(w);
    return top && top->host ? top->host->winId() : 0;
}

void HostCursor(HCURSOR cursor)
{
    for (HostWidget* h : hosts())
        h->setCursor(HostCursorFor(cursor));
}

namespace {

HostWidget* mainHost()
{
    CWnd* main = AfxGetMainWnd();
    Window* w = main ? Find(main->m_hWnd) : nullptr;
    return w ? w->host : nullptr;
}

// Before the display is asked again: unless windows still wait for their paint.
void showHeldAreas(bool evenWithPaintsPending)
{
    if (heldSince == Clock::time_point())
        return;
    const bool first
        = std::any_of(hosts().begin(), hosts().end(), [](HostWidget* h) { return h->holdsFirstShowing(); });
    if (!evenWithPaintsPending && AnyPaintPending()
        && Clock::now() - heldSince < (first ? kLongestFirstHold : kLongestHold))
        return;
    // While the start opens its documents the main window's picture waits for them, so that one
    // picture carries them; a wait of the program (a prompt of the open) shows it.
    HostWidget* kept = firstPaintExitHeld && !evenWithPaintsPending ? mainHost() : nullptr;
    if (!kept || !kept->holds())
        heldSince = Clock::time_point();
    for (HostWidget* h : hosts())
        if (h != kept)
            h->showHeld();
}

// A loop of the display's own (a dialog of Qt's) runs no paints of ours: what is held shows
// before it waits.
void showHeldAreasBeforeWaits()
{
    static bool connected = false;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (connected || !dispatcher)
        return;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { showHeldAreas(true); });
    connected = true;
}

} // namespace

void FlushWindowArea(Window* w, const QRegion& area)
{
    Window* top = TopLevelOf(w);
    if (!top || !top->host)
        return;
    if (heldSince == Clock::time_point())
        heldSince = Clock::now();
    showHeldAreasBeforeWaits();
    top->host->hold(area);
}

void ProcessHostEvents(bool wait, int timeoutMs)
{
    if (!HaveDisplay())
        return;
    if (hostDepth == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShowWindowDcDrawing();
    showHeldAreas(false);
    if (!wait) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // Messages from other threads wake the host when they are posted. Without a timer due the
    // loop still looks once a second, for waits that poll what no message announces; a program
    // at rest wakes no more often than that.
    constexpr int kRestingWaitMs = 1000;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(timeoutMs < 0 ? kRestingWaitMs : timeoutMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

void WakeHost()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread()))
            d->wakeUp();
}

} // namespace ui

QCursor ShownHostCursor() { return hosts().empty() ? QCursor() : (*hosts().begin())->cursor(); }

// The desktop's own interval; half a second where no application runs yet.
UINT GetDoubleClickTime()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval())
               : 500;
}

// Released: the picture held meanwhile goes to the display once what the start opened has
// painted too. The main window shows itself whole then, so that its paint can end the program or
// run the work that waited for it.
void ui::HoldFirstPaintExit(bool hold)
{
    firstPaintExitHeld = hold;
    HostWidget* main = hold ? nullptr : mainHost();
    if (!main)
        return;
    if (exitAtFirstPaint() || !afterShowWork().empty())
        main->hold(main->rect());
    if (main->holds())
        heldSince = Clock::now();
}

// A main window that does not show (a start minimized) or a program without a display still
// gets its work done, this long after it was asked for.
void ui::AfterMainWindowShows(std::function<void()> work)
{
    constexpr int kLatestMs = 5000;
    afterShowWork().push_back(std::move(work));
    if (QCoreApplication::instance())
        QTimer::singleShot(kLatestMs, runAfterShowWork);
    else
        runAfterShowWork();
}

void ui::ForgetMainWindowWork() { afterShowWork().clear(); }

// A connection of the library's own to the display (DisplayConnection.h).
namespace {

// The display a new connection would use can be reached; Qt ends the process when it cannot.
// A local X display is its socket; any other display is taken on trust.
bool displayReachable()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return std::getenv("WAYLAND_DISPLAY") != nullptr;
    const char* colon = std::strrchr(display, ':');
    if (!colon || (colon != display && std::strncmp(display, "unix:", 5) != 0))
        return colon != nullptr;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d", std::atoi(colon + 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return reached;
}

bool screenless(const char* platform)
{
    return platform && (std::strcmp(platform, "offscreen") == 0 || std::strcmp(platform, "minimal") == 0);
}

} // namespace

BOOL AfxEnsureDisplay()
{
    // A program that set Qt up, or asked for no screen, shows its windows its own way: the
    // windows then live in memory and the program answers them, as tests do.
    if (QCoreApplication::instance() || screenless(std::getenv("QT_QPA_PLATFORM")))
        return TRUE;
    if (!displayReachable())
        return FALSE;
    // Lives as long as the process: the windows and fonts made for it may outlast any one call.
    static int argc = 1;
    static char name[] = "host";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    ui::SyncDesktopWithScreen();
    return ui::HaveDisplay();
}
