// The one message queue: posted and input messages, generated paint and timer messages,
// quit, sending and dispatching, and the keyboard and cursor state seen by the program.
#include "platform/ui/UiApi.h"
#include "platform/ui/WindowTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <strings.h>

namespace ui {
namespace {

using Clock = std::chrono::steady_clock;

// One running timer. `due` is when it next fires, `period` is in milliseconds and never below 1,
// since SetTimer clamps it. A non-null `proc` rides in the WM_TIMER lParam, and DispatchMessage
// calls it instead of the window procedure.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    Clock::time_point due;
    TIMERPROC proc;
};

// Input from the display carries the modifier keys it held then: the key state follows the
// keyboard as it is even when a release went to a window that is not ours.
struct Queued {
    MSG msg;
    // PostMessage and TranslateMessage leave this at kUnknownModifiers, so taking their messages
    // leaves the key state as it is.
    int modifiers = kUnknownModifiers;
};

// The lock guards `messages`, `quit` and `quitCode`, because PostMessage may run on another
// thread. Quit is a flag rather than a queue entry, so WM_QUIT is only reported once no posted
// message matches the filter.
struct Queue {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Queued> messages;
    bool quit = false;
    int quitCode = 0;
};

Queue& queue()
{
    static Queue q;
    return q;
}

// Not guarded by the queue's lock. `keys` follows input as the program takes it (GetKeyState), and
// `asyncKeys` follows it as it is posted (GetAsyncKeyState). In each byte, 0x80 means down and
// 0x01 is the toggle. Thread timer ids start after 0x7F00, so the first is 0x7F01. `registered[i]`
// is message 0xC000 + i.
struct State {
    std::vector<Timer> timers;
    UINT_PTR nextThreadTimer = 0x7F00;
    std::array<BYTE, 256> keys{};
    std::array<BYTE, 256> asyncKeys{};
    int lastPressed = 0;
    DWORD lastPos = 0;
    LONG lastTime = 0;
    int sendDepth = 0;
    std::vector<std::string> registered;
};

State& state()
{
    static State s;
    return s;
}

// The cursor position, read by PostMessage on any thread.
std::atomic<uint64_t> cursorPacked{0};

// x sits in the high 32 bits and y in the low 32, each stored as uint32_t so negative coordinates
// come back: x = -5 is kept as 0xFFFFFFFB and read back as -5.
POINT cursorNow()
{
    uint64_t v = cursorPacked.load();
    return POINT{static_cast<LONG>(static_cast<uint32_t>(v >> 32)), static_cast<LONG>(static_cast<uint32_t>(v))};
}

void setCursorNow(POINT p)
{
    cursorPacked.store((static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y));
}

// A filter of 0 and 0 means every message, as GetMessage and PeekMessage take it.
bool inRange(UINT message, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (message >= lo && message <= hi); }

// A null filter matches every message; otherwise it matches the window itself or any window
// IsChild reports under it.
bool matchesWindow(HWND filter, HWND hwnd) { return !filter || filter == hwnd || IsChild(filter, hwnd); }

// Scans from the front and takes the first match, so posted order is kept. WM_QUIT is only
// produced when nothing posted matches and no window filter is given; removing it clears the flag,
// so it is reported once.
bool takePosted(MSG* msg, int& modifiers, HWND hwnd, UINT lo, UINT hi, bool remove)
{
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.lock);
    for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
        if (!inRange(it->msg.message, lo, hi) || !matchesWindow(hwnd, it->msg.hwnd))
            continue;
        *msg = it->msg;
        modifiers = it->modifiers;
        if (remove)
            q.messages.erase(it);
        return true;
    }
    if (q.quit && !hwnd && inRange(WM_QUIT, lo, hi)) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, Now(), cursorNow()};
        if (remove)
            q.quit = false;
        return true;
    }
    return false;
}

