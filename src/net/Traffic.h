#pragma once

#include <cstdint>

namespace zeltrix::net {

// Bytes ENet sent and received on one link (its own headers included, UDP's not).
struct Traffic {
    std::uint64_t sentBytes = 0;
    std::uint64_t receivedBytes = 0;
};

}  // namespace zeltrix::net
