/*
 * Runs one match on screen: it builds the players, the game logic, the power-ups, the stepper that
 * drives them and the views, and turns match events and delegate calls into animation, sound and
 * button states. Local matches, replays and online matches share init, which branches on fields
 * that the create functions set beforehand. A round goes from the centre button through
 * beginRoundCountdown to the logic's startNewRound, and its start and end come back as
 * notifications. Keys, pads, the back button and autostart end in the same few handlers.
 */
#include "scene/CurveGameScene.h"

#include <algorithm>
#include <cstdio>

#include "ai/AIPlayer.h"
#include "ai/AIRenderHelper.h"
#include "ai/PlayerModelCreator.h"
#include "model/Constants.h"
#include "model/GameEvents.h"
#include "model/PlayerModel.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/InputRouter.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/TextureCache.h"
#include "powerups/PowerUp.h"
#include "replay/MatchOrigin.h"
#include "replay/ReplayArchive.h"
#include "scene/BackToMainMenuScene.h"
#include "scene/Controller1PView.h"
#include "scene/Controller2PView.h"
#include "scene/Controller4PView.h"
#include "scene/CurveRenderer.h"
#include "scene/FieldFloor.h"
#include "scene/SeatKeysHint.h"
#include "scene/WinnerBanner.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {

constexpr const char* kClick = "round_pop_click1.wav";
constexpr const char* kPowerUpSound = "curve_powerup.wav";
constexpr const char* kPowerDownSound = "curve_powerdown.wav";
constexpr const char* kMusic = "music-game-scene.m4a";
constexpr const char* kWinsText = "WINS";
// Each press of an arrow key doubles or halves the replay speed within these limits: from speed 1,
// three presses reach 8 or 1/8, and further ones change nothing.
constexpr double kMaxReplaySpeed = 8.0;
constexpr double kMinReplaySpeed = 1.0 / 8.0;

constexpr float kShortFade = 0.3f;
constexpr float kBorderFade = 1.0f;
// The wall's picture is a nine-slice (see the asset generator): a glow that reaches
// kBorderFrame in from the outer edge, kBorderMargin outside the field. Its corner pieces end
// 29 units along each wall; from kBorderCap on, every texel across the wall is the same
// along it, so the edges there can be drawn as plain strips.
constexpr float kBorderCap = 30.0f;
constexpr float kBorderFrame = 17.0f;
constexpr float kBorderMargin = 9.0f;
constexpr float kIndicatorHalfPulse = 0.6f;
// Points displays of one or two players: their inner edges this far from the centre line.
constexpr float kPairOpenOffset = 60.0f;
// The pair stands 60 units out while the centre button is on show and closes in to 10 during a
// round, when the button is gone.
constexpr float kPairClosedOffset = 10.0f;
constexpr float kPairDrop = 5.0f;

engine::ActionInterval* eased(engine::ActionInterval* action, float rate) {
    return engine::EaseInOut::create(action, rate);
}

engine::ActionInterval* popIn() {
    return eased(
        engine::Spawn::create(engine::ScaleTo::create(kShortFade, 1.0f), engine::FadeIn::create(kShortFade)),
        2.0f);
}

engine::ActionInterval* borderIn() {
    return eased(engine::Spawn::create(engine::FadeIn::create(kBorderFade),
                                       engine::ScaleTo::create(kBorderFade, 1.0f)),
                 0.5f);
}

engine::Vec2 pairPosition(bool first, float offset) {
    return Constants::screenCenter(first ? -offset : offset, -kPairDrop);
}

void addEvent(CurveGameScene* scene, const char* name, void (CurveGameScene::*handler)(engine::Ref*)) {
    engine::NotificationCenter::getInstance()->addObserver(scene, handler, name);
}

}  // namespace

ControllerView* createController(const boost::shared_ptr<PlayerModel>& player) {
    auto* controller = Controller4PView::create(player);
    if (!controller) {
        return nullptr;
    }
    const PlayerNumber number = player->getPlayerNumber();
    controller->setColor(Constants::colorForPlayer(number));
    controller->setPosition(Constants::controllerPositionForPlayer(number));
    controller->setRotation(Constants::controllerRotationForPlayer(number));
    return controller;
}

ControllerView* createTwoPlayerController(const boost::shared_ptr<PlayerModel>& player, bool first) {
    auto* controller = Controller2PView::create(player);
    if (!controller) {
        return nullptr;
    }
    controller->setColor(Constants::colorForPlayer(player->getPlayerNumber()));
    if (first) {
        controller->setPosition(0.0f, 0.0f);
        controller->setRotation(0.0f);
    } else {
        // The second player's view is the first one's turned half round and placed at the opposite
        // corner, so that the two players face each other across the screen.
        const engine::Size screen = Constants::screenSize();
        controller->setPosition(screen.width, screen.height);
        controller->setRotation(180.0f);
    }
    return controller;
}

ControllerView* createOnePlayerController(const boost::shared_ptr<PlayerModel>& player) {
    auto* controller = Controller1PView::create(player);
    if (!controller) {
        return nullptr;
    }
    controller->setColor(Constants::colorForPlayer(player->getPlayerNumber()));
    controller->setPosition(0.0f, 0.0f);
    return controller;
}

