// Under the address sanitizer the arenas' memory is readable only inside the blocks given out:
// a read past a block, of a freed one or of memory never given out stops the program.
#include "platform/core/ArenaPoison.h"
#include "platform/core/BlockArena.h"
#include "platform/core/ObjectBlocks.h"
#include "platform/core/PixelArena.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

unsigned char Read(const void* at, size_t offset)
{
    return static_cast<const volatile unsigned char*>(at)[offset];
}

class ArenaPoison : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifndef VANTREL_ARENA_POISON
        GTEST_SKIP() << "only the address sanitizer sees poisoned memory";
#endif
    }
    // The read stops the program with the sanitizer's report of poisoned memory.
    static void ExpectCaught(const std::function<void()>& read)
    {
        EXPECT_DEATH(read(), "use-after-poison");
    }
};

} // namespace

TEST_F(ArenaPoison, PixelBlocksAreReadableOnlyWhileGivenOutAndUpToTheirSize)
{
    CPixelArena arena;
    auto* block = static_cast<unsigned char*>(arena.Allocate(100));
    block[99] = 7;
    EXPECT_EQ(Read(block, 99), 7);
    ExpectCaught([&] { Read(block, 100); });
    ExpectCaught([&] { Read(block, 4096); });
    arena.Free(block);
    ExpectCaught([&] { Read(block, 0); });
    // Given out again, the block is readable again.
    EXPECT_EQ(arena.Allocate(100), block);
    block[0] = 1;
    EXPECT_EQ(Read(block, 0), 1);
}

TEST_F(ArenaPoison, ObjectBlocksAreReadableOnlyWhileGivenOutAndUpToTheirSize)
{
    CBlockArena arena;
    // 40 bytes take a block of 48: the last eight are not the object's.
    auto* block = static_cast<unsigned char*>(arena.Allocate(40));
    block[39] = 7;
    EXPECT_EQ(Read(block, 39), 7);
    ExpectCaught([&] { Read(block, 40); });
    ExpectCaught([&] { Read(block, 200); });
    arena.Free(block, 40);
    ExpectCaught([&] { Read(block, 0); });
    ExpectCaught([&] { Read(block, 20); });
    EXPECT_EQ(arena.Allocate(40), block);
    block[0] = 1;
    EXPECT_EQ(Read(block, 0), 1);
    arena.Free(block, 40);
}

// The program's own arenas are the ones in use, not the ordinary heap.
TEST_F(ArenaPoison, TheSharedArenasCatchReadsPastTheirBlocks)
{
    auto* pixels = static_cast<unsigned char*>(AllocatePixels(64 * 3 + 1));
    ExpectCaught([&] { Read(pixels, 64 * 3 + 8); });
    FreePixels(pixels);
    ExpectCaught([&] { Read(pixels, 0); });
    auto* object = static_cast<unsigned char*>(AllocateObjectBlock(24));
    ExpectCaught([&] { Read(object, 24); });
    FreeObjectBlock(object, 24);
    ExpectCaught([&] { Read(object, 0); });
}
