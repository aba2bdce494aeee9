#pragma once

#include <cstddef>

#include "model/FieldIndex.h"

namespace zeltrix {

// Hash of a cell, 31 × row + column: the bucket whose order breaks the path search's ties
// (see AStar). Not unique: (r, c) and (r + 1, c − 31) collide.
struct FieldIndexHash {
    std::size_t operator()(const FieldIndex& index) const {
        return static_cast<std::size_t>(31 * index.first + index.second);
    }
};

}  // namespace zeltrix