// Paint messages are made on demand and never queued. Nothing is removed here; DispatchMessage
// validates the window after its procedure runs.
bool takePaint(MSG* msg, HWND hwnd, UINT lo, UINT hi)
{
    if (!inRange(WM_PAINT, lo, hi))
        return false;
    HWND target = NextWindowToPaint();
    if (!target || !matchesWindow(hwnd, target))
        return false;
    *msg = MSG{target, WM_PAINT, 0, 0, Now(), cursorNow()};
    return true;
}

// Picks the overdue timer with the earliest due time. Removing reschedules from now, not from the
// old due time, so missed periods become one message: period 100, due at 1000, taken at 1350, next
// due at 1450.
bool takeTimer(MSG* msg, HWND hwnd, UINT lo, UINT hi, bool remove)
{
    if (!inRange(WM_TIMER, lo, hi))
        return false;
    auto now = Clock::now();
    Timer* best = nullptr;
    for (Timer& t : state().timers)
        if (t.due <= now && matchesWindow(hwnd, t.hwnd) && (!best || t.due < best->due))
            best = &t;
    if (!best)
        return false;
    *msg = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), Now(), cursorNow()};
    if (remove)
        best->due = now + std::chrono::milliseconds(best->period);
    return true;
}

// Returns -1 when there are no timers. The +1 rounds up, so a timer due in 0.4 ms gives 1 rather
// than 0, and the wait does not end just before the timer fires. An overdue timer gives 0.
int msUntilNextTimer()
{
    auto& timers = state().timers;
    if (timers.empty())
        return -1;
    auto next = std::min_element(timers.begin(), timers.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next->due - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, ms + 1));
}

// The toggle flips only on the change from up to down, so auto-repeated key-downs do not flip Caps
// Lock again. The BYTE cast folds any vk into the 256-entry table.
void setKey(std::array<BYTE, 256>& keys, int vk, bool down)
{
    BYTE& k = keys[static_cast<BYTE>(vk)];
    if (down && !(k & 0x80))
        k ^= 0x01;
    k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

// A known snapshot from the display overrides Shift, Ctrl and Alt. This corrects a release that
// went to another application's window.
void applyModifiers(std::array<BYTE, 256>& keys, int modifiers)
{
    if (modifiers == kUnknownModifiers)
        return;
    setKey(keys, VK_SHIFT, modifiers & MK_SHIFT);
    setKey(keys, VK_CONTROL, modifiers & MK_CONTROL);
    setKey(keys, VK_MENU, modifiers & kModifierAlt);
}

// Mouse messages carry MK_ flags in wParam, so the buttons and Shift and Ctrl are taken from them.
// Alt has no MK_ flag here and stays as it was.
void applyInput(std::array<BYTE, 256>& keys, const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: setKey(keys, static_cast<int>(msg.wParam), true); break;
    case WM_KEYUP: case WM_SYSKEYUP: setKey(keys, static_cast<int>(msg.wParam), false); break;
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: {
        UINT mk = static_cast<UINT>(msg.wParam);
        setKey(keys, VK_LBUTTON, mk & MK_LBUTTON);
        setKey(keys, VK_RBUTTON, mk & MK_RBUTTON);
        setKey(keys, VK_MBUTTON, mk & MK_MBUTTON);
        setKey(keys, VK_SHIFT, mk & MK_SHIFT);
        setKey(keys, VK_CONTROL, mk & MK_CONTROL);
        break;
    }
    default: break;
    }
}

// MenuBarKey uses this to tell Alt tapped alone from Alt used as a modifier. Alt down then Alt up
// leaves VK_MENU and enters menu mode; Alt down, F down, Alt up leaves 'F' and does not.
void notePressed(const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: state().lastPressed = static_cast<int>(msg.wParam); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: state().lastPressed = VK_LBUTTON; break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: state().lastPressed = VK_RBUTTON; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: state().lastPressed = VK_MBUTTON; break;
    default: break;
    }
}

// Depends on the client mouse messages being numbered contiguously from WM_MOUSEMOVE to
// WM_MBUTTONDBLCLK.
bool isMouseMessage(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK; }

