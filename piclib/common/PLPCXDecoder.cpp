#include "piclib/common/PLPCXDecoder.h"

#include "piclib/common/PLBitmapSize.h"
#include "piclib/common/PLBmp.h"
#include "piclib/common/PLDataSource.h"
#include "piclib/common/PLLockGuard.h"
#include "piclib/common/PLRows.h"
#include "piclib/common/PLTextException.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <immintrin.h>

static_assert(std::endian::native == std::endian::little, "run markers are found in little-endian words");

namespace {

constexpr int64_t MaxDecodedBytes = int64_t(1) << 30;
// A run packet of two bytes yields at most 63 bytes.
constexpr int MaxRunLength = 63;

} // namespace

void PLPCXDecoder::Open(PLDataSource* source)
{
    Trace(2, "Decoding PCX.\n");
    readHeader(source);
    checkHeader();
    SetBmpInfo({m_Width, m_Height}, 32, {m_Header.hRes, m_Header.vRes}, false, false);
}

void PLPCXDecoder::readHeader(PLDataSource* source)
{
    Header& h = m_Header;
    h.manufacturer = source->ReadByte();
    h.version = source->ReadByte();
    h.encoding = source->ReadByte();
    h.bitsPerPixel = source->ReadByte();
    h.xMin = source->ReadWordLE();
    h.yMin = source->ReadWordLE();
    h.xMax = source->ReadWordLE();
    h.yMax = source->ReadWordLE();
    h.hRes = source->ReadWordLE();
    h.vRes = source->ReadWordLE();
    std::memcpy(h.colorMap, source->ReadBytes(48), 48);
    h.reserved = source->ReadByte();
    h.planes = source->ReadByte();
    h.bytesPerLine = source->ReadWordLE();
    h.paletteInfo = source->ReadWordLE();
    source->Skip(58);
    m_Width = h.xMax - h.xMin + 1;
    m_Height = h.yMax - h.yMin + 1;
}

void PLPCXDecoder::checkHeader() const
{
    const Header& h = m_Header;
    if (h.manufacturer != 10)
        raiseError(PL_ERRWRONG_SIGNATURE, "Error decoding pcx: Not a PCX file.");
    if (h.encoding != 1)
        raiseError(PL_ERRWRONG_SIGNATURE, "File has unknown encoding scheme.");
    const int bits = h.bitsPerPixel;
    if (bits == 1) {
        if (h.planes > 4)
            raiseError(PL_ERRFORMAT_UNKNOWN, "Can't handle image with more than 4 planes.");
    } else if ((bits != 2 && bits != 4 && bits != 8) || (h.planes != 1 && h.planes != 3)) {
        raiseError(PL_ERRFORMAT_UNKNOWN, "Can't handle bits per pixel image with planes.");
    }
    if (m_Width <= 0 || m_Height <= 0 || h.planes == 0)
        raiseError(PL_ERRWRONG_SIGNATURE, "Error decoding pcx: Invalid picture size.");
    // Each plane's line must hold the width's pixels.
    const int pixelBits = h.planes == 1 ? bits : (bits == 8 ? 8 : 1);
    if (int64_t(h.bytesPerLine) * 8 < int64_t(m_Width) * pixelBits)
        raiseError(PL_ERRWRONG_SIGNATURE, "Error decoding pcx: Bytes per line too small for the width.");
    PLCheckBitmapSize(m_Width, m_Height, 32);
    if (int64_t(h.bytesPerLine) * h.planes * m_Height > MaxDecodedBytes)
        raiseError(PL_ERRNO_MEMORY, "Out of memory.");
}

