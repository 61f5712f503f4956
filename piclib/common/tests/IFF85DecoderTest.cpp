/*
 * Assembles IFF-85 files in memory, FORM groups holding ILBM or PBM pictures, and checks
 * PLIFF85Decoder against them. chunk, bmhd, cmap, camg and form write the big-endian chunk layout,
 * each with a way to misstate a size. ilbm joins a header, a palette sized to the planes, extra
 * chunks and a body. decodeIff returns four bytes per pixel, which the tests build with entry and
 * rgba from the formula cmap uses. planar turns per-pixel values into plane rows for the
 * hold-and-modify and 24-plane cases.
 */
#include "BigEndianBytes.h"
#include "DecoderChecks.h"
#include "ErrorCode.h"
#include "Fixtures.h"

#include "piclib/common/PLIFF85Decoder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Header fields the tests vary; transparent is the index that masking 2 makes see-through.
struct Header {
    uint16_t width = 2;
    uint16_t height = 1;
    uint8_t planes = 1;
    uint8_t masking = 0;
    uint8_t compression = 0;
    uint16_t transparent = 0;
};

// size replaces the declared length without changing the data written, letting a chunk claim more
// than the file holds.
Bytes chunk(const char* id, const Bytes& data, std::optional<uint32_t> size = {})
{
    Bytes out;
    PutText(out, id);
    PutBE32(out, size.value_or(uint32_t(data.size())));
    PutBytes(out, data);
    // Chunks start at even offsets, so odd data gets a pad byte that the declared size leaves out.
    if (data.size() % 2)
        out.push_back(0);
    return out;
}

// A size above 20 appends zero bytes, making a header longer than the decoder accepts.
Bytes bmhd(const Header& h, size_t size = 20)
{
    Bytes out;
    // Width, height, then a 32-bit position of zero.
    PutBE16(out, h.width), PutBE16(out, h.height), PutBE32(out, 0);
    // Planes, masking, compression and a pad byte.
    out.insert(out.end(), {h.planes, h.masking, h.compression, 0});
    PutBE16(out, h.transparent);
    // Aspect ratio 10 to 11, then page width and height equal to the picture's.
    out.insert(out.end(), {10, 11});
    PutBE16(out, h.width), PutBE16(out, h.height);
    out.insert(out.end(), size - 20, 0);
    return chunk("BMHD", out);
}

// Entry i is i, 100 + i, 200 - i in 8-bit arithmetic, so entries past 255 wrap.
Bytes cmap(int entries)
{
    Bytes rgb;
    for (int i = 0; i < entries; ++i)
        rgb.insert(rgb.end(), {uint8_t(i), uint8_t(100 + i), uint8_t(200 - i)});
    return chunk("CMAP", rgb);
}

Bytes camg(uint32_t mode, size_t size = 4)
{
    Bytes out;
    PutBE32(out, mode);
    // A size above 4 pads the chunk to give a wrong CAMG length.
    out.insert(out.end(), size - 4, 0);
    return chunk("CAMG", out);
}

// group replaces FORM for the LIST case; size, when given, replaces the true length of the type
// plus the chunks.
Bytes form(const char* type, const std::vector<Bytes>& chunks, std::optional<uint32_t> size = {},
           const char* group = "FORM")
{
    Bytes body;
    PutText(body, type);
    for (const Bytes& c : chunks)
        PutBytes(body, c);
    Bytes out;
    PutText(out, group);
    PutBE32(out, size.value_or(uint32_t(body.size())));
    PutBytes(out, body);
    return out;
}

// A one-plane ILBM of width 2 (rows of 2 bytes) with a two-colour palette.
Bytes ilbm(const Header& h, const Bytes& body, std::vector<Bytes> extra = {})
{
    // The palette has 2 to the power of the planes entries, capped at 256.
    std::vector<Bytes> chunks{bmhd(h), cmap(1 << std::min<int>(h.planes, 8))};
    chunks.insert(chunks.end(), extra.begin(), extra.end());
    chunks.push_back(chunk("BODY", body));
    return form("ILBM", chunks);
}

std::vector<uint8_t> decodeIff(const Bytes& file, PLAnyBmp& bmp)
{
    PLIFF85Decoder decoder;
    return DecodeWith(decoder, file, bmp);
}

TEST(IFF85Decoder, Refusals)
{
    struct Case {
        const char* name;
        Bytes file;
        int code;
        const char* text;
    };
    // One row of a 2-pixel, one-plane picture: a byte of bits plus a pad byte to the 16-bit word.
    const Bytes row{0x80, 0};
    // The true form size is 56 (4 for the type, 28 for BMHD, 14 for CMAP, 10 for BODY), so 55 puts
    // the body one byte past the form. In ByteRun1, 0xFD repeats the next byte 4 times and 2
    // copies 3 literals, both beyond the 2-byte row. 0xFF repeats twice, so two such runs fill
    // only two of three rows, and 0x80 adds nothing.
    const Case cases[] = {
        {"list group", form("ILBM", {bmhd({}), cmap(2), chunk("BODY", row)}, {}, "LIST"), PL_ERRWRONG_SIGNATURE,
         "File is not a single-form IFF."},
        {"form type", form("ACBM", {bmhd({}), cmap(2), chunk("BODY", row)}), PL_ERRFORMAT_UNKNOWN, "Unknown form type."},
        {"header of 24 bytes", form("ILBM", {bmhd({}, 24), cmap(2), chunk("BODY", row)}), PL_ERRFORMAT_UNKNOWN,
         "Unexpected header size."},
        {"masking 4", ilbm({.masking = 4}, row), PL_ERRFORMAT_UNKNOWN, "Unknown masking technique."},
        {"compression 2", ilbm({.compression = 2}, row), PL_ERRFORMAT_UNKNOWN, "Unknown compression method."},
        {"CAMG of 5 bytes", ilbm({}, row, {camg(0, 5)}), PL_ERRFORMAT_UNKNOWN, "Unexpected CAMG size."},
        {"CMAP of 257 entries", form("ILBM", {bmhd({}), cmap(257), chunk("BODY", row)}), PL_ERRFORMAT_UNKNOWN,
         "Too many CMAP entries."},
        {"CMAP above the planes", form("ILBM", {bmhd({}), cmap(3), chunk("BODY", row)}), PL_ERRFORMAT_UNKNOWN,
         "Too many CMAP entries."},
        {"HAM6 with 17 colours", form("ILBM", {bmhd({.planes = 6}), cmap(17), camg(0x800), chunk("BODY", Bytes(12, 0))}),
         PL_ERRFORMAT_UNKNOWN, "Too many CMAP entries."},
        {"no header", form("ILBM", {cmap(2), chunk("BODY", row)}), PL_ERRFORMAT_UNKNOWN, "Header not found."},
        {"no palette", form("ILBM", {bmhd({}), chunk("BODY", row)}), PL_ERRFORMAT_UNKNOWN, "Palette not found."},
        {"no body", form("ILBM", {bmhd({}), cmap(2)}), PL_ERRFORMAT_UNKNOWN, "Body not found."},
        {"body a byte short", ilbm({}, {0x80}), PL_ERRFORMAT_UNKNOWN, "Unexpected body size."},
        {"body beyond the form", form("ILBM", {bmhd({}), cmap(2), chunk("BODY", row)}, 55), PL_ERRFORMAT_UNKNOWN,
         "Body extends beyond form."},
        {"body beyond the file", [&] { const Bytes f = ilbm({.height = 2}, Bytes(4, 0)); return Bytes(f.begin(), f.end() - 1); }(),
         PL_ERREND_OF_FILE, nullptr},
        {"run past the row", ilbm({.compression = 1}, {0xFD, 7, 0x80, 0x80}), PL_ERRFORMAT_UNKNOWN,
         "Unexpected body size."},
        {"literal past the row", ilbm({.compression = 1}, {2, 1, 2, 3}), PL_ERRFORMAT_UNKNOWN, "Unexpected body size."},
        {"packed rows cannot fill the picture", ilbm({.height = 3, .compression = 1}, {0xFF, 1, 0xFF, 2}),
         PL_ERRFORMAT_UNKNOWN, "Unexpected body size."},
        {"packed body ends early", ilbm({.height = 2, .compression = 1}, {0xFF, 1, 0x80, 0x80}), PL_ERRFORMAT_UNKNOWN,
         "Unexpected body size."},
        {"nine planes", ilbm({.planes = 9}, Bytes(18, 0)), PL_ERRFORMAT_UNKNOWN, "Unsupported number of planes."},
        {"HAM of five planes", form("ILBM", {bmhd({.planes = 5}), cmap(8), camg(0x800), chunk("BODY", Bytes(10, 0))}),
         PL_ERRFORMAT_UNKNOWN, "Unsupported number of HAM planes."},
        {"PBM of four planes", form("PBM ", {bmhd({.planes = 4}), cmap(16), chunk("BODY", row)}), PL_ERRFORMAT_UNKNOWN,
         "Unsupported number of planes."},
        {"chunk past the end", form("ILBM", {bmhd({}), chunk("ANNO", {1, 2}, 5000)}), PL_ERREND_OF_FILE, nullptr},
    };
    // Cases that end in end-of-file carry no expected text.
    for (const Case& c : cases) {
        PLAnyBmp bmp;
        ExpectRefused(c.name, c.code, c.text, [&] { decodeIff(c.file, bmp); });
    }
}

// The colour cmap writes for index i, fully opaque.
PLPixel32 entry(int i)
{
    return PLPixel32::FromRGBA(uint8_t(i), uint8_t(100 + i), uint8_t(200 - i), 255);
}

// Red, green, blue, alpha per pixel, the order decodeIff returns.
Bytes rgba(std::initializer_list<PLPixel32> pixels)
{
    Bytes out;
    for (const PLPixel32& p : pixels)
        out.insert(out.end(), {p.r, p.g, p.b, p.a});
    return out;
}

TEST(IFF85Decoder, Pixels)
{
    struct Case {
        const char* name;
        Bytes file;
        int bpp;
        bool alpha;
        Bytes rgba;
    };
    // Entry 1 with zero alpha, as masking 2 with transparent index 1 expects.
    PLPixel32 transparent = entry(1);
    transparent.a = 0;
    // Two planes of a 3-pixel row: plane 0 = 1 0 1, plane 1 = 0 1 1.
    const Bytes twoPlanes{0xA0, 0, 0x60, 0};
    // The index takes bit p from plane p: pixel 0 is 1 + 0, pixel 1 is 0 + 2, pixel 2 is 1 + 2.
    // The byte-run body spells the same four bytes as a one-byte literal, a 0x80 no-op, a two-byte
    // literal and a one-byte literal. The mask row of 0xFF 0xFF after the planes is ignored, and
    // the 3-byte PBM row is padded to 4.
    const Case cases[] = {
        {"one plane", ilbm({}, {0x40, 0}), 8, false, rgba({entry(0), entry(1)})},
        {"planes make the index", ilbm({.width = 3, .planes = 2}, twoPlanes), 8, false,
         rgba({entry(1), entry(2), entry(3)})},
        {"byte run", ilbm({.width = 3, .planes = 2, .compression = 1}, {0x00, 0xA0, 0x80, 0x01, 0x00, 0x60, 0x00, 0x00}),
         8, false, rgba({entry(1), entry(2), entry(3)})},
        {"mask plane skipped", ilbm({.width = 3, .planes = 2, .masking = 1}, {0xA0, 0, 0x60, 0, 0xFF, 0xFF}), 8, false,
         rgba({entry(1), entry(2), entry(3)})},
        {"lasso decodes as without masking", ilbm({.width = 3, .planes = 2, .masking = 3}, twoPlanes), 8, false,
         rgba({entry(1), entry(2), entry(3)})},
        {"transparent colour", ilbm({.width = 3, .planes = 2, .masking = 2, .transparent = 1}, twoPlanes), 32, true,
         rgba({transparent, entry(2), entry(3)})},
        {"odd chunk padded", ilbm({}, {0x40, 0}, {chunk("ANNO", {'a', 'b', 'c'})}), 8, false, rgba({entry(0), entry(1)})},
        {"PBM, odd width", form("PBM ", {bmhd({.width = 3, .planes = 8}), cmap(256), chunk("BODY", {7, 8, 9, 0})}), 8,
         false, rgba({entry(7), entry(8), entry(9)})},
    };
    for (const Case& c : cases) {
        PLAnyBmp bmp;
        EXPECT_EQ(decodeIff(c.file, bmp), c.rgba) << c.name;
        // Palette pictures stay at 8 bits; only the transparent colour needs 32 bits with alpha.
        EXPECT_EQ(bmp.GetBitsPerPixel(), c.bpp) << c.name;
        EXPECT_EQ(bmp.HasAlpha(), c.alpha) << c.name;
    }
}

// Bits of one row of a value per pixel, planes one after the other, each plane row padded to
// whole 16-bit words.
Bytes planar(const std::vector<uint32_t>& values, int planes)
{
    // Plane rows round up to whole 16-bit words: 3 pixels take 2 bytes, 17 take 4.
    const size_t planeRow = (values.size() + 15) / 16 * 2;
    Bytes out(planeRow * planes, 0);
    for (int p = 0; p < planes; ++p)
        for (size_t x = 0; x < values.size(); ++x)
            if (values[x] >> p & 1)
                out[planeRow * p + x / 8] |= uint8_t(0x80 >> (x % 8));
    return out;
}

