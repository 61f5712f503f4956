// Road tests whose input comes from the X server itself under a window manager: the test
// process moves and presses the real mouse with xdotool at the real windows' places while the
// program waits in its script, then the script pictures what the screen shows.
#pragma once

#include "app/tests/DisplayWindows.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// xdotool's commands on the test's display, each waiting for the X server to take them.
inline void XDo(const std::string& commands)
{
    Output("DISPLAY=" + DisplayName() + " xdotool " + commands);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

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
    XDo("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()));
    XDo("click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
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

using DesktopInputRoadTest = ManagedRoadTest;

} // namespace e2e