namespace {

// For eight bytes and a mask of those to drop, the byte shuffle that packs the others to the
// front, and how many they are.
struct PackTable {
    uint64_t order[256];
    uint8_t kept[256];
};

constexpr PackTable makePackTable()
{
    PackTable table{};
    for (int mask = 0; mask < 256; ++mask) {
        int k = 0;
        for (int i = 0; i < 8; ++i)
            if (!((mask >> i) & 1))
                table.order[mask] |= uint64_t(i) << (8 * k++);
        table.kept[mask] = uint8_t(k);
        for (; k < 8; ++k)
            table.order[mask] |= uint64_t(0x80) << (8 * k);
    }
    return table;
}

constexpr PackTable Pack = makePackTable();

// Asked while static objects are made: the feature table may not be filled in yet.
const bool HasByteShuffle = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();

// The bytes of a 16-bit mask as a vector: 0xFF where the bit is set.
__attribute__((target("ssse3"))) __m128i bytesOfMask(unsigned mask)
{
    const __m128i spread = _mm_shuffle_epi8(_mm_cvtsi32_si128(int(mask)), _mm_set_epi64x(0x0101010101010101ll, 0));
    const __m128i bit = _mm_set1_epi64x(int64_t(0x8040201008040201ull));
    return _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
}

// Sixteen bytes at a time while every run among them is of one or two bytes, as for the bytes of
// 0xC0 and above and the few repeats in a photograph: a marker of two becomes its value, markers
// of one are dropped, and the rest is packed with a byte shuffle. In a stretch of bytes of 0xC0 and
// above every other one is a marker, counted from where the stretch starts; a marker that ends a
// block takes the next block's first byte as its value. Stops before the first block with a longer
// run, at a packet; in + 16 must stay readable up to lastRead.
__attribute__((target("ssse3"))) void packShortRuns(const uint8_t*& in, uint8_t*& out, const uint8_t* lastRead,
                                                   const uint8_t* lastWrite)
{
    const __m128i lowestMarker = _mm_set1_epi8(char(0xC0));
    const __m128i one = _mm_set1_epi8(char(0xC1)), two = _mm_set1_epi8(char(0xC2));
    unsigned carried = 0, carriedTwo = 0;
    while (in <= lastRead && out <= lastWrite) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const unsigned high =
            unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, lowestMarker), bytes))) & ~carried;
        const unsigned starts = high & ~(high << 1);
        const unsigned evenStretches = (high ^ (high + (starts & 0x5555u))) & high;
        const unsigned markers = (evenStretches & 0x5555u) | (high & ~evenStretches & 0xAAAAu);
        const unsigned ones = markers & unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, one)));
        const unsigned twos = markers & unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, two)));
        if (markers != (ones | twos))
            break;
        const __m128i ahead = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 1));
        const __m128i doubled = bytesOfMask(twos);
        const __m128i values = _mm_or_si128(_mm_and_si128(doubled, ahead), _mm_andnot_si128(doubled, bytes));
        const unsigned low = ones & 0xFF, upper = ones >> 8;
        const __m128i order = _mm_set_epi64x(int64_t(Pack.order[upper] + 0x0808080808080808ull), int64_t(Pack.order[low]));
        const __m128i packed = _mm_shuffle_epi8(values, order);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + Pack.kept[low]), _mm_srli_si128(packed, 8));
        out += Pack.kept[low] + Pack.kept[upper];
        in += 16;
        carried = markers >> 15;
        carriedTwo = twos >> 15;
    }
    // A marker whose value was not reached is read again, and what it made is made again.
    in -= carried;
    out -= carriedTwo;
}

// A bit for each of the 64 bytes at `in` that `test` sets to 0xFF in its vectors of 16.
template <class Test>
uint64_t bytesWhere(const uint8_t* in, Test test)
{
    uint64_t found = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * k));
        found |= uint64_t(unsigned(_mm_movemask_epi8(test(bytes)))) << (16 * k);
    }
    return found;
}

// Bytes of 0xC0 and above.
uint64_t highBytes(const uint8_t* in)
{
    const __m128i lowestMarker = _mm_set1_epi8(char(0xC0));
    return bytesWhere(in, [&](__m128i bytes) { return _mm_cmpeq_epi8(_mm_max_epu8(bytes, lowestMarker), bytes); });
}

