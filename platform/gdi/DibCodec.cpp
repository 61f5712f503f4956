/*
 * Reads a packed DIB header into a DibFormat: its size, depth, compression, masks, colour table,
 * and where and how long its pixels are. It then converts pixels between that format and 32-bit
 * RGB QImages. Uncompressed rows go one at a time through DecodeRow and EncodeRow, stored bottom
 * row first unless the height was negative. RLE4 and RLE8 data is walked by WalkRle when decoding
 * and produced by EncodeRle. Palette depths map colours to indices with NearestColor, and masked
 * depths scale each channel to and from eight bits.
 */
#include "platform/gdi/DibCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace gdi {

namespace {

// Reads little-endian values byte by byte, so a header at any alignment can be read.
DWORD ReadDword(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD ReadWord(const BYTE* p) { return WORD(p[0] | p[1] << 8); }

// Any other depth, 0 included, makes ParseDibInfo fail.
bool ValidDepth(WORD bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Shift and width of a channel mask, for scaling a field to eight bits.
void MaskShape(DWORD mask, int& shift, int& width)
{
    // Only the lowest run of set bits counts, so mask 0x03E0 gives shift 5 and width 5. A zero
    // mask leaves both at 0.
    shift = 0;
    width = 0;
    if (!mask)
        return;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++width;
    }
}

int Field(DWORD v, DWORD mask)
{
    // Scales the field to 0..255 with rounding. In a 5-bit field, 31 gives (7905+15)/31 = 255 and
    // 16 gives (4080+15)/31 = 132. The 32-bit branch avoids shifting by 32, and the 64-bit product
    // avoids overflow.
    int shift, width;
    MaskShape(mask, shift, width);
    if (width == 0)
        return 0;
    DWORD f = (v & mask) >> shift;
    DWORD max = (width >= 32) ? 0xFFFFFFFFu : ((1u << width) - 1);
    return int((uint64_t(f) * 255 + max / 2) / max);
}

DWORD PackField(int value, DWORD mask)
{
    // The inverse of Field: 132 in a 5-bit field gives (4092+127)/255 = 16, so that value survives
    // the round trip. The shifted value is clipped to the mask.
    int shift, width;
    MaskShape(mask, shift, width);
    if (width == 0)
        return 0;
    DWORD max = (width >= 32) ? 0xFFFFFFFFu : ((1u << width) - 1);
    return DWORD((uint64_t(value) * max + 127) / 255) << shift & mask;
}

void DefaultMasks(DibFormat& f)
{
    // Filled for every format, so plain 16- and 32-bit pixels decode through the same mask path as
    // BI_BITFIELDS ones, which overwrite these.
    if (f.bitCount == 16) {
        f.masks[0] = 0x7C00;
        f.masks[1] = 0x03E0;
        f.masks[2] = 0x001F;
    } else {
        f.masks[0] = 0xFF0000;
        f.masks[1] = 0x00FF00;
        f.masks[2] = 0x0000FF;
    }
}

}  // namespace

int NearestColor(const std::vector<QRgb>& colors, QRgb c)
{
    // Uses squared RGB distance and ignores alpha. On ties the lowest index wins, an exact match
    // stops the search, and an empty list gives 0.
    int best = 0, bestDist = INT_MAX;
    for (size_t i = 0; i < colors.size(); ++i) {
        int dr = qRed(colors[i]) - qRed(c), dg = qGreen(colors[i]) - qGreen(c), db = qBlue(colors[i]) - qBlue(c);
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = int(i);
            if (d == 0)
                break;
        }
    }
    return best;
}

std::optional<DibFormat> ParseDibInfo(const void* info, size_t available, UINT usage, const Palette* palette)
{
    // available is how many bytes of info may be read. Every read below is checked against it, and
    // any failure returns nullopt.
    if (!info || available < 4)
        return std::nullopt;
    const BYTE* p = static_cast<const BYTE*>(info);
    DWORD size = ReadDword(p);
    DibFormat f;
    // A 12-byte core header has 16-bit unsigned sides, so it is never top-down. It has no
    // compression field, so compression keeps DibFormat's default.
    bool core = size == sizeof(BITMAPCOREHEADER);
    if (core) {
        if (available < size)
            return std::nullopt;
        f.width = ReadWord(p + 4);
        f.height = ReadWord(p + 6);
        f.bitCount = ReadWord(p + 10);
    } else {
        // Any other header must be 40 to 1024 bytes and wholly available.
        if (size < sizeof(BITMAPINFOHEADER) || size > 1024 || available < size)
            return std::nullopt;
        f.width = LONG(ReadDword(p + 4));
        f.height = LONG(ReadDword(p + 8));
        f.bitCount = ReadWord(p + 14);
        f.compression = ReadDword(p + 16);
    }
    // A negative height means the top row is stored first. INT32_MIN is refused because negating
    // it overflows.
    if (f.height < 0) {
        if (f.height == INT32_MIN)
            return std::nullopt;
        f.height = -f.height;
        f.topDown = true;
    }
    // Each side is limited to 32767 and the area to 2^28 pixels, which keeps stride times height
    // small in the size_t arithmetic below.
    if (f.width <= 0 || f.height <= 0 || f.width > 32767 || f.height > 32767 || !ValidDepth(f.bitCount) ||
        int64_t(f.width) * f.height > (1 << 28))
        return std::nullopt;
    bool rle = f.compression == BI_RLE8 || f.compression == BI_RLE4;
    // RLE8 needs 8 bits and RLE4 needs 4, RLE may not be top-down, and bitfields need 16 or 32
    // bits. Compression values above BI_BITFIELDS are refused.
    if ((f.compression == BI_RLE8 && f.bitCount != 8) || (f.compression == BI_RLE4 && f.bitCount != 4) ||
        (rle && f.topDown) || (f.compression == BI_BITFIELDS && f.bitCount != 16 && f.bitCount != 32) ||
        f.compression > BI_BITFIELDS)
        return std::nullopt;
    size_t offset = size;
    DefaultMasks(f);
    if (f.compression == BI_BITFIELDS) {
        // Headers of 52 bytes and more carry the masks inside; shorter ones are followed by them.
        bool inside = size >= sizeof(BITMAPINFOHEADER) + 12;
        // For an extended header the masks start at byte 40, just after the basic header fields.
        const BYTE* m = p + (inside ? sizeof(BITMAPINFOHEADER) : size);
        if (!inside) {
            if (available < offset + 12)
                return std::nullopt;
            offset += 12;
        }
        for (int i = 0; i < 3; ++i)
            f.masks[i] = ReadDword(m + 4 * i);
    }
    // biClrUsed sits at byte 32. For palette depths, 0 means a full table. At 16 to 32 bits a
    // nonzero count is a table that is stepped over but not read.
    DWORD used = core ? 0 : ReadDword(p + 32);
    // A 4-bit DIB with 0 used gets 16 entries, and 300 used at 8 bits is clamped to 256. Above 8
    // bits, a count over 256 fails.
    size_t count = f.bitCount <= 8 ? (used ? used : (1u << f.bitCount)) : used;
    if (f.bitCount <= 8 && count > (1u << f.bitCount))
        count = 1u << f.bitCount;
    if (count > 256)
        return std::nullopt;
    // Entries are 2-byte palette indices for DIB_PAL_COLORS, 3-byte triples for core headers and
    // 4-byte quads otherwise. The colour bytes are stored blue first.
    size_t entry = usage == DIB_PAL_COLORS ? 2 : core ? 3 : 4;
    if (available < offset + count * entry)
        return std::nullopt;
    if (f.bitCount <= 8) {
        for (size_t i = 0; i < count; ++i) {
            const BYTE* e = p + offset + i * entry;
            if (usage == DIB_PAL_COLORS) {
                WORD index = ReadWord(e);
                // Without a palette, or with an index past its end, the entry becomes black.
                const PALETTEENTRY* pe =
                    palette && index < palette->entries.size() ? &palette->entries[index] : nullptr;
                f.colors.push_back(pe ? qRgb(pe->peRed, pe->peGreen, pe->peBlue) : qRgb(0, 0, 0));
            } else {
                f.colors.push_back(qRgb(e[2], e[1], e[0]));
            }
        }
        // The table is padded to 2^bitCount entries, so any pixel index the depth can hold is in
        // range when decoding.
        f.colors.resize(size_t(1) << f.bitCount, qRgb(0, 0, 0));
    }
    // This offset from the start of info to the first pixel byte includes the masks and colour
    // table.
    f.headerBytes = offset + count * entry;
    DWORD sizeImage = core ? 0 : ReadDword(p + 20);
    // For RLE the length is biSizeImage exactly as written, which may be 0.
    f.imageBytes = rle ? sizeImage : size_t(f.stride()) * f.height;
    return f;
}

namespace {

// Hands each pixel the runs set to put(x, y, index), y counting from the bottom row; pixels
// outside the bitmap are dropped.
template <class Put>
void WalkRle(const BYTE* data, size_t size, int width, int height, bool four, Put&& put)
{
    // x and y are the cursor, with y counting rows from the bottom. The walk stops at the
    // end-of-bitmap escape, at truncated input or once every row is passed.
    int x = 0, y = 0;
    size_t i = 0;
    auto one = [&](BYTE v) {
        if (x < width && y < height)
            put(x, y, v);
        ++x;
    };
    while (i + 1 < size && y < height) {
        BYTE n = data[i], c = data[i + 1];
        i += 2;
        if (n > 0) {
            // An encoded run repeats c. For 4 bits it alternates c's high and low nibbles, so run
            // 5 of 0x12 gives 1,2,1,2,1.
            for (int k = 0; k < n && x < width; ++k)
                one(four ? BYTE((k % 2 == 0) ? c >> 4 : c & 0xF) : c);
            continue;
        }
        // The escapes are: 0 ends the line, 1 ends the bitmap and 2 moves the cursor right and up
        // by the next two bytes. Larger values start an absolute run of that many literal pixels.
        if (c == 0) {
            x = 0;
            ++y;
        } else if (c == 1) {
            return;
        } else if (c == 2) {
            if (i + 1 >= size)
                return;
            x += data[i];
            y += data[i + 1];
            i += 2;
        } else {
            size_t bytes = four ? (c + 1) / 2 : c;
            if (i + bytes > size)
                return;
            for (int k = 0; k < c && x < width; ++k)
                one(four ? BYTE((k % 2 == 0) ? data[i + k / 2] >> 4 : data[i + k / 2] & 0xF) : data[i + k]);
            // Absolute data is padded to an even byte count: 5 pixels at 4 bits take 3 bytes and 4
            // are skipped.
            i += (bytes + 1) & ~size_t(1);
        }
    }
}

}  // namespace

namespace {

constexpr int kLongestRun = 255;
constexpr int kShortestAbsolute = 3;  // counts 0 to 2 are the escapes

// Pixels from x on that one encoded run covers, at most `most`.
int RunAt(const BYTE* row, int x, int width, bool four, int most)
{
    // row holds one index per byte. For 4 bits a run repeats a pair, so each pixel is compared
    // with the one of the same parity: 1,2,1,2,1 gives 5.
    int n = 1;
    while (x + n < width && n < most && row[x + n] == row[x + (four ? n % 2 : 0)])
        ++n;
    return n;
}

BYTE Packed(const BYTE* pixels, int count, bool four)
{
    // Two 4-bit indices share a byte, high nibble first, and a lone last pixel leaves the low
    // nibble 0.
    return four ? BYTE(pixels[0] << 4 | (count > 1 ? pixels[1] & 0xF : 0)) : pixels[0];
}

void EncodeRleRow(const BYTE* row, int width, bool four, std::vector<BYTE>& out)
{
    // A run shorter than this costs more than the pixels it saves from an absolute run.
    const int worth = four ? 4 : 3;
    int x = 0;
    while (x < width) {
        const int run = RunAt(row, x, width, four, kLongestRun);
        // Extends a literal stretch until a run worth encoding starts. For the 8-bit row 5,6,7,7,7
        // the output is (1,5), (1,6), (3,7).
        int plain = 1;
        while (run < worth && x + plain < width && plain < kLongestRun &&
               RunAt(row, x + plain, width, four, worth) < worth)
            ++plain;
        // Absolute runs must hold at least 3 pixels because counts 0 to 2 are escapes, so shorter
        // stretches go out as encoded runs.
        if (run >= worth || plain < kShortestAbsolute) {
            const int count = run >= worth ? run : std::min(run, plain);
            out.insert(out.end(), {BYTE(count), Packed(row + x, count, four)});
            x += count;
            continue;
        }
        // Escape 0 and the count come first, then the literal bytes, padded to an even length as
        // WalkRle expects.
        out.insert(out.end(), {0, BYTE(plain)});
        const size_t start = out.size();
        for (int i = 0; i < plain; i += four ? 2 : 1)
            out.push_back(Packed(row + x + i, plain - i, four));
        if ((out.size() - start) % 2)
            out.push_back(0);
        x += plain;
    }
}

}  // namespace

// index holds width*height indices, one byte each. Row 0 here becomes the bottom row when decoded.
// Each row ends with 0,0 and the whole picture with 0,1.
std::vector<BYTE> EncodeRle(const std::vector<BYTE>& index, int width, int height, bool four)
{
    std::vector<BYTE> out;
    for (int y = 0; y < height; ++y) {
        EncodeRleRow(index.data() + size_t(y) * width, width, four, out);
        out.insert(out.end(), {0, 0});
    }
    out.insert(out.end(), {0, 1});
    return out;
}

void DecodeRow(const DibFormat& f, const BYTE* src, QRgb* row)
{
    // Eight-bit channels in their usual places need no scaling: whole pictures pass here.
    if (f.bitCount == 32 && f.masks[0] == 0xFF0000 && f.masks[1] == 0x00FF00 && f.masks[2] == 0x0000FF) {
        // Keeps the low 24 bits and sets alpha opaque, ignoring each stored pixel's top byte.
        for (int x = 0; x < f.width; ++x)
            row[x] = 0xFF000000u | (ReadDword(src + 4 * x) & 0xFFFFFFu);
        return;
    }
    for (int x = 0; x < f.width; ++x) {
        switch (f.bitCount) {
        // In 1- and 4-bit rows the leftmost pixel sits in the high bits of its byte.
        case 1: row[x] = f.colors[(src[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: row[x] = f.colors[(src[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF]; break;
        case 8: row[x] = f.colors[src[x]]; break;
        case 16: {
            DWORD v = ReadWord(src + 2 * x);
            row[x] = qRgb(Field(v, f.masks[0]), Field(v, f.masks[1]), Field(v, f.masks[2]));
            break;
        }
        case 24: row[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
        case 32: {
            DWORD v = ReadDword(src + 4 * x);
            row[x] = qRgb(Field(v, f.masks[0]), Field(v, f.masks[1]), Field(v, f.masks[2]));
            break;
        }
        default: break;
        }
    }
}

void EncodeRow(const DibFormat& f, const QRgb* row, BYTE* dst)
{
    // The mirror of DecodeRow's shortcut: whole pictures pass here too.
    if (f.bitCount == 32 && f.masks[0] == 0xFF0000 && f.masks[1] == 0x00FF00 && f.masks[2] == 0x0000FF) {
        for (int x = 0; x < f.width; ++x) {
            const DWORD v = row[x] & 0xFFFFFFu;
            std::memcpy(dst + 4 * x, &v, 4);
        }
        return;
    }
    // Cleared first because 1- and 4-bit pixels are ORed in, and the row padding must stay zero.
    std::memset(dst, 0, f.stride());
    QRgb last = 0;
    int lastIndex = -1;
    for (int x = 0; x < f.width; ++x) {
        QRgb c = row[x];
        if (f.bitCount <= 8) {
            // Caches the last colour's index, so a stretch of one colour costs one NearestColor
            // search.
            if (lastIndex < 0 || c != last) {
                lastIndex = NearestColor(f.colors, c);
                last = c;
            }
            int v = lastIndex;
            if (f.bitCount == 1)
                dst[x / 8] |= BYTE(v << (7 - x % 8));
            else if (f.bitCount == 4)
                dst[x / 2] |= BYTE(v << ((x % 2) ? 0 : 4));
            else
                dst[x] = BYTE(v);
            continue;
        }
        if (f.bitCount == 24) {
            dst[3 * x] = BYTE(qBlue(c));
            dst[3 * x + 1] = BYTE(qGreen(c));
            dst[3 * x + 2] = BYTE(qRed(c));
            continue;
        }
        // 16-bit pixels are written low byte first.
        DWORD v = PackField(qRed(c), f.masks[0]) | PackField(qGreen(c), f.masks[1]) | PackField(qBlue(c), f.masks[2]);
        if (f.bitCount == 16) {
            dst[2 * x] = BYTE(v);
            dst[2 * x + 1] = BYTE(v >> 8);
        } else {
            std::memcpy(dst + 4 * x, &v, 4);
        }
    }
}

void DecodeDibInto(const DibFormat& f, const BYTE* bits, size_t size, QImage& img)
{
    // img must be f.width by f.height in a 32-bit format, as DecodeDib makes it.
    if (f.compression == BI_RLE8 || f.compression == BI_RLE4) {
        // Pixels no run sets keep the first colour; the runs go straight into the rows.
        img.fill(f.colors[0]);
        uchar* top = img.bits();
        const qsizetype line = img.bytesPerLine();
        // The table has 16 or 256 entries, so masking keeps any run value in range. Rows are
        // flipped because WalkRle counts y from the bottom.
        const size_t mask = f.colors.size() - 1;
        WalkRle(bits, size, f.width, f.height, f.compression == BI_RLE4, [&](int x, int y, BYTE v) {
            reinterpret_cast<QRgb*>(top + line * (f.height - 1 - y))[x] = f.colors[v & mask];
        });
        return;
    }
    const DWORD stride = f.stride();
    for (int y = 0; y < f.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(f.topDown ? y : f.height - 1 - y));
        // Rows the data cannot fully cover come out black. With stride 12 and size 30, rows 0 and
        // 1 are decoded and row 2 onward is black.
        if ((size_t(y) + 1) * stride <= size)
            DecodeRow(f, bits + size_t(y) * stride, row);
        else
            std::fill_n(row, f.width, qRgb(0, 0, 0));
    }
}

QImage DecodeDib(const DibFormat& f, const BYTE* bits, size_t size)
{
    // A null image, as QImage returns when it cannot allocate, is handed back as it is. Null bits
    // give a black picture.
    QImage img(f.width, f.height, QImage::Format_RGB32);
    if (img.isNull())
        return img;
    if (bits)
        DecodeDibInto(f, bits, size, img);
    else
        img.fill(qRgb(0, 0, 0));
    return img;
}

void EncodeDib(const DibFormat& f, const QImage& image, BYTE* out)
{
    // out must hold stride*height bytes. Scan lines are read as QRgb, so image must use 32 bits
    // per pixel. An image smaller than the format leaves out all zero.
    DWORD stride = f.stride();
    std::memset(out, 0, size_t(stride) * f.height);
    if (image.width() < f.width || image.height() < f.height)
        return;
    for (int y = 0; y < f.height; ++y)
        EncodeRow(f, reinterpret_cast<const QRgb*>(image.constScanLine(f.topDown ? y : f.height - 1 - y)),
                  out + size_t(y) * stride);
}

}  // namespace gdi

namespace gdi {

// Two lanes of multiply and shift: a row that changed in one place always hashes otherwise, and
// the lanes keep the multiplier busy at the speed of memory.
uint64_t RowHash(const BYTE* bytes, size_t size)
{
    constexpr uint64_t kA = 0xFF51AFD7ED558CCDull, kB = 0xC4CEB9FE1A85EC53ull;
    // Seeding lane a with the size starts rows of different lengths from different states. Each
    // 16-byte block feeds 8 bytes to each lane, and tail bytes go into lane a one at a time.
    uint64_t a = 0x9E3779B97F4A7C15ull ^ size, b = 0xC2B2AE3D27D4EB4Full;
    size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, bytes + i, 8);
        std::memcpy(&y, bytes + i + 8, 8);
        a = (a ^ x) * kA;
        a ^= a >> 32;
        b = (b ^ y) * kB;
        b ^= b >> 32;
    }
    for (; i < size; ++i) {
        a = (a ^ bytes[i]) * kA;
        a ^= a >> 32;
    }
    return a ^ (b * kA);
}

}  // namespace gdi
