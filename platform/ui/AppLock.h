// What keeps the program running beyond a close: documents and objects that other programs use
// hold it. A close of the main window asked for while a hold remains hides the program, which
// ends once the last hold is let go.
#pragma once

#include "platform/ui/UiTypes.h"

void AfxLockApp();
void AfxUnlockApp();
// TRUE when nothing holds the program.
BOOL AfxCanExitApp();
// The main window closes again (WM_CLOSE) once the last hold is let go.
void AfxCloseWhenUnlocked(HWND mainWindow);
