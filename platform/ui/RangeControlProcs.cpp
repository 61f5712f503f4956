// Window classes of the controls that show a position in a range: scroll bars, sliders, spin
// buttons and progress bars.
#include "platform/gdi/Dc.h"
#include "platform/ui/ControlKit.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Per-window state shared by the scroll bar, slider, spin and progress procedures, each using only
// the fields its control needs. min may exceed max (a spin starts with min 100, max 0), so code
// that limits pos uses the smaller and larger of the pair rather than min and max as named.
struct RangeState {
    int min = 0;
    int max = 100;
    int pos = 0;
    // How far a slider's page move shifts pos, and the nPage a scroll bar keeps and reports
    // through its scroll info.
    int page = 10;
    // How far a slider's arrow key or line move shifts pos.
    int line = 1;
    // What PBM_STEPIT adds to a progress bar's pos.
    int step = 10;
    std::vector<int> tics; // a slider's ticks between its ends, in order
    int ticFreq = 0;       // a TBS_AUTOTICKS slider's step between ticks; 0: ticks set one by one
    // A spin's buddy window, which gets pos as text when the spin has UDS_SETBUDDYINT.
    HWND buddy = nullptr;
    int dragOffset = -1; // where a slider's thumb was taken, from its start; -1: not dragged
};
using RangeStates = ctl::StateMap<RangeState>;

// Side of each end arrow of a scroll bar, also used as the length of the scroll bar's thumb.
constexpr int arrowSize = 16;

// Takes the style bit because each control kind marks vertical with its own bit (SBS_VERT,
// TBS_VERT).
bool vertical(HWND hwnd, DWORD verticalStyle) { return (ctl::StyleOf(hwnd) & verticalStyle) != 0; }

