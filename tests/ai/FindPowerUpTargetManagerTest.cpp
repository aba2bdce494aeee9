/*
 * Checks how power-ups are scored and which cell the head is sent to: a power-up worth taking,
 * otherwise open space, or the far end when hemmed in. The goal tests first put trails, power-ups
 * and other heads on the grid, then build a manager with its own survey for player one. Calling
 * nextGoal() with a position and heading comes next; the chosen power-up, the open space and the
 * survey are read after it and must agree with the goal it returned.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <vector>

#include "GridTestSupport.h"
#include "ai/DistanceOrdering.h"
#include "ai/FieldSurvey.h"
#include "ai/FindPowerUpTargetManager.h"
#include "model/Section.h"

namespace zeltrix::test {
namespace {

class FindPowerUpTargetManagerTest : public GridTest {
protected:
    // The grid takes a position, not an index, so the cell is turned into its centre.
    void placePowerUp(const FieldIndex& at, PowerUpType kind) { grid_->addPowerUpToGrid(centerOf(at), kind); }
};

TEST_F(FindPowerUpTargetManagerTest, ScoreAddsSurroundingsKindAndDistance) {
    struct Case {
        const char* name;
        FieldIndex at;
        PowerUpType kind;
        std::vector<std::pair<FieldIndex, GridFieldState>> neighbourStates;
        // The y axis points up while rows count down, so {-30, 40} is left and up, at a distance
        // of 50.
        engine::Vec2 headOffset;  // from the cell's centre
        float expected;
    };
    // The expected sums keep their terms apart. Each free neighbour adds -50, so eight give -400
    // and the corner's three give -150. In the mixed case five free ones give -250, the three
    // changed neighbours add 400, 50 and 50, and the kind adds 200, for 450 in total.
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
        // Must follow fresh(), which would put these states back.
        for (const auto& [index, state] : c.neighbourStates) {
            cell(index.first, index.second).state = state;
        }
        const engine::Vec2 head = centerOf(c.at) + c.headOffset;
        const DistanceOrdering ordering(head, grid_);
        EXPECT_FLOAT_EQ(ordering.score({c.at, grid_->getFieldInformation(c.at)}), c.expected) << c.name;
    }
}

TEST_F(FindPowerUpTargetManagerTest, GoesOnlyForHelpfulPowerUpsOnASafeWay) {
    struct PowerUp {
        FieldIndex at;
        PowerUpType kind;
    };
    struct Case {
        const char* name;
        std::vector<PowerUp> powerUps;
        std::vector<FieldIndex> blocked;  // trail cells
        bool otherHeadNearer;             // another head sits next to the first power-up
        FieldIndex expected;              // noneField: no power-up is safe and worth it
    };
    // The head at (15, 10) heading right; power-ups 8 cells ahead.
    std::vector<FieldIndex> wall;  // a trail across the whole field at column 14
    // Together with the blocked border rows 0 and 30 this leaves no gap, so nothing right of
    // column 14 can be reached from column 10.
    for (int row = 1; row < kRows - 1; ++row) {
        wall.emplace_back(row, 14);
    }
    // Most refusals change one thing about the first case. Beside a trail, (14, 19) touches the
    // power-up diagonally; with the way along a trail, the nearest trail cells, (14, 16) and (16,
    // 16), are two cells from it, so it is the approach that counts. Both power-ups in the choice
    // between kinds are 8 steps away, since diagonal steps count as one, so the step count does
    // not favour either.
    const Case cases[] = {
        {"an extra point in the open", {{{15, 18}, POWER_UP_ADD_POINT}}, {}, false, {15, 18}},
        {"invincibility in the open", {{{15, 18}, POWER_UP_INVINCIBLE}}, {}, false, {15, 18}},
        {"a speed-up is not worth it", {{{15, 18}, POWER_UP_SPEED_UP}}, {}, false, noneField},
        {"turning only is not worth it", {{{15, 18}, POWER_UP_JUST_CURVES}}, {}, false, noneField},
        {"reversed controls are not worth it", {{{15, 18}, POWER_UP_CHANGE_CONTROLS}}, {}, false, noneField},
        {"open walls are not worth it", {{{15, 18}, POWER_UP_BREAK_THROUGH_WALLS}}, {}, false, noneField},
        {"the extra point over invincibility",
         {{{15, 18}, POWER_UP_INVINCIBLE}, {{13, 18}, POWER_UP_ADD_POINT}},
         {},
         false,
         {13, 18}},
        {"behind a trail", {{{15, 18}, POWER_UP_ADD_POINT}}, wall, false, noneField},
        {"beside a trail", {{{15, 18}, POWER_UP_ADD_POINT}}, {{14, 19}}, false, noneField},
        {"way along a trail",
         {{{15, 18}, POWER_UP_ADD_POINT}},
         {{13, 13},
          {13, 14},
          {13, 15},
          {17, 13},
          {17, 14},
          {17, 15},
          {13, 12},
          {17, 12},
          {14, 12},
          {16, 12},
          {15, 12},
          {14, 16},
          {16, 16}},
         false,
         noneField},
        {"another head is nearer", {{{15, 18}, POWER_UP_ADD_POINT}}, {}, true, noneField},
        {"too far", {{{15, 45}, POWER_UP_ADD_POINT}}, {}, false, noneField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        for (const PowerUp& p : c.powerUps) {
            placePowerUp(p.at, p.kind);
        }
        for (const FieldIndex& index : c.blocked) {
            cell(index.first, index.second).state = FIELD_BLOCKED;
        }
        if (c.otherHeadNearer) {
            // Two cells from the power-up at (15, 18) and facing it, while player one's head is
            // eight cells away.
            grid_->noteHead(PLAYER_TWO, centerOf({15, 20}), {-1.0f, 0.0f});
        }
        // A new manager and survey for each case, so no goal or measure carries over from the one
        // before.
        FindPowerUpTargetManager targets(grid_, boost::make_shared<FieldSurvey>(*grid_, PLAYER_ONE));
        const FieldIndex goal = targets.nextGoal(centerOf({15, 10}), {1.0f, 0.0f});
        EXPECT_EQ(targets.safePowerUp(), c.expected);
        // With no power-up chosen, the goal must be the open space the manager reports, not merely
        // some other cell.
        EXPECT_EQ(goal, isNoneField(c.expected) ? targets.openSpace() : c.expected);
    }
}

TEST_F(FindPowerUpTargetManagerTest, WithoutAPowerUpHeadsForOpenSpaceThatMovesWithTheHead) {
    struct Case {
        const char* name;
        FieldIndex head;
        engine::Vec2 heading;
    };
    const Case cases[] = {
        {"left, heading right", {15, 8}, {1.0f, 0.0f}},
        {"right, heading left", {15, 45}, {-1.0f, 0.0f}},
        {"bottom, heading up", {26, 27}, {0.0f, 1.0f}},
        {"top left, heading down", {4, 6}, {0.0f, -1.0f}},
    };
    // The top half of the field is filled with trails two cells apart: little room there.
    std::vector<FieldIndex> goals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // Blocks rows 2, 4, up to 12. The free rows between them, such as row 3, touch a trail on
        // both sides and have clearance 1, too little for the goal checked below.
        for (int row = 2; row < 14; row += 2) {
            for (int column = 20; column < 34; ++column) {
                cell(row, column).state = FIELD_BLOCKED;
            }
        }
        FindPowerUpTargetManager targets(grid_, boost::make_shared<FieldSurvey>(*grid_, PLAYER_ONE));
        const FieldIndex goal = targets.nextGoal(centerOf(c.head), c.heading);
        const FieldSurvey& survey = targets.getSurvey();
        EXPECT_NE(goal, fallbackField);
        EXPECT_TRUE(survey.isReached(goal));
        // A clearance of 3 means no blocked cell within two cells in any direction.
        EXPECT_GE(survey.clearance(goal), 3);
        EXPECT_GE(survey.steps(goal), 4);
        // A positive dot product puts the goal ahead of the head: heading up from row 26, it must
        // lie in a smaller row.
        EXPECT_GT((centerOf(goal) - centerOf(c.head)).dot(c.heading), 0.0f);
        // Asking again without a position must repeat the goal, not choose a new one.
        EXPECT_EQ(targets.nextGoal(), goal);
        goals.push_back(goal);
    }
    // Compares only consecutive cases; goals of cases further apart may coincide.
    for (std::size_t i = 1; i < goals.size(); ++i) {
        EXPECT_NE(goals[i], goals[i - 1]);
    }
}

TEST_F(FindPowerUpTargetManagerTest, HemmedInHeadsForTheFarthestCellItCanReach) {
    // A pocket two cells wide closed by a trail, no cell of it in the open: the goal is its
    // far end.
    for (int row = 9; row <= 12; ++row) {
        for (int column = 9; column <= 19; ++column) {
            // The pocket is rows 10 and 11, columns 10 to 18; the cells around it form the closing
            // trail. Both rows touch that trail, so no cell inside has a clearance above 1.
            const bool inside = row >= 10 && row <= 11 && column >= 10 && column <= 18;
            if (!inside) {
                cell(row, column).state = FIELD_BLOCKED;
            }
        }
    }
    FindPowerUpTargetManager targets(grid_, boost::make_shared<FieldSurvey>(*grid_, PLAYER_ONE));
    const FieldIndex goal = targets.nextGoal(centerOf({11, 10}), {1.0f, 0.0f});
    // Only the column is fixed: (10, 18) and (11, 18) are both 8 steps from (11, 10), because a
    // diagonal step can change the row on the way.
    EXPECT_EQ(goal.second, 18);
    EXPECT_EQ(targets.getSurvey().steps(goal), 8);
    // Confirms that the trail really closes the pocket, so the goal is not just a near cell in an
    // open field.
    EXPECT_FALSE(targets.getSurvey().isReached({15, 27}));
}

}  // namespace
}  // namespace zeltrix::test
