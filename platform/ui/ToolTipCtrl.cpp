/*
 * A tooltip window whose state is kept per HWND in a StateMap. Tools (a window and id, with a
 * rectangle or the whole client area, and a text or a callback) are registered through
 * CToolTipCtrl, and the owner passes its mouse messages in through RelayEvent. Moving onto a tool
 * starts the show timer. When that timer fires, the text is fetched, the window is placed under
 * the cursor and the pop timer starts. Meanwhile a leave timer polls the cursor so that reaching
 * another window hides the tip. The state is dropped at WM_NCDESTROY.
 */
#include "platform/ui/ToolTipCtrl.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/ControlKit.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// All three run on the tip window. Show fires once the mouse has rested, pop hides the tip after
// autoPop, and leave polls every leaveCheckMs.
constexpr UINT_PTR showTimer = 1, popTimer = 2, leaveTimer = 3;
// How often the pointer is looked for while a tool is under it.
constexpr UINT leaveCheckMs = 100;

// A tool is identified by its window and id together; its rectangle is in that window's client
// coordinates.
struct Tool {
    HWND hwnd;
    UINT_PTR id;
    RECT rect;
    bool callback;
    std::string text;
    // Added without a rectangle: the tool is the window's whole client area, whatever its id.
    bool wholeClient = false;
};

struct TipState {
    std::vector<Tool> tools;
    int current = -1; // the tool under the mouse
    bool active = true;
    // Delays are in milliseconds: initial before showing, autoPop before hiding. A maxWidth of
    // zero or less sets no limit.
    int initial = 500;
    int autoPop = 5000;
    int maxWidth = -1;
    // The text fetched at show time; painting draws this rather than asking the owner again.
    std::string shown;
    // Where the pointer was at the last move the tools' windows were told of.
    POINT pointer{};
};
using TipStates = ctl::StateMap<TipState>;

bool covers(const Tool& tool, HWND hwnd, POINT clientPt)
{
    if (tool.hwnd != hwnd)
        return false;
    // The client rectangle is read at each test, so a resized window stays covered.
    if (tool.wholeClient) {
        RECT client{};
        ::GetClientRect(hwnd, &client);
        return ::PtInRect(&client, clientPt);
    }
    return ::PtInRect(&tool.rect, clientPt);
}

bool samePlace(const Tool& a, const Tool& b)
{
    // Only the place is compared; a change of text alone does not count as a move.
    return a.wholeClient == b.wholeClient && ::EqualRect(&a.rect, &b.rect);
}

int find(const TipState& s, HWND hwnd, UINT_PTR id)
{
    for (size_t i = 0; i < s.tools.size(); ++i)
        if (s.tools[i].hwnd == hwnd && s.tools[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// A callback tool's owner receives TTN_GETDISPINFO through WM_NOTIFY. It may point lpszText at its
// text or fill szText; a pointer left null or as LPSTR_TEXTCALLBACK falls back to szText.
std::string textOf(HWND tip, const Tool& tool)
{
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = tip;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_GETDISPINFO;
    ::SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    info.szText[sizeof info.szText - 1] = 0;
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK)
        return info.lpszText;
    return info.szText;
}

// All three timers stop, so no later tick can show a tip or poll for a tool that was left.
void hide(HWND tip)
{
    ::KillTimer(tip, showTimer);
    ::KillTimer(tip, popTimer);
    ::KillTimer(tip, leaveTimer);
    if (::IsWindowVisible(tip))
        ::ShowWindow(tip, SW_HIDE);
}

void show(HWND tip)
{
    TipState& s = TipStates::Of(tip);
    ::KillTimer(tip, showTimer);
    if (s.current < 0 || !s.active)
        return;
    // The text is fetched at each show, so a callback tool can give its current text. Empty text
    // shows nothing and starts no pop timer.
    s.shown = textOf(tip, s.tools[static_cast<size_t>(s.current)]);
    if (s.shown.empty())
        return;
    // The window names what it shows, so the desktop's readers and window lists can tell it.
    ::SetWindowText(tip, s.shown.c_str());
    POINT at{};
    ::GetCursorPos(&at);
    // There are 4 pixels of margin on each side, matching the inset in WM_PAINT. A 100-pixel text
    // gives 108; with a maxWidth of 80 it gives 80.
    int width = ctl::TextWidth(tip, s.shown) + 8;
    if (s.maxWidth > 0)
        width = std::min(width, s.maxWidth);
    ::SetWindowPos(tip, HWND_TOPMOST, at.x, at.y + 20, width, ctl::LineHeight(tip) + 4, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(tip, nullptr, TRUE);
    ::SetTimer(tip, popTimer, static_cast<UINT>(s.autoPop), nullptr);
}

// The mouse is over another tool (or none): its tip is asked for afresh once the mouse rests,
// sooner when a tip was showing.
void enter(HWND tip, int tool)
{
    TipState& s = TipStates::Of(tip);
    // Taken before hide makes the tip invisible.
    const bool wasShown = ::IsWindowVisible(tip) != FALSE;
    s.current = tool;
    hide(tip);
    if (tool < 0 || !s.active)
        return;
    ::SetTimer(tip, showTimer, static_cast<UINT>(std::max(1, wasShown ? s.initial / 5 : s.initial)), nullptr);
    ::SetTimer(tip, leaveTimer, leaveCheckMs, nullptr);
}

// Moves over other windows are not told to the tip: the pointer found over another window has
// left the tool, and its tip goes at once.
void watch(HWND tip)
{
    TipState& s = TipStates::Of(tip);
    POINT now{};
    ::GetCursorPos(&now);
    // If the pointer has not moved since the last check, WindowFromPoint is not called.
    if (s.current < 0 || (now.x == s.pointer.x && now.y == s.pointer.y))
        return;
    const HWND owner = s.tools[static_cast<size_t>(s.current)].hwnd;
    const HWND under = ::WindowFromPoint(now);
    // The owner, any child of it and the tip itself still count as inside.
    if (under == owner || under == tip || ::IsChild(owner, under)) {
        s.pointer = now;
        return;
    }
    // Clearing current means the next relayed move over the same tool enters it afresh.
    s.current = -1;
    hide(tip);
}

// A tool whose rectangle changed under the mouse is a new place with a text of its own.
void moved(HWND tip, int tool)
{
    TipState& s = TipStates::Of(tip);
    if (tool != s.current)
        return;
    const Tool& t = s.tools[static_cast<size_t>(tool)];
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(t.hwnd, &pt);
    // If the pointer is still inside the new place, the tool is entered again with restarted
    // timers and text; otherwise it has been left.
    enter(tip, covers(t, t.hwnd, pt) ? tool : -1);
}

void relay(HWND tip, const MSG& msg)
{
    TipState& s = TipStates::Of(tip);
    // Of the other messages, only a button press matters. It hides the tip until a move reaches a
    // tool again.
    if (msg.message != WM_MOUSEMOVE) {
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN) {
            s.current = -1;
            hide(tip);
        }
        return;
    }
    ::GetCursorPos(&s.pointer);
    POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    int over = -1;
    // Where tools overlap, the one registered first wins.
    for (size_t i = 0; i < s.tools.size() && over < 0; ++i)
        if (covers(s.tools[i], msg.hwnd, pt))
            over = static_cast<int>(i);
    // Moves within the same tool do not restart the timers, so the show delay counts from entering
    // the tool.
    if (over != s.current)
        enter(tip, over);
}

} // namespace

LRESULT AfxToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        ctl::Paint(hwnd, WM_CTLCOLOR, [hwnd](CDC& dc, const RECT& r) {
            RECT box = r;
            dc.FillSolidRect(&box, ::GetSysColor(COLOR_INFOBK));
            dc.Draw3dRect(&box, ::GetSysColor(COLOR_WINDOWFRAME), ::GetSysColor(COLOR_WINDOWFRAME));
            dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
            ::InflateRect(&box, -4, 0);
            dc.DrawText(TipStates::Of(hwnd).shown.c_str(), -1, &box,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        });
        return 0;
    // WM_PAINT fills the whole box, so erasing is skipped.
    case WM_ERASEBKGND: return TRUE;
    // The mouse over the tip reaches the window beneath, so the owner keeps getting the moves it
    // relays.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_TIMER:
        if (wParam == showTimer)
            show(hwnd);
        else if (wParam == leaveTimer)
            watch(hwnd);
        else
            hide(hwnd);
        return 0;
    case WM_NCDESTROY:
        // After Forget, the message still goes on to the default procedure.
        TipStates::Forget(hwnd);
        break;
    default: break;
    }
    return ctl::DefControlProc(hwnd, message, wParam, lParam);
}

