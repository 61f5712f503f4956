// Resources made on demand: a maker runs at the first look-up only, and a later registration
// under the same key replaces whatever was there.
#include "platform/core/BinaryResources.h"

#include <gtest/gtest.h>

namespace {

// The maker lambdas count their runs, so the checks show that registering runs nothing and each
// first look-up runs exactly one maker.
TEST(BinaryResources, AMakerRunsOnceAtTheFirstLookUp)
{
    int made = 0;
    RegisterBinaryResource(ResourceKind::Data, 64001, ResourceMaker([&made] {
                               ++made;
                               return std::vector<BYTE>{1, 2, 3};
                           }));
    RegisterBinaryResource(ResourceKind::Data, "Made Later", ResourceMaker([&made] {
                               ++made;
                               return std::vector<BYTE>{4};
                           }));
    EXPECT_EQ(made, 0);
    const std::vector<BYTE>* first = FindBinaryResource(ResourceKind::Data, 64001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, (std::vector<BYTE>{1, 2, 3}));
    // A second look-up returns the same stored vector without running the maker again.
    EXPECT_EQ(FindBinaryResource(ResourceKind::Data, 64001), first);
    EXPECT_EQ(made, 1);
    // Looking up by name ignores case, since "MADE LATER" finds what was registered as "Made
    // Later".
    ASSERT_NE(FindBinaryResource(ResourceKind::Data, "MADE LATER"), nullptr);
    EXPECT_EQ(made, 2);
    // The kind is part of the key, so the same number under Bitmap finds nothing.
    EXPECT_EQ(FindBinaryResource(ResourceKind::Bitmap, 64001), nullptr);
}

TEST(BinaryResources, ALaterRegistrationReplacesAMakerNotYetRun)
{
    int made = 0;
    RegisterBinaryResource(ResourceKind::Data, 64002, ResourceMaker([&made] {
                               ++made;
                               return std::vector<BYTE>{1};
                           }));
    // Registering plain data under the same kind and number replaces the pending maker, which then
    // never runs.
    RegisterBinaryResource(ResourceKind::Data, 64002, std::vector<BYTE>{9, 9});
    ASSERT_NE(FindBinaryResource(ResourceKind::Data, 64002), nullptr);
    EXPECT_EQ(*FindBinaryResource(ResourceKind::Data, 64002), (std::vector<BYTE>{9, 9}));
    EXPECT_EQ(made, 0);
}

} // namespace
