// Capture, focus, activation, cursors, carets, scroll bars and dropped files.
#include "platform/core/BinaryResources.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Icon.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/WindowTable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace ui {
namespace {

// One input record for the whole program. caretHidden counts hides and the caret shows only at
// zero; a new caret starts hidden at 1.
struct InputState {
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HCURSOR cursor = nullptr;
    // Only ShowCursor touches this count; nothing reads it to hide the cursor.
    int cursorCount = 0;
    HWND caretWindow = nullptr;
    RECT caret{};
    int caretHidden = 1;
};

InputState& input()
{
    static InputState s;
    return s;
}

// A dropped-files handle is a global block: a 20-byte header whose first dword is the
// offset of the names, then NUL-terminated names and an empty one. Drag and drop hands the
// same block over as CF_HDROP.
constexpr DWORD kDropHeader = 20;
// The header's point (client coordinates of the receiving window) follows the offset.
constexpr size_t kDropPoint = 4;

// The names of a drop block, each checked against the block's size.
std::vector<std::string> DroppedNames(HDROP drop)
{
    std::vector<std::string> names;
    auto* block = static_cast<const char*>(GlobalLock(drop));
    if (!block)
        return names;
    size_t size = GlobalSize(drop);
    // A block smaller than the header, or an offset pointing into the header, yields no names.
    DWORD offset = 0;
    if (size >= kDropHeader)
        std::memcpy(&offset, block, sizeof offset);
    // Stops at the empty name, at the block's end, or at a name with no terminator inside the
    // block.
    for (size_t at = offset; offset >= kDropHeader && at < size && block[at];) {
        const char* end = static_cast<const char*>(std::memchr(block + at, 0, size - at));
        if (!end)
            break;
        names.emplace_back(block + at, end);
        at = static_cast<size_t>(end - block) + 1;
    }
    GlobalUnlock(drop);
    return names;
}

} // namespace

// Drops every reference the input state holds to hwnd.
void ForgetInputState(HWND hwnd)
{
    InputState& s = input();
    if (s.capture == hwnd)
        s.capture = nullptr;
    if (s.focus == hwnd)
        s.focus = nullptr;
    if (s.active == hwnd)
        s.active = nullptr;
    if (s.caretWindow == hwnd)
        s.caretWindow = nullptr;
}

// The outputs are written only when a caret exists and its hide count is zero.
bool CaretVisible(HWND* hwnd, RECT* rect)
{
    InputState& s = input();
    if (!s.caretWindow || s.caretHidden > 0)
        return false;
    *hwnd = s.caretWindow;
    *rect = s.caret;
    return true;
}

HDROP MakeDrop(const std::vector<std::string>& files, POINT clientPt)
{
    // The header, each name with its NUL, and one more NUL that ends the list. E.g. "a" and "bc"
    // give 20 + 2 + 3 + 1 = 26 bytes. Zero-initialising leaves the unused header bytes and the
    // final NUL at zero.
    size_t size = kDropHeader + 1;
    for (const std::string& f : files)
        size += f.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, size);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes)
        return nullptr;
    // The names start right after the header; the drop point sits at byte 4.
    std::memcpy(bytes, &kDropHeader, sizeof kDropHeader);
    std::memcpy(bytes + kDropPoint, &clientPt, sizeof clientPt);
    char* at = bytes + kDropHeader;
    for (const std::string& f : files) {
        std::memcpy(at, f.c_str(), f.size() + 1);
        at += f.size() + 1;
    }
    GlobalUnlock(block);
    return reinterpret_cast<HDROP>(block);
}

void PostDroppedFiles(HWND fallback, POINT screenPt, const std::vector<std::string>& files)
{
    // Climbs from the window under the point to the first window that accepts files, else falls
    // back.
    HWND target = WindowFromPoint(screenPt);
    while (target && !(Find(target) && Find(target)->acceptFiles))
        target = GetParent(target);
    if (!target)
        target = fallback;
    // The point sent is relative to the receiving window's client area.
    POINT client = screenPt;
    ScreenToClient(target, &client);
    if (target)
        PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(files, client)), 0);
}

} // namespace ui

using namespace ui;

HWND SetCapture(HWND hwnd)
{
    InputState& s = input();
    HWND old = s.capture;
    // A handle that is not a window clears the capture. The old holder is told only when the
    // capture actually changes.
    s.capture = IsWindow(hwnd) ? hwnd : nullptr;
    if (old && old != s.capture)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(s.capture));
    return old;
}

BOOL ReleaseCapture()
{
    InputState& s = input();
    HWND old = s.capture;
    s.capture = nullptr;
    if (old)
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return input().capture; }

