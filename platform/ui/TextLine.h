// Private: a line of text as edit boxes and the typed field of combo boxes show it, with its
// selection and caret, and the caret place under a point of it.
#pragma once

#include "platform/ui/UiTypes.h"

#include <string>

class CDC;

namespace ctl {

// Offsets into the line: the selected characters [from, to) and the caret (-1: not shown); a
// disabled control's line is grey on the face colour.
struct LineMarks {
    int from = 0;
    int to = 0;
    int caret = -1;
    bool disabled = false;
};

// Draws the line in the control's font with its left at `at`, `height` pixels high.
void DrawTextLine(HWND hwnd, CDC& dc, const std::string& line, POINT at, int height, const LineMarks& marks);
// The caret offset for a point `x` pixels right of the line's left: before the character
// under it, or the line's end.
int CaretAt(HWND hwnd, const std::string& line, int x);

} // namespace ctl
