// The program and a bare Qt main window started in turns, each timed to its own "painted" and,
// on a display, to its main window half drawn as the X server saw it, with the medians of both
// and their ratios as the benchmark's counters. Shared by the start-up benchmarks;
// VANTREL_STARTUP_PROGRAM names another build of the program to time.
#pragma once

#include "bench/startup/DisplayWatch.h"
#include "bench/startup/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace programrun {

// Where the starts run: one home for all, or a new home for each start (a first start).
class Homes {
public:
    Homes(std::string name, bool freshEach, std::string settings = "")
        : m_name(std::move(name)), m_settings(std::move(settings)), m_freshEach(freshEach)
    {
    }
    ~Homes() { Remove(); }
    Homes(const Homes&) = delete;
    Homes& operator=(const Homes&) = delete;

    const std::string& Next()
    {
        if (m_home.empty() || m_freshEach) {
            Remove();
            m_home = PrepareHome(m_name + "-" + std::to_string(m_made++), m_settings);
        }
        return m_home;
    }

private:
    void Remove()
    {
        if (!m_home.empty())
            std::filesystem::remove_all(m_home);
    }

    std::string m_name, m_settings, m_home;
    bool m_freshEach;
    int m_made = 0;
};

// From the start of the program until its main window was half drawn on the display; negative
// when that did not happen within a minute. The program is ended then.
inline double TimeToDisplay(DisplayWatch& watch, const char* program, const std::string& home,
                            const std::vector<std::string>& args)
{
    watch.Reset();
    const Spawned spawned = Spawn(program, home, args, "");
    if (spawned.output < 0)
        return -1;
    const auto drawn = watch.AwaitHalfDrawn(spawned.pid, spawned.start + std::chrono::seconds(60));
    EndGroup(spawned);
    close(spawned.output);
    waitpid(spawned.pid, nullptr, 0);
    return drawn ? Milliseconds(*drawn - spawned.start) : -1;
}

// The figures of one program's starts.
struct Starts {
    std::vector<double> painted, cpu, display;

    // One start to its own "painted" and, with a watch, one to the display, each in a home of
    // `homes`; false when one failed.
    bool Take(const char* program, Homes& homes, const std::vector<std::string>& args, DisplayWatch* watch)
    {
        const Start start = TimeToFirstPaint(program, homes.Next(), args);
        const double shown = watch ? TimeToDisplay(*watch, program, homes.Next(), args) : 0;
        if (start.ms < 0 || shown < 0)
            return false;
        painted.push_back(start.ms);
        cpu.push_back(start.cpuMs);
        if (watch)
            display.push_back(shown);
        return true;
    }
};

// `args` go to the program; the bare window is started without any.
inline void StartInTurnsWithBareWindow(benchmark::State& state, Homes& homes, const std::vector<std::string>& args = {})
{
    const char* other = std::getenv("VANTREL_STARTUP_PROGRAM");
    const std::unique_ptr<DisplayWatch> watch = DisplayWatch::Open();
    Starts ours, reference;
    for (auto _ : state) {
        if (!reference.Take(BARE_MAIN_WINDOW, homes, {}, watch.get())
            || !ours.Take(other ? other : VANTREL_PROGRAM, homes, args, watch.get())) {
            state.SkipWithError("a program did not paint");
            break;
        }
        state.SetIterationTime((watch ? ours.display : ours.painted).back() / 1000);
    }
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["ours_ms"] = Median(ours.painted);
    state.counters["reference_ms"] = Median(reference.painted);
    state.counters["ratio"] = ratio(Median(ours.painted), Median(reference.painted));
    state.counters["ours_cpu_ms"] = Median(ours.cpu);
    state.counters["reference_cpu_ms"] = Median(reference.cpu);
    state.counters["cpu_ratio"] = ratio(Median(ours.cpu), Median(reference.cpu));
    if (!watch)
        return;
    state.counters["ours_display_ms"] = Median(ours.display);
    state.counters["reference_display_ms"] = Median(reference.display);
    state.counters["display_ratio"] = ratio(Median(ours.display), Median(reference.display));
}

} // namespace programrun
