// The image library's reports as the program shows them: a stop box over the main window.
#pragma once

// Makes the library's default report show its message in a box with OK. No answer ends the
// program, so OK is the only button.
void InstallIplReportBox();