// Bytes 0xC1 and 0xC2: as markers, runs of one and two bytes.
uint64_t shortRuns(const uint8_t* in)
{
    const __m128i one = _mm_set1_epi8(char(0xC1)), two = _mm_set1_epi8(char(0xC2));
    return bytesWhere(in, [&](__m128i bytes) {
        return _mm_or_si128(_mm_cmpeq_epi8(bytes, one), _mm_cmpeq_epi8(bytes, two));
    });
}

// The run markers among bytes that start at a packet: in each stretch of bytes of 0xC0 and above
// every other one, counted from where the stretch starts, is a marker and the next its value.
// Adding one at the start of a stretch carries through it, which marks the stretches that start
// at an even place.
uint64_t runMarkers(uint64_t high)
{
    constexpr uint64_t even = 0x5555555555555555ull;
    const uint64_t starts = high & ~(high << 1);
    const uint64_t evenStretches = (high ^ (high + (starts & even))) & high;
    return (evenStretches & even) | (high & ~evenStretches & ~even);
}

// Sixteen bytes at a time from `from`, `count` of them rounded up.
void copyLiterals(uint8_t* out, const uint8_t* from, size_t count)
{
    for (size_t k = 0; k < count; k += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
}

// Sixteen bytes of the value and then, for longer runs, eight at a time up to the count; the
// pattern is made in a register by a multiply, fewer steps than a vector broadcast.
void fillRunWide(uint8_t* out, size_t count, uint8_t value)
{
    const uint64_t pattern = 0x0101010101010101ull * value;
    std::memcpy(out, &pattern, 8);
    std::memcpy(out + 8, &pattern, 8);
    if (count > 16)
        for (size_t k = 16; k < count; k += 8)
            std::memcpy(out + k, &pattern, 8);
}

// A run of the byte at `value` as fillRunWide makes it, or sixteen bytes a store from a vector
// that AVX2 loads and broadcasts in one step.
template <bool Broadcast>
[[gnu::always_inline]] inline void fillPacketRun(uint8_t* out, size_t count, const uint8_t* value)
{
    if constexpr (Broadcast) {
        const __m128i pattern = _mm_set1_epi8(char(*value));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pattern);
        for (size_t k = 16; k < count; k += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), pattern);
    } else {
        fillRunWide(out, count, *value);
    }
}

// The packet at place i of a block whose markers and literals are known; returns the place of
// the next one. A run writes 64 bytes at most, as does a stretch of literals.
template <bool Broadcast>
[[gnu::always_inline]] inline int expandPacket(const uint8_t* block, int i, uint64_t markers, uint64_t literals, uint8_t*& out)
{
    if ((markers >> i) & 1) {
        const size_t run = block[i] & 0x3F;
        fillPacketRun<Broadcast>(out, run, block + i + 1);
        out += run;
        return i + 2;
    }
    const int stretch = std::countr_zero(~(literals >> i));
    copyLiterals(out, block + i, size_t(stretch));
    out += stretch;
    return i + stretch;
}

// The packets of a block that starts at a packet, one by one, each costing a few stores; a
// stretch of literals is copied in one go. Returns false when it stopped before a packet that
// starts past lastStart (64 bytes must stay writable behind each), with the block at that packet;
// otherwise the block moves past its last packet.
template <bool Broadcast>
[[gnu::always_inline]] inline bool expandPackets(const uint8_t*& block, uint8_t*& next, uint64_t markers,
                                                 const uint8_t* lastStart)
{
    // What the 32 runs of a block can make at most: a block that starts this far before the last
    // start needs no check per packet.
    constexpr ptrdiff_t blockMost = 32 * MaxRunLength;
    const uint64_t literals = ~(markers | markers << 1);
    int i = 0;
    if (lastStart - next >= blockMost) {
        while (i < 64)
            i = expandPacket<Broadcast>(block, i, markers, literals, next);
    } else {
        while (i < 64 && next <= lastStart)
            i = expandPacket<Broadcast>(block, i, markers, literals, next);
    }
    // A marker that ends the block has its value in the next one.
    block += i;
    return i >= 64;
}

