#pragma once

#include <boost/shared_ptr.hpp>
#include <vector>

#include "powerups/PowerUp.h"

namespace zeltrix {

// Makes the power-ups of a match: a kind drawn uniformly from the enabled list (a kind listed
// twice is drawn twice as often) with a 20-section ring of radius 12 as its pick-up outline.
// The enabled list must not be empty. Main thread only.
class PowerUpCreator {
public:
    static boost::shared_ptr<PowerUpCreator> create(const std::vector<PowerUpType>& enabledTypes);

    explicit PowerUpCreator(const std::vector<PowerUpType>& kinds);
    PowerUpCreator(const PowerUpCreator&) = delete;
    PowerUpCreator& operator=(const PowerUpCreator&) = delete;

    // A new waiting power-up of a random enabled kind at position.
    virtual boost::shared_ptr<PowerUp> nextPowerUp(const engine::Vec2& position);
    virtual ~PowerUpCreator() = default;
    virtual boost::shared_ptr<PowerUp> createRandomPowerUpWithPostionAndBounds(const engine::Vec2& position,
                                                                               const PowerUp::Bounds& bounds);
    virtual PowerUpType createRandomPowerUpType();
    virtual PowerUp::Bounds createRandomPowerUpBoundsWithPosition(const engine::Vec2& position);

    const std::vector<PowerUpType>& getEnabledTypes() const { return enabledTypes_; }

private:
    std::vector<PowerUpType> enabledTypes_;
};

// A closed regular polygon of count SOLID sections of the default thickness on a circle of
// radius around center, counter-clockwise from angle 0 (right of the centre). Empty when
// count < 1.
PowerUp::Bounds createSectionCircle(const engine::Vec2& center, float radius, int count);

}  // namespace zeltrix
