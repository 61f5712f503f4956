// Opening a page of rectangles in the Release program as a user does: the program started with
// the document on its command line, timed until the page's first paint went to the display, and
// its peak memory counted from outside (the system's maximum resident size of the process)
// beyond the program started without a document, per rectangle. Runs with and without the
// document take turns. The open's share is what the document adds to the program's start:
// the time with it less the time without it, turn by turn. Targets: a share of at most 150 ms
// for 50,000 rectangles, at most 700 bytes a rectangle from 50,000 on and 650 at 200,000
// (below that the document window's own few megabytes of pictures weigh on each rectangle),
// and the time per rectangle flat over the sizes. Pages of the Rectangle tool's boxes and of
// the Border tool's are opened alike, and of Border boxes that store an empty list of points, as
// the program writes it and as another program does.
// Run it on a display (DISPLAY set, e.g. an Xvfb) pinned to one core with taskset.
// VANTREL_STARTUP_PROGRAM names another build of the program to time.
#include "bench/View/PageBoxes.h"
#include "bench/View/PageDocument.h"
#include "bench/startup/StartsInTurns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace programrun;

constexpr double kOpenShareTargetMs = 150;
constexpr int kOpenTargetCount = 50000;
constexpr double kBytesTarget = 700;
constexpr double kLargeBytesTarget = 650;
constexpr int kLargeCount = 200000;

// A page holds at most 50,000 objects here (a stored page counts them in 16 bits): larger
// counts spread over pages of 50,000.
bool WriteDocument(const std::string& path, int count,
                   pageboxes::BoxTool tool = pageboxes::BoxTool::Rectangle)
{
    constexpr int kPerPage = 50000;
    PageDocument source(std::max(1, (count + kPerPage - 1) / kPerPage));
    for (CMyView& view : source.views)
        pageboxes::FillView(view, pageboxes::MakeBoxes(std::min(count, kPerPage)), tool);
    return source.document.OnSaveDocument(path.c_str());
}

void ProgramOpen(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto tool = static_cast<pageboxes::BoxTool>(state.range(1));
    const std::string home = PrepareHome();
    const std::string path = home + "/rectangles-" + std::to_string(count) + ".trn";
    if (!WriteDocument(path, count, tool)) {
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
    state.counters["bytes_target_ratio"] = bytes / (count >= kLargeCount ? kLargeBytesTarget : kBytesTarget);
    if (count == kOpenTargetCount)
        state.counters["open_target_ratio"] = shareMs / kOpenShareTargetMs;
    state.SetLabel(std::string(pageboxes::ToolName(tool)) +
                   " tool's boxes: program started with the document, to its first paint;"
                   " memory beyond the program without one");
}
BENCHMARK(ProgramOpen)
    ->ArgsProduct({{10000, 50000, 200000},
                   {int(pageboxes::BoxTool::Rectangle), int(pageboxes::BoxTool::Border),
                    int(pageboxes::BoxTool::BorderWithoutPoints), int(pageboxes::BoxTool::ForeignWithoutPoints)}})
    ->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// A user who last worked on an empty page gets it back at the next start: the program started
// with an empty document, to the page's first paint (its own and, on a display, as the X server
// saw it), against a bare Qt main window, in turns; in the home of a user who ran the program
// before, or with each start in a new home (a first start).
void StartUpWithDocument(benchmark::State& state, bool firstStart)
{
    Homes homes(firstStart ? "first-start-document" : "empty-document", firstStart);
    const std::string path = std::filesystem::temp_directory_path() / ("vantrel-empty-" + std::to_string(getpid()) + ".trn");
    if (!WriteDocument(path, 0)) {
        state.SkipWithError("the document did not save");
        return;
    }
    StartInTurnsWithBareWindow(state, homes, {path});
    std::filesystem::remove(path);
    state.SetLabel(firstStart ? "empty document on the command line, each start in a new home; reference: bare Qt main window"
                              : "empty document on the command line; reference: bare Qt main window");
}

void StartUpWithEmptyDocument(benchmark::State& state) { StartUpWithDocument(state, false); }
BENCHMARK(StartUpWithEmptyDocument)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

void FirstStartWithEmptyDocument(benchmark::State& state) { StartUpWithDocument(state, true); }
BENCHMARK(FirstStartWithEmptyDocument)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

// The times the program's threads went to sleep and were woken since they started: the
// voluntary context switches of every thread.
double WakeUps(pid_t pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::stod(line.substr(line.find(':') + 1));
    }
    return total;
}