// Clamps into the range whichever end is larger: with min 100 and max 0, 150 becomes 100. Repaints
// only on a change and returns the previous pos, which the SETPOS messages pass back.
LRESULT setPos(HWND hwnd, int pos)
{
    RangeState& s = RangeStates::Of(hwnd);
    int old = s.pos;
    s.pos = std::clamp(pos, std::min(s.min, s.max), std::max(s.min, s.max));
    if (s.pos != old)
        ::InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

// A slider of TBS_AUTOTICKS has a tick every `freq` from its start, also when its range changes.
void setTicFreq(HWND hwnd, int freq)
{
    RangeState& s = RangeStates::Of(hwnd);
    // Has no effect on a slider without TBS_AUTOTICKS, so ticFreq stays 0 there.
    if (!(ctl::StyleOf(hwnd) & TBS_AUTOTICKS))
        return;
    // A step of zero or below becomes 1, so the loop always advances.
    s.ticFreq = std::max(1, freq);
    s.tics.clear();
    // Ticks stand strictly between the ends: min 0, max 10, step 3 gives 3, 6, 9. The long long
    // counter cannot overflow near INT_MAX; with min at or above max, no ticks are made.
    for (long long at = static_cast<long long>(s.min) + s.ticFreq; at < s.max; at += s.ticFreq)
        s.tics.push_back(static_cast<int>(at));
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

// Stores the ends as given, then clamps pos into the new range and rebuilds automatic ticks with
// the remembered step. Ticks set one by one are kept as they are.
void setRange(HWND hwnd, int min, int max)
{
    RangeState& s = RangeStates::Of(hwnd);
    s.min = min;
    s.max = max;
    setPos(hwnd, s.pos);
    if (s.ticFreq > 0)
        setTicFreq(hwnd, s.ticFreq);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

// Keeps tics sorted and free of duplicates; a value outside the range is refused with FALSE, while
// one already present still returns TRUE.
BOOL setTic(HWND hwnd, int at)
{
    RangeState& s = RangeStates::Of(hwnd);
    if (at < std::min(s.min, s.max) || at > std::max(s.min, s.max))
        return FALSE;
    auto place = std::lower_bound(s.tics.begin(), s.tics.end(), at);
    if (place == s.tics.end() || *place != at)
        s.tics.insert(place, at);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// The low word of wParam carries the code and the high word the position, cut to 16 bits; lParam
// carries the control's handle so the parent can tell which control sent it. Without a parent
// nothing is sent.
void scrollParent(HWND hwnd, bool isVertical, UINT code, int pos)
{
    if (HWND parent = ::GetParent(hwnd))
        ::SendMessage(parent, isVertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
                      reinterpret_cast<LPARAM>(hwnd));
}

// Length along the control and the mouse position along it.
int along(HWND hwnd, bool isVertical, LPARAM lParam, int* length)
{
    // The client rectangle starts at 0, so its right or bottom edge is the length.
    RECT client{};
    ::GetClientRect(hwnd, &client);
    *length = isVertical ? client.bottom : client.right;
    return isVertical ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
}

// Scales pos into 0..track: track 100, range 0..200, pos 50 gives 25. The product goes through
// long long so it cannot overflow, an empty range gives 0, and a reversed range works because both
// differences turn negative.
int thumbOffset(const RangeState& s, int track)
{
    int span = s.max - s.min;
    return span == 0 ? 0 : static_cast<int>(static_cast<long long>(track) * (s.pos - s.min) / span);
}

// Scroll bar controls: the parent moves the thumb in answer to the scroll messages.
void scrollBarClick(HWND hwnd, LPARAM lParam)
{
    bool isVertical = vertical(hwnd, SBS_VERT);
    int length = 0, at = along(hwnd, isVertical, lParam, &length);
    // The track is what remains after two arrows and one thumb, each arrowSize long, and the thumb
    // begins after the first arrow.
    int thumb = arrowSize + thumbOffset(RangeStates::Of(hwnd), std::max(0, length - 3 * arrowSize));
    // Example: length 116, range 0..100, pos 50 gives track 68 and thumb at 50; a press at 10 is
    // LINEUP, at 105 LINEDOWN, at 40 PAGEUP, at 70 PAGEDOWN, and at 60 THUMBPOSITION.
    UINT code = at < arrowSize           ? SB_LINEUP
                : at >= length - arrowSize ? SB_LINEDOWN
                : at < thumb             ? SB_PAGEUP
                : at >= thumb + arrowSize ? SB_PAGEDOWN
                                           : SB_THUMBPOSITION;
    // pos itself is not changed here; the parent is told the current pos and then the end of
    // scrolling.
    scrollParent(hwnd, isVertical, code, RangeStates::Of(hwnd).pos);
    scrollParent(hwnd, isVertical, SB_ENDSCROLL, 0);
}

// Shared by scroll bars, with arrows and a thumb arrowSize long, and sliders, with a sunken
// channel. With arrows the track equals the one scrollBarClick hit-tests against, so the picture
// and the clicks agree.
void paintBar(HWND hwnd, CDC& dc, const RECT& client, bool isVertical, int thumbLength, bool arrows)
{
    const RangeState& s = RangeStates::Of(hwnd);
    int length = isVertical ? client.bottom : client.right;
    int inset = arrows ? arrowSize : 0;
    int track = std::max(0, length - 2 * inset - thumbLength);
    int at = inset + thumbOffset(s, track);
    RECT thumb = isVertical ? RECT{client.left, at, client.right, at + thumbLength}
                            : RECT{at, client.top, at + thumbLength, client.bottom};
    if (arrows) {
        RECT first = isVertical ? RECT{0, 0, client.right, inset} : RECT{0, 0, inset, client.bottom};
        RECT last = isVertical ? RECT{0, length - inset, client.right, length} : RECT{length - inset, 0, length, client.bottom};
        dc.DrawFrameControl(&first, DFC_SCROLL, isVertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
        dc.DrawFrameControl(&last, DFC_SCROLL, isVertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    } else {
        // The channel is 4 pixels thick, centred across the control and inset 4 pixels from each
        // end.
        int middle = isVertical ? (client.left + client.right) / 2 : (client.top + client.bottom) / 2;
        RECT channel = isVertical ? RECT{middle - 2, 4, middle + 2, length - 4} : RECT{4, middle - 2, length - 4, middle + 2};
        dc.DrawEdge(&channel, EDGE_SUNKEN, BF_RECT);
    }
    dc.DrawEdge(&thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// Left and Up lower the value, Right and Down raise it. TB_ENDTRACK stands for a key with no move,
// and the TB_ codes share their values with the SB_ codes, so the scroll bar forwards them as
// well.
UINT keyCode(WPARAM vk)
{
    switch (vk) {
    case VK_LEFT: case VK_UP: return TB_LINEUP;
    case VK_RIGHT: case VK_DOWN: return TB_LINEDOWN;
    case VK_PRIOR: return TB_PAGEUP;
    case VK_NEXT: return TB_PAGEDOWN;
    case VK_HOME: return TB_TOP;
    case VK_END: return TB_BOTTOM;
    default: return TB_ENDTRACK;
    }
}

// Sliders move themselves and then tell the parent.
void sliderMove(HWND hwnd, UINT code)
{
    RangeState& s = RangeStates::Of(hwnd);
    // Each move goes through setPos, so it stops at the range's ends.
    switch (code) {
    case TB_LINEUP: setPos(hwnd, s.pos - s.line); break;
    case TB_LINEDOWN: setPos(hwnd, s.pos + s.line); break;
    case TB_PAGEUP: setPos(hwnd, s.pos - s.page); break;
    case TB_PAGEDOWN: setPos(hwnd, s.pos + s.page); break;
    case TB_TOP: setPos(hwnd, s.min); break;
    case TB_BOTTOM: setPos(hwnd, s.max); break;
    // Any other code, including TB_ENDTRACK from an unmapped key, neither moves nor notifies.
    default: return;
    }
    bool isVertical = vertical(hwnd, TBS_VERT);
    // The parent is told only after pos has changed, so it reads the new value, and TB_ENDTRACK
    // follows every move.
    scrollParent(hwnd, isVertical, code, s.pos);
    scrollParent(hwnd, isVertical, TB_ENDTRACK, s.pos);
}

constexpr int sliderThumb = 10;
// ticLength is a tick mark's length; ticRoom is the band kept beside the channel and thumb for the
// marks.
constexpr int ticLength = 3, ticRoom = 5;

bool showsTics(HWND hwnd) { return !(ctl::StyleOf(hwnd) & TBS_NOTICKS); }

// Where the value's tick stands along the slider: the middle of the thumb at that value.
int ticAt(HWND hwnd, int value)
{
    // Uses the same scaling as thumbOffset with the slider's thumb length, plus half the thumb:
    // width 110, range 0..100, value 50 gives 50 + 5 = 55.
    const RangeState& s = RangeStates::Of(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    int length = vertical(hwnd, TBS_VERT) ? client.bottom : client.right;
    int span = s.max - s.min;
    int track = std::max(0, length - sliderThumb);
    int offset = span == 0 ? 0 : static_cast<int>(static_cast<long long>(track) * (value - s.min) / span);
    return offset + sliderThumb / 2;
}

// The ticks stand on the right (below) unless the style puts them on the left (above) or both
// sides; the channel and thumb keep out of their room.
RECT sliderBody(HWND hwnd, RECT client)
{
    DWORD style = ctl::StyleOf(hwnd);
    if (!showsTics(hwnd))
        return client;
    // TBS_BOTH gives ticks on both sides, TBS_TOP alone only before, and neither only after.
    bool before = (style & (TBS_TOP | TBS_BOTH)) != 0, after = (style & TBS_TOP) == 0 || (style & TBS_BOTH);
    // The references point into the copied rectangle, so the edits shrink only the cross axis of
    // the returned body and leave its length as the client's, which ticAt and paintBar rely on.
    LONG& start = vertical(hwnd, TBS_VERT) ? client.left : client.top;
    LONG& end = vertical(hwnd, TBS_VERT) ? client.right : client.bottom;
    start += before ? ticRoom : 0;
    end -= after ? ticRoom : 0;
    return client;
}

void paintTic(HWND hwnd, CDC& dc, const RECT& client, int at)
{
    DWORD style = ctl::StyleOf(hwnd);
    bool isVertical = vertical(hwnd, TBS_VERT);
    bool before = (style & (TBS_TOP | TBS_BOTH)) != 0, after = (style & TBS_TOP) == 0 || (style & TBS_BOTH);
    int far = isVertical ? client.right : client.bottom;
    COLORREF ink = ::GetSysColor(COLOR_BTNTEXT);
    for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? before : after))
            continue;
        // Each mark lies inside its ticRoom band: one pixel from the near edge, or ending one
        // pixel short of the far edge.
        int from = side == 0 ? 1 : far - 1 - ticLength;
        RECT mark = isVertical ? RECT{from, at, from + ticLength, at + 1} : RECT{at, from, at + 1, from + ticLength};
        dc.FillSolidRect(&mark, ink);
    }
}

void paintSlider(HWND hwnd, CDC& dc, const RECT& client)
{
    const RangeState& s = RangeStates::Of(hwnd);
    // The two ends get a tick whenever ticks show, besides those stored in tics, matching the
    // count TBM_GETNUMTICS reports.
    if (showsTics(hwnd)) {
        paintTic(hwnd, dc, client, ticAt(hwnd, s.min));
        for (int tic : s.tics)
            paintTic(hwnd, dc, client, ticAt(hwnd, tic));
        paintTic(hwnd, dc, client, ticAt(hwnd, s.max));
    }
    paintBar(hwnd, dc, sliderBody(hwnd, client), vertical(hwnd, TBS_VERT), sliderThumb, false);
}

// A press on the thumb takes it along with the mouse; beside it, the slider moves a page.
void sliderClick(HWND hwnd, LPARAM lParam)
{
    ::SetFocus(hwnd);
    RangeState& s = RangeStates::Of(hwnd);
    bool isVertical = vertical(hwnd, TBS_VERT);
    int length = 0, at = along(hwnd, isVertical, lParam, &length);
    // Uses the same track as ticAt and paintBar, so the hit test matches the drawn thumb.
    int thumb = thumbOffset(s, std::max(0, length - sliderThumb));
    if (at < thumb) {
        sliderMove(hwnd, TB_PAGEUP);
    } else if (at > thumb + sliderThumb) {
        sliderMove(hwnd, TB_PAGEDOWN);
    } else {
        // Remembers where on the thumb it was grabbed so the thumb does not jump to the pointer,
        // and captures the mouse so moves outside the control still arrive.
        s.dragOffset = at - thumb;
        ::SetCapture(hwnd);
    }
}

void sliderDrag(HWND hwnd, LPARAM lParam)
{
    RangeState& s = RangeStates::Of(hwnd);
    // Moves count only while a drag started here and this window still holds the capture.
    if (s.dragOffset < 0 || ::GetCapture() != hwnd)
        return;
    bool isVertical = vertical(hwnd, TBS_VERT);
    int length = 0, at = along(hwnd, isVertical, lParam, &length);
    // At least 1 so the division below can never be by zero.
    int track = std::max(1, length - sliderThumb);
    int offset = std::clamp(at - s.dragOffset, 0, track);
    int span = s.max - s.min;
    // Inverts thumbOffset with rounding to the nearest value; half the track takes the sign of
    // span, since the division truncates toward zero. Track 100, range 0..200, offset 33 gives
    // (6600 + 50) / 100 = 66.
    int pos = s.min + static_cast<int>((static_cast<long long>(offset) * span + (span >= 0 ? track : -track) / 2) / track);
    if (pos == s.pos)
        return;
    setPos(hwnd, pos);
    // Only a real change notifies, with TB_THUMBTRACK and the new pos.
    scrollParent(hwnd, isVertical, TB_THUMBTRACK, s.pos);
}

void sliderRelease(HWND hwnd)
{
    RangeState& s = RangeStates::Of(hwnd);
    // Clearing dragOffset before ReleaseCapture matters: releasing sends WM_CAPTURECHANGED, which
    // calls this again, and that call now returns here instead of notifying twice.
    if (std::exchange(s.dragOffset, -1) < 0)
        return;
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
    bool isVertical = vertical(hwnd, TBS_VERT);
    scrollParent(hwnd, isVertical, TB_THUMBPOSITION, s.pos);
    scrollParent(hwnd, isVertical, TB_ENDTRACK, s.pos);
}

LRESULT sliderMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    RangeState& s = RangeStates::Of(hwnd);
    switch (message) {
    case TBM_GETPOS: return s.pos;
    case TBM_SETPOS: setPos(hwnd, static_cast<int>(lParam)); return 0;
    case TBM_GETRANGEMIN: return s.min;
    case TBM_GETRANGEMAX: return s.max;
    // min comes from the low word and max from the high word, both read as signed 16-bit values.
    case TBM_SETRANGE: setRange(hwnd, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))); return 0;
    case TBM_SETRANGEMIN: setRange(hwnd, static_cast<int>(lParam), s.max); return 0;
    case TBM_SETRANGEMAX: setRange(hwnd, s.min, static_cast<int>(lParam)); return 0;
    case TBM_SETTICFREQ: setTicFreq(hwnd, static_cast<int>(wParam)); return 0;
    case TBM_SETTIC: return setTic(hwnd, static_cast<int>(lParam));
    case TBM_CLEARTICS:
        s.tics.clear();
        s.ticFreq = 0;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    // The two ends count besides the stored ticks; with TBS_NOTICKS the answer is 0.
    case TBM_GETNUMTICS: return showsTics(hwnd) ? static_cast<LRESULT>(s.tics.size()) + 2 : 0;
    // Points into the state's own vector, which moves whenever ticks are added or cleared.
    case TBM_GETPTICS: return reinterpret_cast<LRESULT>(s.tics.empty() ? nullptr : s.tics.data());
    case TBM_GETTIC:
    case TBM_GETTICPOS: {
        // An index past the stored ticks gives -1; TBM_GETTICPOS turns a tick into its pixel place
        // through ticAt.
        if (wParam >= s.tics.size())
            return -1;
        int tic = s.tics[wParam];
        return message == TBM_GETTIC ? tic : ticAt(hwnd, tic);
    }
    // The setters return the previous size.
    case TBM_SETPAGESIZE: return std::exchange(s.page, static_cast<int>(lParam));
    case TBM_GETPAGESIZE: return s.page;
    case TBM_SETLINESIZE: return std::exchange(s.line, static_cast<int>(lParam));
    case TBM_GETLINESIZE: return s.line;
    default: return 0;
    }
}

void spinBy(HWND hwnd, int delta)
{
    RangeState& s = RangeStates::Of(hwnd);
    // With max below min the delta is negated, so an up press moves pos toward max.
    NMUPDOWN nm{{}, s.pos, s.max >= s.min ? delta : -delta};
    // A nonzero reply to UDN_DELTAPOS cancels the move; otherwise iDelta is used as it stands
    // after the notification.
    if (ctl::SendNotify(hwnd, nm.hdr, UDN_DELTAPOS))
        return;
    int low = std::min(s.min, s.max), high = std::max(s.min, s.max);
    int next = s.pos + nm.iDelta;
    if (ctl::StyleOf(hwnd) & UDS_WRAP)
        next = next > high ? low : next < low ? high : next;
    setPos(hwnd, next);
    if (s.buddy && (ctl::StyleOf(hwnd) & UDS_SETBUDDYINT))
        ::SetWindowText(s.buddy, std::to_string(s.pos).c_str());
    // UDS_HORZ decides between WM_HSCROLL and WM_VSCROLL.
    scrollParent(hwnd, !(ctl::StyleOf(hwnd) & UDS_HORZ), SB_THUMBPOSITION, s.pos);
    scrollParent(hwnd, !(ctl::StyleOf(hwnd) & UDS_HORZ), SB_ENDSCROLL, s.pos);
}

void spinClick(HWND hwnd, LPARAM lParam)
{
    bool horizontal = ctl::StyleOf(hwnd) & UDS_HORZ;
    int length = 0, at = along(hwnd, !horizontal, lParam, &length);
    // Vertically the upper half adds 1 and the lower subtracts 1; horizontally the left half
    // subtracts 1 and the right adds 1. Height 20, y 5 gives +1.
    bool firstHalf = at < length / 2;
    spinBy(hwnd, horizontal ? (firstHalf ? -1 : 1) : (firstHalf ? 1 : -1));
}

void paintSpin(HWND hwnd, CDC& dc, const RECT& client)
{
    bool horizontal = ctl::StyleOf(hwnd) & UDS_HORZ;
    RECT first = client, second = client;
    if (horizontal) {
        first.right = second.left = client.right / 2;
    } else {
        first.bottom = second.top = client.bottom / 2;
    }
    dc.DrawFrameControl(&first, DFC_SCROLL, horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP);
    dc.DrawFrameControl(&second, DFC_SCROLL, horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN);
}

LRESULT spinMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    RangeState& s = RangeStates::Of(hwnd);
    switch (message) {
    // Here max is in the low word and min in the high word, both signed 16-bit; UDM_GETRANGE packs
    // them back the same way.
    case UDM_SETRANGE: setRange(hwnd, static_cast<SHORT>(HIWORD(lParam)), static_cast<SHORT>(LOWORD(lParam))); return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(s.max), static_cast<WORD>(s.min));
    case UDM_SETRANGE32: setRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = s.min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = s.max;
        return 0;
    case UDM_SETPOS: return setPos(hwnd, static_cast<SHORT>(LOWORD(lParam)));
    case UDM_SETPOS32: return setPos(hwnd, static_cast<int>(lParam));
    // Only the low 16 bits of pos are returned, with a high word of 0.
    case UDM_GETPOS: return MAKELONG(static_cast<WORD>(s.pos), 0);
    case UDM_GETPOS32: return s.pos;
    // Returns the previous buddy.
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(std::exchange(s.buddy, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s.buddy);
    default: return 0;
    }
}

LRESULT progressMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    RangeState& s = RangeStates::Of(hwnd);
    // Taken before any change, so the SETRANGE cases return the previous range packed as low and
    // high words.
    PBRANGE old{s.min, s.max};
    switch (message) {
    // The words are read unsigned here, so each end lies in 0..65535.
    case PBM_SETRANGE: setRange(hwnd, LOWORD(lParam), HIWORD(lParam)); return MAKELONG(static_cast<WORD>(old.iLow), static_cast<WORD>(old.iHigh));
    case PBM_SETRANGE32: setRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam)); return MAKELONG(static_cast<WORD>(old.iLow), static_cast<WORD>(old.iHigh));
    case PBM_GETRANGE:
        if (lParam)
            *reinterpret_cast<PBRANGE*>(lParam) = old;
        // A nonzero wParam asks for min, zero for max.
        return wParam ? s.min : s.max;
    case PBM_SETPOS: return setPos(hwnd, static_cast<int>(wParam));
    case PBM_GETPOS: return s.pos;
    case PBM_DELTAPOS: return setPos(hwnd, s.pos + static_cast<int>(wParam));
    case PBM_SETSTEP: return std::exchange(s.step, static_cast<int>(wParam));
    case PBM_STEPIT: {
        int next = s.pos + s.step;
        if (next > s.max)
            next = s.min + (next - s.max);
        return setPos(hwnd, next);
    }
    default: return 0;
    }
}

void paintProgress(HWND hwnd, CDC& dc, RECT client)
{
    const RangeState& s = RangeStates::Of(hwnd);
    // BF_ADJUST shrinks client to the inside of the edge, so the fill stays within the border.
    dc.DrawEdge(&client, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    int span = std::max(1, s.max - s.min);
    RECT done = client;
    // The filled width is proportional: width 200, range 0..100, pos 25 fills 50 pixels. span is
    // at least 1, so it never divides by zero.
    done.right = client.left + static_cast<int>(static_cast<long long>(client.right - client.left) * (s.pos - s.min) / span);
    dc.FillSolidRect(&done, ::GetSysColor(COLOR_HIGHLIGHT));
}

LRESULT common(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCDESTROY is the last message a window gets, so its state is dropped here.
    if (message == WM_NCDESTROY)
        RangeStates::Forget(hwnd);
    // Reports the background as erased, so default erasing is skipped.
    if (message == WM_ERASEBKGND)
        return TRUE;
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

LRESULT AfxScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    RangeState& s = RangeStates::Of(hwnd);
    bool isVertical = vertical(hwnd, SBS_VERT);
    switch (message) {
    case WM_PAINT:
        ctl::Paint(hwnd, WM_CTLCOLOR, [&](CDC& dc, const RECT& r) { paintBar(hwnd, dc, r, isVertical, arrowSize, true); });
        return 0;
    case WM_LBUTTONDOWN: scrollBarClick(hwnd, lParam); return 0;
    case WM_KEYDOWN: {
        UINT code = keyCode(wParam);
        // Keys only tell the parent; the scroll bar's pos changes only when the parent sets it.
        if (code != TB_ENDTRACK)
            scrollParent(hwnd, isVertical, code, s.pos);
        return 0;
    }
    case SBM_SETPOS: return setPos(hwnd, static_cast<int>(wParam));
    case SBM_GETPOS: return s.pos;
    case SBM_SETRANGE: setRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = s.min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = s.max;
        return 0;
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        // Page, then range, then pos, so a new pos is clamped into the new range.
        if (info->fMask & SIF_PAGE)
            s.page = static_cast<int>(info->nPage);
        if (info->fMask & SIF_RANGE)
            setRange(hwnd, info->nMin, info->nMax);
        if (info->fMask & SIF_POS)
            setPos(hwnd, info->nPos);
        return s.pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        info->nMin = s.min;
        info->nMax = s.max;
        info->nPage = static_cast<UINT>(s.page);
        // Every field is filled whatever fMask asks for, and the track position is reported as
        // pos.
        info->nPos = info->nTrackPos = s.pos;
        return TRUE;
    }
    default: return common(hwnd, message, wParam, lParam);
    }
}

