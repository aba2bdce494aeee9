/*
 * Compares a survey of the grid, cell by cell, with slow reference measures taken from the same
 * grid. Each case restores the grid, draws its trails through a function that receives the
 * fixture, frees the head's cell, and only then takes the survey from that cell's centre. The
 * reference walk and the checks read the grid afterwards, so no cell may change between taking the
 * survey and the last comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>

#include "GridTestSupport.h"
#include "ai/FieldSurvey.h"

namespace zeltrix::test {
namespace {

// The survey's measures stated plainly, from the blocked cells alone (outside the grid
// counts as blocked): the chessboard distance to the nearest blocked cell, capped, and the
// steps of a breadth-first walk over open cells that steps diagonally only between two open
// cells.
class FieldSurveyTest : public GridTest {
public:
    // Public because the cases' drawing functions call it through a FieldSurveyTest reference,
    // which protected access would not allow from the derived class of a TEST_F body.
    void block(int r, int c) { cell(r, c).state = FIELD_BLOCKED; }

protected:
    bool blockedAt(int r, int c) const {
        return r < 0 || r >= kRows || c < 0 || c >= kColumns ||
               grid_->getFieldInformation({r, c})->state == FIELD_BLOCKED;
    }

    int referenceClearance(int r, int c) const {
        // Grows a square around the cell, starting with the cell itself at d = 0. The smaller
        // squares held no blocked cell, so the first hit lies exactly d away: an open cell beside
        // the border gives 1.
        for (int d = 0; d < FieldSurvey::kClearanceCap; ++d) {
            for (int i = r - d; i <= r + d; ++i) {
                for (int j = c - d; j <= c + d; ++j) {
                    if (blockedAt(i, j)) {
                        return d;
                    }
                }
            }
        }
        return FieldSurvey::kClearanceCap;
    }

    std::vector<int> referenceSteps(const FieldIndex& from) const {
        std::vector<int> steps(Grid::kCells, FieldSurvey::kUnreached);
        auto at = [&](int r, int c) -> int& { return steps[Grid::snapshotIndex({r, c})]; };
        std::deque<FieldIndex> queue{from};
        at(from.first, from.second) = 0;
        while (!queue.empty()) {
            // Copies the indices, so they stay valid after pop_front().
            const auto [r, c] = queue.front();
            queue.pop_front();
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const bool diagonal = dr != 0 && dc != 0;
                    // The blocked test must precede the lookup in steps: it rejects cells outside
                    // the grid, which have no entry there.
                    if ((dr == 0 && dc == 0) || blockedAt(r + dr, c + dc) ||
                        (diagonal && (blockedAt(r + dr, c) || blockedAt(r, c + dc))) ||
                        at(r + dr, c + dc) != FieldSurvey::kUnreached) {
                        continue;
                    }
                    at(r + dr, c + dc) = at(r, c) + 1;
                    queue.emplace_back(r + dr, c + dc);
                }
            }
        }
        return steps;
    }
};

TEST_F(FieldSurveyTest, ClearanceStepsAndWaysBackMatchThePlainMeasures) {
    struct Case {
        const char* name;
        void (*draw)(FieldSurveyTest&);
        FieldIndex head;
    };
    const Case cases[] = {
        {"open field inside the border", [](FieldSurveyTest&) {}, {15, 27}},
        {"a wall with a gap, and a diagonal pinch",
         [](FieldSurveyTest& t) {
             // The border closes rows 0 and 30, so row 9 is the only way through. It must be
             // entered straight from (9, 19): a diagonal from (8, 19) would pass the blocked cell
             // (8, 20).
             for (int r = 1; r < kRows - 1; ++r) {
                 if (r != 9) {
                     t.block(r, 20);
                 }
             }
             t.block(5, 30);
             t.block(6, 31);  // (5, 31) and (6, 30) meet only across two blocked corners
         },
         {15, 10}},
        {"scattered trail cells",
         [](FieldSurveyTest& t) {
             std::srand(7);
             for (int k = 0; k < 500; ++k) {
                 // Stays within rows 1 to 29 and columns 1 to 52; repeated draws simply block a
                 // cell twice.
                 t.block(1 + std::rand() % (kRows - 2), 1 + std::rand() % (kColumns - 2));
             }
         },
         {16, 26}},
        {"the head walled in on its own",
         [](FieldSurveyTest& t) {
             for (int r = 9; r <= 11; ++r) {
                 for (int c = 9; c <= 11; ++c) {
                     if (r != 10 || c != 10) {
                         t.block(r, c);
                     }
                 }
             }
         },
         {10, 10}},
    };
    for (const Case& c : cases) {
        fresh();
        c.draw(*this);
        // The scattered cells may have covered the head.
        cell(c.head.first, c.head.second).state = FIELD_FREE;
        FieldSurvey survey(*grid_, PLAYER_ONE);
        survey.take(centerOf(c.head), {1.0f, 0.0f});
        ASSERT_EQ(survey.headCell(), c.head) << c.name;
        const std::vector<int> steps = referenceSteps(c.head);
        for (int r = 0; r < kRows; ++r) {
            for (int col = 0; col < kColumns; ++col) {
                const FieldIndex at{r, col};
                ASSERT_EQ(survey.isBlocked(at), blockedAt(r, col)) << c.name << " " << r << ", " << col;
                ASSERT_EQ(survey.clearance(at), referenceClearance(r, col))
                    << c.name << " " << r << ", " << col;
                ASSERT_EQ(survey.steps(at), steps[Grid::snapshotIndex(at)])
                    << c.name << " " << r << ", " << col;
                const FieldIndex back = survey.stepBack(at);
                // Several neighbours can be one step nearer, so the check accepts any of them
                // instead of naming one. The head, at 0 steps, and unreached cells have no way
                // back.
                if (survey.isReached(at) && survey.steps(at) > 0) {
                    ASSERT_EQ(survey.steps(back), survey.steps(at) - 1) << c.name << " " << r << ", " << col;
                    ASSERT_LE(std::max(std::abs(back.first - r), std::abs(back.second - col)), 1);
                } else {
                    ASSERT_TRUE(isNoneField(back)) << c.name << " " << r << ", " << col;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zeltrix::test
