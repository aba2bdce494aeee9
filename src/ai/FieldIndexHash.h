#pragma once

#include <cstddef>

#include "model/FieldIndex.h"

namespace zeltrix {

// Hash of a cell for the path search's sets: 31 × row + column. Not unique ((r, c) and
// (r + 1, c − 31) collide), which costs only a bucket search.
struct FieldIndexHash {
    std::size_t operator()(const FieldIndex& index) const {
        return static_cast<std::size_t>(31 * index.first + index.second);
    }
};

}  // namespace zeltrix
