// The date and time picker's window procedure: the picture text, the field with the caret,
// stepping and typing into it, and the drop-down state.
#include "platform/gdi/Dc.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/DateTimeTyping.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// A run of one picture letter, or literal text: "M/d/yyyy" becomes M(1), "/", d(1), "/", y(4).
struct Token {
    char letter = 0; // 0: literal text
    int count = 0;
    std::string literal;
};

// One per picker window, made on first use by StateMap::Of and dropped on WM_NCDESTROY.
struct PickerState {
    SYSTEMTIME time{};
    // Shows empty text; set only through GDT_NONE on a DTS_SHOWNONE picker and cleared by the next
    // new value.
    bool none = false;
    std::string picture; // empty: the style's own
    // Index among the field tokens only, literals not counted, kept in range by caretField and
    // moveCaret.
    int field = 0;
    dtp::Entry entry;          // digits typed into the field
    bool justMovedOn = false; // a field filled by typing moved the caret; its separator is no move
    // Only a flag: it drives the drop notifications and draws the button sunken.
    bool dropped = false;
};
using PickerStates = ctl::StateMap<PickerState>;

// Indexed by (wMonth + 11) % 12, so month 1 is January at index 0.
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Picture letters that make fields; every other character outside quotes is literal.
constexpr std::string_view kLetters = "dMyhHmst";

// Text from after an opening quote up to the closing one (end left on it); two quotes stand
// for one, and a pair with nothing between them is a quote of its own.
std::string quoted(const std::string& picture, size_t& end)
{
    std::string text;
    for (; end < picture.size(); ++end) {
        // A doubled quote inside quoted text adds one quote and skips the second: 'o''clock' gives
        // "o'clock".
        if (picture[end] != '\'')
            text += picture[end];
        else if (end + 1 < picture.size() && picture[end + 1] == '\'' && !text.empty())
            text += picture[++end];
        else
            break;
    }
    return text.empty() ? "'" : text;
}

std::vector<Token> tokenize(const std::string& picture)
{
    std::vector<Token> tokens;
    for (size_t i = 0; i < picture.size();) {
        char c = picture[i];
        if (c == '\'') {
            size_t end = i + 1;
            tokens.push_back(Token{0, 0, quoted(picture, end)});
            // Skips the closing quote; an unclosed quote takes the rest of the picture and ends
            // the loop.
            i = end + 1;
        } else if (kLetters.find(c) != std::string_view::npos) {
            size_t end = picture.find_first_not_of(c, i);
            end = end == std::string::npos ? picture.size() : end;
            tokens.push_back(Token{c, static_cast<int>(end - i), {}});
            i = end;
        } else {
            tokens.push_back(Token{0, 0, std::string(1, c)});
            ++i;
        }
    }
    return tokens;
}

std::string number(int value, int digits)
{
    char text[16];
    // Zero-pads to digits places: 5 with 2 gives "05".
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    return text;
}

std::string field(const SYSTEMTIME& t, const Token& token)
{
    // 0 and 12 show as 12, 13 as 1.
    int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    switch (token.letter) {
    case 'd':
        // Three letters give the short name ("Sun"), four or more the full one.
        if (token.count >= 3)
            return std::string(kDays[t.wDayOfWeek % 7]).substr(0, token.count == 3 ? 3 : std::string::npos);
        return number(t.wDay, token.count);
    case 'M':
        if (token.count >= 3)
            return std::string(kMonths[(t.wMonth + 11) % 12]).substr(0, token.count == 3 ? 3 : std::string::npos);
        return number(t.wMonth, token.count);
    // Up to two letters show the last two digits of the year, three or more all four.
    case 'y': return token.count <= 2 ? number(t.wYear % 100, token.count) : number(t.wYear, 4);
    case 'h': return number(hour12, std::min(token.count, 2));
    case 'H': return number(t.wHour, std::min(token.count, 2));
    case 'm': return number(t.wMinute, std::min(token.count, 2));
    case 's': return number(t.wSecond, std::min(token.count, 2));
    // One letter shows "A" or "P", more show "AM" or "PM".
    case 't': return std::string(t.wHour < 12 ? "AM" : "PM").substr(0, token.count == 1 ? 1 : 2);
    default: return token.literal;
    }
}

