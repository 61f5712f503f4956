// Faulting in a block of many megabytes page by page can cost more than the work done in it;
// huge pages cut the faults 512-fold. Only advice: where the system declines, small pages serve.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

inline void AdviseHugePages(void* block, size_t size)
{
    constexpr uintptr_t hugePage = uintptr_t(2) << 20;
    const uintptr_t start = (uintptr_t(block) + hugePage - 1) & ~(hugePage - 1);
    const uintptr_t end = (uintptr_t(block) + size) & ~(hugePage - 1);
    if (end > start)
        static_cast<void>(madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE));
}
