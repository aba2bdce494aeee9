// The path search against plain, slow renderings of its rules on seeded random grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <boost/make_shared.hpp>
#include <cmath>
#include <limits>
#include <list>
#include <random>
#include <unordered_set>
#include <vector>

#include "GridTestSupport.h"
#include "ai/AStar.h"
#include "ai/FieldIndexHash.h"
#include "ai/SimpleCostCalculation.h"
#include "ai/SimplePrediction.h"

namespace zeltrix::test {
namespace {

template <typename T>
using CellArray = std::array<std::array<T, kColumns>, kRows>;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Exposes the whole parents chain and the cost the search found for the goal.
class InspectableAStar : public AStar {
public:
    using AStar::AStar;
    float foundCost(const FieldIndex& goal) { return costAt(goal); }
    FieldIndex parentOf(const FieldIndex& cell) { return parentAt(cell); }
    std::vector<FieldIndex> fullChain(const FieldIndex& goal) {
        std::vector<FieldIndex> chain;
        for (FieldIndex cell = goal; !isNoneField(cell); cell = parentAt(cell)) {
            chain.push_back(cell);
        }
        std::reverse(chain.begin(), chain.end());
        return chain;
    }
};

// The search's rules written out the slow way: every step scans all cells in row-major order
// for the open cell of lowest value. Records whether that lowest value was ever shared; if
// not, no tie rule played a part and the result is fully determined by the rules.
struct ReferenceResult {
    std::vector<FieldIndex> path;
    float cost = kInfinity;
    bool tieSeen = false;
};

// The open cells in the order a chained hash set lists them (bucket FieldIndexHash): a cell
// opened into an empty bucket goes to the front of the list, one opened into a filled bucket
// in front of that bucket's first cell; inserting an open cell changes nothing.
class HashOrderedOpenList {
public:
    void insert(const FieldIndex& cell) {
        if (std::find(cells_.begin(), cells_.end(), cell) != cells_.end()) {
            return;
        }
        const auto sameBucket = std::find_if(cells_.begin(), cells_.end(), [&](const FieldIndex& other) {
            return FieldIndexHash{}(other) == FieldIndexHash{}(cell);
        });
        cells_.insert(sameBucket == cells_.end() ? cells_.begin() : sameBucket, cell);
    }
    void erase(const FieldIndex& cell) { cells_.remove(cell); }
    bool empty() const { return cells_.empty(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

private:
    std::list<FieldIndex> cells_;
};

// What a search left behind: every cell's cost and parent, and the path it returned.
struct SearchTrace {
    CellArray<float> costs;
    CellArray<FieldIndex> parents;
    std::vector<FieldIndex> path;
    bool tieSeen = false;
};

class ReferenceSearchTest : public GridTest {
protected:
    float costOf(const FieldIndex& cell) {
        return static_cast<float>(grid_->getFieldInformation(cell)->cost);
    }

    ReferenceResult referenceSearch(const FieldIndex& start, const FieldIndex& goal) {
        CellArray<float> g;
        CellArray<FieldIndex> parent;
        CellArray<char> open{};
        CellArray<char> closed{};
        for (auto& row : g) {
            row.fill(kInfinity);
        }
        for (auto& row : parent) {
            row.fill(noneField);
        }
        g[start.first][start.second] = 0.0f;
        open[start.first][start.second] = 1;
        const engine::Vec2 goalCenter = centerOf(goal);
        ReferenceResult result;
        for (;;) {
            FieldIndex current = noneField;
            float best = kInfinity;
            int holdersOfBest = 0;
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kColumns; ++c) {
                    if (!open[r][c]) {
                        continue;
                    }
                    const FieldIndex cell{r, c};
                    const double estimate = centerOf(cell).distance(goalCenter);
                    const float value = static_cast<float>(static_cast<double>(g[r][c]) + 0.25 * estimate);
                    if (isNoneField(current) || value < best) {
                        current = cell;
                        best = value;
                        holdersOfBest = 1;
                    } else if (value == best) {
                        ++holdersOfBest;
                    }
                }
            }
            if (isNoneField(current)) {
                return result;
            }
            result.tieSeen = result.tieSeen || holdersOfBest > 1;
            if (sameField(current, goal)) {
                break;
            }
            open[current.first][current.second] = 0;
            closed[current.first][current.second] = 1;
            for (const FieldIndex& n : neighborsOf(current)) {
                if (closed[n.first][n.second]) {
                    continue;
                }
                const float candidate = costOf(n) + g[current.first][current.second];
                if (candidate < g[n.first][n.second]) {
                    g[n.first][n.second] = candidate;
                    parent[n.first][n.second] = current;
                    open[n.first][n.second] = 1;
                }
            }
        }
        std::vector<FieldIndex> chain;
        for (FieldIndex cell = goal; !isNoneField(cell); cell = parent[cell.first][cell.second]) {
            chain.push_back(cell);
        }
        std::reverse(chain.begin(), chain.end());
        if (chain.size() >= 5) {
            chain.erase(chain.begin(), chain.begin() + 3);
        }
        result.path = chain;
        result.cost = g[goal.first][goal.second];
        return result;
    }

