#include "platform/core/BlockArena.h"

#include "platform/core/ArenaPoison.h"
#include "platform/core/HugePages.h"
#include "platform/core/ObjectBlocks.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

// A chunk aligned to its size, so that its huge pages line up with it.
// An arena's first chunk takes huge pages in its second half only: a small document's few
// objects then cost a few small pages, not the clearing of a huge one.
void* MapChunk(bool first)
{
    constexpr size_t size = CBlockArena::ChunkSize;
    void* mapped = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + size - 1) & ~(size - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + size), start + size - aligned);
    auto* chunk = reinterpret_cast<void*>(aligned);
    const size_t small = first ? size / 2 : 0;
    AdviseHugePages(static_cast<char*>(chunk) + small, size - small);
    WatchArenaChunk(chunk, size);
    PoisonArenaBytes(chunk, size);
    return chunk;
}

} // namespace

CBlockArena::~CBlockArena()
{
    for (void* chunk : m_chunks) {
        ForgetArenaChunk(chunk, ChunkSize);
        munmap(chunk, ChunkSize);
    }
}

void* CBlockArena::Allocate(size_t size)
{
    if (size > LargestBlock)
        return ::operator new(size);
    const size_t sizeClass = ClassOf(size == 0 ? 1 : size);
    const std::lock_guard<std::mutex> hold(m_lock);
    ChunkHead* chunk = m_withFree[sizeClass];
    if (!chunk)
        return Carve(sizeClass * Granule, size);
    FreeBlock* block = chunk->free[sizeClass];
    UnpoisonArenaBytes(block, sizeof(FreeBlock));
    chunk->free[sizeClass] = block->next;
    if (!chunk->free[sizeClass])
        Unlink(chunk, sizeClass);
    ++chunk->live;
    Hand(block, sizeClass * Granule, size);
    return block;
}

void CBlockArena::Free(void* block, size_t size) noexcept
{
    if (!block)
        return;
    if (size > LargestBlock) {
        ::operator delete(block);
        return;
    }
    const size_t sizeClass = ClassOf(size == 0 ? 1 : size);
    const std::lock_guard<std::mutex> hold(m_lock);
    ChunkHead* chunk = ChunkOf(block);
    auto* freed = static_cast<FreeBlock*>(block);
    PoisonArenaBytes(block, sizeClass * Granule);
    UnpoisonArenaBytes(block, sizeof(FreeBlock));
    freed->next = chunk->free[sizeClass];
    if (!freed->next)
        Link(chunk, sizeClass);
    chunk->free[sizeClass] = freed;
    PoisonArenaBytes(block, sizeof(FreeBlock));
    // The chunk still being carved stays, so that one block made and freed over and over does
    // not map and unmap a chunk each time.
    if (--chunk->live == 0 && reinterpret_cast<char*>(chunk) != m_end - ChunkSize)
        Release(chunk);
}

size_t CBlockArena::GetChunkCount() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_chunks.size();
}

CBlockArena::ChunkHead* CBlockArena::ChunkOf(void* block)
{
    return reinterpret_cast<ChunkHead*>(reinterpret_cast<uintptr_t>(block) & ~(ChunkSize - 1));
}

// The tail of a full chunk is too short for the block: it is left unused. A chunk left
// without blocks in use goes back as soon as the next one is started.
void* CBlockArena::Carve(size_t bytes, size_t asked)
{
    if (static_cast<size_t>(m_end - m_next) < bytes) {
        m_chunks.reserve(m_chunks.size() + 1);
        void* chunk = MapChunk(m_chunks.empty());
        m_chunks.push_back(chunk);
        auto* finished = m_end ? reinterpret_cast<ChunkHead*>(m_end - ChunkSize) : nullptr;
        constexpr size_t head = (sizeof(ChunkHead) + Granule - 1) / Granule * Granule;
        m_next = static_cast<char*>(chunk) + head;
        m_end = static_cast<char*>(chunk) + ChunkSize;
        UnpoisonArenaBytes(chunk, sizeof(ChunkHead));
        new (chunk) ChunkHead;
        if (finished && finished->live == 0)
            Release(finished);
    }
    void* block = m_next;
    m_next += bytes;
    ++ChunkOf(block)->live;
    Hand(block, bytes, asked);
    return block;
}

// Only the bytes asked for are readable under the address sanitizer: a read past an object
// into the rest of its block is caught.
void CBlockArena::Hand(void* block, size_t bytes, size_t asked)
{
    PoisonArenaBytes(block, bytes);
    UnpoisonArenaBytes(block, asked);
}

void CBlockArena::Link(ChunkHead* chunk, size_t sizeClass)
{
    chunk->previous[sizeClass] = nullptr;
    chunk->next[sizeClass] = m_withFree[sizeClass];
    if (ChunkHead* first = m_withFree[sizeClass])
        first->previous[sizeClass] = chunk;
    m_withFree[sizeClass] = chunk;
}

void CBlockArena::Unlink(ChunkHead* chunk, size_t sizeClass)
{
    ChunkHead* before = chunk->previous[sizeClass];
    ChunkHead* after = chunk->next[sizeClass];
    (before ? before->next[sizeClass] : m_withFree[sizeClass]) = after;
    if (after)
        after->previous[sizeClass] = before;
}

// Its free blocks leave the lists of the size classes first.
void CBlockArena::Release(ChunkHead* chunk)
{
    for (size_t sizeClass = 0; sizeClass < ClassCount; ++sizeClass)
        if (chunk->free[sizeClass])
            Unlink(chunk, sizeClass);
    ForgetArenaChunk(chunk, ChunkSize);
    munmap(chunk, ChunkSize);
    m_chunks.erase(std::find(m_chunks.begin(), m_chunks.end(), chunk));
}

namespace {
// Never destroyed: objects may still be freed while the program ends.
CBlockArena& ObjectArena()
{
    static auto* arena = new CBlockArena;
    return *arena;
}
} // namespace

void* AllocateObjectBlock(size_t size)
{
    return ObjectArena().Allocate(size);
}

void FreeObjectBlock(void* block, size_t size) noexcept
{
    ObjectArena().Free(block, size);
}
