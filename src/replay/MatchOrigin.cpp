/*
 * Captures the start state of a match in a record and puts it back for a replay. Both paths seed
 * the shared generator with the recorded seed, so the draws that follow are the same in the match
 * and its replay. The returned record has no rounds yet.
 */
#include "replay/MatchOrigin.h"

#include "model/RandomSeed.h"
#include "platform/engine/Director.h"
#include "powerups/PowerUpActivator.h"
#include "replay/BuildIdentity.h"

namespace zeltrix {

MatchRecord MatchOrigin::begin(const std::array<CurveGamePlayerType, 4>& seats, unsigned pointsForVictory,
                               unsigned speedSetting, unsigned radiusSetting,
                               const std::vector<PowerUpType>& powerUps) {
    MatchRecord start;
    start.build = BuildIdentity::current();
    // Draw first, then reseed with the drawn value: the match then depends on this one number and
    // not on how much of the sequence was used before.
    start.seed = RandomSeed::nextRawOutput();
    RandomSeed::seedWith(start.seed);
    start.stripIndex = static_cast<std::uint8_t>(PowerUpActivator::currentStripIndex());
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    start.designWidth = design.width;
    start.designHeight = design.height;
    start.seats = seats;
    start.pointsForVictory = pointsForVictory;
    start.speedSetting = speedSetting;
    start.radiusSetting = radiusSetting;
    start.powerUps = powerUps;
    return start;
}

void MatchOrigin::restore(const MatchRecord& record) {
    RandomSeed::seedWith(record.seed);
    PowerUpActivator::setStripIndex(record.stripIndex);
    engine::Director::getInstance()->setDesignResolutionSize(record.designWidth, record.designHeight);
}

}  // namespace zeltrix