// Blocks of 64 packet bytes, starting at a packet, with the markers found for the whole block at
// once. Stops before a packet that starts past lastStart or before a block that starts past
// lastRead (80 bytes must stay readable).
template <bool Broadcast>
[[gnu::always_inline]] inline void expandBlocksWith(const uint8_t*& in, uint8_t*& out, const uint8_t* lastRead,
                                                    const uint8_t* lastStart)
{
    // The places are kept in locals: the bytes written could alias the caller's pointers, which
    // would then be stored and loaded again for every packet.
    const uint8_t* block = in;
    uint8_t* next = out;
    while (block <= lastRead) {
        const uint64_t markers = runMarkers(highBytes(block));
        if (HasByteShuffle && (markers & ~shortRuns(block)) == 0) {
            const uint8_t* before = block;
            packShortRuns(block, next, lastRead, lastStart);
            if (block != before)
                continue;
        }
        if (!expandPackets<Broadcast>(block, next, markers, lastStart))
            break;
    }
    in = block;
    out = next;
}

__attribute__((target("avx2"))) void expandBlocksBroadcast(const uint8_t*& in, uint8_t*& out, const uint8_t* lastRead,
                                                            const uint8_t* lastStart)
{
    expandBlocksWith<true>(in, out, lastRead, lastStart);
}

const bool HasBroadcast = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// More longer runs than this in a block make packing the bytes between them cost more than
// expanding its packets one by one.
constexpr int ManyLongRuns = 5;

// The places from `from` up to but not including `to` (at most 64) of a block.
uint64_t placesBetween(int from, int to)
{
    return (to == 64 ? ~uint64_t(0) : (uint64_t(1) << to) - 1) & (~uint64_t(0) << from);
}

// Blocks of 64 packet bytes as expandBlocksWith takes them, where a processor can pack bytes by
// a mask: in a block with few longer runs (nearly every block of a photograph) the literals and
// the runs of one and two bytes between them are packed in one step, a marker of two becoming
// its value and markers of one dropped, and the longer runs filled one by one. A marker of one or
// two that ends such a block starts the next, so its value is read with it. Blocks of many runs
// go packet by packet.
__attribute__((target("avx512bw,avx512vbmi2,popcnt"))) void expandBlocksCompress(const uint8_t*& in, uint8_t*& out,
                                                                                 const uint8_t* lastRead,
                                                                                 const uint8_t* lastStart)
{
    const __m512i lowestMarker = _mm512_set1_epi8(char(0xC0));
    const __m512i one = _mm512_set1_epi8(char(0xC1)), two = _mm512_set1_epi8(char(0xC2));
    const uint8_t* block = in;
    uint8_t* next = out;
    while (block <= lastRead && next <= lastStart) {
        const __m512i bytes = _mm512_loadu_si512(block);
        const uint64_t markers = runMarkers(_mm512_cmpge_epu8_mask(bytes, lowestMarker));
        const uint64_t ones = markers & _mm512_cmpeq_epi8_mask(bytes, one);
        const uint64_t twos = markers & _mm512_cmpeq_epi8_mask(bytes, two);
        uint64_t longRuns = markers & ~(ones | twos);
        if (std::popcount(longRuns) > ManyLongRuns) {
            if (!expandPackets<true>(block, next, markers, lastStart))
                break;
            continue;
        }
        const __m512i values = _mm512_mask_blend_epi8(twos, bytes, _mm512_loadu_si512(block + 1));
        const int blockEnd = ((ones | twos) >> 63) ? 63 : 64;
        int i = 0;
        for (;;) {
            const int end = longRuns ? std::countr_zero(longRuns) : blockEnd;
            const uint64_t kept = ~ones & placesBetween(i, end);
            _mm512_storeu_si512(next, _mm512_maskz_compress_epi8(kept, values));
            next += std::popcount(kept);
            i = end;
            if (!longRuns || next > lastStart)
                break;
            const size_t run = block[i] & 0x3F;
            fillPacketRun<true>(next, run, block + i + 1);
            next += run;
            i += 2;
            longRuns &= longRuns - 1;
            if (i >= 64 || next > lastStart)
                break;
        }
        block += i;
    }
    in = block;
    out = next;
}

