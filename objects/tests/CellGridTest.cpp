// The first rectangle after an id that may hold a point: in id order whatever order the
// rectangles came in, the wide ones kept aside among them, and what the test refuses skipped.
#include "objects/CellGrid.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct Placed {
    int id;
    CRect rect;
};

// Ids 7, 2 and 5 on one spot, in that order; 4 over many cells; 9 elsewhere.
std::vector<Placed> Crowd()
{
    return {{7, {0, 0, 16, 16}},          {2, {0, 0, 16, 16}}, {5, {4, 4, 20, 20}},
            {4, {-9000, -9000, 9000, 9000}}, {9, {500, 500, 516, 516}}};
}

TEST(CellGridTest, TheFirstIdAfterComesInIdOrderWithTheWideOnesAmongThem)
{
    CCellGrid grid;
    for (const Placed& placed : Crowd())
        grid.Insert(placed.id, placed.rect);
    const auto all = [](int) { return true; };
    struct Case {
        int after;
        std::set<int> refused;
        int first;
    };
    const Case cases[] = {
        {-1, {}, 2}, {2, {}, 4}, {4, {}, 5}, {5, {}, 7}, {7, {}, -1}, {-1, {2, 4}, 5}, {-1, {2, 4, 5, 7}, -1},
    };
    for (const Case& c : cases) {
        const int first = grid.FirstAfter({8, 8}, c.after, [&](int id) { return !c.refused.contains(id); });
        EXPECT_EQ(first, c.first) << "after " << c.after;
    }
    EXPECT_EQ(grid.FirstAfter({508, 508}, 4, all), 9) << "the wide one stands before";
}

// The greatest id the test takes among those met, over the cells an area spans, the wide ones
// and, for an area over more cells than are filled, every filled cell; only those read are asked.
TEST(CellGridTest, TheLastIdInAnAreaIsTheGreatestTheTestTakes)
{
    CCellGrid grid;
    for (const Placed& placed : Crowd())
        grid.Insert(placed.id, placed.rect);
    struct Case {
        RECT area;
        std::set<int> refused;
        int last;
        // Below the answer in a crowded cell, left unasked.
        std::set<int> unasked;
    };
    const Case cases[] = {
        {{8, 8, 9, 9}, {}, 7, {2, 5}},
        {{8, 8, 9, 9}, {7}, 5, {2}},
        {{8, 8, 9, 9}, {7, 5, 4}, 2, {}},
        {{8, 8, 9, 9}, {7, 5, 4, 2}, -1, {}},
        {{508, 508, 509, 509}, {}, 9, {}},
        {{508, 508, 509, 509}, {9}, 4, {}},
        {{60, 60, 70, 70}, {4}, 7, {2, 5}},
        {{200, 200, 201, 201}, {4}, -1, {}},
        {{-100000, -100000, 100000, 100000}, {}, 9, {}},
        {{-100000, -100000, 100000, 100000}, {9, 4}, 7, {2, 5}},
    };
    for (const Case& c : cases) {
        std::set<int> asked;
        const int last = grid.LastIn(c.area, [&](int id) {
            asked.insert(id);
            return !c.refused.contains(id);
        });
        EXPECT_EQ(last, c.last) << "in " << c.area.left << "," << c.area.top;
        for (int id : c.unasked)
            EXPECT_FALSE(asked.contains(id)) << id << " in " << c.area.left << "," << c.area.top;
    }
}

TEST(CellGridTest, AnIdTakenOutAndPutBackElsewhereKeepsItsPlaceInTheOrder)
{
    CCellGrid grid;
    for (const Placed& placed : Crowd())
        grid.Insert(placed.id, placed.rect);
    grid.Remove(2, {0, 0, 16, 16});
    grid.Remove(4, {-9000, -9000, 9000, 9000});
    grid.Insert(2, {4, 4, 20, 20});
    const auto all = [](int) { return true; };
    EXPECT_EQ(grid.FirstAfter({8, 8}, -1, all), 2);
    EXPECT_EQ(grid.FirstAfter({8, 8}, 2, all), 5);
    EXPECT_EQ(grid.FirstAfter({508, 508}, -1, all), 9);
    std::vector<int> visited;
    grid.Visit(RECT{0, 0, 1, 1}, [&](int id) { visited.push_back(id); });
    EXPECT_EQ(visited, (std::vector<int>{2, 5, 7}));
}

} // namespace
