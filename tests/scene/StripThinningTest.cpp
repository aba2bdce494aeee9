/*
 * Builds strips of paired edge points along test paths, thins a copy of each with thinStrip and
 * compares it with the original. Even indices form one edge of a strip and odd indices the other,
 * and the deviation check relies on that order. One test bounds the pairs kept on various paths;
 * the other passes input that must come back unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "scene/StripThinning.h"

namespace zeltrix {
namespace {

using engine::Vec2;

// A band of half-width 1.5 along a path: a pair of points a step apart along it.
std::vector<Vec2> band(int pairs, const std::function<Vec2(int)>& at) {
    std::vector<Vec2> strip;
    for (int i = 0; i < pairs; ++i) {
        const Vec2 p = at(i);
        // The direction spans both neighbours, or just the next point at i = 0, so the path is
        // also asked for at(pairs). The two points must differ, since their distance divides
        // below: at the turn of the there-and-back path they are (298, 0) and (298, 0.05).
        const Vec2 q = at(i + 1) - at(i == 0 ? 0 : i - 1);
        const float length = std::sqrt(q.x * q.x + q.y * q.y);
        const Vec2 normal(-q.y / length * 1.5f, q.x / length * 1.5f);
        strip.push_back(p + normal);
        strip.push_back(p - normal);
    }
    return strip;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t =
        std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    const Vec2 d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// The farthest any point of the original strip lies from the thinned strip's edge on its side.
float worstDeviation(const std::vector<Vec2>& original, const std::vector<Vec2>& thinned) {
    float worst = 0.0f;
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t i = side; i < original.size(); i += 2) {
            // With fewer than two thinned pairs there is no segment to measure, so this value
            // stands and fails the tolerance check.
            float nearest = 1e9f;
            for (std::size_t j = side; j + 2 < thinned.size(); j += 2) {
                nearest = std::min(nearest, distanceToSegment(original[i], thinned[j], thinned[j + 2]));
            }
            worst = std::max(worst, nearest);
        }
    }
    return worst;
}

TEST(StripThinningTest, KeepsEveryEdgeWithinTheToleranceAndDropsWhatRunsStraight) {
    struct Case {
        const char* name;
        std::function<Vec2(int)> path;
        std::size_t mostPairsKept;
        std::size_t fewestPairsKept;
    };
    // On the arc a chord over 4 steps bulges 100 * (1 - cos 0.04) = 0.08 and over 5 steps 0.125,
    // so tolerance 0.1 suggests about 300 / 4 = 75 pairs, under the limit of 80.
    const Case cases[] = {
        {"straight", [](int i) { return Vec2(2.0f * i, 10.0f); }, 2, 2},
        {"slow arc", [](int i) { return Vec2(100.0f * std::cos(0.02f * i), 100.0f * std::sin(0.02f * i)); },
         80, 10},
        {"winding", [](int i) { return Vec2(2.0f * i, 20.0f * std::sin(0.05f * i)); }, 150, 10},
        {"zigzag", [](int i) { return Vec2(2.0f * i, (i % 2) * 3.0f); }, 300, 300},
        // Out and back along one line: the turn must stay.
        {"there and back",
         [](int i) { return Vec2(i < 150 ? 2.0f * i : 2.0f * (300 - i), i < 150 ? 0.0f : 0.05f); }, 300, 3},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> original = band(300, c.path);
        std::vector<Vec2> thinned = original;
        thinStrip(thinned, 0.1f);
        const std::size_t pairs = thinned.size() / 2;
        EXPECT_LE(pairs, c.mostPairsKept) << c.name;
        EXPECT_GE(pairs, c.fewestPairsKept) << c.name;
        EXPECT_LE(worstDeviation(original, thinned), 0.1f + 1e-4f) << c.name;
        EXPECT_EQ(thinned.front(), original.front()) << c.name;
        EXPECT_EQ(thinned.back(), original.back()) << c.name;
    }
}

TEST(StripThinningTest, ShortOddOrUntolerantStripsStayAsTheyAre) {
    const std::vector<Vec2> twoPairs{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const std::vector<Vec2> odd{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}};
    // The middle pair lies exactly on the line, so only the zero tolerance keeps it.
    const std::vector<Vec2> straight{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (const auto& [strip, tolerance] : {std::pair{twoPairs, 0.1f}, {odd, 0.1f}, {straight, 0.0f}}) {
        std::vector<Vec2> thinned = strip;
        thinStrip(thinned, tolerance);
        EXPECT_EQ(thinned, strip);
    }
}

}  // namespace
}  // namespace zeltrix
