/*
 * Checks coverageBoxes against a reference that counts sample points. Each case hands a shape and
 * a clip to the function, spreads the returned boxes into a map from pixel to coverage, and
 * compares that map with sampledCoverage over a fixed window. The map also exposes overlaps,
 * because a pixel can be entered once only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "scene/CoverageBoxes.h"

namespace zeltrix {
namespace {

// The share of a pixel the union covers, from a grid of 64 x 64 samples.
double sampledCoverage(const std::vector<PixelArea>& shape, const PixelArea& clip, int x, int y) {
    constexpr int kSamples = 64;
    int inside = 0;
    for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
            // Samples sit at the centres of the grid cells. A strip from 4.25 to 4.75 holds
            // columns 16 to 47, so 32 of 64, and its share is 0.5.
            const float px = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kSamples;
            const float py = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kSamples;
            const auto contains = [&](const PixelArea& a) {
                return px >= a.x0 && px < a.x1 && py >= a.y0 && py < a.y1;
            };
            inside += contains(clip) && std::any_of(shape.begin(), shape.end(), contains) ? 1 : 0;
        }
    }
    return static_cast<double>(inside) / (kSamples * kSamples);
}

TEST(CoverageBoxesTest, EveryPixelOnceWithTheShareTheUnionCoversOfIt) {
    struct Case {
        const char* name;
        std::vector<PixelArea> shape;
        PixelArea clip;
        // An upper bound, not an exact count. The area 2.25 to 6.75 by 3.5 to 5 needs part, whole
        // and part columns times a half and a whole row: 3 x 2 = 6.
        std::size_t mostBoxes;
    };
    const PixelArea wide{-100.0f, -100.0f, 100.0f, 100.0f};
    const Case cases[] = {
        {"on whole pixels", {{2.0f, 3.0f, 6.0f, 5.0f}}, wide, 1},
        {"edges between pixels", {{2.25f, 3.5f, 6.75f, 5.0f}}, wide, 6},
        {"thinner than a pixel", {{4.25f, 0.0f, 4.75f, 8.0f}}, wide, 1},
        {"a cross whose arms overlap", {{-3.2f, -0.6f, 3.2f, 0.6f}, {-0.6f, -3.2f, 0.6f, 3.2f}}, wide, 17},
        {"clipped by the field's edge", {{-0.25f, 0.0f, 0.25f, 10.0f}}, {0.0f, 0.0f, 20.0f, 20.0f}, 1},
        {"wholly outside the clip", {{30.0f, 0.0f, 31.0f, 10.0f}}, {0.0f, 0.0f, 20.0f, 20.0f}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<CoverageBox> boxes = coverageBoxes(c.shape, c.clip);
        EXPECT_LE(boxes.size(), c.mostBoxes) << c.name;
        std::map<std::pair<int, int>, float> drawn;
        for (const CoverageBox& b : boxes) {
            EXPECT_GT(b.coverage, 0.0f) << c.name;
            for (int y = b.y0; y < b.y1; ++y) {
                for (int x = b.x0; x < b.x1; ++x) {
                    EXPECT_TRUE(drawn.emplace(std::pair(x, y), b.coverage).second)
                        << c.name << ": pixel " << x << "," << y << " in two boxes";
                }
            }
        }
        for (int y = -8; y < 12; ++y) {
            for (int x = -8; x < 12; ++x) {
                const auto it = drawn.find({x, y});
                const double have = it == drawn.end() ? 0.0 : it->second;
                // Pixels without a box count as 0, so a missing box fails as well. The tolerance
                // equals two of the 64 sample columns.
                EXPECT_NEAR(have, sampledCoverage(c.shape, c.clip, x, y), 1.0 / 32)
                    << c.name << ": pixel " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace zeltrix
