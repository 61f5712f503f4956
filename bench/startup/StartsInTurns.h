// The program and a bare Qt main window started in turns, each timed to its own "painted" and,
// on a display, to its main window half drawn as the X server saw it and to the end of the burst
// of drawing that follows (what the user waits for), with the medians and their ratios as the
// benchmark's counters. Shared by the start-up benchmarks;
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

// From the start of the program until its main window was half drawn on the display, and until
// the drawing that followed paused; negative when the half was not drawn within a minute. The
// program is ended then.
struct Shown {
    double halfDrawnMs = -1, burstEndMs = -1;
};

inline Shown TimeToDisplay(DisplayWatch& watch, const char* program, const std::string& home,
                           const std::vector<std::string>& args)
{
    watch.Reset();
    const Spawned spawned = Spawn(program, home, args, "");
    if (spawned.output < 0)
        return {};
    const auto drawn = watch.AwaitDrawing(spawned.pid, spawned.start + std::chrono::seconds(60));
    EndGroup(spawned);
    close(spawned.output);
    waitpid(spawned.pid, nullptr, 0);
    if (!drawn)
        return {};
    return {Milliseconds(drawn->halfDrawn - spawned.start), Milliseconds(drawn->burstEnd - spawned.start)};
}

// The figures of one program's starts.
struct Starts {
    std::vector<double> painted, cpu, display, burst;

    // One start to its own "painted" and, with a watch, one to the display, each in a home of
    // `homes`; false when one failed.
    bool Take(const char* program, Homes& homes, const std::vector<std::string>& args, DisplayWatch* watch)
    {
        const Start start = TimeToFirstPaint(program, homes.Next(), args);
        const Shown shown = watch ? TimeToDisplay(*watch, program, homes.Next(), args) : Shown{0, 0};
        if (start.ms < 0 || shown.halfDrawnMs < 0)
            return false;
        painted.push_back(start.ms);
        cpu.push_back(start.cpuMs);
        if (watch) {
            display.push_back(shown.halfDrawnMs);
            burst.push_back(shown.burstEndMs);
        }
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
    state.counters["ours_burst_ms"] = Median(ours.burst);
    state.counters["reference_burst_ms"] = Median(reference.burst);
    state.counters["burst_ratio"] = ratio(Median(ours.burst), Median(reference.burst));
}

} // namespace programrun
