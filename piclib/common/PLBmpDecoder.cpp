/*
 * Reads BMP-style files. Open parses the file and info headers, reads any palette, seeks to the
 * pixel data, checks that uncompressed data is all present, and reports size, depth and resolution
 * through SetBmpInfo. GetImage runs after Open and picks a decoder by bit count. The decoders
 * expand 1- and 4-bit indices to a byte per pixel, copy or run-length-expand 8-bit data, and turn
 * 16-, 24- and 32-bit data into 32-bit pixels. The header, masks, palette and m_bTopDown are set
 * by Open and read by every decoder; Close clears the header flag.
 */
#include "piclib/common/PLBmpDecoder.h"

#include "piclib/common/PLBitmapSize.h"
#include "piclib/common/PLBmp.h"
#include "piclib/common/PLDataSource.h"
#include "piclib/common/PLLockGuard.h"
#include "piclib/common/PLTextException.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

bool isSignature(const uint8_t* s)
{
    // "BA" never reaches this check as a match, because readFileHeader consumes array headers
    // first.
    static const char* const Signatures[] = {"BM", "BA", "IC", "CI", "CP"};
    return std::any_of(std::begin(Signatures), std::end(Signatures),
                       [&](const char* sig) { return s[0] == sig[0] && s[1] == sig[1]; });
}

int dotsPerInch(int32_t pelsPerMeter)
{
    if (pelsPerMeter <= 0)
        return 0;
    // Uses 0.0254 metres per inch, rounded: 2835 pels/m gives 72.0 + 0.5, so 72. Results under 2
    // are reported as 0.
    const int dpi = static_cast<int>(pelsPerMeter * 0.0254 + 0.5);
    return dpi < 2 ? 0 : dpi;
}

// Brings a masked channel to 8 bits.
uint8_t channel(uint32_t pixel, uint32_t mask)
{
    // A zero mask means the channel is absent, so it reads as full (255). This also keeps the bit
    // search below from looping forever.
    if (mask == 0)
        return 255;
    // Finds the lowest set bit and the run length, e.g. mask 0xF800 gives shift 11 and width 5.
    // Narrow channels are scaled (value 16 becomes 16*255/31 = 131), and wider ones keep their top
    // 8 bits.
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    int width = 0;
    while (shift + width < 32 && ((mask >> (shift + width)) & 1))
        ++width;
    const uint32_t value = (pixel & mask) >> shift;
    if (width >= 8)
        return static_cast<uint8_t>(value >> (width - 8));
    return static_cast<uint8_t>(value * 255 / ((1u << width) - 1));
}

} // namespace

void PLBmpDecoder::Open(PLDataSource* source)
{
    // Resets per-file state, so a reopened decoder starts with opaque black entries and zero masks
    // instead of the previous file's values.
    m_bHaveHeader = false;
    std::fill(std::begin(m_Palette), std::end(m_Palette), PLPixel32{0, 0, 0, 255});
    std::fill(std::begin(m_Masks), std::end(m_Masks), 0u);
    const int fileStart = readFileHeader(source);
    // readFileHeader leaves the source at this offset field. The clamp keeps the int conversion
    // from going negative.
    const int dataOffset = static_cast<int>(std::min<uint32_t>(source->ReadDWordLE(), INT_MAX));
    readInfoHeader(source);
    seekToPixels(source, fileStart, dataOffset);
    Trace(2, "Bitmap header is ok.\n");
    const int dpiX = dotsPerInch(m_Header.xPelsPerMeter), dpiY = dotsPerInch(m_Header.yPelsPerMeter);
    // All paletted depths decode to 8-bit indices and everything else to 32-bit pixels. Only
    // 32-bit sources report alpha.
    const int bpp = m_Header.bitCount <= 8 ? 8 : 32;
    SetBmpInfo({m_Header.width, m_Header.height}, bpp, {dpiX, dpiY}, m_Header.bitCount == 32, false);
}

