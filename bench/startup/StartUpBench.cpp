// Start-up to the painted main window, which shows no document (a start makes none): the Release
// program against a bare Qt main window of the same size and kind, each started anew and timed
// until it says its first paint went to the display and, on a display, until the X server saw
// half its main window drawn, taken in turns. Prints the medians and their ratios; once in the
// home of a user who ran the program before, once as a first start in a new home (the program
// then tells the desktop about its document types; the bare window does nothing of the kind).
// Run it on a display (DISPLAY set, e.g. an Xvfb with a window manager) or without one on the
// offscreen platform; pin it to one core with taskset for steadier figures. VANTREL_STARTUP_PROGRAM names another build of
// the program to time, e.g. an older one for comparison.
#include "bench/startup/StartsInTurns.h"

#include <benchmark/benchmark.h>


namespace {

using namespace programrun;

void StartUpToFirstPaint(benchmark::State& state)
{
    Homes homes("startup", false);
    StartInTurnsWithBareWindow(state, homes);
    state.SetLabel("no document; reference: bare Qt main window");
}
BENCHMARK(StartUpToFirstPaint)->UseManualTime()->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

void FirstStartInNewHome(benchmark::State& state)
{
    Homes homes("first-start", true);
    StartInTurnsWithBareWindow(state, homes);
    state.SetLabel("no document, each start in a new home; reference: bare Qt main window");
}
BENCHMARK(FirstStartInNewHome)->UseManualTime()->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace
