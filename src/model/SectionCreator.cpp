/*
 * Chooses type and length of the runs a curve is made of, and builds the sections for them. A
 * caller asks shouldCreateSectionOfNewType first; newSectionOfRandomType then draws a type and
 * replaces the threshold that the next question is measured against. The other factory methods
 * leave that threshold as it is and draw nothing.
 */
#include "model/SectionCreator.h"

#include "model/Constants.h"
#include "model/Curve.h"
#include "model/FloatComparison.h"
#include "model/RandomSeed.h"

namespace zeltrix {

namespace {

constexpr float kHoleProbability = 0.05f;
constexpr float kReentryStartDepth = 1.95f;
constexpr float kReentryEndDepth = 1.9f;

}  // namespace

// Construction already takes one draw from the shared generator, so the order in which creators
// are built affects a seeded sequence.
SectionCreator::SectionCreator(Curve& curve) : curve_(curve), lengthTillNextType_(randomFloat(0.0f, 2.0f)) {}

bool SectionCreator::shouldCreateSectionOfNewType() const {
    // A run of exactly the threshold does not count yet. If a solid run of 21 draws SOLID again
    // with a new threshold of 18, it is still too long and the answer stays true.
    return curve_.distanceToLastDifSection() > lengthTillNextType_;
}

Section::SectionType SectionCreator::generateSectionType() {
    return randomFloat(0.0f, 1.0f) >= kHoleProbability ? Section::SOLID : Section::HOLE;
}

float SectionCreator::generateLengthTillNextSectionType(Section::SectionType type) {
    if (type == Section::SOLID) {
        return randomFloat(Constants::minSolidSectionLength(), Constants::maxSolidSectionLength());
    }
    return randomFloat(Constants::minHoleSectionLength(), Constants::maxHoleSectionLength());
}

boost::shared_ptr<Section> SectionCreator::newSectionOfType(const engine::Vec2& start,
                                                            const engine::Vec2& direction,
                                                            Section::SectionType type) {
    // Both ends are the same point, so no direction could be derived from them; the caller's
    // direction is the only source.
    return boost::shared_ptr<Section>(new Section(start, start, direction, type));
}

boost::shared_ptr<Section> SectionCreator::newSectionOfRandomType(const engine::Vec2& start,
                                                                  const engine::Vec2& direction) {
    const Section::SectionType type = generateSectionType();
    boost::shared_ptr<Section> section = newSectionOfType(start, direction, type);
    // Comes after the type, which selects the range to draw from.
    lengthTillNextType_ = generateLengthTillNextSectionType(type);
    return section;
}

boost::shared_ptr<Section> SectionCreator::createHoleSectionAt(const engine::Vec2& point,
                                                               const engine::Vec2& direction) {
    return newSectionOfType(point, direction, Section::HOLE);
}

boost::shared_ptr<Section> SectionCreator::createSectionOnOppositeSide(const engine::Vec2& hitPoint,
                                                                       const engine::Vec2& /*direction*/,
                                                                       Section::SectionType type) {
    const engine::Vec2 ll = Constants::fieldLowerLeft();
    const engine::Vec2 lr = Constants::fieldLowerRight();
    const engine::Vec2 ul = Constants::fieldUpperLeft();
    const engine::Vec2 ur = Constants::fieldUpperRight();
    const engine::Vec2& p = hitPoint;

    engine::Vec2 start;
    engine::Vec2 end;
    // The first matching wall wins. In a field from (0, 0) to (100, 80), a hit at (30, 0) gives
    // start (30, 78.05) and end (30, 78.1), a piece 0.05 long that points down into the field.
    if (floatLessEqual(p.y, ll.y) && floatLessEqual(ll.x, p.x) && floatLessEqual(p.x, lr.x)) {
        start = {p.x, ul.y - kReentryStartDepth};
        end = {p.x, ul.y - kReentryEndDepth};
    } else if (floatGreaterEqual(p.y, ul.y) && floatLessEqual(ul.x, p.x) && floatLessEqual(p.x, ur.x)) {
        start = {p.x, ll.y + kReentryStartDepth};
        end = {p.x, ll.y + kReentryEndDepth};
    } else if (floatGreaterEqual(p.x, lr.x) && floatLessEqual(lr.y, p.y) && floatLessEqual(p.y, ur.y)) {
        start = {ll.x + kReentryStartDepth, p.y};
        end = {ll.x + kReentryEndDepth, p.y};
    } else if (floatLessEqual(p.x, ll.x) && floatLessEqual(ll.y, p.y) && floatLessEqual(p.y, ul.y)) {
        start = {lr.x - kReentryStartDepth, p.y};
        end = {lr.x - kReentryEndDepth, p.y};
    }
    // The constructor without a direction derives it from start minus end, so the curve re-enters
    // at a right angle to the wall, whatever angle it arrived at.
    return boost::shared_ptr<Section>(new Section(start, end, type));
}

}  // namespace zeltrix
