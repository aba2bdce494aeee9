#pragma once

#include <cstddef>

#include "model/FieldIndex.h"

namespace zeltrix {

// Hash of a cell, 31 × row + column: the bucket whose order breaks the path search's ties
// (see AStar). Not unique: (r, c) and (r + 1, c − 31) collide.
struct FieldIndexHash {
    std::size_t operator()(const FieldIndex& index) const {
        const int bucket = 31 * index.first + index.second;
        return static_cast<std::size_t>(bucket);
    }
};

}  // namespace zeltrix
