/*
 * Tests for CBlockArena, which hands out 16-byte-aligned blocks by size class, keeps freed blocks
 * for reuse, and gets and gives back fixed-size chunks. Every test pairs each Allocate with a Free
 * of the same size, because Free takes the size as well as the pointer. ExpectApart fills each
 * block with its own byte and rereads it, which catches any overlap. The tests read GetChunkCount
 * to see when chunks are taken and returned.
 */
#include "platform/core/BlockArena.h"

#include "platform/core/tests/BlocksApart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

TEST(BlockArena, BlocksOfEverySizeAreAlignedAndApart)
{
    CBlockArena arena;
    // The sizes sit on both sides of 16 and of LargestBlock, and 0 is included. Three rounds keep
    // earlier blocks live while later ones of the same size are made, so reuse could not hide an
    // overlap.
    const size_t sizes[] = {0, 1, 15, 16, 17, 40, 608, 1000, CBlockArena::LargestBlock, CBlockArena::LargestBlock + 1, 10000};
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round)
        for (size_t size : sizes)
            blocks.push_back({static_cast<unsigned char*>(arena.Allocate(size)), size});
    for (const Block& block : blocks)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.start) % 16, 0u) << block.size;
    ExpectApart(blocks);
    for (const Block& block : blocks)
        arena.Free(block.start, block.size);
}

TEST(BlockArena, FreedBlockServesTheNextOfItsSizeClassOnly)
{
    CBlockArena arena;
    void* first = arena.Allocate(600);
    arena.Free(first, 600);
    void* larger = arena.Allocate(640);
    // Once 600 is freed, the 640 request must come from elsewhere. A freed block only serves
    // requests of its own rounded class.
    EXPECT_NE(larger, first);
    // 600 and 608 round to the same class.
    void* same = arena.Allocate(608);
    EXPECT_EQ(same, first);
    arena.Free(same, 608);
    arena.Free(larger, 640);
    // A null pointer passed to Free must leave the arena unchanged. The test only needs it not to
    // fail.
    arena.Free(nullptr, 600);
}

TEST(BlockArena, FullChunkLeavesItsTailAndTakesANewOne)
{
    CBlockArena arena;
    constexpr size_t size = 1008;
    std::vector<Block> blocks;
    // Blocks of 1008 bytes are made until a second chunk appears. The block after that must fit
    // into that second chunk without a third one.
    while (arena.GetChunkCount() < 2)
        blocks.push_back({static_cast<unsigned char*>(arena.Allocate(size)), size});
    blocks.push_back({static_cast<unsigned char*>(arena.Allocate(size)), size});
    EXPECT_EQ(arena.GetChunkCount(), 2u);
    // No block reaches past the end of the chunk it starts in.
    for (const Block& block : blocks) {
        const auto start = reinterpret_cast<uintptr_t>(block.start);
        // The first and last byte of each block must fall in the same ChunkSize-aligned window.
        // This relies on chunks starting on multiples of ChunkSize. It shows that the unusable
        // tail of a full chunk was left behind rather than handed out across the boundary.
        EXPECT_EQ(start / CBlockArena::ChunkSize, (start + size - 1) / CBlockArena::ChunkSize);
    }
    ExpectApart(blocks);
}

TEST(BlockArena, ThreadsNeverShareABlock)
{
    CBlockArena arena;
    constexpr int threads = 4;
    constexpr int rounds = 2000;
    std::vector<std::vector<void*>> kept(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&arena, &kept, t] {
            for (int i = 0; i < rounds; ++i) {
                // Each round frees one block and keeps another, so freed blocks are reused while
                // other threads allocate. The kept blocks are never freed, so a repeated pointer
                // among them means two live blocks were the same.
                void* passing = arena.Allocate(48);
                kept[t].push_back(arena.Allocate(48));
                arena.Free(passing, 48);
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    std::vector<void*> all;
    for (const auto& list : kept)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    // After sorting, any duplicate would sit next to its twin. The count check, 4 × 2000 = 8000,
    // confirms that no kept block was lost.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), size_t(threads) * rounds);
}

// Blocks of two sizes over three chunks, freed in a shuffled order: every chunk but the one
// being carved goes back, and what is made afterwards lies in chunks still held (a block of a
// chunk given back would fault when written).
TEST(BlockArena, ChunksEmptiedInAnyOrderGoBackAndServeNoMore)
{
    CBlockArena arena;
    std::vector<Block> made;
    while (arena.GetChunkCount() < 3)
        for (size_t size : {600, 1008})
            made.push_back({static_cast<unsigned char*>(arena.Allocate(size)), size});
    // The fixed seed makes the shuffled free order repeat from run to run.
    std::shuffle(made.begin(), made.end(), std::mt19937(7));
    for (size_t i = 0; i < made.size(); ++i) {
        arena.Free(made[i].start, made[i].size);
        // Half-way the earlier chunks still hold blocks in use.
        if (i == made.size() / 2) {
            EXPECT_EQ(arena.GetChunkCount(), 3u);
        }
    }
    // Only the chunk still being carved survives once every block has been freed.
    EXPECT_EQ(arena.GetChunkCount(), 1u);
    std::vector<Block> again;
    for (size_t i = 0; i < made.size(); ++i)
        again.push_back({static_cast<unsigned char*>(arena.Allocate(made[i].size)), made[i].size});
    ExpectApart(again);
    // Making the same blocks again must take three chunks once more. ExpectApart would write into
    // any block handed out from a returned chunk.
    EXPECT_EQ(arena.GetChunkCount(), 3u);
}
