#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/Constants.h"
#include "model/FieldIndex.h"
#include "model/Grid.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::test {

constexpr int kRows = Grid::kRows;
constexpr int kColumns = Grid::kColumns;

// A fresh engine without a backend, and the shared grid on a 480 × 320 window as a round starts: interior
// cells free with cost 1, border cells blocked with their initial cost. fresh() puts it back so between
// cases.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid_ = Grid::sharedGrid().get();
        fresh();
    }

    void fresh() {
        grid_->restoreInitialState();
        grid_->resetGrid();
    }

    GridFieldInformation& cell(int row, int column) {
        return *grid_->getFieldWritableInformation(FieldIndex{row, column});
    }
    void setCost(int row, int column, std::int32_t cost) { cell(row, column).cost = cost; }
    void fillCosts(std::int32_t cost) {
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                setCost(r, c, cost);
            }
        }
    }
    // Centre of a cell from the field's geometry, independent of the grid's own bookkeeping.
    static engine::Vec2 centerOf(const FieldIndex& index) {
        const engine::Vec2 upperLeft = Constants::fieldUpperLeft();
        return {upperLeft.x + 4.0f + 8.0f * static_cast<float>(index.second),
                upperLeft.y - 4.0f - 8.0f * static_cast<float>(index.first)};
    }

    engine::test::HeadlessEngine harness_{{.backend = false}};
    Grid* grid_ = nullptr;
};

// The path search's neighbour rule, stated plainly: one of the eight surrounding cells that
// lies in rows 1 … 30 and columns 1 … 53.
inline bool isNeighborStep(const FieldIndex& from, const FieldIndex& to) {
    const int dr = to.first - from.first;
    const int dc = to.second - from.second;
    return std::abs(dr) <= 1 && std::abs(dc) <= 1 && (dr != 0 || dc != 0) && to.first >= 1 &&
           to.first < kRows && to.second >= 1 && to.second < kColumns;
}

inline std::vector<FieldIndex> neighborsOf(const FieldIndex& from) {
    std::vector<FieldIndex> result;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const FieldIndex to{from.first + dr, from.second + dc};
            if (isNeighborStep(from, to)) {
                result.push_back(to);
            }
        }
    }
    return result;
}

}  // namespace zeltrix::test
