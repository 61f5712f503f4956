// The edit window class: single- and multi-line text with a selection, a length limit, the
// modified flag, read-only and password modes, line access, one level of undo (a run of typing
// or of deleting is one step, and an undo is itself undone) and the clipboard.
#include "platform/gdi/Dc.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/EditBoxKeys.h"
#include "platform/ui/EditRows.h"
#include "platform/ui/TextLine.h"
#include "platform/ui/TextClipboard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace {

// A run of typed characters, or of Backspace or Delete presses, at the caret undoes as one step.
enum class Change { other, typing, deleting };

struct EditState {
    int anchor = 0;
    int caret = 0;
    size_t limit = 30000;
    bool modified = false;
    bool focus = false;
    char password = 0;
    int firstLine = 0;
    std::string undoText;
    bool canUndo = false;
    // The last change was an undo: a redo brings the text back.
    bool undone = false;
    Change lastChange = Change::other;
    int runEnd = -1; // the caret after the run's last change
    int leftMargin = 2;
    int rightMargin = 0;
};
using EditStates = ctl::StateMap<EditState>;

bool multiLine(HWND hwnd) { return (ctl::StyleOf(hwnd) & ES_MULTILINE) != 0; }

// A multi-line box wraps its lines at its width unless it scrolls sideways.
int wrapWidth(HWND hwnd)
{
    const DWORD style = ctl::StyleOf(hwnd);
    if (!(style & ES_MULTILINE) || (style & (ES_AUTOHSCROLL | WS_HSCROLL)))
        return 0;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const EditState& s = EditStates::Of(hwnd);
    return std::max(1, static_cast<int>(client.right - client.left) - s.leftMargin - s.rightMargin);
}

// Start offsets of the rows shown: lines end at "\r\n" and wrap where the box asks for it.
std::vector<int> lineStarts(HWND hwnd, const std::string& text)
{
    const int width = wrapWidth(hwnd);
    std::array<int, 256> widths;
    widths.fill(-1);
    return ctl::EditRowStarts(text, width, [&](unsigned char c) {
        if (widths[c] < 0)
            widths[c] = ctl::TextWidth(hwnd, std::string(1, static_cast<char>(c)));
        return widths[c];
    });
}

int lineOf(const std::vector<int>& starts, int index)
{
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
}

// A row that ends a line leaves out its "\r\n"; a wrapped one keeps its spaces.
int lineLength(const std::string& text, const std::vector<int>& starts, int line)
{
    if (static_cast<size_t>(line) + 1 >= starts.size())
        return static_cast<int>(text.size()) - starts[line];
    const int next = starts[line + 1];
    const bool lineEnd = next >= 2 && text.compare(static_cast<size_t>(next) - 2, 2, "\r\n") == 0;
    return next - (lineEnd ? 2 : 0) - starts[line];
}

void notifyChange(HWND hwnd)
{
    ctl::NotifyParent(hwnd, EN_UPDATE);
    ctl::NotifyParent(hwnd, EN_CHANGE);
}

void setSel(HWND hwnd, int start, int end)
{
    int length = static_cast<int>(ctl::TextOf(hwnd).size());
    EditState& s = EditStates::Of(hwnd);
    if (start < 0) {
        s.anchor = s.caret;
    } else {
        s.anchor = std::clamp(start, 0, length);
        s.caret = end < 0 ? length : std::clamp(end, 0, length);
    }
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

std::string filtered(HWND hwnd, std::string text, bool typed)
{
    DWORD style = ctl::StyleOf(hwnd);
    if (typed && (style & ES_NUMBER))
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return !isdigit(static_cast<unsigned char>(c)); }),
                   text.end());
    if (style & ES_UPPERCASE)
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(toupper(static_cast<unsigned char>(c))); });
    if (style & ES_LOWERCASE)
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(tolower(static_cast<unsigned char>(c))); });
    if (!multiLine(hwnd)) {
        size_t end = text.find_first_of("\r\n");
        if (end != std::string::npos)
            text.resize(end);
    }
    return text;
}

// The change continues the run before it: the same kind, at the caret where that run ended,
// with nothing selected.
bool continuesRun(const EditState& s, Change change)
{
    return change != Change::other && change == s.lastChange && s.canUndo && !s.undone && s.anchor == s.caret &&
           s.caret == s.runEnd;
}

void noteUndoStep(EditState& s, const std::string& before, Change change, bool joined)
{
    if (!joined) {
        s.undoText = before;
        s.canUndo = true;
    }
    s.undone = false;
    s.lastChange = change;
}

