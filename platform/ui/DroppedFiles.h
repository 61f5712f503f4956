// The file names of a dropped-files block, each whole: paths here may be far longer than the
// buffers of fixed size that the handle-level calls were made for.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

std::vector<CString> DroppedFileNames(HDROP drop);
