// Private: where an edit box's text breaks into the rows it shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ctl {

// The start offset of each row. Lines end at "\r\n". With a width above 0 a line wider than it
// breaks after the last space that lets its row fit; a word wider than a row breaks where the
// row is full, one character at least. A row's spaces hang past its edge. `width` of a byte:
// its pixels.
std::vector<int> EditRowStarts(const std::string& text, int width, const std::function<int(unsigned char)>& charWidth);

} // namespace ctl
