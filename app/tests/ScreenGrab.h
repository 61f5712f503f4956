// The X server's own pictures and pointer, asked in the test process over one connection: a tool
// started for each look (a screen grab, a pointer query) cost more than the program it watched.
#pragma once

#include <QImage>
#include <QPoint>

#include <optional>

namespace e2e {

// What the server shows in the window's area now; null when the window cannot be read.
QImage GrabWindow(unsigned long window);

// The whole screen as the display shows it now.
QImage GrabScreen();

// Where the pointer is on the screen; nothing when the server cannot be asked.
std::optional<QPoint> PointerPlace();

} // namespace e2e