// Skipped while the mouse is captured. The hit-test code sent is always HTCLIENT.
void sendSetCursor(const MSG& msg)
{
    if (!isMouseMessage(msg.message) || GetCapture() || !IsWindow(msg.hwnd))
        return;
    UINT mouseMsg = msg.message == WM_MOUSEMOVE ? WM_MOUSEMOVE : msg.message;
    SendMessage(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(HTCLIENT, static_cast<WORD>(mouseMsg)));
}

// Posted messages, including quit, come first, then paint, then timers, so paint and timer
// messages wait behind any matching posted message. State changes only when the message is
// removed.
bool peekOnce(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT flags)
{
    bool remove = (flags & PM_REMOVE) != 0;
    int modifiers = kUnknownModifiers;
    bool found = takePosted(msg, modifiers, hwnd, lo, hi, remove) || takePaint(msg, hwnd, lo, hi) ||
                 takeTimer(msg, hwnd, lo, hi, remove);
    if (!found)
        return false;
    if (remove) {
        // The snapshot is applied before the message's own key change, so an Alt key-up whose
        // snapshot still shows Alt held ends with Alt up.
        applyModifiers(state().keys, modifiers);
        UpdateKeyStateFor(*msg);
        notePressed(*msg);
        // Packed with x in the low word and y in the high word, each cut to 16 bits.
        state().lastPos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(msg->pt.x), static_cast<WORD>(msg->pt.y)));
        state().lastTime = static_cast<LONG>(msg->time);
        sendSetCursor(*msg);
    }
    return true;
}

} // namespace

// Messages are stamped on the clock GetTickCount reads, so their times compare with it.
DWORD Now() { return GetTickCount(); }

void UpdateKeyStateFor(const MSG& msg) { applyInput(state().keys, msg); }

int LastPressed() { return state().lastPressed; }

// Passed as a made-up WM_MOUSEMOVE so applyInput reads the MK_ flags; only the async table
// changes.
void NoteMouseButtons(UINT keys) { applyInput(state().asyncKeys, MSG{nullptr, WM_MOUSEMOVE, keys, 0, 0, {}}); }

void FollowDisplayModifiers(int modifiers)
{
    applyModifiers(state().keys, modifiers);
    applyModifiers(state().asyncKeys, modifiers);
}

// The async state changes now, when input is posted; `keys` changes later, when peekOnce removes
// the message. If the last queued message is a move to the same window, a new move replaces it, so
// only the latest position waits.
void PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPt, int modifiers)
{
    MSG msg{hwnd, message, wParam, lParam, Now(), screenPt};
    applyModifiers(state().asyncKeys, modifiers);
    applyInput(state().asyncKeys, msg);
    if (isMouseMessage(message) || (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONUP))
        setCursorNow(screenPt);
    Queue& q = queue();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        if (message == WM_MOUSEMOVE && !q.messages.empty() && q.messages.back().msg.message == WM_MOUSEMOVE &&
            q.messages.back().msg.hwnd == hwnd) {
            q.messages.back() = Queued{msg, modifiers};
            return;
        }
        q.messages.push_back(Queued{msg, modifiers});
    }
    q.wake.notify_all();
}

// Drops every queued message addressed to `hwnd`; its timers go through ForgetWindowTimers.
void ForgetWindowMessages(HWND hwnd)
{
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.lock);
    std::erase_if(q.messages, [hwnd](const Queued& m) { return m.msg.hwnd == hwnd; });
}

void ForgetWindowTimers(HWND hwnd)
{
    auto& timers = state().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

} // namespace ui

using namespace ui;

// Calls the window procedure directly on the calling thread. An unknown window, the desktop, or a
// window with no procedure gives 0.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w || w == Desktop() || !w->proc)
        return 0;
    ++state().sendDepth;
    LRESULT r = w->proc(hwnd, message, wParam, lParam);
    --state().sendDepth;
    return r;
}

BOOL InSendMessage() { return FALSE; }

