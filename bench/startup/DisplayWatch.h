// Start-up as the X server sees it, from outside the program: the time at which the drawing
// inside a process's main window (its largest top-level window) first covers half of that
// window. The server reports every drawing on the screen (the damage extension on the root
// window); the watch counts the pixels drawn inside the main window since it was mapped.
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
    // When the drawing inside the main window of `pid` first covered half of it; none when that
    // did not happen before the deadline.
    std::optional<TimePoint> AwaitHalfDrawn(pid_t pid, TimePoint deadline);

private:
    struct State;
    explicit DisplayWatch(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};
