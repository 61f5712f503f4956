#include "imaging/PictureLimit.h"

#include "platform/core/File.h"

#include <array>
#include <cstdlib>

namespace {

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
    return std::abs(width) * std::abs(height) <= limit;
}

bool BmpFileFits(CFile* file)
{
    constexpr int kCoreHeader = 12;
    std::array<uint8_t, 26> head {};
    const UINT read = file->Read(head.data(), static_cast<UINT>(head.size()));
    file->SeekToBegin();
    if (read < head.size())
        return false;
    if (LittleEndian(&head[14], 4) == kCoreHeader)
        return PictureSizeFits(LittleEndian(&head[18], 2), LittleEndian(&head[20], 2));
    return PictureSizeFits(
        static_cast<int32_t>(LittleEndian(&head[18], 4)), static_cast<int32_t>(LittleEndian(&head[22], 4)));
}
