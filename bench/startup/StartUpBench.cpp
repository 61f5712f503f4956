// Start-up to the painted main window, which shows no document (a start makes none): the Release
// program against a bare Qt main window of the same size and kind, each started anew and timed
// until it says its first paint went to the display, taken in turns. Prints both medians and
// their ratio. Run it
// on a display (DISPLAY set, e.g. an Xvfb) or without one on the offscreen platform; pin it to
// one core with taskset for steadier figures. VANTREL_STARTUP_PROGRAM names another build of
// the program to time, e.g. an older one for comparison.
#include "bench/startup/StartsInTurns.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace programrun;

void StartUpToFirstPaint(benchmark::State& state)
{
    const std::string home = PrepareHome();
    StartInTurnsWithBareWindow(state, home);
    std::filesystem::remove_all(home);
    state.SetLabel("no document; reference: bare Qt main window");
}
BENCHMARK(StartUpToFirstPaint)->UseManualTime()->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace
