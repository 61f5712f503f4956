/*
 * Tests the shared bitmap model through PLAnyBmp and PLWinBmp. The cases cover conversion between
 * every pair of depths, palettes, alpha and greyscale flags, line padding, bottom-up DIB rows,
 * large allocations, packed DIB copies and the text exception. Most tests build a bitmap with
 * CreateFromBits, copy or convert it with CopyFrom, and read the raw bytes back through GetLine.
 * The expected values are the exact bytes each depth stores.
 */
#include "piclib/common/PLAnyBmp.h"
#include "piclib/common/PLTextException.h"
#include "piclib/common/PLWinBmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A 1x1 bitmap of the given depth holding raw pixel bytes, with a known palette.
void makePixel(PLBmp& bmp, int bpp, uint32_t raw)
{
    // The value is split little-endian, so raw 0x80 at 1 bit sets the high bit of byte 0, which is
    // the first pixel.
    const uint8_t bytes[4] = {uint8_t(raw), uint8_t(raw >> 8), uint8_t(raw >> 16), uint8_t(raw >> 24)};
    // A 4-byte stride gives one source line, which is enough for a single pixel at any depth.
    bmp.CreateFromBits(1, 1, bpp, false, false, bytes, 4, {0, 0});
    if (bpp == 1) {
        bmp.GetPalette()[0] = {30, 20, 10, 255};
        bmp.GetPalette()[1] = {50, 100, 200, 255};
    } else if (bpp == 8) {
        bmp.GetPalette()[3] = {10, 200, 127, 255};
        bmp.GetPalette()[4] = {127, 127, 127, 77};
        bmp.GetPalette()[5] = {50, 100, 200, 77};
    }
}

uint32_t rawPixel(const PLBmp& bmp)
{
    const uint8_t* p = bmp.GetLine(0);
    switch (bmp.GetBitsPerPixel()) {
    case 1: return p[0] >> 7;
    case 8: return p[0];
    case 16: return p[0] | p[1] << 8;
    case 24: return p[0] | p[1] << 8 | p[2] << 16;
    default: return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
    }
}

struct Conversion {
    int fromBpp;
    uint32_t from;
    int toBpp;
    uint32_t expected;
};

// Raw values: 16-bit words; 24/32-bit bytes blue, green, red(, alpha) from the low byte up.
const Conversion Conversions[] = {
    {1, 0x80, 8, 1}, {1, 0x80, 16, 0xCB26}, {1, 0x80, 24, 0xC86432}, {1, 0x80, 32, 0xFFC86432},
    {1, 0x00, 24, 0x0A141E}, {1, 0x80, 1, 1},
    {8, 3, 1, 0}, {8, 4, 1, 1}, {8, 5, 16, 0xCB26}, {8, 5, 24, 0xC86432}, {8, 5, 32, 0x4DC86432}, {8, 4, 8, 4},
    {16, 0x0000, 1, 1}, {16, 0xFFFF, 1, 0}, {16, 0xFFFF, 8, 243}, {16, 0xFFFF, 24, 0xF8FCF8},
    {16, 0xFFFF, 32, 0xFFF8FCF8}, {16, 0x1234, 16, 0x1234},
    {24, 0x7F7F7F, 1, 1}, {24, 0xFFFFFF, 8, 255}, {24, 0xFFFFFF, 16, 0xFFFF}, {24, 0x0A141E, 32, 0xFF0A141E},
    {24, 0x0A141E, 24, 0x0A141E},
    {32, 0x007FC80A, 1, 0}, {32, 0x007F7F7F, 1, 1}, {32, 0x00FF0000, 8, 190}, {32, 0x00FFFFFF, 16, 0xFFFF},
    {32, 0x400A141E, 24, 0x0A141E}, {32, 0x400A141E, 32, 0x400A141E},
};

// The 16-bit values fit a 5-6-5 word. Blue 50, green 100, red 200 give (200>>3)<<11 | (100>>2)<<5
// | 50>>3 = 0xC800 + 0x320 + 6 = 0xCB26, and 0xFFFF widens to 0xF8, 0xFC, 0xF8.
class ConverterMatrix : public testing::TestWithParam<Conversion> {};