TEST(IFF85Decoder, HoldAndModify)
{
    struct Case {
        const char* name;
        int planes;
        std::vector<uint32_t> values;
        Bytes rgba;
    };
    // HAM6 with cmap(16): 0x03 takes entry 3, then 0x1F sets blue to 15 * 16 = 240, 0x2A red to 10
    // * 16 = 160 and 0x31 green to 16, keeping the other components. HAM8: 0x7F gives blue 63 * 4
    // + 3 = 255, 0xA0 red 32 * 4 + 2 = 130 and 0xC1 green 4.
    const Case cases[] = {
        // HAM6: control in bits 4-5; modify levels are v * 16.
        {"HAM6", 6, {0x03, 0x1F, 0x2A, 0x31}, {3, 103, 197, 255, 3, 103, 240, 255, 160, 103, 240, 255, 160, 16, 240, 255}},
        // HAM8: control in bits 6-7; 6-bit levels scale as v * 4 + v / 16.
        {"HAM8", 8, {0x05, 0x7F, 0xA0, 0xC1}, {5, 105, 195, 255, 5, 105, 255, 255, 130, 105, 255, 255, 130, 4, 255, 255}},
        {"held colour starts black", 6, {0x1F}, {0, 0, 240, 255}},
    };
    // One row holds one pixel per value; CAMG 0x800 selects hold-and-modify, and output is always
    // 32 bits.
    for (const Case& c : cases) {
        const uint16_t width = static_cast<uint16_t>(c.values.size());
        const Bytes file = form("ILBM", {bmhd({.width = width, .planes = uint8_t(c.planes)}), cmap(16), camg(0x800),
                                         chunk("BODY", planar(c.values, c.planes))});
        PLAnyBmp bmp;
        EXPECT_EQ(decodeIff(file, bmp), c.rgba) << c.name;
        EXPECT_EQ(bmp.GetBitsPerPixel(), 32) << c.name;
    }
}

// 24 planes hold red, green and blue straight. Rows are turned into pixels 128 at a time and
// the rest eight at a time: the widths take either way alone, both, and a part group last.
TEST(IFF85Decoder, DeepPixels)
{
    // 11 is one group of eight plus 3; 128 is one group of 128; 200 is 128 plus nine eights; 517
    // is four 128s plus 5.
    for (const uint16_t width : {11, 128, 200, 517}) {
        std::vector<uint32_t> values;
        Bytes expected;
        for (uint32_t x = 0; x < width; ++x) {
            // 8-bit wrap-around varies every channel; value bits 0 to 7 are red, 8 to 15 green and
            // 16 to 23 blue, matching planes 0 to 23.
            const uint8_t r = uint8_t(x * 23 + 1), g = uint8_t(255 - x * 17), b = uint8_t(x * x * 9 + 0x80);
            values.push_back(r | g << 8 | uint32_t(b) << 16);
            expected.insert(expected.end(), {r, g, b, 255});
        }
        // No CMAP chunk is given; 24-plane pictures decode without a palette.
        const Bytes file = form("ILBM", {bmhd({.width = width, .planes = 24}), chunk("BODY", planar(values, 24))});
        PLAnyBmp bmp;
        EXPECT_EQ(decodeIff(file, bmp), expected) << width;
        EXPECT_EQ(bmp.GetBitsPerPixel(), 32) << width;
        EXPECT_FALSE(bmp.HasAlpha()) << width;
    }
}

TEST(IFF85Decoder, PBMOf320By200)
{
    // 64000 bytes of i * 7 wrapping at 256; the even width 320 needs no row padding.
    Bytes body(320 * 200);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = uint8_t(i * 7);
    const Bytes file = form("PBM ", {bmhd({.width = 320, .height = 200, .planes = 8}), cmap(256), chunk("BODY", body)});
    PLAnyBmp bmp;
    decodeIff(file, bmp);
    ASSERT_EQ(bmp.GetBitsPerPixel(), 8);
    EXPECT_EQ(bmp.GetPalette()[9], entry(9));
    EXPECT_EQ(bmp.GetLine(199)[319], body.back());
    // The second row starts at body offset 320.
    EXPECT_EQ(bmp.GetLine(1)[0], body[320]);
}

} // namespace
