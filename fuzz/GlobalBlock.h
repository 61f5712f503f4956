// Fuzz input handed over as a movable global memory block, as the clipboard hands data over.
#pragma once

#include "platform/core/GlobalMemory.h"

#include <cstdint>
#include <cstring>

inline HGLOBAL GlobalBlock(const uint8_t* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block && size)
        std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    return block;
}
