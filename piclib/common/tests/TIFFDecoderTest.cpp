/*
 * Tests the TIFF decoder on small little-endian files built in memory. A Tiff value holds size,
 * sample layout, pixels and tag overrides; makeTiff lays these out as header, pixel data, one
 * directory and out-of-line values, and decodeTiff runs PLTIFFDecoder on the result. Each test
 * changes a few fields or tags and checks the palette, pixels, resolution, trace text or error
 * code that comes back.
 */
#include "ErrorCode.h"
#include "HandBuilt.h"
#include "TempFolder.h"

#include "piclib/common/PLTIFFDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// TIFF field types: 3 is a 16-bit SHORT, 4 a 32-bit LONG, 5 a RATIONAL of two LONGs.
enum : uint16_t { Short = 3, Long = 4, Rational = 5 };

// The defaults describe a 2 by 1 picture of one 8-bit sample per pixel, photometric 1, with both
// pixels 0.
struct Tiff {
    uint32_t width = 2, height = 1;
    uint16_t bits = 8, samples = 1, photometric = 1;
    Bytes pixels = {0, 0};
    bool stripPerRow = false;
    // Extra or replaced tags: tag -> (type, values); rationals take numerator, denominator pairs.
    // A type of 0 leaves the tag out.
    std::map<uint16_t, std::pair<uint16_t, std::vector<uint32_t>>> tags;
};

// A little-endian TIFF: pixels right behind the header, one directory, long values behind it.
Bytes makeTiff(const Tiff& t)
{
    // Base tags: width, height, bits per sample with one value per sample, compression 1 (none),
    // photometric and samples per pixel. The std::map keeps tags ascending, as a TIFF directory
    // needs.
    std::map<uint16_t, std::pair<uint16_t, std::vector<uint32_t>>> tags = {
        {256, {Long, {t.width}}}, {257, {Long, {t.height}}}, {258, {Short, std::vector<uint32_t>(t.samples, t.bits)}},
        {259, {Short, {1}}},      {262, {Short, {t.photometric}}}, {277, {Short, {t.samples}}},
    };
    // Rows are assumed to split the pixels evenly; a height of 0 gives 0 instead of dividing by
    // zero.
    const uint32_t rowBytes = t.height ? uint32_t(t.pixels.size() / t.height) : 0;
    // With stripPerRow each row is its own strip with rows per strip 1; e.g. height 3 and 3 pixel
    // bytes give offsets 8, 9, 10. Otherwise one strip holds every row.
    if (t.stripPerRow) {
        std::vector<uint32_t> offsets, counts;
        for (uint32_t y = 0; y < t.height; ++y)
            offsets.push_back(8 + y * rowBytes), counts.push_back(rowBytes);
        tags[273] = {Long, offsets}, tags[279] = {Long, counts}, tags[278] = {Long, {1}};
    } else {
        tags[273] = {Long, {8}}, tags[279] = {Long, {uint32_t(t.pixels.size())}}, tags[278] = {Long, {t.height}};
    }
    // Overrides come last, so they can replace the strip tags; a type of 0 removes a tag.
    for (const auto& [tag, value] : t.tags) {
        if (value.first == 0)
            tags.erase(tag);
        else
            tags[tag] = value;
    }
    Bytes out{'I', 'I', 42, 0};
    const uint32_t ifd = uint32_t(8 + t.pixels.size());
    PutDWordLE(out, ifd);
    out.insert(out.end(), t.pixels.begin(), t.pixels.end());
    Bytes extra;
    // Out-of-line values follow the 2-byte entry count, 12 bytes per entry and the 4-byte
    // next-directory offset. For the default picture the directory is at 10 with 9 tags, so
    // extraStart = 10 + 2 + 108 + 4 = 124.
    const uint32_t extraStart = ifd + 2 + 12 * uint32_t(tags.size()) + 4;
    PutWordLE(out, uint32_t(tags.size()));
    for (const auto& [tag, value] : tags) {
        const auto& [type, values] = value;
        // A rational counts pairs, so {300, 1} has count 1 but 8 bytes of data and goes out of
        // line.
        const uint32_t count = type == Rational ? uint32_t(values.size() / 2) : uint32_t(values.size());
        Bytes data;
        for (uint32_t v : values)
            type == Short ? PutWordLE(data, v) : PutDWordLE(data, v);
        PutWordLE(out, tag), PutWordLE(out, type), PutDWordLE(out, count);
        if (data.size() <= 4) {
            data.resize(4, 0);
            out.insert(out.end(), data.begin(), data.end());
        } else {
            PutDWordLE(out, extraStart + uint32_t(extra.size()));
            extra.insert(extra.end(), data.begin(), data.end());
        }
    }
    PutDWordLE(out, 0);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

void decodeTiff(const Bytes& file, PLAnyBmp& bmp)
{
    DecodeWith<PLTIFFDecoder>(file, bmp);
}

TEST(TIFFDecoder, LowColourPalettes)
{
    PLAnyBmp bmp;
    Tiff white;
    // Photometric 0 makes 0 white: 0x40 holds the 1-bit pixels 0 and 1, which come out white then
    // black.
    white.bits = 1, white.photometric = 0, white.pixels = {0x40};
    decodeTiff(makeTiff(white), bmp);
    EXPECT_EQ(bmp.GetBitsPerPixel(), 1);
    EXPECT_EQ(bmp.GetPalette()[0], (PLPixel32{255, 255, 255, 255}));
    EXPECT_EQ(bmp.GetPalette()[1], (PLPixel32{0, 0, 0, 255}));
    EXPECT_EQ(RgbaOf(bmp), (Bytes{255, 255, 255, 255, 0, 0, 0, 255}));

    Tiff grey4;
    // 0x1F 0x80 splits into the nibbles 1, 15, 8; a 4-bit grey ramp steps by 255 / 15 = 17.
    grey4.bits = 4, grey4.width = 3, grey4.pixels = {0x1F, 0x80};
    decodeTiff(makeTiff(grey4), bmp);
    EXPECT_EQ(IndicesOf(bmp), (Bytes{1, 15, 8}));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bmp.GetPalette()[i].g, i * 17);
    EXPECT_TRUE(bmp.IsGreyscale());

    Tiff grey3;
    grey3.bits = 3, grey3.width = 3, grey3.pixels = {0x37, 0x80}; // 001 101 111
    decodeTiff(makeTiff(grey3), bmp);
    EXPECT_EQ(IndicesOf(bmp), (Bytes{1, 5, 7}));
    EXPECT_EQ(bmp.GetPalette()[5].r, 180);

    Tiff twoSamples;
    // Only the first sample of each pixel becomes the index; the 99s are dropped.
    twoSamples.samples = 2, twoSamples.pixels = {10, 99, 20, 99};
    decodeTiff(makeTiff(twoSamples), bmp);
    EXPECT_EQ(IndicesOf(bmp), (Bytes{10, 20}));
}