TEST_P(ConverterMatrix, ConvertsOnePixel)
{
    const Conversion& c = GetParam();
    PLAnyBmp source;
    makePixel(source, c.fromBpp, c.from);
    PLWinBmp target;
    // The target is a PLWinBmp, so the result is read from padded, bottom-up lines.
    target.CopyFrom(source, c.toBpp);
    EXPECT_EQ(target.GetBitsPerPixel(), c.toBpp);
    EXPECT_EQ(rawPixel(target), c.expected) << c.fromBpp << " -> " << c.toBpp;
}

// Each row of the table runs as a separate test case.
INSTANTIATE_TEST_SUITE_P(AllDepths, ConverterMatrix, testing::ValuesIn(Conversions));

// Index 0 is white and index 1 is black, which is why black sources convert to 1 in the matrix.
TEST(BitmapModel, OneBitTargetGetsWhiteBlackPalette)
{
    PLAnyBmp source;
    makePixel(source, 24, 0);
    PLAnyBmp target;
    target.CopyFrom(source, 1);
    EXPECT_EQ(target.GetPalette()[0], (PLPixel32{255, 255, 255, 255}));
    EXPECT_EQ(target.GetPalette()[1], (PLPixel32{0, 0, 0, 255}));
}

// Going from 1 to 8 bits keeps the source's two colours at the same indices instead of using a
// grey palette.
TEST(BitmapModel, OneBitToEightKeepsSourceColours)
{
    PLAnyBmp source;
    makePixel(source, 1, 0x80);
    PLAnyBmp target;
    target.CopyFrom(source, 8);
    EXPECT_EQ(target.GetPalette()[0], (PLPixel32{30, 20, 10, 255}));
    EXPECT_EQ(target.GetPalette()[1], (PLPixel32{50, 100, 200, 255}));
}

struct FlagCase {
    int fromBpp;
    bool alpha;
    bool grey;
    int toBpp;
    bool expectAlpha;
    bool expectGrey;
};

// In these cases alpha survives only a copy into 32 bits, and greyscale survives only into an
// 8-bit target; depth 0 keeps the source depth and so keeps its alpha.
const FlagCase FlagCases[] = {
    {32, true, false, 32, true, false}, {32, true, false, 24, false, false}, {32, true, false, 8, false, false},
    {8, false, true, 32, false, false}, {8, false, true, 8, false, true},   {1, false, true, 8, false, true},
    {8, false, true, 24, false, false}, {32, true, false, 0, true, false},
};

TEST(BitmapModel, AlphaAndGreyFlagsFollowTheTargetDepth)
{
    for (const FlagCase& f : FlagCases) {
        PLAnyBmp source;
        source.CreateFromBits(2, 2, f.fromBpp, f.alpha, f.grey, nullptr, 0, {0, 0});
        PLAnyBmp target;
        target.CopyFrom(source, f.toBpp);
        EXPECT_EQ(target.HasAlpha(), f.expectAlpha) << f.fromBpp << " -> " << f.toBpp;
        EXPECT_EQ(target.IsGreyscale(), f.expectGrey) << f.fromBpp << " -> " << f.toBpp;
    }
}

// Copying onto itself at depth 0 or at the same depth keeps the line storage in place; converting
// to 32 bits adds an alpha byte of 0xFF.
TEST(BitmapModel, CopyFromSelfLeavesBitmapUntouched)
{
    PLAnyBmp bmp;
    makePixel(bmp, 24, 0x123456);
    uint8_t* line = bmp.GetLine(0);
    bmp.CopyFrom(bmp, 0);
    bmp.CopyFrom(bmp, 24);
    EXPECT_EQ(bmp.GetLine(0), line);
    EXPECT_EQ(rawPixel(bmp), 0x123456u);
    bmp.CopyFrom(bmp, 32);
    EXPECT_EQ(rawPixel(bmp), 0xFF123456u);
}

TEST(BitmapModel, StrideZeroKeepsAllPixelsOfAOneBitLine)
{
    const uint8_t bits[] = {0xFF, 0xC0, 0x00, 0x40};
    PLAnyBmp bmp;
    bmp.CreateFromBits(10, 2, 1, false, false, bits, 0, {0, 0});
    EXPECT_EQ(bmp.GetLine(0)[0], 0xFF);
    EXPECT_EQ(bmp.GetLine(0)[1], 0xC0);
    EXPECT_EQ(bmp.GetLine(1)[1], 0x40);
}

