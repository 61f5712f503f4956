// Checks that blocks an arena gave out do not overlap.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

struct Block {
    unsigned char* start;
    size_t size;
};

// Fills each block with its own byte, then checks every block still holds only its byte:
// overlapping blocks overwrite each other.
inline void ExpectApart(const std::vector<Block>& blocks)
{
    for (size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i].start, static_cast<int>(i % 251), blocks[i].size);
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t b = 0; b < blocks[i].size; ++b)
            ASSERT_EQ(blocks[i].start[b], i % 251) << "block " << i << " byte " << b;
}