const bool HasCompress = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2");
}();

void expandBlocks(const uint8_t*& in, uint8_t*& out, const uint8_t* lastRead, const uint8_t* lastStart)
{
    if (HasCompress)
        expandBlocksCompress(in, out, lastRead, lastStart);
    else if (HasBroadcast)
        expandBlocksBroadcast(in, out, lastRead, lastStart);
    else
        expandBlocksWith<false>(in, out, lastRead, lastStart);
}

// Run-length packets read straight from the source's block, handed out a line at a time; a
// run may go on into the next line but not past the end of the picture.
class RunReader {
public:
    RunReader(PLDataSource* source, int64_t total)
        : m_Source(source), m_Start(source->GetCurrentPointer()), m_In(m_Start),
          m_End(m_Start + source->GetBytesLeft()), m_Left(total)
    {
    }

    // A run that goes on past count is carried into the next call.
    void Fill(uint8_t* out, size_t count)
    {
        const size_t carried = std::min(count, m_Pending);
        PLFillRun(out, static_cast<int>(carried), m_Value);
        out += carried;
        count -= carried;
        m_Pending -= carried;
        fillWithRoom(out, count);
        while (count > 0) {
            const uint8_t b = next();
            if ((b & 0xC0) != 0xC0) {
                *out++ = b;
                --count;
                --m_Left;
                continue;
            }
            const size_t run = b & 0x3F;
            const uint8_t value = next();
            if (int64_t(run) > m_Left)
                PLPicDecoder::raiseError(PL_ERRINTERNAL, "repeat count spans end of image.");
            m_Left -= int64_t(run);
            const size_t n = std::min(count, run);
            fillRun(out, n, count, value);
            out += n;
            count -= n;
            m_Pending = run - n;
            m_Value = value;
        }
    }

    // Tells the source how much was used.
    void Finish() { m_Source->Skip(static_cast<int>(m_In - m_Start)); }

private:
    // The bulk of a line, while 64 bytes can be written past every packet and 80 read past every
    // block: there a run fits the line, and so never reaches past the end of the picture.
    void fillWithRoom(uint8_t*& out, size_t& count)
    {
        if (count < 64 || m_End - m_In < 80)
            return;
        const uint8_t* in = m_In;
        uint8_t* next = out;
        expandBlocks(in, next, m_End - 80, out + count - 64);
        const auto made = static_cast<size_t>(next - out);
        m_Left -= int64_t(made);
        count -= made;
        out = next;
        m_In = in;
    }

    // Where the line has room for the 64 bytes, whole words are written and the packets that
    // follow overwrite the excess.
    static void fillRun(uint8_t* out, size_t n, size_t room, uint8_t value)
    {
        if (room < 64)
            return PLFillRun(out, static_cast<int>(n), value);
        fillRunWide(out, n, value);
    }

    uint8_t next()
    {
        if (m_In == m_End)
            throw PLTextException(PL_ERREND_OF_FILE, "End of file reached while decoding.\n");
        return *m_In++;
    }

    PLDataSource* m_Source;
    const uint8_t* m_Start;
    const uint8_t* m_In;
    const uint8_t* m_End;
    int64_t m_Left;
    size_t m_Pending = 0;
    uint8_t m_Value = 0;
};

} // namespace