// Counts the paints the program reports until the deadline, reading what it prints meanwhile.
int PaintsUntil(int fd, std::chrono::steady_clock::time_point deadline)
{
    int paints = 0;
    std::string said;
    pollfd ready{fd, POLLIN, 0};
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
        const int wait = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) + 1;
        if (poll(&ready, 1, wait) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        said.append(buffer, size_t(got));
        for (size_t at = said.find("painted"); at != std::string::npos; at = said.find("painted"))
            ++paints, said.erase(0, at + 7);
    }
    return paints;
}

// The program left alone after it opened a page of rectangles: the processor time it takes, the
// paints it sends to the display and the times its threads wake over the next ten seconds, while
// the level meter falls back from full as it does after a start, and over the ten seconds after.
// Targets once the meter rests: no paint and under 0.2 ms of processor time a second.
void ProgramIdleAfterOpen(benchmark::State& state)
{
    constexpr auto kSettle = std::chrono::seconds(1);
    constexpr auto kWatched = std::chrono::seconds(10);
    const int count = static_cast<int>(state.range(0));
    const std::string home = PrepareHome("idle");
    const std::string path = home + "/rectangles-" + std::to_string(count) + ".trn";
    if (!WriteDocument(path, count)) {
        state.SkipWithError("the document did not save");
        return;
    }
    const char* other = std::getenv("VANTREL_STARTUP_PROGRAM");
    std::vector<double> cpu, paints, wakes, restCpu, restPaints, restWakes;
    for (auto _ : state) {
        const Spawned run = Spawn(other ? other : VANTREL_PROGRAM, home, {path}, "VANTREL_REPORT_PAINTS=1");
        if (run.output < 0 || !AwaitPainted(run.output)) {
            state.SkipWithError("the program did not paint");
            break;
        }
        PaintsUntil(run.output, std::chrono::steady_clock::now() + kSettle);
        auto watch = [&run, kWatched](std::vector<double>& processor, std::vector<double>& painted,
                                      std::vector<double>& woken) {
            const double before = ProcessorMs(run.pid);
            const double wakesBefore = WakeUps(run.pid);
            painted.push_back(PaintsUntil(run.output, std::chrono::steady_clock::now() + kWatched));
            processor.push_back(ProcessorMs(run.pid) - before);
            woken.push_back(WakeUps(run.pid) - wakesBefore);
        };
        // The first ten seconds hold the level meter's fall from full; the next, the program at rest.
        watch(cpu, paints, wakes);
        watch(restCpu, restPaints, restWakes);
        kill(run.pid, SIGTERM);
        close(run.output);
        waitpid(run.pid, nullptr, 0);
        state.SetIterationTime(std::chrono::duration<double>(2 * kWatched).count());
    }
    std::filesystem::remove_all(home);
    state.counters["idle_cpu_ms"] = Median(cpu);
    state.counters["idle_paints"] = Median(paints);
    state.counters["idle_wakeups"] = Median(wakes);
    state.counters["rest_cpu_ms"] = Median(restCpu);
    state.counters["rest_paints"] = Median(restPaints);
    state.counters["rest_wakeups"] = Median(restWakes);
    state.SetLabel("processor time, paints and wake-ups over 10 s after the open and the 10 s after, nothing happening");
}
BENCHMARK(ProgramIdleAfterOpen)->Arg(50000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
