/*
 * Draws text boxes onto a test canvas and checks where their pixels land. The TextPaint fixture
 * builds one blue 14-pixel box on (20, 20, 140, 60) of a 160 x 80 canvas. DrawnText repaints the
 * canvas white, draws the box and returns the bounds of its blue pixels, so each test changes a
 * property and reads back a rectangle. Other checks look at single pixels, the box's two text
 * rectangles, and a hash of every pixel that pins the exact drawing. One test compares a box drawn
 * before a change with one drawn only after it, so layout kept between draws must match a fresh
 * layout.
 */
#include "objects/HyperTracker.h"
#include "objects/kinds/TextOb.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/tests/Colours.h"
#include "objects/tests/PageTestKit.h"
#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// "Hi" in blue, 14 pixels high, in a box on (20, 20, 140, 60) of a 160 x 80 canvas.
class TextPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRect rect(20, 20, 140, 60);
        box.Init(view, &rect, FALSE);
        LOGFONT font {};
        // A negative height asks GDI for a character height of 14 pixels rather than a cell
        // height.
        font.lfHeight = -14;
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        box.SetFont(&font);
        box.ForeColor = Blue;
        box.Text = "Hi";
    }
    // The bounding box of the text's pixels.
    CRect DrawnText()
    {
        // Clearing first keeps an earlier draw's pixels out of the bounds.
        canvas.dc.FillSolidRect(0, 0, 160, 80, White);
        box.Draw(&canvas.dc);
        return ColorBounds(canvas, 160, 80, Blue);
    }

    CTestPageView view;
    CTextOb box;
    Canvas canvas {160, 80};
};

TEST_F(TextPaint, TheTextSitsWhereItsAlignmentPutsItAndCentredVertically)
{
    const struct {
        const char* name;
        int alignment;
        int left, right; // where the text's pixels may lie
    } cases[] = {
        {"left", CTextOb::AlignLeft, 21, 40},
        {"centre", CTextOb::AlignCentre, 70, 90},
        {"right", CTextOb::AlignRight, 120, 139},
    };
    for (const auto& c : cases) {
        box.Alignment = c.alignment;
        CRect text = DrawnText();
        EXPECT_GE(text.left, c.left) << c.name;
        EXPECT_LE(text.right, c.right) << c.name;
        // The box's middle is y 40, halfway between 20 and 60.
        EXPECT_NEAR((text.top + text.bottom) / 2, 40, 3) << c.name;
        EXPECT_LE(box.m_textRect1.Width(), 30) << c.name << ": the text rectangle holds the block";
        // The second text rectangle is the box inset by one pixel on each side, whatever the
        // alignment.
        EXPECT_EQ(box.m_textRect2, CRect(21, 21, 139, 59)) << c.name;
    }
}

TEST_F(TextPaint, ATurnedTextBoxWithAnOutlineFontTurnsItsText)
{
    box.Text = "Turned";
    CRect upright = DrawnText();
    EXPECT_GT(upright.Width(), upright.Height());
    EXPECT_TRUE(box.IsScalableFont());
    // Turning the box by 90 degrees, then calling RecalcRect, lays the line along the box's
    // height.
    box.SetRotateAngle(90.0);
    box.RecalcRect();
    CRect turned = DrawnText();
    EXPECT_GT(turned.Height(), turned.Width()) << "the line runs up or down the page";
    // The turn comes from the box's angle; the font value keeps escapement 0.
    EXPECT_EQ(box.Font.GetLogFont().lfEscapement, 0) << "the stored font keeps its escapement";
}

TEST_F(TextPaint, VerticalTextRunsUpAndTheStoredValueStays)
{
    box.Text = "Vertical";
    box.SetOrientation(CTextOb::VerticalUp);
    CRect text = DrawnText();
    EXPECT_GT(text.Height(), text.Width());
    // Stored as 900, in the tenths of a degree that LOGFONT escapements use.
    EXPECT_EQ(box.GetOrientation(), 900);
}

TEST_F(TextPaint, DisabledBordersDrawOnlyTheText)
{
    box.BorderStyle = CBorderOb::Style3D;
    DrawnText();
    EXPECT_NE(canvas.Pixel(20, 40), White) << "the 3D frame is drawn";
    // With the hidden flag set alongside 3D and a shadow, none of them is drawn.
    box.BorderStyle = CBorderOb::StyleHidden | CBorderOb::Style3D;
    box.ShadowStyle = 4;
    CRect text = DrawnText();
    // With the last argument true, the bounds cover every pixel that is not white. They equal the
    // text only when nothing else is drawn.
    EXPECT_EQ(ColorBounds(canvas, 160, 80, White, true), text) << "nothing but the text";
}

TEST_F(TextPaint, AFilledBoxFillsBehindItsText)
{
    box.BackColor = Green;
    CRect text = DrawnText();
    EXPECT_FALSE(text.IsRectEmpty());
    // (25, 25) lies inside the box and (15, 15) outside it.
    EXPECT_EQ(canvas.Pixel(25, 25), Green);
    EXPECT_EQ(canvas.Pixel(15, 15), White);
}

