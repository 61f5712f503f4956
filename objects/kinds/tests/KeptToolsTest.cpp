#include "objects/kinds/KeptTools.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "platform/gdi/Dc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// More colours than are kept, twice over: every brush and pen draws its own colour, whichever
// were replaced in between, and a colour asked for again at once is the same tool.
TEST(KeptTools, EveryColourDrawsItselfPastTheToolsKept)
{
    Canvas canvas {1200, 4};
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 600; ++i) {
            const COLORREF colour = RGB(i % 256, i / 256, round * 100);
            CBrush& brush = KeptSolidBrush(colour);
            EXPECT_EQ(&brush, &KeptSolidBrush(colour));
            const RECT cell {i * 2, 0, i * 2 + 2, 2};
            canvas.dc.FillRect(&cell, &brush);
            CPen* old = canvas.dc.SelectObject(&KeptPen(PS_SOLID, 1, colour ^ 0xFFFFFF));
            canvas.dc.MoveTo(i * 2, 3);
            canvas.dc.LineTo(i * 2 + 2, 3);
            canvas.dc.SelectObject(old);
        }
        const std::vector<COLORREF> pixels = canvas.Pixels();
        for (int i = 0; i < 600; ++i) {
            const COLORREF colour = RGB(i % 256, i / 256, round * 100);
            EXPECT_EQ(pixels[size_t(1200 + i * 2 + 1)], colour) << round << " " << i;
            EXPECT_EQ(pixels[size_t(3 * 1200 + i * 2 + 1)], colour ^ 0xFFFFFF) << round << " " << i;
        }
    }
}

}  // namespace