TEST(BitmapModel, CopiesBetweenPaddedAndPackedLines)
{
    PLWinBmp padded;
    padded.CreateFromBits(3, 2, 24, false, false, nullptr, 0, {0, 0});
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 9; ++i)
            padded.GetLine(y)[i] = uint8_t(y * 16 + i);
    PLAnyBmp packed;
    packed.CopyFrom(padded);
    ASSERT_EQ(packed.GetLineBytes(), 9);
    EXPECT_EQ(packed.GetLine(1)[8], 24);
    PLWinBmp back;
    back.CopyFrom(packed);
    EXPECT_EQ(back.GetLine(1)[8], 24);
    EXPECT_EQ(back.GetLine(0)[0], 0);
}

// Turning alpha on sets the alpha bytes to 255 only when the flag was off; when it is already set,
// a stored alpha such as 7 is left alone.
TEST(BitmapModel, SetHasAlphaChannelMakesPixelsOpaqueOnce)
{
    PLAnyBmp bmp;
    makePixel(bmp, 32, 0x10203040);
    bmp.SetHasAlphaChannel(true);
    EXPECT_EQ(rawPixel(bmp), 0xFF203040u);
    bmp.GetLine(0)[3] = 7;
    bmp.SetHasAlphaChannel(true);
    EXPECT_EQ(bmp.GetLine(0)[3], 7);
}

// New 1- and 8-bit bitmaps get grey palettes running from black to white, unlike the
// white-then-black palette that a conversion to 1 bit gives.
TEST(BitmapModel, GreyPalettes)
{
    PLAnyBmp bmp;
    bmp.CreateFromBits(4, 1, 1, false, false, nullptr, 0, {0, 0});
    EXPECT_EQ(bmp.GetPalette()[0], (PLPixel32{0, 0, 0, 255}));
    EXPECT_EQ(bmp.GetPalette()[1], (PLPixel32{255, 255, 255, 255}));
    bmp.CreateFromBits(4, 1, 8, false, false, nullptr, 0, {0, 0});
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(bmp.GetPalette()[i], (PLPixel32{uint8_t(i), uint8_t(i), uint8_t(i), 255}));
}

struct LineCase {
    int width;
    int bpp;
    int anyBytes;
    int winBytes;
};

TEST(BitmapModel, LineLengths)
{
    // PLAnyBmp lines are packed to whole bytes, while PLWinBmp lines round up to 4 bytes. For
    // example, 33 pixels at 1 bit need 5 bytes and are padded to 8, and 9 pixels at 4 bits need 5
    // and are padded to 8.
    const LineCase cases[] = {{1, 1, 1, 4},  {32, 1, 4, 4},   {33, 1, 5, 8},  {9, 1, 2, 4},
                              {9, 4, 5, 8},  {1, 24, 3, 4},   {3, 24, 9, 12}, {16, 8, 16, 16}};
    for (const LineCase& c : cases) {
        PLAnyBmp any;
        any.CreateFromBits(c.width, 1, c.bpp, false, false, nullptr, 0, {0, 0});
        PLWinBmp win;
        win.CreateFromBits(c.width, 1, c.bpp, false, false, nullptr, 0, {0, 0});
        EXPECT_EQ(any.GetLineBytes(), c.anyBytes) << c.width << "x" << c.bpp;
        EXPECT_EQ(win.GetLineBytes(), c.winBytes) << c.width << "x" << c.bpp;
    }
}

TEST(BitmapModel, NewBitmapsAreSixteenSquareAtEightBits)
{
    PLWinBmp win;
    PLAnyBmp any;
    for (const PLBmp* bmp : {static_cast<PLBmp*>(&win), static_cast<PLBmp*>(&any)}) {
        EXPECT_EQ(bmp->GetWidth(), 16);
        EXPECT_EQ(bmp->GetHeight(), 16);
        EXPECT_EQ(bmp->GetBitsPerPixel(), 8);
        EXPECT_EQ(bmp->GetLineBytes(), 16);
    }
    EXPECT_EQ(win.GetMemoryUsed(), 1376);
    EXPECT_EQ(win.GetBMI()->biSize, 40u);
}

TEST(BitmapModel, WinBmpStoresRowsBottomUp)
{
    PLWinBmp win;
    win.CreateFromBits(2, 3, 8, false, false, nullptr, 0, {0, 0});
    EXPECT_EQ(win.GetLine(2), win.GetBits());
    EXPECT_EQ(win.GetLine(0), win.GetBits() + 2 * 4);
    PLWinBmp colour;
    colour.CreateFromBits(2, 2, 24, false, false, nullptr, 0, {0, 0});
    EXPECT_EQ(colour.GetPalette(), nullptr);
}

