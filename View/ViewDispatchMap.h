// Private to the page view: the dispatch map it builds at run time from its named items.
#pragma once

#include "platform/ole/DispatchMap.h"

#include <vector>

struct ViewDispatchMap {
    // One property per named item, then the closing entry.
    std::vector<AFX_DISPMAP_ENTRY> entries;
    AFX_DISPMAP map{};
};