CToolTipCtrl::~CToolTipCtrl()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    AfxRegisterControlClasses();
    // The window starts with no size and hidden; only show sizes it and makes it visible.
    return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP | style, 0, 0, 0, 0,
                          parent ? parent->m_hWnd : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    if (!wnd || !wnd->m_hWnd)
        return FALSE;
    TipState& s = TipStates::Of(m_hWnd);
    // The callback marker is recognised by pointer comparison.
    bool callback = text == LPSTR_TEXTCALLBACK;
    // A null text is stored as empty. A null rectangle makes the tool the whole client area, with
    // an empty rect kept.
    Tool tool{wnd->m_hWnd, id, rect ? *rect : RECT{}, callback, callback || !text ? "" : text, rect == nullptr};
    // The same window and id replace the tool at its index, which keeps current valid. A changed
    // place is re-tested against the pointer.
    int at = find(s, wnd->m_hWnd, id);
    if (at < 0) {
        s.tools.push_back(tool);
        return TRUE;
    }
    const Tool before = s.tools[static_cast<size_t>(at)];
    s.tools[static_cast<size_t>(at)] = tool;
    if (!samePlace(before, tool))
        moved(m_hWnd, at);
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR id)
{
    CString text;
    text.LoadString(textId);
    return AddTool(wnd, text.GetString(), rect, id);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    TipState& s = TipStates::Of(m_hWnd);
    int at = wnd ? find(s, wnd->m_hWnd, id) : -1;
    if (at < 0)
        return;
    if (s.current == at)
        Pop();
    // Erasing shifts later indices, so current is cleared whichever tool was removed.
    s.tools.erase(s.tools.begin() + at);
    s.current = -1;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id)
{
    TipState& s = TipStates::Of(m_hWnd);
    int at = wnd ? find(s, wnd->m_hWnd, id) : -1;
    if (at < 0)
        return;
    Tool& tool = s.tools[static_cast<size_t>(at)];
    // The new text is used at the next show; a tip already on screen keeps the old one.
    tool.callback = text == LPSTR_TEXTCALLBACK;
    tool.text = tool.callback || !text ? "" : text;
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect)
{
    TipState& s = TipStates::Of(m_hWnd);
    int at = wnd && rect ? find(s, wnd->m_hWnd, id) : -1;
    if (at < 0)
        return;
    Tool& tool = s.tools[static_cast<size_t>(at)];
    const Tool before = tool;
    tool.rect = *rect;
    // An explicit rectangle ends whole-client coverage.
    tool.wholeClient = false;
    if (!samePlace(before, tool))
        moved(m_hWnd, at);
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR id) const
{
    const TipState& s = TipStates::Of(m_hWnd);
    int at = wnd ? find(s, wnd->m_hWnd, id) : -1;
    // A callback tool's owner is asked at once.
    text = at < 0 ? "" : textOf(m_hWnd, s.tools[static_cast<size_t>(at)]).c_str();
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(TipStates::Of(m_hWnd).tools.size());
}

void CToolTipCtrl::RelayEvent(LPMSG msg)
{
    if (msg && m_hWnd)
        relay(m_hWnd, *msg);
}

void CToolTipCtrl::Activate(BOOL active)
{
    // Turning tips back on shows nothing by itself; the next tool entered starts the timers.
    TipStates::Of(m_hWnd).active = active != FALSE;
    if (!active)
        Pop();
}

void CToolTipCtrl::SetDelayTime(UINT delay) { SetDelayTime(TTDT_INITIAL, static_cast<int>(delay)); }

void CToolTipCtrl::SetDelayTime(DWORD which, int delay)
{
    TipState& s = TipStates::Of(m_hWnd);
    if (which == TTDT_AUTOPOP)
        s.autoPop = std::max(1, delay);
    else if (which == TTDT_INITIAL || which == TTDT_AUTOMATIC)
        s.initial = std::max(1, delay);
}

int CToolTipCtrl::GetDelayTime(DWORD which) const
{
    const TipState& s = TipStates::Of(m_hWnd);
    // Any `which` other than TTDT_AUTOPOP reports the initial delay.
    return which == TTDT_AUTOPOP ? s.autoPop : s.initial;
}

int CToolTipCtrl::SetMaxTipWidth(int width)
{
    TipState& s = TipStates::Of(m_hWnd);
    int old = s.maxWidth;
    s.maxWidth = width;
    return old;
}

void CToolTipCtrl::Pop() { hide(m_hWnd); }

// The point is in wnd's client coordinates, and the first covering tool answers. A whole-client
// tool reports its empty rect, and a text tool reports null text.
BOOL CToolTipCtrl::HitTest(CWnd* wnd, CPoint pt, TOOLINFO* info) const
{
    const TipState& s = TipStates::Of(m_hWnd);
    for (const Tool& tool : s.tools)
        if (wnd && covers(tool, wnd->m_hWnd, pt)) {
            if (info) {
                info->hwnd = tool.hwnd;
                info->uId = tool.id;
                info->rect = tool.rect;
                info->lpszText = tool.callback ? LPSTR_TEXTCALLBACK : nullptr;
            }
            return TRUE;
        }
    return FALSE;
}
