#include "model/CurveScanIndex.h"

#include <algorithm>
#include <cmath>

#include "model/Constants.h"
#include "model/Curve.h"

namespace zeltrix {

namespace {

// The fast test's 4-unit reach plus a margin far beyond any rounding of the distance.
constexpr float kReach = 4.5f;
// Twice the reach: a query square touches at most two buckets per axis.
constexpr float kBucketSize = 2.0f * kReach;
// Buckets cover the window and this much around it; points beyond share the edge buckets.
constexpr float kBorder = 16.0f;

bool isNumber(const engine::Vec2& p) {
    return !std::isnan(p.x) && !std::isnan(p.y);
}

}  // namespace

void CurveScanIndex::invalidate() {
    starts_.clear();
    sections_.clear();
    buckets_.clear();
    notANumber_.clear();
    curveSize_ = 0;
}

std::size_t CurveScanIndex::column(float x) const {
    // Clamped as a float first, so that infinities map to the edge buckets.
    const float c = std::clamp((x - origin_.x) / kBucketSize, 0.0f, static_cast<float>(columns_ - 1));
    return static_cast<std::size_t>(c);
}

std::size_t CurveScanIndex::row(float y) const {
    const float r = std::clamp((y - origin_.y) / kBucketSize, 0.0f, static_cast<float>(rows_ - 1));
    return static_cast<std::size_t>(r);
}

void CurveScanIndex::rebuild(const Curve& curve) {
    invalidate();
    const engine::Size window = Constants::screenSize();
    origin_ = engine::Vec2(-kBorder, -kBorder);
    columns_ =
        static_cast<std::size_t>(std::max(1.0f, std::ceil((window.width + 2 * kBorder) / kBucketSize)));
    rows_ = static_cast<std::size_t>(std::max(1.0f, std::ceil((window.height + 2 * kBorder) / kBucketSize)));
    buckets_.resize(columns_ * rows_);
    sync(curve);
}

void CurveScanIndex::add(const Section& section) {
    const auto position = static_cast<std::uint32_t>(sections_.size());
    const engine::Vec2& start = section.start();
    starts_.push_back(start);
    sections_.push_back(&section);
    if (isNumber(start)) {
        buckets_[row(start.y) * columns_ + column(start.x)].push_back(position);
    } else {
        notANumber_.push_back(position);
    }
}

void CurveScanIndex::sync(const Curve& curve) {
    const auto& sections = curve.getSections();
    const std::size_t n = sections.size();
    if (n == 0) {
        invalidate();
        return;
    }
    const std::size_t copied = sections_.size();
    if (buckets_.empty() || copied > n - 1) {
        rebuild(curve);
        return;
    }
    if (copied > 0) {
        const Section& tail = *sections[n - 1];
        const engine::Vec2& cachedTail = starts_.front();
        const bool tailMoved = isNumber(tail.start()) ? !(cachedTail == tail.start()) : isNumber(cachedTail);
        if (sections_.front() != &tail || tailMoved || sections_.back() != sections[n - copied].get()) {
            rebuild(curve);
            return;
        }
    }
    for (std::size_t fromTail = copied; fromTail + 1 < n; ++fromTail) {
        add(*sections[n - 1 - fromTail]);
    }
    curveSize_ = n;
}

void CurveScanIndex::collectNear(const engine::Vec2& point, std::size_t firstIndex,
                                 std::vector<std::size_t>& out) const {
    firstIndex = std::max<std::size_t>(firstIndex, 1);
    if (firstIndex >= curveSize_) {
        return;
    }
    // Front index i is position n - 1 - i from the tail; positions below `limit` qualify.
    const std::size_t limit = curveSize_ - firstIndex;
    const std::size_t begin = out.size();
    if (!isNumber(point)) {
        // Every distance from it is not a number, which the fast test does not reject.
        for (std::size_t fromTail = limit; fromTail-- > 0;) {
            out.push_back(curveSize_ - 1 - fromTail);
        }
        return;
    }
    const std::size_t c0 = column(point.x - kReach), c1 = column(point.x + kReach);
    const std::size_t r0 = row(point.y - kReach), r1 = row(point.y + kReach);
    for (std::size_t r = r0; r <= r1; ++r) {
        for (std::size_t c = c0; c <= c1; ++c) {
            for (std::uint32_t fromTail : buckets_[r * columns_ + c]) {
                if (fromTail >= limit) {
                    break;  // ascending: the rest are nearer the head than firstIndex
                }
                const engine::Vec2& start = starts_[fromTail];
                if (std::abs(start.x - point.x) <= kReach && std::abs(start.y - point.y) <= kReach) {
                    out.push_back(curveSize_ - 1 - fromTail);
                }
            }
        }
    }
    for (std::uint32_t fromTail : notANumber_) {
        if (fromTail < limit) {
            out.push_back(curveSize_ - 1 - fromTail);
        }
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

}  // namespace zeltrix
