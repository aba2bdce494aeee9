#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <vector>

#include "GridTestSupport.h"
#include "ai/AStar.h"
#include "ai/SimpleCostCalculation.h"
#include "ai/SimplePrediction.h"

namespace zeltrix::test {
namespace {

class AStarTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        search_ = boost::make_shared<AStar>(boost::make_shared<SimplePrediction>(grid_),
                                            boost::make_shared<SimpleCostCalculation>(grid_), grid_);
    }

    static std::vector<FieldIndex> rowRun(int row, int fromColumn, int toColumn) {
        std::vector<FieldIndex> cells;
        for (int c = fromColumn; c <= toColumn; ++c) {
            cells.emplace_back(row, c);
        }
        return cells;
    }

    boost::shared_ptr<AStar> search_;
};

TEST_F(AStarTest, StartEqualToGoalGivesJustTheGoal) {
    // Row 0 and column 0 are never neighbours, but a start there is its own goal.
    for (const FieldIndex& cell :
         {FieldIndex{15, 27}, FieldIndex{1, 1}, FieldIndex{30, 53}, FieldIndex{0, 7}}) {
        EXPECT_EQ((*search_)(cell, cell), std::vector<FieldIndex>{cell}) << cell.first << "," << cell.second;
    }
}

TEST_F(AStarTest, ChainsOfFiveOrMoreCellsLoseTheirFirstThree) {
    // A cheap corridor in row 15 between expensive cells: the chain is the corridor itself.
    fillCosts(1000);
    for (int c = 1; c < kColumns; ++c) {
        setCost(15, c, 1);
    }
    struct Case {
        int goalColumn;
        std::vector<FieldIndex> expected;
    };
    const std::vector<Case> cases = {
        {11, rowRun(15, 10, 11)},  // two cells: kept whole
        {12, rowRun(15, 10, 12)},  // start, x, goal
        {13, rowRun(15, 10, 13)},  // four cells: kept whole
        {14, rowRun(15, 13, 14)},  // start, a, b, c, goal -> c, goal
        {20, rowRun(15, 13, 20)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((*search_)(FieldIndex{15, 10}, FieldIndex{15, c.goalColumn}), c.expected)
            << "goal column " << c.goalColumn;
    }
}

TEST_F(AStarTest, FreshGridPathRunsAlongTheRow) {
    // Straight and diagonal steps cost the same; the heuristic keeps the search in row 15.
    EXPECT_EQ((*search_)(FieldIndex{15, 10}, FieldIndex{15, 20}), rowRun(15, 13, 20));
}

TEST_F(AStarTest, CostlyWallIsCrossedWhereCheapestUnlessGoingRoundIsCheaper) {
    struct Case {
        const char* name;
        int firstWallRow;         // the wall covers this row down to row 30 in column 27
        int cheapRow;             // the wall's cheapest cell
        int expectedCrossingRow;  // -1: the path goes round the wall
    };
    const Case cases[] = {
        {"closed wall", 1, 22, 22},
        {"closed wall, cheap cell at the top", 1, 2, 2},
        {"gap above the wall", 5, 22, -1},
    };
    for (const Case& c : cases) {
        fresh();
        for (int r = c.firstWallRow; r < kRows; ++r) {
            cell(r, 27).state = FIELD_BLOCKED;
            setCost(r, 27, r == c.cheapRow ? 2000 : 5000);
        }
        const std::vector<FieldIndex> path = (*search_)(FieldIndex{15, 10}, FieldIndex{15, 40});
        ASSERT_FALSE(path.empty()) << c.name;
        EXPECT_EQ(path.back(), (FieldIndex{15, 40})) << c.name;
        std::vector<int> crossings;
        for (const FieldIndex& step : path) {
            if (step.second == 27 && step.first >= c.firstWallRow) {
                crossings.push_back(step.first);
            }
        }
        if (c.expectedCrossingRow < 0) {
            EXPECT_TRUE(crossings.empty()) << c.name;
        } else {
            EXPECT_EQ(crossings, std::vector<int>{c.expectedCrossingRow}) << c.name;
        }
    }
}

TEST_F(AStarTest, GoalInRowZeroOrColumnZeroIsNeverReached) {
    for (const FieldIndex& goal : {FieldIndex{0, 20}, FieldIndex{12, 0}, FieldIndex{0, 0}}) {
        EXPECT_TRUE((*search_)(FieldIndex{15, 27}, goal).empty()) << goal.first << "," << goal.second;
    }
    // The exhausted search leaves nothing behind that spoils the next one.
    EXPECT_EQ((*search_)(FieldIndex{15, 10}, FieldIndex{15, 20}), rowRun(15, 13, 20));
}

TEST_F(AStarTest, CellsOutsideTheGridGiveAnEmptyPath) {
    const FieldIndex inside{15, 27};
    for (const FieldIndex& outside :
         {FieldIndex{31, 5}, FieldIndex{15, 54}, FieldIndex{-1, 3}, FieldIndex{4, -2}, noneField}) {
        EXPECT_TRUE((*search_)(outside, inside).empty()) << outside.first << "," << outside.second;
        EXPECT_TRUE((*search_)(inside, outside).empty()) << outside.first << "," << outside.second;
    }
}

TEST_F(AStarTest, ReusedSearchMatchesAFreshOne) {
    // A fresh grid is full of equal values, so the open set's order decides the path; a
    // search object's earlier searches must not change that order.
    const FieldIndex start{3, 4};
    const FieldIndex goal{26, 49};
    const std::vector<FieldIndex> first = (*search_)(start, goal);
    (*search_)(FieldIndex{15, 27}, FieldIndex{0, 20});  // expands every cell
    (*search_)(FieldIndex{29, 52}, FieldIndex{1, 1});
    EXPECT_EQ((*search_)(start, goal), first);
    AStar fresh(boost::make_shared<SimplePrediction>(grid_), boost::make_shared<SimpleCostCalculation>(grid_),
                grid_);
    EXPECT_EQ(fresh(start, goal), first);
}

TEST_F(AStarTest, PathBendsThroughTheCheapCellsAroundAPowerUpBesideTheRoute) {
    // The power-up's block (rows 10 ... 14, cost -74) ends one row above the straight route.
    const engine::Vec2 powerUpAt = centerOf(FieldIndex{12, 20});
    grid_->addPowerUpToGrid(powerUpAt, POWER_UP_SPEED_UP);
    const std::vector<FieldIndex> path = (*search_)(FieldIndex{15, 10}, FieldIndex{15, 30});
    ASSERT_FALSE(path.empty());
    bool passesBlock = false;
    for (const FieldIndex& step : path) {
        passesBlock =
            passesBlock || (step.first >= 10 && step.first <= 14 && step.second >= 18 && step.second <= 22);
    }
    EXPECT_TRUE(passesBlock);
    EXPECT_EQ(path.back(), (FieldIndex{15, 30}));
}

}  // namespace
}  // namespace zeltrix::test