// A large picture's pixels start on a 2 MB boundary (huge pages cover all of them), read as zero
// when made again after use, and a DIB's header still comes right before them.
TEST(BitmapModel, LargeBitmapsStartOnAHugePageBoundaryAndStartBlank)
{
    constexpr uintptr_t hugePage = uintptr_t(2) << 20;
    PLWinBmp win;
    PLAnyBmp any;
    for (PLBmp* bmp : {static_cast<PLBmp*>(&win), static_cast<PLBmp*>(&any)}) {
        // The second round builds the bitmap again after writing into it, to check that the new
        // pixels start at zero.
        for (int round = 0; round < 2; ++round) {
            bmp->CreateFromBits(2000, 1500, 32, false, false, nullptr, 0, {0, 0});
            // Whichever of the first and last lines lies lower in memory is the start of the
            // pixels, whatever the row order.
            const uint8_t* first = bmp->GetLineArray()[0] < bmp->GetLineArray()[1499] ? bmp->GetLineArray()[0]
                                                                                     : bmp->GetLineArray()[1499];
            EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % hugePage, 0u);
            EXPECT_EQ(bmp->GetLine(0)[0], 0);
            EXPECT_EQ(bmp->GetLine(1499)[7999], 0);
            bmp->GetLine(0)[0] = 7;
            bmp->GetLine(1499)[7999] = 9;
        }
    }
    // At 32 bits there is no colour table, so the header ends exactly where the pixels begin.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(win.GetBMI()) + 40, win.GetBits());
    PLWinBmp copy;
    // 40 header bytes plus 2000 * 1500 * 4 pixel bytes is exactly the size the check requires.
    copy.CreateFromPackedDIB(win.GetBMI(), 40 + size_t(2000) * 1500 * 4);
    EXPECT_EQ(copy.GetLine(0)[0], 7);
    EXPECT_EQ(copy.GetLine(1499)[7999], 9);
}

TEST(BitmapModel, PackedDibIsCheckedAgainstItsSize)
{
    PLWinBmp source;
    source.CreateFromBits(5, 3, 8, false, false, nullptr, 0, {0, 0});
    source.GetLine(0)[4] = 99;
    source.GetPalette()[99] = {1, 2, 3, 255};
    // 40 header bytes, a 1024-byte table and three 5-pixel lines padded to 8 bytes each.
    const size_t size = 40 + 1024 + 8 * 3;
    PLWinBmp copy;
    copy.CreateFromPackedDIB(source.GetBMI(), size);
    EXPECT_EQ(copy.GetLine(0)[4], 99);
    EXPECT_EQ(copy.GetPalette()[99], (PLPixel32{1, 2, 3, 255}));
    try {
        copy.CreateFromPackedDIB(source.GetBMI(), size - 1);
        FAIL();
    } catch (const PLTextException& e) {
        EXPECT_EQ(e.GetCode(), PL_ERRFORMAT_UNKNOWN);
    }
}

TEST(BitmapModel, ImpossibleSizesRaiseOutOfMemory)
{
    PLAnyBmp bmp;
    // Negative sides and a 2^30 by 2^30 picture must all throw PL_ERRNO_MEMORY.
    for (auto [w, h] : {std::pair{-1, 4}, {4, -1}, {1 << 30, 1 << 30}}) {
        try {
            bmp.CreateFromBits(w, h, 32, false, false, nullptr, 0, {0, 0});
            FAIL();
        } catch (const PLTextException& e) {
            EXPECT_EQ(e.GetCode(), PL_ERRNO_MEMORY);
        }
    }
}

TEST(TextException, KeepsCodeAndCopiesText)
{
    std::string text = "broken";
    // The exception keeps its own copy of the text, so a later change to the string leaves it
    // unchanged, and a null text reads as empty.
    PLTextException e(7, text.c_str());
    text[0] = 'X';
    EXPECT_STREQ(e.GetText(), "broken");
    EXPECT_EQ(e.GetCode(), 7);
    EXPECT_STREQ(PLTextException(1, "").GetText(), "");
    EXPECT_STREQ(PLTextException(1, nullptr).GetText(), "");
    EXPECT_EQ(PLTextException(13, 404, "x").GetExtra(), 404);
}

} // namespace
