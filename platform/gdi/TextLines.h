// Text laid out in a box by DrawText's rules and kept, so that a caller drawing the same text
// again (a text box at every paint) measures nothing: drawing only writes the glyphs.
// The layout holds while the text, the font, the box, the format and the DC's mapping do.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <string>
#include <vector>

class CDC;

class CTextLines {
public:
    // Lays the text out in rect with the DC's font as DrawText(text, count, rect, format)
    // would; DT_CALCRECT is left out.
    void Lay(CDC& dc, LPCTSTR text, int count, const RECT& rect, UINT format);
    // Draws what was laid out as DrawText does, with the DC's font and colours.
    void Draw(CDC& dc) const;
    // The box DT_CALCRECT gives and the height DrawText returns.
    RECT Bounds() const { return m_bounds; }
    int Height() const { return m_height; }

private:
    // One ExtTextOut: a line, or the part of one between tabs.
    struct Run {
        int x;
        int y;
        size_t start;
        size_t length;
    };
    std::string m_text;  // the lines without prefix marks, one after another
    std::vector<Run> m_runs;
    std::vector<RECT> m_underlines;
    RECT m_rect{};
    UINT m_options = 0;
    RECT m_bounds{};
    int m_height = 0;
};
