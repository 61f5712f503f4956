// Small blocks for the many like-sized objects of a page, carved from large chunks that take
// huge pages. A page of tens of thousands of objects from the ordinary heap faults its memory
// in 4 KB steps, and those faults cost more than reading the objects. Each chunk keeps its own
// freed blocks by size class for the next block of that class; a chunk whose blocks are all
// freed goes back to the system at once, whatever the order the blocks were freed in.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

class CBlockArena {
public:
    static constexpr size_t Granule = 16;
    static constexpr size_t LargestBlock = 2048;
    static constexpr size_t ChunkSize = size_t(4) << 20;

    CBlockArena() = default;
    ~CBlockArena();
    CBlockArena(const CBlockArena&) = delete;
    CBlockArena& operator=(const CBlockArena&) = delete;

    // A block of at least `size` bytes aligned for any object; throws std::bad_alloc when the
    // system has no memory left. Blocks larger than LargestBlock come from the ordinary heap.
    void* Allocate(size_t size);
    // Takes back a block that Allocate gave for the same size.
    void Free(void* block, size_t size) noexcept;
    size_t GetChunkCount() const;

private:
    static constexpr size_t ClassCount = LargestBlock / Granule + 1;
    struct FreeBlock {
        FreeBlock* next;
    };
    // At the start of each chunk: its blocks in use, its free blocks by size class, and its
    // links in the list of the chunks that hold free blocks of each class.
    struct ChunkHead {
        size_t live = 0;
        std::array<FreeBlock*, ClassCount> free{};
        std::array<ChunkHead*, ClassCount> next{};
        std::array<ChunkHead*, ClassCount> previous{};
    };

    static size_t ClassOf(size_t size) { return (size + Granule - 1) / Granule; }
    static ChunkHead* ChunkOf(void* block);
    void* Carve(size_t bytes, size_t asked);
    static void Hand(void* block, size_t bytes, size_t asked);
    void Link(ChunkHead* chunk, size_t sizeClass);
    void Unlink(ChunkHead* chunk, size_t sizeClass);
    void Release(ChunkHead* chunk);

    mutable std::mutex m_lock;
    // The first chunk with free blocks of each size class.
    std::array<ChunkHead*, ClassCount> m_withFree{};
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::vector<void*> m_chunks;
};
