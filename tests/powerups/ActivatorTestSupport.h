#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "PowerUpTestSupport.h"
#include "model/Grid.h"
#include "powerups/PowerUps.h"

namespace zeltrix::testing {

// Remembers every pick-up the activator reports.
struct RecordingDelegate : PowerUpActivatorDelegate {
    struct Call {
        boost::shared_ptr<PowerUp> powerUp;
        boost::shared_ptr<PlayerModel> player;  // empty for the kinds for all players
    };
    void powerUpActivatorPowerUpActivatedForPlayer(boost::shared_ptr<PowerUp> powerUp,
                                                   boost::shared_ptr<PlayerModel> player) override {
        calls.push_back({powerUp, player});
    }
    void powerUpActivatorPowerUpActivatedForAllPlayers(boost::shared_ptr<PowerUp> powerUp) override {
        calls.push_back({powerUp, {}});
    }
    std::vector<Call> calls;
};

// An activator that puts its next power-ups at the given places, then at random ones.
class PlacingActivator : public PowerUpActivator {
public:
    static PlacingActivator* create(PlayerList& matchPlayers, const std::vector<PowerUpType>& types,
                                    std::deque<engine::Vec2> places) {
        auto* activator = new PlacingActivator(matchPlayers, types, std::move(places));
        activator->init();
        activator->autorelease();
        return activator;
    }

    engine::Vec2 goodRandomPowerUpPosition() override {
        if (places_.empty()) {
            return PowerUpActivator::goodRandomPowerUpPosition();
        }
        const engine::Vec2 next = places_.front();
        places_.pop_front();
        return next;
    }

private:
    PlacingActivator(PlayerList& matchPlayers, const std::vector<PowerUpType>& types,
                     std::deque<engine::Vec2> places)
        : PowerUpActivator(matchPlayers, types), places_(std::move(places)) {}
    std::deque<engine::Vec2> places_;
};

inline GridFieldState cellState(engine::Vec2 position) {
    return Grid::sharedGrid()->readField(Grid::sharedGrid()->fastFindField(position)).state;
}

inline PowerUpType cellPowerUpType(engine::Vec2 position) {
    return Grid::sharedGrid()->readField(Grid::sharedGrid()->fastFindField(position)).powerUpType;
}

// The costs of the 5 x 5 block of cells around position's cell that lie inside the grid.
inline std::vector<int> blockCosts(engine::Vec2 position) {
    const FieldIndex centre = Grid::sharedGrid()->fastFindField(position);
    std::vector<int> costs;
    for (int i = -2; i <= 2; ++i) {
        for (int d = -2; d <= 2; ++d) {
            const FieldIndex cell{centre.first + i, centre.second + d};
            if (Grid::inBounds(cell)) {
                costs.push_back(Grid::sharedGrid()->readField(cell).cost);
            }
        }
    }
    return costs;
}

// A point on the power-up's ring (angle 0, the first section's start).
inline engine::Vec2 onRing(const PowerUp& powerUp) {
    return powerUp.getPosition() + engine::Vec2(12.0f, 0.0f);
}

// A spot in the lower left corner outside the field, where no power-up ever lies.
inline engine::Vec2 offField(int i = 0) {
    return {5.0f + 3.0f * static_cast<float>(i), 5.0f};
}

// Players parked off the field, the grid reset, a running scene: activators added to the
// scene are stepped by step().
class ActivatorTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Grid::sharedGrid()->resetGrid();
        players_ = playingPlayers(3);
        for (std::size_t i = 0; i < players_.size(); ++i) {
            placeHead(*players_[i], offField(static_cast<int>(i)));
        }
    }

    PowerUpActivator* addActivator(const std::vector<PowerUpType>& types) {
        PowerUpActivator* activator = PowerUpActivator::create(players_, types, &delegate_);
        scene_->addChild(activator);
        return activator;
    }

    static void startRound() {
        engine::NotificationCenter::getInstance()->postNotification(EVENT_GAME_ROUND_STARTED);
    }
    static void endRound() {
        engine::NotificationCenter::getInstance()->postNotification(EVENT_GAME_ROUND_ENDED);
    }

    // The power-ups shown by the activator's renderer children.
    static std::vector<boost::shared_ptr<PowerUp>> shown(const PowerUpActivator& activator) {
        std::vector<boost::shared_ptr<PowerUp>> result;
        for (engine::Node* child : activator.getChildren()) {
            if (auto* renderer = dynamic_cast<PowerUpRenderer*>(child)) {
                result.push_back(renderer->getPowerUp());
            }
        }
        return result;
    }

    PlayerList players_;
    RecordingDelegate delegate_;
};

}  // namespace zeltrix::testing
