// Releasing a drag on a page of 10,000 rectangles, timed on the Release program itself through
// its window: the program opens a generated document on the display, a press, a drag and a
// release reach it as real X input, and the time runs from the release to the last drawing that
// follows it (the program reports its paints with VANTREL_REPORT_PAINTS). The target is one
// frame, 16 ms. Needs a display (DISPLAY, e.g. an Xvfb) without a window manager that moves the
// window; pin it to one core with taskset. VANTREL_RELEASE_PROGRAM names another build of the
// program, e.g. an older one for comparison.
#include "View/HyperRunDoc.h"
#include "bench/edit/BorderGrid.h"
#include "bench/startup/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTargetMs = 16;
// The rectangles' fill, which the bench looks for on the screen.
constexpr COLORREF kFill = RGB(30, 160, 90);
constexpr int kCell = 15;
constexpr int kDragSteps = 6;
constexpr int kDragStep = 5;

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

std::string SaveGrid(const std::string& folder)
{
    const std::string path = folder + "/grid.trn";
    CHyperRunDoc document;
    document.m_bAutoDelete = FALSE;
    CMyView view;
    document.AddView(&view);
    view.CreatePageObject();
    AddBorderGrid(view);
    for (INT_PTR i = 0; i < view.GetObjects().GetSize(); ++i)
        view.GetObjectAtIndex(i)->BackColor = kFill;
    const BOOL saved = document.OnSaveDocument(path.c_str());
    document.RemoveView(&view);
    return saved ? path : std::string();
}

// The program on the display, with the paints it reports.
class Program {
public:
    Program(const std::string& program, const std::string& home, const std::string& document)
    {
        std::vector<std::string> env = programrun::Environment(home, "VANTREL_REPORT_PAINTS=1");
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = program, doc = document;
        char* argv[] = {path.data(), doc.data(), nullptr};
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
    }
    ~Program()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            close(m_out);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_pid > 0; }

    // Reads paints: the first may take up to `firstMs`, then until none came for `quietMs`.
    // The time of the last one, or nothing when none came.
    std::optional<long long> LastPaint(int quietMs, int firstMs)
    {
        std::optional<long long> last;
        const auto first = Clock::now() + std::chrono::milliseconds(firstMs);
        for (;;) {
            const int wait = last ? quietMs
                                  : int(std::chrono::duration_cast<std::chrono::milliseconds>(first - Clock::now()).count());
            pollfd ready{m_out, POLLIN, 0};
            if (wait <= 0 || poll(&ready, 1, wait) <= 0)
                return last;
            char buffer[512];
            const ssize_t got = read(m_out, buffer, sizeof buffer);
            if (got <= 0)
                return last;
            m_pending.append(buffer, size_t(got));
            for (size_t end; (end = m_pending.find('\n')) != std::string::npos; m_pending.erase(0, end + 1)) {
                long long ns = 0;
                if (std::sscanf(m_pending.c_str(), "painted %lld", &ns) == 1)
                    last = ns;
            }
        }
    }

private:
    pid_t m_pid = 0;
    int m_out = -1;
    std::string m_pending;
};

