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
    : prediction_(std::move(estimate)), costCalculation_(std::move(stepCost)), grid_(sharedGrid) {
    init(FieldIndex{0, 0});
}

float AStar::lessPathCosts(const FieldIndex& cell, const FieldIndex& goal) {
    return static_cast<float>(static_cast<double>(costAt(cell)) +
                              0.25 * static_cast<double>(predictionTowards(cell, goal)));
}

float AStar::predictionTowards(const FieldIndex& cell, const FieldIndex& goal) {
    if (!sameField(goal, predictionGoal_)) {
        for (auto& row : predictions_) {
            row.fill(std::numeric_limits<float>::quiet_NaN());
        }
        predictionGoal_ = goal;
    }
    float& cached = predictions_[cell.first][cell.second];
    if (std::isnan(cached)) {
        cached = (*prediction_)(cell, goal);
    }
    return cached;
}

void AStar::init(FieldIndex start) {
    heapSize_ = 0;
    if (++searchNumber_ == 0) {
        // After 2^32 searches the numbers come round: no stamp may look current by chance.
        for (auto& row : searchStamps_) {
            row.fill(0);
        }
        searchNumber_ = 1;
    }
    bucketFill_.fill(0);
    openings_ = 0;
    costAt(start) = 0.0f;
    open(start);
}

void AStar::open(const FieldIndex& cell) {
    const std::size_t bucket = FieldIndexHash{}(cell);
    const std::uint32_t opening = ++openings_;
    if (bucketFill_[bucket]++ == 0) {
        bucketRanks_[bucket] = opening;
    }
    const std::size_t slot = slotOf(cell);
    ranks_[slot] = bucketRanks_[bucket] * kOpeningsPerRank + opening;
    marks_[cell.first][cell.second] = kOpen;
    // At the heap's end until rekey gives it its value and moves it up.
    heap_[heapSize_] = HeapEntry{0, static_cast<std::uint16_t>(slot)};
    heapPositions_[slot] = static_cast<std::uint16_t>(heapSize_);
    ++heapSize_;
}

void AStar::rekey(const FieldIndex& cell, const FieldIndex& goal) {
    const std::size_t slot = slotOf(cell);
    const std::size_t position = heapPositions_[slot];
    heap_[position].key = expansionKey(lessPathCosts(cell, goal), ranks_[slot]);
    siftUp(position);
}

void AStar::siftUp(std::size_t position) {
    const HeapEntry moving = heap_[position];
    while (position > 0) {
        const std::size_t parent = (position - 1) / 2;
        if (heap_[parent].key < moving.key) {
            break;
        }
        heap_[position] = heap_[parent];
        heapPositions_[heap_[position].slot] = static_cast<std::uint16_t>(position);
        position = parent;
    }
    heap_[position] = moving;
    heapPositions_[moving.slot] = static_cast<std::uint16_t>(position);
}

FieldIndex AStar::popFirst() {
    const std::uint16_t first = heap_[0].slot;
    --heapSize_;
    if (heapSize_ > 0) {
        // The hole at the top goes down along the smaller children to the bottom, where the
        // last entry, which mostly belongs near there, fills it and moves up.
        std::size_t hole = 0;
        for (std::size_t child = 1; child < heapSize_; child = 2 * hole + 1) {
            if (child + 1 < heapSize_ && heap_[child + 1].key < heap_[child].key) {
                ++child;
            }
            heap_[hole] = heap_[child];
            heapPositions_[heap_[hole].slot] = static_cast<std::uint16_t>(hole);
            hole = child;
        }
        heap_[hole] = heap_[heapSize_];
        heapPositions_[heap_[hole].slot] = static_cast<std::uint16_t>(hole);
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
    while (heapSize_ > 0) {
        const FieldIndex current = popFirst();
        if (sameField(current, goal)) {
            return tailorPath(goal);
        }
        marks_[current.first][current.second] = kClosed;
        --bucketFill_[FieldIndexHash{}(current)];
        std::array<FieldIndex, 8> neighbors;
        const int neighborCount = Grid::neighborCells(current, neighbors);
        for (int k = 0; k < neighborCount; ++k) {
            const FieldIndex& neighbor = neighbors[k];
            touch(neighbor);
            CellMark& mark = marks_[neighbor.first][neighbor.second];
            if (mark == kClosed) {
                continue;
            }
            const float candidate = (*costCalculation_)(current, neighbor) + costAt(current);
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
