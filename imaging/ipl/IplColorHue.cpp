// HSV, HLS and grey: per depth formulas; 8U works in integers with the hue in half degrees.
#include "imaging/ipl/IplColorKernel.h"

#include "imaging/ipl/IplImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using Real = long double;

constexpr const char* kDepthText = "errInOutDepth";
constexpr const char* kColorHueModule = "owncolor";

// Full-scale value of a depth: 255 for 8u, 65535 for 16u, and the int32 maximum otherwise, which
// after depthRefused means 32s.
int64_t fullScale(int depth)
{
    return depth == iplDepth8u ? 255 : depth == iplDepth16u ? 65535 : 2147483647;
}

// Hue in degrees (not yet halved) from the branch of the maximum; differences in 64 bits.
int64_t hueOf(int64_t r, int64_t g, int64_t b, int64_t maximum, int64_t d)
{
    // Works in long double so the fraction survives until the final truncation; for example,
    // r=255, g=128, b=0 gives d=255 and h=7680/255≈30.1, returned as 30.
    Real h;
    if (r == maximum)
        h = static_cast<Real>((g - b) * 60) / d;
    else if (g == maximum)
        h = static_cast<Real>((b - r) * 60) / d + 120;
    else
        h = static_cast<Real>((r - g) * 60) / d + 240;
    // A red maximum with b above g gives a negative angle, which is wrapped into range; for
    // example, r=255, g=0, b=128 gives -30.1, then 329.9, returned as 329.
    if (h < 0)
        h += 360;
    return static_cast<int64_t>(h);
}

// Each 60-degree sector sets each channel to one of v, p, q or t; any sector outside 0..4 uses the
// sector 5 layout.
void sectorColour(int64_t sector, Real v, Real p, Real q, Real t, double* rgb)
{
    Real r, g, b;
    switch (sector) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
    rgb[0] = static_cast<double>(r), rgb[1] = static_cast<double>(g), rgb[2] = static_cast<double>(b);
}

void hsvToRgbWide(const double* hsv, double* rgb, int64_t m)
{
    Real h = hsv[0], s = hsv[1], v = hsv[2];
    // Zero saturation means grey: every channel takes the value, and the hue is ignored.
    if (s == 0) {
        rgb[0] = rgb[1] = rgb[2] = hsv[2];
        return;
    }
    int64_t sector = 0;
    Real f = 0;
    // A hue of exactly 360 is treated as sector 0 with no fraction, the same as 0.
    if (h != 360) {
        Real scaled = h / 60;
        sector = static_cast<int64_t>(scaled);
        f = scaled - sector;
    }
    // Saturation runs from 0 to m rather than 0 to 1, so each term divides by m; for example, for
    // 16u with s=m, v=1000 and f=0.5, this gives p=0, q=500 and t=500.
    Real p = std::trunc((m - s) * v / m);
    Real q = std::trunc((m - f * s) * v / m);
    Real t = std::trunc((m - (1 - f) * s) * v / m);
    sectorColour(sector, v, p, q, t, rgb);
}

void hsvToRgb8(const double* hsv, double* rgb)
{
    // 8u hue is stored in half degrees, so it is doubled back first; for example, a stored 45
    // gives 90, which is sector 1 with f=30.
    auto h = 2 * static_cast<int64_t>(hsv[0]);
    auto s = static_cast<int64_t>(hsv[1]), v = static_cast<int64_t>(hsv[2]);
    if (s == 0) {
        rgb[0] = rgb[1] = rgb[2] = static_cast<double>(v);
        return;
    }
    int64_t sector = h == 360 ? 0 : h / 60;
    int64_t f = h == 360 ? 0 : h % 60;
    // The saturation-value product is scaled down by 8 bits; for example, s=255 and v=200 give
    // sv=51000>>8=199 and p=1.
    int64_t sv = (s * v) >> 8;
    int64_t p = v - sv;
    int64_t q = v - ((sv * f * 34) >> 11);
    int64_t t = v - (((60 - f) * sv * 34) >> 11);
    sectorColour(sector, v, p, q, t, rgb);
}

// Per-channel ramp over a shifted angle: it rises from m1 to m2 over 0..60, stays at m2 until 180,
// falls back to m1 by 240, and stays at m1 after that.
Real ramp(Real m1, Real m2, Real x)
{
    if (x < 60) return m1 + (m2 - m1) * x / 60;
    if (x < 180) return m2;
    if (x < 240) return m1 + (m2 - m1) * (240 - x) / 60;
    return m1;
}

