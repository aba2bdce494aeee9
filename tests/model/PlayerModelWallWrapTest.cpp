#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "MatchTestSupport.h"
#include "model/Constants.h"
#include "model/FloatComparison.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"

namespace zeltrix::test {
namespace {

using engine::Vec2;

class PlayerModelWallWrapTest : public MatchTest {
protected:
    struct Field {
        Vec2 ll = Constants::fieldLowerLeft();
        Vec2 ur = Constants::fieldUpperRight();
    };

    // Whether p lies on one of the four wall lines within the walls' extent, as the
    // opposite-side section creator needs it (tolerance of the float comparisons).
    static bool onAWall(Vec2 p, const Field& f) {
        const bool inX = floatLessEqual(f.ll.x, p.x) && floatLessEqual(p.x, f.ur.x);
        const bool inY = floatLessEqual(f.ll.y, p.y) && floatLessEqual(p.y, f.ur.y);
        return ((floatEqual(p.y, f.ll.y) || floatEqual(p.y, f.ur.y)) && inX) ||
               ((floatEqual(p.x, f.ll.x) || floatEqual(p.x, f.ur.x)) && inY);
    }

    // Wraps a head from `end` to `tip` and checks where it re-enters. Returns false when
    // the head touches no wall (nothing to check).
    bool checkWrap(Vec2 tip, Vec2 end, bool invincible, const std::string& what) {
        const Field f;
        const Vec2 d = (tip - end).normalized();
        auto player = playingPlayer(PLAYER_ONE, curveThrough({end - d * 2.0f, end, tip}));
        const auto& walls = Constants::fieldBoundaries();
        if (!player->isHittingSetOfSections(walls)) {
            return false;
        }
        invincible ? player->enableInvincible() : player->enableBreakingThroughWalls();

        const Vec2 hit = player->calculateHitPointForBoundaries(walls);
        EXPECT_TRUE(onAWall(hit, f)) << what << " hit " << hit.x << ", " << hit.y;
        EXPECT_FALSE(player->isHittingFieldSide(walls)) << what;

        const auto& sections = player->getCurve().getSections();
        EXPECT_EQ(sections.size(), 4u) << what;
        const Vec2 entry = sections.front()->end();
        EXPECT_FALSE(entry == Vec2::zero()) << what;
        // 1.9 inside the wall opposite the crossed one, at the crossing's place along it.
        if (floatEqual(hit.y, f.ll.y) || floatEqual(hit.y, f.ur.y)) {
            EXPECT_EQ(entry.x, hit.x) << what;
            EXPECT_FLOAT_EQ(entry.y, floatEqual(hit.y, f.ll.y) ? f.ur.y - 1.9f : f.ll.y + 1.9f) << what;
        } else {
            EXPECT_EQ(entry.y, hit.y) << what;
            EXPECT_FLOAT_EQ(entry.x, floatEqual(hit.x, f.ur.x) ? f.ll.x + 1.9f : f.ur.x - 1.9f) << what;
        }
        EXPECT_TRUE(recorder_->events.empty()) << what;
        return true;
    }
};

// Heads crossing each wall at random positions along it (corners included) and random
// angles, touching it from just inside to a little beyond.
TEST_F(PlayerModelWallWrapTest, EveryCrossingOfEveryWallReentersAtTheOppositeSideNeverAtTheOrigin) {
    const Field f;
    const float w = f.ur.x - f.ll.x, h = f.ur.y - f.ll.y;
    struct Wall {
        Vec2 from;
        Vec2 along;    // unit vector along the wall
        Vec2 outward;  // unit normal pointing out of the field
        float length;
    };
    const Wall walls[] = {
        {f.ll, {1, 0}, {0, -1}, w},
        {{f.ur.x, f.ll.y}, {0, 1}, {1, 0}, h},
        {{f.ll.x, f.ur.y}, {1, 0}, {0, 1}, w},
        {f.ll, {0, 1}, {-1, 0}, h},
    };
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float maxAngle = 1.53f;  // about 88 degrees off the outward normal

    int checked = 0;
    int naiveMisses = 0;
    for (int k = 0; k < 4; ++k) {
        const Wall& wall = walls[k];
        for (int i = 0; i < 1500; ++i) {
            // A fifth of the crossings within 4 units of a corner.
            const float s = i % 5 == 0
                                ? (unit(rng) < 0.5f ? 4.0f * unit(rng) : wall.length - 4.0f * unit(rng))
                                : wall.length * unit(rng);
            const float depth = -1.8f + 3.0f * unit(rng);
            const Vec2 tip = wall.from + wall.along * s + wall.outward * depth;
            const float angle = maxAngle * (2.0f * unit(rng) - 1.0f);
            const Vec2 dir = wall.outward * std::cos(angle) + wall.along * std::sin(angle);
            const Vec2 end = tip - dir * (0.05f + 2.55f * unit(rng));

            const std::string what = "wall " + std::to_string(k) + " case " + std::to_string(i);
            if (checkWrap(tip, end, i % 2 == 1, what)) {
                ++checked;
                const Section head(tip, end, Section::SOLID);
                for (const auto& candidate : Constants::fieldBoundaries()) {
                    if (head.intersectingWithSection(*candidate)) {
                        const Vec2 naive = Vec2::lineIntersection(head.start(), head.end(),
                                                                  candidate->start(), candidate->end());
                        naiveMisses += onAWall(naive, f) ? 0 : 1;
                        break;
                    }
                }
            }
            if (HasFailure()) {
                return;
            }
        }
    }
    EXPECT_GT(checked, 4000);
    // The sample does contain crossings whose single-precision intersection misses the wall.
    EXPECT_GT(naiveMisses, 0);
}

TEST_F(PlayerModelWallWrapTest, AHeadParallelToTheWallOrOfZeroLengthStillReentersOnTheCrossedWall) {
    const Field f;
    struct Case {
        const char* name;
        Vec2 tip;
        Vec2 end;
    };
    const Case cases[] = {
        {"zero length at the bottom", {200, f.ll.y + 0.05f}, {200, f.ll.y + 0.05f}},
        {"parallel along the bottom", {200, f.ll.y + 1.0f}, {198, f.ll.y + 1.0f}},
        {"parallel along the right", {f.ur.x - 1.0f, 150}, {f.ur.x - 1.0f, 148}},
        {"zero length in the upper left corner",
         {f.ll.x + 0.05f, f.ur.y - 0.05f},
         {f.ll.x + 0.05f, f.ur.y - 0.05f}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(checkWrap(c.tip, c.end, false, c.name)) << c.name;
    }
}

// Heads that roam with open walls (or invincible) for a minute of play each, steered at
// random: every wrap keeps the tip in the field, never at the fallback origin.
TEST_F(PlayerModelWallWrapTest, RoamingHeadsWrapThroughTheWallsFrameByFrame) {
    const Field f;
    RandomSeed::seedWith(99);
    std::mt19937 rng(7);
    int wraps = 0;
    for (int n = 0; n < 16; ++n) {
        auto player =
            boost::make_shared<PlayerModel>(PlayerNumber(n % 4), 36.0f, 6.0f + static_cast<float>(n % 5));
        player->resetPlayer(
            {f.ll.x + 20.0f + 25.0f * static_cast<float>(n), f.ll.y + 30.0f + 10.0f * static_cast<float>(n)});
        n % 2 == 0 ? player->enableBreakingThroughWalls() : player->enableInvincible();
        for (int frame = 0; frame < 3600; ++frame) {
            if (frame % 40 == 0) {
                player->changeMoveDirectionTo(Direction(rng() % 3));
            }
            player->update(1.0f / 60.0f);
            wraps += player->isHittingSetOfSections(Constants::fieldBoundaries()) ? 1 : 0;
            ASSERT_FALSE(player->isHittingFieldSide(Constants::fieldBoundaries()));
            const Vec2 tip = player->getCurve().getHead().start();
            ASSERT_GE(tip.x, f.ll.x - 2.0f) << "player " << n << " frame " << frame;
            ASSERT_LE(tip.x, f.ur.x + 2.0f) << "player " << n << " frame " << frame;
            ASSERT_GE(tip.y, f.ll.y - 2.0f) << "player " << n << " frame " << frame;
            ASSERT_LE(tip.y, f.ur.y + 2.0f) << "player " << n << " frame " << frame;
        }
    }
    EXPECT_GT(wraps, 100);
    EXPECT_TRUE(recorder_->events.empty());
}

}  // namespace
}  // namespace zeltrix::test
