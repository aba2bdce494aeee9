/*
 * Builds a power-up in two steps: a ring of sections around the given position, then a randomly
 * drawn kind that receives this ring as its outline. The list of enabled kinds is copied at
 * construction, so later changes to the caller's list have no effect on the draw.
 */
#include "powerups/PowerUpCreator.h"

#include <cmath>

#include "model/RandomSeed.h"
#include "powerups/AddPointPowerUp.h"
#include "powerups/BreakThroughWallsPowerUp.h"
#include "powerups/ChangeControlsPowerUp.h"
#include "powerups/InvinciblePowerUp.h"
#include "powerups/JustCurvesPowerUp.h"
#include "powerups/SpeedUpPowerUp.h"

namespace zeltrix {

boost::shared_ptr<PowerUpCreator> PowerUpCreator::create(const std::vector<PowerUpType>& enabledTypes) {
    return boost::shared_ptr<PowerUpCreator>(new PowerUpCreator(enabledTypes));
}

PowerUpCreator::PowerUpCreator(const std::vector<PowerUpType>& kinds) : enabledTypes_(kinds) {}

boost::shared_ptr<PowerUp> PowerUpCreator::nextPowerUp(const engine::Vec2& position) {
    const PowerUp::Bounds bounds = createRandomPowerUpBoundsWithPosition(position);
    return createRandomPowerUpWithPostionAndBounds(position, bounds);
}

boost::shared_ptr<PowerUp> PowerUpCreator::createRandomPowerUpWithPostionAndBounds(
    const engine::Vec2& position, const PowerUp::Bounds& bounds) {
    switch (createRandomPowerUpType()) {
        case POWER_UP_INVINCIBLE:
            return boost::shared_ptr<PowerUp>(new InvinciblePowerUp(position, bounds));
        case POWER_UP_ADD_POINT:
            return boost::shared_ptr<PowerUp>(new AddPointPowerUp(position, bounds));
        case POWER_UP_JUST_CURVES:
            return boost::shared_ptr<PowerUp>(new JustCurvesPowerUp(position, bounds));
        case POWER_UP_CHANGE_CONTROLS:
            return boost::shared_ptr<PowerUp>(new ChangeControlsPowerUp(position, bounds));
        case POWER_UP_BREAK_THROUGH_WALLS:
            return boost::shared_ptr<PowerUp>(new BreakThroughWallsPowerUp(position, bounds));
        case POWER_UP_SPEED_UP:
        // A type without a case of its own becomes a speed-up, so a new kind needs its case here.
        default:
            return boost::shared_ptr<PowerUp>(new SpeedUpPowerUp(position, bounds));
    }
}

PowerUpType PowerUpCreator::createRandomPowerUpType() {
    // Both ends of the range can be drawn, hence the minus one. Three entries give 0 to 2; an
    // empty list would give -1 as the upper end, which is why it is ruled out.
    const int last = static_cast<int>(enabledTypes_.size()) - 1;
    return enabledTypes_[static_cast<std::size_t>(randomInt(0, last))];
}

PowerUp::Bounds PowerUpCreator::createRandomPowerUpBoundsWithPosition(const engine::Vec2& position) {
    // Twenty sections span 18 degrees each, so the flat sides come no closer to the centre than
    // about 11.85.
    return createSectionCircle(position, 12.0f, 20);
}

PowerUp::Bounds createSectionCircle(const engine::Vec2& center, float radius, int count) {
    constexpr double kPi = 3.141592653589793;
    PowerUp::Bounds sections;
    // Must come before the reserve: a negative count would turn into a huge unsigned size.
    if (count < 1) {
        return sections;
    }
    sections.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(2.0 * i * kPi / count);
        // Computed just as the next section's start angle, so neighbours meet exactly. With a
        // count of 4 and radius 12, the first section runs from 12 right of the centre to 12 along
        // positive y.
        const float b = static_cast<float>(2.0 * (i + 1) * kPi / count);
        const engine::Vec2 start(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
        const engine::Vec2 end(center.x + radius * std::cos(b), center.y + radius * std::sin(b));
        sections.push_back(boost::shared_ptr<Section>(new Section(start, end, Section::SOLID)));
    }
    return sections;
}

}  // namespace zeltrix