void hlsToRgbWide(const double* hls, double* rgb, int depth)
{
    Real h = hls[0], l = hls[1], s = hls[2];
    if (s == 0) {
        rgb[0] = rgb[1] = rgb[2] = hls[1];
        return;
    }
    Real m = static_cast<Real>(fullScale(depth));
    // Lightness in the lower half selects the first formula for m2; the split is at 32767 for 16u
    // and at 1073741824 otherwise.
    bool low = depth == iplDepth16u ? l <= 32767 : l < 1073741824.0L;
    Real m2 = low ? l + l * s / m : l + s - l * s / m;
    Real m1 = 2 * l - m2;
    // Red uses the hue shifted by +120, green the hue itself, and blue the hue shifted by -120,
    // each kept within 0..360; for example, h=300 gives red 60, green 300 and blue 180.
    Real xs[3] = {h > 240 ? h - 240 : h + 120, h, h < 120 ? h + 240 : h - 120};
    for (int k = 0; k < 3; ++k) {
        Real x = xs[k];
        // For hues already in 0..360 the shifts above stay in range, so this rewrap only changes
        // out-of-range 16u input.
        if (depth == iplDepth16u)
            x = x < 0 ? x + 360 : (x > 360 ? x - 360 : x);
        rgb[k] = static_cast<double>(std::trunc(ramp(m1, m2, x)));
    }
}

// Integer form of ramp: k carries the slope already multiplied, the shift by 13 scales it back,
// and the flat ranges match ramp.
int64_t ramp8(int64_t m1, int64_t m2, int64_t k, int64_t x)
{
    if (x < 60) return ((k * x) >> 13) + m1;
    if (x < 180) return m2;
    if (x >= 240) return m1;
    return ((k * (240 - x)) >> 13) + m1;
}

void hlsToRgb8(const double* hls, double* rgb)
{
    auto h = 2 * static_cast<int64_t>(hls[0]);
    auto l = static_cast<int64_t>(hls[1]), s = static_cast<int64_t>(hls[2]);
    if (s == 0) {
        rgb[0] = rgb[1] = rgb[2] = static_cast<double>(l);
        return;
    }
    // Lightness above 127 selects the upper-half formula, the 8u counterpart of the wide split.
    int64_t m2 = l > 127 ? s + l - ((l * s * 258) >> 16) : l + ((l * s * 258) >> 16);
    int64_t m1 = 2 * l - m2;
    // The red slope is built from m2-l and the green and blue slopes from m2-m1; red's angle wraps
    // only for hues from 241 up.
    rgb[0] = static_cast<double>(ramp8(m1, m2, (m2 - l) * 274, h < 241 ? h + 120 : h - 240));
    rgb[1] = static_cast<double>(ramp8(m1, m2, (m2 - m1) * 137, h));
    rgb[2] = static_cast<double>(ramp8(m1, m2, (m2 - m1) * 137, h < 120 ? h + 240 : h - 120));
}

// Only 32s, 16u and 8u are listed; a true result means the kernel must not run.
bool depthRefused(const OwnColourJob& job, const char* func)
{
    return ownColourDepthRefused(job, {iplDepth32s, iplDepth16u, iplDepth8u}, func, kDepthText,
                                 kColorHueModule);
}

// Every result is stored in the range of the depth, so no write wraps around.
void clampAll(double* out, int n, int depth)
{
    for (int k = 0; k < n; ++k)
        out[k] = ownClampTruncate(out[k], ownDepthRange(depth));
}

} // namespace

