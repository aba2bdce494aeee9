/*
 * Runs the power-ups of a round from placement to removal. The round events fill or clear the list
 * and switch the per-frame step on or off. In that step a hit on a waiting power-up either
 * lengthens a running one of its kind or starts a new effect, then timers advance, and finished
 * power-ups make room for new ones. New places depend on the power-ups already listed and on a
 * strip counter shared by the whole process.
 */
#include "powerups/PowerUpActivator.h"

#include "model/GameEvents.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "platform/engine/NotificationCenter.h"
#include "powerups/PowerUpRenderer.h"

namespace zeltrix {

namespace {

// Which third of the field the next random position lies in; never reset.
int stripIndex = 0;

// Lengthens every running power-up of pickedUp's kind that runs for whom; pickedUp is
// consumed when one did.
template <typename RunsFor>
bool extendRunningOfKind(const std::vector<PowerUpActivator::PowerUpPtr>& powerUps,
                         const PowerUpActivator::PowerUpPtr& pickedUp, RunsFor runsForWhom) {
    bool extended = false;
    for (std::size_t i = 0; i < powerUps.size(); ++i) {
        const PowerUpActivator::PowerUpPtr running = powerUps[i];
        // The picked-up power-up is in this list too, but it is still waiting, so it can't extend
        // itself.
        if (running->isActivated() && running->getType() == pickedUp->getType() && runsForWhom(*running)) {
            running->extendEffect();
            extended = true;
        }
    }
    // Consumed only after the loop, so that each matching power-up is lengthened, not just the
    // first.
    if (extended) {
        pickedUp->instantDeactivate();
    }
    return extended;
}

}  // namespace

PowerUpActivator* PowerUpActivator::create(PlayerList& matchPlayers,
                                           const std::vector<PowerUpType>& enabledTypes,
                                           PowerUpActivatorDelegate* newDelegate) {
    auto* activator = new PowerUpActivator(matchPlayers, enabledTypes);
    if (!activator->init()) {
        // The destructor takes back the observer registrations the constructor has already made.
        delete activator;
        return nullptr;
    }
    activator->autorelease();
    activator->delegate_ = newDelegate;
    return activator;
}

PowerUpActivator::PowerUpActivator(PlayerList& matchPlayers, const std::vector<PowerUpType>& enabledTypes)
    : players_(matchPlayers),
      creator_(PowerUpCreator::create(enabledTypes)),
      paused_(true),
      delegate_(nullptr) {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &PowerUpActivator::onRoundStarted, EVENT_GAME_ROUND_STARTED);
    center->addObserver(this, &PowerUpActivator::onRoundEnded, EVENT_GAME_ROUND_ENDED);
    scheduleUpdate();
}

PowerUpActivator::~PowerUpActivator() {
    auto* center = engine::NotificationCenter::getInstance();
    center->removeObserver(this, EVENT_GAME_ROUND_STARTED);
    center->removeObserver(this, EVENT_GAME_ROUND_ENDED);
}

void PowerUpActivator::onRoundStarted(engine::Ref* /*object*/) {
    // Filled before the step is released, so the round's first frame already has power-ups to hit.
    refillThePowerUpList();
    paused_ = false;
}

void PowerUpActivator::onRoundEnded(engine::Ref* /*object*/) {
    deactivateAllAndRemoveAllPowerUps();
    paused_ = true;
}

void PowerUpActivator::update(float seconds) {
    if (paused_) {
        return;
    }
    // The order matters: a power-up picked up now already loses this frame's time, and finished
    // ones must leave the list before the refill, which counts its length.
    checkIfPlayersHitsPowerUps();
    updateAllPowerUps(seconds);
    removeDeactivatedPowerUps();
    refillThePowerUpList();
}

void PowerUpActivator::checkIfPlayersHitsPowerUps() {
    // By index: an event observer may change the list while a pick-up is handled.
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const boost::shared_ptr<PlayerModel> player = players_[i];
        checkIfPlayerHitPowerUp(player);
    }
}

void PowerUpActivator::checkIfPlayerHitPowerUp(boost::shared_ptr<PlayerModel> player) {
    for (std::size_t i = 0; i < powerUps_.size(); ++i) {
        const PowerUpPtr powerUp = powerUps_[i];
        if (player->isPlaying() && powerUp->isWaiting() &&
            player->fastIsHittingSetOfSections(powerUp->powerUpBounds())) {
            activatePowerUpForPlayer(player, powerUp);
            // One pick-up per player and call: of two overlapping power-ups, the later in the list
            // waits for the next frame.
            return;
        }
    }
}

void PowerUpActivator::activatePowerUpForPlayer(boost::shared_ptr<PlayerModel> player, PowerUpPtr powerUp) {
    if (!powerUp->isWaiting()) {
        return;
    }
    if (powerUp->isForAllPlayers()) {
        // Merging is tried first; only when nothing was lengthened does the new power-up start its
        // own effect.
        if (!extendEffectForAllPlayers(powerUp)) {
            powerUp->activateWithPlayers(players_);
        }
        if (delegate_) {
            delegate_->powerUpActivatorPowerUpActivatedForAllPlayers(powerUp);
        }
    } else {
        if (!extendEffectForPlayer(player, powerUp)) {
            powerUp->activateWithPlayer(player);
        }
        if (delegate_) {
            delegate_->powerUpActivatorPowerUpActivatedForPlayer(powerUp, player);
        }
    }
}

