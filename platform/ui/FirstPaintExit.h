// The main window's first showing: work of the start that the user need not wait for runs once
// the main window is on the display with all its windows painted; with
// VANTREL_EXIT_AT_FIRST_PAINT set (start-up timing) the program ends then instead. The program
// holds that moment back while it still has start-up work that shows, such as opening the
// documents of its command line, and holds the main window's picture with it, so that the first
// picture on the display carries that work.
#pragma once

#include <functional>

namespace ui {

void HoldFirstPaintExit(bool hold);

// Runs `work` once, after the main window first shows (or a few seconds after the call when it
// does not show, or at once without a display loop).
void AfterMainWindowShows(std::function<void()> work);
// Drops the work not yet run: the application that asked for it is going.
void ForgetMainWindowWork();

} // namespace ui
