#pragma once

#include <cstdint>

namespace zeltrix::net {

// Two token buckets, packets and bytes, refilled at their rates per second up to one
// second's worth. A packet that finds either bucket short is refused (and takes nothing).
class RateLimiter {
public:
    RateLimiter(double packetsPerSecond, double bytesPerSecond);

    // Whether a packet of `bytes` at `nowMs` fits; takes it from the buckets if so.
    bool admit(std::uint64_t nowMs, std::size_t bytes);

private:
    double packetRate_;
    double byteRate_;
    double packets_;
    double bytes_;
    std::uint64_t lastMs_ = 0;
    bool started_ = false;
};

}  // namespace zeltrix::net
