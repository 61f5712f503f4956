/*
 * Tests for the line router, which joins two points on a page with a path of horizontal and
 * vertical legs around boxes. Each test fills a RouteTestView with a page extent and boxes, calls
 * PrepareArea, then calls Route and checks the result through PathPoints. Route's points run from
 * the end back to the start. When no search is tried, or the search fails, the result is a plain
 * bend, a path of at most four points. The last test drives the router's open list,
 * CRouteOpenList, directly.
 */
#include "objects/kinds/tests/LineRouterTestKit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// Sums the Manhattan length of each leg, |dx| + |dy|, so a path of zero or one point has length 0.
int Length(const std::vector<POINT>& points)
{
    int length = 0;
    for (size_t k = 1; k < points.size(); ++k)
        length += std::abs(points[k].x - points[k - 1].x) + std::abs(points[k].y - points[k - 1].y);
    return length;
}

// One table row for PathsWithoutSearch: the page size, the boxes added in order, the offset passed
// to Route, both ends with the side value given for each, and the expected points listed from the
// end back to the start.
struct RouteCase {
    const char* name;
    SIZE page;
    std::vector<RECT> boxes;
    int offset;
    POINT start;
    int startSide;
    POINT end;
    int endSide;
    std::vector<POINT> path;
};

// Box A (100, 100)-(160, 140) holds the start on its right edge.
TEST(LineRouterRoute, PathsWithoutSearch)
{
    const RECT a { 100, 100, 160, 140 };
    // In the first row the middle leg sits at x 230, halfway between 160 and 300; an offset of 5
    // moves it to 235. In the blocked-start row it sits at (160 + 400) / 2 = 280. With a box in
    // the way, or with the end enclosed, the bend sits at 290, 10 short of the end's x of 300.
    const RouteCase cases[] = {
        { "one free bend, its middle leg centred", { 600, 400 }, { a, { 300, 200, 360, 240 } }, 0,
          { 160, 120 }, 5, { 300, 220 }, 7, { { 300, 220 }, { 230, 220 }, { 230, 120 }, { 160, 120 } } },
        { "an offset moves the middle leg, the end legs stay straight", { 600, 400 },
          { a, { 300, 200, 360, 240 } }, 5, { 160, 120 }, 5, { 300, 220 }, 7,
          { { 300, 220 }, { 235, 220 }, { 235, 120 }, { 160, 120 } } },
        { "a box in the middle keeps the bend at the end", { 600, 400 },
          { a, { 300, 200, 360, 240 }, { 220, 150, 240, 170 } }, 0, { 160, 120 }, 5, { 300, 220 }, 7,
          { { 300, 220 }, { 290, 220 }, { 290, 120 }, { 160, 120 } } },
        { "ends too far apart for a search take the bend across a box", { 2200, 400 },
          { a, { 1800, 200, 1860, 240 }, { 900, 60, 960, 300 } }, 0, { 160, 120 }, 5, { 1800, 220 }, 7,
          { { 1800, 220 }, { 980, 220 }, { 980, 120 }, { 160, 120 } } },
        { "a blocked start cell takes the bend", { 600, 400 },
          { a, { 175, 100, 200, 140 }, { 400, 200, 460, 240 } }, 0, { 160, 120 }, 5, { 400, 220 }, 7,
          { { 400, 220 }, { 280, 220 }, { 280, 120 }, { 160, 120 } } },
        { "an end outside the page is joined by a plain bend", { 600, 400 }, { a }, 5, { 160, 120 }, 5,
          { 700, 100 }, -1, { { 700, 100 }, { 700, 120 }, { 160, 120 } } },
        { "ends on one line", { 600, 400 }, { a, { 300, 100, 360, 140 } }, 3, { 160, 120 }, 5, { 300, 120 }, 7,
          { { 300, 120 }, { 160, 120 } } },
    };
    for (const RouteCase& c : cases) {
        RouteTestView view;
        view.extent = c.page;
        for (const RECT& box : c.boxes)
            view.AddBox(box);
        CLineRouter router;
        router.PrepareArea(view);
        // Route returns its points followed by one terminating entry; the two checks below require
        // that entry to be (-1, -1) and to be the only entry that PathPoints leaves out.
        auto path = router.Route(c.offset, c.start.x, c.start.y, c.startSide, c.end.x, c.end.y, c.endSide);
        std::vector<POINT> points = PathPoints(path);
        EXPECT_EQ(points, c.path) << c.name;
        ASSERT_EQ(path.size(), points.size() + 1) << c.name;
        EXPECT_EQ(path.back(), (POINT { -1, -1 })) << c.name;
    }
}

