#include "app/tests/E2E.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

namespace {

// Runs in the forked child, so calls only what is safe there until the program takes over.
[[noreturn]] void execQuietly(pid_t parent, const char* const* argv)
{
    // The program ends with the test process, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
}

[[noreturn]] void execServer(pid_t parent, int report, const char* reportFd)
{
    fcntl(report, F_SETFD, 0);
    // The server takes the first free display and reports its number, so that test processes
    // side by side never clash; -noreset keeps it from compiling its keymap again after each
    // program.
    const char* const argv[] = {"Xvfb", "-displayfd", reportFd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                "-noreset", nullptr};
    execQuietly(parent, argv);
}

// ":N" once the server reported display N; empty when it ended first.
std::string readDisplay(int report)
{
    std::string number;
    char c = 0;
    while (read(report, &c, 1) == 1 && c != '\n')
        number += c;
    return number.empty() ? std::string() : ":" + number;
}

// One virtual display serves every program the test process starts, two at once too: a server
// of their own for each start, through xvfb-run, took a tenth of the start's time.
class VirtualDisplay : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
            return;
        int report[2];
        ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
        const std::string reportFd = std::to_string(report[1]);
        const pid_t parent = getpid();
        server = fork();
        if (server == 0)
            execServer(parent, report[1], reportFd.c_str());
        close(report[1]);
        name = readDisplay(report[0]);
        close(report[0]);
        ASSERT_FALSE(name.empty()) << "Xvfb did not start";
        if (const char* manager = std::getenv("VANTREL_E2E_WINDOW_MANAGER"))
            startWindowManager(manager);
    }
    void TearDown() override
    {
        for (pid_t child : {windowManager, server}) {
            if (child <= 0)
                continue;
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
    }

    std::string name;
    bool managed = false;

private:
    // Until the manager has taken the display, a program would meet a bare server.
    void startWindowManager(const std::string& manager)
    {
        const pid_t parent = getpid();
        windowManager = fork();
        if (windowManager == 0) {
            setenv("DISPLAY", name.c_str(), 1);
            const char* const argv[] = {manager.c_str(), nullptr};
            execQuietly(parent, argv);
        }
        const std::string ask = "xprop -display " + name + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
        managed = WaitUntil([&] { return Output(ask).find("window id") != std::string::npos; },
                            manager + " to take the display");
    }

    pid_t server = -1;
    pid_t windowManager = -1;
};

auto* const virtualDisplay = static_cast<VirtualDisplay*>(::testing::AddGlobalTestEnvironment(new VirtualDisplay));

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test's programs talk to each other alone: tests run side by side.
std::string runtimeFolder(const std::string& home, const Start& start)
{
    const std::string folder = start.runtime.empty() ? home + "/runtime" : start.runtime;
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder;
}

// What each start is given anew rather than taken from the test's environment.
constexpr std::array<std::string_view, 7> kStartVariables = {"QT_QPA_PLATFORM=", "ASAN_OPTIONS=",
                                                             "XDG_CONFIG_HOME=", "XDG_DATA_HOME=",
                                                             "XDG_RUNTIME_DIR=", "DISPLAY=",
                                                             "DBUS_SESSION_BUS_ADDRESS="};

bool startVariable(std::string_view entry)
{
    return std::any_of(kStartVariables.begin(), kStartVariables.end(),
                       [&](std::string_view name) { return entry.starts_with(name); });
}

std::vector<std::string> childEnvironment(const std::string& home, const Start& start)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!startVariable(*e))
            env.emplace_back(*e);
    env.push_back("DISPLAY=" + virtualDisplay->name);
    const std::string runtime = runtimeFolder(home, start);
    env.push_back("XDG_RUNTIME_DIR=" + runtime);
    // No session bus runs here: Qt looks where a desktop keeps one and finds none at once. Without
    // an address libdbus forks the sanitized program to launch one, and the block it leaks then
    // sends the leak check at exit through every library's debug information.
    env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + runtime + "/bus");
    env.push_back("QT_QPA_PLATFORM=xcb");
    // libxkbcommon hands strndup unterminated buffers, which strict string checks reject.
    env.push_back("ASAN_OPTIONS=detect_leaks=1:abort_on_error=1");
    env.push_back("XDG_CONFIG_HOME=" + home + "/config");
    env.push_back("XDG_DATA_HOME=" + home + "/data");
    env.push_back("VANTREL_TEST_SCRIPT=" + home + "/script.txt");
    env.push_back("VANTREL_TEST_LOG=" + home + "/log.txt");
    return env;
}

