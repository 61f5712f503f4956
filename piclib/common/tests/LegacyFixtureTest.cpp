// PICT, IFF-85, SGI and PSD pictures made by ImageMagick and netpbm decode to the
// pixels those tools read back.
#include "ErrorCode.h"
#include "Fixtures.h"

#include "piclib/common/PLTextException.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each entry gives a fixture file under legacy/, the bits per pixel, alpha flag and greyscale flag
// the decoded bitmap must report, and the largest per-byte difference allowed against the
// reference. A nonzero tolerance is only given where the trailing comment names a known rounding
// gap between decoder and reference.
const Fixture LegacyFixtures[] = {
    {"direct.pict", 32, false, false, 0},
    {"palette.pict", 8, false, false, 1}, // colour tables keep the high byte
    {"jpeg.pict", 32, false, false, 8}, // the JPEG decoder's fast upsampling
    {"rgb.sgi", 32, false, false, 0},
    {"rgba.sgi", 32, true, false, 0},
    {"grey.sgi", 8, false, true, 0},
    {"rgb16.sgi", 32, false, false, 0},
    {"rgb.psd", 32, false, false, 0},
    {"rle.psd", 32, false, false, 0},
    {"rgba.psd", 32, true, false, 0},
    {"grey.psd", 8, false, true, 0},
    {"indexed.psd", 8, false, false, 0},
    {"rgb16.psd", 32, false, false, 0},
    {"density.psd", 32, false, false, 0},
    {"palette.iff", 8, false, false, 0},
    {"raw.iff", 8, false, false, 0},
    {"maskplane.iff", 8, false, false, 0},
    {"transparent.iff", 32, true, false, 0},
    {"deep.iff", 32, false, false, 0},
    {"ham6.iff", 32, false, false, 15}, // HAM6 levels are v * 16, the reference's v * 17
    {"ham8.iff", 32, false, false, 3}, // HAM8 levels are v * 4 + v / 16, the reference's v * 4
};

// Fixture names are relative to the legacy/ folder. The reference pixels for a fixture "x" are
// read from "legacy/x.rgba".
std::string path(const std::string& file)
{
    return "legacy/" + file;
}

class LegacyDecodesLikeTheReference : public testing::TestWithParam<Fixture> {};

// Each fixture is decoded, then compared with its reference: size, bitmap description and pixels.
// A negative LargestDifference fails the test just as one above the tolerance does.
TEST_P(LegacyDecodesLikeTheReference, PixelsAndDescription)
{
    const Fixture& f = GetParam();
    PLAnyBmp bmp;
    DecodeBytes(FixtureBytes(path(f.file)), bmp);
    const auto reference = FixtureBytes(path(f.file) + ".rgba");
    // The reference holds four bytes per pixel. For example, the 40 by 24 jpeg.pict needs 40 * 24
    // * 4 = 3840 reference bytes.
    EXPECT_EQ(static_cast<size_t>(bmp.GetWidth()) * bmp.GetHeight() * 4, reference.size());
    EXPECT_EQ(bmp.GetBitsPerPixel(), f.bpp);
    EXPECT_EQ(bmp.HasAlpha(), f.alpha);
    EXPECT_EQ(bmp.IsGreyscale(), f.grey);
    const int difference = LargestDifference(RgbaOf(bmp), reference);
    EXPECT_GE(difference, 0);
    EXPECT_LE(difference, f.tolerance);
}

// Creates one test instance for each LegacyFixtures entry, named by FixtureTestName.
INSTANTIATE_TEST_SUITE_P(Fixtures, LegacyDecodesLikeTheReference, testing::ValuesIn(LegacyFixtures), FixtureTestName());