LRESULT AfxSliderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Gives a tick at each value, but only with TBS_AUTOTICKS; creation still goes on to common.
    case WM_CREATE: setTicFreq(hwnd, 1); return common(hwnd, message, wParam, lParam);
    case WM_PAINT: ctl::Paint(hwnd, WM_CTLCOLOR, [&](CDC& dc, const RECT& r) { paintSlider(hwnd, dc, r); }); return 0;
    // Lets arrow keys reach the slider in a dialog instead of moving the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: sliderClick(hwnd, lParam); return 0;
    case WM_MOUSEMOVE: sliderDrag(hwnd, lParam); return 0;
    case WM_LBUTTONUP: sliderRelease(hwnd); return 0;
    // Taken away mid-drag, the thumb stays where it was brought and the parent hears the end.
    case WM_CAPTURECHANGED: sliderRelease(hwnd); return 0;
    case WM_KEYDOWN: sliderMove(hwnd, keyCode(wParam)); return 0;
    default:
        // WM_USER through TBM_GETLINESIZE covers the TBM_ messages handled above.
        if (message >= WM_USER && message <= TBM_GETLINESIZE)
            return sliderMessage(hwnd, message, wParam, lParam);
        return common(hwnd, message, wParam, lParam);
    }
}

LRESULT AfxSpinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Starts with min 100 and max 0, so pos is clamped to 0 and the up arrow works toward 0.
    case WM_CREATE: setRange(hwnd, 100, 0); break;
    case WM_PAINT: ctl::Paint(hwnd, WM_CTLCOLOR, [&](CDC& dc, const RECT& r) { paintSpin(hwnd, dc, r); }); return 0;
    case WM_LBUTTONDOWN: spinClick(hwnd, lParam); return 0;
    case WM_KEYDOWN:
        // Arrow keys work only with UDS_ARROWKEYS; Up adds 1 and Down subtracts 1 before any range
        // flip in spinBy.
        if ((ctl::StyleOf(hwnd) & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN))
            spinBy(hwnd, wParam == VK_UP ? 1 : -1);
        return 0;
    default:
        if (message >= UDM_SETRANGE && message <= UDM_GETPOS32)
            return spinMessage(hwnd, message, wParam, lParam);
        break;
    }
    return common(hwnd, message, wParam, lParam);
}

LRESULT AfxProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        ctl::Paint(hwnd, WM_CTLCOLOR, [&](CDC& dc, const RECT& r) { paintProgress(hwnd, dc, r); });
        return 0;
    }
    // PBM_SETRANGE through PBM_GETPOS covers every message progressMessage handles.
    if (message >= PBM_SETRANGE && message <= PBM_GETPOS)
        return progressMessage(hwnd, message, wParam, lParam);
    return common(hwnd, message, wParam, lParam);
}