TEST(LineRouterRoute, AnEnclosedEndTakesTheBend)
{
    RouteTestView view;
    view.extent = { 600, 400 };
    view.AddBox({ 100, 100, 160, 140 });
    view.AddBox({ 300, 200, 360, 240 });
    // Four walls form a closed ring, 260..400 by 160..280, around box B, so no way exists from A
    // to B. The result is the same bend at 290 that the blocked rows give.
    for (const RECT& wall : { RECT { 260, 160, 400, 170 }, RECT { 260, 270, 400, 280 }, RECT { 260, 160, 270, 280 },
                              RECT { 390, 160, 400, 280 } })
        view.AddBox(wall);
    CLineRouter router;
    router.PrepareArea(view);
    EXPECT_EQ(PathPoints(router.Route(0, 160, 120, 5, 300, 220, 7)),
              (std::vector<POINT> { { 300, 220 }, { 290, 220 }, { 290, 120 }, { 160, 120 } }));
}

TEST(LineRouterRoute, ARouterThatWasNeverPreparedJoinsTheEndsByABend)
{
    CLineRouter router;
    // Without PrepareArea the router still answers: from the end (50, 60) it goes up to the
    // start's y, then left to (10, 10).
    EXPECT_EQ(PathPoints(router.Route(0, 10, 10, -1, 50, 60, -1)),
              (std::vector<POINT> { { 50, 60 }, { 50, 10 }, { 10, 10 } }));
}

// A box C stands between A's right edge and B's left edge on the same line.
TEST(LineRouterRoute, ABoxBetweenTheEndsIsGoneAround)
{
    // C spans y 60..180, so it cuts the straight line at y 120 that the two ends share.
    const RECT c { 250, 60, 310, 180 };
    RouteTestView view;
    view.extent = { 600, 400 };
    view.AddBox({ 100, 100, 160, 140 });
    view.AddBox({ 400, 100, 460, 140 });
    view.AddBox(c);
    CLineRouter router;
    router.PrepareArea(view);
    std::vector<POINT> points = PathPoints(router.Route(0, 160, 120, 5, 400, 120, 7));
    // Six points: the end, a step 10 short of B at x 390, two corners that pass 10 clear of C
    // above (y 50) or below (y 190), a return to y 120, and the start.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[1], (POINT { 390, 120 }));
    EXPECT_TRUE(points[2].y == 50 || points[2].y == 190) << points[2].y;
    EXPECT_EQ(points[3].y, points[2].y);
    // 380 = the 240 run from x 160 to 400 plus 70 out from y 120 and 70 back, whichever side C is
    // passed on.
    EXPECT_EQ(Length(points), 380);
    for (size_t k = 1; k < points.size(); ++k)
        EXPECT_FALSE(Crosses(points[k - 1], points[k], c)) << k;
}

// Two equally short corridors join the ends: one bends twice, the other three times and is
// the one the search walks first. Once the end is reached, cells that rank no better than it
// are dropped, so the first way found stands.
TEST(LineRouterRoute, OnceTheEndIsReachedTheFirstOfEquallyShortPathsStands)
{
    RouteTestView view;
    view.extent = { 150, 190 };
    // Each 'o' marks a wall cell. The ring and the bar of walls split the page into the two
    // corridors named in the comment above.
    view.AddWallsAround({
        "................",
        "................",
        "................",
        "................",
        "................",
        ".....ooooooo....",
        ".....o.....o....",
        ".....o.....o....",
        ".....oooo..o....",
        "........o..o....",
        "........o..o....",
        "........o..o....",
        "........o..o....",
        "........o..o....",
        "........ooooooo.",
        "................",
        "................",
        "................",
        "................",
        "................",
    });
    CLineRouter router;
    router.PrepareArea(view);
    // The expected path is the one with three bends; it was walked first, and the two-bend path of
    // equal length was dropped.
    EXPECT_EQ(PathPoints(router.Route(0, 50, 40, -1, 140, 150, -1)),
              (std::vector<POINT> { { 140, 150 }, { 140, 140 }, { 80, 140 }, { 80, 80 }, { 50, 80 }, { 50, 40 } }));
}

} // namespace

