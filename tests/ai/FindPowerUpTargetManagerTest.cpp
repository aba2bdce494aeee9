#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <vector>

#include "GridTestSupport.h"
#include "ai/DistanceOrdering.h"
#include "ai/FindPowerUpTargetManager.h"
#include "model/Section.h"

namespace zeltrix::test {
namespace {

class FindPowerUpTargetManagerTest : public GridTest {
protected:
    void placePowerUp(const FieldIndex& at, PowerUpType kind) { grid->addPowerUpToGrid(centerOf(at), kind); }
};

TEST_F(FindPowerUpTargetManagerTest, WithoutPowerUpsGoesToTheFallbackCell) {
    FindPowerUpTargetManager targets(grid);
    for (const engine::Vec2& head : {engine::Vec2(0, 0), engine::Vec2(240, 160), engine::Vec2(455, 40)}) {
        EXPECT_EQ(targets.nextGoal(head), fallbackField);
    }
    // A head stamp over a power-up's cell takes it off the grid's list.
    placePowerUp(FieldIndex{12, 12}, POWER_UP_ADD_POINT);
    EXPECT_EQ(targets.nextGoal(engine::Vec2(240, 160)), (FieldIndex{12, 12}));
    grid->updateGridWithHead(boost::make_shared<Section>(centerOf(FieldIndex{12, 13}),
                                                         centerOf(FieldIndex{12, 14}), Section::SOLID));
    EXPECT_EQ(targets.nextGoal(engine::Vec2(240, 160)), fallbackField);
}

TEST_F(FindPowerUpTargetManagerTest, ScoreAddsSurroundingsKindAndDistance) {
    struct Case {
        const char* name;
        FieldIndex at;
        PowerUpType kind;
        std::vector<std::pair<FieldIndex, GridFieldState>> neighbourStates;
        engine::Vec2 headOffset;  // from the cell's centre
        float expected;
    };
    const Case cases[] = {
        {"eight free neighbours, extra point", {15, 27}, POWER_UP_ADD_POINT, {}, {0, 0}, -400 - 250},
        {"invincibility, head 30 left 40 up", {15, 27}, POWER_UP_INVINCIBLE, {}, {-30, 40}, -400 - 125 + 50},
        {"every other kind", {15, 27}, POWER_UP_BREAK_THROUGH_WALLS, {}, {0, 0}, -400 + 200},
        {"blocked, near-curve and power-up neighbours",
         {15, 27},
         POWER_UP_SPEED_UP,
         {{{14, 27}, FIELD_BLOCKED}, {{16, 28}, FIELD_NEAR_CURVE}, {{15, 26}, FIELD_POWER_UP}},
         {0, 0},
         -250 + 400 + 50 + 50 + 200},
        // (1, 1) has only the neighbours (2, 1), (1, 2) and (2, 2).
        {"corner cell", {1, 1}, POWER_UP_ADD_POINT, {}, {0, 0}, -150 - 250},
        // (2, 1)'s up neighbour (1, 1) is in; the border cells of column 0 are not.
        {"next to the left border", {2, 1}, POWER_UP_JUST_CURVES, {}, {0, 0}, -250 + 200},
    };
    for (const Case& c : cases) {
        fresh();
        placePowerUp(c.at, c.kind);
        for (const auto& [index, state] : c.neighbourStates) {
            cell(index.first, index.second).state = state;
        }
        const engine::Vec2 head = centerOf(c.at) + c.headOffset;
        const DistanceOrdering ordering(head, grid);
        EXPECT_FLOAT_EQ(ordering.score({c.at, grid->getFieldInformation(c.at)}), c.expected) << c.name;
    }
}

TEST_F(FindPowerUpTargetManagerTest, ChoosesByKindThenSurroundingsThenDistance) {
    struct PowerUp {
        FieldIndex at;
        PowerUpType kind;
    };
    struct Case {
        const char* name;
        std::vector<PowerUp> powerUps;
        std::vector<FieldIndex> nearCurve;  // neighbour cells marked near a curve
        std::vector<FieldIndex> blocked;    // neighbour cells marked blocked
        FieldIndex head;                    // the head sits at this cell's centre
        FieldIndex expected;
    };
    const Case cases[] = {
        {"same kind, equally open: the nearer (right)",
         {{{15, 10}, POWER_UP_SPEED_UP}, {{15, 40}, POWER_UP_SPEED_UP}},
         {},
         {},
         {15, 35},
         {15, 40}},
        {"same kind, equally open: the nearer (left)",
         {{{15, 10}, POWER_UP_SPEED_UP}, {{15, 40}, POWER_UP_SPEED_UP}},
         {},
         {},
         {15, 20},
         {15, 10}},
        // Equal distances of 80 units either side of the head.
        {"extra point over invincibility",
         {{{15, 17}, POWER_UP_INVINCIBLE}, {{15, 37}, POWER_UP_ADD_POINT}},
         {},
         {},
         {15, 27},
         {15, 37}},
        {"invincibility over speed-up",
         {{{15, 17}, POWER_UP_SPEED_UP}, {{15, 37}, POWER_UP_INVINCIBLE}},
         {},
         {},
         {15, 27},
         {15, 37}},
        {"invincibility over open walls",
         {{{15, 17}, POWER_UP_INVINCIBLE}, {{15, 37}, POWER_UP_BREAK_THROUGH_WALLS}},
         {},
         {},
         {15, 27},
         {15, 17}},
        // 368 units farther, but the extra point is worth 450 more.
        {"far extra point beats a speed-up at the head",
         {{{15, 4}, POWER_UP_SPEED_UP}, {{15, 50}, POWER_UP_ADD_POINT}},
         {},
         {},
         {15, 4},
         {15, 50}},
        // One blocked neighbour costs 450 more than a free one: more than 392 units of way.
        {"a hemmed-in power-up at the head loses to a far open one",
         {{{15, 2}, POWER_UP_SPEED_UP}, {{15, 51}, POWER_UP_SPEED_UP}},
         {},
         {{14, 2}},
         {15, 2},
         {15, 51}},
        // A near-curve neighbour costs 100 more than a free one.
        {"near a curve: loses to one 80 units away",
         {{{15, 10}, POWER_UP_SPEED_UP}, {{15, 20}, POWER_UP_SPEED_UP}},
         {{14, 10}},
         {},
         {15, 10},
         {15, 20}},
        {"near a curve: beats one 120 units away",
         {{{15, 10}, POWER_UP_SPEED_UP}, {{15, 25}, POWER_UP_SPEED_UP}},
         {{14, 10}},
         {},
         {15, 10},
         {15, 10}},
    };
    for (const Case& c : cases) {
        fresh();
        for (const PowerUp& p : c.powerUps) {
            placePowerUp(p.at, p.kind);
        }
        for (const FieldIndex& index : c.nearCurve) {
            cell(index.first, index.second).state = FIELD_NEAR_CURVE;
        }
        for (const FieldIndex& index : c.blocked) {
            cell(index.first, index.second).state = FIELD_BLOCKED;
        }
        FindPowerUpTargetManager targets(grid);
        EXPECT_EQ(targets.nextGoal(centerOf(c.head)), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace zeltrix::test