void ownRGB2HSV(const OwnColourJob& job)
{
    // The destination letters are set before the depth check, so they change even when the
    // conversion is then refused.
    ownSetModelLetters(job.dst, "HSV");
    if (depthRefused(job, "ownRGB2HSV"))
        return;
    int depth = job.src->depth;
    int64_t m = fullScale(depth);
    ownColourKernel(job, OwnSide::Rgb, OwnSide::Model, [&](const double* rgb, double* hsv) {
        auto r = static_cast<int64_t>(rgb[0]), g = static_cast<int64_t>(rgb[1]), b = static_cast<int64_t>(rgb[2]);
        int64_t v = std::max({r, g, b}), d = v - std::min({r, g, b});
        int64_t s = 0;
        if (v != 0)
            s = depth == iplDepth8u ? (d * 255) / v : static_cast<int64_t>(static_cast<Real>(d) * m / v);
        // Hue is 0 for greys, where d is 0, and wherever truncation brought s to 0.
        int64_t h = (s == 0 || d == 0) ? 0 : hueOf(r, g, b, v, d);
        // 8u halves the hue so 0..360 fits in a byte; for example, 329 is stored as 164.
        hsv[0] = static_cast<double>(depth == iplDepth8u ? h >> 1 : h);
        hsv[1] = static_cast<double>(s);
        hsv[2] = static_cast<double>(v);
        clampAll(hsv, 3, depth);
    });
}

void ownHSV2RGB(const OwnColourJob& job)
{
    if (depthRefused(job, "ownHSV2RGB"))
        return;
    int depth = job.src->depth;
    // The source depth picks the integer 8u path or the long double path used for 16u and 32s.
    ownColourKernel(job, OwnSide::Model, OwnSide::Rgb, [&](const double* hsv, double* rgb) {
        if (depth == iplDepth8u)
            hsvToRgb8(hsv, rgb);
        else
            hsvToRgbWide(hsv, rgb, fullScale(depth));
        clampAll(rgb, 3, depth);
    });
}

void ownRGB2HLS(const OwnColourJob& job)
{
    ownSetModelLetters(job.dst, "HLS");
    if (depthRefused(job, "ownRGB2HLS"))
        return;
    int depth = job.src->depth;
    Real m = static_cast<Real>(fullScale(depth));
    ownColourKernel(job, OwnSide::Rgb, OwnSide::Model, [&](const double* rgb, double* hls) {
        auto r = static_cast<int64_t>(rgb[0]), g = static_cast<int64_t>(rgb[1]), b = static_cast<int64_t>(rgb[2]);
        int64_t mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        Real sum = static_cast<Real>(mx) + mn;
        Real s = 0;
        int64_t h = 0;
        if (d != 0) {
            // The denominator is mx+mn in the lower half and 2m-(mx+mn) in the upper half; for
            // example, 8u with mx=200 and mn=100 gives sum 300, denominator 210, and s=25500/210,
            // truncated to 121.
            Real denominator = sum <= m ? sum : 2 * m - sum;
            s = denominator == 0 ? 0 : m * d / denominator;
            h = hueOf(r, g, b, mx, d);
        }
        hls[0] = static_cast<double>(depth == iplDepth8u ? h >> 1 : h);
        // Lightness is half the sum, for example 150 for 200 and 100; wider depths convert the
        // long double sum to 64 bits before halving, so 32s sums beyond int32 still halve exactly.
        hls[1] = static_cast<double>(depth == iplDepth8u ? (mx + mn) >> 1 : static_cast<int64_t>(sum) >> 1);
        hls[2] = static_cast<double>(std::trunc(s));
        clampAll(hls, 3, depth);
    });
}

void ownHLS2RGB(const OwnColourJob& job)
{
    if (depthRefused(job, "ownHLS2RGB"))
        return;
    int depth = job.src->depth;
    ownColourKernel(job, OwnSide::Model, OwnSide::Rgb, [&](const double* hls, double* rgb) {
        if (depth == iplDepth8u)
            hlsToRgb8(hls, rgb);
        else
            hlsToRgbWide(hls, rgb, depth);
        clampAll(rgb, 3, depth);
    });
}

