/*
 * Lays out and paints text for the CDC drawing calls in the way of Win32 DrawText and DrawState.
 * CTextLines::Lay turns a string and format flags into positioned runs, one-pixel underline bars
 * and bounds, measuring through a Layout that splits lines, wraps words and strips '&' prefix
 * marks. CTextLines::Draw then paints those runs and bars. DrawText calls Lay, then either reports
 * the bounds for DT_CALCRECT or calls Draw. DrawState draws single-line text once or twice in
 * chosen colours, or blits a bitmap, greyed through a monochrome mask when disabled.
 */
#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/TextLines.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Line {
    std::string text;   // without prefix marks
    int underline = -1; // index of the character after a single '&'
};

// A pair "&&" yields one literal '&', a '&' before any other character is dropped and marks that
// character, and a trailing lone '&' is dropped; "&File" gives "File" with underline 0, and "a&&b"
// gives "a&b" with no underline. When several single marks occur, the last one wins.
Line StripPrefix(const std::string& raw, bool noPrefix)
{
    Line line;
    if (noPrefix) {
        line.text = raw;
        return line;
    }
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&')
                line.underline = int(line.text.size());
        } else if (raw[i] == '&') {
            continue;
        }
        line.text += raw[i];
    }
    return line;
}

class Layout {
public:
    // Tab stops fall every eight average character widths; the single value is handed to
    // GetTabbedTextExtent, which repeats it along the line.
    Layout(CDC& dc, UINT format, const TEXTMETRIC& tm) : m_dc(dc), m_format(format), m_tab(8 * tm.tmAveCharWidth) {}

    int Width(const std::string& raw) const
    {
        // Measures the text as it will be drawn, without prefix marks, so wrapping and ellipsis
        // see the drawn width.
        std::string s = StripPrefix(raw, m_format & DT_NOPREFIX).text;
        return Width(s.data(), int(s.size()));
    }

    // The last line measured is asked for again to place it: its width is kept.
    int Width(const char* s, int n) const
    {
        // Only one string is remembered, in mutable members changed by const calls; the comparison
        // covers the whole remembered string, so a mere prefix of it is measured anew.
        if (m_measured && m_last.compare(0, std::string::npos, s, size_t(n)) == 0)
            return m_lastWidth;
        m_last.assign(s, size_t(n));
        // With DT_EXPANDTABS a tab advances to the next multiple of m_tab.
        m_lastWidth = (m_format & DT_EXPANDTABS) ? m_dc.GetTabbedTextExtent(s, n, 1, &m_tab).cx
                                                 : m_dc.GetTextExtent(s, n).cx;
        m_measured = true;
        return m_lastWidth;
    }

    // Splits into lines: at line ends unless single-line, and between words to fit with word break.
    std::vector<std::string> Lines(const std::string& text, int maxWidth) const
    {
        std::vector<std::string> paragraphs;
        // In single-line mode carriage returns and line feeds stay in the text; otherwise "\r\n"
        // counts as one break and a lone '\r' or '\n' as one each, so "a\r\nb\n" gives "a", "b"
        // and a final empty line.
        if (m_format & DT_SINGLELINE) {
            paragraphs.push_back(text);
        } else {
            std::string cur;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\r' || text[i] == '\n') {
                    paragraphs.push_back(cur);
                    cur.clear();
                    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                        ++i;
                } else {
                    cur += text[i];
                }
            }
            paragraphs.push_back(cur);
        }
        // Word breaking applies only to multi-line text.
        if (!(m_format & DT_WORDBREAK) || (m_format & DT_SINGLELINE))
            return paragraphs;
        std::vector<std::string> lines;
        for (const std::string& p : paragraphs)
            Wrap(p, maxWidth, lines);
        return lines;
    }

    int tab() const { return m_tab; }

private:
    // Words are runs of leading spaces followed by non-spaces; the first word is always kept even
    // when wider than maxWidth, and a word moved to a new line loses its leading spaces. With room
    // for "aa bb" but not "aa bb cc", the words "aa", " bb", " cc" give the lines "aa bb" and
    // "cc".
    void Wrap(const std::string& p, int maxWidth, std::vector<std::string>& lines) const
    {
        // Widths only grow as characters are added, so a paragraph that fits breaks nowhere.
        if (Width(p) <= maxWidth) {
            lines.push_back(p);
            return;
        }
        std::string line;
        size_t i = 0;
        bool any = false;
        while (i < p.size()) {
            size_t start = i;
            while (i < p.size() && p[i] == ' ')
                ++i;
            while (i < p.size() && p[i] != ' ')
                ++i;
            std::string word = p.substr(start, i - start);
            if (any && Width(line + word) > maxWidth) {
                lines.push_back(line);
                size_t first = word.find_first_not_of(' ');
                line = first == std::string::npos ? std::string() : word.substr(first);
            } else {
                line += word;
            }
            any = true;
        }
        lines.push_back(line);
    }

    CDC& m_dc;
    UINT m_format;
    INT m_tab;
    mutable bool m_measured = false;
    mutable std::string m_last;
    mutable int m_lastWidth = 0;
};

// Characters are removed from the end one at a time until the text plus "..." fits, so when not
// even "..." fits the result is "..." alone. Widths are measured without prefix marks.
std::string Ellipsize(const Layout& layout, std::string text, int maxWidth)
{
    if (layout.Width(text) <= maxWidth)
        return text;
    while (!text.empty() && layout.Width(text + "...") > maxWidth)
        text.pop_back();
    return text + "...";
}

// A rectangle from a file may lie anywhere; within GDI's reach of 2^27 each way the sums of its
// sides with text sizes stay inside an int.
constexpr LONG kReach = 1 << 27;

// Each side is clamped on its own, so a rectangle lying wholly beyond the reach collapses onto the
// limit with zero width or height.
RECT WithinReach(const RECT& rect)
{
    auto reach = [](LONG v) { return std::clamp<LONG>(v, -kReach, kReach); };
    return {reach(rect.left), reach(rect.top), reach(rect.right), reach(rect.bottom)};
}

}  // namespace

// Resetting first keeps runs and underlines of an earlier layout from piling up. A negative count
// means the text is NUL-terminated.
void CTextLines::Lay(CDC& dc, LPCTSTR text, int count, const RECT& given, UINT format)
{
    *this = CTextLines();
    const RECT rect = WithinReach(given);
    std::string s(text, count < 0 ? std::strlen(text) : size_t(count));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    Layout layout(dc, format, tm);
    // External leading is added to each line only with DT_EXTERNALLEADING.
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int boxWidth = rect.right - rect.left;
    std::vector<std::string> lines = layout.Lines(s, boxWidth);
    if (format & DT_END_ELLIPSIS)
        for (std::string& l : lines)
            l = Ellipsize(layout, l, boxWidth);
    int height = lineHeight * int(lines.size());
    int top = rect.top;
    // Vertical placement applies only to single-line text; for a box from top 0 to bottom 30 and a
    // line height of 16, DT_VCENTER gives top 7 and DT_BOTTOM gives top 14.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect.bottom - lineHeight;
    }
    int widest = 0;
    for (const std::string& l : lines)
        widest = std::max(widest, layout.Width(l));
    // The bounds start at the box's top-left whatever the alignment, while m_height also counts
    // the vertical offset of a centred or bottom-aligned line.
    m_bounds = {rect.left, rect.top, rect.left + widest, rect.top + height};
    m_height = top - rect.top + height;
    m_rect = rect;
    // Unless DT_NOCLIP is set, every run is clipped to the clamped box.
    m_options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line line = StripPrefix(lines[i], format & DT_NOPREFIX);
        int width = layout.Width(line.text.data(), int(line.text.size()));
        // Alignment uses the prefix-free width; a line wider than the box starts left of rect.left
        // when centred or right-aligned.
        int x = (format & DT_CENTER) ? rect.left + (boxWidth - width) / 2
                : (format & DT_RIGHT) ? rect.right - width
                                      : rect.left;
        int y = top + int(i) * lineHeight;
        const size_t base = m_text.size();
        m_text += line.text;
        // Tab characters are not drawn: each segment between tabs becomes its own run, placed at
        // the tab-expanded width of everything before it, so "a\tb" gives "a" at x and "b" at x
        // plus the width of "a\t". The loop runs to k equal to the size so the last segment is
        // emitted.
        if (format & DT_EXPANDTABS) {
            size_t start = 0;
            for (size_t k = 0; k <= line.text.size(); ++k) {
                if (k < line.text.size() && line.text[k] != '\t')
                    continue;
                int offset = layout.Width(line.text.data(), int(start));
                m_runs.push_back({x + offset, y, base + start, k - start});
                start = k + 1;
            }
        } else {
            m_runs.push_back({x, y, base, line.text.size()});
        }
        // The bar spans the marked character's advance, from the width before it to the width
        // through it, one pixel tall and one pixel below the ascent.
        if (line.underline >= 0) {
            int left = x + layout.Width(line.text.data(), line.underline);
            int right = x + layout.Width(line.text.data(), line.underline + 1);
            m_underlines.push_back({left, y + tm.tmAscent + 1, right, y + tm.tmAscent + 2});
        }
    }
}