// Replaces the selection; text past the limit is refused with EN_MAXTEXT. A change that joins
// the run before it keeps the undo step that run began.
void replaceSel(HWND hwnd, const std::string& insert, bool typed, Change change = Change::other, bool joined = false)
{
    EditState& s = EditStates::Of(hwnd);
    std::string text = ctl::TextOf(hwnd);
    int from = std::min(s.anchor, s.caret), to = std::max(s.anchor, s.caret);
    std::string piece = filtered(hwnd, insert, typed);
    size_t room = s.limit - std::min(s.limit, text.size() - static_cast<size_t>(to - from));
    bool overflow = piece.size() > room;
    if (overflow)
        piece.resize(room);
    if (!piece.empty() || from != to) {
        noteUndoStep(s, text, change, joined);
        text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), piece);
        ctl::StoreText(hwnd, text);
        s.anchor = s.caret = s.runEnd = from + static_cast<int>(piece.size());
        s.modified = true;
        notifyChange(hwnd);
    }
    if (overflow)
        ctl::NotifyParent(hwnd, EN_MAXTEXT);
}

void setText(HWND hwnd, LPCSTR value)
{
    EditState& s = EditStates::Of(hwnd);
    std::string text = filtered(hwnd, value ? value : "", false);
    ctl::StoreText(hwnd, text);
    s.anchor = s.caret = 0;
    s.firstLine = 0;
    s.modified = false;
    s.canUndo = s.undone = false;
    notifyChange(hwnd);
}

// Lines shown whole: a page.
int pageLines(HWND hwnd)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    return std::max(1, static_cast<int>(client.bottom - client.top) / ctl::LineHeight(hwnd));
}

int lineCount(HWND hwnd) { return static_cast<int>(lineStarts(hwnd, ctl::TextOf(hwnd)).size()); }

