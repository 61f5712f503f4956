// The animation control: plays a clip, a strip of square frames one above the other, frame by
// frame on a timer, as often as asked or for as long as it is shown.
#include "platform/core/BinaryResources.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <memory>

namespace anim {
namespace {

constexpr UINT_PTR kFrameTimer = 1;
// Each tick shows the next frame; 66 ms gives about fifteen frames a second.
constexpr UINT kFrameMilliseconds = 66;

// Kept per window by ctl::StateMap from first use until WM_NCDESTROY forgets it.
struct AnimateState {
    std::unique_ptr<CBitmap> clip;
    int side = 0;   // a frame's width and height
    int frames = 0;
    int frame = 0;
    int from = 0, to = 0;
    int repeats = 0; // plays of the range left; -1: without end
    bool playing = false;
};
using AnimateStates = ctl::StateMap<AnimateState>;

// A null or empty name finds nothing. A number packed into the pointer (IS_INTRESOURCE) is looked
// up by id, and any other string by name.
const std::vector<BYTE>* clipBytes(LPCSTR name)
{
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name))
        return FindBinaryResource(ResourceKind::Bitmap, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
    return *name ? FindBinaryResource(ResourceKind::Bitmap, std::string(name)) : nullptr;
}

// The timer is killed only while playing; stopping an idle control is allowed and still returns
// TRUE.
BOOL stop(HWND hwnd)
{
    AnimateState& s = AnimateStates::Of(hwnd);
    if (s.playing)
        ::KillTimer(hwnd, kFrameTimer);
    s.playing = false;
    return TRUE;
}

BOOL play(HWND hwnd, int repeats, int from, int to)
{
    AnimateState& s = AnimateStates::Of(hwnd);
    // With no clip, or a request for zero plays, the call fails without touching the state.
    if (s.frames == 0 || repeats == 0)
        return FALSE;
    // With 5 frames, from -3 becomes 0 and to 9 becomes 4. A negative to means the last frame, and
    // a to before from is raised to from.
    s.from = std::clamp(from, 0, s.frames - 1);
    s.to = to < 0 ? s.frames - 1 : std::clamp(to, s.from, s.frames - 1);
    s.frame = s.from;
    s.repeats = repeats;
    // playing follows whether the timer could be set, and the result reports it.
    s.playing = ::SetTimer(hwnd, kFrameTimer, kFrameMilliseconds, nullptr) != 0;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return s.playing ? TRUE : FALSE;
}

// A null name closes the clip.
BOOL open(HWND hwnd, LPCSTR name)
{
    // The old clip is stopped and the state cleared before loading, so a failed open leaves the
    // control with no clip and no timer.
    stop(hwnd);
    AnimateState& s = AnimateStates::Of(hwnd);
    s = AnimateState{};
    ::InvalidateRect(hwnd, nullptr, TRUE);
    auto clip = std::make_unique<CBitmap>();
    BITMAP info{};
    // The strip must be at least as tall as it is wide. A 32 by 100 bitmap gives 32-pixel frames
    // and 100 / 32 = 3 of them; the 4 rows left over are never shown.
    if (!clip->Attach(LoadBitmapFromFile(clipBytes(name))) || !clip->GetBitmap(&info) || info.bmWidth <= 0 ||
        info.bmHeight < info.bmWidth)
        return FALSE;
    s.clip = std::move(clip);
    s.side = info.bmWidth;
    s.frames = info.bmHeight / info.bmWidth;
    // ACS_AUTOPLAY plays every frame over and over until stopped.
    if (ctl::StyleOf(hwnd) & ACS_AUTOPLAY)
        play(hwnd, -1, 0, -1);
    return TRUE;
}

void advance(HWND hwnd)
{
    AnimateState& s = AnimateStates::Of(hwnd);
    if (!s.playing)
        return;
    // Tracing repeats 2, from 0, to 2: frames 0, 1, 2, 0, 1, 2 are shown. The second time the
    // range ends, repeats drops to 0 and playback stops on frame 2.
    if (s.frame < s.to) {
        ++s.frame;
    } else if (s.repeats < 0 || --s.repeats > 0) {
        s.frame = s.from;
    } else {
        stop(hwnd);
        return;
    }
    ::InvalidateRect(hwnd, nullptr, FALSE);
}

// The frame stands in the middle with ACS_CENTER, else at the top left; with ACS_TRANSPARENT the
// colour of the clip's first pixel lets the background through.
void paint(HWND hwnd, CDC& dc, const RECT& client)
{
    const AnimateState& s = AnimateStates::Of(hwnd);
    if (!s.clip)
        return;
    DWORD style = ctl::StyleOf(hwnd);
    POINT at{0, 0};
    // Centring uses only the client's right and bottom, so a 100-pixel client and a 32-pixel frame
    // put the frame at 34.
    if (style & ACS_CENTER)
        at = POINT{(client.right - s.side) / 2, (client.bottom - s.side) / 2};
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(s.clip.get());
    // Frames lie side pixels apart down the strip: frame 2 of a 32-pixel clip starts at row 64.
    int top = s.frame * s.side;
    // The transparent colour is taken at (0, 0) of the whole strip, whichever frame is shown.
    if (style & ACS_TRANSPARENT)
        dc.TransparentBlt(at.x, at.y, s.side, s.side, &memory, 0, top, s.side, s.side, memory.GetPixel(0, 0));
    else
        dc.BitBlt(at.x, at.y, s.side, s.side, &memory, 0, top, SRCCOPY);
    // The old bitmap is selected back so the clip is not left selected in the memory DC.
    memory.SelectObject(old);
}

} // namespace
} // namespace anim

LRESULT AfxAnimateProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    using namespace anim;
    switch (message) {
    case WM_CREATE: {
        // A window created with text opens that text as its clip, by name.
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (create && create->lpszName && *create->lpszName)
            open(hwnd, create->lpszName);
        break;
    }
    case WM_PAINT: ctl::Paint(hwnd, WM_CTLCOLORSTATIC, [hwnd](CDC& dc, const RECT& r) { paint(hwnd, dc, r); }); return 0;
    // Erasing is reported done, so no default erase runs before painting.
    case WM_ERASEBKGND: return TRUE;
    // Presses pass through the control to the window beneath.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_TIMER:
        if (wParam == kFrameTimer)
            advance(hwnd);
        return 0;
    case ACM_OPEN: return open(hwnd, reinterpret_cast<LPCSTR>(lParam));
    case ACM_PLAY:
        // wParam is the play count (-1 plays without end). The low and high words of lParam are
        // from and to, read as signed, so 0xFFFF becomes -1.
        return play(hwnd, static_cast<int>(wParam), static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
    case ACM_STOP: return stop(hwnd);
    case ACM_ISPLAYING: return AnimateStates::Of(hwnd).playing ? TRUE : FALSE;
    // Destroy stops the timer; the state is dropped only at WM_NCDESTROY, the last message the
    // window gets.
    case WM_DESTROY: stop(hwnd); break;
    case WM_NCDESTROY: AnimateStates::Forget(hwnd); break;
    default: break;
    }
    return ctl::DefControlProc(hwnd, message, wParam, lParam);
}
