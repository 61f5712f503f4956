#include "piclib/common/PLPictureBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

// Below this the heap serves, and huge pages would not pay for themselves.
constexpr size_t kOwnPages = 4 * kHugePage;

} // namespace

PLPictureBlock::~PLPictureBlock()
{
    release();
}

void PLPictureBlock::allocate(size_t prefix, size_t bytes)
{
    release();
    if (bytes < kOwnPages || prefix > kHugePage || bytes > SIZE_MAX - 3 * kHugePage) {
        const size_t size = prefix + bytes;
        m_start = static_cast<uint8_t*>(std::calloc(size ? size : 1, 1));
        if (!m_start)
            throw std::bad_alloc();
        m_pixels = m_start + prefix;
        return;
    }
    // Fresh pages are zero. The pixels start on the first boundary past the prefix and the block
    // ends on one, so that a huge page covers the last pixels too; the slack in front and behind
    // is given back at once.
    const size_t span = bytes + 3 * kHugePage;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* base = static_cast<uint8_t*>(mapped);
    const uintptr_t first = (reinterpret_cast<uintptr_t>(base) + prefix + kHugePage - 1) & ~(kHugePage - 1);
    auto* pixels = reinterpret_cast<uint8_t*>(first);
    const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uint8_t* keepFrom = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(pixels - prefix) & ~(pageSize - 1));
    const uintptr_t endOfPixels = (first + bytes + kHugePage - 1) & ~(kHugePage - 1);
    auto* keepTo = reinterpret_cast<uint8_t*>(endOfPixels);
    if (keepFrom > base)
        munmap(base, size_t(keepFrom - base));
    if (keepTo < base + span)
        munmap(keepTo, size_t(base + span - keepTo));
    madvise(pixels, size_t(keepTo - pixels), MADV_HUGEPAGE);
    m_start = keepFrom;
    m_mapped = size_t(keepTo - keepFrom);
    m_pixels = pixels;
}

void PLPictureBlock::release()
{
    if (m_mapped)
        munmap(m_start, m_mapped);
    else
        std::free(m_start);
    m_start = nullptr;
    m_mapped = 0;
    m_pixels = nullptr;
}