// No box scrolls past the page that shows its last line.
void scrollTo(HWND hwnd, int first)
{
    EditState& s = EditStates::Of(hwnd);
    s.firstLine = std::clamp(first, 0, std::max(0, lineCount(hwnd) - pageLines(hwnd)));
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

// The text changes through many paths; each ends in a paint, which brings a box's own bar up to
// date.
void keepBar(HWND hwnd)
{
    if (multiLine(hwnd))
        ctl::KeepListBar(hwnd, EditStates::Of(hwnd).firstLine, pageLines(hwnd), lineCount(hwnd));
}

void scrollCaret(HWND hwnd)
{
    EditState& s = EditStates::Of(hwnd);
    int visible = pageLines(hwnd);
    int line = lineOf(lineStarts(hwnd, ctl::TextOf(hwnd)), s.caret);
    if (line < s.firstLine)
        s.firstLine = line;
    else if (line >= s.firstLine + visible)
        s.firstLine = line - visible + 1;
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void moveCaret(HWND hwnd, int to, bool extend)
{
    EditState& s = EditStates::Of(hwnd);
    s.caret = std::clamp(to, 0, static_cast<int>(ctl::TextOf(hwnd).size()));
    if (!extend)
        s.anchor = s.caret;
    scrollCaret(hwnd);
}

void keyDown(HWND hwnd, WPARAM vk)
{
    if (const UINT message = EditBoxKeyMessage(vk)) {
        ::SendMessage(hwnd, message, 0, message == EM_SETSEL ? -1 : 0);
        return;
    }
    EditState& s = EditStates::Of(hwnd);
    bool shift = ::GetKeyState(VK_SHIFT) < 0;
    std::string text = ctl::TextOf(hwnd);
    std::vector<int> starts = lineStarts(hwnd, text);
    int line = lineOf(starts, s.caret);
    int column = s.caret - starts[line];
    switch (vk) {
    case VK_LEFT: moveCaret(hwnd, s.caret - ((s.caret >= 2 && text.compare(s.caret - 2, 2, "\r\n") == 0) ? 2 : 1), shift); break;
    case VK_RIGHT: moveCaret(hwnd, s.caret + (text.compare(s.caret, 2, "\r\n") == 0 ? 2 : 1), shift); break;
    case VK_HOME: moveCaret(hwnd, starts[line], shift); break;
    case VK_END: moveCaret(hwnd, starts[line] + lineLength(text, starts, line), shift); break;
    case VK_UP:
    case VK_DOWN: {
        int target = line + (vk == VK_UP ? -1 : 1);
        if (target >= 0 && target < static_cast<int>(starts.size()))
            moveCaret(hwnd, starts[target] + std::min(column, lineLength(text, starts, target)), shift);
        break;
    }
    case VK_DELETE: {
        if (ctl::StyleOf(hwnd) & ES_READONLY)
            break;
        const bool joined = continuesRun(s, Change::deleting);
        if (s.anchor == s.caret)
            s.caret = std::min(static_cast<int>(text.size()), s.caret + (text.compare(s.caret, 2, "\r\n") == 0 ? 2 : 1));
        replaceSel(hwnd, "", false, Change::deleting, joined);
        break;
    }
    default: break;
    }
}

void typed(HWND hwnd, WPARAM ch)
{
    EditState& s = EditStates::Of(hwnd);
    if (ctl::StyleOf(hwnd) & ES_READONLY)
        return;
    if (ch == VK_BACK) {
        const bool joined = continuesRun(s, Change::deleting);
        if (s.anchor == s.caret && s.caret > 0) {
            std::string text = ctl::TextOf(hwnd);
            s.anchor = s.caret - ((s.caret >= 2 && text.compare(s.caret - 2, 2, "\r\n") == 0) ? 2 : 1);
        }
        replaceSel(hwnd, "", false, Change::deleting, joined);
    } else if ((ch == '\r' || ch == '\n') && multiLine(hwnd)) {
        // Ctrl+Enter types the line feed: a line break where Enter belongs to the dialog.
        replaceSel(hwnd, "\r\n", true, Change::typing, continuesRun(s, Change::typing));
    } else if (ch >= 0x20 && ch != ctl::kDeleteChar) {
        replaceSel(hwnd, std::string(1, static_cast<char>(ch)), true, Change::typing, continuesRun(s, Change::typing));
    }
    scrollCaret(hwnd);
}

// Where a row's text starts: a centred or right-aligned box places each row within its
// margins, its hanging spaces left out.
int rowLeft(HWND hwnd, const std::string& row)
{
    const EditState& s = EditStates::Of(hwnd);
    const DWORD align = ctl::StyleOf(hwnd) & (ES_CENTER | ES_RIGHT);
    if (!align)
        return s.leftMargin;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const size_t shown = row.find_last_not_of(" \t");
    const int width = shown == std::string::npos ? 0 : ctl::TextWidth(hwnd, row.substr(0, shown + 1));
    const int room = std::max(0, static_cast<int>(client.right - client.left) - s.leftMargin - s.rightMargin - width);
    return s.leftMargin + ((align & ES_RIGHT) ? room : room / 2);
}

int indexFromPoint(HWND hwnd, POINT pt)
{
    EditState& s = EditStates::Of(hwnd);
    std::string text = ctl::TextOf(hwnd);
    std::vector<int> starts = lineStarts(hwnd, text);
    int line = std::clamp(s.firstLine + pt.y / ctl::LineHeight(hwnd), 0, static_cast<int>(starts.size()) - 1);
    const std::string shown = text.substr(static_cast<size_t>(starts[line]), static_cast<size_t>(lineLength(text, starts, line)));
    return starts[line] + ctl::CaretAt(hwnd, shown, pt.x - rowLeft(hwnd, shown));
}

void paint(HWND hwnd, CDC& dc, RECT client)
{
    const EditState& s = EditStates::Of(hwnd);
    const bool disabled = !::IsWindowEnabled(hwnd);
    // A disabled box shows the face colour, as a label does.
    if (disabled)
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    std::string text = ctl::TextOf(hwnd);
    if (s.password && !multiLine(hwnd))
        text.assign(text.size(), s.password);
    std::vector<int> starts = lineStarts(hwnd, text);
    int height = ctl::LineHeight(hwnd);
    const bool showSelection = s.focus || (ctl::StyleOf(hwnd) & ES_NOHIDESEL);
    int from = std::min(s.anchor, s.caret), to = std::max(s.anchor, s.caret);
    for (int line = s.firstLine; line < static_cast<int>(starts.size()); ++line) {
        int y = client.top + 1 + (line - s.firstLine) * height;
        if (y > client.bottom)
            break;
        int start = starts[line], length = lineLength(text, starts, line);
        ctl::LineMarks marks;
        marks.disabled = disabled;
        if (showSelection) {
            marks.from = from - start;
            marks.to = to - start;
        }
        if (s.focus && s.caret >= start && s.caret <= start + length)
            marks.caret = s.caret - start;
        const std::string row = text.substr(static_cast<size_t>(start), static_cast<size_t>(length));
        ctl::DrawTextLine(hwnd, dc, row, POINT{client.left + rowLeft(hwnd, row), y}, height, marks);
    }
}

// Margins in pixels; the font's own margins are none here.
void setMargins(HWND hwnd, WPARAM which, LPARAM widths)
{
    EditState& s = EditStates::Of(hwnd);
    const bool fromFont = LOWORD(widths) == EC_USEFONTINFO;
    if (which & EC_LEFTMARGIN)
        s.leftMargin = fromFont ? 0 : LOWORD(widths);
    if (which & EC_RIGHTMARGIN)
        s.rightMargin = fromFont ? 0 : HIWORD(widths);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT getLine(HWND hwnd, WPARAM line, LPARAM buffer)
{
    std::string text = ctl::TextOf(hwnd);
    std::vector<int> starts = lineStarts(hwnd, text);
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || line >= starts.size())
        return 0;
    WORD size = *reinterpret_cast<WORD*>(out);
    size_t n = std::min<size_t>(size, static_cast<size_t>(lineLength(text, starts, static_cast<int>(line))));
    std::copy_n(text.begin() + starts[line], n, out);
    return static_cast<LRESULT>(n);
}

LRESULT lineMessage(HWND hwnd, UINT message, WPARAM wParam)
{
    const EditState& s = EditStates::Of(hwnd);
    std::string text = ctl::TextOf(hwnd);
    std::vector<int> starts = lineStarts(hwnd, text);
    auto arg = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case EM_GETLINECOUNT: return static_cast<LRESULT>(starts.size());
    case EM_LINEINDEX: {
        int line = arg < 0 ? lineOf(starts, s.caret) : arg;
        return line < static_cast<int>(starts.size()) ? starts[line] : -1;
    }
    case EM_LINEFROMCHAR: return lineOf(starts, arg < 0 ? s.caret : std::min(arg, static_cast<int>(text.size())));
    case EM_LINELENGTH:
        if (arg < 0)
            return 0;
        return lineLength(text, starts, lineOf(starts, std::min(arg, static_cast<int>(text.size()))));
    default: return 0;
    }
}

void focus(HWND hwnd, bool on)
{
    EditStates::Of(hwnd).focus = on;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ctl::NotifyParent(hwnd, on ? EN_SETFOCUS : EN_KILLFOCUS);
}

// A password box gives nothing away; a read-only one lets its text be copied, not cut.
void copySelection(HWND hwnd, bool cut)
{
    const EditState& s = EditStates::Of(hwnd);
    const int from = std::min(s.anchor, s.caret), to = std::max(s.anchor, s.caret);
    if (s.password || from == to)
        return;
    SetClipboardText(ctl::TextOf(hwnd).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    if (cut && !(ctl::StyleOf(hwnd) & ES_READONLY))
        replaceSel(hwnd, "", false);
}

void paste(HWND hwnd)
{
    if (ctl::StyleOf(hwnd) & ES_READONLY)
        return;
    replaceSel(hwnd, GetClipboardText(), false);
    scrollCaret(hwnd);
}

// The end of what differs between the two texts, in `now`: the caret goes there.
int endOfChange(const std::string& before, const std::string& now)
{
    const size_t shorter = std::min(before.size(), now.size());
    size_t prefix = 0, suffix = 0;
    while (prefix < shorter && before[prefix] == now[prefix])
        ++prefix;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    return static_cast<int>(now.size() - suffix);
}

// Swaps the text with the one the last step began with; a second undo redoes.
LRESULT undo(HWND hwnd)
{
    EditState& s = EditStates::Of(hwnd);
    if (!s.canUndo || (ctl::StyleOf(hwnd) & ES_READONLY))
        return FALSE;
    const std::string shown = ctl::TextOf(hwnd);
    const std::string previous = std::exchange(s.undoText, shown);
    ctl::StoreText(hwnd, previous);
    s.anchor = s.caret = endOfChange(shown, previous);
    s.undone = !s.undone;
    s.lastChange = Change::other;
    s.modified = true;
    scrollCaret(hwnd);
    notifyChange(hwnd);
    return TRUE;
}

LRESULT redo(HWND hwnd) { return EditStates::Of(hwnd).undone ? undo(hwnd) : FALSE; }

// Ctrl+Enter breaks the line in any multi-line box; Enter alone only in one that takes it,
// elsewhere it presses the dialog's default button.
bool breaksLine(HWND hwnd, const MSG& key)
{
    return key.wParam == VK_RETURN && ::GetKeyState(VK_CONTROL) < 0 && (ctl::StyleOf(hwnd) & ES_MULTILINE);
}

// A multi-line box that takes Enter wants every key but Escape, which still cancels its dialog,
// and Tab, which still moves on: the box types no tab, and Enter can't reach the dialog's buttons.
UINT dialogCode(HWND hwnd, const MSG* key)
{
    const UINT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    if (key && breaksLine(hwnd, *key))
        return code | DLGC_WANTALLKEYS;
    if ((ctl::StyleOf(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) != (ES_MULTILINE | ES_WANTRETURN) ||
        (key && (key->wParam == VK_ESCAPE || key->wParam == VK_TAB)))
        return code;
    return code | DLGC_WANTALLKEYS;
}

} // namespace

LRESULT AfxEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditState& s = EditStates::Of(hwnd);
    switch (message) {
    case WM_CREATE:
        if (ctl::StyleOf(hwnd) & ES_PASSWORD)
            s.password = '*';
        break;
    case WM_PAINT:
        keepBar(hwnd);
        ctl::Paint(hwnd, WM_CTLCOLOREDIT, [hwnd](CDC& dc, const RECT& r) { paint(hwnd, dc, r); });
        return 0;
    case WM_ERASEBKGND: return TRUE;
    // A disabled box looks it.
    case WM_ENABLE: ::InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return dialogCode(hwnd, KeyOfDialogCode(lParam));
    case WM_SETTEXT: setText(hwnd, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_CHAR: typed(hwnd, wParam); return 0;
    case WM_KEYDOWN: keyDown(hwnd, wParam); return 0;
    case WM_LBUTTONDOWN:
        ::SetFocus(hwnd);
        moveCaret(hwnd, indexFromPoint(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        // A box whose lines all show has nothing to scroll: the wheel goes on to its parent.
        if (!multiLine(hwnd) || (message == WM_MOUSEWHEEL && lineCount(hwnd) <= pageLines(hwnd)))
            break;
        scrollTo(hwnd, ctl::ScrolledTop(message, wParam, s.firstLine, pageLines(hwnd), lineCount(hwnd)));
        return 0;
    // A taller box shows more lines: it scrolls back as far as they leave room, never leaving
    // lines above it that its bar can't reach.
    case WM_SIZE:
        if (multiLine(hwnd))
            scrollTo(hwnd, s.firstLine);
        break;
    case WM_SETFOCUS: focus(hwnd, true); return 0;
    case WM_KILLFOCUS: focus(hwnd, false); return 0;
    case EM_GETSEL: {
        auto from = static_cast<DWORD>(std::min(s.anchor, s.caret)), to = static_cast<DWORD>(std::max(s.anchor, s.caret));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = from;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = to;
        return MAKELONG(static_cast<WORD>(from), static_cast<WORD>(to));
    }
    case EM_SETSEL: setSel(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam)); return 0;
    case EM_REPLACESEL: replaceSel(hwnd, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", false); return 0;
    case EM_SETLIMITTEXT: s.limit = wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE; return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s.limit);
    case EM_GETMODIFY: return s.modified;
    case EM_SETMODIFY: s.modified = wParam != 0; return 0;
    case EM_SETREADONLY:
        ::SetWindowLongPtr(hwnd, GWL_STYLE, wParam ? ctl::StyleOf(hwnd) | ES_READONLY : ctl::StyleOf(hwnd) & ~ES_READONLY);
        return TRUE;
    case EM_SETPASSWORDCHAR: s.password = static_cast<char>(wParam); ::InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(s.password);
    case EM_GETLINE: return getLine(hwnd, wParam, lParam);
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH: return lineMessage(hwnd, message, wParam);
    case EM_SCROLLCARET: scrollCaret(hwnd); return TRUE;
    case EM_GETFIRSTVISIBLELINE: return s.firstLine;
    case EM_SETMARGINS: setMargins(hwnd, wParam, lParam); return 0;
    case EM_GETMARGINS: return MAKELONG(static_cast<WORD>(s.leftMargin), static_cast<WORD>(s.rightMargin));
    case EM_CANUNDO: return s.canUndo;
    case EM_UNDO:
    case WM_UNDO: return undo(hwnd);
    case EM_CANREDO: return s.canUndo && s.undone;
    case EM_REDO: return redo(hwnd);
    case EM_EMPTYUNDOBUFFER: s.canUndo = s.undone = false; return 0;
    case WM_COPY:
    case WM_CUT: copySelection(hwnd, message == WM_CUT); return 0;
    case WM_PASTE: paste(hwnd); return 0;
    case WM_CLEAR:
        if (!(ctl::StyleOf(hwnd) & ES_READONLY))
            replaceSel(hwnd, "", false);
        return 0;
    case WM_NCDESTROY:
        EditStates::Forget(hwnd);
        break;
    default: break;
    }
    return ctl::DefControlProc(hwnd, message, wParam, lParam);
}