// Returns an autoreleased scene, so the caller has to hand it to the director or retain it. When
// init fails, the scene is deleted before autorelease has been called on it, so it is not released
// a second time, and the caller gets nullptr.
CurveGameScene* CurveGameScene::create(CurveGamePlayerType player1Type, CurveGamePlayerType player2Type,
                                       CurveGamePlayerType player3Type, CurveGamePlayerType player4Type,
                                       unsigned pointsForVictory, unsigned speedSetting,
                                       unsigned radiusSetting, const std::vector<PowerUpType>& powerUpTypes) {
    auto* scene = new CurveGameScene;
    if (!scene->init(player1Type, player2Type, player3Type, player4Type, pointsForVictory, speedSetting,
                     radiusSetting, powerUpTypes)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CurveGameScene* CurveGameScene::createReplay(const MatchRecord& record) {
    auto* scene = new CurveGameScene;
    // The record has to be in place before init, which asks replay_ how to start the sequence,
    // which players to build and whether to add controllers. The steering is built from the
    // scene's own copy, so nothing depends on how long the caller's record lives.
    scene->replay_ = record;
    scene->replaySteering_ = std::make_unique<RecordedSteering>(*scene->replay_);
    const auto& seats = record.seats;
    if (!scene->init(seats[0], seats[1], seats[2], seats[3], record.pointsForVictory, record.speedSetting,
                     record.radiusSetting, record.powerUps)) {
        delete scene;
        return nullptr;
    }
    // The viewer need not press anything between rounds: update works the button for them, and
    // stops doing so once the match is finished.
    scene->setAutostart(true);
    scene->autorelease();
    return scene;
}

CurveGameScene* CurveGameScene::createOnline(const MatchRecord& origin,
                                             std::shared_ptr<OnlineMatchLink> link) {
    if (!link) {
        return nullptr;
    }
    auto* scene = new CurveGameScene;
    // Both fields come before init, since the sequence, the players and the controllers depend on
    // them. attach waits until init has succeeded, when the scene that OnlinePlay refers to is
    // complete.
    scene->onlineOrigin_ = origin;
    scene->online_ = std::make_unique<OnlinePlay>(*scene, std::move(link));
    const auto& seats = origin.seats;
    if (!scene->init(seats[0], seats[1], seats[2], seats[3], origin.pointsForVictory, origin.speedSetting,
                     origin.radiusSetting, origin.powerUps)) {
        delete scene;
        return nullptr;
    }
    scene->online_->attach();
    scene->autorelease();
    return scene;
}

CurveGameScene::~CurveGameScene() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The link lends the stepper its source and observer, and goes with this scene.
    if (stepper_) {
        stepper_->setSteeringSource(nullptr);
        stepper_->setObserver(nullptr);
    }
    // Dropping the targets first keeps a button that is still held elsewhere from calling a scene
    // that is gone.
    if (startNewRoundButton_ && startNewRoundButton_->getButton()) {
        startNewRoundButton_->getButton()->removeTarget(this, engine::ControlEvent::TouchUpInside);
    }
    if (backButton_) {
        backButton_->removeTarget(this, engine::ControlEvent::TouchUpInside);
    }
    // The logic, the activator and the renderers read the players through references:
    // they must go before the list does, not when the base class drops the children.
    removeAllChildren();
    // A node that is still held through one of these members has to go before the player list too,
    // which is why players_ is cleared last.
    powerUpActivator_ = nullptr;
    backButton_ = nullptr;
    fieldBorder_ = nullptr;
    gameLogic_ = nullptr;
    startNewRoundButton_ = nullptr;
    seatKeysHint_ = nullptr;
    winnerBanner_ = nullptr;
    pointRenderers_.clear();
    players_.clear();
}

// The order of the steps matters. The player list comes before the logic, the activator and the
// stepper, which refer to it; the stepper comes before the recorder and the online link, which
// attach to it; the controllers and the points displays come before the hint, which is built from
// the first and kept clear of the second. On false the create functions delete the half-built
// scene.
bool CurveGameScene::init(CurveGamePlayerType player1Type, CurveGamePlayerType player2Type,
                          CurveGamePlayerType player3Type, CurveGamePlayerType player4Type,
                          unsigned pointsForVictory, unsigned speedSetting, unsigned radiusSetting,
                          const std::vector<PowerUpType>& powerUpTypes) {
    if (!engine::Scene::init()) {
        return false;
    }
    // The settings are kept beyond init: player creation reads speed and radius back, and
    // startRematch makes the next match from all of them.
    speedSetting_ = speedSetting;
    radiusSetting_ = radiusSetting;
    seatTypes_ = {player1Type, player2Type, player3Type, player4Type};
    pointsForVictory_ = pointsForVictory;
    powerUpTypes_ = powerUpTypes;
    players_.clear();
    pointRenderers_.clear();
    // Before the players, who draw from the match's sequence as they are made.
    std::optional<MatchRecord> start = beginMatchSequence();

    addField();
    initializePlayers(player1Type, player2Type, player3Type, player4Type);
    if (!initializeMatch()) {
        return false;
    }
    // There is no start record in a replay or for an online guest, so these record nothing. This
    // has to come before connectOnline, which passes the recorder on to the link.
    if (start) {
        startRecording(std::move(*start));
    }
    if (online_) {
        connectOnline();
    } else if (!replay_) {
        initializeControllers(players_);
    }
    initializePointRenderers(players_);
    // The scene does without a floor, border, hint or back button that could not be made, but not
    // without this button: the round handlers use it unchecked.
    if (!addStartNewRoundButton()) {
        return false;
    }
    seatKeysHint_ = SeatKeysHint::create(getControllers(), pointsForVictory);
    if (seatKeysHint_) {
        addChild(seatKeysHint_, 1);
        keepSeatKeysHintClearOfPoints();
    }
    observeMatchEvents();
    addBackButton();
    listenToKeysAndPads();
    scheduleUpdate();
    return true;
}

std::optional<MatchRecord> CurveGameScene::beginMatchSequence() {
    if (replay_) {
        // The players draw from the sequence while they are made, so a replay has to return to the
        // recorded start to get the same draws. Returning no record also keeps a replay from being
        // recorded again.
        MatchOrigin::restore(*replay_);
        return std::nullopt;
    }
    if (online_) {
        // The host's link began the match from this start: its sequence again, as on the guests.
        MatchOrigin::restore(*onlineOrigin_);
        return online_->hosts() ? onlineOrigin_ : std::nullopt;
    }
    return MatchOrigin::begin(seatTypes_, pointsForVictory_, speedSetting_, radiusSetting_, powerUpTypes_);
}

// The child order used across the scene, from back to front: floor and border at -2, points
// displays at -1, curves and controllers at 0, the centre button and the key hint at 1, the winner
// banner at 2 and the resume count at 10. Floor and border share a level, so the border is added
// second to lie on top.
void CurveGameScene::addField() {
    const engine::Vec2 centre = Constants::screenCenter(0.0f, 0.0f);
    if (auto* floor = FieldFloor::create()) {
        floor->setPosition(centre);
        addChild(floor, -2);
    }
    fieldBorder_ = createFieldBorder();
    if (fieldBorder_) {
        fieldBorder_->setPosition(centre);
        addChild(fieldBorder_, -2);
    }
}

bool CurveGameScene::initializeMatch() {
    // An empty list means a match without power-ups. powerUpActivator_ then stays unset, and the
    // stepper is created with it as it is.
    if (!powerUpTypes_.empty()) {
        powerUpActivator_ = PowerUpActivator::create(players_, powerUpTypes_, this);
        if (powerUpActivator_) {
            addChild(powerUpActivator_, 0);
        }
    }
    gameLogic_ = CurveGameLogic::create(players_, pointsForVictory_);
    if (!gameLogic_) {
        return false;
    }
    gameLogic_->setDelegate(this);
    addChild(gameLogic_);
    return initializeStepper();
}

void CurveGameScene::connectOnline() {
    const float speed = Constants::playerSpeed(speedSetting_);
    const float radius = Constants::playerCurveRadius(radiusSetting_);
    // The factory lets the link have a computer player made for a seat. It builds the same kind as
    // a hard CPU seat and adds its helper to the scene, but no curve renderer: drawReplacedPlayers
    // adds that once the new player is in the list.
    online_->link().attachPlayers(players_, [this, speed, radius](PlayerNumber number) {
        auto* helper = AIRenderHelper::create();
        if (helper != nullptr) {
            addChild(helper, 0);
        }
        return PlayerModelCreator::createBetterPowerUpFindingAIPlayer(number, speed, radius, helper);
    });
    stepper_->setSteeringSource(online_->link().steering());
    // This replaces the observer that startRecording set, so the recorder is handed to the link
    // along with the request. On a guest the recorder is null.
    stepper_->setObserver(online_->link().observer(recorder_.get()));
    // Only seats steered on this device get a controller, and the layout follows their number: in
    // a match of four humans, a device with one local seat shows the one-player controller.
    PlayerList local;
    for (const auto& player : players_) {
        if (online_->link().isLocalSeat(player->getPlayerNumber())) {
            local.push_back(player);
        }
    }
    initializeControllers(local);
}

// Brings the curves and points displays back in line with players_ after a seat's player object
// has been exchanged. Players are matched by address, so renderers whose player is still in the
// list stay untouched, and a call after no exchange changes nothing.
void CurveGameScene::drawReplacedPlayers() {
    const auto inMatch = [this](const void* model) {
        return std::any_of(players_.begin(), players_.end(),
                           [model](const auto& player) { return player.get() == model; });
    };
    // Stale renderers are only collected in this loop and removed after it, because removing a
    // child changes the list being walked.
    std::vector<engine::Node*> stale;
    std::vector<const void*> drawn;
    for (engine::Node* child : getChildren()) {
        if (auto* renderer = dynamic_cast<CurveRenderer*>(child)) {
            // The cast looks at the model behind the renderer, so a replaced player must still
            // exist when this runs. The points display of its seat holds a pointer to it, and the
            // displays are exchanged only further down.
            const void* model = dynamic_cast<const PlayerModel*>(&renderer->getDataSource());
            (inMatch(model) ? drawn.push_back(model) : stale.push_back(child));
        }
    }
    for (engine::Node* node : stale) {
        removeChild(node, true);
    }
    for (const auto& player : players_) {
        if (std::find(drawn.begin(), drawn.end(), player.get()) == drawn.end()) {
            if (auto* renderer = CurveRenderer::createRenderer(*player)) {
                addChild(renderer, 0);
            }
        }
    }
    for (engine::RefPtr<PlayerPointsRenderer>& display : pointRenderers_) {
        if (inMatch(display->getPlayer().get())) {
            continue;
        }
        const PlayerNumber number = display->getPlayer()->getPlayerNumber();
        const auto replacement = std::find_if(players_.begin(), players_.end(), [number](const auto& player) {
            return player->getPlayerNumber() == number;
        });
        // A seat that no longer has any player keeps its old display, and with it the old player
        // object.
        if (replacement == players_.end()) {
            continue;
        }
        PlayerPointsRenderer* fresh =
            PlayerPointsRenderer::createWithPlayer(*replacement, Constants::colorForPlayer(number));
        if (fresh == nullptr) {
            continue;
        }
        // openClosePointsRendererRing reads the seat from the tag and tells the first of a pair by
        // its index. The fresh display therefore takes over the tag as well as the place on
        // screen, and below it goes into the same slot of pointRenderers_.
        fresh->setTag(display->getTag());
        fresh->setAnchorPoint(display->getAnchorPoint());
        fresh->setPosition(display->getPosition());
        removeChild(display.get(), true);
        addChild(fresh, -1);
        display = fresh;
    }
}

// Needs the stepper, so it can run only after initializeMatch. The finish callback may capture the
// scene, because the scene owns the recorder.
void CurveGameScene::startRecording(MatchRecord start) {
    recorder_ = std::make_unique<MatchRecorder>(std::move(start));
    recorder_->setOnFinished([this](const MatchRecord& record) { storeRecord(record); });
    stepper_->setObserver(recorder_.get());
}

bool CurveGameScene::addStartNewRoundButton() {
    startNewRoundButton_ = StartNewRoundButton::create(this);
    if (!startNewRoundButton_) {
        return false;
    }
    startNewRoundButton_->setPosition(Constants::screenCenter(0.0f, 0.0f));
    startNewRoundButton_->runAction(engine::RepeatForever::create(engine::RotateBy::create(20.0f, 360.0f)));
    if (auto* button = startNewRoundButton_->getButton()) {
        button->addTarget(this, &CurveGameScene::startNewRoundButtonTouched,
                          engine::ControlEvent::TouchUpInside);
    }
    addChild(startNewRoundButton_, 1);
    return true;
}

// Registered once the centre button exists, since the round handlers use it unchecked. The
// destructor takes all of these observers off again in one call.
void CurveGameScene::observeMatchEvents() {
    addEvent(this, EVENT_GAME_FINISHED, &CurveGameScene::onGameFinished);
    addEvent(this, EVENT_GAME_ROUND_ENDED, &CurveGameScene::onRoundEnded);
    addEvent(this, EVENT_GAME_ROUND_STARTED, &CurveGameScene::onRoundStarted);
    addEvent(this, EVENT_POWERUP_INVERSE_CONTROLS_STARTED, &CurveGameScene::onPowerUpInverseControlsStarted);
    addEvent(this, EVENT_POWERUP_INVERSE_CONTROLS_ENDED, &CurveGameScene::onPowerUpInverseControlsEnded);
    addEvent(this, engine::kFocusLostNotification, &CurveGameScene::onFocusLost);
}

void CurveGameScene::addBackButton() {
    backButton_ = guiButtonWithSprite("main-menu.png");
    if (!backButton_) {
        return;
    }
    backButton_->setPosition(Constants::screenCenter(0.0f, 0.0f).x, Constants::screenSize().height * 0.2f);
    // Invisible alone would still leave the button open to touches, so it is disabled as well
    // until showBackButton enables it at the end of a round.
    backButton_->setOpacity(0);
    backButton_->setEnabled(false);
    backButton_->addTarget(this, &CurveGameScene::backButtonTouched, engine::ControlEvent::TouchUpInside);
    addChild(backButton_);
}

void CurveGameScene::listenToKeysAndPads() {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        // A cancelled event has already been claimed by another listener and must not act here a
        // second time.
        if (!event->isCancelled()) {
            onKeyReleased(key);
        }
    };
    dispatcher.addKeyboardListener(keys, this);
    // Any pad, seated or not, works these two keys; the steering buttons belong to the
    // controllers.
    auto* pads = engine::GamepadListener::create();
    pads->onButtonReleased = [this](int, engine::GamepadButton button, engine::Event* event) {
        if (event->isCancelled()) {
            return;
        }
        // Pad buttons are translated into keys, so they follow the same paths as the keyboard. In
        // a replay B and Back therefore end the show, while A and Start do not pause it, because
        // Enter is not one of the keys handleReplayKey takes.
        switch (button) {
            case engine::GamepadButton::A:
            case engine::GamepadButton::Start:
                onKeyReleased(engine::KeyCode::Enter);
                break;
            case engine::GamepadButton::B:
            case engine::GamepadButton::Back:
                onKeyReleased(engine::KeyCode::Back);
                break;
            default:
                break;
        }
    };
    dispatcher.addGamepadListener(pads, this);
}