// Does not check that `hwnd` exists. WakeHost lets a host loop blocked in WaitMessage notice the
// message.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Queue& q = queue();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        q.messages.push_back(Queued{MSG{hwnd, message, wParam, lParam, Now(), cursorNow()}});
    }
    q.wake.notify_all();
    WakeHost();
    return TRUE;
}

// A second call before the quit is taken replaces the exit code.
void PostQuitMessage(int exitCode)
{
    Queue& q = queue();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        q.quit = true;
        q.quitCode = exitCode;
    }
    q.wake.notify_all();
}

// Host events are handled first without blocking, so display input is queued before the search.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove)
{
    if (!msg)
        return FALSE;
    ProcessHostEvents(false, 0);
    return peekOnce(msg, hwnd, filterMin, filterMax, remove) ? TRUE : FALSE;
}

// With a display, the host loop blocks until an event or the next timer. Without one, it returns
// at once if messages or paint are pending; otherwise it waits on `wake` until the next timer, or
// polls every 50 ms when there are no timers.
BOOL WaitMessage()
{
    int timeout = msUntilNextTimer();
    if (HaveDisplay()) {
        ProcessHostEvents(true, timeout);
        return TRUE;
    }
    Queue& q = queue();
    std::unique_lock<std::mutex> guard(q.lock);
    auto ready = [&q] { return !q.messages.empty() || q.quit; };
    if (ready() || AnyPaintPending())
        return TRUE;
    if (timeout < 0)
        q.wake.wait_for(guard, std::chrono::milliseconds(50), ready);
    else
        q.wake.wait_for(guard, std::chrono::milliseconds(timeout), ready);
    return TRUE;
}

// A null `msg` gives -1. WM_QUIT gives FALSE, and anything else gives TRUE after blocking as long
// as needed.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    for (;;) {
        if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        WaitMessage();
    }
}

namespace {

// The shifted number row, indexed by digit: '2' gives '@'. `vk` must be '0' to '9'.
char shiftedDigit(int vk)
{
    static const char shifted[] = ")!@#$%^&*(";
    return shifted[vk - '0'];
}

// With Ctrl a letter types its control character, and so do the few other keys the US
// keyboard gives one: Ctrl+Enter the line feed an editor takes as its line break.
int controlCharFromKey(int vk, bool shift)
{
    // Ctrl+A gives 1 and Ctrl+Z gives 26.
    if (vk >= 'A' && vk <= 'Z')
        return vk - 'A' + 1;
    struct Control {
        int vk;
        bool needsShift;
        int ch;
    };
    static const Control controls[] = {{VK_RETURN, false, '\n'}, {VK_BACK, false, 0x7F}, {VK_SPACE, false, ' '},
                                       {VK_ESCAPE, false, 0x1B},  {0xDB, false, 0x1B},    {0xDC, false, 0x1C},
                                       {0xDD, false, 0x1D},       {'6', true, 0x1E},      {0xBD, true, 0x1F}};
    // An entry with `needsShift` only matches when Shift is held.
    for (const Control& c : controls)
        if (c.vk == vk && (shift || !c.needsShift))
            return c.ch;
    return 0;
}

} // namespace

