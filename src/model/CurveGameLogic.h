#pragma once

#include <boost/shared_ptr.hpp>
#include <vector>

#include "model/CurveGameLogicDelegate.h"
#include "model/GameState.h"
#include "model/PlayerList.h"
#include "platform/engine/Node.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

class PlayerModel;

// Runs a match: places the players for each round, moves them in every frame, finds the
// collisions in player order, puts players out, gives points, ends rounds and declares
// the winner.
//
// A player is out when its head hits its own curve, another curve (also one of a player
// who is already out) or a closed wall, or meets another head. Every player still in the
// round gains a point whenever someone goes out; in a head-on collision the two players
// involved first gain a point each. A round ends in the step in which at most one player
// is left; the match ends then if a single player holds the most points and at least the
// points for victory.
//
// The logic tells the scene what happened through the game events (model/GameEvents.h),
// plays "player_died_2.wav" for every death, and reports start positions to its delegate.
// The player list is the match scene's, lent by reference: it must outlive the logic and
// must not change while a step runs. The delegate is not owned. Main thread only.
class CurveGameLogic : public engine::Node {
public:
    // Scheduled for the per-frame step and autoreleased; null if set-up fails.
    static CurveGameLogic* create(PlayerList& players, unsigned pointsForVictory);
    ~CurveGameLogic() override;

    // The per-frame step; does nothing unless a round runs.
    void update(float seconds) override;

    virtual void updateAllPlayersWithTime(float seconds);
    virtual void disableCollidingPlayers();
    virtual void addPointToAllPlayersIfPlaying();

    // Resets the grid and puts every player at a different random start quadrant. The state
    // stays GAME_STATE_WAITING until startNewRound.
    void initializeNewRound();
    // Posts "EVENT_GAME_STARTED" for the first round, then "EVENT_GAME_ROUND_STARTED".
    void startNewRound();

    GameState getState() const { return state_; }
    std::size_t getNumPlayers() const { return players_.size(); }
    void setDelegate(CurveGameLogicDelegate* delegate) { delegate_ = delegate; }
    unsigned getPointsForVictory() const { return pointsForVictory_; }

    // The single player with the highest points, if those reach the points for victory.
    boost::shared_ptr<PlayerModel> getWinner() const;
    unsigned getCurrentMaxPoints() const;
    unsigned playersReachedNecessaryPoints() const;
    // Fewer than two players playing.
    bool isOnePlayerLeft() const;
    void setAllPlayersToWaiting();

    // One random point in each quadrant of the field, at least a tenth of the field's size
    // away from the walls: lower left, upper left, upper right, lower right.
    std::vector<engine::Vec2> generateStartPositionsForPlayers() const;

    void disablePlayersHittingPlayer(const boost::shared_ptr<PlayerModel>& player);
    void disablePlayerIfHittingSelf(const boost::shared_ptr<PlayerModel>& player);
    void disablePlayerIfHittingSide(const boost::shared_ptr<PlayerModel>& player);
    void disablePlayerAndAddPointsToOtherPlayers(const boost::shared_ptr<PlayerModel>& player);
    // The head-on test of the two players.
    void disableBothPlayersAddingPointsToAllPlayers(const boost::shared_ptr<PlayerModel>& first,
                                                    const boost::shared_ptr<PlayerModel>& second);
    void playPlayerDiedSound();

private:
    CurveGameLogic(PlayerList& players, unsigned pointsForVictory);

    PlayerList& players_;
    unsigned pointsForVictory_;
    GameState state_ = GAME_STATE_WAITING;
    CurveGameLogicDelegate* delegate_ = nullptr;
    bool firstRound_ = true;
};

}  // namespace zeltrix
