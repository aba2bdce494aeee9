#pragma once

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "model/GameEvents.h"
#include "model/PlayerList.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Ref.h"
#include "widgets/HeadlessTestSupport.h"

namespace zeltrix::testing {

// Records, in order, the posts of the power-up events and of "EVENT_PLAYER_GAINED_POINT".
class EventLog : public engine::Ref {
public:
    EventLog() {
        for (const char* name : kNames) {
            engine::NotificationCenter::getInstance()->addObserver(
                this, [this, name](engine::Ref*) { events.emplace_back(name); }, name);
        }
    }
    ~EventLog() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& e : events) {
            n += e == name ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> events;

private:
    static constexpr const char* kNames[] = {
        EVENT_PLAYER_GAINED_POINT,
        EVENT_POWERUP_SPEED_STARTED,
        EVENT_POWERUP_SPEED_ENDED,
        EVENT_POWERUP_ADDPOINT,
        EVENT_POWERUP_INVERSE_CONTROLS_STARTED,
        EVENT_POWERUP_INVERSE_CONTROLS_ENDED,
        EVENT_POWERUP_NO_WALLS,
        EVENT_POWERUP_JUST_CURVES_STARTED,
        EVENT_POWERUP_JUST_CURVES_ENDED,
        EVENT_POWERUP_INVINCIBLE_STARTED,
        EVENT_POWERUP_INVINCIBLE_ENDED,
    };
};

// Players in slot order, each playing with its head at its own spot in the field's lower
// left area, far from where tests put power-ups unless they move a head there.
inline PlayerList playingPlayers(int count, float speed = 35.0f) {
    PlayerList players;
    for (int i = 0; i < count; ++i) {
        boost::shared_ptr<PlayerModel> p(new PlayerModel(static_cast<PlayerNumber>(i), speed, 10.0f));
        p->resetPlayer(engine::Vec2(20.0f + 10.0f * static_cast<float>(i), 20.0f));
        players.push_back(p);
    }
    return players;
}

// Moves the player's head section to a 0.005-unit stub starting at point, without touching
// anything else of the player.
inline void placeHead(PlayerModel& player, engine::Vec2 point) {
    Section& head = player.playerCurve()->getHead();
    head.start() = point + engine::Vec2(0.005f, 0.0f);
    head.end() = point;
    head.refreshNormalsAndBoundingBox();
}

// Restarts the shared generator at a fixed point of its sequence.
inline void reseed(std::uint32_t seed) {
    RandomSeed::seedWith(seed);
}

// Which way the player turns after being told `command`, from straight on.
inline Direction steersAfter(PlayerModel& player, Direction first, Direction command) {
    player.changeMoveDirectionTo(first);
    player.changeMoveDirectionTo(command);
    return player.getMoveDirection();
}

}  // namespace zeltrix::testing
