// Starting a program as a user would, on the display (or offscreen without one), and timing it
// until it says its first paint went to the display: wall time, processor time and its peak
// memory as the system counted it. Shared by the start-up and the open benchmarks.
#pragma once

#include "bench/BenchStats.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <malloc.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace programrun {

// A user who has seen the tips, wants no splash wait and no last document back, so start-up is
// the program's own work and a run with a document leaves nothing to the next without one.
// `settings` adds lines to the program's settings section.
inline std::string PrepareHome(const std::string& name = "startup", const std::string& settings = "")
{
    const std::string home = std::filesystem::temp_directory_path() / ("vantrel-" + name + "-" + std::to_string(getpid()));
    for (const char* sub : {"/config/Korvane", "/data", "/runtime"})
        std::filesystem::create_directories(home + sub);
    std::filesystem::permissions(home + "/runtime", std::filesystem::perms::owner_all);
    std::ofstream(home + "/config/Korvane/Vantrel Q8.ini")
        << "[Settings]\nStartUpTime=0\nOpenLastDoc=0\n" << settings << "[Tip]\nStartUp=0\n";
    return home;
}

// The caller's environment with the home above; `report` asks the program how to tell its
// paints (an empty one asks nothing).
inline std::vector<std::string> Environment(const std::string& home, const char* report = "VANTREL_EXIT_AT_FIRST_PAINT=1")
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
    if (*report)
        env.push_back(report);
    return env;
}

struct Start {
    double ms = -1;        // from the start of the program until it says "painted"; negative when it never does
    double cpuMs = 0;      // the processor time it took, which a busy machine disturbs less
    double peakBytes = 0;  // the most memory it held, as the system counted it
};

// Reads the program's output until it says "painted" (or ends, or 60 s pass).
inline bool AwaitPainted(int fd)
{
    std::string said;
    pollfd ready{fd, POLLIN, 0};
    while (said.find("painted") == std::string::npos && poll(&ready, 1, 60000) > 0) {
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        said.append(buffer, size_t(got));
    }
    return said.find("painted") != std::string::npos;
}

// A spawned child shares this process's memory until it runs the program, and the system counts
// this process's peak into the child's: that peak is brought down to what this process holds
// now (below the program's own), so the child's peak is the program's.
inline void LowerOwnPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Spawned {
    pid_t pid = 0;
    int output = -1;  // what the program prints; -1 when it did not start
    std::chrono::steady_clock::time_point start;
};

// Starts the program in the home with its output on a pipe, in a process group of its own
// (EndGroup ends what it started too); `report` as for Environment.
inline Spawned Spawn(const char* program, const std::string& home, const std::vector<std::string>& args,
                     const char* report = "VANTREL_EXIT_AT_FIRST_PAINT=1")
{
    std::vector<std::string> env = Environment(home, report);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    LowerOwnPeak();
    Spawned spawned;
    spawned.start = std::chrono::steady_clock::now();
    const bool started = posix_spawn(&spawned.pid, program, &actions, &attributes, argv.data(), envp.data()) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (!started) {
        close(out[0]);
        return {};
    }
    spawned.output = out[0];
    return spawned;
}

// What a run left running (a tool the program started and did not wait for) would take the
// next run's processor: it ends with the run.
inline void EndGroup(const Spawned& spawned) { kill(-spawned.pid, SIGKILL); }

inline double MsOf(const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; }

inline Start TimeToFirstPaint(const char* program, const std::string& home, const std::vector<std::string>& args = {})
{
    const Spawned spawned = Spawn(program, home, args);
    if (spawned.output < 0)
        return {};
    const bool painted = AwaitPainted(spawned.output);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - spawned.start).count();
    close(spawned.output);
    int status = 0;
    rusage usage{};
    wait4(spawned.pid, &status, 0, &usage);
    EndGroup(spawned);
    if (!painted)
        return {};
    return Start{ms, MsOf(usage.ru_utime) + MsOf(usage.ru_stime), double(usage.ru_maxrss) * 1024};
}

// The processor time, in milliseconds, a running process has taken so far (its threads included).
inline double ProcessorMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double user = 0, system = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stod(field);
        if (i == 15)
            system = std::stod(field);
    }
    return (user + system) * 1000 / double(sysconf(_SC_CLK_TCK));
}

} // namespace programrun
