#pragma once

#include <cstdint>
#include <functional>

namespace zeltrix::net {

// Milliseconds from any fixed start. The link reads its stall and rate-limit times from
// it; tests hand in one they move themselves.
using NetClock = std::function<std::uint64_t()>;

// std::chrono::steady_clock in milliseconds.
NetClock steadyNetClock();

}  // namespace zeltrix::net
