/*
 * Keeps a thick line piece's normals and box corners in step with its two end points and tests
 * pieces against each other by those boxes. The tests read the stored box, so a moved end point
 * counts only after a refresh.
 */
#include "model/Section.h"

#include "model/Constants.h"
#include "model/SeperatedAxisCollision.h"

namespace zeltrix {

namespace {

constexpr float kFastTestRange = 4.0f;

}  // namespace

Section::Section(const engine::Vec2& start, const engine::Vec2& end, SectionType type)
    : Section(start, end, (start - end).normalized(), type, Constants::curveThickness()) {}

Section::Section(const engine::Vec2& start, const engine::Vec2& end, SectionType type, float thickness)
    : Section(start, end, (start - end).normalized(), type, thickness) {}

Section::Section(const engine::Vec2& start, const engine::Vec2& end, const engine::Vec2& direction,
                 SectionType type)
    : Section(start, end, direction, type, Constants::curveThickness()) {}

// The given direction is only stored; normals and box come from the end points. The refresh is
// virtual, but during construction Section's own version runs.
Section::Section(const engine::Vec2& start, const engine::Vec2& end, const engine::Vec2& direction,
                 SectionType type, float thickness)
    : start_(start), end_(end), originalDirection_(direction), type_(type), thickness_(thickness) {
    refreshNormalsAndBoundingBox();
}

bool Section::intersectingWithSection(const Section& other) const {
    return SeperatedAxisCollision::intersect(getBoundingBox(), other.getBoundingBox());
}

bool Section::fastIntersectingWithSection(const Section& other) const {
    // Compares start points only, which is cheaper than the box test.
    if (start().distance(other.start()) > kFastTestRange) {
        return false;
    }
    return intersectingWithSection(other);
}

float Section::getLength() const {
    return start().distance(end());
}

engine::Vec2 Section::getDirection() const {
    return (start() - end()).normalized();
}

void Section::refreshNormalsAndBoundingBox() {
    // The corners are offset along the normals, so these must be current first.
    refreshNormals();
    refreshBoundingBox();
}

void Section::refreshBoundingBox() {
    // From end (0, 0) to start (10, 0) with thickness 2, the corners are (10, -1), (0, -1), (0,
    // 1), (10, 1).
    const float h = thickness_ / 2.0f;
    const engine::Vec2& p = normals_[0];
    const engine::Vec2& q = normals_[1];
    boundingBox_[0] = start_ + q * h;
    boundingBox_[1] = end_ + q * h;
    boundingBox_[2] = end_ + p * h;
    boundingBox_[3] = start_ + p * h;
}

void Section::refreshNormals() {
    const engine::Vec2 d = getDirection();
    normals_[0] = engine::Vec2(-d.y, d.x).normalized();
    normals_[1] = engine::Vec2(d.y, -d.x).normalized();
}

}  // namespace zeltrix
