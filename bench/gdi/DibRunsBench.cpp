// The largest picture the bitmap editor takes, decoded as the editor's canvas takes it: 8192 x 8192
// pixels of four-bit runs in 544 KiB (near the fewest bytes that may ask for so many pixels) into
// a 32-bit section of that size. Reports the peak of the process's resident memory beside the time,
// against the 256 MB that the section's pixels take once.
#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSide = 8192;
constexpr int kLongestRun = 255;
constexpr int kColours = 16;

void Put32(std::vector<BYTE>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(v >> (8 * i)));
}

// Rows of the longest runs of two alternating colours, another pair on every row.
std::vector<BYTE> Runs()
{
    std::vector<BYTE> runs;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; x += kLongestRun)
            runs.insert(runs.end(), {BYTE(std::min(kLongestRun, kSide - x)), BYTE((y + x) % 16 << 4 | (y / 7) % 16)});
        runs.insert(runs.end(), {0, 0});
    }
    runs.insert(runs.end(), {0, 1});
    return runs;
}

// Info header, colour table, runs.
std::vector<BYTE> PackedRuns()
{
    const std::vector<BYTE> runs = Runs();
    std::vector<BYTE> dib;
    for (uint32_t v : {40u, uint32_t(kSide), uint32_t(kSide)})
        Put32(dib, v);
    dib.insert(dib.end(), {1, 0, 4, 0});
    for (uint32_t v : {uint32_t(BI_RLE4), uint32_t(runs.size()), 0u, 0u, uint32_t(kColours), 0u})
        Put32(dib, v);
    for (int i = 0; i < kColours; ++i)
        Put32(dib, uint32_t(i * 0x111111));
    dib.insert(dib.end(), runs.begin(), runs.end());
    return dib;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void DecodeRunsIntoSection(benchmark::State& state)
{
    const std::vector<BYTE> dib = PackedRuns();
    DibExtent extent;
    if (!PackedDibExtent(dib.data(), dib.size(), extent)) {
        state.SkipWithError("the picture was refused");
        return;
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    BITMAPINFO section{};
    section.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC memory = ::CreateCompatibleDC(nullptr);
    for (auto _ : state) {
        void* bits = nullptr;
        HBITMAP canvas = ::CreateDIBSection(memory, &section, DIB_RGB_COLORS, &bits, nullptr, 0);
        const int rows = ::SetDIBits(memory, canvas, 0, kSide, dib.data() + extent.headerBytes, info, DIB_RGB_COLORS);
        ::DeleteObject(canvas);
        if (rows != kSide) {
            state.SkipWithError("the picture was not decoded");
            break;
        }
    }
    ::DeleteDC(memory);
    state.counters["run KiB"] = double(extent.imageBytes) / 1024;
    state.counters["peak MB"] = PeakResidentMegabytes();
}
BENCHMARK(DecodeRunsIntoSection)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