// Skips bitmap-array headers; returns where the file header of the bitmap starts.
int PLBmpDecoder::readFileHeader(PLDataSource* source)
{
    // The start is taken before each signature, because the data offset is relative to the header
    // of the bitmap actually decoded.
    int start = source->GetBytesConsumed();
    const uint8_t* signature = source->ReadBytes(2);
    // Each "BA" header is 14 bytes, the 2 read plus the 12 skipped. The loop moves on to the
    // header that follows.
    while (signature[0] == 'B' && signature[1] == 'A') {
        source->Skip(12);
        start = source->GetBytesConsumed();
        signature = source->ReadBytes(2);
    }
    if (!isSignature(signature))
        raiseError(PL_ERRWRONG_SIGNATURE, "Bitmap decoder: This isn't a bitmap.");
    Trace(2, "Bitmap file signature found\n");
    // Passes over 8 bytes to reach the offset dword that Open reads.
    source->Skip(8);
    return start;
}

void PLBmpDecoder::readInfoHeader(PLDataSource* source)
{
    Header& h = m_Header;
    h = Header{};
    h.size = source->ReadDWordLE();
    // Palette entry size is 3 bytes for 12-byte headers and 4 for the known Windows header sizes.
    int entryBytes = 4;
    if (h.size == 12) {
        h.width = source->ReadWordLE();
        h.height = source->ReadWordLE();
        h.planes = source->ReadWordLE();
        h.bitCount = source->ReadWordLE();
        entryBytes = 3;
    } else if (h.size >= 40) {
        h.width = static_cast<int32_t>(source->ReadDWordLE());
        h.height = static_cast<int32_t>(source->ReadDWordLE());
        h.planes = source->ReadWordLE();
        h.bitCount = source->ReadWordLE();
        h.compression = source->ReadDWordLE();
        h.imageSize = source->ReadDWordLE();
        h.xPelsPerMeter = static_cast<int32_t>(source->ReadDWordLE());
        h.yPelsPerMeter = static_cast<int32_t>(source->ReadDWordLE());
        h.colorsUsed = source->ReadDWordLE();
        h.colorsImportant = source->ReadDWordLE();
        // Masks follow a 40-byte header, or sit inside the longer Windows headers.
        const bool bitFields = h.compression == 3 || h.compression == 6;
        // With size 40, compression 3 reads 3 masks and compression 6 reads 4. With size 108,
        // (108-40)/4 = 17 is capped at 4, and then 108-40-16 = 52 bytes are skipped.
        const int maskCount = h.size == 40 ? (h.compression == 6 ? 4 : bitFields ? 3 : 0)
                                           : std::min<int>((h.size - 40) / 4, 4);
        for (int i = 0; i < maskCount; ++i)
            m_Masks[i] = source->ReadDWordLE();
        if (h.size > 40)
            source->Skip(static_cast<int>(std::min<uint32_t>(h.size - 40 - 4 * maskCount, INT_MAX)));
        const bool windowsHeader = h.size == 40 || h.size == 52 || h.size == 56 || h.size == 108 || h.size == 124;
        entryBytes = windowsHeader ? 4 : 3;
    } else {
        raiseError(PL_ERRWRONG_SIGNATURE, "Bitmap decoder: Unknown header size.");
    }
    m_bHaveHeader = true;
    // A negative height means rows are stored top to bottom. INT_MIN is rejected because it cannot
    // be negated.
    m_bTopDown = h.height < 0;
    if (h.width <= 0 || h.height == 0 || h.height == INT_MIN)
        raiseError(PL_ERRWRONG_SIGNATURE, "Bitmap decoder: Invalid picture size.");
    h.height = m_bTopDown ? -h.height : h.height;
    // Checked at 32 bits, the widest output depth this decoder produces.
    PLCheckBitmapSize(h.width, h.height, 32);
    if (h.bitCount <= 8)
        readPalette(source, entryBytes);
}

