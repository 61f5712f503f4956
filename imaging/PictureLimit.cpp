/*
 * Reads the pixel size a .bmp header asks for and compares its area with a limit, without decoding
 * any pixels. The file is read from its start and rewound, so the same file can go on to a loader.
 */
#include "imaging/PictureLimit.h"

#include "platform/core/File.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Assembles count bytes, lowest first: bytes 34 12 give 0x1234.
int64_t LittleEndian(const uint8_t* bytes, int count)
{
    int64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace

bool PictureSizeFits(int64_t width, int64_t height, int64_t limit)
{
    // Absolute values, so top-down negative heights count too; inputs fit 32 bits, so the product
    // can't overflow.
    return std::abs(width) * std::abs(height) <= limit;
}

PictureRefusal BmpFileRefusal(CFile* file, int64_t limit)
{
    constexpr int kCoreHeader = 12;
    std::array<uint8_t, 26> head {};
    const UINT read = file->Read(head.data(), static_cast<UINT>(head.size()));
    file->SeekToBegin();
    if (read < head.size())
        return PictureRefusal::Because(PictureRefusal::Reason::Unreadable);
    // Offset 14 holds the info header's size; a 12-byte core header has unsigned 16-bit sizes at
    // 18 and 20, later headers signed 32-bit ones at 18 and 22.
    const bool core = LittleEndian(&head[14], 4) == kCoreHeader;
    const int64_t width = core ? LittleEndian(&head[18], 2) : static_cast<int32_t>(LittleEndian(&head[18], 4));
    const int64_t height = core ? LittleEndian(&head[20], 2) : static_cast<int32_t>(LittleEndian(&head[22], 4));
    if (PictureSizeFits(width, height, limit))
        return {};
    // Sides are clamped to LONG; the limit is reported as a square of equal area.
    const auto side = [](int64_t length) { return static_cast<LONG>(std::min<int64_t>(std::abs(length), INT32_MAX)); };
    const LONG limitSide = SquareSide(limit);
    return PictureRefusal::TooLargeFor(CSize(side(width), side(height)), CSize(limitSide, limitSide));
}
