// Start-up to the painted main window with an empty document: the Release program against a
// bare Qt main window of the same size and kind, each started anew and timed until it says its
// first paint went to the display, taken in turns. Prints both medians and their ratio. Run it
// on a display (DISPLAY set, e.g. an Xvfb) or without one on the offscreen platform; pin it to
// one core with taskset for steadier figures. VANTREL_STARTUP_PROGRAM names another build of
// the program to time, e.g. an older one for comparison.
#include "bench/startup/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace programrun;

void StartUpToFirstPaint(benchmark::State& state)
{
    const std::string home = PrepareHome();
    std::vector<double> ours, reference, oursCpu, referenceCpu;
    for (auto _ : state) {
        const Start bare = TimeToFirstPaint(BARE_MAIN_WINDOW, home);
        const char* other = std::getenv("VANTREL_STARTUP_PROGRAM");
        const Start program = TimeToFirstPaint(other ? other : VANTREL_PROGRAM, home);
        if (bare.ms < 0 || program.ms < 0) {
            state.SkipWithError("a program did not paint");
            break;
        }
        reference.push_back(bare.ms);
        ours.push_back(program.ms);
        referenceCpu.push_back(bare.cpuMs);
        oursCpu.push_back(program.cpuMs);
        state.SetIterationTime(program.ms / 1000);
    }
    std::filesystem::remove_all(home);
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["ours_ms"] = Median(ours);
    state.counters["reference_ms"] = Median(reference);
    state.counters["ratio"] = ratio(Median(ours), Median(reference));
    state.counters["ours_cpu_ms"] = Median(oursCpu);
    state.counters["reference_cpu_ms"] = Median(referenceCpu);
    state.counters["cpu_ratio"] = ratio(Median(oursCpu), Median(referenceCpu));
    state.SetLabel("empty document; reference: bare Qt main window");
}
BENCHMARK(StartUpToFirstPaint)->UseManualTime()->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace
