#include "ai/AStar.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "ai/FieldIndexHash.h"

namespace zeltrix {

namespace {
// Ranks combine the bucket's opening with the cell's; both count openings of one search,
// at most one per cell.
constexpr std::uint32_t kOpeningsPerRank = 4096;
static_assert(static_cast<std::size_t>(Grid::kRows) * Grid::kColumns < kOpeningsPerRank);

// The key of an entry: value first, then the larger rank. Float bits turned into an unsigned
// integer of the same order (for values that are not NaN); +0.0f folds -0 into +0, which
// compare equal as floats.
std::uint64_t expansionKey(float value, std::uint32_t rank) {
    const float folded = value + 0.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &folded, sizeof bits);  // std::bit_cast is missing in older libc++
    const std::uint32_t ordered = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return (static_cast<std::uint64_t>(ordered) << 32) | static_cast<std::uint32_t>(~rank);
}
}  // namespace

AStar::AStar(boost::shared_ptr<PredictionFunction> estimate,
             boost::shared_ptr<PathCostCalculationFunction> stepCost, Grid* sharedGrid)
    : prediction(std::move(estimate)), costCalculation(std::move(stepCost)), grid(sharedGrid) {
    init(FieldIndex{0, 0});
}

float AStar::lessPathCosts(const FieldIndex& cell, const FieldIndex& goal) {
    return static_cast<float>(static_cast<double>(costAt(cell)) +
                              0.25 * static_cast<double>(predictionTowards(cell, goal)));
}

float AStar::predictionTowards(const FieldIndex& cell, const FieldIndex& goal) {
    if (!sameField(goal, predictionGoal)) {
        for (auto& row : predictions) {
            row.fill(std::numeric_limits<float>::quiet_NaN());
        }
        predictionGoal = goal;
    }
    float& cached = predictions[cell.first][cell.second];
    if (std::isnan(cached)) {
        cached = (*prediction)(cell, goal);
    }
    return cached;
}

void AStar::init(FieldIndex start) {
    heapSize = 0;
    if (++searchNumber == 0) {
        // After 2^32 searches the numbers come round: no stamp may look current by chance.
        for (auto& row : searchStamps) {
            row.fill(0);
        }
        searchNumber = 1;
    }
    bucketFill.fill(0);
    openings = 0;
    costAt(start) = 0.0f;
    open(start);
}

void AStar::open(const FieldIndex& cell) {
    const std::size_t bucket = FieldIndexHash{}(cell);
    const std::uint32_t opening = ++openings;
    if (bucketFill[bucket]++ == 0) {
        bucketRanks[bucket] = opening;
    }
    const std::size_t slot = slotOf(cell);
    ranks[slot] = bucketRanks[bucket] * kOpeningsPerRank + opening;
    marks[cell.first][cell.second] = kOpen;
    // At the heap's end until rekey gives it its value and moves it up.
    heap[heapSize] = HeapEntry{0, static_cast<std::uint16_t>(slot)};
    heapPositions[slot] = static_cast<std::uint16_t>(heapSize);
    ++heapSize;
}

void AStar::rekey(const FieldIndex& cell, const FieldIndex& goal) {
    const std::size_t slot = slotOf(cell);
    const std::size_t position = heapPositions[slot];
    heap[position].key = expansionKey(lessPathCosts(cell, goal), ranks[slot]);
    siftUp(position);
}

void AStar::siftUp(std::size_t position) {
    const HeapEntry moving = heap[position];
    while (position > 0) {
        const std::size_t parent = (position - 1) / 2;
        if (heap[parent].key < moving.key) {
            break;
        }
        heap[position] = heap[parent];
        heapPositions[heap[position].slot] = static_cast<std::uint16_t>(position);
        position = parent;
    }
    heap[position] = moving;
    heapPositions[moving.slot] = static_cast<std::uint16_t>(position);
}

FieldIndex AStar::popFirst() {
    const std::uint16_t first = heap[0].slot;
    --heapSize;
    if (heapSize > 0) {
        // The hole at the top goes down along the smaller children to the bottom, where the
        // last entry, which mostly belongs near there, fills it and moves up.
        std::size_t hole = 0;
        for (std::size_t child = 1; child < heapSize; child = 2 * hole + 1) {
            if (child + 1 < heapSize && heap[child + 1].key < heap[child].key) {
                ++child;
            }
            heap[hole] = heap[child];
            heapPositions[heap[hole].slot] = static_cast<std::uint16_t>(hole);
            hole = child;
        }
        heap[hole] = heap[heapSize];
        heapPositions[heap[hole].slot] = static_cast<std::uint16_t>(hole);
        siftUp(hole);
    }
    return {first / Grid::kColumns, first % Grid::kColumns};
}

std::vector<FieldIndex> AStar::operator()(FieldIndex start, FieldIndex goal) {
    if (!Grid::inBounds(start) || !Grid::inBounds(goal)) {
        return {};
    }
    init(start);
    rekey(start, goal);
    while (heapSize > 0) {
        const FieldIndex current = popFirst();
        if (sameField(current, goal)) {
            return tailorPath(goal);
        }
        marks[current.first][current.second] = kClosed;
        --bucketFill[FieldIndexHash{}(current)];
        std::array<FieldIndex, 8> neighbors;
        const int neighborCount = Grid::neighborCells(current, neighbors);
        for (int k = 0; k < neighborCount; ++k) {
            const FieldIndex& neighbor = neighbors[k];
            touch(neighbor);
            CellMark& mark = marks[neighbor.first][neighbor.second];
            if (mark == kClosed) {
                continue;
            }
            const float candidate = (*costCalculation)(current, neighbor) + costAt(current);
            if (candidate < costAt(neighbor)) {
                costAt(neighbor) = candidate;
                parentAt(neighbor) = current;
                if (mark == kUnseen) {
                    open(neighbor);
                }
                rekey(neighbor, goal);
            }
        }
    }
    return {};
}

std::vector<FieldIndex> AStar::tailorPath(FieldIndex goal) {
    std::vector<FieldIndex> path{goal, parentAt(goal)};
    while (!isNoneField(path.back())) {
        const FieldIndex parent = parentAt(path.back());
        if (isNoneField(parent)) {
            break;
        }
        path.push_back(parent);
    }
    if (path.size() >= 5) {
        path.resize(path.size() - 3);
    }
    std::erase_if(path, [](const FieldIndex& cell) { return isNoneField(cell); });
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace zeltrix