TEST(TIFFDecoder, ColourMaps)
{
    auto paletteTiff = [](uint32_t scale) {
        Tiff t;
        t.bits = 2, t.photometric = 3, t.width = 4, t.pixels = {0x1B}; // indices 0, 1, 2, 3
        // Tag 320 holds all red entries, then green, then blue, four each for 2-bit indices.
        t.tags[320] = {Short, {0, 1 * scale, 2 * scale, 3 * scale, 4, 5, 6, 7, 8, 9, 10, 11}};
        return makeTiff(t);
    };
    PLAnyBmp bmp;
    decodeTiff(paletteTiff(60), bmp);
    EXPECT_EQ(RgbaOf(bmp), (Bytes{0, 4, 8, 255, 60, 5, 9, 255, 120, 6, 10, 255, 180, 7, 11, 255}));
    decodeTiff(paletteTiff(20000), bmp);
    // With entries above 255 the map counts as 16-bit and is scaled down: red 20000 comes out as
    // 77, about 20000 / 257, and green and blue drop to 0.
    EXPECT_EQ(RgbaOf(bmp), (Bytes{0, 0, 0, 255, 77, 0, 0, 255, 155, 0, 0, 255, 233, 0, 0, 255}));
}

// libtiff itself reads an 8-bit palette picture without a map as grey, and refuses shallower ones.
TEST(TIFFDecoder, PaletteWithoutAColourMapIsGrey)
{
    Tiff t;
    t.photometric = 3, t.pixels = {0, 200};
    PLAnyBmp bmp;
    decodeTiff(makeTiff(t), bmp);
    EXPECT_EQ(RgbaOf(bmp), (Bytes{0, 0, 0, 255, 200, 200, 200, 255}));
}

TEST(TIFFDecoder, Resolution)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> x;
        std::optional<uint32_t> unit;
        PLPoint dpi;
    };
    // Each case gives x resolution as numerator and denominator, the unit (2 inch, 3 centimetre, 1
    // none) and the dots per inch expected, y always 300/1. Per centimetre, 118.11 times 2.54
    // gives 300, and y 300 gives 762.
    const Case cases[] = {
        {"300 per inch", {300, 1}, 2, {300, 300}},
        {"no unit means inch", {300, 1}, std::nullopt, {300, 300}},
        {"1.0 is unknown", {1, 1}, 2, {0, 300}},
        {"per centimetre", {11811, 100}, 3, {300, 762}},
        {"no absolute unit", {300, 1}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        Tiff t;
        t.tags[282] = {Rational, c.x};
        t.tags[283] = {Rational, {300, 1}};
        if (c.unit)
            t.tags[296] = {Short, {*c.unit}};
        PLAnyBmp bmp;
        decodeTiff(makeTiff(t), bmp);
        EXPECT_EQ(bmp.GetResolution(), c.dpi) << c.what;
    }
}