void PLBmpDecoder::readPalette(PLDataSource* source, int entryBytes)
{
    const uint32_t maximum = 1u << m_Header.bitCount;
    // Below 8 bits, colours past the depth's count cannot be indexed; the data offset skips them.
    if (m_Header.bitCount == 8 && m_Header.colorsUsed > maximum)
        raiseError(PL_ERRWRONG_SIGNATURE, "Bitmap decoder: More colours than the bit depth allows.");
    // colorsUsed is honoured only at 8 bits. A 4-bit file with colorsUsed 5 still reads all 16
    // entries.
    const uint32_t count = (m_Header.colorsUsed == 0 || m_Header.bitCount < 8) ? maximum : m_Header.colorsUsed;
    Trace(3, "Reading palette.\n");
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = source->ReadBytes(entryBytes);
        m_Palette[i] = {entry[0], entry[1], entry[2], 255};
    }
}

void PLBmpDecoder::seekToPixels(PLDataSource* source, int fileStart, int dataOffset)
{
    // The target is only reached by skipping forward inside the file. Backward or out-of-range
    // offsets leave the source where the headers ended.
    const int64_t target = static_cast<int64_t>(fileStart) + dataOffset;
    const int here = source->GetBytesConsumed();
    if (target > here && target < source->GetFileSize())
        source->Skip(static_cast<int>(target - here));
    // Paletted RLE data has no fixed length, so the size check is skipped.
    if (m_Header.compression != 0 && m_Header.bitCount <= 8)
        return;
    // Uncompressed data must be all there before the picture is allocated.
    const int64_t lineBytes = PLPackedLineBytes(m_Header.width, m_Header.bitCount);
    // Every line except the last is padded to 4 bytes. For 9-byte lines and 10 rows, 12*9 + 9 =
    // 117 bytes are needed.
    const int64_t needed = ((lineBytes + 3) & ~int64_t(3)) * (m_Header.height - 1) + lineBytes;
    if (m_Header.bitCount <= 32 && needed > source->GetBytesLeft())
        throw PLTextException(PL_ERREND_OF_FILE, "End of file reached while decoding.\n");
}

uint8_t* PLBmpDecoder::lineOf(PLBmp& bmp, int fileLine) const
{
    return bmp.GetLine(m_bTopDown ? fileLine : m_Header.height - 1 - fileLine);
}

void PLBmpDecoder::GetImage(PLBmp& bmp)
{
    // Every paletted source decodes to 8 bits, so this covers every palette read by readPalette.
    if (GetBitsPerPixel() == 8)
        bmp.SetPaletteEntries(m_Palette);
    // The lock is held for the whole decode and released when GetImage returns.
    PLLockGuard lock(bmp);
    const bool compressed = m_Header.compression != 0;
    switch (m_Header.bitCount) {
    case 1:
        Trace(2, "Decoding 1 bit per pixel bitmap.\n");
        return decode1Bit(bmp, GetDataSource());
    case 4:
        Trace(2, compressed ? "Decoding RLE4-compressed bitmap.\n" : "Decoding uncompressed 4 bit per pixel bitmap.\n");
        return compressed ? decodeRLE(bmp, GetDataSource(), true) : decode4Bit(bmp, GetDataSource());
    case 8:
        Trace(2, compressed ? "Decoding RLE8-compressed bitmap.\n" : "Decoding uncompressed 8 bit per pixel bitmap.\n");
        return compressed ? decodeRLE(bmp, GetDataSource(), false) : decode8Bit(bmp, GetDataSource());
    case 16:
    case 24:
    case 32:
        Trace(2, "Decoding true-color bitmap.\n");
        return decodeTrueColour(bmp, GetDataSource());
    default:
        raiseError(PL_ERRFORMAT_UNKNOWN, "Decoding bmp: Illegal bpp value.");
    }
}

void PLBmpDecoder::Close()
{
    m_bHaveHeader = false;
    PLPicDecoder::Close();
}

