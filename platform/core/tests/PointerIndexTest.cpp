/*
 * Tests for CPointerIndex, which gives each added address the next index. Find returns an
 * address's index, or None if it was never added. A repeated address answers with its newest
 * index. The index can be built one Add at a time or from an array of addresses.
 */
#include "platform/core/PointerIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

const void* Address(uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

// Keys packed side by side as objects of one block are, and keys a block apart, each grown into
// the table one at a time through several doublings.
TEST(PointerIndex, FindsEveryKeyAtItsIndexThroughGrowth)
{
    // A step of 16 packs keys as the objects of one block would be. A step of 1 << 16 spreads them
    // a block apart. Both run 5000 keys through several doublings of the table.
    for (const uintptr_t step : {uintptr_t(16), uintptr_t(1) << 16}) {
        CPointerIndex index;
        for (uintptr_t i = 0; i < 5000; ++i)
            EXPECT_EQ(index.Add(Address(0x10000000 + i * step)), i);
        EXPECT_EQ(index.Count(), 5000u);
        for (uintptr_t i = 0; i < 5000; ++i) {
            ASSERT_EQ(index.Find(Address(0x10000000 + i * step)), i) << "step " << step;
            // Every key is a multiple of the step, which is at least 16, from the base. Adding 8
            // therefore always gives an address that was never added.
            EXPECT_FALSE(index.Contains(Address(0x10000000 + i * step + 8))) << "step " << step;
        }
    }
}

TEST(PointerIndex, AKeyGivenAgainIsFoundAtItsNewestIndexAfterGrowing)
{
    CPointerIndex index;
    index.Add(Address(0x1000));
    EXPECT_EQ(index.Add(Address(0x2000)), 1u);
    // Adding 0x1000 again returns the next index, 2. After 200 more keys cause growth, Find must
    // still give 2, not the first index 0.
    EXPECT_EQ(index.Add(Address(0x1000)), 2u);
    for (uintptr_t i = 0; i < 200; ++i)
        index.Add(Address(0x100000 + i * 16));
    EXPECT_EQ(index.Find(Address(0x1000)), 2u);
    EXPECT_EQ(index.Find(Address(0x2000)), 1u);
    EXPECT_EQ(index.Find(nullptr), CPointerIndex::None);

    const std::vector<const void*> range = {Address(0x30), Address(0x10), Address(0x30)};
    const CPointerIndex ofRange(range.data(), range.size());
    EXPECT_EQ(ofRange.Count(), 3u);
    // Building from an array assigns indices by position. The repeated 0x30 takes the later one,
    // 2.
    EXPECT_EQ(ofRange.Find(Address(0x30)), 2u);
    EXPECT_EQ(ofRange.Find(Address(0x10)), 1u);
}

} // namespace
