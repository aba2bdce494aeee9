/*
 * Pins the field grid's geometry, costs and states in a 480 x 320 window. Grid::sharedGrid() is
 * one object for the whole process, so the fixture puts it back to its built state before each of
 * its cases; a case that wants blocked borders calls resetGrid() itself. Cases then stamp heads or
 * enter power-ups and read the cells back. Several compare two allCosts() snapshots, because
 * stamps and power-ups change a cell's cost relative to what it was, so the first snapshot has to
 * be taken right before the change it measures.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <vector>

#include "GeometryTestWindow.h"
#include "model/Grid.h"
#include "model/Section.h"

using namespace zeltrix;
using engine::Vec2;

namespace {

// Window 480 x 320: the field's upper left corner is (24, 281), so cell (i, j) is
// centred at (28 + 8j, 277 - 8i).
class GridTest : public GeometryTestWindow {
protected:
    void SetUp() override {
        GeometryTestWindow::SetUp();
        grid_ = Grid::sharedGrid();
        // The grid is process-wide: each case starts from the built state.
        grid_->restoreInitialState();
    }
    std::int32_t cost(int row, int column) const { return grid_->readField({row, column}).cost; }
    GridFieldState state(int row, int column) const { return grid_->readField({row, column}).state; }
    // Flattens the costs row by row, 31 x 54 = 1674 entries. Cell (15, 27) is at 15 * 54 + 27 =
    // 837; the tests that compare snapshots index with the same formula, so the loop order must
    // not change.
    std::vector<std::int32_t> allCosts() const {
        std::vector<std::int32_t> costs;
        for (int i = 0; i < Grid::kRows; ++i) {
            for (int j = 0; j < Grid::kColumns; ++j) {
                costs.push_back(cost(i, j));
            }
        }
        return costs;
    }
    // A section of length 1 whose start is the tip. The stamp goes by the start: for tip (240,
    // 160) the end at x = 239 lies in column 26, yet the stamp is expected around column 27.
    static boost::shared_ptr<Section> headAt(Vec2 tip) {
        return boost::make_shared<Section>(tip, tip - Vec2(1, 0), Section::SOLID);
    }

    boost::shared_ptr<Grid> grid_;
};

}  // namespace

TEST_F(GridTest, StartsFreeWithExpensiveBordersAndCellCentres) {
    EXPECT_EQ(Grid::sharedGrid(), grid_);
    for (int i = 0; i < Grid::kRows; ++i) {
        for (int j = 0; j < Grid::kColumns; ++j) {
            const bool border = i == 0 || i == 30 || j == 0 || j == 53;
            ASSERT_EQ(state(i, j), FIELD_FREE);
            ASSERT_EQ(cost(i, j), border ? Grid::kBorderCellCost : 1) << i << ", " << j;
            ASSERT_EQ(grid_->getFieldInformation({i, j})->center, Vec2(28.0f + 8.0f * j, 277.0f - 8.0f * i));
        }
    }
    EXPECT_EQ(grid_->getFieldInformation({3, 4}), grid_->getFieldWritableInformation({3, 4}));
}

TEST_F(GridTest, ResetBlocksTheBorderAndFreesTheInterior) {
    grid_->updateGridWithHead(headAt(Vec2(28, 277)));  // stamps border cells too
    grid_->updateGridWithHead(headAt(Vec2(240, 160)));
    // Read while the corner still carries the 200 its stamp added, so an unchanged value
    // afterwards shows that resetGrid() left it alone.
    const std::int32_t cornerCost = cost(0, 0);
    grid_->resetGrid();
    struct Case {
        int row, column;
        GridFieldState state;
    };
    for (const Case c : {Case{0, 5, FIELD_BLOCKED}, Case{30, 5, FIELD_BLOCKED}, Case{12, 0, FIELD_BLOCKED},
                         Case{12, 53, FIELD_BLOCKED}, Case{12, 5, FIELD_FREE}, Case{15, 27, FIELD_FREE}}) {
        EXPECT_EQ(state(c.row, c.column), c.state) << c.row << ", " << c.column;
    }
    EXPECT_EQ(cost(12, 5), 1);
    EXPECT_EQ(cost(15, 27), 1);
    EXPECT_EQ(cost(0, 0), cornerCost);  // border costs are never reset
    EXPECT_EQ(cost(30, 5), Grid::kBorderCellCost);

    grid_->restoreInitialState();
    EXPECT_EQ(state(0, 5), FIELD_FREE);
    EXPECT_EQ(cost(0, 0), Grid::kBorderCellCost);
}

TEST_F(GridTest, FastFindField) {
    struct Case {
        Vec2 point;
        FieldIndex expected;
    };
    // Inside the field the column is (x - 24) / 8 and the row (281 - y) / 8, cut to whole numbers:
    // (455.9, 39.1) gives 53.99 and 30.24, hence (30, 53). Points outside get an index too, which
    // may lie beyond the grid, so it needs an inBounds() check before use.
    const Case cases[] = {
        {{240, 160}, {15, 27}},                            // window centre
        {{24, 281}, {0, 0}},                               // field's upper left corner
        {{455.9f, 39.1f}, {30, 53}},                       // just inside the lower right corner
        {{28, 277}, {0, 0}},                               // a cell centre
        {{452, 37}, {30, 53}},       {{24, 282}, {0, 0}},  // one unit above the field: row measured from here
        {{20, 290}, {1, 0}},                               // above and left: mirrored back
        {{456, 100}, {22, 54}},                            // on the right wall: outside the grid
        {{100, 33.9f}, {31, 9}},                           // more than 126 below the centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(grid_->fastFindField(c.point), c.expected);
    }
    EXPECT_TRUE(Grid::inBounds({30, 53}));
    EXPECT_TRUE(Grid::inBounds({0, 0}));
    for (const FieldIndex& out :
         {FieldIndex{31, 0}, FieldIndex{0, 54}, FieldIndex{-1, 3}, FieldIndex{3, -1}, noneField}) {
        EXPECT_FALSE(Grid::inBounds(out));
    }
}

TEST_F(GridTest, HeadStampRaisesCostsByTheTableAndTightensStates) {
    grid_->resetGrid();
    const std::vector<std::int32_t> before = allCosts();
    grid_->updateGridWithHead(headAt(Vec2(240, 160)));  // cell (15, 27)
    // Each entry is 200 minus 20 per row or column step from the tip's cell: a corner, two rows
    // and two columns off, is 200 - 4 * 20 = 120.
    const int table[5][5] = {{120, 140, 160, 140, 120},
                             {140, 160, 180, 160, 140},
                             {160, 180, 200, 180, 160},
                             {140, 160, 180, 160, 140},
                             {120, 140, 160, 140, 120}};
    for (int i = 0; i < Grid::kRows; ++i) {
        for (int j = 0; j < Grid::kColumns; ++j) {
            const int di = i - 15, dj = j - 27;
            const bool inBlock = std::abs(di) <= 2 && std::abs(dj) <= 2;
            const int expectedDelta = inBlock ? table[di + 2][dj + 2] : 0;
            ASSERT_EQ(cost(i, j) - before[static_cast<std::size_t>(i) * Grid::kColumns + j], expectedDelta)
                << i << ", " << j;
            if (inBlock) {
                ASSERT_EQ(state(i, j), di == 0 && dj == 0 ? FIELD_BLOCKED : FIELD_NEAR_CURVE);
            }
        }
    }
    // A blocked cell stays blocked when a later stamp only passes near it.
    grid_->updateGridWithHead(headAt(Vec2(248, 160)));  // cell (15, 28)
    EXPECT_EQ(state(15, 27), FIELD_BLOCKED);
    EXPECT_EQ(state(15, 28), FIELD_BLOCKED);
    // Stamps add up: base cost 1, then 200 as the tip's own cell, then 180 from the second tip one
    // column away, 381 in all.
    EXPECT_EQ(cost(15, 27), 1 + 200 + 180);
    // A waiting power-up near a head loses its state.
    grid_->addPowerUpToGrid(Vec2(240, 176), POWER_UP_ADD_POINT);  // cell (13, 27)
    grid_->updateGridWithHead(headAt(Vec2(240, 160)));
    EXPECT_EQ(state(13, 27), FIELD_NEAR_CURVE);
    // A null head is no stamp.
    const std::vector<std::int32_t> afterStamps = allCosts();
    grid_->updateGridWithHead(boost::shared_ptr<Section>());
    EXPECT_EQ(allCosts(), afterStamps);
}

TEST_F(GridTest, CornerStampTouchesOnlyNineCells) {
    // No resetGrid() here: it would block the border, and FIELD_BLOCKED at (0, 0) would then prove
    // nothing about the stamp.
    const std::vector<std::int32_t> before = allCosts();
    grid_->updateGridWithHead(headAt(Vec2(28, 277)));  // cell (0, 0)
    int touched = 0;
    for (int i = 0; i < Grid::kRows; ++i) {
        for (int j = 0; j < Grid::kColumns; ++j) {
            touched += cost(i, j) != before[static_cast<std::size_t>(i) * Grid::kColumns + j] ? 1 : 0;
        }
    }
    EXPECT_EQ(touched, 9);
    EXPECT_EQ(cost(0, 0), Grid::kBorderCellCost + 200);
    EXPECT_EQ(cost(2, 2), 1 + 120);
    EXPECT_EQ(cost(1, 2), 1 + 140);
    EXPECT_EQ(state(0, 0), FIELD_BLOCKED);
    EXPECT_EQ(state(2, 2), FIELD_NEAR_CURVE);
    EXPECT_EQ(state(3, 3), FIELD_FREE);

    // A head on the right wall maps to column 54: only the in-grid part of its block is stamped.
    grid_->updateGridWithHead(headAt(Vec2(456, 160)));  // (15, 54)
    // Column 53 is one step from the tip's column 54 and gets 180, column 52 is two steps away and
    // gets 160. The tip's own 200 falls outside the grid.
    EXPECT_EQ(cost(15, 53), Grid::kBorderCellCost + 180);
    EXPECT_EQ(cost(15, 52), 1 + 160);
    EXPECT_EQ(state(15, 53), FIELD_NEAR_CURVE);
}

TEST_F(GridTest, NeighboursInOrder) {
    using V = std::vector<FieldIndex>;
    struct Case {
        FieldIndex cell;
        V expected;
    };
    // The order matters as well as the set: up, down, left, right, then down-right, down-left,
    // up-right, up-left, where up means row - 1. Cells left out simply drop from the list. From
    // (1, 1) row 0 and column 0 are not offered, while (29, 52) does get row 30 and column 53.
    const Case cases[] = {
        {{15, 27}, V{{14, 27}, {16, 27}, {15, 26}, {15, 28}, {16, 28}, {16, 26}, {14, 28}, {14, 26}}},
        {{1, 1}, V{{2, 1}, {1, 2}, {2, 2}}},
        {{30, 53}, V{{29, 53}, {30, 52}, {29, 52}}},
        {{29, 52}, V{{28, 52}, {30, 52}, {29, 51}, {29, 53}, {30, 53}, {30, 51}, {28, 53}, {28, 51}}},
        {{2, 2}, V{{1, 2}, {3, 2}, {2, 1}, {2, 3}, {3, 3}, {3, 1}, {1, 3}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.first << ", " << c.cell.second);
        EXPECT_EQ(grid_->getNeighbors(c.cell), c.expected);
    }
}

TEST_F(GridTest, PowerUpEnteredAndRemovedRestoresEveryCost) {
    grid_->resetGrid();
    // This tip falls in cell (10, 22), so the second case, at (9, 22), enters its power-up among
    // costs the stamp has already raised.
    grid_->updateGridWithHead(headAt(Vec2(200, 200)));
    struct Case {
        const char* name;
        Vec2 position;
        FieldIndex cell;
        // Size of the 5 x 5 block around the cell after cutting it to the grid: 3 * 3 = 9 at (0,
        // 0), 4 * 4 = 16 at (1, 1).
        int cellsLowered;
    };
    const Case cases[] = {
        {"open field", {244, 164}, {14, 27}, 25},
        {"beside the stamp", {204, 204}, {9, 22}, 25},
        {"next to the border", {30, 275}, {0, 0}, 9},
        {"one off the border", {36, 269}, {1, 1}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int32_t> before = allCosts();
        grid_->addPowerUpToGrid(c.position, POWER_UP_SPEED_UP);
        const GridFieldSnapshot centre = grid_->readField(c.cell);
        EXPECT_EQ(centre.state, FIELD_POWER_UP);
        EXPECT_EQ(centre.powerUpType, POWER_UP_SPEED_UP);
        const std::vector<std::int32_t> entered = allCosts();
        int lowered = 0;
        for (std::size_t k = 0; k < before.size(); ++k) {
            if (entered[k] != before[k]) {
                // The amount is 75 at any distance within the block, and there is no floor: a cell
                // costing 1 drops to -74. Clamping at 0 would lose part of the amount, and removal
                // could not restore the old cost.
                EXPECT_EQ(entered[k], before[k] - 75);
                ++lowered;
            }
        }
        EXPECT_EQ(lowered, c.cellsLowered);

        grid_->removePowerUpFromGrid(c.position);
        EXPECT_EQ(allCosts(), before);
        // Removal frees the cell rather than bringing back its former state: (9, 22) was near a
        // curve and (0, 0) was blocked before the power-up came.
        EXPECT_EQ(state(c.cell.first, c.cell.second), FIELD_FREE);
    }
}

// noneField lies outside the 31 x 54 grid, so it can't be mistaken for a real cell, while
// fallbackField must be one. A match needs both row and column: (41, 63) is not noneField.
TEST(FieldIndexTest, NamedIndicesAndComparisons) {
    EXPECT_EQ(noneField, FieldIndex(41, 64));
    EXPECT_EQ(fallbackField, FieldIndex(10, 10));
    EXPECT_TRUE(isNoneField({41, 64}));
    EXPECT_FALSE(isNoneField({41, 63}));
    EXPECT_TRUE(sameField({3, 4}, {3, 4}));
    EXPECT_FALSE(sameField({3, 4}, {4, 3}));
    EXPECT_TRUE(Grid::inBounds(fallbackField));
}

TEST_F(GridTest, ReadAllFieldsGivesEveryCellRowByRow) {
    grid_->resetGrid();
    grid_->updateGridWithHead(headAt(Vec2(240, 160)));
    // (100, 200) falls in cell (10, 9), outside the block stamped around (15, 27), so the grid now
    // holds blocked, near-curve, free and power-up cells and the bulk read is checked on all four.
    grid_->addPowerUpToGrid(Vec2(100, 200), POWER_UP_SPEED_UP);
    Grid::FieldSnapshots all{};
    grid_->readAllFields(all);
    for (int i = 0; i < Grid::kRows; ++i) {
        for (int j = 0; j < Grid::kColumns; ++j) {
            const GridFieldSnapshot one = grid_->readField({i, j});
            const GridFieldSnapshot& bulk = all[Grid::snapshotIndex({i, j})];
            ASSERT_EQ(bulk.state, one.state) << i << ", " << j;
            ASSERT_EQ(bulk.cost, one.cost) << i << ", " << j;
            if (one.state == FIELD_POWER_UP) {
                ASSERT_EQ(bulk.powerUpType, one.powerUpType);
            }
        }
    }
    const FieldIndex powerUp = grid_->fastFindField(Vec2(100, 200));
    const GridFieldSnapshot& powerUpCell = all[Grid::snapshotIndex(powerUp)];
    EXPECT_EQ(powerUpCell.state, FIELD_POWER_UP);
    EXPECT_EQ(powerUpCell.powerUpType, POWER_UP_SPEED_UP);
    EXPECT_EQ(all[Grid::snapshotIndex({15, 27})].state, FIELD_BLOCKED);
    EXPECT_EQ(all[0].state, FIELD_BLOCKED);
}
