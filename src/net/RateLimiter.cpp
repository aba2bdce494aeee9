/*
 * Admits or refuses packets by a packet budget and a byte budget. Both start full, so one second's
 * worth may arrive at once.
 */
#include "net/RateLimiter.h"

#include <algorithm>

namespace zeltrix::net {

RateLimiter::RateLimiter(double packetsPerSecond, double bytesPerSecond)
    : packetRate_(packetsPerSecond),
      byteRate_(bytesPerSecond),
      packets_(packetsPerSecond),
      bytes_(bytesPerSecond) {}

bool RateLimiter::admit(std::uint64_t nowMs, std::size_t bytes) {
    // A clock that stands still or runs back refills nothing and leaves lastMs_ alone, so no
    // interval is credited twice. At 20 packets per second, 250 ms adds 5.
    if (started_ && nowMs > lastMs_) {
        const double seconds = static_cast<double>(nowMs - lastMs_) / 1000.0;
        packets_ = std::min(packetRate_, packets_ + seconds * packetRate_);
        bytes_ = std::min(byteRate_, bytes_ + seconds * byteRate_);
    }
    if (!started_ || nowMs > lastMs_) {
        lastMs_ = nowMs;
    }
    started_ = true;
    const auto size = static_cast<double>(bytes);
    // A packet larger than byteRate_ never fits, because the bucket is capped there.
    if (packets_ < 1.0 || bytes_ < size) {
        return false;
    }
    packets_ -= 1.0;
    bytes_ -= size;
    return true;
}

}  // namespace zeltrix::net