namespace {

// On a page of 20000 x 20000 units an end that cannot be reached would have the search
// flood four million grid points; it gives up long before and takes the bend.
TEST(LineRouterRoute, AnUnreachableEndOnAHugePageStillGetsItsBend)
{
    RouteTestView view;
    view.extent = { 20000, 20000 };
    // This is the geometry of AnEnclosedEndTakesTheBend, moved by 10000 in x and y, so the same
    // bend at x 10290 is expected.
    view.AddBox({ 10100, 10100, 10160, 10140 });
    view.AddBox({ 10300, 10200, 10360, 10240 });
    for (const RECT& wall : { RECT { 10260, 10160, 10400, 10170 }, RECT { 10260, 10270, 10400, 10280 },
                              RECT { 10260, 10160, 10270, 10280 }, RECT { 10390, 10160, 10400, 10280 } })
        view.AddBox(wall);
    CLineRouter router;
    router.PrepareArea(view);
    EXPECT_EQ(PathPoints(router.Route(0, 10160, 10120, 5, 10300, 10220, 7)),
              (std::vector<POINT> { { 10300, 10220 }, { 10290, 10220 }, { 10290, 10120 }, { 10160, 10120 } }));
}

} // namespace

namespace {

// Boxes, ends and grids from a damaged page may hold any value; the sanitizers watch every sum.
TEST(LineRouterRoute, ExtremeCoordinatesAndGridsStillGiveAPath)
{
    // Each value is used as a coordinate, a margin, an offset and a grid step, so sums in the
    // router can reach both ends of the int range. The box {a, b, b, a} may have its edges in
    // reverse order.
    const int values[] = { INT_MIN, -1, 7, INT_MAX - 5 };
    for (int a : values) {
        for (int b : values) {
            RouteTestView view;
            view.extent = { 600, 400 };
            view.AddBox({ a, b, b, a });
            view.AddBox({ 100, 100, 160, 140 });
            view.margins = { a, 0, b, 0 };
            CLineRouter router;
            router.PrepareArea(view);
            // The only rule checked is that every call yields at least two points.
            EXPECT_GE(PathPoints(router.Route(3, a, b, 5, 160, 120, 7)).size(), 2u);
            EXPECT_GE(PathPoints(router.Route(a, 160, 120, 8, b, a, 8)).size(), 2u);
            // PrepareArea is called again after each change to the view, so every Route call below
            // sees the new setting for attach or the grid.
            view.attach = TRUE;
            router.PrepareArea(view);
            EXPECT_GE(PathPoints(router.Route(b, a, b, 5, 160, 120, 7)).size(), 2u);
            view.attach = FALSE;
            view.gridX = a;
            view.gridY = b;
            router.PrepareArea(view);
            EXPECT_GE(PathPoints(router.Route(3, a, b, 5, 160, 120, 7)).size(), 2u);
        }
    }
}

} // namespace

namespace {

// The end goes into the queue like any cell; when it lands before an entry, it and every
// entry behind it leave the queue.
TEST(LineRouterRoute, TheEndDropsEveryCellThatRanksNoBetter)
{
    // Each cell's x holds its f and its y is 0; the end gets y 1. Reading x back as the queue
    // empties shows which entries were left and in what order.
    const struct {
        const char* name;
        std::vector<int> queued;
        int endF;
        std::vector<int> left;
    } cases[] = {
        {"equal and greater f go, the end too", {3, 5, 5, 7}, 5, {3}},
        {"only better cells: the end is queued last", {3, 4}, 5, {3, 4, 5}},
        {"an empty queue takes the end", {}, 5, {5}},
        {"nothing better: the queue empties", {6, 9}, 5, {}},
    };
    for (const auto& c : cases) {
        CRouteOpenList open;
        for (int f : c.queued)
            open.Insert({f, 0}, f);
        open.InsertEnd({c.endF, 1}, c.endF);
        std::vector<int> left;
        while (!open.IsEmpty())
            left.push_back(open.RemoveHead().x);
        EXPECT_EQ(left, c.left) << c.name;
    }
}

} // namespace
