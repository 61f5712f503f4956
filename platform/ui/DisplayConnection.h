// Windows need the display. A library called by a program that is not ours connects to it the
// first time it shows one.
#pragma once

#include "platform/core/Types.h"

// TRUE when windows can be shown: the program set Qt up or asked for no screen (its windows
// then live in memory for it to answer), or a new connection reaches the display the environment
// names. FALSE when there is none, so that a dialog is refused rather than left waiting for an
// answer nobody can give.
BOOL AfxEnsureDisplay();
