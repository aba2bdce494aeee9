#include "platform/engine/RedrawPolicy.h"

namespace engine {

bool RedrawPolicy::shouldDraw(double elapsed, double ambientInterval, bool activity) {
    sinceActivity_ = activity ? 0.0 : sinceActivity_ + elapsed;
    sinceDraw_ += elapsed;
    // A thousandth of an interval early still counts: frames are a little short at times.
    const bool draw =
        ambientInterval <= 0.0 || sinceActivity_ < kCalmSeconds || sinceDraw_ >= ambientInterval * 0.999;
    if (draw) {
        sinceDraw_ = 0.0;
    }
    return draw;
}

}  // namespace engine
