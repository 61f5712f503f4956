/*
 * Draws an edit line one character at a time, each in the colours of its state, and maps a pixel
 * offset back to a caret offset by measuring ever longer prefixes.
 */
#include "platform/ui/TextLine.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/ControlKit.h"

namespace ctl {

void DrawTextLine(HWND hwnd, CDC& dc, const std::string& line, POINT at, int height, const LineMarks& marks)
{
    dc.SetBkMode(OPAQUE);
    // A caret at offset 0 sits at the line's left edge. Later offsets are found as their character
    // ends. A caret of -1, or one past the line's end, is never drawn.
    int x = at.x, caretX = marks.caret == 0 ? x : -1;
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        const bool selected = i >= marks.from && i < marks.to;
        dc.SetBkColor(::GetSysColor(selected ? COLOR_HIGHLIGHT : marks.disabled ? COLOR_BTNFACE : COLOR_WINDOW));
        dc.SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : marks.disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        dc.TextOut(x, at.y, &line[static_cast<size_t>(i)], 1);
        x += TextWidth(hwnd, line.substr(static_cast<size_t>(i), 1));
        if (i + 1 == marks.caret)
            caretX = x;
    }
    // Last, so that the next character's background does not cover it.
    if (caretX >= 0)
        dc.FillSolidRect(caretX, at.y, 1, height, ::GetSysColor(COLOR_WINDOWTEXT));
}

int CaretAt(HWND hwnd, const std::string& line, int x)
{
    // Example: "ab" with each letter 7 pixels wide and x = 10. The prefix "a" is 7, not past 10;
    // "ab" is 14, which is past it, so the offset is 1, before "b".
    for (size_t i = 0; i < line.size(); ++i)
        if (TextWidth(hwnd, line.substr(0, i + 1)) > x)
            return static_cast<int>(i);
    return static_cast<int>(line.size());
}

} // namespace ctl
