#include <gtest/gtest.h>

#include <vector>

#include "GridTestSupport.h"
#include "ai/TargetManager.h"

namespace zeltrix::test {
namespace {

class TargetManagerTest : public GridTest {
protected:
    void lowerBlock(const FieldIndex& centre, std::int32_t cost) {
        for (int r = centre.first - 1; r <= centre.first + 1; ++r) {
            for (int c = centre.second - 1; c <= centre.second + 1; ++c) {
                setCost(r, c, cost);
            }
        }
    }
};

TEST_F(TargetManagerTest, UniformCostOneGivesTheTopLeftBlock) {
    fillCosts(1);
    TargetManager targets(grid_);
    EXPECT_EQ(targets.nextGoal(), (FieldIndex{1, 1}));
}

TEST_F(TargetManagerTest, ChoosesTheBlockWithTheLowestSum) {
    struct Case {
        const char* name;
        std::vector<FieldIndex> lowered;  // block centres set to cost 0
        std::vector<FieldIndex> trimmed;  // single cells set to cost 0
        FieldIndex expected;
    };
    const Case cases[] = {
        {"one block lowered", {{13, 25}}, {}, {13, 25}},
        {"the last block", {{25, 49}}, {}, {25, 49}},
        {"equal sums: the first row of blocks wins", {{7, 4}, {4, 43}}, {}, {4, 43}},
        {"equal sums in one row: the left one wins", {{10, 40}, {10, 13}}, {}, {10, 13}},
        // Rows 27 ... 30 and columns 51 ... 53 belong to no block.
        {"cells below and right of the blocks are never chosen",
         {},
         {{28, 10}, {29, 10}, {12, 52}, {12, 53}},
         {1, 1}},
        {"a lower sum, not a lower cell", {{19, 31}}, {{4, 4}, {4, 5}, {4, 6}, {5, 4}}, {19, 31}},
    };
    for (const Case& c : cases) {
        fresh();
        fillCosts(5);
        for (const FieldIndex& centre : c.lowered) {
            lowerBlock(centre, 0);
        }
        for (const FieldIndex& single : c.trimmed) {
            setCost(single.first, single.second, -3);
        }
        TargetManager targets(grid_);
        EXPECT_EQ(targets.nextGoal(), c.expected) << c.name;
        EXPECT_EQ(targets.nextGoal(engine::Vec2(100, 100)), c.expected) << c.name;
    }
}

TEST_F(TargetManagerTest, FreshGridAvoidsTheBorderAndPowerUpsDrawTheGoal) {
    // Blocks of row 1 and column 1 hold border cells, which cost more than the interior
    // ones; every other block sums to 9.
    TargetManager targets(grid_);
    EXPECT_EQ(targets.nextGoal(), (FieldIndex{4, 4}));
    // A trail through the first two interior blocks pushes the goal along their row.
    for (int c = 3; c <= 8; ++c) {
        setCost(4, c, 400);
    }
    EXPECT_EQ(targets.nextGoal(), (FieldIndex{4, 10}));
    grid_->addPowerUpToGrid(centerOf(FieldIndex{19, 31}), POWER_UP_SPEED_UP);
    EXPECT_EQ(targets.nextGoal(), (FieldIndex{19, 31}));
}

}  // namespace
}  // namespace zeltrix::test