// Asked every 50 ms with the log while the program runs; true kills the program.
using Look = std::function<bool(const std::string& log)>;

// How many sync steps the log shows played.
size_t syncsPlayed(const std::string& log)
{
    size_t count = 0;
    for (size_t at = log.find("step: sync\n"); at != std::string::npos; at = log.find("step: sync\n", at + 1))
        count += at == 0 || log[at - 1] == '\n';
    return count;
}

// A handle that turns readable once the process has ended.
class ProcessHandle {
public:
    explicit ProcessHandle(pid_t pid) : m_fd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) { }
    ~ProcessHandle()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    // Waits up to `ms`, and no longer once the process has ended.
    void Pause(int ms) const
    {
        if (m_fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return;
        }
        pollfd ending = {m_fd, POLLIN, 0};
        poll(&ending, 1, ms);
    }

private:
    int m_fd;
};

// Waits for the program, killing it and everything it started at the time limit, or once
// `look` answers true. A sync step goes back to the program once `look` has seen it.
int waitWithTimeout(pid_t pid, int timeoutSeconds, const std::string& home, const Look& look, bool& killed)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    const std::string logPath = home + "/log.txt";
    // A look may watch the display and is asked often; a run without one needs its log only for
    // sync steps, and each wake costs a busy machine processor time.
    const int pauseMs = look ? 50 : 250;
    const ProcessHandle process(pid);
    size_t handedBack = 0;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const std::string log = readFile(logPath);
        killed = look && look(log);
        if (killed || std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        if (const size_t syncs = syncsPlayed(log); syncs > handedBack) {
            handedBack = syncs;
            std::ofstream(logPath + ".sync") << syncs;
        }
        process.Pause(pauseMs);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Run runProgram(const std::string& program, const std::string& script, const std::string& home, int timeoutSeconds,
               const Look& look, const Start& start = {})
{
    std::ofstream(home + "/script.txt") << script;
    // The log tells of this run alone.
    std::filesystem::remove(home + "/log.txt");
    std::filesystem::remove(home + "/log.txt.sync");
    std::vector<std::string> env = childEnvironment(home, start);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    std::vector<char*> argv = {path.data()};
    std::vector<std::string> arguments = start.arguments;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Started from the test's folder: the start-up folder is where Vantrel looks for its game.
    posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    Run run;
    if (posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), envp.data()) == 0)
        run.exitCode = waitWithTimeout(pid, timeoutSeconds, home, look, run.killed);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    run.log = readFile(home + "/log.txt");
    return run;
}

// The watch sees the log and never kills the program.
Look watchOnly(const std::function<void(const std::string&)>& watch)
{
    return [&watch](const std::string& log) {
        watch(log);
        return false;
    };
}

#ifdef VANTREL_PROGRAM
// A user who has seen the tips: the tip of the day would wait for a person at start-up.
void skipTips(const std::string& home)
{
    std::filesystem::create_directories(home + "/config/Korvane");
    std::ofstream(home + "/config/Korvane/Vantrel Q8.ini", std::ios::app) << "[Tip]\nStartUp=0\n";
}
#endif

} // namespace

// The folders the tests made go when the test program ends. Left behind, they grew to thousands
// in /tmp, and a file dialog that a test's typing led through /tmp took minutes to list it.
class TempFolders {
public:
    ~TempFolders()
    {
        for (const std::string& folder : m_made)
            Remove(folder);
    }
    void Add(const std::string& folder) { m_made.push_back(folder); }

private:
    // The file-type database's update a program started may still be writing in its data folder:
    // what it adds while the folder goes is taken on the next try.
    static void Remove(const std::string& folder)
    {
        std::error_code error;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::remove_all(folder, error);
            if (!error)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::fprintf(stderr, "could not remove %s: %s\n", folder.c_str(), error.message().c_str());
    }