TEST(LegacyDecodesLikeTheReference, PictAlphaComesFromTheFirstPlane)
{
    // The source fades from opaque at the top to transparent at the bottom.
    PLAnyBmp bmp;
    DecodeBytes(FixtureBytes(path("alpha.pict")), bmp);
    // ASSERT rather than EXPECT, so a wrong size stops the test before the loop indexes the
    // reference.
    ASSERT_EQ(bmp.GetHeight(), 7);
    EXPECT_TRUE(bmp.HasAlpha());
    const auto rgba = RgbaOf(bmp);
    const auto reference = FixtureBytes(path("alpha.pict.rgba"));
    // Compares only colour bytes, skipping every index with i % 4 == 3, which is alpha. The alpha
    // gradient is then checked by its two ends: the first pixel is opaque and the last is fully
    // transparent.
    for (size_t i = 0; i < rgba.size(); ++i)
        if (i % 4 != 3) {
            ASSERT_EQ(rgba[i], reference[i]) << i;
        }
    EXPECT_EQ(rgba[3], 255);
    EXPECT_EQ(rgba[rgba.size() - 1], 0);
}

TEST(LegacyDecodesLikeTheReference, ResolutionAndPalettes)
{
    PLAnyBmp bmp;
    DecodeBytes(FixtureBytes(path("density.psd")), bmp);
    EXPECT_EQ(bmp.GetResolution(), (PLPoint{72, 72}));
    DecodeBytes(FixtureBytes(path("grey.psd")), bmp);
    // bmp is reused, so the second decode replaces the first picture. The grey PSD's palette is a
    // ramp, so entry 200 is grey level 200.
    EXPECT_EQ(bmp.GetPalette()[200], (PLPixel32{200, 200, 200, 255}));
}

TEST(LegacyDecodesLikeTheReference, RecognisedByTheFrontEnd)
{
    // One fixture per legacy format, paired with the type that the front end's GetFileFormat must
    // report after detecting it from the bytes alone.
    const std::pair<const char*, int> cases[] = {
        {"direct.pict", PLAnyPicDecoder::PL_FT_MACPICT}, {"ham8.iff", PLAnyPicDecoder::PL_FT_IFF85},
        {"rgb.sgi", PLAnyPicDecoder::PL_FT_SGI},          {"rle.psd", PLAnyPicDecoder::PL_FT_PSD},
    };
    for (const auto& [file, type] : cases) {
        PLAnyPicDecoder decoder;
        const auto bytes = FixtureBytes(path(file));
        PLAnyBmp bmp;
        decoder.MakeBmpFromMemory(bytes.data(), static_cast<int>(bytes.size()), &bmp);
        EXPECT_EQ(decoder.GetFileFormat(), type) << file;
    }
}

// Every shortened fixture either decodes or fails with one of the codes its reader uses.
TEST(LegacyTruncatedFixtures, FailWithTheFormatsCodes)
{
    // The only failure codes a legacy reader may raise on a cut file. Any other code, such as an
    // internal error, fails the test.
    const std::set<int> codes{PL_ERRUNKNOWN_FILE_TYPE, PL_ERREND_OF_FILE, PL_ERRFORMAT_UNKNOWN,
                              PL_ERRFORMAT_NOT_SUPPORTED, PL_ERRWRONG_SIGNATURE};
    for (const Fixture& f : LegacyFixtures) {
        const auto bytes = FixtureBytes(path(f.file));
        // Tries every prefix from empty up to one byte short of the whole file, so header, table
        // and pixel cuts are all covered.
        for (size_t length = 0; length < bytes.size(); ++length) {
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
            PLAnyBmp bmp;
            const int code = ErrorCodeOf([&] { DecodeBytes(cut, bmp); });
            ASSERT_TRUE(code == 0 || codes.count(code)) << f.file << " cut at " << length << " gave " << code;
        }
    }
}

TEST(LegacyTruncatedFixtures, CutsInThePixelsEndTheFile)
{
    // Files whose last 20 bytes are pixel data. Losing them must be reported specifically as a
    // premature end of file.
    for (const char* file : {"direct.pict", "palette.pict", "rgb.sgi", "rgb16.sgi", "rgb.psd", "rle.psd", "raw.iff"}) {
        const auto bytes = FixtureBytes(path(file));
        const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 20);
        PLAnyBmp bmp;
        const int code = ErrorCodeOf([&] { DecodeBytes(cut, bmp); });
        EXPECT_TRUE(code == PL_ERREND_OF_FILE) << file << " gave " << code;
    }
}

} // namespace