namespace ui {

// Returns 0 when the key types nothing, so TranslateMessage makes no character. Letters are upper
// case when Shift and Caps Lock differ: Shift with Caps on gives 'a'. Keypad digits ignore Shift.
int CharFromKey(int vk, bool shift, bool caps, bool control, bool alt)
{
    // Ctrl with Alt is the keyboard's third level, which this layout leaves empty.
    if (control && alt)
        return 0;
    if (control)
        return controlCharFromKey(vk, shift);
    if (vk >= 'A' && vk <= 'Z')
        return (shift != caps) ? vk : vk + ('a' - 'A');
    if (vk >= '0' && vk <= '9')
        return shift ? shiftedDigit(vk) : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return '0' + (vk - VK_NUMPAD0);
    struct Punct {
        int vk;
        char plain, shifted;
    };
    static const Punct punct[] = {{0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
                                  {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
                                  {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}, {VK_MULTIPLY, '*', '*'},
                                  {VK_ADD, '+', '+'}, {VK_SUBTRACT, '-', '-'}, {VK_DIVIDE, '/', '/'},
                                  {VK_DECIMAL, '.', '.'}};
    for (const Punct& p : punct)
        if (p.vk == vk)
            return shift ? p.shifted : p.plain;
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
    }
}

} // namespace ui

// Reads `keys`, which peekOnce brought up to date when it removed the key-down, so the modifiers
// are those at that message. The character goes to the front of the queue, so it comes right after
// its key-down.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    int ch = CharFromKey(static_cast<int>(msg->wParam), shift, caps, control, alt);
    if (ch == 0)
        return FALSE;
    UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.lock);
    q.messages.push_front(Queued{MSG{msg->hwnd, charMsg, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt}});
    return TRUE;
}

// A timer with a procedure calls it directly with the message time. WM_PAINT is validated after
// the procedure, so a procedure that does not paint is not offered the same paint again and again.
LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(msg->time));
        return 0;
    }
    LRESULT r = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT)
        ValidateRect(msg->hwnd, nullptr);
    return r;
}

// Names compare without case. The first name gets 0xC000, "FOO" after "foo" gets the same number,
// and the next new name gets 0xC001. A null or empty name, or a full table, gives 0.
UINT RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    auto& names = state().registered;
    for (size_t i = 0; i < names.size(); ++i)
        if (strcasecmp(names[i].c_str(), name) == 0)
            return static_cast<UINT>(0xC000 + i);
    if (names.size() >= 0x3FFF)
        return 0;
    names.emplace_back(name);
    return static_cast<UINT>(0xC000 + names.size() - 1);
}

// Both report the last message removed from the queue, not the current state.
DWORD GetMessagePos() { return state().lastPos; }
LONG GetMessageTime() { return state().lastTime; }

// With no window, `id` is ignored and a fresh id from the counter is returned. For a window, the
// same id replaces the timer and restarts its period, returning 1; a new timer returns its id, or
// 1 when the id is 0.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (hwnd && !IsWindow(hwnd))
        return 0;
    elapse = std::max<UINT>(elapse, 1);
    auto& timers = state().timers;
    if (!hwnd)
        id = ++state().nextThreadTimer;
    auto due = Clock::now() + std::chrono::milliseconds(elapse);
    for (Timer& t : timers)
        if (t.hwnd == hwnd && t.id == id) {
            t = Timer{hwnd, id, elapse, due, proc};
            return hwnd ? 1 : id;
        }
    timers.push_back(Timer{hwnd, id, elapse, due, proc});
    return hwnd ? (id ? id : 1) : id;
}

// Also drops WM_TIMER messages already posted into the queue for this timer. Generated ones stop
// because the timer is gone.
BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& timers = state().timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.lock);
    std::erase_if(q.messages, [&](const Queued& m) {
        return m.msg.message == WM_TIMER && m.msg.hwnd == hwnd && m.msg.wParam == id;
    });
    return TRUE;
}

// Down sets the high bit, which makes the result negative, and bit 0 is the toggle. Caps Lock
// pressed once gives 0x8001 while held and 1 after release.
SHORT GetKeyState(int key)
{
    BYTE k = state().keys[static_cast<BYTE>(key)];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// Only the down bit, taken from input as it was posted rather than as the program has read it.
SHORT GetAsyncKeyState(int key)
{
    return (state().asyncKeys[static_cast<BYTE>(key)] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

// The last position from posted mouse input or from SetCursorPos.
BOOL GetCursorPos(LPPOINT pt)
{
    if (!pt)
        return FALSE;
    *pt = cursorNow();
    return TRUE;
}

// Only records the position that GetCursorPos and later PostMessage calls report.
BOOL SetCursorPos(int x, int y)
{
    setCursorNow(POINT{x, y});
    return TRUE;
}
