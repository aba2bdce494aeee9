#pragma once

#include <boost/shared_ptr.hpp>
#include <vector>

#include "model/Constants.h"
#include "model/Curve.h"
#include "model/CurveManipulator.h"
#include "model/CurveRendererDataSource.h"
#include "model/CurveScanIndex.h"
#include "model/Section.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

// One player of a match: slot, points, whether it is in the round, its curve with the
// manipulator that grows it, its speed and steering, and the temporary states power-ups
// give it.
//
// The player owns its curve (shared with the manipulator and, through getCurve, read by
// the curve renderer). It answers the match logic's collision questions; the hit tests
// post "EVENT_PLAYER_PASSED_HOLE" and "EVENT_PLAYER_HITS_WALL" themselves. A player whose
// curve is empty (before its first resetPlayer) neither moves nor hits anything.
//
// Main thread only. A CPU player derives from it and overrides update, resetPlayer and
// isCPUPlayer.
class PlayerModel : public CurveRendererDataSource {
public:
    enum PlayerState {
        PLAYING = 0,
        WAITING = 1,
    };

    using Sections = std::vector<boost::shared_ptr<Section>>;
    using DirectionReplaceFunction = Direction (*)(Direction);

    PlayerModel(PlayerNumber number, boost::shared_ptr<Curve> curve, float speed, float radius);
    PlayerModel(PlayerNumber number, float speed, float radius);

    Curve& getCurve() override;
    engine::Color3B getCurveColor() override;
    bool isInvincible() const override;
    ~PlayerModel() override;

    virtual boost::shared_ptr<Curve> playerCurve() const;
    virtual boost::shared_ptr<Curve> playerCurve();

    // Grows the curve by speed × seconds in the move direction and stamps a solid head into
    // the shared grid. Nothing happens unless the player is playing.
    virtual void update(float seconds);
    // Passes the command through the replace function; a result of DIRECTION_KEEP leaves the
    // move direction as it is.
    virtual void changeMoveDirectionTo(Direction direction);
    // Sets the move direction as it is, past the replace function: the steering of a step
    // that was recorded or received, already as the player moved with it.
    void applySteering(Direction direction) { moveDirection_ = direction; }

    // Whether other's head hits this player's curve. Posts "EVENT_PLAYER_PASSED_HOLE" for
    // every hole section other's head touches before the scan meets a solid hit. An
    // invincible other never hits; a head that is a hole passes over every curve.
    virtual bool wasHitByOtherPlayer(PlayerModel& other) const;
    // Whether the solid head hits this curve from its third section on; never while
    // invincible.
    virtual bool wasHitBySelf() const;
    // Whether the head intersects any of the sections: exact test, and the fast test with
    // its 4-unit distance pre-check.
    virtual bool isHittingSetOfSections(const Sections& sections) const;
    virtual bool fastIsHittingSetOfSections(const Sections& sections) const;
    // The wall test. With the walls open or while invincible a head that touches a wall is
    // moved to the opposite side and the answer is false; otherwise a touch posts
    // "EVENT_PLAYER_HITS_WALL" and answers true. A head in a hole meets the walls too.
    virtual bool isHittingFieldSide(const Sections& walls);

    virtual void changePlayerStateTo(PlayerState state);
    virtual void addPointIfPlaying();
    virtual unsigned getPoints();
    // True only for the very same object.
    virtual bool sameAs(const boost::shared_ptr<PlayerModel>& player) const;
    virtual bool isPlaying();
    virtual bool isWaiting();

    virtual void enableInvincible();
    virtual void disableInvincible();
    // Multiplies the speed; repeated calls compound.
    virtual void increasePlayerSpeedBy(float factor);
    virtual void resetPlayerSpeed();
    // Ready for a new round at position: playing, every power-up state back to normal, the
    // curve a single 0.005-unit stub at position. Points and number stay.
    virtual void resetPlayer(const engine::Vec2& position);
    virtual void changeDirectionReplaceFunction(DirectionReplaceFunction function);
    // The flag only: the swapping itself is the replace function's.
    virtual void activateInverseControls();
    virtual void deactivateInverseControls();
    virtual bool isInverseControls();
    // Flips the open-walls flag, so a second call closes the walls again.
    virtual void enableBreakingThroughWalls();
    virtual void disableBreakingThroughWalls();
    virtual bool isCPUPlayer();

    // Hands the head section to the shared occupancy grid.
    void updateGrid();
    // Clears nothing: adds at the front a solid 0.005-unit section ending at position and
    // heading for a random point of the window region [W/4, W/2 - 1] x [H/4, H/2 - 1].
    void initializeStartSection(const engine::Vec2& position);
    // The point where the head crosses the first wall (in list order) it touches, lying
    // exactly on that wall's line; (0, 0) when it touches none.
    engine::Vec2 calculateHitPointForBoundaries(const Sections& walls) const;

    PlayerNumber getPlayerNumber() const { return number_; }
    Direction getMoveDirection() const { return moveDirection_; }
    PlayerState getPlayerState() const { return state_; }
    float getSpeed() const { return speed_; }
    float getDefaultSpeed() const { return defaultSpeed_; }
    DirectionReplaceFunction getDirectionReplaceFunction() const { return replaceFunction_; }
    bool isBreakingThroughWalls() const { return breakingThroughWalls_; }
    CurveManipulator& getManipulator() { return manipulator_; }

private:
    // The head section, or null while the curve is empty.
    Section* headOrNull() const;

    PlayerNumber number_;
    Direction moveDirection_ = DIRECTION_STRAIGHT;
    unsigned points_ = 0;
    PlayerState state_ = WAITING;
    float defaultSpeed_;
    float speed_;
    DirectionReplaceFunction replaceFunction_ = &Constants::replaceDirectionWithIdentity;
    bool breakingThroughWalls_ = false;
    bool invincible_ = false;
    bool inverseControls_ = false;
    boost::shared_ptr<Curve> curve_;
    CurveManipulator manipulator_;
    // Lets the curve scans pass over sections far from the scanning head.
    mutable CurveScanIndex scanIndex_;
};

}  // namespace zeltrix