// Takes the logic by reference, so the logic must exist first. A replay's steering is attached
// here; an online match gets its own later, in connectOnline.
bool CurveGameScene::initializeStepper() {
    stepper_ = MatchStepper::create(players_, *gameLogic_, powerUpActivator_);
    if (!stepper_) {
        return false;
    }
    if (replaySteering_) {
        stepper_->setSteeringSource(replaySteering_.get());
    }
    addChild(stepper_);
    return true;
}

void CurveGameScene::storeRecord(const MatchRecord& record) {
    engine::Backend* backend = engine::Director::getInstance()->getBackend();
    const std::string data = backend ? backend->preferencesDirectory() : std::string();
    // Without a preferences directory there is nowhere to keep the record, and it is dropped
    // without a message. Leaving here also guarantees that folder.back() below has a character to
    // read.
    if (data.empty()) {
        return;
    }
    std::string folder = data;
    if (folder.back() != '/') {
        folder += '/';
    }
    std::string error;
    storedRecordPath_ = ReplayArchive(folder + ReplayArchive::kFolderName).store(record, error);
    // A record that cannot be stored is only reported on stderr; the finished match goes on as
    // usual.
    if (storedRecordPath_.empty()) {
        std::fprintf(stderr, "zeltrix: the match record was not kept: %s\n", error.c_str());
    }
}

boost::shared_ptr<PlayerModel> CurveGameScene::createPlayerAndAddToScene(PlayerNumber number,
                                                                         CurveGamePlayerType type) {
    const float speed = Constants::playerSpeed(speedSetting_);
    const float radius = Constants::playerCurveRadius(radiusSetting_);
    // Replays and online guests build a CPU seat as a plain player too, since its turns reach it
    // through the stepper's steering source and must not be worked out a second time.
    if (replay_ || (online_ && !online_->hosts())) {
        // Steered by the record: no search, no controller.
        if (type == PLAYER_TYPE_NONE) {
            return {};
        }
        auto player = PlayerModelCreator::createPlayer(number, speed, radius);
        if (auto* renderer = CurveRenderer::createRenderer(*player)) {
            addChild(renderer, 0);
        }
        return player;
    }
    auto* renderHelper = AIRenderHelper::create();

    boost::shared_ptr<PlayerModel> player;
    switch (type) {
        case PLAYER_TYPE_HUMAN:
            player = PlayerModelCreator::createPlayer(number, speed, radius);
            break;
        case PLAYER_TYPE_EASY_CPU:
            player = PlayerModelCreator::createDefaultAIPlayer(number, speed, radius);
            break;
        case PLAYER_TYPE_HARD_CPU:
            player =
                PlayerModelCreator::createBetterPowerUpFindingAIPlayer(number, speed, radius, renderHelper);
            break;
        // Any other type, an empty seat among them, gives an empty pointer, which
        // initializePlayers leaves out of the list.
        default:
            return player;
    }

    if (auto* renderer = CurveRenderer::createRenderer(*player)) {
        addChild(renderer, 0);
    }
    if (renderHelper) {
        addChild(renderHelper, 0);
    }
    return player;
}

void CurveGameScene::initializePlayers(CurveGamePlayerType player1Type, CurveGamePlayerType player2Type,
                                       CurveGamePlayerType player3Type, CurveGamePlayerType player4Type) {
    const CurveGamePlayerType types[] = {player1Type, player2Type, player3Type, player4Type};
    const PlayerNumber numbers[] = {PLAYER_ONE, PLAYER_TWO, PLAYER_THREE, PLAYER_FOUR};
    // Empty seats leave no gap in players_, so an index there is not a seat: with seats 1 and 3
    // taken, players_[1] is seat 3. Code that needs the seat has to ask the player for its number.
    for (int seat = 0; seat < 4; ++seat) {
        if (types[seat] == PLAYER_TYPE_NONE) {
            continue;
        }
        if (auto player = createPlayerAndAddToScene(numbers[seat], types[seat])) {
            players_.push_back(player);
        }
    }
}

void CurveGameScene::initializeControllers(const PlayerList& players) {
    // The number of humans, not of players, picks the layout: one gets the one-player view, two
    // face each other, and three or more each get the place of their seat. CPU players get no
    // controller.
    const std::size_t humans = countHumanPlayers(players);
    bool first = true;
    for (const auto& player : players) {
        if (player->isCPUPlayer()) {
            continue;
        }
        ControllerView* controller = nullptr;
        if (humans == 1) {
            controller = createOnePlayerController(player);
        } else if (humans == 2) {
            // `first` changes only when a human is placed. With a CPU in seat 1 and humans in
            // seats 2 and 3, seat 2 gets the upright view and seat 3 the turned one.
            controller = createTwoPlayerController(player, first);
            first = false;
        } else {
            controller = createController(player);
        }
        if (controller) {
            addChild(controller, 0);
        }
    }
}

void CurveGameScene::initializePointRenderers(const PlayerList& players) {
    const bool ring = players.size() >= 3;
    std::size_t index = 0;
    for (const auto& player : players) {
        const PlayerNumber number = player->getPlayerNumber();
        auto* display = PlayerPointsRenderer::createWithPlayer(player, Constants::colorForPlayer(number));
        if (!display) {
            continue;
        }
        // The tag carries the seat number, from which openClosePointsRendererRing later finds the
        // display's open and closed positions.
        display->setTag(number);
        if (ring) {
            display->setAnchorPoint(Constants::pointsViewAnchorForPlayer(number));
            display->setPosition(Constants::pointsViewPositionForPlayer(number, true));
        } else {
            const bool firstOfPair = index == 0;
            // The first display is anchored at its right edge and the second at its left, so a
            // wider display reaches outwards and not into the space of the centre button.
            display->setAnchorPoint(firstOfPair ? engine::Vec2(1.0f, 0.5f) : engine::Vec2(0.0f, 0.5f));
            display->setPosition(pairPosition(firstOfPair, kPairOpenOffset));
        }
        pointRenderers_.emplace_back(display);
        addChild(display, -1);
        ++index;
    }
}

// Call it only when there is a hint, as it is used unchecked. The displays stand at their open
// positions at this point, which are also the ones they hold during the countdown while the hint
// is shown; the ring closes only when the round starts and the hint hides.
void CurveGameScene::keepSeatKeysHintClearOfPoints() {
    std::vector<const engine::Node*> digits;
    for (const auto& display : pointRenderers_) {
        if (const engine::Node* label = display->getPointsLabel()) {
            digits.push_back(label);
        }
    }
    seatKeysHint_->keepClearOf(digits);
}

// Moves the displays apart to make room for the centre button and together again for a round. They
// are highlighted only while open; beginRoundCountdown takes the highlight off earlier, before the
// ring closes.
void CurveGameScene::openClosePointsRendererRing(bool open) {
    const bool ring = pointRenderers_.size() >= 3;
    for (std::size_t i = 0; i < pointRenderers_.size(); ++i) {
        PlayerPointsRenderer* display = pointRenderers_[i];
        const engine::Vec2 target =
            ring ? Constants::pointsViewPositionForPlayer(static_cast<PlayerNumber>(display->getTag()), open)
                 : pairPosition(i == 0, open ? kPairOpenOffset : kPairClosedOffset);
        display->runAction(eased(engine::MoveTo::create(kShortFade, target), 2.0f));
    }
    highlightPointsRendererRing(open);
}

void CurveGameScene::highlightPointsRendererRing(bool on) {
    for (auto& display : pointRenderers_) {
        display->setHighlight(on);
    }
}

// The keys and autostart call the touch handler directly, past the control's own check for being
// enabled, so they must ask here first.
bool CurveGameScene::isStartNewRoundButtonTouchable() const {
    const engine::ControlButton* button = startNewRoundButton_ ? startNewRoundButton_->getButton() : nullptr;
    // showWinner enables the control while the button is still invisible; the fade-in's
    // first step disables it again until the button is fully shown.
    return button && button->isEnabled() && startNewRoundButton_->getOpacity() == 255 &&
           !startNewRoundButton_->isCountDownRunning();
}

void CurveGameScene::startNewRoundButtonTouched(engine::Ref*) {
    hideBackButton();
    switch (gameLogic_->getState()) {
        case GAME_STATE_WAITING:
            // An online guest's rounds start when the host's do.
            if (online_ && !online_->hosts()) {
                break;
            }
            beginRoundCountdown();
            break;
        // Pressing WINS leaves the match. Enter, Space and a pad's A or Start arrive here only in
        // an online match, since onKeyReleased turns them into a rematch otherwise; autostart
        // comes here as well.
        case GAME_STATE_FINISHED:
            engine::AudioEngine::getInstance()->playEffect(kClick);
            if (replay_) {
                engine::Director::getInstance()->end();
            } else if (online_) {
                online_->leaveFinishedMatch();
            } else {
                engine::Director::getInstance()->popToRootScene();
            }
            break;
        default:
            break;
    }
}

// Sets the next round up and starts the count; the round itself begins only in
// startNewRoundButtonCountdownFinished. The control is disabled before the count starts, so that a
// further touch does not begin it again.
void CurveGameScene::beginRoundCountdown() {
    // The pop-in's last steps enable the control again while the countdown runs; the round
    // is set up once.
    if (startNewRoundButton_->isCountDownRunning() || gameLogic_->getState() != GAME_STATE_WAITING) {
        return;
    }
    highlightPointsRendererRing(false);
    if (seatKeysHint_) {
        seatKeysHint_->show();
    }
    if (auto* button = startNewRoundButton_->getButton()) {
        button->setEnabled(false);
    }
    startNewRoundButton_->startCountDown();
    // The round is set up before the count is over so that the players can see the marked start
    // positions while they wait.
    gameLogic_->initializeNewRound();
    // The guests are told after initializeNewRound, so currentRound is read with the round already
    // set up.
    if (online_ && online_->hosts()) {
        online_->link().roundStarting(stepper_->currentRound());
    }
}

// The same guards and set-up as beginRoundCountdown but without the count, the key hint or the
// call to the link: the logic prepares the round and starts it in one go. It does nothing while a
// count is running, which would otherwise see its round set up twice.
void CurveGameScene::beginRoundAtOnce() {
    if (startNewRoundButton_->isCountDownRunning() || gameLogic_->getState() != GAME_STATE_WAITING) {
        return;
    }
    if (auto* button = startNewRoundButton_->getButton()) {
        button->setEnabled(false);
    }
    gameLogic_->initializeNewRound();
    gameLogic_->startNewRound();
}

void CurveGameScene::startNewRoundButtonCountdownFinished() {
    gameLogic_->startNewRound();
}

void CurveGameScene::onRoundStarted(engine::Ref*) {
    if (seatKeysHint_) {
        seatKeysHint_->hide();
    }
    hideNewRoundButton();
    hideStartPositionIndicators();
    startBackgroundMusic();
}

// Clears what the round left behind. The start markers were only faded out and are still children,
// so they go before the next round adds new ones; a border hidden by a power-up comes back, and
// the controllers return to their normal pictures.
void CurveGameScene::onRoundEnded(engine::Ref*) {
    removeStartPositionIndicators();
    resetFieldBorder();
    showNewRoundButton();
    showBackButton();
    stopBackgroundMusic();
    setControllerViewReverse(false);
}

void CurveGameScene::onGameFinished(engine::Ref*) {
    showWinner(gameLogic_->getWinner());
}

// Turns the centre button into the WINS button. The winner may be null: the button then keeps its
// colour and no banner appears.
void CurveGameScene::showWinner(const boost::shared_ptr<PlayerModel>& winner) {
    openClosePointsRendererRing(true);
    if (auto* button = startNewRoundButton_->getButton()) {
        button->setEnabled(true);
    }
    // Starts small so that the pop-in, which scales to 1, has something to grow from.
    startNewRoundButton_->setScale(0.1f);
    startNewRoundButton_->reset();
    startNewRoundButton_->stopGlowAnimation();
    if (winner) {
        startNewRoundButton_->setColor(Constants::colorForPlayer(winner->getPlayerNumber()));
    }
    startNewRoundButton_->setString(kWinsText);
    startNewRoundButton_->runAction(popIn());
    // The check for an existing banner keeps it to one per match, even if the finish is announced
    // again.
    if (winner && !winnerBanner_) {
        winnerBanner_ = WinnerBanner::create(players_, winner->getPlayerNumber());
        if (winnerBanner_) {
            winnerBanner_->setOpacity(0);
            winnerBanner_->runAction(eased(engine::FadeIn::create(kShortFade), 2.0f));
            addChild(winnerBanner_, 2);
        }
    }
}

void CurveGameScene::startRematch() {
    engine::Director* director = engine::Director::getInstance();
    // A second press while the scenes are already changing would otherwise build another match and
    // replace the first rematch.
    if (director->hasPendingSceneChange()) {
        return;
    }
    engine::AudioEngine::getInstance()->playEffect(kClick);
    // The rematch is made through create like any local match, so it begins a sequence of its own
    // and is recorded separately. If it cannot be made, the finished match stays on screen.
    CurveGameScene* rematch = create(seatTypes_[0], seatTypes_[1], seatTypes_[2], seatTypes_[3],
                                     pointsForVictory_, speedSetting_, radiusSetting_, powerUpTypes_);
    if (rematch) {
        rematch->setAutostart(autostart_);
        director->replaceScene(rematch);
    }
}

void CurveGameScene::onPowerUpInverseControlsStarted(engine::Ref*) {
    setControllerViewReverse(true);
}

void CurveGameScene::onPowerUpInverseControlsEnded(engine::Ref*) {
    setControllerViewReverse(false);
}

void CurveGameScene::setControllerViewReverse(bool reverse) {
    for (ControllerView* controller : getControllers()) {
        controller->setIsReverse(reverse);
    }
}

// Controllers are kept nowhere but in the child list, so they are found there by type. The
// pointers are borrowed: use them at once and do not keep them past a change of the children.
std::vector<ControllerView*> CurveGameScene::getControllers() const {
    std::vector<ControllerView*> controllers;
    for (engine::Node* child : getChildren()) {
        if (auto* controller = dynamic_cast<ControllerView*>(child)) {
            controllers.push_back(controller);
        }
    }
    return controllers;
}

void CurveGameScene::removeStartPositionIndicators() {
    // Looks up the next marker afresh after each removal, so no loop runs over a child list while
    // it changes.
    while (engine::Node* indicator = getChildByTag(kStartPositionIndicatorTag)) {
        removeChild(indicator, true);
    }
}

void CurveGameScene::hideStartPositionIndicators() {
    for (engine::Node* child : getChildren()) {
        if (child->getTag() != kStartPositionIndicatorTag) {
            continue;
        }
        // The markers pulse without end. Left running, the pulse would go on setting the same
        // opacity and scale that the fade-out changes. The faded markers stay in the scene until
        // removeStartPositionIndicators.
        child->stopAllActions();
        child->runAction(engine::Spawn::create(engine::FadeOut::create(kShortFade),
                                               engine::ScaleTo::create(kShortFade, 1.5f)));
    }
}

engine::Scale9Sprite* CurveGameScene::createFieldBorder() {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("playing-field-border.png");
    if (texture == nullptr) {
        return nullptr;
    }
    const engine::Size side = texture->getContentSize();
    // The third argument is the middle that may stretch, inside the four caps: a picture 100 units
    // square would keep 30 at each side and stretch the 40 by 40 between them. The picture must be
    // more than 60 units wide and high for a middle to remain.
    engine::Scale9Sprite* border = engine::Scale9Sprite::createWithTexture(
        texture, engine::Rect(engine::Vec2::zero(), side),
        engine::Rect(kBorderCap, kBorderCap, side.width - 2 * kBorderCap, side.height - 2 * kBorderCap));
    const engine::Vec2 field = Constants::fieldUpperRight() - Constants::fieldLowerLeft();
    // The glow reaches past the field on both sides, hence twice the margin: a field of 400 by 300
    // gets a border of 418 by 318.
    border->setPreferredSize({field.x + 2 * kBorderMargin, field.y + 2 * kBorderMargin});
    border->setFrameWidth(kBorderFrame);
    border->setEdgesAsStrips(true);
    return border;
}

void CurveGameScene::resetFieldBorder() {
    if (fieldBorder_) {
        // A fade-out may still be under way. Unless it is stopped, it and the fade-in would both
        // set the border's opacity and scale.
        fieldBorder_->stopAllActions();
        fieldBorder_->runAction(borderIn());
    }
    // The flag is kept even when there is no border picture, so the switch between hiding and
    // showing in the power-up handler stays in step.
    fieldBorderHidden_ = false;
}

void CurveGameScene::hideFieldBorder() {
    if (fieldBorder_) {
        fieldBorder_->runAction(eased(engine::Spawn::create(engine::FadeOut::create(kBorderFade),
                                                            engine::ScaleTo::create(kBorderFade, 1.5f)),
                                      2.0f));
    }
    fieldBorderHidden_ = true;
}

void CurveGameScene::showNewRoundButton() {
    openClosePointsRendererRing(true);
    // hideNewRoundButton leaves the button invisible at one and a half times its size, so the
    // scale is put back to small before it pops in again.
    startNewRoundButton_->setScale(0.1f);
    startNewRoundButton_->reset();
    startNewRoundButton_->runAction(popIn());
}

void CurveGameScene::hideNewRoundButton() {
    openClosePointsRendererRing(false);
    startNewRoundButton_->runAction(eased(engine::Spawn::create(engine::ScaleTo::create(kShortFade, 1.5f),
                                                                engine::FadeTo::create(kShortFade, 0)),
                                          2.0f));
}

void CurveGameScene::showBackButton() {
    if (!backButton_) {
        return;
    }
    backButton_->setEnabled(true);
    backButton_->runAction(eased(engine::FadeIn::create(kShortFade), 2.0f));
}

void CurveGameScene::hideBackButton() {
    if (!backButton_) {
        return;
    }
    // Disabled at once, not after the fade, so that a touch on the fading button does not open the
    // leave dialog.
    backButton_->setEnabled(false);
    backButton_->runAction(eased(engine::FadeTo::create(kShortFade, 0), 2.0f));
}

void CurveGameScene::startBackgroundMusic() {
    engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
}

void CurveGameScene::stopBackgroundMusic() {
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
}

void CurveGameScene::powerUpActivatorPowerUpActivatedForPlayer(boost::shared_ptr<PowerUp>,
                                                               boost::shared_ptr<PlayerModel>) {
    engine::AudioEngine::getInstance()->playEffect(kPowerUpSound);
}

void CurveGameScene::powerUpActivatorPowerUpActivatedForAllPlayers(boost::shared_ptr<PowerUp> powerUp) {
    if (!powerUp) {
        return;
    }
    switch (powerUp->getType()) {
        case POWER_UP_JUST_CURVES:
        case POWER_UP_CHANGE_CONTROLS:
            engine::AudioEngine::getInstance()->playEffect(kPowerDownSound);
            break;
        case POWER_UP_BREAK_THROUGH_WALLS:
            // Works as a switch: one activation hides the border and the next brings it back. The
            // end of the round shows it again in either case.
            if (fieldBorderHidden_) {
                resetFieldBorder();
            } else {
                hideFieldBorder();
            }
            engine::AudioEngine::getInstance()->playEffect(kPowerUpSound);
            break;
        default:
            break;
    }
}

void CurveGameScene::curveGameLogicNewPlayerAtPosition(const PlayerModel& player,
                                                       const engine::Vec2& position) {
    auto* indicator = engine::Sprite::create("start-position-indicator.png");
    if (!indicator) {
        return;
    }
    indicator->setPosition(position);
    indicator->setColor(Constants::colorForPlayer(player.getPlayerNumber()));
    // The tag is what the functions that hide and remove the markers find them by.
    addChild(indicator, 0, kStartPositionIndicatorTag);
    // One pulse takes 1.2 seconds: 0.6 down to opacity 100 and scale 0.8, then 0.6 back up. Both
    // sequences have the same length, so fading and scaling stay together when repeated.
    auto* pulse =
        engine::Spawn::create(engine::Sequence::create(engine::FadeTo::create(kIndicatorHalfPulse, 100),
                                                       engine::FadeTo::create(kIndicatorHalfPulse, 255)),
                              engine::Sequence::create(engine::ScaleTo::create(kIndicatorHalfPulse, 0.8f),
                                                       engine::ScaleTo::create(kIndicatorHalfPulse, 1.0f)));
    indicator->runAction(engine::RepeatForever::create(eased(pulse, 2.0f)));
}

// Returns true when the key is used up. Other keys, Enter among them, go on to the normal handling
// in onKeyReleased. Escape and Back end the replay straight away, without the leave dialog.
bool CurveGameScene::handleReplayKey(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Space:
            if (stepper_->isPaused()) {
                stepper_->resume();
            } else {
                stepper_->pause();
            }
            return true;
        case engine::KeyCode::Right:
            stepper_->setSpeed(std::min(kMaxReplaySpeed, stepper_->getSpeed() * 2.0));
            return true;
        case engine::KeyCode::Left:
            stepper_->setSpeed(std::max(kMinReplaySpeed, stepper_->getSpeed() / 2.0));
            return true;
        case engine::KeyCode::Escape:
        case engine::KeyCode::Back:
            engine::Director::getInstance()->end();
            return true;
        default:
            return false;
    }
}

void CurveGameScene::onKeyReleased(engine::KeyCode key) {
    if (replay_ && handleReplayKey(key)) {
        return;
    }
    switch (key) {
        case engine::KeyCode::Escape:
        case engine::KeyCode::Back:
            // A second back press before the dialog is up would stack a second dialog.
            if (engine::Director::getInstance()->hasPendingSceneChange()) {
                break;
            }
            engine::AudioEngine::getInstance()->playEffect(kClick);
            if (auto* dialog = BackToMainMenuScene::create()) {
                engine::Director::getInstance()->pushScene(dialog, 0.3f);
                // Set only when a dialog was really pushed. onEnter uses it to tell a return from
                // the dialog from the scene's first entry.
                leaveDialogShown_ = true;
            }
            break;
        case engine::KeyCode::Enter:
        case engine::KeyCode::Space:
            if (!isStartNewRoundButtonTouchable()) {
                break;
            }
            // Offline, a finished match is played again. Online, the key presses the button
            // instead, which leaves a finished match or, on the host, starts the next round.
            if (gameLogic_->getState() == GAME_STATE_FINISHED && !online_) {
                startRematch();
            } else {
                startNewRoundButtonTouched(startNewRoundButton_->getButton());
            }
            break;
        default:
            break;
    }
}

void CurveGameScene::onFocusLost(engine::Ref*) {
    // Online, the others play on: only the back key leaves.
    if (online_) {
        return;
    }
    // Between rounds nothing moves that the player could miss, so the match needs no interruption.
    // The second check leaves things alone while another scene, such as the leave dialog, is
    // already on top.
    const bool roundRuns = gameLogic_->getState() == GAME_STATE_PLAYING;
    if (roundRuns && engine::Director::getInstance()->getRunningScene() == this) {
        onKeyReleased(engine::KeyCode::Back);
    }
}

void CurveGameScene::onEnter() {
    engine::Scene::onEnter();
    if (!leaveDialogShown_) {
        return;
    }
    // Cleared before any of the returns below, so that a later entry is not taken for another
    // return from the dialog.
    leaveDialogShown_ = false;
    // A guest's match follows the host's steps, which went on meanwhile.
    if (online_ && !online_->hosts()) {
        return;
    }
    // Only a round in play needs time to get ready again; between rounds there is nothing to
    // resume.
    if (gameLogic_->getState() == GAME_STATE_PLAYING) {
        startResumeCountdown();
    }
}

void CurveGameScene::startResumeCountdown() {
    // The dialog can be opened again while a count is still running. The old count is then taken
    // away and a full new one begins.
    if (resumeCountdown_) {
        resumeCountdown_->removeFromParent();
    }
    // The round stands still (its steps and power-up timers) until the count is over; the
    // stepper drives both.
    stepper_->pause();
    // The member is cleared before the round resumes, so a later call does not try to remove a
    // count that has already ended.
    resumeCountdown_ = ResumeCountdown::create([this] {
        resumeCountdown_ = nullptr;
        stepper_->resume();
    });
    // The stepper is already paused at this point, so without a count to end the pause the round
    // has to be resumed here, or it would stand still for good.
    if (!resumeCountdown_) {
        stepper_->resume();
        return;
    }
    resumeCountdown_->setPosition(Constants::screenCenter(0.0f, 0.0f));
    addChild(resumeCountdown_, 10);
}

// Takes the same path as the key: normally it opens the leave dialog, and in a replay it ends the
// show.
void CurveGameScene::backButtonTouched(engine::Ref*) {
    onKeyReleased(engine::KeyCode::Back);
}

void CurveGameScene::update(float) {
    if (online_) {
        online_->update();
    }
    // A replay's WINS waits for the viewer.
    const bool replayOver = replay_ && gameLogic_->getState() == GAME_STATE_FINISHED;
    // This is tested in each update, but beginRoundCountdown disables the button and starts the
    // count, so the test fails from then on and a round is not begun twice.
    if (autostart_ && !replayOver && isStartNewRoundButtonTouchable()) {
        startNewRoundButtonTouched(startNewRoundButton_->getButton());
    }
}

}  // namespace zeltrix