    // The search as it once was: every step scans the open cells in OpenCells' order and takes
    // the first of lowest value; neighbours in the grid's order.
    template <typename OpenCells>
    SearchTrace scanSearch(const FieldIndex& start, const FieldIndex& goal, OpenCells open) {
        SearchTrace trace;
        for (auto& row : trace.costs) {
            row.fill(kInfinity);
        }
        for (auto& row : trace.parents) {
            row.fill(noneField);
        }
        CellArray<char> closed{};
        auto g = [&](const FieldIndex& cell) -> float& { return trace.costs[cell.first][cell.second]; };
        const engine::Vec2 goalCenter = centerOf(goal);
        auto value = [&](const FieldIndex& cell) {
            const double estimate = centerOf(cell).distance(goalCenter);
            return static_cast<float>(static_cast<double>(g(cell)) + 0.25 * estimate);
        };
        g(start) = 0.0f;
        open.insert(start);
        while (!open.empty()) {
            FieldIndex current = *open.begin();
            float best = value(current);
            int holdersOfBest = 0;
            for (const FieldIndex& cell : open) {
                const float v = value(cell);
                if (v < best) {
                    best = v;
                    current = cell;
                    holdersOfBest = 1;
                } else if (v == best) {
                    ++holdersOfBest;
                }
            }
            trace.tieSeen = trace.tieSeen || holdersOfBest > 1;
            if (sameField(current, goal)) {
                std::vector<FieldIndex> chain;
                for (FieldIndex cell = goal; !isNoneField(cell);
                     cell = trace.parents[cell.first][cell.second]) {
                    chain.push_back(cell);
                }
                std::reverse(chain.begin(), chain.end());
                const std::size_t cut = chain.size() >= 5 ? 3 : 0;
                trace.path.assign(chain.begin() + static_cast<std::ptrdiff_t>(cut), chain.end());
                return trace;
            }
            open.erase(current);
            closed[current.first][current.second] = 1;
            for (const FieldIndex& n : grid_->getNeighbors(current)) {
                if (closed[n.first][n.second]) {
                    continue;
                }
                const float candidate = costOf(n) + g(current);
                if (candidate < g(n)) {
                    g(n) = candidate;
                    trace.parents[n.first][n.second] = current;
                    open.insert(n);
                }
            }
        }
        return trace;
    }

    void expectSameTrace(InspectableAStar& search, const std::vector<FieldIndex>& path,
                         const SearchTrace& expected) {
        EXPECT_EQ(path, expected.path);
        int differing = 0;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const FieldIndex cell{r, c};
                const bool same = search.foundCost(cell) == expected.costs[r][c] &&
                                  search.parentOf(cell) == expected.parents[r][c];
                differing += same ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0) << "cells whose cost or parent differ";
    }

