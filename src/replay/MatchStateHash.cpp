/*
 * Feeds the state of a match into one running FNV-1a hash, in a fixed order: steps, players with
 * their curves, power-ups, random generator, strip. The order and the width of each value are part
 * of the result, so changing either makes the end hashes in existing records stop matching.
 * Nothing is kept between calls.
 */
#include "replay/MatchStateHash.h"

#include <bit>

#include "model/Constants.h"
#include "model/Curve.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "model/Section.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpActivator.h"

namespace zeltrix {

namespace {

class Fnv1a {
public:
    // Each value goes in as eight bytes, lowest first. Shifting instead of reading memory gives
    // the same hash whatever the machine's byte order.
    void add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            // FNV-1a xors the byte in first and multiplies afterwards; the unsigned product wraps
            // modulo 2^64 by design.
            hash_ = (hash_ ^ ((value >> (8 * byte)) & 0xffu)) * 0x100000001b3ull;
        }
    }
    // Hashes the bits and not the numeric value, so even 0.0 and -0.0, which compare equal, give
    // different digests.
    void add(float value) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void add(const engine::Vec2& point) {
        add(point.x);
        add(point.y);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A function's address can change between runs, so a fixed number stands in for it. Any function
// other than the three named ones gives 3.
std::uint64_t steeringRule(PlayerModel::DirectionReplaceFunction function) {
    if (function == &Constants::replaceDirectionWithIdentity) {
        return 0;
    }
    if (function == &Constants::replaceDirectionWithOppositeDirection) {
        return 1;
    }
    if (function == &Constants::replaceDirectionWithJustCurves) {
        return 2;
    }
    return 3;
}

void addPlayer(Fnv1a& hash, PlayerModel& player) {
    hash.add(static_cast<std::uint64_t>(player.getPlayerNumber()));
    hash.add(static_cast<std::uint64_t>(player.getPoints()));
    hash.add(static_cast<std::uint64_t>(player.getPlayerState()));
    hash.add(player.getSpeed());
    hash.add(player.getDefaultSpeed());
    // Packs the three flags into bits 0 to 2: invincible and breaking through walls, without
    // inverse controls, gives 1 + 4 = 5.
    hash.add(static_cast<std::uint64_t>(player.isInvincible()) |
             static_cast<std::uint64_t>(player.isInverseControls()) << 1 |
             static_cast<std::uint64_t>(player.isBreakingThroughWalls()) << 2);
    hash.add(steeringRule(player.getDirectionReplaceFunction()));
    const Curve::Sections& sections = player.getCurve().getSections();
    // The count goes in ahead of the sections, so where one player's curve stops and the next
    // player's values begin is part of the digest.
    hash.add(static_cast<std::uint64_t>(sections.size()));
    for (const auto& section : sections) {
        hash.add(section->start());
        hash.add(section->end());
        hash.add(section->getOriginalDirection());
        hash.add(static_cast<std::uint64_t>(section->type()));
    }
}

void addPowerUps(Fnv1a& hash, const PowerUpActivator& activator) {
    const auto& powerUps = activator.getPowerUps();
    hash.add(static_cast<std::uint64_t>(powerUps.size()));
    for (const auto& powerUp : powerUps) {
        hash.add(static_cast<std::uint64_t>(powerUp->getType()));
        hash.add(static_cast<std::uint64_t>(powerUp->getState()));
        hash.add(powerUp->getPosition());
        hash.add(powerUp->getTimer().getRemainingTime());
        const auto& taker = powerUp->getPlayer();
        // Shifted by one so that player number 0 as taker stays distinct from no taker, which is
        // 0.
        hash.add(taker ? static_cast<std::uint64_t>(taker->getPlayerNumber()) + 1 : 0);
    }
}

}  // namespace

std::uint64_t MatchStateHash::of(const PlayerList& players, const PowerUpActivator* activator,
                                 std::uint64_t stepsInRound) {
    Fnv1a hash;
    hash.add(stepsInRound);
    hash.add(static_cast<std::uint64_t>(players.size()));
    for (const auto& player : players) {
        addPlayer(hash, *player);
    }
    if (activator != nullptr) {
        addPowerUps(hash, *activator);
    }
    hash.add(RandomSeed::stateDigest());
    hash.add(static_cast<std::uint64_t>(PowerUpActivator::currentStripIndex()));
    return hash.value();
}

}  // namespace zeltrix