TEST(TIFFDecoder, DamagedScanLines)
{
    Tiff t;
    t.width = 1, t.height = 3, t.pixels = {1, 2, 3}, t.stripPerRow = true;
    t.tags[273] = {Long, {8, 9, 5000}}; // the last strip lies beyond the file
    PLAnyBmp bmp;
    decodeTiff(makeTiff(t), bmp);
    // The unreadable last row stays 0 while the decode still succeeds; an unreadable first strip
    // below fails the decode.
    EXPECT_EQ(IndicesOf(bmp), (Bytes{1, 2, 0}));
    t.tags[273] = {Long, {5000, 9, 10}};
    EXPECT_EQ(ErrorCodeOf([&] { decodeTiff(makeTiff(t), bmp); }), PL_ERRINTERNAL);
}

TEST(TIFFDecoder, WarningsGoToTheTrace)
{
    TempFolder folder;
    const std::string log = folder.Path("trace.txt");
    Tiff t;
    t.tags[65000] = {Short, {1}};
    // Level 2 sends the warning about the unknown tag 65000 to the log; resetting before reading
    // keeps later tests from writing to it.
    PLPicDecoder::SetTraceConfig(2, log.c_str());
    PLAnyBmp bmp;
    decodeTiff(makeTiff(t), bmp);
    PLPicDecoder::SetTraceConfig(0, nullptr);
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Warning in LIBTIFF(TIFFReadDirectory): Unknown field with tag 65000"), std::string::npos)
        << text;
}

TEST(TIFFDecoder, Refusals)
{
    struct Case {
        const char* what;
        Bytes file;
        int code;
    };
    auto with = [](auto change) {
        Tiff t;
        change(t);
        return makeTiff(t);
    };
    Bytes notTiff = with([](Tiff&) {});
    // Changes the version word after the byte-order mark from 42.
    notTiff[2] = 43;
    const Bytes whole = with([](Tiff&) {});
    const Case cases[] = {
        {"two samples of 1 bit", with([](Tiff& t) { t.samples = 2, t.bits = 1, t.pixels = {0}; }), PL_ERRFORMAT_UNKNOWN},
        {"two samples of 4 bits", with([](Tiff& t) { t.samples = 2, t.bits = 4, t.pixels = {0, 0}; }),
         PL_ERRFORMAT_UNKNOWN},
        {"4-bit palette without a colour map", with([](Tiff& t) { t.photometric = 3, t.bits = 4, t.pixels = {0}; }),
         PL_ERRFORMAT_UNKNOWN},
        {"raster too large", with([](Tiff& t) { t.width = 40000, t.height = 40000, t.samples = 3; }), PL_ERRNO_MEMORY},
        {"width beyond int", with([](Tiff& t) { t.width = 0x80000000u; }), PL_ERRNO_MEMORY},
        {"no columns", with([](Tiff& t) { t.width = 0; }), PL_ERRFORMAT_UNKNOWN},
        {"no rows", with([](Tiff& t) { t.height = 0; }), PL_ERRFORMAT_UNKNOWN},
        {"not a TIFF", notTiff, PL_ERRFORMAT_UNKNOWN},
        {"directory cut short", Bytes(whole.begin(), whole.end() - 30), PL_ERRFORMAT_UNKNOWN},
        {"samples that make a 30 GB strip", with([](Tiff& t) {
             t.width = 480, t.height = 480, t.photometric = 2, t.samples = 65535, t.tags[258] = {Short, {16}};
         }),
         PL_ERRNO_MEMORY},
        {"a 30 GB tile", with([](Tiff& t) {
             t.width = 16, t.height = 16, t.samples = 4, t.photometric = 2;
             // Replacing the whole map removes the strip tags through type-0 entries and adds tile
             // width, length, offsets and byte counts.
             t.tags = {{322, {Long, {86368}}}, {323, {Long, {86368}}}, {324, {Long, {8}}}, {325, {Long, {2}}},
                       {273, {0, {}}}, {278, {0, {}}}, {279, {0, {}}}};
         }),
         PL_ERRNO_MEMORY},
        {"a tile more than deflated data can fill", with([](Tiff& t) {
             t.width = 16, t.height = 16, t.samples = 4, t.photometric = 2;
             t.tags = {{259, {Short, {8}}}, {322, {Long, {4096}}}, {323, {Long, {4096}}}, {324, {Long, {8}}},
                       {325, {Long, {2}}}, {273, {0, {}}}, {278, {0, {}}}, {279, {0, {}}}};
         }),
         PL_ERREND_OF_FILE},
        {"more deflated pixels than the data can fill", with([](Tiff& t) {
             t.width = 20000, t.height = 10000, t.tags[259] = {Short, {8}};
         }),
         PL_ERREND_OF_FILE},
        {"more raw pixels than the file holds", with([](Tiff& t) { t.width = 1000, t.height = 1000; }),
         PL_ERREND_OF_FILE},
    };
    for (const Case& c : cases) {
        PLAnyBmp bmp;
        EXPECT_EQ(ErrorCodeOf([&] { decodeTiff(c.file, bmp); }), c.code) << c.what;
    }
}

} // namespace