    // Plain Dijkstra over the same neighbours and step costs (non-negative costs only).
    float dijkstraCost(const FieldIndex& start, const FieldIndex& goal) {
        CellArray<float> dist;
        CellArray<char> done{};
        for (auto& row : dist) {
            row.fill(kInfinity);
        }
        dist[start.first][start.second] = 0.0f;
        for (;;) {
            FieldIndex current = noneField;
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kColumns; ++c) {
                    if (!done[r][c] && dist[r][c] < kInfinity &&
                        (isNoneField(current) || dist[r][c] < dist[current.first][current.second])) {
                        current = FieldIndex{r, c};
                    }
                }
            }
            if (isNoneField(current)) {
                return kInfinity;
            }
            if (sameField(current, goal)) {
                return dist[goal.first][goal.second];
            }
            done[current.first][current.second] = 1;
            for (const FieldIndex& n : neighborsOf(current)) {
                dist[n.first][n.second] =
                    std::min(dist[n.first][n.second], dist[current.first][current.second] + costOf(n));
            }
        }
    }

    void randomCosts(std::mt19937& random, int low, int high, double trailShare) {
        std::uniform_int_distribution<int> ordinary(low, high);
        std::uniform_int_distribution<int> trail(300, 4000);
        std::bernoulli_distribution onTrail(trailShare);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                setCost(r, c, onTrail(random) ? trail(random) : ordinary(random));
            }
        }
    }

    static FieldIndex randomInterior(std::mt19937& random) {
        std::uniform_int_distribution<int> row(1, kRows - 1);
        std::uniform_int_distribution<int> column(1, kColumns - 1);
        const int r = row(random);
        return FieldIndex{r, column(random)};
    }

    // The search's own chain: starts at start, ends at goal, every step a neighbour step, the
    // summed costs of the entered cells are what the search says, and the returned path is
    // the chain with its first three cells cut when it has five or more.
    void expectConsistentChain(InspectableAStar& search, const std::vector<FieldIndex>& path,
                               const FieldIndex& start, const FieldIndex& goal) {
        const std::vector<FieldIndex> chain = search.fullChain(goal);
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(chain.front(), start);
        EXPECT_EQ(chain.back(), goal);
        float sum = 0.0f;
        for (std::size_t i = 1; i < chain.size(); ++i) {
            EXPECT_TRUE(isNeighborStep(chain[i - 1], chain[i]));
            sum += costOf(chain[i]);
        }
        EXPECT_EQ(sum, search.foundCost(goal));
        const std::size_t cut = chain.size() >= 5 ? 3 : 0;
        EXPECT_EQ(path,
                  std::vector<FieldIndex>(chain.begin() + static_cast<std::ptrdiff_t>(cut), chain.end()));
    }

    InspectableAStar makeSearch() {
        return InspectableAStar(boost::make_shared<SimplePrediction>(grid_),
                                boost::make_shared<SimpleCostCalculation>(grid_), grid_);
    }
};

TEST_F(ReferenceSearchTest, MatchesThePlainRulesOnRandomGridsWithNegativeCosts) {
    std::mt19937 random(20240611u);
    InspectableAStar search = makeSearch();
    int determined = 0;
    const int grids = 80;
    for (int i = 0; i < grids; ++i) {
        // Power-up blocks (-75 … -1), plain cells and trails (300 … 4000).
        randomCosts(random, -75, 1000, 0.2);
        const FieldIndex start = randomInterior(random);
        const FieldIndex goal = randomInterior(random);
        SCOPED_TRACE(testing::Message() << "grid " << i << " from " << start.first << "," << start.second
                                        << " to " << goal.first << "," << goal.second);
        const std::vector<FieldIndex> path = search(start, goal);
        const ReferenceResult expected = referenceSearch(start, goal);
        ASSERT_FALSE(path.empty());
        expectConsistentChain(search, path, start, goal);
        if (!expected.tieSeen) {
            ++determined;
            EXPECT_EQ(path, expected.path);
            EXPECT_EQ(search.foundCost(goal), expected.cost);
        }
    }
    // Equal sums and float rounding make ties common; enough searches must be free of them
    // for the exact comparison to say something.
    EXPECT_GE(determined, grids / 4);
    RecordProperty("searchesWithoutTies", determined);
}