bool PowerUpActivator::extendEffectForPlayer(boost::shared_ptr<PlayerModel> player, PowerUpPtr pickedUp) {
    return extendRunningOfKind(powerUps_, pickedUp, [&](const PowerUp& running) {
        // The same kind running for another player doesn't count, so each player gets a separate
        // effect and timer.
        return running.isActivatedWithSamePlayer(player);
    });
}

bool PowerUpActivator::extendEffectForAllPlayers(PowerUpPtr pickedUp) {
    // The other kinds for all players must be activated afresh, because a second pick-up flips the
    // walls back or runs on its own timer.
    if (pickedUp->getType() != POWER_UP_JUST_CURVES) {
        return false;
    }
    return extendRunningOfKind(powerUps_, pickedUp, [](const PowerUp&) { return true; });
}

void PowerUpActivator::updateAllPowerUps(float seconds) {
    for (std::size_t i = 0; i < powerUps_.size(); ++i) {
        // A timer that runs out here can post an end event whose observer changes the list; the
        // copied pointer keeps this power-up alive until its update returns.
        const PowerUpPtr powerUp = powerUps_[i];
        if (!powerUp->isDeactivated()) {
            powerUp->update(seconds);
        }
    }
}

void PowerUpActivator::removeDeactivatedPowerUps() {
    std::erase_if(powerUps_, [](const PowerUpPtr& powerUp) { return powerUp->isDeactivated(); });
}

void PowerUpActivator::refillThePowerUpList() {
    // With a maximum of 3 and one power-up left, two are added; a zero or negative difference adds
    // none.
    const int missing = Constants::powerUpMaxCount() - static_cast<int>(powerUps_.size());
    for (int i = 0; i < missing; ++i) {
        createNewPowerUps();
    }
}

void PowerUpActivator::createNewPowerUps() {
    // The place is chosen before the new power-up joins the list, so it is measured only against
    // the others, including those placed earlier in the same refill.
    const engine::Vec2 position = goodRandomPowerUpPosition();
    const PowerUpPtr powerUp = creator_->nextPowerUp(position);
    Grid::sharedGrid()->addPowerUpToGrid(powerUp->getPosition(), powerUp->getType());
    // Without a renderer the power-up is still in play, only not drawn.
    if (PowerUpRenderer* renderer = PowerUpRenderer::create(powerUp)) {
        renderer->setPosition(powerUp->getPosition());
        addChild(renderer);
    }
    powerUps_.push_back(powerUp);
}

void PowerUpActivator::deactivateAllAndRemoveAllPowerUps() {
    for (std::size_t i = 0; i < powerUps_.size(); ++i) {
        const PowerUpPtr powerUp = powerUps_[i];
        powerUp->stopPowerUpWaiting();
    }
    // Every power-up has just been deactivated, so this empties the list.
    removeDeactivatedPowerUps();
}

engine::Vec2 PowerUpActivator::randomPowerUpPosition() {
    const engine::Vec2 lowerLeft = Constants::fieldLowerLeft();
    const engine::Vec2 upperLeft = Constants::fieldUpperLeft();
    // This is a third of the width less both 50-unit margins. For a width of 400 a strip is about
    // 100 wide, and strip 1 spans 150 to 250 from the left edge. The field must be wider than 100
    // for the ranges to run upwards.
    const float strip = Constants::fieldWidth() * 0.33333334f - 33.333336f;
    const float index = static_cast<float>(stripIndex);
    const float x =
        randomFloat(lowerLeft.x + 50.0f + index * strip, lowerLeft.x + 50.0f + (index + 1.0f) * strip);
    const float y = randomFloat(lowerLeft.y + 50.0f, upperLeft.y - 50.0f);
    stripIndex = (stripIndex + 1) % 3;
    return {x, y};
}

int PowerUpActivator::currentStripIndex() {
    return stripIndex;
}

void PowerUpActivator::setStripIndex(int index) {
    // The remainder of a negative number is negative or zero in C++, hence the added 3: -1 gives
    // 2.
    stripIndex = ((index % 3) + 3) % 3;
}

engine::Vec2 PowerUpActivator::goodRandomPowerUpPosition() {
    constexpr int kCandidates = 10;
    engine::Vec2 candidates[kCandidates];
    for (engine::Vec2& candidate : candidates) {
        // Ten draws starting at strip 0 put four candidates there and three in each other strip.
        // With the draw below, one placement moves the strip counter on by 11, so the next starts
        // at strip 2.
        candidate = randomPowerUpPosition();
    }
    // Drawn even when a candidate wins, so each placement uses the same number of random
    // positions; replays depend on that.
    engine::Vec2 result = randomPowerUpPosition();
    float best = 0.0f;
    for (const engine::Vec2& candidate : candidates) {
        float sum = 0.0f;
        for (const PowerUpPtr& powerUp : powerUps_) {
            sum += candidate.distance(powerUp->getPosition());
        }
        // The total counts, not the nearest neighbour: distances of 10 and 300 beat 150 and 150.
        // On a tie the earlier candidate stays.
        if (sum > best) {
            best = sum;
            result = candidate;
        }
    }
    return result;
}

}  // namespace zeltrix