    std::vector<std::string> m_made;
};

std::string TempFolder()
{
    static TempFolders made;
    char pattern[] = "/tmp/vantrel-e2e-XXXXXX";
    if (!mkdtemp(pattern))
        return "";
    made.Add(pattern);
    return pattern;
}

bool WaitUntil(const std::function<bool()>& done, const std::string& what, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "waited " << seconds << " s for " << what;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

void MovePointer(int x, int y)
{
    const std::string xdotool = "DISPLAY=" + DisplayName() + " xdotool ";
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    const std::string there = "x:" + std::to_string(x) + " y:" + std::to_string(y) + " ";
    Output(xdotool + "mousemove " + point);
    WaitUntil([&] { return Output(xdotool + "getmouselocation").starts_with(there); },
              "the pointer to reach " + point);
}

void MovePointerInSteps(int fromX, int fromY, int toX, int toY, int steps)
{
    for (int i = 1; i <= steps; ++i)
        MovePointer(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
}

bool CanRun() { return !virtualDisplay->name.empty(); }

bool WindowManagerRuns() { return virtualDisplay->managed; }

std::string DisplayName() { return virtualDisplay->name; }

#ifdef VANTREL_PROGRAM
Run RunVantrel(const std::string& script, const std::string& home, int timeoutSeconds)
{
    skipTips(home);
    return RunProgram(VANTREL_PROGRAM, script, home, timeoutSeconds);
}

std::string OwnProgramFolder(const std::string& home)
{
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(VANTREL_PROGRAM).parent_path();
    const fs::path own = fs::path(home) / "program";
    fs::create_directories(own / "Help");
    for (const fs::directory_entry& page : fs::directory_iterator(shipped / "Help"))
        fs::create_symlink(page.path(), own / "Help" / page.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        if (entry.is_directory() && entry.path().filename() != "Help")
            fs::create_directory_symlink(entry.path(), own / entry.path().filename());
    const fs::path program = own / fs::path(VANTREL_PROGRAM).filename();
    fs::copy_file(VANTREL_PROGRAM, program);
    return program.string();
}

Run RunVantrelCopy(const std::string& program, const std::string& script, const std::string& home, int timeoutSeconds)
{
    skipTips(home);
    return RunProgram(program, script, home, timeoutSeconds);
}

Run RunVantrelWith(const std::string& script, const std::string& home, const Start& start, int timeoutSeconds)
{
    skipTips(home);
    return runProgram(VANTREL_PROGRAM, script, home, timeoutSeconds, nullptr, start);
}

Run RunVantrelKilledAt(const std::string& script, const std::string& home, const std::string& logText,
                       int timeoutSeconds)
{
    skipTips(home);
    return runProgram(VANTREL_PROGRAM, script, home, timeoutSeconds,
                      [&](const std::string& log) { return log.find(logText) != std::string::npos; });
}

Run RunVantrelKilledWhen(const std::string& script, const std::string& home, const std::function<bool()>& killNow,
                         int timeoutSeconds)
{
    skipTips(home);
    return runProgram(VANTREL_PROGRAM, script, home, timeoutSeconds, [&](const std::string&) { return killNow(); });
}

Run RunVantrelWatched(const std::string& script, const std::string& home, const Start& start,
                      const std::function<void(const std::string&)>& watch, int timeoutSeconds)
{
    skipTips(home);
    return runProgram(VANTREL_PROGRAM, script, home, timeoutSeconds, watchOnly(watch), start);
}
#endif

Run RunProgram(const std::string& program, const std::string& script, const std::string& home, int timeoutSeconds)
{
    return runProgram(program, script, home, timeoutSeconds, nullptr);
}

Run RunProgramWatched(const std::string& program, const std::string& script, const std::string& home,
                      const std::function<void(const std::string&)>& watch, int timeoutSeconds)
{
    return runProgram(program, script, home, timeoutSeconds, watchOnly(watch));
}

} // namespace e2e