std::string pictureOf(HWND hwnd)
{
    const PickerState& s = PickerStates::Of(hwnd);
    // A picture set by DTM_SETFORMAT wins; otherwise the style picks one.
    if (!s.picture.empty())
        return s.picture;
    DWORD style = ctl::StyleOf(hwnd);
    // All the bits of DTS_TIMEFORMAT must be set, not just one of them.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return "h:mm:ss tt";
    return (style & DTS_LONGDATEFORMAT) ? "dddd, MMMM dd, yyyy" : "M/d/yyyy";
}

std::vector<Token> fieldsOf(HWND hwnd)
{
    std::vector<Token> fields = tokenize(pictureOf(hwnd));
    // Only fields remain, numbered as shownPieces numbers them, so PickerState::field means the
    // same thing in both.
    std::erase_if(fields, [](const Token& t) { return t.letter == 0; });
    return fields;
}

// Only one step past an end is handled: wrap(13, 1, 12) is 1 and wrap(0, 1, 12) is 12.
int wrap(int value, int low, int high) { return value < low ? high : value > high ? low : value; }

// Steps one field by delta, keeping the others and the date valid.
SYSTEMTIME stepped(SYSTEMTIME t, char letter, int delta)
{
    switch (letter) {
    case 'd': t.wDay = static_cast<WORD>(wrap(t.wDay + delta, 1, dtp::DaysInMonth(t.wYear, t.wMonth))); break;
    case 'M': t.wMonth = static_cast<WORD>(wrap(t.wMonth + delta, 1, 12)); break;
    // Years stop at 1601 and 9999 instead of wrapping.
    case 'y': t.wYear = static_cast<WORD>(std::clamp(t.wYear + delta, 1601, 9999)); break;
    case 'h':
    case 'H': t.wHour = static_cast<WORD>(wrap(t.wHour + delta, 0, 23)); break;
    case 'm': t.wMinute = static_cast<WORD>(wrap(t.wMinute + delta, 0, 59)); break;
    case 's': t.wSecond = static_cast<WORD>(wrap(t.wSecond + delta, 0, 59)); break;
    // Either hour field steps the whole 24 hours; the AM/PM field flips by 12 hours.
    case 't': t.wHour = static_cast<WORD>((t.wHour + 12) % 24); break;
    default: break;
    }
    // A day past the new month's end is pulled back: stepping the month of a 31st into a 30-day
    // month gives the 30th.
    t.wDay = static_cast<WORD>(std::min<int>(t.wDay, dtp::DaysInMonth(t.wYear, t.wMonth)));
    // The time goes through COleDateTime and back, the same way setTime takes a value, so the day
    // of the week follows the new date.
    COleDateTime(t).GetAsSystemTime(t);
    return t;
}

bool sameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    // Day of week and milliseconds are not compared.
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

// The owner hears of every new value; typed digits that are not yet one only show.
void change(HWND hwnd, const SYSTEMTIME& time)
{
    PickerState& s = PickerStates::Of(hwnd);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    // Notifies when the value differs, or when the picker showed none before.
    if (!s.none && sameTime(s.time, time))
        return;
    s.time = time;
    s.none = false;
    NMDATETIMECHANGE nm{};
    nm.dwFlags = GDT_VALID;
    nm.st = s.time;
    ctl::SendNotify(hwnd, nm.nmhdr, DTN_DATETIMECHANGE);
}

// The field with the caret, kept inside the picture; null for a picture without fields.
const Token* caretField(HWND hwnd, const std::vector<Token>& fields)
{
    PickerState& s = PickerStates::Of(hwnd);
    if (fields.empty())
        return nullptr;
    // Clamped here too because a new picture may have fewer fields. The pointer is into the
    // caller's vector, which must outlive its use.
    s.field = std::clamp(s.field, 0, static_cast<int>(fields.size()) - 1);
    return &fields[static_cast<size_t>(s.field)];
}

// Digits typed and not yet a value are dropped when the caret leaves its field.
void moveCaret(HWND hwnd, int field)
{
    PickerState& s = PickerStates::Of(hwnd);
    // With no fields, last is 0 and the caret rests at 0.
    const int last = std::max(0, static_cast<int>(fieldsOf(hwnd).size()) - 1);
    s.field = std::clamp(field, 0, last);
    s.entry = {};
    s.justMovedOn = false;
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void step(HWND hwnd, int delta)
{
    const std::vector<Token> fields = fieldsOf(hwnd);
    const Token* field = caretField(hwnd, fields);
    if (!field)
        return;
    // Moving to the same field drops pending digits, so stepping starts from the stored time.
    moveCaret(hwnd, PickerStates::Of(hwnd).field);
    change(hwnd, stepped(PickerStates::Of(hwnd).time, field->letter, delta));
}

// A typed digit, Backspace, A or P, or a separator, which moves to the next field.
void typeChar(HWND hwnd, char typed)
{
    PickerState& s = PickerStates::Of(hwnd);
    const std::vector<Token> fields = fieldsOf(hwnd);
    const Token* field = caretField(hwnd, fields);
    // The flag is cleared on every character, so it affects only the one right after an automatic
    // move: in "M/d/yyyy", typing "12/" fills the month, moves to the day and then ignores the "/"
    // instead of skipping to the year.
    const bool justMovedOn = std::exchange(s.justMovedOn, false);
    if (!field)
        return;
    const auto letter = static_cast<unsigned char>(typed);
    if (std::isdigit(letter) || typed == '\b') {
        const dtp::Typed result = typed == '\b' ? dtp::EraseDigit(s.time, field->letter, field->count, s.entry)
                                                : dtp::TypeDigit(s.time, field->letter, field->count, s.entry, typed - '0');
        s.entry = result.entry;
        // A full field moves on unless it is the last one.
        if (result.full && s.field + 1 < static_cast<int>(fields.size())) {
            moveCaret(hwnd, s.field + 1);
            s.justMovedOn = true;
        }
        change(hwnd, result.time);
    } else if (field->letter == 't' && std::isalpha(letter)) {
        change(hwnd, dtp::TypeHalfOfDay(s.time, typed));
    } else if ((std::ispunct(letter) || typed == ' ') && !justMovedOn) {
        moveCaret(hwnd, s.field + 1);
    }
}

void drop(HWND hwnd, bool open)
{
    PickerState& s = PickerStates::Of(hwnd);
    // Nothing happens when already in that state or on an up-down picker.
    if (s.dropped == open || (ctl::StyleOf(hwnd) & DTS_UPDOWN))
        return;
    s.dropped = open;
    NMHDR nm{};
    ctl::SendNotify(hwnd, nm, open ? DTN_DROPDOWN : DTN_CLOSEUP);
}

RECT buttonRect(HWND hwnd)
{
    RECT r{};
    ::GetClientRect(hwnd, &r);
    // The button is a line height plus 4 wide at the right edge, never past the left edge.
    r.left = std::max(r.left, r.right - (ctl::LineHeight(hwnd) + 4));
    return r;
}

// The shown text in pieces, each a literal or a field with its place among the fields.
struct Piece {
    std::string text;
    int field = -1;
};

std::vector<Piece> shownPieces(HWND hwnd)
{
    const PickerState& s = PickerStates::Of(hwnd);
    std::vector<Piece> pieces;
    // A picker showing none has no pieces, so its text is empty.
    if (s.none)
        return pieces;
    int fields = 0;
    for (const Token& token : tokenize(pictureOf(hwnd))) {
        const int index = token.letter ? fields++ : -1;
        // The caret field shows digits typed so far in place of its value.
        const std::string pending =
            index == s.field ? dtp::PendingText(s.time, token.letter, token.count, s.entry) : std::string();
        pieces.push_back(Piece{pending.empty() ? field(s.time, token) : pending, index});
    }
    return pieces;
}

std::string shownText(HWND hwnd)
{
    std::string text;
    for (const Piece& piece : shownPieces(hwnd))
        text += piece.text;
    return text;
}

constexpr int kTextLeft = 2;

// The field whose text lies under x; -1 for none.
int fieldAt(HWND hwnd, int x)
{
    // Starts at the same margin as paintText so hits match what is drawn.
    int left = kTextLeft;
    for (const Piece& piece : shownPieces(hwnd)) {
        const int right = left + ctl::TextWidth(hwnd, piece.text);
        if (piece.field >= 0 && x >= left && x < right)
            return piece.field;
        left = right;
    }
    return -1;
}

// The field with the caret shows highlighted while the picker has the keys.
void paintText(HWND hwnd, CDC& dc, const RECT& client)
{
    const PickerState& s = PickerStates::Of(hwnd);
    const bool focused = ::GetFocus() == hwnd;
    const COLORREF text = ::GetSysColor(::IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    RECT place{client.left + kTextLeft, client.top + 2, buttonRect(hwnd).left - 2, client.bottom - 2};
    dc.SetBkMode(TRANSPARENT);
    for (const Piece& piece : shownPieces(hwnd)) {
        const int width = ctl::TextWidth(hwnd, piece.text);
        // Cells are cut off at the button.
        RECT cell{place.left, place.top, std::min<LONG>(place.left + width, place.right), place.bottom};
        const bool caret = focused && piece.field >= 0 && piece.field == s.field;
        if (caret)
            dc.FillSolidRect(&cell, ::GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(caret ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        dc.DrawText(piece.text.c_str(), -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        place.left += width;
    }
}

void paintDateTime(HWND hwnd, CDC& dc, const RECT& client)
{
    const PickerState& s = PickerStates::Of(hwnd);
    paintText(hwnd, dc, client);
    RECT button = buttonRect(hwnd);
    dc.FillSolidRect(&button, ::GetSysColor(COLOR_BTNFACE));
    if (ctl::StyleOf(hwnd) & DTS_UPDOWN) {
        RECT upper = button, lower = button;
        // Up-down style splits the button into two halves.
        upper.bottom = lower.top = (button.top + button.bottom) / 2;
        dc.DrawEdge(&upper, EDGE_RAISED, BF_RECT);
        dc.DrawEdge(&lower, EDGE_RAISED, BF_RECT);
    } else {
        dc.DrawEdge(&button, s.dropped ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    RECT frame = client;
    // Drawn last so the sunken frame lies over the fill.
    dc.DrawEdge(&frame, EDGE_SUNKEN, BF_RECT);
}

void click(HWND hwnd, POINT pt)
{
    ::SetFocus(hwnd);
    RECT button = buttonRect(hwnd);
    if (!::PtInRect(&button, pt)) {
        if (const int field = fieldAt(hwnd, pt.x); field >= 0)
            moveCaret(hwnd, field);
        return;
    }
    if (ctl::StyleOf(hwnd) & DTS_UPDOWN)
        step(hwnd, pt.y < (button.top + button.bottom) / 2 ? 1 : -1);
    else
        drop(hwnd, !PickerStates::Of(hwnd).dropped);
}

void key(HWND hwnd, WPARAM vk)
{
    PickerState& s = PickerStates::Of(hwnd);
    switch (vk) {
    // Moves are clamped to the first and last field.
    case VK_LEFT: moveCaret(hwnd, s.field - 1); break;
    case VK_RIGHT: moveCaret(hwnd, s.field + 1); break;
    case VK_UP: step(hwnd, 1); break;
    case VK_DOWN: step(hwnd, -1); break;
    case VK_F4: drop(hwnd, !s.dropped); break;
    case VK_ESCAPE:
    case VK_RETURN: drop(hwnd, false); break;
    default: break;
    }
}

LRESULT setTime(HWND hwnd, WPARAM flags, LPARAM lParam)
{
    PickerState& s = PickerStates::Of(hwnd);
    const auto* time = reinterpret_cast<const SYSTEMTIME*>(lParam);
    // GDT_NONE is refused unless the style has DTS_SHOWNONE.
    if (flags == GDT_NONE) {
        if (!(ctl::StyleOf(hwnd) & DTS_SHOWNONE))
            return FALSE;
        s.none = true;
    } else {
        // Only a real date is taken; the day of the week is worked out here.
        COleDateTime value = time ? COleDateTime(*time) : COleDateTime();
        if (!time || value.GetStatus() != COleDateTime::valid || !value.GetAsSystemTime(s.time))
            return FALSE;
        s.none = false;
    }
    // Any pending digits are dropped with the new value.
    s.entry = {};
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT getTime(HWND hwnd, LPARAM lParam)
{
    const PickerState& s = PickerStates::Of(hwnd);
    auto* time = reinterpret_cast<SYSTEMTIME*>(lParam);
    // Null gives GDT_ERROR, and a picker showing none leaves the caller's time untouched.
    if (!time)
        return static_cast<LRESULT>(GDT_ERROR);
    if (s.none)
        return GDT_NONE;
    *time = s.time;
    return GDT_VALID;
}

void create(HWND hwnd)
{
    // A new picker starts at the current time.
    COleDateTime::GetCurrentTime().GetAsSystemTime(PickerStates::Of(hwnd).time);
}

} // namespace

// Formats without any picker state: "h:mm tt" at 14:05 gives "2:05 PM".
std::string FormatDateTimePicture(const SYSTEMTIME& time, const std::string& picture)
{
    std::string text;
    for (const Token& token : tokenize(picture))
        text += field(time, token);
    return text;
}

LRESULT AfxDateTimeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Falls through to DefControlProc after setting the time.
    case WM_CREATE: create(hwnd); break;
    // WM_CTLCOLOREDIT makes the fallback fill the window colour.
    case WM_PAINT: ctl::Paint(hwnd, WM_CTLCOLOREDIT, [hwnd](CDC& dc, const RECT& r) { paintDateTime(hwnd, dc, r); }); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: click(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_KEYDOWN: key(hwnd, wParam); return 0;
    case WM_CHAR:
        // Only characters below 0x80 are typed.
        if (wParam < 0x80)
            typeChar(hwnd, static_cast<char>(wParam));
        return 0;
    case WM_SETFOCUS: ::InvalidateRect(hwnd, nullptr, TRUE); break;
    case WM_KILLFOCUS:
        // Losing focus drops pending digits and closes the drop-down.
        moveCaret(hwnd, PickerStates::Of(hwnd).field);
        drop(hwnd, false);
        break;
    // A zero-sized buffer gets nothing and returns 0.
    case WM_GETTEXT: return wParam ? ctl::CopyOut(shownText(hwnd), lParam, wParam) : 0;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(shownText(hwnd).size());
    case DTM_SETSYSTEMTIME: return setTime(hwnd, wParam, lParam);
    case DTM_GETSYSTEMTIME: return getTime(hwnd, lParam);
    case DTM_SETFORMAT:
        // A null format returns to the style's own picture.
        PickerStates::Of(hwnd).picture = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case DTM_GETMONTHCAL: return 0;
    // The state goes first; DefControlProc then forgets the font.
    case WM_NCDESTROY: PickerStates::Forget(hwnd); break;
    default: break;
    }
    return ctl::DefControlProc(hwnd, message, wParam, lParam);
}
