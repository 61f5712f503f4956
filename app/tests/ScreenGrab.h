// The X server's own pictures, read in the test process over one connection: a grab tool started
// for each look, with its picture written and read back as a file, cost more than the program it
// watched.
#pragma once

#include <QImage>

namespace e2e {

// What the server shows in the window's area now; null when the window cannot be read.
QImage GrabWindow(unsigned long window);

// The whole screen as the display shows it now.
QImage GrabScreen();

} // namespace e2e
