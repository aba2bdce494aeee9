#include "net/ConstantTimeEqual.h"

#include <algorithm>

namespace zeltrix::net {

bool constantTimeEqual(std::string_view a, std::string_view b) {
    // Every byte of the longer one is read; a missing byte of the shorter reads as 0 and
    // the length difference alone already makes them unequal.
    const std::size_t length = std::max(a.size(), b.size());
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < length; ++i) {
        const auto x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0u;
        const auto y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0u;
        difference |= x ^ y;
    }
    return difference == 0;
}

}  // namespace zeltrix::net
