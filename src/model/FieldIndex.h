#pragma once

#include <cstdint>
#include <utility>

namespace zeltrix {

// A grid cell as (row, column); row 0 is the field's top row, column 0 its left column.
using FieldIndex = std::pair<std::int32_t, std::int32_t>;

// Outside the grid: marks a cell without predecessor in a path search.
inline constexpr FieldIndex noneField{41, 64};
// A real cell, used when no target is known.
inline constexpr FieldIndex fallbackField{10, 10};

inline bool sameField(const FieldIndex& a, const FieldIndex& b) {
    return a.first == b.first && a.second == b.second;
}
inline bool isNoneField(const FieldIndex& a) {
    return sameField(a, noneField);
}

}  // namespace zeltrix
