// Start-up to the painted main window with an empty document: the Release program against a
// bare Qt main window of the same size and kind, each started anew and timed until it says its
// first paint went to the display, taken in turns. Prints both medians and their ratio. Run it
// on a display (DISPLAY set, e.g. an Xvfb) or without one on the offscreen platform; pin it to
// one core with taskset for steadier figures. VANTREL_STARTUP_PROGRAM names another build of
// the program to time, e.g. an older one for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A user who has seen the tips and wants no splash wait, so start-up is the program's own work.
std::string PrepareHome()
{
    const std::string home = std::filesystem::temp_directory_path() / ("vantrel-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(home + "/config/Korvane");
    std::filesystem::create_directories(home + "/data");
    std::filesystem::create_directories(home + "/runtime");
    std::filesystem::permissions(home + "/runtime", std::filesystem::perms::owner_all);
    std::ofstream(home + "/config/Korvane/Vantrel Q8.ini") << "[Settings]\nStartUpTime=0\n[Tip]\nStartUp=0\n";
    return home;
}

std::vector<std::string> Environment(const std::string& home)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("HOME=", 0) && entry.rfind("XDG_", 0) && entry.rfind("QT_QPA_PLATFORM=", 0))
            env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.push_back("XDG_CONFIG_HOME=" + home + "/config");
    env.push_back("XDG_DATA_HOME=" + home + "/data");
    env.push_back("XDG_RUNTIME_DIR=" + home + "/runtime");
    env.push_back(std::string("QT_QPA_PLATFORM=") + (std::getenv("DISPLAY") ? "xcb" : "offscreen"));
    env.push_back("VANTREL_EXIT_AT_FIRST_PAINT=1");
    return env;
}

struct Start {
    double ms = -1;  // from the start of the program until it says "painted"; negative when it never does
    double cpuMs = 0; // the processor time it took, which a busy machine disturbs less
};

Start TimeToFirstPaint(const char* program, const std::string& home)
{
    std::vector<std::string> env = Environment(home);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    pollfd ready{out[0], POLLIN, 0};
    while (started && said.find("painted") == std::string::npos && poll(&ready, 1, 30000) > 0) {
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        said.append(buffer, size_t(got));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    if (!started)
        return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto msOf = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    if (said.find("painted") == std::string::npos)
        return {};
    return Start{ms, msOf(usage.ru_utime) + msOf(usage.ru_stime)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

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