void PLBmpDecoder::skipPadding(PLDataSource* source, int lineBytes)
{
    // Rounds up to a multiple of 4: a 5-byte line gets 3 padding bytes. The skip is capped at the
    // remaining bytes so a short final line stops at the end.
    const int padding = ((lineBytes + 3) & ~3) - lineBytes;
    source->Skip(std::min(padding, source->GetBytesLeft()));
}

void PLBmpDecoder::decode1Bit(PLBmp& bmp, PLDataSource* source)
{
    const int width = m_Header.width;
    const int lineBytes = (width + 7) / 8;
    for (int y = 0; y < m_Header.height; ++y) {
        const uint8_t* bits = source->ReadBytes(lineBytes);
        uint8_t* dst = lineOf(bmp, y);
        for (int x = 0; x < width; ++x)
            dst[x] = (bits[x / 8] >> (7 - x % 8)) & 1;
        skipPadding(source, lineBytes);
    }
}

void PLBmpDecoder::decode4Bit(PLBmp& bmp, PLDataSource* source)
{
    const int width = m_Header.width;
    const int lineBytes = (width + 1) / 2;
    for (int y = 0; y < m_Header.height; ++y) {
        const uint8_t* bits = source->ReadBytes(lineBytes);
        uint8_t* dst = lineOf(bmp, y);
        for (int x = 0; x < width; ++x)
            dst[x] = (x & 1) ? bits[x / 2] & 0x0F : bits[x / 2] >> 4;
        skipPadding(source, lineBytes);
    }
}

void PLBmpDecoder::decode8Bit(PLBmp& bmp, PLDataSource* source)
{
    const int width = m_Header.width;
    for (int y = 0; y < m_Header.height; ++y) {
        std::memcpy(lineOf(bmp, y), source->ReadBytes(width), width);
        skipPadding(source, width);
    }
}

// RLE8 and RLE4 share their codes; RLE4 packs two pixels in a byte, high nibble first.
void PLBmpDecoder::decodeRLE(PLBmp& bmp, PLDataSource* source, bool nibbles)
{
    auto pixel = [nibbles](const uint8_t* bytes, int i) {
        return nibbles ? uint8_t((i & 1) ? bytes[i / 2] & 0x0F : bytes[i / 2] >> 4) : bytes[i];
    };
    const int width = m_Header.width;
    int x = 0;
    for (int y = 0; y < m_Header.height;) {
        uint8_t* dst = lineOf(bmp, y);
        const uint8_t* code = source->ReadBytes(2);
        // n is a run length, or 0 to introduce the escape code in e.
        const int n = code[0], e = code[1];
        if (n != 0) {
            for (int i = 0; i < n && x < width; ++i)
                dst[x++] = pixel(code + 1, nibbles ? (i & 1) : 0);
        } else if (e == 0) {
            // End of line: the next line starts at column 0. End of bitmap (e == 1) leaves any
            // remaining lines untouched.
            ++y, x = 0;
        } else if (e == 1) {
            return;
        } else if (e == 2) {
            raiseError(PL_ERRFORMAT_NOT_SUPPORTED, "Encountered delta escape.");
        } else {
            // Absolute mode stores e pixels and pads the bytes to an even count. RLE4 with e=5
            // reads 3 bytes and skips 1; RLE8 with e=3 reads 3 and skips 1.
            const int byteCount = nibbles ? (e + 1) / 2 : e;
            const uint8_t* bytes = source->ReadBytes(byteCount);
            for (int i = 0; i < e && x < width; ++i)
                dst[x++] = pixel(bytes, i);
            if (byteCount & 1)
                source->Skip(1);
        }
    }
}

