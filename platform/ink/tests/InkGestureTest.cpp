/*
 * Checks RecognizeInkGesture against made-up pen paths. Straight runs build zigzags and chevrons,
 * a stretched cycloid builds loops, and arcs build half circles. A table pairs each shape with the
 * gesture it must give and requires Strong confidence whenever a gesture is found. A second test
 * blows one zigzag up 26 times to show that the second argument is a size the shape must reach.
 */
#include "platform/ink/InkGesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using G = InkApplicationGesture;

// The corners joined by straight runs of 20 steps, as a drag delivers them.
std::vector<POINT> Through(const std::vector<POINT>& corners)
{
    // Integer division makes the steps uneven. Example: {0, 0} to {100, 10} first gives (5, 0),
    // since 10 * 1 / 20 is 0.
    std::vector<POINT> points{corners.front()};
    for (size_t i = 1; i < corners.size(); ++i)
        for (int k = 1; k <= 20; ++k)
            points.push_back({corners[i - 1].x + (corners[i].x - corners[i - 1].x) * k / 20,
                              corners[i - 1].y + (corners[i].y - corners[i - 1].y) * k / 20});
    return points;
}

// Loops along a line (a stretched cycloid): `turns` loops, each 80 high, moving on by `advance`.
std::vector<POINT> Loops(double turns, double advance)
{
    std::vector<POINT> points;
    for (int i = 0; i <= 200; ++i) {
        // Samples t from 0 to 2π·turns over 201 points.
        const double t = 2 * std::numbers::pi * turns * i / 200;
        // x = advance·t − 40·sin t and y = 40 − 40·cos t, so y runs from 0 to 80. With advance 0
        // the loops lie on one circle of radius 40.
        points.push_back({static_cast<LONG>(std::lround(advance * t - 40 * std::sin(t))),
                          static_cast<LONG>(std::lround(40 - 40 * std::cos(t)))});
    }
    return points;
}

// Half a circle of radius 50 about (50, 50), from angle `from` to `to` in degrees (y downwards,
// so 180 to 0 runs over the top from left to right).
std::vector<POINT> Arc(double from, double to)
{
    std::vector<POINT> points;
    for (int i = 0; i <= 60; ++i) {
        // Converts to radians. y = 50 − 50·sin puts 90° at the top: Arc(180, 0) runs (0, 50), (50,
        // 0), (100, 50).
        const double a = (from + (to - from) * i / 60) * std::numbers::pi / 180;
        points.push_back({static_cast<LONG>(std::lround(50 + 50 * std::cos(a))),
                          static_cast<LONG>(std::lround(50 - 50 * std::sin(a)))});
    }
    return points;
}

TEST(InkGestureTest, ShapesTable)
{
    struct Case {
        const char* name;
        std::vector<POINT> points;
        G gesture;
    };
    // Among the edge cases, one circle in place reads as nothing while two read as DoubleCircle,
    // and a bowl with square corners reads as a chevron.
    const Case cases[] = {
        {"zigzag across", Through({{0, 0}, {100, 10}, {0, 20}, {100, 30}, {0, 40}}), G::Scratchout},
        {"zigzag down", Through({{0, 0}, {10, 100}, {20, 0}, {30, 100}, {40, 0}, {50, 100}}), G::Scratchout},
        {"one loop", Loops(1, 10), G::Curlicue},
        {"two loops", Loops(2, 10), G::DoubleCurlicue},
        {"twice round in place", Loops(2, 0), G::DoubleCircle},
        {"once round in place", Loops(1, 0), G::NoGesture},
        {"chevron up", Through({{0, 100}, {50, 0}, {100, 100}}), G::ChevronUp},
        {"chevron down", Through({{0, 0}, {50, 100}, {100, 0}}), G::ChevronDown},
        {"up and back down", Through({{0, 100}, {5, 0}, {10, 100}}), G::UpDown},
        {"down and back up", Through({{0, 0}, {5, 100}, {10, 0}}), G::DownUp},
        {"left and back right", Through({{100, 0}, {0, 5}, {100, 10}}), G::LeftRight},
        {"right and back left", Through({{0, 0}, {100, 5}, {0, 10}}), G::RightLeft},
        {"an arch drawn left to right", Arc(180, 0), G::SemicircleRight},
        {"an arch drawn right to left", Arc(0, 180), G::SemicircleLeft},
        {"a bowl drawn left to right", Arc(180, 360), G::SemicircleRight},
        {"a quarter circle", Arc(180, 90), G::NoGesture},
        {"a bowl with square corners", Through({{0, 0}, {0, 100}, {100, 100}, {100, 0}}), G::ChevronDown},
        {"a straight stroke", Through({{0, 0}, {200, 30}}), G::NoGesture},
        {"a corner", Through({{0, 0}, {0, 100}, {100, 100}}), G::NoGesture},
        {"a wide zigzag back once", Through({{0, 0}, {100, 60}, {0, 120}}), G::NoGesture},
        {"two corners", Through({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), G::NoGesture},
        {"a scribble below the smallest size", Through({{0, 0}, {5, 1}, {0, 2}, {5, 3}, {0, 4}}), G::NoGesture},
        {"one point", {{10, 10}}, G::NoGesture},
        {"a dot", {{10, 10}, {10, 10}, {10, 10}, {10, 10}}, G::NoGesture},
    };
    for (const Case& c : cases) {
        const InkGesture gesture = RecognizeInkGesture(c.points, 20);
        // Cast to int so a failure prints the gesture numbers.
        EXPECT_EQ(static_cast<int>(gesture.Id), static_cast<int>(c.gesture)) << c.name;
        if (gesture.Id != G::NoGesture) {
            // Confidence is checked only when a gesture was found.
            EXPECT_EQ(gesture.Confidence, InkRecognitionConfidence::Strong) << c.name;
        }
    }
}

TEST(InkGestureTest, TheSameShapeIsReadAtAnySize)
{
    std::vector<POINT> large;
    // Multiplying by 26 makes the 100 by 40 zigzag 2600 by 1040.
    for (const POINT& p : Through({{0, 0}, {100, 10}, {0, 20}, {100, 30}, {0, 40}}))
        large.push_back({p.x * 26, p.y * 26});
    // The size is 20 * 26 = 520, in proportion with the shape.
    EXPECT_EQ(RecognizeInkGesture(large, 20 * 26).Id, G::Scratchout);
    // 3000 is more than the shape's 2600-unit extent.
    EXPECT_EQ(RecognizeInkGesture(large, 3000).Id, G::NoGesture) << "smaller than asked";
}

} // namespace
