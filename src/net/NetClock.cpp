/*
 * Supplies the link's default time source: milliseconds from std::chrono::steady_clock, which does
 * not jump when the system time is set.
 */
#include "net/NetClock.h"

#include <chrono>

namespace zeltrix::net {

NetClock steadyNetClock() {
    return [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    };
}

}  // namespace zeltrix::net
