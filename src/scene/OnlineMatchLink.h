#pragma once

#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/PlayerList.h"
#include "model/PlayerModel.h"
#include "model/SharedEnums.h"
#include "replay/MatchRecord.h"
#include "replay/SteeringSource.h"
#include "replay/StepObserver.h"

namespace zeltrix {

// An online match as its scene sees the link to the other machines. The menus build it
// over the network code and keep it pumped; the scene only asks and tells. Main thread.
//
// Every machine plays the same match in lockstep. The host starts the rounds, plays the
// CPU seats and sends every seat's steering of each step; a guest runs a step only once it
// holds it (steering()'s gate), so its own seats take effect when the host's step comes
// back, and it draws their predicted heads meanwhile.
class OnlineMatchLink {
public:
    virtual ~OnlineMatchLink() = default;

    // True on the machine that hosts the match.
    virtual bool hosts() const = 0;
    // Whether seat 0..3 is played at this machine (its keys, touches and pads).
    virtual bool isLocalSeat(int seat) const = 0;

    // The scene's player list, lent for the match; the host makes a seat's CPU player with
    // cpuFactory when its guest goes (guests ignore it).
    using CpuFactory = std::function<boost::shared_ptr<PlayerModel>(PlayerNumber)>;
    virtual void attachPlayers(PlayerList& players, CpuFactory cpuFactory) = 0;

    // Set on the match's stepper. The host's source steers the guests' seats with the newest
    // steering received; a guest's steers every seat with the host's steps.
    virtual SteeringSource* steering() = 0;
    // Sees every step and round end (the host sends the steps, a guest its round-end
    // hashes), then tells `recorder` (may be null) the same.
    virtual StepObserver* observer(StepObserver* recorder) = 0;

    // Host: the countdown of round `round` (from 0) starts now.
    virtual void roundStarting(std::size_t round) = 0;
    // Guest: how far the host is with round `round` (from 0).
    enum class RoundStart { NotYet, CountingDown, Running };
    virtual RoundStart roundStart(std::size_t round) const = 0;

    // Guest: a local seat's steering is now `command` (LEFT, RIGHT or STRAIGHT, as the keys
    // say), which moves the player `effective` (after the power-ups' swap).
    virtual void localSteering(int seat, Direction command, Direction effective) = 0;
    // Guest: how many steps the own seats' steering takes to come back in the host's steps;
    // the predicted head is drawn that far ahead of the confirmed one.
    virtual int unconfirmedSteps() const = 0;
    // Guest: the newest steering a local seat's predicted head was drawn with, every frame.
    virtual void predictionDrawn(int seat, Direction newest) = 0;
    // Set for a run with nobody at the keys (a soak): the own seats are steered by a seeded
    // script through their controllers, as presses would.
    virtual std::optional<std::uint32_t> scriptedSteering() const = 0;

    // The name of whom the match waits for while it stands still; nothing while it runs.
    virtual std::optional<std::string> waitingFor() const = 0;
    // The seats whose player the link has replaced in the list since the last call: on the
    // host by cpuFactory's hard CPU player when the seat's guest has gone, on the guests by
    // a plain player at the same round end. The scene draws the new players.
    virtual std::vector<int> takeReplacedSeats() = 0;
    // Set when the match is over for this machine (the host left, out of step with the
    // host): one line saying why. The scene then returns to the title.
    virtual std::optional<std::string> endedBecause() const = 0;

    // Guest: the host went back to the lobby after the match; the scene goes there too.
    virtual bool backInLobby() const = 0;
    // The match has its winner and this machine moves on (its WINS touched, or the host
    // went back): the lobby in the match's place, the link kept; a host's guests follow it.
    // False, and nothing changed, while the host's match has no winner yet.
    virtual bool returnToLobby() = 0;
};

}  // namespace zeltrix
