// Loading the largest picture the bitmap editor takes: 8192 x 8192 pixels of four-bit runs in
// 544 KiB, near the fewest bytes that may ask for so many pixels. Reports the peak of the process's
// resident memory beside the time, against the 256 MB the canvas's 32-bit pixels take once.
#include "imaging/DIBSection.h"
#include "imaging/Dib.h"
#include "platform/core/MemFile.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kSide = 8192;
constexpr int kLongestRun = 255;

void Put32(std::vector<BYTE>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(v >> (8 * i)));
}

// Rows of runs of two alternating colours, a different pair on every row.
std::vector<BYTE> Runs()
{
    std::vector<BYTE> runs;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; x += kLongestRun) {
            const int count = std::min(kLongestRun, kSide - x);
            runs.insert(runs.end(), {BYTE(count), BYTE((y + x) % 16 << 4 | (y / 7) % 16)});
        }
        runs.insert(runs.end(), {0, 0});
    }
    runs.insert(runs.end(), {0, 1});
    return runs;
}

std::vector<BYTE> RunsFile()
{
    const std::vector<BYTE> runs = Runs();
    const uint32_t offBits = 14 + 40 + 64;
    std::vector<BYTE> file = {'B', 'M'};
    Put32(file, uint32_t(offBits + runs.size()));
    Put32(file, 0);
    Put32(file, offBits);
    for (uint32_t v : {40u, uint32_t(kSide), uint32_t(kSide)})
        Put32(file, v);
    file.insert(file.end(), {1, 0, 4, 0});
    for (uint32_t v : {uint32_t(BI_RLE4), uint32_t(runs.size()), 0u, 0u, 16u, 0u})
        Put32(file, v);
    for (int i = 0; i < 16; ++i)
        Put32(file, uint32_t(i * 0x111111));
    file.insert(file.end(), runs.begin(), runs.end());
    return file;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void LoadRunsPictureIntoCanvas(benchmark::State& state)
{
    std::vector<BYTE> file = RunsFile();
    CMemFile memory(file.data(), UINT(file.size()));
    memory.SetFilePath("runs.bmp");
    CDib picture;
    if (!picture.Read(&memory, nullptr)) {
        state.SkipWithError("the picture was refused");
        return;
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(picture.GetBlock() + sizeof(BITMAPFILEHEADER));
    for (auto _ : state) {
        CDIBSection canvas;
        if (!canvas.SetBitmap(info, picture.GetBits()) || canvas.GetWidth() != kSide) {
            state.SkipWithError("the canvas took no picture");
            return;
        }
        benchmark::DoNotOptimize(canvas.GetBits());
    }
    state.counters["run bytes"] = double(file.size() - 118);
    state.counters["peak MB"] = PeakResidentMegabytes();
}
BENCHMARK(LoadRunsPictureIntoCanvas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
