#include "imaging/ipl/IplStrided.h"

#include <array>
#include <tmmintrin.h>

namespace {

// Sixteen samples a step with byte shuffles: every Stride-th byte of Stride blocks of 16. A block
// reaches Stride - 1 bytes past its last sample, so the last sample is always left to the plain step.
// Byte j of block c is sample (16 c + j) / Stride when Stride divides 16 c + j; the shuffles
// place those and zero the rest (a set top bit), the masks pick them.
template <size_t Stride>
struct Lanes {
    std::array<std::array<uint8_t, 16>, Stride> place;  // from the 16 samples into block c
    std::array<std::array<uint8_t, 16>, Stride> take;   // from block c into the 16 samples

    constexpr Lanes() : place(), take()
    {
        for (size_t c = 0; c < Stride; ++c)
            for (size_t j = 0; j < 16; ++j) {
                const size_t at = 16 * c + j;
                place[c][j] = at % Stride == 0 ? uint8_t(at / Stride) : 0x80;
                take[c][j] = j * Stride >= 16 * c && j * Stride < 16 * (c + 1) ? uint8_t(j * Stride - 16 * c) : 0x80;
            }
    }
};

template <size_t Stride>
constexpr Lanes<Stride> kLanes{};

__attribute__((target("ssse3"))) inline __m128i loadMask(const std::array<uint8_t, 16>& bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data()));
}

template <size_t Stride>
__attribute__((target("ssse3"))) void gather(const uint8_t* from, uint8_t* line, size_t count)
{
    size_t x = 0;
    for (; x + 16 < count; x += 16) {
        const uint8_t* block = from + x * Stride;
        __m128i samples = _mm_setzero_si128();
        for (size_t c = 0; c < Stride; ++c) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * c));
            samples = _mm_or_si128(samples, _mm_shuffle_epi8(bytes, loadMask(kLanes<Stride>.take[c])));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), samples);
    }
    for (; x < count; ++x)
        line[x] = from[x * Stride];
}

// The bytes between the samples keep their values: each block is read, blended and written.
template <size_t Stride>
__attribute__((target("ssse3"))) void scatter(const uint8_t* means, uint8_t* out, size_t count)
{
    size_t i = 0;
    for (; i + 16 < count; i += 16) {
        const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(means + i));
        uint8_t* block = out + i * Stride;
        for (size_t c = 0; c < Stride; ++c) {
            const __m128i place = loadMask(kLanes<Stride>.place[c]);
            auto* at = reinterpret_cast<__m128i*>(block + 16 * c);
            const __m128i kept = _mm_and_si128(_mm_loadu_si128(at), _mm_cmplt_epi8(place, _mm_setzero_si128()));
            _mm_storeu_si128(at, _mm_or_si128(kept, _mm_shuffle_epi8(samples, place)));
        }
    }
    for (; i < count; ++i)
        out[i * Stride] = means[i];
}

// The plain loops, for processors without byte shuffles.
template <size_t Stride>
void gatherPlain(const uint8_t* from, uint8_t* line, size_t count)
{
    for (size_t x = 0; x < count; ++x)
        line[x] = from[x * Stride];
}

template <size_t Stride>
void scatterPlain(const uint8_t* means, uint8_t* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out[i * Stride] = means[i];
}

// Asked while static objects are made: the feature table may not be filled in yet.
const bool HasByteShuffle = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();

template <size_t Stride>
void gatherBy(const uint8_t* from, uint8_t* line, size_t count)
{
    HasByteShuffle ? gather<Stride>(from, line, count) : gatherPlain<Stride>(from, line, count);
}

template <size_t Stride>
void scatterBy(const uint8_t* means, uint8_t* out, size_t count)
{
    HasByteShuffle ? scatter<Stride>(means, out, count) : scatterPlain<Stride>(means, out, count);
}

} // namespace

void GatherStrided(size_t stride, const uint8_t* from, uint8_t* line, size_t count)
{
    switch (stride) {
    case 2: return gatherBy<2>(from, line, count);
    case 3: return gatherBy<3>(from, line, count);
    default: return gatherBy<4>(from, line, count);
    }
}

void ScatterStrided(size_t stride, const uint8_t* means, uint8_t* out, size_t count)
{
    switch (stride) {
    case 2: return scatterBy<2>(means, out, count);
    case 3: return scatterBy<3>(means, out, count);
    default: return scatterBy<4>(means, out, count);
    }
}
