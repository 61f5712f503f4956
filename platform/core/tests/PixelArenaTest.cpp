/*
 * Tests for CPixelArena, which hands out Alignment-aligned blocks from large chunks. It merges
 * freed neighbours, ignores unknown or repeated frees, and can return wholly free huge pages to
 * the system. ResidentPages uses mincore to count how many pages of a range are in memory, which
 * lets the tests see what freeing gives back. Unlike CBlockArena, Free takes only the pointer.
 */
#include "platform/core/PixelArena.h"

#include "platform/core/tests/BlocksApart.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// How many of the pages from `start` for `bytes` are in memory.
size_t ResidentPages(void* start, size_t bytes)
{
    // mincore reports one byte per page, and its low bit means resident. The vector holds whole
    // pages only, so callers pass page-multiple lengths.
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(bytes / page);
    EXPECT_EQ(mincore(start, bytes, resident.data()), 0);
    size_t count = 0;
    for (unsigned char r : resident)
        count += r & 1;
    return count;
}

constexpr size_t kHuge = CPixelArena::HugePage;

} // namespace

TEST(PixelArena, BlocksOfEverySizeAreAlignedAndApart)
{
    CPixelArena arena;
    // The sizes include 0, the edges of 64, multiples of HugePage with a little extra, and one
    // more than ChunkSize. That last size cannot fit any ordinary chunk.
    const size_t sizes[] = {0, 1, 63, 64, 65, 4097, 700000, 3 * kHuge + 5, CPixelArena::ChunkSize + 1};
    std::vector<Block> blocks;
    for (int round = 0; round < 2; ++round)
        for (size_t size : sizes) {
            auto* start = static_cast<unsigned char*>(arena.Allocate(size));
            ASSERT_NE(start, nullptr) << size;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(start) % CPixelArena::Alignment, 0u) << size;
            blocks.push_back({start, size});
        }
    ExpectApart(blocks);
    for (const Block& block : blocks)
        arena.Free(block.start);
}

TEST(PixelArena, FreedNeighboursServeOneLargerBlockAtTheLowestPlace)
{
    CPixelArena arena;
    void* first = arena.Allocate(1000);
    void* second = arena.Allocate(3000);
    void* third = arena.Allocate(100);
    arena.Free(second);
    arena.Free(first);
    // 1024 + 3008 bytes lie free where the first block began.
    EXPECT_EQ(arena.Allocate(4032), first);
    // Freeing the two neighbours in either order leaves one run that a 4032-byte request fills
    // exactly. The next 64 bytes come from after the third block, which used 128 bytes for its
    // 100.
    EXPECT_EQ(arena.Allocate(64), static_cast<char*>(third) + 128);
    EXPECT_EQ(arena.GetChunkCount(), 1u);
}

TEST(PixelArena, StrangePointersAndSecondFreesChangeNothing)
{
    CPixelArena arena;
    void* block = arena.Allocate(5000);
    int outside = 0;
    arena.Free(nullptr);
    // A null pointer, a pointer from outside the arena, a pointer inside a block, and a second
    // free of the same block must all change nothing.
    arena.Free(&outside);
    arena.Free(static_cast<char*>(block) + 64);
    arena.Free(block);
    arena.Free(block);
    // Given out once only: two blocks of the size are apart.
    std::vector<Block> blocks{{static_cast<unsigned char*>(arena.Allocate(5000)), 5000},
                              {static_cast<unsigned char*>(arena.Allocate(5000)), 5000}};
    // The block is handed out again only once: the first allocation reuses it, and the second goes
    // elsewhere.
    EXPECT_EQ(blocks[0].start, block);
    ExpectApart(blocks);
}

TEST(PixelArena, WhollyFreeHugePagesGoBackButTheFirstOfTheRun)
{
    const size_t pagesPerHuge = kHuge / size_t(sysconf(_SC_PAGESIZE));
    CPixelArena arena;
    auto* kept = static_cast<unsigned char*>(arena.Allocate(64));
    auto* freed = static_cast<unsigned char*>(arena.Allocate(3 * kHuge));
    std::memset(kept, 1, 64);
    std::memset(freed, 2, 3 * kHuge);
    // The chunk begins on a huge page: the freed block covers the next two whole.
    unsigned char* second = kept + kHuge;
    unsigned char* third = kept + 2 * kHuge;
    // kept takes the first 64 bytes, so the freed block covers the second and third huge pages
    // whole and parts of the first and fourth.
    EXPECT_EQ(ResidentPages(second, 2 * kHuge), 2 * pagesPerHuge);
    arena.Free(freed);
    EXPECT_EQ(ResidentPages(second, kHuge), pagesPerHuge);
    // Of the run of wholly free huge pages, the first stays resident and the rest go back. The
    // page holding kept is untouched.
    EXPECT_EQ(ResidentPages(third, kHuge), 0u);
    EXPECT_EQ(kept[0], 1);
    EXPECT_GT(ResidentPages(kept, kHuge), 0u);
}

TEST(PixelArena, WithoutHugePagesOnlyTouchedPagesComeIn)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    CPixelArena arena(false);
    auto* block = static_cast<unsigned char*>(arena.Allocate(3 * kHuge));
    block[0] = 1;
    block[2 * kHuge + 5 * page] = 2;
    // Without huge pages, only the two pages written to are brought in.
    EXPECT_EQ(ResidentPages(block, 3 * kHuge), 2u);
    EXPECT_TRUE(arena.Free(block));
    // The first Free reports true and the repeat reports false.
    EXPECT_FALSE(arena.Free(block));
}

TEST(PixelArena, ChunksAreAddedOnlyWhenNoFreeRunFits)
{
    CPixelArena arena;
    void* whole = arena.Allocate(CPixelArena::ChunkSize);
    void* next = arena.Allocate(64);
    // A block of the whole ChunkSize fills one chunk, so even 64 more bytes need a second chunk.
    EXPECT_EQ(arena.GetChunkCount(), 2u);
    arena.Free(whole);
    // The freed whole-chunk run fits the same request again, so no third chunk is added.
    EXPECT_EQ(arena.Allocate(CPixelArena::ChunkSize), whole);
    EXPECT_EQ(arena.GetChunkCount(), 2u);
    arena.Free(next);
}
