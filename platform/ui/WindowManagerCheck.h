// Whether a window manager frames the program's windows on the display.
#pragma once

namespace ui {

// True when one has taken the display (it names its check window on the root window); asked
// once, as a manager that starts later finds the windows already placed.
bool WindowManagerRuns();

} // namespace ui