HWND SetFocus(HWND hwnd)
{
    InputState& s = input();
    HWND old = s.focus;
    // A dead or disabled window does not take the focus; the old focus stays.
    if (hwnd && (!IsWindow(hwnd) || !IsWindowEnabled(hwnd)))
        return old;
    if (hwnd == old)
        return old;
    // Focusing a window first activates its top-level window when that is not already active.
    if (hwnd) {
        HWND top = GetAncestorTopLevel(hwnd);
        if (top && top != s.active)
            SetActiveWindow(top);
    }
    // The old window loses the focus before the new one gets it, and each is told of the other.
    if (old && IsWindow(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    s.focus = (hwnd && IsWindow(hwnd)) ? hwnd : nullptr;
    // Kept so that the window can hand the focus back when it is active again.
    if (Window* top = TopLevelOf(Find(s.focus)); top && top != Desktop())
        top->lastFocus = s.focus;
    if (s.focus)
        SendMessage(s.focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() { return input().focus; }

HWND SetActiveWindow(HWND hwnd)
{
    InputState& s = input();
    HWND old = s.active;
    // Null deactivates: another program's window took the focus.
    HWND top = hwnd ? GetAncestorTopLevel(hwnd) : nullptr;
    // A window with no top-level ancestor, or the already active one, changes nothing.
    if ((hwnd && !top) || top == old)
        return old;
    s.active = top;
    // The old window is deactivated before the new one is activated; each gets WM_NCACTIVATE and
    // then WM_ACTIVATE naming the other.
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
    }
    if (top && IsWindow(top)) {
        SendMessage(top, WM_NCACTIVATE, TRUE, 0);
        SendMessage(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    }
    return old;
}

HWND GetActiveWindow() { return input().active; }
BOOL SetForegroundWindow(HWND hwnd)
{
    HostRaise(Find(GetAncestorTopLevel(hwnd)));
    // TRUE when the previously active window was not hwnd, or when hwnd is active afterwards.
    return SetActiveWindow(hwnd) != hwnd || GetActiveWindow() == hwnd;
}
HWND GetForegroundWindow() { return input().active; }

BOOL FlashWindow(HWND hwnd, BOOL invert)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // The event goes to the test script. Only turning it on alerts the host; the result reports
    // whether the window's top level is active.
    UiTestScript::NoteEvent(invert ? "flash: on" : "flash: off");
    if (invert)
        HostAlert(w);
    return GetActiveWindow() == GetAncestorTopLevel(hwnd);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    InputState& s = input();
    HCURSOR old = s.cursor;
    s.cursor = cursor;
    // The host and the test log hear of the cursor only when it changes.
    if (old != cursor) {
        HostCursor(cursor);
        UiTestScript::NoteEvent("cursor: " + std::to_string(reinterpret_cast<uintptr_t>(cursor)));
    }
    return old;
}

HCURSOR GetCursor() { return input().cursor; }

HCURSOR LoadCursor(HINSTANCE, LPCSTR name)
{
    // Only integer ids are accepted; the id becomes the cursor handle.
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    return MakeIntCursor(reinterpret_cast<uintptr_t>(name));
}

// A program icon resource is made once and shared; other ids stand for themselves.
HICON LoadIcon(HINSTANCE, LPCSTR name)
{
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    const auto id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    // Cached per id, so the same HICON comes back each time. A resource that fails returns its id
    // as the handle and is not cached, so the next call tries again.
    static std::map<UINT, HICON> shared;
    if (auto it = shared.find(id); it != shared.end())
        return it->second;
    const std::vector<BYTE>* file = FindBinaryResource(ResourceKind::Icon, id);
    HICON icon = file ? CreateIconFromFileData(file->data(), file->size(), 0, 0) : nullptr;
    if (!icon)
        return reinterpret_cast<HICON>(reinterpret_cast<uintptr_t>(name));
    MarkIconShared(icon);
    return shared.emplace(id, icon).first->second;
}

// Returns the new count, e.g. 0 after one hide from 1.
int ShowCursor(BOOL show) { return input().cursorCount += show ? 1 : -1; }

namespace {

void invalidateCaret()
{
    InputState& s = input();
    // Repaints the caret's rectangle in its window. Callers repaint before and after moving it, so
    // both the old and the new spot redraw.
    if (Window* w = Find(s.caretWindow))
        FlushClient(w, QRect(s.caret.left, s.caret.top, s.caret.right - s.caret.left, s.caret.bottom - s.caret.top));
}

} // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // There is one caret for the program, so creating one drops the old. The bitmap is ignored,
    // and sizes below 1 become 1.
    DestroyCaret();
    InputState& s = input();
    s.caretWindow = hwnd;
    s.caret = {0, 0, std::max(1, width), std::max(1, height)};
    s.caretHidden = 1;
    return TRUE;
}

BOOL DestroyCaret()
{
    InputState& s = input();
    if (!s.caretWindow)
        return FALSE;
    invalidateCaret();
    s.caretWindow = nullptr;
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    InputState& s = input();
    if (!s.caretWindow)
        return FALSE;
    invalidateCaret();
    // The size stays and the origin moves; e.g. a 2 by 16 caret moved to (10, 4) covers x 10 to 12
    // and y 4 to 20.
    int w = s.caret.right - s.caret.left, h = s.caret.bottom - s.caret.top;
    s.caret = {x, y, x + w, y + h};
    invalidateCaret();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT pt)
{
    InputState& s = input();
    if (!pt || !s.caretWindow)
        return FALSE;
    *pt = {s.caret.left, s.caret.top};
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    InputState& s = input();
    // A null hwnd matches the caret's window. Showing fails at zero, so extra shows cannot drive
    // the count negative.
    if (!s.caretWindow || (hwnd && hwnd != s.caretWindow) || s.caretHidden == 0)
        return FALSE;
    --s.caretHidden;
    invalidateCaret();
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    InputState& s = input();
    if (!s.caretWindow || (hwnd && hwnd != s.caretWindow))
        return FALSE;
    // Hides stack without limit, and each needs its own ShowCaret.
    ++s.caretHidden;
    invalidateCaret();
    return TRUE;
}

namespace {

ScrollBar* barOf(HWND hwnd, int bar)
{
    Window* w = Find(hwnd);
    // Only SB_HORZ and SB_VERT index the window's two bars.
    if (!w || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    return &w->bars[bar];
}

// The largest position that still shows a full page; e.g. range 0 to 99 with page 10 gives 90.
int maxPos(const ScrollBar& b) { return b.max - std::max<int>(static_cast<int>(b.page) - 1, 0); }

} // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    ScrollBar* b = barOf(hwnd, bar);
    if (!b || !info)
        return 0;
    if (info->fMask & SIF_RANGE) {
        b->min = info->nMin;
        // A max below min is raised to min.
        b->max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        b->page = std::min<UINT>(info->nPage, static_cast<UINT>(b->max - b->min + 1));
    if (info->fMask & SIF_POS)
        b->pos = info->nPos;
    // The position is clamped on every call, even when SIF_POS is absent, so a shrunk range pulls
    // it back.
    b->pos = std::clamp(b->pos, b->min, std::max(b->min, maxPos(*b)));
    int pos = b->pos;
    // Visibility changes only with the range or page. A bar that cannot scroll hides unless
    // SIF_DISABLENOSCROLL asks to keep it.
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        bool show = Scrolls(*b) || (info->fMask & SIF_DISABLENOSCROLL);
        DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        if (show != ((Find(hwnd)->style & bit) != 0))
            ShowScrollBar(hwnd, bar, show);
    }
    // Redraw only marks the frame for repainting, and only while the window and its ancestors are
    // visible.
    if (redraw)
        if (Window* w = Find(hwnd); w && IsVisibleChain(w))
            w->frameNeeded = true;
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    ScrollBar* b = barOf(hwnd, bar);
    if (!b || !info)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = b->min;
        info->nMax = b->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = b->page;
    if (info->fMask & SIF_POS)
        info->nPos = b->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = b->trackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    ScrollBar* b = barOf(hwnd, bar);
    if (!b)
        return 0;
    int old = b->pos;
    // Goes through SetScrollInfo so the new position is clamped; the stored position from before
    // is returned.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    ScrollBar* b = barOf(hwnd, bar);
    return b ? b->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    return barOf(hwnd, bar) ? (SetScrollInfo(hwnd, bar, &si, redraw), TRUE) : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos)
{
    ScrollBar* b = barOf(hwnd, bar);
    if (!b || !minPos || !maxPos)
        return FALSE;
    *minPos = b->min;
    *maxPos = b->max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // The style changes, with SWP_FRAMECHANGED sent, only when the bits actually differ.
    DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    if (style == w->style)
        return TRUE;
    w->style = style;
    return SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    if (Window* w = Find(hwnd))
        w->acceptFiles = accept != FALSE;
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    // Each call reads the block again. 0xFFFFFFFF gives the count; a null buffer or zero size
    // gives the name's length. Otherwise the name is cut to size - 1 characters plus NUL, and the
    // copied length is returned.
    std::vector<std::string> names = DroppedNames(drop);
    if (index == 0xFFFFFFFF)
        return static_cast<UINT>(names.size());
    if (index >= names.size())
        return 0;
    const std::string& f = names[index];
    if (!buffer || size == 0)
        return static_cast<UINT>(f.size());
    UINT n = std::min<UINT>(static_cast<UINT>(f.size()), size - 1);
    memcpy(buffer, f.data(), n);
    buffer[n] = 0;
    return n;
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point)
{
    auto* block = static_cast<const char*>(GlobalLock(drop));
    // The point is read only when the block holds a whole header.
    const BOOL whole = block && GlobalSize(drop) >= kDropHeader;
    if (whole)
        std::memcpy(point, block + kDropPoint, sizeof *point);
    if (block)
        GlobalUnlock(drop);
    return whole;
}

// Frees the block; the handle must not be used afterwards.
void DragFinish(HDROP drop) { GlobalFree(drop); }
