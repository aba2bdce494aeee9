#include "model/CurveScanIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/Curve.h"

namespace zeltrix {

namespace {

// The fast test's 4-unit reach plus a margin far beyond any rounding of the distance.
constexpr float kReach = 4.5f;

bool sameStart(float x, float y, const Section& section) {
    const engine::Vec2& start = section.start();
    if (std::isnan(start.x) || std::isnan(start.y)) {
        return std::isinf(x) && std::isinf(y);
    }
    return x == start.x && y == start.y;
}

}  // namespace

void CurveScanIndex::invalidate() {
    xs_.clear();
    ys_.clear();
    sections_.clear();
    notANumber_.clear();
    curveSize_ = 0;
}

void CurveScanIndex::rebuild(const Curve& curve) {
    invalidate();
    sync(curve);
}

void CurveScanIndex::sync(const Curve& curve) {
    const auto& sections = curve.getSections();
    const std::size_t n = sections.size();
    const std::size_t copied = sections_.size();
    if (n == 0) {
        invalidate();
        return;
    }
    if (copied > n - 1) {
        rebuild(curve);
        return;
    }
    const Section& tail = *sections[n - 1];
    if (copied > 0 && (sections_.front() != &tail || !sameStart(xs_.front(), ys_.front(), tail) ||
                       sections_.back() != sections[n - copied].get())) {
        rebuild(curve);
        return;
    }
    for (std::size_t fromTail = copied; fromTail + 1 < n; ++fromTail) {
        const Section& section = *sections[n - 1 - fromTail];
        const engine::Vec2& start = section.start();
        if (std::isnan(start.x) || std::isnan(start.y)) {
            // Never near by distance; collectNear adds it on its own.
            notANumber_.push_back(fromTail);
            xs_.push_back(std::numeric_limits<float>::infinity());
            ys_.push_back(std::numeric_limits<float>::infinity());
        } else {
            xs_.push_back(start.x);
            ys_.push_back(start.y);
        }
        sections_.push_back(&section);
    }
    curveSize_ = n;
}

void CurveScanIndex::collectNear(const engine::Vec2& point, std::size_t firstIndex,
                                 std::vector<std::size_t>& out) const {
    firstIndex = firstIndex == 0 ? 1 : firstIndex;
    if (firstIndex >= curveSize_) {
        return;
    }
    const std::size_t begin = out.size();
    // A coordinate that is not a number makes the distance one, which the fast test's
    // pre-check does not reject: such a point keeps every section, such a start is kept.
    const bool anywhere = std::isnan(point.x) || std::isnan(point.y);
    // Front index i is position n - 1 - i from the tail: walk from the newest copied one.
    for (std::size_t fromTail = curveSize_ - firstIndex; fromTail-- > 0;) {
        const float dx = std::abs(xs_[fromTail] - point.x);
        const float dy = std::abs(ys_[fromTail] - point.y);
        if (((dx <= kReach) & (dy <= kReach)) | anywhere) {
            out.push_back(curveSize_ - 1 - fromTail);
        }
    }
    if (anywhere) {
        return;
    }
    bool added = false;
    for (std::size_t fromTail : notANumber_) {
        if (fromTail < curveSize_ - firstIndex) {
            out.push_back(curveSize_ - 1 - fromTail);
            added = true;
        }
    }
    if (added) {
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
    }
}

}  // namespace zeltrix
