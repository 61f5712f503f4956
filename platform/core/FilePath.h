// File names inside the program are Windows-1252 and may use '\' as separator; the
// file system wants UTF-8 with '/'.
#pragma once

#include "platform/core/Types.h"

#include <string>

std::string SystemPathFromName(LPCTSTR lpszName);

// The permission bits for a file about to be written at a file-system path: those of the file
// there now, or, for a new file, the usual ones (0666 less the process's umask).
unsigned FileModeFor(const std::string& path);
