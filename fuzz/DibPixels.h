// The pixels a packed DIB's header asks for, for fuzz targets that pass over pictures which
// only take long to decode; 0 when the bytes are too few for the size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Pictures larger than this take milliseconds each to decode.
constexpr int64_t kMaxQuickPixels = int64_t(1) << 16;

inline int64_t DibPixels(const uint8_t* dib, size_t size)
{
    if (size < 12)
        return 0;
    int32_t width = 0, height = 0;
    std::memcpy(&width, dib + 4, sizeof width);
    std::memcpy(&height, dib + 8, sizeof height);
    return std::abs(int64_t{width}) * std::abs(int64_t{height});
}

// A picture that is not quick but within the reader's limit: it would only be slow. Those
// beyond the limit go on, to be refused.
inline bool SlowPicture(const uint8_t* dib, size_t size, int64_t limit)
{
    const int64_t pixels = DibPixels(dib, size);
    return pixels > kMaxQuickPixels && pixels <= limit;
}
