#include "platform/core/PixelArena.h"

#include "platform/core/ArenaPoison.h"
#include "platform/core/HugePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

char* RoundUp(char* at, size_t step)
{
    return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(at) + step - 1) & ~(step - 1));
}

char* RoundDown(char* at, size_t step)
{
    return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(at) & ~(step - 1));
}

// Blocks come in whole alignment steps, and an empty one takes a step too.
size_t Rounded(size_t bytes)
{
    constexpr size_t step = CPixelArena::Alignment;
    return bytes == 0 ? step : (bytes + step - 1) & ~(step - 1);
}

// The huge pages wholly inside a free run hold nothing: their memory goes back, but for the
// first one's.
void ReleaseWholePages(char* start, char* end)
{
    char* first = RoundUp(start, CPixelArena::HugePage) + CPixelArena::HugePage;
    char* last = RoundDown(end, CPixelArena::HugePage);
    if (last > first)
        static_cast<void>(madvise(first, size_t(last - first), MADV_DONTNEED));
}

} // namespace

CPixelArena::~CPixelArena()
{
    for (const auto& [chunk, size] : m_chunks) {
        UnpoisonArenaBytes(chunk, size);
        munmap(chunk, size);
    }
}

void* CPixelArena::Allocate(size_t bytes) noexcept
{
    if (bytes > SIZE_MAX / 2)
        return nullptr;
    const size_t size = Rounded(bytes);
    const std::lock_guard<std::mutex> hold(m_lock);
    // The lowest run that fits keeps the arena's pages dense.
    auto run = m_free.begin();
    while (run != m_free.end() && run->second < size)
        ++run;
    if (run == m_free.end())
        run = AddChunk(size);
    if (run == m_free.end())
        return nullptr;
    char* block = run->first;
    const size_t left = run->second - size;
    m_free.erase(run);
    if (left > 0)
        m_free.emplace(block + size, left);
    m_used.emplace(block, size);
    UnpoisonArenaBytes(block, bytes);
    return block;
}

bool CPixelArena::Free(void* block) noexcept
{
    const std::lock_guard<std::mutex> hold(m_lock);
    const auto used = m_used.find(static_cast<char*>(block));
    if (used == m_used.end())
        return false;
    char* start = used->first;
    char* end = start + used->second;
    m_used.erase(used);
    PoisonArenaBytes(start, size_t(end - start));
    auto after = m_free.lower_bound(start);
    if (after != m_free.end() && after->first == end) {
        end += after->second;
        after = m_free.erase(after);
    }
    if (after != m_free.begin()) {
        const auto before = std::prev(after);
        if (before->first + before->second == start) {
            start = before->first;
            m_free.erase(before);
        }
    }
    m_free.emplace(start, size_t(end - start));
    ReleaseWholePages(start, end);
    return true;
}

size_t CPixelArena::GetChunkCount() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_chunks.size();
}

// A chunk starts on a huge page, so that its huge pages line up with it.
CPixelArena::Runs::iterator CPixelArena::AddChunk(size_t bytes) noexcept
{
    const size_t size = bytes > ChunkSize ? (bytes + HugePage - 1) & ~(HugePage - 1) : ChunkSize;
    void* mapped = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return m_free.end();
    char* start = static_cast<char*>(mapped);
    char* chunk = RoundUp(start, HugePage);
    if (chunk > start)
        munmap(start, size_t(chunk - start));
    munmap(chunk + size, size_t(start + HugePage - chunk));
    if (m_hugePages)
        AdviseHugePages(chunk, size);
    else
        static_cast<void>(madvise(chunk, size, MADV_NOHUGEPAGE));
    PoisonArenaBytes(chunk, size);
    m_chunks.emplace(chunk, size);
    return m_free.emplace(chunk, size).first;
}

#ifdef VANTREL_PIXELS_FROM_MALLOC

// The fuzzers' memory limit counts only what malloc gives: there the pixels come from it, so that
// a picture too large for the limit fails under it.
void* AllocatePixels(size_t bytes, bool) noexcept
{
    return bytes > SIZE_MAX / 2 ? nullptr : std::aligned_alloc(CPixelArena::Alignment, Rounded(bytes));
}

void FreePixels(void* block) noexcept
{
    std::free(block);
}

#else

namespace {
// Never destroyed: images may still be freed while the program ends.
CPixelArena& SharedArena(bool sparse)
{
    static auto* dense = new CPixelArena(true);
    static auto* rows = new CPixelArena(false);
    return *(sparse ? rows : dense);
}
} // namespace

void* AllocatePixels(size_t bytes, bool sparse) noexcept
{
    return SharedArena(sparse).Allocate(bytes);
}

void FreePixels(void* block) noexcept
{
    if (!SharedArena(false).Free(block))
        SharedArena(true).Free(block);
}

#endif
