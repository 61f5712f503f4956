// Start-up timing: with VANTREL_EXIT_AT_FIRST_PAINT set the program ends once its main window
// is on the display with all its windows painted. The program holds that end back while it
// still has start-up work that shows, such as opening the documents of its command line.
#pragma once

namespace ui {

void HoldFirstPaintExit(bool hold);

} // namespace ui