TEST_F(TextPaint, AtHalfSizeTheTextIsDrawnFullSizeAndShrunkIntoPlace)
{
    box.BackColor = Green;
    view.zoom = 50;
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    // A window of 2 over a viewport of 1 halves every logical coordinate, so the box at (20, 20,
    // 140, 60) covers device (10, 10, 70, 30).
    canvas.dc.SetWindowExt(2, 2);
    canvas.dc.SetViewportExt(1, 1);
    // Logical 320 x 160 is the whole 160 x 80 canvas.
    canvas.dc.FillSolidRect(0, 0, 320, 160, White);
    box.Draw(&canvas.dc);
    // On white, the non-white pixels are exactly the filled box.
    EXPECT_EQ(ColorBounds(canvas, 160, 80, White, true), CRect(10, 10, 70, 30));
    // On green the fill blends in, and only the text stays non-green.
    canvas.dc.FillSolidRect(0, 0, 320, 160, Green);
    box.Draw(&canvas.dc);
    CRect text = ColorBounds(canvas, 160, 80, Green, true);
    EXPECT_GT(text.Width(), 3) << "the shrunk text still shows";
    EXPECT_LE(text.Height(), 10);
    EXPECT_GE(text.left, 10);
    EXPECT_GE(text.top, 10);
    EXPECT_LE(text.right, 70);
    EXPECT_LE(text.bottom, 30);
    // Fill still shows near the top of the box, above the text.
    EXPECT_EQ(canvas.Pixel(35, 12), Green);
}

} // namespace

namespace {

// FNV-1a over the canvas's pixels, row by row.
uint64_t PixelHash(const Canvas& canvas)
{
    // FNV-1a 64-bit offset basis. Each colour is fed as four bytes, lowest first; each byte is
    // XORed in and then multiplied by the FNV prime.
    uint64_t hash = 14695981039346656037ull;
    for (COLORREF c : canvas.Pixels())
        for (int shift = 0; shift < 32; shift += 8)
            hash = (hash ^ ((c >> shift) & 0xFF)) * 1099511628211ull;
    return hash;
}

// A box keeps its layout between draws: drawn once and then changed, it shows exactly what a
// box that was never drawn before shows with the same change.
TEST(TextPaintAgain, AChangeAfterADrawShowsAsInANewBox)
{
    // Both boxes are built the same way, so only the order of draws and changes differs.
    auto setUp = [](CTextOb& text, CTestPageView& view) {
        CRect rect(20, 20, 140, 60);
        text.Init(view, &rect, FALSE);
        LOGFONT font {};
        font.lfHeight = -14;
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        text.SetFont(&font);
        text.ForeColor = Blue;
        text.Text = "Hi there";
    };
    auto twiceTheSize = [](CDC& dc) {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1, 1);
        dc.SetViewportExt(2, 2);
    };
    const struct {
        const char* name;
        std::function<void(CTextOb&)> change;
        std::function<void(CDC&)> map;
    } cases[] = {
        {"text", [](CTextOb& b) { b.Text = "Something else"; }, nullptr},
        {"font",
         [](CTextOb& b) {
             LOGFONT font {};
             font.lfHeight = -18;
             font.lfWeight = FW_BOLD;
             std::strcpy(font.lfFaceName, "DejaVu Sans");
             b.SetFont(&font);
         },
         nullptr},
        {"width, which wraps the text", [](CTextOb& b) { b.SetRect(CRect(20, 20, 60, 60)); }, nullptr},
        {"place", [](CTextOb& b) { b.SetRect(CRect(10, 30, 130, 70)); }, nullptr},
        {"alignment", [](CTextOb& b) { b.Alignment = CTextOb::AlignRight; }, nullptr},
        {"scale", [](CTextOb&) {}, twiceTheSize},
    };
    for (const auto& c : cases) {
        CTestPageView view;
        CTextOb drawn, fresh;
        setUp(drawn, view);
        setUp(fresh, view);
        Canvas before {320, 160}, after {320, 160};
        // Only this box is drawn before the change; the fresh one is first drawn after it.
        drawn.Draw(&before.dc);
        c.change(drawn);
        c.change(fresh);
        // The scale case changes the mapping on both canvases rather than the box.
        if (c.map) {
            c.map(before.dc);
            c.map(after.dc);
        }
        // The earlier draw's pixels are cleared before drawing again.
        before.dc.FillSolidRect(0, 0, 320, 160, White);
        drawn.Draw(&before.dc);
        fresh.Draw(&after.dc);
        EXPECT_EQ(ColorBounds(before, 320, 160, Blue), ColorBounds(after, 320, 160, Blue)) << c.name;
        EXPECT_TRUE(before.Pixels() == after.Pixels()) << c.name;
        // Equal first text rectangles show the drawn box laid out its text anew.
        EXPECT_EQ(drawn.m_textRect1, fresh.m_textRect1) << c.name;
    }
}

// The hashes were taken from the drawing before upright boxes stopped measuring their line.
TEST_F(TextPaint, UprightTurnedAndVerticalTextKeepTheirExactPixels)
{
    const struct {
        const char* name;
        double angle;
        long orientation;
        uint64_t hash;
    } cases[] = {
        {"upright", 0.0, CTextOb::Horizontal, 0xa7aa26a920225121ull},
        {"turned with the box", 90.0, CTextOb::Horizontal, 0xb5c34e32f470eeddull},
        {"vertical", 0.0, CTextOb::VerticalUp, 0x676deef76b4658dfull},
    };
    for (const auto& c : cases) {
        // All three values are set in every case, so an earlier case's angle or orientation does
        // not carry over.
        box.Text = "Ab 12";
        box.SetOrientation(c.orientation);
        box.SetRotateAngle(c.angle);
        box.RecalcRect();
        DrawnText();
        // Any change of a single pixel changes the hash.
        EXPECT_EQ(PixelHash(canvas), c.hash) << c.name;
    }
}

} // namespace
