// Road tests whose input comes from the X server itself under a window manager: the test
// process moves and presses the real mouse with xdotool at the real windows' places while the
// program waits in its script, then the script pictures what the screen shows.
#pragma once

#include "app/tests/DisplayWindows.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/ScreenGrab.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/types.h>

namespace e2e {

// xdotool's commands on the test's display, each waiting for the X server to take them.
inline void XDo(const std::string& commands)
{
    Output("DISPLAY=" + DisplayName() + " xdotool " + commands);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

inline void MovePointer(QPoint to) { MovePointer(to.x(), to.y()); }

// The screen position of a window's client area.
inline QPoint ScreenPlace(unsigned long id)
{
    const std::string place = XTool("xwininfo", "-id " + Id(id));
    return QPoint(NumberAfter(place, "Absolute upper-left X: "), NumberAfter(place, "Absolute upper-left Y: "));
}

// The first listed window of the kind whose title holds `title` (any title when empty).
inline const ShownWindow* FindShown(const std::vector<ShownWindow>& windows, const std::string& kind,
                                    const std::string& title = "")
{
    for (const ShownWindow& w : windows)
        if (w.kind == kind && w.title.find(title) != std::string::npos)
            return &w;
    return nullptr;
}

// The real mouse goes to the main window's client point and clicks there once the window has
// seen it come, then waits so that the next click is no double click.
inline void ClickMain(const std::vector<ShownWindow>& windows, int x, int y)
{
    const ShownWindow* main = FindShown(windows, "framed");
    ASSERT_TRUE(main);
    const QPoint at = ScreenPlace(main->id) + QPoint(x, y);
    MovePointer(at);
    XDo("click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
}

// What the X server shows of the window's client area, as the user sees it; null when it cannot
// be read.
inline QImage ShownImage(unsigned long id) { return GrabWindow(id); }

// Waits until the X server shows in the window what `shows` looks for (`what`, for the message)
// and hands back the last picture taken.
inline QImage WaitUntilShown(unsigned long id, const std::function<bool(const QImage&)>& shows, const std::string& what)
{
    QImage shot;
    WaitUntil(
        [&] {
            shot = ShownImage(id);
            return !shot.isNull() && shows(shot);
        },
        what);
    return shot;
}

// Waits until the window manager has given the window the keys, where the user's typing goes.
inline bool WaitUntilActive(unsigned long id, const std::string& what)
{
    return WaitUntil(
        [&] { return Output("DISPLAY=" + DisplayName() + " xdotool getactivewindow 2>/dev/null") == Id(id) + "\n"; },
        what + " to have the keys");
}

// Whether any point of the screenshot's area is dark, as letters are.
inline bool DarkIn(const QImage& shot, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Dark(shot, x, y))
                return true;
    return false;
}

// The windows the window manager makes active from now on, in order, as the X server's root
// tells them. Each is read after its change is told: one active for a moment only may be missed.
class ActiveWindowSpy {
public:
    ActiveWindowSpy() : m_file(TempFolder() + "/active.txt")
    {
        const std::string pid = Output("timeout 600 xprop -display " + DisplayName() + " -root -spy _NET_ACTIVE_WINDOW >'" +
                                       m_file + "' 2>/dev/null & echo $!");
        m_pid = std::atoi(pid.c_str());
        // Its first line is the window active as it starts; it misses no change after that.
        WaitUntil([&] { return !Seen().empty(); }, "xprop to tell the active window");
    }
    ~ActiveWindowSpy()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
    }
    ActiveWindowSpy(const ActiveWindowSpy&) = delete;
    ActiveWindowSpy& operator=(const ActiveWindowSpy&) = delete;

    std::vector<unsigned long> Seen() const { return WindowIds(Contents(m_file)); }

private:
    std::string m_file;
    pid_t m_pid = 0;
};

// Every box with the text is answered with the real key (an xdotool key name) once it has the keys.
class BoxAnswerer {
public:
    BoxAnswerer(std::string text, std::string key) : m_text(std::move(text)), m_key(std::move(key)) { }
    void operator()(const std::string& log)
    {
        for (const size_t shown = Count(log, m_text); m_answered < shown; ++m_answered)
            AnswerWhenActive();
    }

private:
    // The box is the active window once the window manager has shown it.
    void AnswerWhenActive() const
    {
        const std::string xdotool = "DISPLAY=" + DisplayName() + " xdotool ";
        if (WaitUntil([&] { return Output(xdotool + "getactivewindow getwindowname 2>/dev/null") == "Vantrel Q8\n"; },
                      "the box to have the keys"))
            Output(xdotool + "key " + m_key);
    }

    std::string m_text;
    std::string m_key;
    size_t m_answered = 0;
};

using DesktopInputRoadTest = ManagedRoadTest;

} // namespace e2e
