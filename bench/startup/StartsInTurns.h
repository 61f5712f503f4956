// The program and a bare Qt main window started in turns, each timed to its first paint, with
// the medians of both and their ratio as the benchmark's counters. Shared by the start-up
// benchmarks; VANTREL_STARTUP_PROGRAM names another build of the program to time.
#pragma once

#include "bench/startup/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace programrun {

// `args` go to the program; the bare window is started without any.
inline void StartInTurnsWithBareWindow(benchmark::State& state, const std::string& home,
                                       const std::vector<std::string>& args = {})
{
    const char* other = std::getenv("VANTREL_STARTUP_PROGRAM");
    std::vector<double> ours, reference, oursCpu, referenceCpu;
    for (auto _ : state) {
        const Start bare = TimeToFirstPaint(BARE_MAIN_WINDOW, home);
        const Start program = TimeToFirstPaint(other ? other : VANTREL_PROGRAM, home, args);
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
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["ours_ms"] = Median(ours);
    state.counters["reference_ms"] = Median(reference);
    state.counters["ratio"] = ratio(Median(ours), Median(reference));
    state.counters["ours_cpu_ms"] = Median(oursCpu);
    state.counters["reference_cpu_ms"] = Median(referenceCpu);
    state.counters["cpu_ratio"] = ratio(Median(oursCpu), Median(referenceCpu));
}

} // namespace programrun