void CTextLines::Draw(CDC& dc) const
{
    // Runs hold top-left positions, so this alignment is forced for the loop and the caller's is
    // restored afterwards.
    UINT oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (const Run& run : m_runs)
        dc.ExtTextOut(run.x, run.y, m_options, &m_rect, m_text.data() + run.start, UINT(run.length), nullptr);
    if (!m_underlines.empty()) {
        // Underlines are filled after the text, in the current text colour.
        CBrush underline(dc.GetTextColor());
        for (const RECT& bar : m_underlines)
            dc.FillRect(&bar, &underline);
    }
    dc.SetTextAlign(oldAlign);
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    // With no text, rectangle or device context nothing is laid out and 0 is returned.
    if (!text || !rect || !m_hDC)
        return 0;
    CTextLines lines;
    lines.Lay(*this, text, count, *rect, format);
    // DT_CALCRECT only replaces *rect with the laid-out bounds and returns their height, drawing
    // nothing.
    if (format & DT_CALCRECT) {
        *rect = lines.Bounds();
        return rect->bottom - rect->top;
    }
    lines.Draw(*this);
    return lines.Height();
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(text, text.GetLength(), rect, format);
}

BOOL CDC::DrawState(POINT pt, SIZE size, LPCTSTR text, UINT flags, BOOL prefixText, int count, HBRUSH brush)
{
    if (!text)
        return FALSE;
    // A count of zero or less means the text is NUL-terminated.
    if (count <= 0)
        count = int(std::strlen(text));
    RECT r{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy};
    // A zero size makes the measured text extent the box.
    if (size.cx == 0 && size.cy == 0) {
        SIZE ext = GetTextExtent(text, count);
        r.right = pt.x + ext.cx;
        r.bottom = pt.y + ext.cy;
    }
    UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP | (prefixText ? 0 : DT_NOPREFIX);
    // A transparent background lets the second pass overlap the first without erasing it; mode and
    // text colour are restored before returning.
    int oldMode = SetBkMode(TRANSPARENT);
    COLORREF oldColor = GetTextColor();
    if (flags & DSS_DISABLED) {
        // Embossed: a highlight one pixel down-right, the shadow on top.
        SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
        RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        DrawText(text, count, &shifted, format);
        SetTextColor(::GetSysColor(COLOR_3DSHADOW));
    } else if ((flags & DSS_MONO) && brush) {
        LOGBRUSH lb{};
        ::GetObject(brush, sizeof(lb), &lb);
        SetTextColor(lb.lbColor);
    }
    DrawText(text, count, &r, format);
    SetTextColor(oldColor);
    SetBkMode(oldMode);
    return TRUE;
}

BOOL CDC::DrawState(POINT pt, SIZE size, HBITMAP bitmap, UINT flags, HBRUSH)
{
    CBitmap* bm = CBitmap::FromHandle(bitmap);
    if (!bm)
        return FALSE;
    BITMAP info{};
    bm->GetBitmap(&info);
    // A zero size draws the whole bitmap.
    if (size.cx == 0 && size.cy == 0)
        size = {info.bmWidth, info.bmHeight};
    CDC mem;
    if (!mem.CreateCompatibleDC(this))
        return FALSE;
    CBitmap* old = mem.SelectObject(bm);
    if (flags & DSS_DISABLED) {
        // Grey the picture: a mask of its non-background pixels drawn in shadow colour.
        CBitmap mask;
        mask.CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
        CDC maskDc;
        maskDc.CreateCompatibleDC(this);
        CBitmap* oldMask = maskDc.SelectObject(&mask);
        // Copying a colour bitmap into a monochrome one turns pixels equal to the background
        // colour, here the top-left pixel, white and all others black.
        mem.SetBkColor(mem.GetPixel(0, 0));
        maskDc.BitBlt(0, 0, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
        CBrush shadow(::GetSysColor(COLOR_3DSHADOW));
        // The shadow brush is selected on this DC for the raster operation that combines it with
        // the mask; black text and white background colours govern how the monochrome source is
        // expanded, and all three are restored afterwards.
        CBrush* oldBrush = SelectObject(&shadow);
        COLORREF oldText = SetTextColor(RGB(0, 0, 0));
        COLORREF oldBk = SetBkColor(RGB(255, 255, 255));
        BitBlt(pt.x, pt.y, size.cx, size.cy, &maskDc, 0, 0, 0x00B8074A);
        SetTextColor(oldText);
        SetBkColor(oldBk);
        SelectObject(oldBrush);
        maskDc.SelectObject(oldMask);
    } else {
        BitBlt(pt.x, pt.y, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
    }
    // The bitmap is deselected from the memory DC before that DC goes out of scope.
    mem.SelectObject(old);
    return TRUE;
}
