/*
 * Checks where new curve sections are placed, which type they get and how long a run lasts before
 * the next type is drawn. A creator works on a curve and holds one threshold; once the current run
 * is longer, a new type and then a new threshold are drawn. The draws come from one shared random
 * source, so their order is part of the behaviour and seeding makes them repeatable. The last test
 * lets a manipulator grow a curve through a counting creator and checks the resulting runs
 * statistically.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cmath>
#include <vector>

#include "GeometryTestWindow.h"
#include "model/Curve.h"
#include "model/CurveManipulator.h"
#include "model/RandomSeed.h"
#include "model/SectionCreator.h"

using namespace zeltrix;
using engine::Vec2;

namespace {

class SectionCreatorTest : public GeometryTestWindow {
protected:
    void SetUp() override {
        GeometryTestWindow::SetUp();
        // A fixed seed for each test keeps its draws independent of which tests ran before it.
        RandomSeed::seedWith(77u);
    }
    // Creators built on this curve see later changes to it; the threshold test relies on that by
    // adding its section after the creator exists.
    Curve curve_;
};

// Counts the outcome of every type draw.
class CountingCreator : public SectionCreator {
public:
    using SectionCreator::SectionCreator;
    Section::SectionType generateSectionType() override {
        const Section::SectionType type = SectionCreator::generateSectionType();
        // The conditional picks which counter to increment, and the type is returned unchanged, so
        // counting does not affect how the curve grows.
        ++(type == Section::HOLE ? holes : solids);
        return type;
    }
    int holes = 0;
    int solids = 0;
};

}  // namespace

TEST_F(SectionCreatorTest, ReentrySectionForEachWallAndCorner) {
    // Field corners (24, 39), (456, 39), (24, 281), (456, 281).
    struct Case {
        const char* name;
        Vec2 hit;
        Vec2 start, end;
    };
    // The re-entry section is 0.05 long, with its end 1.9 and its start 1.95 inside the opposite
    // wall. The start is the leading tip: leaving at the bottom gives a piece below the top wall
    // that points down. A hit beyond a wall still counts while it is within the wall's span, as
    // (100, 30) is, but a point outside a corner in both axes does not.
    const Case cases[] = {
        {"bottom", {100, 39}, {100, 281 - 1.95f}, {100, 281 - 1.9f}},
        {"below the bottom", {100, 30}, {100, 281 - 1.95f}, {100, 281 - 1.9f}},
        {"top", {100, 281}, {100, 39 + 1.95f}, {100, 39 + 1.9f}},
        {"right", {456, 100}, {24 + 1.95f, 100}, {24 + 1.9f, 100}},
        {"left", {24, 100}, {456 - 1.95f, 100}, {456 - 1.9f, 100}},
        // Corners: the bottom case is tried first, then the top one.
        {"lower left corner", {24, 39}, {24, 281 - 1.95f}, {24, 281 - 1.9f}},
        {"lower right corner", {456, 39}, {456, 281 - 1.95f}, {456, 281 - 1.9f}},
        {"upper left corner", {24, 281}, {24, 39 + 1.95f}, {24, 39 + 1.9f}},
        {"upper right corner", {456, 281}, {456, 39 + 1.95f}, {456, 39 + 1.9f}},
        // Misses by more than epsilon: the neighbouring float of a wall coordinate.
        {"just inside the bottom wall", {100, std::nextafter(39.0f, 100.0f)}, {0, 0}, {0, 0}},
        {"just inside the right wall", {std::nextafter(456.0f, 0.0f), 100}, {0, 0}, {0, 0}},
        {"outside the lower left corner",
         {std::nextafter(24.0f, 0.0f), std::nextafter(39.0f, 0.0f)},
         {0, 0},
         {0, 0}},
        {"centre", {240, 160}, {0, 0}, {0, 0}},
    };
    SectionCreator creator(curve_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hit on no wall still returns a section of the asked type and thickness, with both ends
        // at (0, 0). The passed direction (1, 0) is not kept; the original direction comes from
        // the two ends.
        const auto s = creator.createSectionOnOppositeSide(c.hit, Vec2(1, 0), Section::HOLE);
        EXPECT_EQ(s->start(), c.start);
        EXPECT_EQ(s->end(), c.end);
        EXPECT_EQ(s->type(), Section::HOLE);
        EXPECT_FLOAT_EQ(s->getThickness(), 3.5f);
        EXPECT_EQ(s->getOriginalDirection(), (c.start - c.end).normalized());
    }
}

TEST_F(SectionCreatorTest, NewSectionsAreZeroLengthWithTheGivenDirection) {
    SectionCreator creator(curve_);
    for (const auto type : {Section::SOLID, Section::HOLE}) {
        const auto s = creator.newSectionOfType(Vec2(5, 6), Vec2(0, 1), type);
        EXPECT_EQ(s->start(), Vec2(5, 6));
        EXPECT_EQ(s->end(), Vec2(5, 6));
        EXPECT_EQ(s->type(), type);
        // With both ends equal there is no direction to measure, so the heading survives only as
        // the original direction.
        EXPECT_EQ(s->getDirection(), Vec2(0, 0));
        EXPECT_EQ(s->getOriginalDirection(), Vec2(0, 1));
    }
    EXPECT_EQ(creator.createHoleSectionAt(Vec2(1, 2), Vec2(1, 0))->type(), Section::HOLE);
}

TEST_F(SectionCreatorTest, RandomSectionDrawsTypeThenThreshold) {
    const std::uint32_t seed = 1234u;
    RandomSeed::seedWith(seed);
    SectionCreator creator(curve_);
    std::vector<std::pair<Section::SectionType, float>> made;
    // With a hole chance of 0.05, 400 draws without a single hole would have a probability of
    // about one in a billion, so the sawHole check is dependable under other seeds too.
    for (int i = 0; i < 400; ++i) {
        const auto s = creator.newSectionOfRandomType(Vec2(0, 0), Vec2(1, 0));
        made.emplace_back(s->type(), creator.getLengthTillNextType());
    }
    // Replay the same draws by hand.
    RandomSeed::seedWith(seed);
    // The value is dropped, but the draw must be made: without it the replay would be one number
    // behind and every later comparison would be shifted.
    randomFloat(0, 2);  // the creator's first threshold
    bool sawHole = false;
    for (const auto& [type, threshold] : made) {
        const bool solid = randomFloat(0, 1) >= 0.05f;
        EXPECT_EQ(type, solid ? Section::SOLID : Section::HOLE);
        // Only the chosen range is drawn from, so each section uses exactly two numbers. Exact
        // equality holds because the same numbers go through the same ranges.
        EXPECT_EQ(threshold, solid ? randomFloat(15, 30) : randomFloat(5.5f, 11));
        sawHole = sawHole || !solid;
    }
    EXPECT_TRUE(sawHole);
}

TEST_F(SectionCreatorTest, ThresholdRangesTreatEveryNonSolidTypeAsHole) {
    SectionCreator creator(curve_);
    struct Case {
        Section::SectionType type;
        float lo, hi;
    };
    for (const Case c : {Case{Section::SOLID, 15, 30}, Case{Section::HOLE, 5.5f, 11},
                         Case{static_cast<Section::SectionType>(7), 5.5f, 11}}) {
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            const float t = creator.generateLengthTillNextSectionType(c.type);
            lowest = std::min(lowest, t);
            highest = std::max(highest, t);
        }
        EXPECT_GE(lowest, c.lo);
        EXPECT_LE(highest, c.hi);
        // Staying inside the range is not enough; the draws must also reach its outer 5 percent at
        // both ends. For a solid this means a value below 15.75 and one above 29.25.
        EXPECT_LT(lowest, c.lo + 0.05f * (c.hi - c.lo));
        EXPECT_GT(highest, c.hi - 0.05f * (c.hi - c.lo));
    }
}

TEST_F(SectionCreatorTest, NewTypeOnlyOnceTheRunIsStrictlyLongerThanTheThreshold) {
    SectionCreator creator(curve_);
    const float threshold = creator.getLengthTillNextType();
    ASSERT_GE(threshold, 0.0f);
    ASSERT_LE(threshold, 2.0f);
    // The section runs from 0 to the threshold, so its length equals the limit exactly and must
    // not yet trigger a new type. Moving the head's start by 0.001 then tips it over.
    curve_.addSectionAtFront(boost::make_shared<Section>(Vec2(threshold, 0), Vec2(0, 0), Section::SOLID));
    EXPECT_FALSE(creator.shouldCreateSectionOfNewType());
    curve_.getHead().start().x = threshold + 0.001f;
    EXPECT_TRUE(creator.shouldCreateSectionOfNewType());
}

// Grows a curve for a long seeded run and measures its runs of same-type sections.
TEST_F(SectionCreatorTest, LongRunHasHolesAndSolidRunsOfTheRightLengths) {
    auto longCurve = boost::make_shared<Curve>();
    longCurve->addSectionAtFront(
        boost::make_shared<Section>(Vec2(0, 0), Vec2(0, 0), Vec2(1, 0), Section::SOLID));
    auto creator = boost::make_shared<CountingCreator>(*longCurve);
    CurveManipulator manipulator(longCurve, 40.0f, creator);
    const float step = 35.0f / 60.0f;
    for (int frame = 0; frame < 200000; ++frame) {
        manipulator.expandHeadSectionInDirection(DIRECTION_LEFT, step);
    }

    std::vector<float> holeRuns, solidRuns;
    const auto& sections = longCurve->getSections();
    float run = 0;
    // Index 0 is the head, so the walk goes down from the last index. Testing before decrementing
    // lets the unsigned index stop after 0 without wrapping round.
    for (std::size_t i = sections.size(); i-- > 0;) {  // tail to head
        run += sections[i]->getLength();
        // The head closes the last run. The i == 0 test has to come first, as it prevents reading
        // sections[i - 1] there.
        const bool runEnds = i == 0 || sections[i - 1]->type() != sections[i]->type();
        if (runEnds) {
            (sections[i]->type() == Section::HOLE ? holeRuns : solidRuns).push_back(run);
            run = 0;
        }
    }
    // The first solid run ends by the creator's first threshold (0..2), the last is unfinished.
    solidRuns.erase(solidRuns.begin());
    solidRuns.pop_back();
    ASSERT_GT(holeRuns.size(), 500u);

    // A run ends at the first new section once it is longer than its threshold, so it
    // overshoots by at most one section: 2 units plus one step. A hole run goes on past
    // 11 only where a draw gave a hole again (probability 0.05), so nearly none do.
    const float overshoot = 2.0f + step + 0.01f;
    int longHoles = 0;
    for (const float length : holeRuns) {
        EXPECT_GT(length, 5.5f);
        EXPECT_LT(length, 11.0f + 4 * overshoot);
        longHoles += length > 11.0f + overshoot ? 1 : 0;
    }
    EXPECT_LT(longHoles, static_cast<int>(holeRuns.size() / 10));
    // Solid runs get no upper limit, because about 19 draws in 20 give solid again and lengthen
    // the same run.
    for (const float length : solidRuns) {
        EXPECT_GT(length, 15.0f);
    }

    // About 1 draw in 20 gives a hole (binomial, several standard deviations of slack).
    const int draws = creator->holes + creator->solids;
    ASSERT_GT(draws, 10000);
    // With 10000 draws the standard deviation is about 0.0022, so the allowed 0.008 is more than
    // three and a half of them.
    EXPECT_NEAR(static_cast<double>(creator->holes) / draws, 0.05, 0.008);
}
