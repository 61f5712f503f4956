// Opening a page of rectangles in the Release program as a user does: the program started with
// the document on its command line, timed until the page's first paint went to the display, and
// its peak memory counted from outside (the system's maximum resident size of the process)
// beyond the program started without a document, per rectangle. Runs with and without the
// document take turns. The open's share is what the document adds to the program's start:
// the time with it less the time without it, turn by turn. Targets: a share of at most 150 ms
// for 50,000 rectangles, at most 750 bytes a rectangle from 50,000 on (below that the document
// window's own few megabytes of pictures weigh on each rectangle), and the time per rectangle
// flat over the sizes. Run it on a display (DISPLAY set, e.g. an Xvfb) pinned to one core with
// taskset. VANTREL_STARTUP_PROGRAM names another build of the program to time.
#include "bench/View/PageBoxes.h"
#include "bench/View/PageDocument.h"
#include "bench/startup/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace programrun;

constexpr double kOpenShareTargetMs = 150;
constexpr int kOpenTargetCount = 50000;
constexpr double kBytesTarget = 750;

// A page holds at most 50,000 objects here (a stored page counts them in 16 bits): larger
// counts spread over pages of 50,000.
bool WriteDocument(const std::string& path, int count)
{
    constexpr int kPerPage = 50000;
    PageDocument source((count + kPerPage - 1) / kPerPage);
    for (CMyView& view : source.views)
        pageboxes::FillView(view, pageboxes::MakeBoxes(std::min(count, kPerPage)));
    return source.document.OnSaveDocument(path.c_str());
}

void ProgramOpen(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string home = PrepareHome();
    const std::string path = home + "/rectangles-" + std::to_string(count) + ".trn";
    if (!WriteDocument(path, count)) {
        state.SkipWithError("the document did not save");
        return;
    }
    const char* other = std::getenv("VANTREL_STARTUP_PROGRAM");
    const char* program = other ? other : VANTREL_PROGRAM;
    std::vector<double> open, empty, share, openPeak, emptyPeak;
    for (auto _ : state) {
        const Start without = TimeToFirstPaint(program, home);
        const Start with = TimeToFirstPaint(program, home, {path});
        if (without.ms < 0 || with.ms < 0) {
            state.SkipWithError("the program did not paint");
            break;
        }
        empty.push_back(without.ms);
        open.push_back(with.ms);
        share.push_back(with.ms - without.ms);
        emptyPeak.push_back(without.peakBytes);
        openPeak.push_back(with.peakBytes);
        state.SetIterationTime(with.ms / 1000);
    }
    std::filesystem::remove_all(home);
    const double openMs = Median(open), emptyMs = Median(empty);
    // The median of the turns' differences: a busy spell falls on both runs of a turn.
    const double shareMs = Median(share);
    const double bytes = (Median(openPeak) - Median(emptyPeak)) / count;
    state.counters["open_ms"] = openMs;
    state.counters["empty_ms"] = emptyMs;
    state.counters["open_share_ms"] = shareMs;
    state.counters["us_per_object"] = shareMs * 1000 / count;
    state.counters["bytes_per_object"] = bytes;
    state.counters["bytes_target_ratio"] = bytes / kBytesTarget;
    if (count == kOpenTargetCount)
        state.counters["open_target_ratio"] = shareMs / kOpenShareTargetMs;
    state.SetLabel("program started with the document, to its first paint; memory beyond the program without one");
}
BENCHMARK(ProgramOpen)->Arg(10000)->Arg(50000)->Arg(200000)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace
