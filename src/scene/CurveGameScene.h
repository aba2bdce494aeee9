#pragma once

// How a match is shown.
//
// The match scene stacks, from the back: the field's background and border, one points
// display per player around the centre, the curves (one CurveRenderer per player, in the
// field's own coordinates), the power-ups, the steering controllers of the human players in
// their screen corners or sides, and on top the rotating start-round button. Nothing here
// changes the match: the curves are read through CurveRendererDataSource every frame, the
// points displays follow "EVENT_PLAYER_GAINED_POINT", and the controllers only turn presses
// of touch buttons, keys and gamepad buttons into steering commands on their player.
// Main thread only.

#include <array>
#include <boost/shared_ptr.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "model/CurveGameLogic.h"
#include "model/CurveGameLogicDelegate.h"
#include "model/PlayerList.h"
#include "model/SharedEnums.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Input.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "powerups/PowerUpActivator.h"
#include "powerups/PowerUpActivatorDelegate.h"
#include "replay/MatchRecord.h"
#include "replay/MatchRecorder.h"
#include "replay/MatchStepper.h"
#include "replay/RecordedSteering.h"
#include "scene/ControllerView.h"
#include "scene/OnlineMatchLink.h"
#include "scene/OnlinePlay.h"
#include "scene/PlayerPointsRenderer.h"
#include "scene/ResumeCountdown.h"
#include "scene/SeatKeysHint.h"
#include "scene/StartNewRoundButton.h"
#include "scene/StartNewRoundButtonDelegate.h"
#include "scene/WinnerBanner.h"

namespace zeltrix {

// The scene in which a match is played. It owns the players (seat order, empty seats left
// out) and lends the list to the match logic and the power-up activator, which are its
// children; it owns one curve renderer and points display per player, the controllers of
// the human players, the start-round button and the back button.
//
// The start-round button places the players and counts down; the round then runs until the
// logic ends it, and the button pops in again ("START", or "WINS" in the winner's colour,
// whose touch returns to the root scene). Between rounds the back button and the back key
// (Escape) open the leave-match dialog, which covers the scene and so pauses it; during a
// round the back key and a loss of the window's focus open it too, and after "no" the round
// goes on once a ResumeCountdown is over. Enter and
// Space press the start-round button while it is touchable, except on "WINS", where they
// start a rematch with the same seats and settings instead; with autostart on, the scene
// touches the button itself as soon as it becomes touchable. On any gamepad, A and Start
// work as Enter and B and Back as the back key, on their release as keys act. Until the
// first round starts, and during each countdown, a SeatKeysHint names every human seat's
// keys and the points to win; after the last round a WinnerBanner names the winner.
// Online, WINS (touched, or Enter) leads to the lobby instead (OnlinePlay).
class CurveGameScene : public engine::Scene,
                       public StartNewRoundButtonDelegate,
                       public PowerUpActivatorDelegate,
                       public CurveGameLogicDelegate {
public:
    static constexpr int kStartPositionIndicatorTag = 100;

    // At least two seats are expected to be filled. An empty powerUpTypes list means no
    // activator and no power-ups. Returns the scene autoreleased, or null.
    static CurveGameScene* create(CurveGamePlayerType player1Type, CurveGamePlayerType player2Type,
                                  CurveGamePlayerType player3Type, CurveGamePlayerType player4Type,
                                  unsigned pointsForVictory, unsigned speedSetting, unsigned radiusSetting,
                                  const std::vector<PowerUpType>& powerUpTypes);
    // A replay of record (taken as it is: check it first); null if it cannot be made.
    static CurveGameScene* createReplay(const MatchRecord& record);
    // This machine's side of an online match from origin (the host's start: on the host as
    // the link's startMatch made it, on a guest as received). See OnlinePlay. Null if it
    // cannot be made.
    static CurveGameScene* createOnline(const MatchRecord& origin, std::shared_ptr<OnlineMatchLink> link);
    ~CurveGameScene() override;

    // Handles the back keys (Escape, Back) and, for the desktop, Enter and Space.
    virtual void onKeyReleased(engine::KeyCode key);
    void startNewRoundButtonCountdownFinished() override;
    void powerUpActivatorPowerUpActivatedForPlayer(boost::shared_ptr<PowerUp> powerUp,
                                                   boost::shared_ptr<PlayerModel> player) override;
    void powerUpActivatorPowerUpActivatedForAllPlayers(boost::shared_ptr<PowerUp> powerUp) override;
    void curveGameLogicNewPlayerAtPosition(const PlayerModel& player, const engine::Vec2& position) override;

    void startNewRoundButtonTouched(engine::Ref* sender);
    void backButtonTouched(engine::Ref* sender);

    void onGameFinished(engine::Ref* object);
    void onRoundEnded(engine::Ref* object);
    void onRoundStarted(engine::Ref* object);
    void onPowerUpInverseControlsStarted(engine::Ref* object);
    void onPowerUpInverseControlsEnded(engine::Ref* object);
    // The window lost focus: during a round, the back key's dialog opens.
    void onFocusLost(engine::Ref* object);
    // Back from the leave dialog during a round: the round goes on after a short countdown.
    void onEnter() override;
    // Null unless the round waits for the end of the resume countdown.
    ResumeCountdown* getResumeCountdown() const { return resumeCountdown_.get(); }

    void openClosePointsRendererRing(bool open);
    void highlightPointsRendererRing(bool on);
    void showWinner(const boost::shared_ptr<PlayerModel>& winner);
    void removeStartPositionIndicators();
    void hideStartPositionIndicators();
    static engine::Scale9Sprite* createFieldBorder();
    void resetFieldBorder();
    void hideFieldBorder();
    void showNewRoundButton();
    void hideNewRoundButton();
    void showBackButton();
    void hideBackButton();
    void startResumeCountdown();
    void startBackgroundMusic();
    void stopBackgroundMusic();
    void setControllerViewReverse(bool reverse);
    // Replaces this scene with a new match of the same seats and settings.
    void startRematch();

    // Presses the start-round button whenever it becomes touchable, from the next frame
    // on: a match of CPU players then plays by itself to the winner and leaves to the root.
    void setAutostart(bool on) { autostart_ = on; }
    bool isAutostart() const { return autostart_; }
    // The start-round button accepts a press: its control is enabled and it is fully shown.
    bool isStartNewRoundButtonTouchable() const;

    // The driver of the match's steps; the record so far (null in a replay).
    MatchStepper* getStepper() const { return stepper_.get(); }
    const MatchRecorder* getRecorder() const { return recorder_.get(); }
    bool isReplay() const { return replay_.has_value(); }
    // Null unless the match is online.
    OnlinePlay* getOnlinePlay() const { return online_.get(); }
    unsigned getRadiusSetting() const { return radiusSetting_; }
    // What the start-round button does before a round: the players placed, the countdown
    // on (on an online host, the guests are told).
    void beginRoundCountdown();
    // An online guest whose host already runs the round: placed and started at once.
    void beginRoundAtOnce();
    // After the online link put new players in the list (a gone guest's seat): their curves
    // and points drawn in place of the old ones.
    void drawReplacedPlayers();
    // The stored record of the finished match; empty before, in a replay, or when none was written.
    const std::string& getStoredRecordPath() const { return storedRecordPath_; }

    const PlayerList& getPlayers() const { return players_; }
    const std::vector<engine::RefPtr<PlayerPointsRenderer>>& getPointRenderers() const {
        return pointRenderers_;
    }
    StartNewRoundButton* getStartNewRoundButton() const { return startNewRoundButton_.get(); }
    CurveGameLogic* getGameLogic() const { return gameLogic_.get(); }
    // Null when no power-up kind is enabled.
    PowerUpActivator* getPowerUpActivator() const { return powerUpActivator_; }
    engine::Scale9Sprite* getFieldBorder() const { return fieldBorder_.get(); }
    engine::ControlButton* getBackButton() const { return backButton_.get(); }
    bool isFieldBorderHidden() const { return fieldBorderHidden_; }
    SeatKeysHint* getSeatKeysHint() const { return seatKeysHint_.get(); }
    // Null until the match has a winner.
    WinnerBanner* getWinnerBanner() const { return winnerBanner_.get(); }
    // The scene's controller children, in the order of adding.
    std::vector<ControllerView*> getControllers() const;

    void update(float seconds) override;

protected:
    CurveGameScene() = default;
    bool init(CurveGamePlayerType player1Type, CurveGamePlayerType player2Type,
              CurveGamePlayerType player3Type, CurveGamePlayerType player4Type, unsigned pointsForVictory,
              unsigned speedSetting, unsigned radiusSetting, const std::vector<PowerUpType>& powerUpTypes);

    boost::shared_ptr<PlayerModel> createPlayerAndAddToScene(PlayerNumber number, CurveGamePlayerType type);
    void initializePlayers(CurveGamePlayerType player1Type, CurveGamePlayerType player2Type,
                           CurveGamePlayerType player3Type, CurveGamePlayerType player4Type);
    // Restores a replay's random sequence, or starts the match's own and returns its record.
    std::optional<MatchRecord> beginMatchSequence();
    void addField();
    // The activator, the logic and the stepper that drives them.
    bool initializeMatch();
    void startRecording(MatchRecord start);
    // The stepper on the online link, controllers for this machine's seats only.
    void connectOnline();
    bool addStartNewRoundButton();
    void observeMatchEvents();
    void addBackButton();
    // The hint shows while the points displays stand open, where they are now.
    void keepSeatKeysHintClearOfPoints();
    void listenToKeysAndPads();
    void initializeControllers(const PlayerList& players);
    void initializePointRenderers(const PlayerList& players);
    bool initializeStepper();
    void storeRecord(const MatchRecord& record);
    // Space, Left, Right and Escape of a replay; false for other keys.
    bool handleReplayKey(engine::KeyCode key);

private:
    // Declared first, so it is the last to go.
    PlayerList players_;
    std::vector<engine::RefPtr<PlayerPointsRenderer>> pointRenderers_;
    engine::RefPtr<StartNewRoundButton> startNewRoundButton_;
    engine::RefPtr<CurveGameLogic> gameLogic_;
    engine::RefPtr<engine::Scale9Sprite> fieldBorder_;
    engine::RefPtr<engine::ControlButton> backButton_;
    unsigned speedSetting_ = 0;
    unsigned radiusSetting_ = 0;
    std::array<CurveGamePlayerType, 4> seatTypes_{};
    unsigned pointsForVictory_ = 0;
    std::vector<PowerUpType> powerUpTypes_;
    engine::RefPtr<SeatKeysHint> seatKeysHint_;
    engine::RefPtr<WinnerBanner> winnerBanner_;
    bool fieldBorderHidden_ = false;
    // A child of the scene, which keeps it.
    PowerUpActivator* powerUpActivator_ = nullptr;
    bool autostart_ = false;
    engine::RefPtr<MatchStepper> stepper_;
    std::unique_ptr<MatchRecorder> recorder_;
    std::string storedRecordPath_;
    // Set in a replay, with the steering read from it.
    std::optional<MatchRecord> replay_;
    std::unique_ptr<RecordedSteering> replaySteering_;
    bool leaveDialogShown_ = false;  // the leave dialog was pushed over this scene
    engine::RefPtr<ResumeCountdown> resumeCountdown_;
    std::optional<MatchRecord> onlineOrigin_;
    std::unique_ptr<OnlinePlay> online_;
};

// The controller of one human player among three or four: a corner disc.
ControllerView* createController(const boost::shared_ptr<PlayerModel>& player);
// One of two human players' side controllers; the first is placed unrotated at the origin.
ControllerView* createTwoPlayerController(const boost::shared_ptr<PlayerModel>& player, bool first);
// The single human player's controller, at the origin.
ControllerView* createOnePlayerController(const boost::shared_ptr<PlayerModel>& player);

}  // namespace zeltrix
