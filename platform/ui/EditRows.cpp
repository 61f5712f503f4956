/*
 * Splits an edit box's text into the rows it shows. EditRowStarts ends a line at each "\r\n" and
 * records where the next line starts; when a width above 0 is given, it first hands each line to
 * wrapLine, which appends the start of every further row that line wraps to.
 */
#include "platform/ui/EditRows.h"

namespace ctl {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Rows of the line [from, to): each row's start after the first.
void wrapLine(const std::string& text, int from, int to, int width, const std::function<int(unsigned char)>& charWidth,
              std::vector<int>& starts)
{
    int row = from, used = 0, lastBreak = -1, usedAtBreak = 0;
    for (int i = from; i < to; ++i) {
        const char c = text[static_cast<size_t>(i)];
        const int w = charWidth(static_cast<unsigned char>(c));
        if (isBlank(c)) {
            used += w;
            // Only the last blank of a run marks a break, so a new row starts at the word after
            // the blanks.
            if (i + 1 == to || !isBlank(text[static_cast<size_t>(i) + 1])) {
                lastBreak = i + 1;
                usedAtBreak = used;
            }
            continue;
        }
        // The i > row test keeps at least one character on every row.
        if (used + w > width && i > row) {
            // Width 10, 2 pixels a character: "ab cd ef" breaks at 6, the space after "cd" hanging
            // and "ef" starting the row.
            if (lastBreak > row) {
                row = lastBreak;
                // What was typed after the break carries its width to the new row.
                used -= usedAtBreak;
            } else {
                row = i;
                used = 0;
            }
            starts.push_back(row);
            lastBreak = -1;
        }
        used += w;
    }
}

} // namespace

std::vector<int> EditRowStarts(const std::string& text, int width, const std::function<int(unsigned char)>& charWidth)
{
    std::vector<int> starts{0};
    const auto size = static_cast<int>(text.size());
    int line = 0;
    // i reaches size so the last line, which has no "\r\n", is still wrapped.
    for (int i = 0; i <= size; ++i) {
        const bool end = i == size || (i + 1 < size && text[static_cast<size_t>(i)] == '\r' && text[static_cast<size_t>(i) + 1] == '\n');
        if (!end)
            continue;
        if (width > 0)
            wrapLine(text, line, i, width, charWidth, starts);
        if (i < size) {
            line = i + 2;
            starts.push_back(line);
            ++i;
        }
    }
    return starts;
}

} // namespace ctl
