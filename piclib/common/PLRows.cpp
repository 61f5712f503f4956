#include "piclib/common/PLRows.h"

#include <cstring>
#include <emmintrin.h>

namespace {

// Whole pixel values stored in one go let the compiler work on many pixels at once.
inline void store(PLPixel32* out, uint32_t b, uint32_t g, uint32_t r, uint32_t a)
{
    const uint32_t value = b | g << 8 | r << 16 | a << 24;
    std::memcpy(static_cast<void*>(out), &value, sizeof value);
}

} // namespace

void PLWeavePlanes(PLPixel32* out, int count, const uint8_t* red, const uint8_t* green, const uint8_t* blue,
                   const uint8_t* alpha)
{
    // Sixteen pixels a step: blue with green and red with alpha paired byte by byte, then the
    // pairs paired into whole pixels.
    const __m128i opaque = _mm_set1_epi8(char(0xFF));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        auto load = [i](const uint8_t* plane) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + i));
        };
        const __m128i b = load(blue), g = load(green), r = load(red), a = alpha ? load(alpha) : opaque;
        const __m128i bgLow = _mm_unpacklo_epi8(b, g), bgHigh = _mm_unpackhi_epi8(b, g);
        const __m128i raLow = _mm_unpacklo_epi8(r, a), raHigh = _mm_unpackhi_epi8(r, a);
        auto* pixels = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(pixels, _mm_unpacklo_epi16(bgLow, raLow));
        _mm_storeu_si128(pixels + 1, _mm_unpackhi_epi16(bgLow, raLow));
        _mm_storeu_si128(pixels + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
        _mm_storeu_si128(pixels + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
    }
    for (; i < count; ++i)
        store(out + i, blue[i], green[i], red[i], alpha ? alpha[i] : 255);
}
