/*
 * Checks how a match scene is put together and how it reacts to single events, without playing
 * rounds to their end. Each test opens a match for a list of four seat types, then inspects its
 * children, controllers and displays, or drives it by direct calls, posted notifications and key
 * releases. The small types and helpers turn scene nodes into plain values, so that a whole layout
 * can be compared at once and a failure prints readably. Tests that loop over cases pop the match
 * before the next one opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "SceneTestSupport.h"
#include "ai/AIPlayer.h"
#include "ai/AIRenderHelper.h"
#include "ai/InlinePlanning.h"
#include "model/Constants.h"
#include "model/GameEvents.h"
#include "model/RandomSeed.h"
#include "platform/engine/NotificationCenter.h"
#include "powerups/BreakThroughWallsPowerUp.h"
#include "powerups/ChangeControlsPowerUp.h"
#include "powerups/InvinciblePowerUp.h"
#include "powerups/JustCurvesPowerUp.h"
#include "powerups/SpeedUpPowerUp.h"
#include "scene/BackToMainMenuScene.h"
#include "scene/Controller1PView.h"
#include "scene/Controller2PView.h"
#include "scene/Controller4PView.h"
#include "scene/CurveGameScene.h"
#include "scene/CurveRenderer.h"
#include "scene/FieldFloor.h"

namespace zeltrix {
namespace {

// One letter per seat keeps the case tables short: {H, E, N, C} is a human, an easy CPU, an empty
// seat and a hard CPU, in seat order.
constexpr CurveGamePlayerType H = PLAYER_TYPE_HUMAN;
constexpr CurveGamePlayerType E = PLAYER_TYPE_EASY_CPU;
constexpr CurveGamePlayerType C = PLAYER_TYPE_HARD_CPU;
constexpr CurveGamePlayerType N = PLAYER_TYPE_NONE;

using testing::kAllKinds;

class CurveGameSceneTest : public testing::SceneTest {
protected:
    // Built before SetUp and destroyed after TearDown, so it is in place whenever a match with CPU
    // seats is open.
    testing::InlinePlanning planning_;

    void SetUp() override {
        SceneTest::SetUp();
        // Fixes the random numbers before a test creates its first match. Later matches in the
        // same test carry on from there, as open does not seed again.
        RandomSeed::seedWith(11);
    }

    // Expects four seat types. An empty list of kinds makes a match without power-ups. The fixture
    // keeps no reference of its own, so the returned pointer is for use only until the match is
    // popped.
    CurveGameScene* open(std::vector<CurveGamePlayerType> types, std::vector<PowerUpType> kinds = kAllKinds) {
        auto* match = CurveGameScene::create(types[0], types[1], types[2], types[3], 5, 5, 5, kinds);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand
        // in a function that returns one.
        EXPECT_NE(match, nullptr);
        director_->pushScene(match);
        step();
        return match;
    }

    static boost::shared_ptr<PowerUp> powerUp(PowerUpType kind) {
        const engine::Vec2 at(100, 100);
        switch (kind) {
            case POWER_UP_JUST_CURVES:
                return boost::shared_ptr<PowerUp>(new JustCurvesPowerUp(at, {}));
            case POWER_UP_CHANGE_CONTROLS:
                return boost::shared_ptr<PowerUp>(new ChangeControlsPowerUp(at, {}));
            case POWER_UP_BREAK_THROUGH_WALLS:
                return boost::shared_ptr<PowerUp>(new BreakThroughWallsPowerUp(at, {}));
            case POWER_UP_SPEED_UP:
                return boost::shared_ptr<PowerUp>(new SpeedUpPowerUp(at, {}));
            // Any kind not listed above becomes an invincible power-up too, so a test of another
            // kind needs its own case here.
            default:
                return boost::shared_ptr<PowerUp>(new InvinciblePowerUp(at, {}));
        }
    }

    std::vector<std::string> playedEffectsSince(std::size_t first) const {
        const auto all = playedEffects();
        // The argument must be a count taken earlier in the same test. A number larger than the
        // list would put the start beyond its end.
        return std::vector<std::string>(all.begin() + static_cast<long>(first), all.end());
    }
};

// The children of the scene as a readable list: "kind z" (tag for the points displays).
std::vector<std::string> childList(const CurveGameScene& match) {
    std::vector<std::string> list;
    // Keeps the order in which the scene holds its children. The first matching test decides the
    // name; nodes that are told apart by their role, such as the border and the two buttons, are
    // matched by pointer rather than by type.
    for (engine::Node* child : match.getChildren()) {
        std::string kind;
        if (child == match.getFieldBorder()) {
            kind = "border";
        } else if (dynamic_cast<PlayerPointsRenderer*>(child)) {
            // The tag is the seat counted from zero, so the display of the fourth seat reads
            // "points3".
            kind = "points" + std::to_string(child->getTag());
        } else if (dynamic_cast<CurveRenderer*>(child)) {
            kind = "curve";
        } else if (dynamic_cast<AIRenderHelper*>(child)) {
            kind = "helper";
        } else if (dynamic_cast<PowerUpActivator*>(child)) {
            kind = "activator";
        } else if (dynamic_cast<CurveGameLogic*>(child)) {
            kind = "logic";
        } else if (dynamic_cast<MatchStepper*>(child)) {
            kind = "stepper";
        } else if (dynamic_cast<ControllerView*>(child)) {
            kind = "controller";
        } else if (child == match.getBackButton()) {
            kind = "back";
        } else if (child == match.getStartNewRoundButton()) {
            kind = "start";
        } else if (child == match.getSeatKeysHint()) {
            kind = "keys";
        } else if (dynamic_cast<FieldFloor*>(child)) {
            kind = "floor";
        } else {
            // A child of an unknown kind still gets an entry, so an unexpected node makes the
            // comparison fail instead of going unnoticed.
            kind = "other";
        }
        list.push_back(kind + " " + std::to_string(child->getLocalZOrder()));
    }
    return list;
}

TEST_F(CurveGameSceneTest, ChildrenComeInDrawOrderAndEmptySeatsMakeNothing) {
    struct Case {
        std::vector<CurveGamePlayerType> types;
        std::vector<PowerUpType> kinds;
        std::vector<std::string> children;
    };
    // In the first case the empty third seat leaves out "points2" and one curve and helper pair,
    // and its one human gets one controller. The second has no humans and no kinds, so both the
    // controller and the activator are absent.
    const std::vector<Case> cases = {
        {{H, E, N, C},
         kAllKinds,
         {"floor -2", "border -2", "points0 -1", "points1 -1", "points3 -1", "curve 0", "helper 0", "curve 0",
          "helper 0", "curve 0", "helper 0", "activator 0", "logic 0", "stepper 0", "controller 0", "back 0",
          "start 1", "keys 1"}},
        {{N, E, N, E},
         {},
         {"floor -2", "border -2", "points1 -1", "points3 -1", "curve 0", "helper 0", "curve 0", "helper 0",
          "logic 0", "stepper 0", "back 0", "start 1", "keys 1"}},
    };
    for (const Case& c : cases) {
        CurveGameScene* match = open(c.types, c.kinds);
        EXPECT_EQ(childList(*match), c.children);
        EXPECT_EQ(match->getPowerUpActivator() == nullptr, c.kinds.empty());
        std::vector<PlayerNumber> seats;
        for (const auto& player : match->getPlayers()) {
            seats.push_back(player->getPlayerNumber());
        }
        std::vector<PlayerNumber> expected;
        // Builds the seats that should be filled, in ascending order: {H, E, N, C} gives 0, 1 and
        // 3. Seat numbers keep their gaps and are not renumbered.
        for (int seat = 0; seat < 4; ++seat) {
            if (c.types[seat] != N) {
                expected.push_back(static_cast<PlayerNumber>(seat));
            }
        }
        EXPECT_EQ(seats, expected);
        EXPECT_EQ(match->getGameLogic()->getNumPlayers(), expected.size());
        director_->popScene();
        step();
    }
}

TEST_F(CurveGameSceneTest, StartsWaitingWithTheStartButtonRotatingAndTheBackButtonHidden) {
    CurveGameScene* match = open({E, C, N, N});
    StartNewRoundButton* start = match->getStartNewRoundButton();
    EXPECT_EQ(start->getPosition(), engine::Vec2(240, 160));
    EXPECT_EQ(start->getLabel()->getString(), "START");
    EXPECT_TRUE(match->isStartNewRoundButtonTouchable());
    EXPECT_EQ(match->getFieldBorder()->getPosition(), engine::Vec2(240, 160));
    EXPECT_EQ(match->getBackButton()->getPosition(), engine::Vec2(240, 64));
    // Hidden means both transparent and disabled; opacity alone would not show that the button
    // ignores presses.
    EXPECT_EQ(match->getBackButton()->getOpacity(), 0);
    EXPECT_FALSE(match->getBackButton()->isEnabled());

    const float before = start->getRotation();
    seconds(10.0f);
    // 180 degrees in 10 seconds is 18 degrees a second, with one degree of slack for the whole
    // wait.
    EXPECT_NEAR(start->getRotation() - before, 180.0f, 1.0f);
    // Time alone must not start a round when autostart has not been switched on.
    EXPECT_EQ(match->getGameLogic()->getState(), GAME_STATE_WAITING);

    // The scene itself must be the registered observer. The tests below post some of these events
    // and count on it to react.
    for (const char* event : {EVENT_GAME_FINISHED, EVENT_GAME_ROUND_ENDED, EVENT_GAME_ROUND_STARTED,
                              EVENT_POWERUP_INVERSE_CONTROLS_STARTED, EVENT_POWERUP_INVERSE_CONTROLS_ENDED}) {
        EXPECT_TRUE(engine::NotificationCenter::getInstance()->hasObserver(match, event)) << event;
    }
}

// What the controller test compares for each seat, copied out of the scene so that expected rows
// can be written as literals.
struct ControllerLayout {
    std::string kind;
    PlayerNumber seat;
    engine::Vec2 position;
    float rotation;
};

bool operator==(const ControllerLayout& a, const ControllerLayout& b) {
    // Compares floats exactly, so a controller must sit at the very position and rotation the
    // table names, not merely near them.
    return a.kind == b.kind && a.seat == b.seat && a.position == b.position && a.rotation == b.rotation;
}

// GoogleTest finds this by argument lookup in the type's namespace and uses it to print a layout
// when a comparison fails, instead of raw bytes.
void PrintTo(const ControllerLayout& l, std::ostream* os) {
    *os << l.kind << " seat " << l.seat << " at (" << l.position.x << ", " << l.position.y << ") rot "
        << l.rotation;
}

std::string controllerKind(const ControllerView* controller) {
    if (dynamic_cast<const Controller1PView*>(controller)) {
        return "1P";
    }
    if (dynamic_cast<const Controller2PView*>(controller)) {
        return "2P";
    }
    if (dynamic_cast<const Controller4PView*>(controller)) {
        return "4P";
    }
    // Matches no row of the table, so a controller of another type shows up as a failed
    // comparison.
    return "?";
}

// The layout expected with three or four humans, where position and rotation depend on the seat
// and not on the order among the humans.
ControllerLayout corner(PlayerNumber seat) {
    return {"4P", seat, Constants::controllerPositionForPlayer(seat),
            Constants::controllerRotationForPlayer(seat)};
}

TEST_F(CurveGameSceneTest, ControllersFollowTheNumberOfHumansAndPointsTheNumberOfPlayers) {
    const engine::Vec2 origin(0, 0), topRight(480, 320);
    struct Case {
        const char* name;
        std::vector<CurveGamePlayerType> types;
        std::vector<ControllerLayout> controllers;
    };
    // One human gets the full view at the origin. With two, the order among the humans counts and
    // not the seat: in {E, H, N, H} seat 2 sits at the origin and seat 4 at the top right, turned
    // by 180 degrees. From three humans on, each takes the corner of its own seat. CPU players add
    // no controller.
    const std::vector<Case> cases = {
        {"one human, one CPU", {H, E, N, N}, {{"1P", PLAYER_ONE, origin, 0}}},
        {"one human in seat 3", {E, N, H, C}, {{"1P", PLAYER_THREE, origin, 0}}},
        {"two humans", {H, H, N, N}, {{"2P", PLAYER_ONE, origin, 0}, {"2P", PLAYER_TWO, topRight, 180}}},
        {"two humans and a CPU",
         {H, C, H, N},
         {{"2P", PLAYER_ONE, origin, 0}, {"2P", PLAYER_THREE, topRight, 180}}},
        {"seat 1 a CPU", {E, H, N, H}, {{"2P", PLAYER_TWO, origin, 0}, {"2P", PLAYER_FOUR, topRight, 180}}},
        {"three humans", {H, N, H, H}, {corner(PLAYER_ONE), corner(PLAYER_THREE), corner(PLAYER_FOUR)}},
        {"four humans",
         {H, H, H, H},
         {corner(PLAYER_ONE), corner(PLAYER_TWO), corner(PLAYER_THREE), corner(PLAYER_FOUR)}},
        {"three humans and a CPU",
         {H, H, E, H},
         {corner(PLAYER_ONE), corner(PLAYER_TWO), corner(PLAYER_FOUR)}},
        {"only CPU players", {E, C, E, C}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveGameScene* match = open(c.types);
        std::vector<ControllerLayout> layout;
        for (ControllerView* controller : match->getControllers()) {
            const PlayerNumber seat = controller->getPlayer()->getPlayerNumber();
            layout.push_back(
                {controllerKind(controller), seat, controller->getPosition(), controller->getRotation()});
            EXPECT_EQ(controller->getColor(), Constants::colorForPlayer(seat));
            EXPECT_FALSE(controller->getPlayer()->isCPUPlayer());
        }
        // Compares order and number as well, so an extra controller or a swapped pair fails.
        EXPECT_EQ(layout, c.controllers);

        // Points displays: open around the button now, closed once a round runs.
        const auto& displays = match->getPointRenderers();
        ASSERT_EQ(displays.size(), match->getPlayers().size());
        // Called once for each state of the displays. Its parameter hides the fixture's open
        // within the lambda.
        auto expectDisplays = [&](bool open) {
            for (std::size_t i = 0; i < displays.size(); ++i) {
                const auto number = static_cast<PlayerNumber>(displays[i]->getTag());
                EXPECT_EQ(number, match->getPlayers()[i]->getPlayerNumber());
                // Depends on the number of players, not of humans: {E, N, H, C} has one human but
                // three displays, so it takes this branch.
                if (displays.size() >= 3) {
                    EXPECT_EQ(displays[i]->getAnchorPoint(), Constants::pointsViewAnchorForPlayer(number));
                    EXPECT_EQ(displays[i]->getPosition(),
                              Constants::pointsViewPositionForPlayer(number, open));
                } else {
                    // Distance from the middle of the field at x = 240. Open, the two displays
                    // stand at 180 and 300; closed, at 230 and 250. The first is anchored at its
                    // right edge and the second at its left, so the gap between them does not
                    // depend on their widths.
                    const float d = open ? 60.0f : 10.0f;
                    EXPECT_EQ(displays[i]->getAnchorPoint(),
                              i == 0 ? engine::Vec2(1, 0.5f) : engine::Vec2(0, 0.5f));
                    EXPECT_EQ(displays[i]->getPosition(), engine::Vec2(i == 0 ? 240 - d : 240 + d, 155));
                }
            }
        };
        expectDisplays(true);
        // Calls the handler directly in place of a tap. The 4.5 seconds then cover the countdown
        // and the displays' move to their closed places.
        match->startNewRoundButtonTouched(nullptr);
        seconds(4.5f);
        ASSERT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
        expectDisplays(false);
        director_->popScene();
        step();
    }
}

TEST_F(CurveGameSceneTest, PowerUpPickUpsPlayTheirSoundsAndTheWallsToggleTheBorder) {
    CurveGameScene* match = open({H, E, N, N});
    engine::Scale9Sprite* border = match->getFieldBorder();
    const std::size_t before = playedEffects().size();

    match->powerUpActivatorPowerUpActivatedForPlayer(powerUp(POWER_UP_SPEED_UP), match->getPlayers()[0]);
    match->powerUpActivatorPowerUpActivatedForAllPlayers(powerUp(POWER_UP_JUST_CURVES));
    match->powerUpActivatorPowerUpActivatedForAllPlayers(powerUp(POWER_UP_CHANGE_CONTROLS));
    match->powerUpActivatorPowerUpActivatedForAllPlayers(powerUp(POWER_UP_INVINCIBLE));
    // Four pick-ups but three sounds: speed-up plays the good one, just-curves and change-controls
    // the bad one, and the invincible power-up adds none here.
    EXPECT_EQ(playedEffectsSince(before),
              (std::vector<std::string>{"curve_powerup.wav", "curve_powerdown.wav", "curve_powerdown.wav"}));
    EXPECT_FALSE(match->isFieldBorderHidden());

    match->powerUpActivatorPowerUpActivatedForAllPlayers(powerUp(POWER_UP_BREAK_THROUGH_WALLS));
    // The flag changes at once, while opacity and scale need time to arrive, which is why they are
    // read only after 1.1 seconds.
    EXPECT_TRUE(match->isFieldBorderHidden());
    seconds(1.1f);
    EXPECT_EQ(border->getOpacity(), 0);
    EXPECT_NEAR(border->getScale(), 1.5f, 1e-4f);

    // The next pick-up brings the border back.
    match->powerUpActivatorPowerUpActivatedForAllPlayers(powerUp(POWER_UP_BREAK_THROUGH_WALLS));
    EXPECT_FALSE(match->isFieldBorderHidden());
    seconds(1.1f);
    EXPECT_EQ(border->getOpacity(), 255);
    EXPECT_NEAR(border->getScale(), 1.0f, 1e-4f);
    // The three sounds from before plus one for each of the two wall pick-ups.
    EXPECT_EQ(playedEffectsSince(before).size(), 5u);
    EXPECT_EQ(playedEffectsSince(before).back(), "curve_powerup.wav");

    // The round's end restores a hidden border.
    match->powerUpActivatorPowerUpActivatedForAllPlayers(powerUp(POWER_UP_BREAK_THROUGH_WALLS));
    // Half a second is less than the 1.1 seconds given to the other changes, so the round may end
    // while the border is still on its way out. It must come back fully all the same.
    seconds(0.5f);
    engine::NotificationCenter::getInstance()->postNotification(EVENT_GAME_ROUND_ENDED);
    // Read without a step in between, so the scene has to handle the notification while it is
    // being posted.
    EXPECT_FALSE(match->isFieldBorderHidden());
    seconds(1.1f);
    EXPECT_EQ(border->getOpacity(), 255);
    EXPECT_NEAR(border->getScale(), 1.0f, 1e-4f);
}

TEST_F(CurveGameSceneTest, InverseControlEventsReverseEveryControllerUntilTheirEndOrTheRoundEnd) {
    CurveGameScene* match = open({H, H, H, E});
    // One flag per controller. Comparing with a vector of three also proves that the CPU seat has
    // none.
    auto reversed = [&] {
        std::vector<bool> flags;
        for (ControllerView* controller : match->getControllers()) {
            flags.push_back(controller->isReverse());
        }
        return flags;
    };
    auto* centre = engine::NotificationCenter::getInstance();
    centre->postNotification(EVENT_POWERUP_INVERSE_CONTROLS_STARTED);
    EXPECT_EQ(reversed(), std::vector<bool>(3, true));
    centre->postNotification(EVENT_POWERUP_INVERSE_CONTROLS_ENDED);
    EXPECT_EQ(reversed(), std::vector<bool>(3, false));
    centre->postNotification(EVENT_POWERUP_INVERSE_CONTROLS_STARTED);
    // No end event is posted this time, so the round's end alone has to turn the controls back.
    centre->postNotification(EVENT_GAME_ROUND_ENDED);
    EXPECT_EQ(reversed(), std::vector<bool>(3, false));
}

TEST_F(CurveGameSceneTest, EnterAndSpacePressTheStartButtonOnlyWhileItIsTouchable) {
    for (engine::KeyCode key : {engine::KeyCode::Enter, engine::KeyCode::Space}) {
        CurveGameScene* match = open({E, E, N, N});
        // Only the release is injected, which shows that the release is what triggers the button.
        // A fresh match for each key keeps the two apart.
        backend_->injectKeyReleased(key);
        step();
        StartNewRoundButton* start = match->getStartNewRoundButton();
        EXPECT_TRUE(start->isCountDownRunning());
        EXPECT_FALSE(match->isStartNewRoundButtonTouchable());
        EXPECT_EQ(start->getLabel()->getString(), "3");

        // A second press during the countdown changes nothing.
        const auto starts = backend_->recordedAudio().callsNamed("playEffect").size();
        // Short enough to stay on the first number. A countdown begun again would also show "3",
        // so the unchanged number of effects is what rules that out.
        seconds(0.5f);
        backend_->injectKeyReleased(key);
        step();
        EXPECT_EQ(backend_->recordedAudio().callsNamed("playEffect").size(), starts);
        EXPECT_EQ(start->getLabel()->getString(), "3");
        // Together with the half second above this makes 4.5 seconds from the first press, enough
        // for the round to be running.
        seconds(4.0f);
        EXPECT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
        director_->popScene();
        step();
    }
}

TEST_F(CurveGameSceneTest, EscapeOpensTheLeaveDialogAndEscapeThereAnswersNo) {
    CurveGameScene* match = open({E, H, N, N});
    backend_->injectKeyReleased(engine::KeyCode::Escape);
    step();
    seconds(0.5f);
    auto* dialog = dynamic_cast<BackToMainMenuScene*>(director_->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    // The root scene, the match and the dialog, so the match stays on the stack beneath the
    // question.
    EXPECT_EQ(director_->sceneStackSize(), 3u);
    // No round was started, so the click of the question is the only sound up to here, and the
    // whole list can be compared.
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"round_pop_click1.wav"});

    backend_->injectKeyReleased(engine::KeyCode::Escape);
    step();
    seconds(0.5f);
    EXPECT_EQ(director_->getRunningScene(), match);
    EXPECT_EQ(director_->sceneStackSize(), 2u);
    EXPECT_EQ(playedEffects().size(), 2u);
    // The match was still waiting when the dialog opened, and after "no" it must accept a start as
    // before.
    EXPECT_TRUE(match->isStartNewRoundButtonTouchable());
}

}  // namespace
}  // namespace zeltrix
