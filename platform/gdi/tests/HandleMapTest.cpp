#include "platform/gdi/HandleMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Item {
    int value = 0;
};
using Map = gdi::HandleMap<void*, Item>;

TEST(HandleMap, FindsWhatItHoldsAndNothingElse)
{
    Map map;
    Item outside;
    EXPECT_EQ(map.Find(&outside), nullptr);
    EXPECT_EQ(map.Find(nullptr), nullptr);
    auto owned = std::make_unique<Item>();
    Item* raw = owned.get();
    void* h = map.Add(std::move(owned));
    EXPECT_EQ(h, static_cast<void*>(raw));
    EXPECT_EQ(map.Find(h), raw);
    EXPECT_EQ(map.Find(&outside), nullptr);
    std::unique_ptr<Item> back = map.Take(h);
    EXPECT_EQ(back.get(), raw);
    EXPECT_EQ(map.Find(h), nullptr);
    EXPECT_EQ(map.Take(h), nullptr);
    EXPECT_EQ(map.Size(), 0u);
}

// Many items, taken out in a shuffled order while others come in: every look-up after a removal
// still finds all that remain, across the growth of the slots.
TEST(HandleMap, RemovalsKeepEveryOtherItemFound)
{
    Map map;
    std::vector<void*> held;
    std::mt19937 random(7);
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 300; ++i) {
            auto item = std::make_unique<Item>();
            item->value = round * 1000 + i;
            held.push_back(map.Add(std::move(item)));
        }
        std::shuffle(held.begin(), held.end(), random);
        for (int i = 0; i < 200; ++i) {
            void* h = held.back();
            held.pop_back();
            ASSERT_NE(map.Take(h), nullptr);
            ASSERT_EQ(map.Find(h), nullptr);
        }
        for (void* h : held)
            ASSERT_NE(map.Find(h), nullptr);
        EXPECT_EQ(map.Size(), held.size());
    }
}

// Look-ups take no lock: while one thread adds and removes items, through the growth of the
// slots and the shifts that close gaps, others always find the items that stay and never an
// address that was never added.
TEST(HandleMap, LookupsBesideChangesOnAnotherThread)
{
    Map map;
    std::vector<void*> kept;
    for (int i = 0; i < 40; ++i)
        kept.push_back(map.Add(std::make_unique<Item>()));
    Item outside;
    std::atomic<bool> done{false};
    std::atomic<int> misses{0};
    auto look = [&] {
        do {
            for (void* h : kept)
                if (map.Find(h) != h)
                    misses.fetch_add(1);
            if (map.Find(&outside))
                misses.fetch_add(1);
        } while (!done.load());
    };
    std::thread first(look), second(look);
    std::mutex changes;  // the owner's lock, as the handle tables hold it
    std::vector<void*> passing;
    for (int round = 0; round < 200; ++round) {
        std::lock_guard g(changes);
        for (int i = 0; i < 50; ++i)
            passing.push_back(map.Add(std::make_unique<Item>()));
        for (int i = 0; i < 45; ++i) {
            ASSERT_NE(map.Take(passing.back()), nullptr);
            passing.pop_back();
        }
    }
    done = true;
    first.join();
    second.join();
    EXPECT_EQ(misses.load(), 0);
    EXPECT_EQ(map.Size(), kept.size() + passing.size());
}

}  // namespace