void PLBmpDecoder::decodeTrueColour(PLBmp& bmp, PLDataSource* source)
{
    const int bitCount = m_Header.bitCount;
    // Masked 32-bit data goes through the per-channel path. All other true-colour data uses fixed
    // byte positions.
    if (bitCount == 32 && (m_Header.compression == 3 || m_Header.compression == 6))
        return decode32WithMasks(bmp, source);
    const int width = m_Header.width;
    const int lineBytes = width * bitCount / 8;
    // For 16 bits, a masked file whose masks differ from the 5-5-5 set is read as 5-6-5; otherwise
    // 5-5-5 is used.
    const bool is565 = bitCount == 16 && m_Header.compression != 0 &&
                       !(m_Masks[0] == 0x7C00 && m_Masks[1] == 0x3E0 && m_Masks[2] == 0x1F);
    for (int y = 0; y < m_Header.height; ++y) {
        const uint8_t* src = source->ReadBytes(lineBytes);
        auto* dst = reinterpret_cast<PLPixel32*>(lineOf(bmp, y));
        for (int x = 0; x < width; ++x) {
            if (bitCount == 32) {
                // Bytes are kept in file order; the fourth becomes alpha.
                dst[x] = {src[4 * x], src[4 * x + 1], src[4 * x + 2], src[4 * x + 3]};
            } else if (bitCount == 24) {
                dst[x] = {src[3 * x], src[3 * x + 1], src[3 * x + 2], 255};
            } else {
                const int w = src[2 * x] | src[2 * x + 1] << 8;
                const int shift = is565 ? 0 : 1;
                // Takes blue from bits 0-4, and green and red from the next 5-bit groups, aligned
                // to the top of a byte. For 5-6-5, green drops its lowest bit. A 5-5-5 value of
                // 0x7FFF becomes 0xF8 in all three fields.
                dst[x] = {static_cast<uint8_t>((w & 0x1F) << 3), static_cast<uint8_t>((w >> (3 - shift)) & 0xF8),
                          static_cast<uint8_t>((w >> (8 - shift)) & 0xF8), 255};
            }
        }
        skipPadding(source, lineBytes);
    }
    // Zero alpha bytes would otherwise make the whole picture transparent.
    if (bitCount == 32)
        makeOpaqueIfAlphaUnused(bmp);
}

void PLBmpDecoder::decode32WithMasks(PLBmp& bmp, PLDataSource* source)
{
    const int width = m_Header.width;
    for (int y = 0; y < m_Header.height; ++y) {
        const uint8_t* src = source->ReadBytes(width * 4);
        auto* dst = reinterpret_cast<PLPixel32*>(lineOf(bmp, y));
        for (int x = 0; x < width; ++x) {
            // Assembled little-endian so the masks apply directly. The field order matches 24-bit
            // pixels, and 4-byte pixels need no line padding.
            const uint32_t p = src[4 * x] | src[4 * x + 1] << 8 | src[4 * x + 2] << 16 | uint32_t(src[4 * x + 3]) << 24;
            dst[x] = {channel(p, m_Masks[2]), channel(p, m_Masks[1]), channel(p, m_Masks[0]), channel(p, m_Masks[3])};
        }
    }
    makeOpaqueIfAlphaUnused(bmp);
}

// Most 32-bit files leave the fourth byte at 0 without meaning transparency.
void PLBmpDecoder::makeOpaqueIfAlphaUnused(PLBmp& bmp)
{
    // Any nonzero alpha leaves every pixel as decoded. Only an all-zero alpha channel is rewritten
    // to 255.
    for (int y = 0; y < bmp.GetHeight(); ++y) {
        const auto* line = reinterpret_cast<const PLPixel32*>(bmp.GetLine(y));
        for (int x = 0; x < bmp.GetWidth(); ++x)
            if (line[x].a != 0)
                return;
    }
    for (int y = 0; y < bmp.GetHeight(); ++y) {
        auto* line = reinterpret_cast<PLPixel32*>(bmp.GetLine(y));
        for (int x = 0; x < bmp.GetWidth(); ++x)
            line[x].a = 255;
    }
}
