// Start-up as the X server sees it, from outside the program: the time at which the drawing
// inside a process's main window (its largest top-level window) first covers half of that
// window, and the end of the burst of drawing that follows, when the window is complete: the
// last drawing before the first pause of 40 ms. The server reports every drawing on the screen
// (the damage extension on the root window); the watch counts the pixels drawn inside the main
// window since it was mapped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>

class DisplayWatch {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // A watch on the display in DISPLAY; none without one or without the damage extension.
    static std::unique_ptr<DisplayWatch> Open();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // Forgets what the server reported so far: call it before starting the process.
    void Reset();
    struct Drawing {
        TimePoint halfDrawn, burstEnd;
    };
    static constexpr std::chrono::milliseconds kBurstPause{40};

    // When the drawing inside the main window of `pid` first covered half of it, and when the
    // drawing went on until; none when the half was not drawn before the deadline. The burst's
    // end is the deadline at the latest.
    std::optional<Drawing> AwaitDrawing(pid_t pid, TimePoint deadline);

private:
    struct State;
    explicit DisplayWatch(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};