TEST_F(ReferenceSearchTest, BreaksTiesAsTheHashOrderedScanDid) {
    // Few distinct costs make equal values the rule: the order among them decides the whole
    // search. Every cell's cost and parent must come out as the scan leaves them, whether
    // the goal is reached or (row 0) every reachable cell is expanded.
    struct CostMix {
        int low;
        int high;
        double trailShare;
    };
    const CostMix mixes[] = {{1, 1, 0.0}, {1, 2, 0.0}, {1, 1, 0.3}, {-75, -73, 0.1}, {-75, 1000, 0.2}};
    std::mt19937 random(5150u);
    InspectableAStar search = makeSearch();
    int withTies = 0;
    int searches = 0;
    for (int i = 0; i < 150; ++i) {
        const CostMix& mix = mixes[i % std::size(mixes)];
        randomCosts(random, mix.low, mix.high, mix.trailShare);
        const FieldIndex start = randomInterior(random);
        FieldIndex goal = randomInterior(random);
        if (i % 10 == 3) {
            goal.first = 0;
        }
        SCOPED_TRACE(testing::Message() << "grid " << i << " from " << start.first << "," << start.second
                                        << " to " << goal.first << "," << goal.second);
        const std::vector<FieldIndex> path = search(start, goal);
        const SearchTrace expected = scanSearch(start, goal, HashOrderedOpenList{});
        expectSameTrace(search, path, expected);
#if defined(__GLIBCXX__) || defined(_LIBCPP_VERSION)
        // These libraries list an unordered_set that never rehashes in exactly that order.
        std::unordered_set<FieldIndex, FieldIndexHash> hashSet;
        hashSet.reserve(static_cast<std::size_t>(kRows) * kColumns);
        expectSameTrace(search, path, scanSearch(start, goal, std::move(hashSet)));
#endif
        withTies += expected.tieSeen ? 1 : 0;
        ++searches;
    }
    // Otherwise the comparison says nothing about the tie order.
    EXPECT_GE(withTies, searches / 3);
    RecordProperty("searchesWithTies", withTies);
}

TEST_F(ReferenceSearchTest, FindsTheCheapestPathWhenEveryCellCostsAtLeastThree) {
    // A quarter of the centre distance grows by at most 2√2 per step; with steps costing 3 or
    // more the scaled heuristic never overestimates and never drops by more than a step
    // costs, so even without reopening the search is exact.
    std::mt19937 random(7u);
    InspectableAStar search = makeSearch();
    for (int i = 0; i < 40; ++i) {
        randomCosts(random, 3, 60, 0.15);
        const FieldIndex start = randomInterior(random);
        const FieldIndex goal = randomInterior(random);
        SCOPED_TRACE(testing::Message() << "grid " << i);
        const std::vector<FieldIndex> path = search(start, goal);
        expectConsistentChain(search, path, start, goal);
        EXPECT_EQ(search.foundCost(goal), dijkstraCost(start, goal));
    }
}

TEST_F(ReferenceSearchTest, StaysWithinTheHeuristicsBoundOnCheapGrids) {
    // With steps costing 1 the heuristic may overestimate up to 2√2 times what an exact
    // one would say, so the path costs at most 2√2 times the cheapest (weighted A*, no
    // reopening). The fresh grid is the extreme case: every interior cell costs 1.
    std::mt19937 random(99u);
    InspectableAStar search = makeSearch();
    const float bound = 2.0f * std::sqrt(2.0f);
    for (int i = 0; i < 40; ++i) {
        randomCosts(random, 1, i % 2 == 0 ? 1 : 9, i % 4 == 1 ? 0.1 : 0.0);
        const FieldIndex start = randomInterior(random);
        const FieldIndex goal = randomInterior(random);
        SCOPED_TRACE(testing::Message() << "grid " << i);
        const std::vector<FieldIndex> path = search(start, goal);
        expectConsistentChain(search, path, start, goal);
        const float cheapest = dijkstraCost(start, goal);
        EXPECT_GE(search.foundCost(goal), cheapest);
        EXPECT_LE(search.foundCost(goal), bound * cheapest);
    }
}

}  // namespace
}  // namespace zeltrix::test