void PLPCXDecoder::GetImage(PLBmp& bmp)
{
    Trace(2, "PCX getimage.\n");
    PLDataSource* source = GetDataSource();
    checkLayout();
    const size_t lineBytes = size_t(m_Header.bytesPerLine) * m_Header.planes;
    const int64_t total = int64_t(lineBytes) * m_Height;
    // Refuse before allocating what the data left cannot fill.
    if (total > int64_t(source->GetBytesLeft()) * MaxRunLength)
        throw PLTextException(PL_ERREND_OF_FILE, "End of file reached while decoding.\n");
    const bool paletteAfterData = m_Header.bitsPerPixel == 8 && m_Header.planes == 1;
    std::vector<uint8_t> data(paletteAfterData ? size_t(total) : lineBytes);
    RunReader runs(source, total);
    if (paletteAfterData) {
        runs.Fill(data.data(), data.size());
        runs.Finish();
    }
    readPalette(source);
    PLLockGuard lock(bmp);
    std::vector<uint8_t> indices(static_cast<size_t>(m_Header.bytesPerLine) * 8);
    for (int y = 0; y < m_Height; ++y) {
        const uint8_t* line = data.data() + (paletteAfterData ? lineBytes * y : 0);
        if (!paletteAfterData)
            runs.Fill(data.data(), lineBytes);
        writeLine(line, reinterpret_cast<PLPixel32*>(bmp.GetLine(y)), indices.data());
    }
    if (!paletteAfterData)
        runs.Finish();
}

void PLPCXDecoder::readPalette(PLDataSource* source)
{
    std::fill(std::begin(m_Palette), std::end(m_Palette), PLPixel32{0, 0, 0, 255});
    for (int i = 0; i < 16; ++i)
        m_Palette[i] = PLPixel32::FromRGBA(m_Header.colorMap[i][0], m_Header.colorMap[i][1], m_Header.colorMap[i][2], 255);
    if (m_Header.bitsPerPixel == 8 && m_Header.planes == 1) {
        source->Skip(1);
        const uint8_t* rgb = source->ReadBytes(3 * 256);
        for (int i = 0; i < 256; ++i)
            m_Palette[i] = PLPixel32::FromRGBA(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255);
    } else if (m_Header.bitsPerPixel == 1 && m_Header.planes == 1) {
        m_Palette[0] = {0, 0, 0, 255};
        m_Palette[1] = {255, 255, 255, 255};
    }
}

void PLPCXDecoder::checkLayout() const
{
    const int planes = m_Header.planes, bits = m_Header.bitsPerPixel;
    const bool rgb = planes == 3 && bits == 8;
    if (!rgb && planes > 4)
        raiseError(PL_ERRINTERNAL, "Can't handle more than 4 planes.");
    if (!rgb && planes > 1 && bits > 1)
        raiseError(PL_ERRINTERNAL, "Can't handle more than 1 bit per pixel.");
}

void PLPCXDecoder::writeLine(const uint8_t* src, PLPixel32* dst, uint8_t* indices) const
{
    const int bytesPerLine = m_Header.bytesPerLine;
    if (m_Header.planes == 3 && m_Header.bitsPerPixel == 8) {
        PLWeavePlanes(dst, m_Width, src, src + bytesPerLine, src + 2 * bytesPerLine);
        return;
    }
    if (m_Header.planes == 1)
        unpackLine(src, indices);
    else
        combinePlanes(src, indices);
    for (int x = 0; x < m_Width; ++x)
        dst[x] = m_Palette[indices[x]];
}

// Packed pixels of one plane, most significant bits first.
void PLPCXDecoder::unpackLine(const uint8_t* src, uint8_t* indices) const
{
    const int bits = m_Header.bitsPerPixel;
    const int perByte = 8 / bits, mask = (1 << bits) - 1;
    for (int i = 0; i < m_Header.bytesPerLine; ++i)
        for (int k = 0; k < perByte; ++k)
            indices[i * perByte + k] = static_cast<uint8_t>((src[i] >> (8 - bits * (k + 1))) & mask);
}

// One bit per plane; plane p contributes bit p of the index.
void PLPCXDecoder::combinePlanes(const uint8_t* src, uint8_t* indices) const
{
    const int bytesPerLine = m_Header.bytesPerLine;
    std::memset(indices, 0, static_cast<size_t>(bytesPerLine) * 8);
    for (int p = 0; p < m_Header.planes; ++p)
        for (int i = 0; i < bytesPerLine * 8; ++i)
            if (src[p * bytesPerLine + i / 8] & (0x80 >> (i % 8)))
                indices[i] |= static_cast<uint8_t>(1 << p);
}