// Real input through the display's test extension, loaded by name.
class Input {
public:
    Input()
        : m_display(XOpenDisplay(nullptr))
    {
        m_library = dlopen("libXtst.so.6", RTLD_NOW);
        if (!m_library)
            return;
        m_button = reinterpret_cast<FakeButton>(dlsym(m_library, "XTestFakeButtonEvent"));
        m_motion = reinterpret_cast<FakeMotion>(dlsym(m_library, "XTestFakeMotionEvent"));
    }
    ~Input()
    {
        if (m_display)
            XCloseDisplay(m_display);
        if (m_library)
            dlclose(m_library);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    bool Ready() const { return m_display && m_button && m_motion; }
    void MoveTo(CPoint at)
    {
        m_motion(m_display, -1, at.x, at.y, 0);
        XFlush(m_display);
    }
    void Press(bool down)
    {
        m_button(m_display, 1, down, 0);
        XFlush(m_display);
    }

    // The top-left pixel of the first rectangle of the grid on the screen.
    std::optional<CPoint> FindGrid() const
    {
        const Window root = DefaultRootWindow(m_display);
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, root, &attributes);
        auto destroy = [](XImage* image) { XDestroyImage(image); };
        std::unique_ptr<XImage, decltype(destroy)> image(
            XGetImage(m_display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap),
            destroy);
        if (!image)
            return std::nullopt;
        const unsigned long fill = (unsigned long)(GetRValue(kFill)) << 16 | GetGValue(kFill) << 8 | GetBValue(kFill);
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                if ((XGetPixel(image.get(), x, y) & 0xFFFFFF) == fill)
                    return CPoint(x, y);
        return std::nullopt;
    }

private:
    using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
    using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
    Display* m_display;
    void* m_library = nullptr;
    FakeButton m_button = nullptr;
    FakeMotion m_motion = nullptr;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Ms(long long ns)
{
    return double(ns) / 1e6;
}

// The page shows once the document has been read; then the program settles.
std::optional<CPoint> WaitForGrid(Program& program, const Input& input)
{
    const auto limit = Clock::now() + std::chrono::minutes(2);
    std::optional<CPoint> grid;
    while (!grid && Clock::now() < limit) {
        program.LastPaint(500, 1000);
        grid = input.FindGrid();
    }
    program.LastPaint(1500, 1500);
    return grid;
}

void ReleaseOfADrag(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (DISPLAY)");
        return;
    }
    // The alarm check, which repaints the page, waits an hour.
    const std::string home = programrun::PrepareHome("release", "Alarm.CheckDelay=36000\n");
    const std::string document = SaveGrid(home);
    Input input;
    const char* other = std::getenv("VANTREL_RELEASE_PROGRAM");
    Program program(other ? other : VANTREL_PROGRAM, home, document);
    std::optional<CPoint> grid;
    if (document.empty() || !input.Ready() || !program.Started()) {
        state.SkipWithError("the document, the display's test extension or the program is missing");
    } else if (!(grid = WaitForGrid(program, input))) {
        state.SkipWithError("the page's rectangles did not show");
    }
    std::vector<double> release, press;
    // Two rectangles a few cells in, pressed in their middles by turns, so that each press falls
    // on one not yet selected and draws the new selection; every other drag of one brings it back.
    const CPoint start = grid ? *grid + CPoint(8 * kCell + 5, 8 * kCell + 5) : CPoint();
    CPoint at[2] = {start, start + CPoint(0, 2 * kCell)};
    int direction[2] = {1, 1};
    int turn = 0;
    for (auto _ : state) {
        if (!grid)
            break;
        input.MoveTo(at[turn]);
        program.LastPaint(150, 150);
        const long long pressed = NowNs();
        input.Press(true);
        const std::optional<long long> pressPaint = program.LastPaint(150, 5000);
        for (int i = 1; i <= kDragSteps; ++i) {
            input.MoveTo(at[turn] + CPoint(direction[turn] * kDragStep * i, 0));
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        program.LastPaint(150, 150);
        const long long released = NowNs();
        input.Press(false);
        const std::optional<long long> drawn = program.LastPaint(300, 5000);
        if (!drawn || !pressPaint) {
            state.SkipWithError("nothing was drawn after the press or the release");
            break;
        }
        release.push_back(Ms(*drawn - released));
        press.push_back(Ms(*pressPaint - pressed));
        state.SetIterationTime((*drawn - released) / 1e9);
        at[turn] += CPoint(direction[turn] * kDragStep * kDragSteps, 0);
        direction[turn] = -direction[turn];
        turn = 1 - turn;
    }
    std::filesystem::remove_all(home);
    double load[3] = {};
    getloadavg(load, 3);
    state.counters["release_ms"] = Median(release);
    state.counters["target_ms"] = kTargetMs;
    state.counters["target_ratio"] = Median(release) > 0 ? kTargetMs / Median(release) : 0;
    state.counters["press_ms"] = Median(press);
    state.counters["load"] = load[0];
    state.SetLabel("10,000 rectangles; release to the last drawing, through X");
}
BENCHMARK(ReleaseOfADrag)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
