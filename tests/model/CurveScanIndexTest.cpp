#include <gtest/gtest.h>

#include <random>

#include "MatchTestSupport.h"
#include "model/Constants.h"
#include "model/CurveScanIndex.h"
#include "model/RandomSeed.h"

namespace zeltrix::test {
namespace {

using engine::Vec2;

// The scans as the rules state them: every section, head to tail.
bool plainWasHitByOtherPlayer(const Curve& own, PlayerModel& other, std::size_t& holes) {
    if (own.isEmpty() || other.getCurve().isEmpty()) {
        return false;
    }
    const Section& head = other.getCurve().getHead();
    for (const auto& section : own.getSections()) {
        if (other.isInvincible()) {
            return false;
        }
        if (section->type() == Section::HOLE && head.fastIntersectingWithSection(*section)) {
            ++holes;
        }
        if (section->type() == Section::SOLID && head.type() == Section::SOLID &&
            head.fastIntersectingWithSection(*section)) {
            return true;
        }
    }
    return false;
}

bool plainWasHitBySelf(PlayerModel& player) {
    const auto& sections = player.getCurve().getSections();
    if (sections.size() < 3 || sections.front()->type() != Section::SOLID || player.isInvincible()) {
        return false;
    }
    for (std::size_t i = 2; i < sections.size(); ++i) {
        if (sections[i]->type() == Section::SOLID &&
            sections.front()->fastIntersectingWithSection(*sections[i])) {
            return true;
        }
    }
    return false;
}

class CurveScanIndexTest : public MatchTest {};

// A curve that winds over the field for minutes with open walls, checked against plain
// scans after every frame while it grows, across a reset, and for probe heads dropped
// next to random sections of it.
TEST_F(CurveScanIndexTest, ScansGiveExactlyThePlainScansHitsAndHoleEvents) {
    RandomSeed::seedWith(4);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> offset(-6.0f, 6.0f);
    std::uniform_real_distribution<float> angle(-3.1416f, 3.1416f);
    std::uniform_real_distribution<float> length(0.0f, 2.6f);

    auto owner = boost::make_shared<PlayerModel>(PLAYER_ONE, 60.0f, 6.0f);
    int selfHits = 0, otherHits = 0, holeEvents = 0;
    for (int round = 0; round < 2; ++round) {
        owner->resetPlayer({150.0f + 100.0f * static_cast<float>(round), 120});
        owner->enableBreakingThroughWalls();
        for (int frame = 0; frame < 3000; ++frame) {
            if (frame % 25 == 0) {
                owner->changeMoveDirectionTo(Direction(rng() % 3));
            }
            owner->update(1.0f / 60.0f);
            owner->isHittingFieldSide(Constants::fieldBoundaries());
            const bool self = owner->wasHitBySelf();
            ASSERT_EQ(self, plainWasHitBySelf(*owner)) << "round " << round << " frame " << frame;
            selfHits += self ? 1 : 0;

            // A probe head near a random section of the curve.
            const auto& sections = owner->getCurve().getSections();
            const Section& near = *sections[rng() % sections.size()];
            const Vec2 tip = near.start() + Vec2(offset(rng), offset(rng));
            const float a = angle(rng);
            const Section::SectionType type = rng() % 4 == 0 ? Section::HOLE : Section::SOLID;
            auto probe = playingPlayer(
                PLAYER_TWO, curveThrough({tip - Vec2(std::cos(a), std::sin(a)) * length(rng), tip}, {type}));
            recorder_->clear();
            std::size_t plainHoles = 0;
            const bool plain = plainWasHitByOtherPlayer(owner->getCurve(), *probe, plainHoles);
            ASSERT_EQ(owner->wasHitByOtherPlayer(*probe), plain) << "round " << round << " frame " << frame;
            ASSERT_EQ(recorder_->count(EVENT_PLAYER_PASSED_HOLE), plainHoles)
                << "round " << round << " frame " << frame;
            otherHits += plain ? 1 : 0;
            holeEvents += static_cast<int>(plainHoles);
        }
    }
    // The sample exercises every outcome.
    EXPECT_GT(selfHits, 20);
    EXPECT_GT(otherHits, 500);
    EXPECT_GT(holeEvents, 20);
}

TEST_F(CurveScanIndexTest, FollowsACurveThatIsReplacedOrRegrownAndKeepsNonNumbers) {
    auto curve = curveThrough(pointsAlong({100, 100}, {140, 100}, 2.0f));
    CurveScanIndex index;
    std::vector<std::size_t> near;
    index.sync(*curve);
    index.collectNear({120, 101}, 1, near);
    // Starts within 4.5 units on both axes: x = 124 down to 116, front indices 8 to 12 (the
    // head starts at x = 140 and is never reported).
    EXPECT_EQ(near, (std::vector<std::size_t>{8, 9, 10, 11, 12}));

    // Grown at the front: the new sections are found, the indices shift.
    curve->addSectionAtFront(boost::make_shared<Section>(Vec2(142, 100), Vec2(140, 100), Section::SOLID));
    curve->addSectionAtFront(boost::make_shared<Section>(Vec2(121, 103), Vec2(142, 100), Section::SOLID));
    near.clear();
    index.sync(*curve);
    index.collectNear({120, 101}, 1, near);
    EXPECT_EQ(near, (std::vector<std::size_t>{10, 11, 12, 13, 14}));

    // Replaced by a shorter curve elsewhere: nothing old is reported.
    curve->clearCurve();
    const auto elsewhere = curveThrough(pointsAlong({300, 200}, {310, 200}, 2.0f));
    for (const auto& s : elsewhere->getSections()) {
        curve->getSections().push_back(s);
    }
    near.clear();
    index.sync(*curve);
    index.collectNear({120, 101}, 1, near);
    EXPECT_TRUE(near.empty());
    index.collectNear({302, 200}, 1, near);
    EXPECT_EQ(near, (std::vector<std::size_t>{2, 3, 4}));

    // A start that is not a number is always kept: the fast test cannot reject it either.
    curve->getSections().push_back(
        boost::make_shared<Section>(Vec2(std::nanf(""), 0), Vec2(0, 0), Section::SOLID));
    near.clear();
    index.sync(*curve);
    index.collectNear({120, 101}, 1, near);
    EXPECT_EQ(near, (std::vector<std::size_t>{5}));
}

}  // namespace
}  // namespace zeltrix::test