void ownColorToGray(const OwnColourJob& job)
{
    // Source and destination depths are checked separately, and a refusal passes an empty list
    // because no single list describes both sides.
    int from = job.src->depth, to = job.dst->depth;
    bool sourceOk = from == iplDepth32s || from == iplDepth16u || from == iplDepth8u;
    bool targetOk = to == iplDepth1u || to == iplDepth8u || to == iplDepth16u;
    if (!sourceOk || !targetOk) {
        ownColourDepthRefused(job, {}, "ownColorToGray", kDepthText, kColorHueModule);
        return;
    }
    ownColourKernel(job, OwnSide::Rgb, OwnSide::Grey, [&](const double* rgb, double* grey) {
        auto r = static_cast<int64_t>(rgb[0]), g = static_cast<int64_t>(rgb[1]), b = static_cast<int64_t>(rgb[2]);
        int64_t v;
        // 32s channels are shifted down before weighting so the sum stays small; the shift is one
        // bit less for a 1u target, whose threshold is compared against the unshifted sum.
        if (from == iplDepth32s) {
            int shift = to == iplDepth1u ? 10 : 11;
            int64_t sum = 109 * (r >> shift) + 366 * (g >> shift) + 37 * (b >> shift);
            v = to == iplDepth1u ? sum > 536870911 : (to == iplDepth16u ? sum >> 13 : sum >> 21);
        } else {
            // 8u and 16u sources share one weighted sum and are then shifted by the difference in
            // widths; for example, 8u white gives 255*255=65025, and >>8 gives 254.
            int64_t sum = 54 * r + 183 * g + 18 * b;
            bool wide = from == iplDepth16u;
            // For 1u targets, the sum after the shift by 8 is compared with half the source range;
            // an 8u source going to 16u keeps the sum unshifted, in 0..65025.
            if (to == iplDepth1u)
                v = (sum >> 8) > (wide ? 32767 : 127);
            else if (to == iplDepth16u)
                v = wide ? sum >> 8 : sum;
            else
                v = wide ? sum >> 16 : sum >> 8;
        }
        grey[0] = ownClampTruncate(static_cast<Real>(v), ownDepthRange(to));
    });
}

void ownGrayToColor(const OwnColourJob& job, float fractR, float fractG, float fractB)
{
    int from = job.src->depth, to = job.dst->depth;
    // 1u grey is accepted only toward an 8u colour image, matching the FromGrey rule in
    // IplColor.cpp.
    bool sourceOk = from == iplDepth32s || from == iplDepth16u || from == iplDepth8u ||
                    (from == iplDepth1u && to == iplDepth8u);
    if (!sourceOk) {
        ownColourDepthRefused(job, {}, "ownGrayToColor", kDepthText, kColorHueModule);
        return;
    }
    // All three fractions being zero selects built-in weights; any nonzero fraction makes all
    // three weights come from the arguments.
    bool defaults = fractR == 0 && fractG == 0 && fractB == 0;
    float fractions[3] = {fractR, fractG, fractB};
    int64_t k[3];
    int shift;
    if (to == iplDepth32s) {
        const int64_t standard[3] = {6968, 23434, 2364};
        shift = 15;
        // Custom 32s weights are fixed point with 15 fractional bits; for example, 0.5 becomes
        // 16384.
        for (int i = 0; i < 3; ++i)
            k[i] = defaults ? standard[i] : static_cast<int64_t>(fractions[i] * 32768.0f);
    } else {
        bool wide = to == iplDepth16u;
        const int64_t standard[2][3] = {{54, 183, 18}, {109, 366, 37}};
        // Built-in 16u weights are shifted by 9; custom weights use 15 bits for 16u and 8 bits for
        // other targets, so 0.5 at 8u becomes 128, and a grey of 200 gives 200*128>>8=100.
        shift = defaults ? (wide ? 9 : 8) : (wide ? 15 : 8);
        // Custom 8u and 16u weights are truncated to 16 bits, so a fraction of 1.0 at 16u stays
        // 32768, but 2.0 (65536) becomes 0.
        for (int i = 0; i < 3; ++i)
            k[i] = defaults ? standard[wide][i]
                            : static_cast<uint16_t>(static_cast<int64_t>(fractions[i] * (wide ? 32768.0f : 256.0f)));
    }
    ownColourKernel(job, OwnSide::Grey, OwnSide::Rgb, [&](const double* grey, double* rgb) {
        auto g = static_cast<int64_t>(grey[0]);
        // A set bit becomes 255, full 8u white, before weighting.
        if (from == iplDepth1u)
            g = g ? 255 : 0;
        for (int i = 0; i < 3; ++i) {
            // 32s grey is split into 16-bit halves so the product stays within 64 bits: the low
            // half times k, shifted by 15, plus high*k*2, since (high<<16)*k>>15 equals high*k*2.
            int64_t v = from == iplDepth32s ? (((g & 0xFFFF) * k[i]) >> 15) + (g >> 16) * k[i] * 2 : (g * k[i]) >> shift;
            rgb[i] = ownClampTruncate(static_cast<Real>(v), ownDepthRange(to));
        }
    });
}
