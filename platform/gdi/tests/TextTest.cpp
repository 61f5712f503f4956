/*
 * Checks how a DC measures and draws text with a Windows-style font API on a Canvas of a given
 * pixel size, where the requested faces resolve to the installed Liberation and DejaVu families.
 * Most tests share the fixture's 16-pixel Arial font. Each test selects a font into a Canvas DC,
 * then either measures with GetTextExtent, GetTextMetrics or DrawText with DT_CALCRECT, or draws
 * and compares the rectangle and colour counts that Canvas::Ink and Canvas::Count report against
 * the measured cell. Each test selects SYSTEM_FONT at the end, so no DC still holds a CFont when
 * that font is destroyed.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class Text : public ::testing::Test {
protected:
    // Runs before every TEST_F in this suite. It builds the shared font: a negative lfHeight asks
    // for a 16-pixel character height, and "Arial" resolves to Liberation Sans, as
    // ExtentIsStableAndAdditive asserts.
    void SetUp() override
    {
        LOGFONT lf{};
        lf.lfHeight = -16;
        std::strcpy(lf.lfFaceName, "Arial");
        font.CreateFontIndirect(&lf);
    }
    CFont font;
};

TEST_F(Text, ExtentIsStableAndAdditive)
{
    Canvas canvas(4, 4);
    canvas.dc.SelectObject(&font);
    SIZE a = canvas.dc.GetTextExtent("Hello", 5);
    SIZE b = canvas.dc.GetTextExtent("Hello", 5);
    EXPECT_EQ(a.cx, b.cx);
    EXPECT_EQ(a.cy, b.cy);
    // Five glyphs at 16 pixels must be wider than 20 pixels, so a zero or near-zero extent fails
    // here.
    EXPECT_GT(a.cx, 20);
    SIZE one = canvas.dc.GetTextExtent("Hel", 3), two = canvas.dc.GetTextExtent("lo", 2);
    // Extents must add up exactly: "Hel" plus "lo" equals "Hello", so no kerning or rounding may
    // change the sum.
    EXPECT_EQ(a.cx, one.cx + two.cx);
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, a.cy);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(16, tm.tmHeight - tm.tmInternalLeading);  // negative height is the character height
    char face[LF_FACESIZE];
    canvas.dc.GetTextFace(LF_FACESIZE, face);
    EXPECT_STREQ("Liberation Sans", face);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Fonts, FaceNamesMapToInstalledFamilies)
{
    struct Case {
        const char* face;
        BYTE pitchAndFamily;
        const char* family;
    };
    // A face name that is not installed falls back to DejaVu Sans. An empty face is matched by
    // pitch and family alone, so FIXED_PITCH | FF_MODERN gives the mono family and FF_ROMAN gives
    // the serif family.
    const std::vector<Case> cases = {
        {"Arial", 0, "Liberation Sans"},           {"times new roman", 0, "Liberation Serif"},
        {"Courier New", 0, "Liberation Mono"},     {"No Such Face", 0, "DejaVu Sans"},
        {"", FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono"}, {"", FF_ROMAN, "DejaVu Serif"},
    };
    for (const Case& c : cases) {
        LOGFONT lf{};
        lf.lfHeight = -12;
        lf.lfPitchAndFamily = c.pitchAndFamily;
        // An empty face copies only the terminator, so the family bits decide the match.
        std::strcpy(lf.lfFaceName, c.face);
        CFont font;
        font.CreateFontIndirect(&lf);
        Canvas canvas(2, 2);
        canvas.dc.SelectObject(&font);
        char face[LF_FACESIZE] = {};
        canvas.dc.GetTextFace(LF_FACESIZE, face);
        EXPECT_STREQ(c.family, face) << c.face;
        canvas.dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST_F(Text, PositiveHeightIsTheCellHeight)
{
    Canvas canvas(4, 4);
    CFont cell;
    LOGFONT lf{};
    lf.lfHeight = 20;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    cell.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&cell);
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    // A positive lfHeight asks for the whole cell, internal leading included, so tmHeight must
    // come within one pixel of 20.
    EXPECT_NEAR(20, tm.tmHeight, 1);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Text, ExtentScalesWithTheMapping)
{
    Canvas canvas(4, 4);
    canvas.dc.SelectObject(&font);
    SIZE at100 = canvas.dc.GetTextExtent("Scale", 5);
    // The window extent is 100 and the viewport extent is 200, so one logical unit spans two
    // device pixels.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(100, 100);
    canvas.dc.SetViewportExt(200, 200);
    SIZE at200 = canvas.dc.GetTextExtent("Scale", 5);
    // The tolerance is a tenth of the width plus one. For example, an at100.cx of 40 allows 36 to
    // 44, which absorbs hinting at the doubled pixel size.
    EXPECT_NEAR(at100.cx, at200.cx, at100.cx / 10 + 1);  // same logical size, drawn twice as large
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

// One font drawn by turns at two sizes, in one DC and in two, measures each size as it did first.
TEST_F(Text, OneFontAtTwoSizesByTurnsKeepsEachSize)
{
    Canvas plain(4, 4), zoomed(4, 4);
    for (CDC* dc : {&plain.dc, &zoomed.dc})
        dc->SelectObject(&font);
    zoomed.dc.SetMapMode(MM_ANISOTROPIC);
    zoomed.dc.SetWindowExt(100, 100);
    // With a window of 100 and a viewport of 300 the zoomed DC draws three times as large. The
    // check below only requires more than twice, which leaves room for rounding.
    zoomed.dc.SetViewportExt(300, 300);
    // Converts the logical cell height to device pixels through the DC's own mapping, so the two
    // DCs can be compared in device pixels.
    auto deviceHeight = [](CDC& dc) {
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        SIZE cell{0, tm.tmHeight};
        dc.LPtoDP(&cell);
        return cell.cy;
    };
    const int small = deviceHeight(plain.dc), large = deviceHeight(zoomed.dc);
    EXPECT_GT(large, 2 * small);
    // Two rounds of alternating measurements check that using the same CFont at one scale never
    // changes the size that the other DC measures.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(small, deviceHeight(plain.dc));
        EXPECT_EQ(large, deviceHeight(zoomed.dc));
    }
    for (CDC* dc : {&plain.dc, &zoomed.dc})
        dc->SelectStockObject(SYSTEM_FONT);
}

TEST_F(Text, TextOutDrawsInsideItsCellAndHonoursAlignment)
{
    struct Case {
        UINT align;
        POINT at;
    };
    for (Case c : std::vector<Case>{{TA_LEFT | TA_TOP, {10, 10}}, {TA_RIGHT | TA_TOP, {90, 10}},
                                    {TA_CENTER | TA_BASELINE, {50, 30}}, {TA_LEFT | TA_BOTTOM, {10, 40}}}) {
        Canvas canvas(100, 50);
        canvas.dc.SelectObject(&font);
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.SetTextAlign(c.align);
        canvas.dc.TextOut(c.at.x, c.at.y, "Wide", 4);
        SIZE ext = canvas.dc.GetTextExtent("Wide", 4);
        TEXTMETRIC tm{};
        canvas.dc.GetTextMetrics(&tm);
        // TA_CENTER has the TA_RIGHT bit set, so it has to be tested first. For example, TA_RIGHT
        // at x = 90 with ext.cx = 40 gives left = 50, and TA_CENTER at x = 50 gives left = 30.
        int left = (c.align & TA_CENTER) == TA_CENTER ? c.at.x - ext.cx / 2 : (c.align & TA_RIGHT) ? c.at.x - ext.cx : c.at.x;
        // TA_BASELINE includes the TA_BOTTOM bit, so it is checked before TA_BOTTOM. A baseline at
        // y = 30 puts the cell top one ascent above it.
        int top = (c.align & TA_BASELINE) == TA_BASELINE ? c.at.y - tm.tmAscent
                  : (c.align & TA_BOTTOM)                ? c.at.y - tm.tmHeight
                                                         : c.at.y;
        RECT ink = canvas.Ink();
        // One pixel of slack on each side allows for glyph ink that overhangs the advance width.
        EXPECT_GE(ink.left, left - 1) << c.align;
        EXPECT_LE(ink.right, left + ext.cx + 1) << c.align;
        EXPECT_GE(ink.top, top) << c.align;
        EXPECT_LE(ink.bottom, top + tm.tmHeight) << c.align;
        // The text colour is the default black, so more than 20 black pixels show that the word
        // was actually drawn.
        EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 20) << c.align;
        canvas.dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST_F(Text, OpaqueBackgroundFillsTheCell)
{
    Canvas canvas(60, 30);
    canvas.dc.SelectObject(&font);
    // The background mode is left at its default, opaque, so the yellow background should fill
    // exactly the text cell that GetTextExtent measures.
    canvas.dc.SetBkColor(RGB(255, 255, 0));
    canvas.dc.TextOut(2, 2, "Ab", 2);
    SIZE ext = canvas.dc.GetTextExtent("Ab", 2);
    RECT ink = canvas.Ink();
    EXPECT_TRUE(ink == (RECT{2, 2, 2 + ext.cx, 2 + ext.cy}));
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Text, ExtTextOutClipsToItsRectangle)
{
    Canvas canvas(80, 30);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    RECT clip{0, 0, 12, 30};
    canvas.dc.ExtTextOut(2, 2, ETO_CLIPPED, &clip, "MMMMM", 5, nullptr);
    // ETO_CLIPPED must keep all five wide glyphs inside the clip, whose right edge is at 12, even
    // though the glyphs are wider than that.
    EXPECT_LE(canvas.Ink().right, 12);
    RECT opaque{20, 5, 40, 25};
    canvas.dc.SetBkColor(RGB(255, 0, 0));
    canvas.dc.ExtTextOut(0, 0, ETO_OPAQUE, &opaque, "", 0, nullptr);
    // ETO_OPAQUE with an empty string fills only the rectangle. It runs from 20 to 40 and from 5
    // to 25 with the right and bottom edges excluded, giving 20 × 20 = 400 red pixels.
    EXPECT_EQ(400, canvas.Count(RGB(255, 0, 0)));
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Text, CalcRectAgreesWithWhatIsDrawn)
{
    const char* text = "The quick brown fox jumps over the lazy dog again and again";
    struct Case {
        UINT format;
        int width;
    };
    for (Case c : std::vector<Case>{{DT_WORDBREAK, 90}, {DT_WORDBREAK | DT_CENTER, 120}, {DT_SINGLELINE, 450},
                                    {DT_WORDBREAK | DT_RIGHT, 70}}) {
        Canvas canvas(470, 200);
        canvas.dc.SelectObject(&font);
        canvas.dc.SetBkMode(TRANSPARENT);
        // The rectangle starts with zero height. DT_CALCRECT grows its bottom to fit the wrapped
        // text and may pull in its right edge.
        RECT calc{5, 5, 5 + c.width, 5};
        int height = canvas.dc.DrawText(text, -1, &calc, c.format | DT_CALCRECT);
        EXPECT_EQ(calc.bottom - calc.top, height);
        EXPECT_LE(calc.right - calc.left, c.width) << c.format;
        RECT draw{5, 5, 5 + c.width, 195};
        // The real draw must report the same height that DT_CALCRECT computed, even though its
        // rectangle is much taller.
        EXPECT_EQ(height, canvas.dc.DrawText(text, -1, &draw, c.format));
        RECT ink = canvas.Ink();
        EXPECT_GE(ink.top, calc.top) << c.format;
        EXPECT_LE(ink.bottom, calc.bottom) << c.format;
        EXPECT_GE(ink.left, draw.left) << c.format;
        EXPECT_LE(ink.right, draw.right) << c.format;
        TEXTMETRIC tm{};
        canvas.dc.GetTextMetrics(&tm);
        // At these widths the sentence must wrap onto more than two lines. A single line is
        // exactly one cell high.
        if (c.format & DT_WORDBREAK)
            EXPECT_GT(height, 2 * tm.tmHeight) << c.format;
        else
            EXPECT_EQ(tm.tmHeight, height);
        canvas.dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST_F(Text, LineBreaksAndVerticalPlacement)
{
    Canvas canvas(200, 100);
    canvas.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    RECT r{0, 0, 200, 0};
    // Both "\r\n" and a bare "\n" count as one line break, which gives three lines.
    EXPECT_EQ(3 * tm.tmHeight, canvas.dc.DrawText("one\r\ntwo\nthree", -1, &r, DT_CALCRECT));
    RECT single{0, 0, 200, 100};
    // DT_SINGLELINE treats the newline as an ordinary character, so the height is one line.
    EXPECT_EQ(tm.tmHeight, canvas.dc.DrawText("one\ntwo", -1, &r, DT_CALCRECT | DT_SINGLELINE));
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.DrawText("Mid", -1, &single, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    RECT ink = canvas.Ink();
    // Vertical centring in a box 100 pixels high puts the cell top at (100 − tmHeight) / 2. For
    // example, a tmHeight of 19 gives 40.
    EXPECT_GE(ink.top, (100 - tm.tmHeight) / 2);
    EXPECT_LE(ink.bottom, (100 + tm.tmHeight) / 2 + 1);
    // Horizontal centring makes the left and right edges of the ink add up to about the box width
    // of 200.
    EXPECT_NEAR(200, ink.left + ink.right, 6);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

// Rectangles from files may span all of the coordinate space: the text is laid out without
// overflowing, inside GDI's reach.
TEST_F(Text, ARectangleSpanningAllCoordinatesStillLaysOut)
{
    Canvas canvas(20, 20);
    canvas.dc.SelectObject(&font);
    const UINT formats[] = {DT_WORDBREAK, DT_CENTER | DT_SINGLELINE | DT_VCENTER, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE};
    for (UINT format : formats) {
        // The top is INT32_MIN + 1 and the rest span the full int32 range, so every width and
        // centring calculation starts at the extremes.
        RECT all{INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX};
        EXPECT_GT(canvas.dc.DrawText("far and wide", -1, &all, format | DT_CALCRECT), 0) << format;
        // -(1 << 27) is −134217728. The laid-out left edge must not fall below it.
        EXPECT_GE(all.left, -(1 << 27)) << format;
        // Drawing into a rectangle that reaches far beyond both sides of the 20-pixel canvas must
        // finish. No pixel result is checked.
        RECT draw{-1396443449, 0, 1396443769, 40};
        canvas.dc.DrawText("far and wide", -1, &draw, format);
    }
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Text, PrefixAmpersandIsHiddenAndUnderlines)
{
    Canvas canvas(4, 4);
    canvas.dc.SelectObject(&font);
    RECT a{0, 0, 300, 0}, b{0, 0, 300, 0}, c{0, 0, 300, 0};
    canvas.dc.DrawText("&File", -1, &a, DT_CALCRECT | DT_SINGLELINE);
    canvas.dc.DrawText("File", -1, &b, DT_CALCRECT | DT_SINGLELINE);
    canvas.dc.DrawText("&File", -1, &c, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // The ampersand is a prefix marker and adds no width. With DT_NOPREFIX it is drawn, so "&File"
    // becomes wider than "File".
    EXPECT_EQ(b.right, a.right);
    EXPECT_GT(c.right, b.right);
    canvas.dc.SelectStockObject(SYSTEM_FONT);

    Canvas plain(60, 30), marked(60, 30);
    for (Canvas* cv : {&plain, &marked}) {
        cv->dc.SelectObject(&font);
        cv->dc.SetBkMode(TRANSPARENT);
    }
    RECT r{0, 0, 60, 30};
    plain.dc.DrawText("File", -1, &r, DT_SINGLELINE);
    marked.dc.DrawText("&File", -1, &r, DT_SINGLELINE);
    // The marked "F" is underlined, so the "&File" canvas has more black pixels than the plain
    // one.
    EXPECT_GT(marked.Count(RGB(0, 0, 0)), plain.Count(RGB(0, 0, 0)));
    for (Canvas* cv : {&plain, &marked})
        cv->dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Text, EndEllipsisFitsTheWidth)
{
    Canvas canvas(4, 4);
    canvas.dc.SelectObject(&font);
    RECT r{0, 0, 60, 0};
    canvas.dc.DrawText("A rather long caption here", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(r.right, 60);
    // A width above 30 shows that the caption was shortened to fit with an ellipsis rather than
    // collapsed.
    EXPECT_GT(r.right, 30);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Text, TabsExpandToStops)
{
    Canvas canvas(4, 4);
    canvas.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    RECT r{0, 0, 400, 0};
    canvas.dc.DrawText("a\tb", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    SIZE b = canvas.dc.GetTextExtent("b", 1);
    // The default tab stops lie every eight average character widths, so "b" starts at the first
    // stop. For example, a tmAveCharWidth of 7 puts it at 56, and the rectangle ends at 56 + b.cx.
    EXPECT_EQ(8 * tm.tmAveCharWidth + b.cx, r.right);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Text, WindowsCodePageCharactersDraw)
{
    Canvas canvas(40, 30);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(2, 2, "\x80", 1);  // the euro sign in Windows-1252
    EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 5);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Text, EscapementRotatesText)
{
    Canvas flat(80, 80), turned(80, 80);
    LOGFONT lf{};
    lf.lfHeight = -16;
    // lfEscapement is in tenths of a degree, so 900 turns the baseline a quarter turn and the
    // rotated ink must be taller than it is wide.
    lf.lfEscapement = 900;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont up;
    up.CreateFontIndirect(&lf);
    flat.dc.SelectObject(&font);
    turned.dc.SelectObject(&up);
    for (Canvas* c : {&flat, &turned})
        c->dc.SetBkMode(TRANSPARENT);
    flat.dc.TextOut(10, 40, "WWWW", 4);
    // The rotated text starts lower, at y = 70, so the upward run of four wide glyphs stays on the
    // 80-pixel canvas.
    turned.dc.TextOut(10, 70, "WWWW", 4);
    RECT a = flat.Ink(), b = turned.Ink();
    EXPECT_GT(a.right - a.left, a.bottom - a.top);
    EXPECT_GT(b.bottom - b.top, b.right - b.left);
    flat.dc.SelectStockObject(SYSTEM_FONT);
    turned.dc.SelectStockObject(SYSTEM_FONT);
}

}  // namespace
