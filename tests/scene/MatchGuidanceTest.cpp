/*
 * Opens whole matches in the headless director and checks the guidance texts against the state of
 * the game. open() pushes a match, releaseKey() starts its rounds with Enter, and step() or
 * seconds() lets time pass through countdown, play and the wait between rounds. playToWinner()
 * repeats that until the match is finished, when the banner shows and Enter starts a rematch. The
 * random seed, pad seats and seat palette outlast a single scene, so the fixture or the test sets
 * them and clears or restores them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "ai/InlinePlanning.h"
#include "model/Constants.h"
#include "model/RandomSeed.h"
#include "platform/engine/FocusGroup.h"
#include "scene/ButtonControllerView.h"
#include "scene/Controller4PView.h"
#include "scene/CurveGameScene.h"
#include "scene/GamepadSeats.h"
#include "scene/SeatKeysHint.h"
#include "scene/WinnerBanner.h"

namespace zeltrix {
namespace {

// Short names let a seat list read like a table: {H, N, E, N} is a human in seat one, an easy CPU
// in seat three and nobody in the other two.
constexpr CurveGamePlayerType H = PLAYER_TYPE_HUMAN;
constexpr CurveGamePlayerType E = PLAYER_TYPE_EASY_CPU;
constexpr CurveGamePlayerType N = PLAYER_TYPE_NONE;

// What a new player reads in a match: the keys on the steering buttons, the keys and the
// goal before a round, the winner after the last one.
class MatchGuidanceTest : public testing::SceneTest {
protected:
    testing::InlinePlanning planning_;

    void SetUp() override {
        SceneTest::SetUp();
        // A fixed seed, set before a match is created, makes the matches start from the same
        // random sequence in each test.
        RandomSeed::seedWith(7);
        // Claims are static, so they are cleared before and after a test. One left behind would
        // turn another test's key names into "pad".
        GamepadSeats::clear();
    }
    void TearDown() override {
        GamepadSeats::clear();
        SceneTest::TearDown();
    }

    // types needs four entries, one per seat in order, as all four are read without a size check.
    // points is the goal of the match, and the empty list at the end means no power-ups.
    CurveGameScene* open(std::vector<CurveGamePlayerType> types, unsigned points = 5) {
        auto* match = CurveGameScene::create(types[0], types[1], types[2], types[3], points, 8, 5, {});
        EXPECT_NE(match, nullptr);
        director_->pushScene(match);
        step();
        return match;
    }
    // Press and release are both injected before the one step, so a single frame handles the whole
    // keystroke.
    void releaseKey(engine::KeyCode key) {
        backend_->injectKeyPressed(key);
        backend_->injectKeyReleased(key);
        step();
    }
    // Steps until the match has a winner; false when none comes in ten minutes of play.
    bool playToWinner(CurveGameScene* match) {
        // 36000 frames at 60 a second are 600 seconds. The limit makes a match that does not end
        // return false instead of hanging the run.
        for (int frame = 0; frame < 36000; ++frame) {
            if (match->getGameLogic()->getState() == GAME_STATE_FINISHED) {
                return true;
            }
            // Covers the first round as well as the later ones, since each waits for Enter before
            // its countdown.
            if (match->isStartNewRoundButtonTouchable()) {
                releaseKey(engine::KeyCode::Enter);
            }
            step();
        }
        return false;
    }
};

// The field's rectangle widened by the border picture's stroke.
engine::Rect fieldWithBorder() {
    const engine::Vec2 low = Constants::fieldLowerLeft();
    const engine::Vec2 high = Constants::fieldUpperRight();
    constexpr float stroke = 2.0f;
    // The corner moves out by one stroke, so the size has to grow by two: a field 300 wide becomes
    // 304.
    return {low.x - stroke, low.y - stroke, high.x - low.x + 2 * stroke, high.y - low.y + 2 * stroke};
}

// Adds up the rotations from the node to the root and brings the sum into 0 to 360. fmod keeps the
// sign, so -90 stays -90 after the first call, then becomes 270 once 360 is added; the second call
// brings 450 back to 90.
float worldRotation(const engine::Node& node) {
    float degrees = 0.0f;
    for (const engine::Node* n = &node; n != nullptr; n = n->getParent()) {
        degrees += n->getRotation();
    }
    return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

TEST_F(MatchGuidanceTest, KeyNamesStandUprightOnTheirButtonsOutsideTheFieldInEveryLayout) {
    // A German layout: the key where a US keyboard has Z says Y.
    backend_->setKeyName(engine::KeyCode::Z, "Y");
    // Covers one to four humans, and two humans both in neighbouring seats and apart, because the
    // controllers and their places depend on who plays.
    const std::vector<std::vector<CurveGamePlayerType>> layouts = {
        {H, N, E, N}, {H, H, N, N}, {E, H, N, H}, {H, H, H, N}, {H, H, H, H}};
    for (const auto& types : layouts) {
        CurveGameScene* match = open(types);
        for (ControllerView* controller : match->getControllers()) {
            const PlayerNumber seat = controller->getPlayer()->getPlayerNumber();
            SCOPED_TRACE("seats " + std::to_string(match->getControllers().size()) + ", seat " +
                         std::to_string(seat));
            for (bool isLeft : {true, false}) {
                engine::LabelTTF* label = controller->getKeyLabel(isLeft);
                ASSERT_NE(label, nullptr);
                // The names follow the seat and not the controller's place in the list. Seat one
                // expects Y where its key is Z, which shows that the label takes the name the
                // keyboard layout gives.
                const std::string expected = seat == PLAYER_ONE     ? (isLeft ? "Y" : "X")
                                             : seat == PLAYER_TWO   ? (isLeft ? "Left" : "Right")
                                             : seat == PLAYER_THREE ? (isLeft ? "9" : "0")
                                                                    : (isLeft ? "1" : "2");
                EXPECT_EQ(label->getString(), expected);
                EXPECT_NEAR(worldRotation(*label), 0.0f, 0.01f) << "upright";

                const engine::Rect box = engine::FocusGroup::worldBounds(label);
                EXPECT_FALSE(box.intersects(fieldWithBorder())) << expected << " lies on the field";
                EXPECT_GE(box.minX(), 0.0f);
                EXPECT_LE(box.maxX(), 480.0f);
                EXPECT_GE(box.minY(), 0.0f);
                EXPECT_LE(box.maxY(), 320.0f);

                // On the button it names: the half of the disc, or the square.
                const engine::Vec2 at(box.midX(), box.midY());
                // The controller's class decides the check. On the round one, local coordinates
                // start at the disc's centre and the line y = x parts the halves: (-10, 10) is on
                // the left half, (10, -10) on the right.
                if (dynamic_cast<Controller4PView*>(controller)) {
                    const engine::Vec2 local = controller->convertToNodeSpace(at);
                    EXPECT_LT(local.length(), Controller4PView::kRadius);
                    EXPECT_EQ(local.y > local.x, isLeft);
                } else {
                    auto* buttons = dynamic_cast<ButtonControllerView*>(controller);
                    ASSERT_NE(buttons, nullptr);
                    auto* button = isLeft ? buttons->getLeftButton() : buttons->getRightButton();
                    EXPECT_TRUE(engine::FocusGroup::worldBounds(button).containsPoint(at));
                }
            }
        }
        // The match leaves the stack before the next layout opens, so layouts do not pile up.
        director_->popScene();
        step();
    }
}

TEST_F(MatchGuidanceTest, KeyNamesAreAtLeastFourteenPixelsTallAndGrowWithTheWindow) {
    for (int width : {960, 1920}) {
        // Both sizes keep the 3:2 shape of the 480 x 320 design area: 960 x 640 and 1920 x 1280.
        backend_->injectWindowResized(width, width * 2 / 3);
        step();
        CurveGameScene* match = open({H, H, H, H});
        for (ControllerView* controller : match->getControllers()) {
            engine::LabelTTF* label = controller->getKeyLabel(true);
            const engine::Texture2D* text = label->getTexture();
            ASSERT_NE(text, nullptr);
            // The pixel height is read from the texture because the label's own size is in design
            // units. A capital of 14 pixels needs a texture of 14 / 0.7 * 1.2 = 24 pixels, and 48
            // at the double width.
            const auto info = backend_->textureInfo(text->getId());
            ASSERT_TRUE(info.has_value());
            // Capitals stand about 0.7 em; the texture is 1.2 em high.
            EXPECT_GE(info->pixelHeight / 1.2 * 0.7, 14.0 * width / 960.0) << width;
        }
        director_->popScene();
        step();
    }
}

TEST_F(MatchGuidanceTest, EachSeatsKeysAndTheGoalShowUntilTheFirstRoundAndDuringEachCountdown) {
    // The claim comes before the match opens, so the hint's texts already reflect it.
    GamepadSeats::claim(0, PLAYER_THREE);
    CurveGameScene* match = open({H, E, H, N}, 3);
    SeatKeysHint* hint = match->getSeatKeysHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getGoalLabel()->getString(), "first to 3 points");
    std::vector<std::string> texts;
    for (const auto& label : hint->getSeatLabels()) {
        texts.push_back(label->getString());
    }
    // The CPU in seat two has no entry, so the two labels belong to seats one and three.
    EXPECT_EQ(texts, (std::vector<std::string>{"Z  X", "pad"})) << "seat 3 was taken by a pad";
    EXPECT_EQ(hint->getOpacity(), 255);
    for (const auto& label : hint->getSeatLabels()) {
        const engine::Rect box = engine::FocusGroup::worldBounds(label.get());
        EXPECT_TRUE(fieldWithBorder().containsPoint({box.midX(), box.midY()}))
            << "beside its corner, in the field";
    }

    releaseKey(engine::KeyCode::Enter);
    seconds(2.0f);
    EXPECT_EQ(hint->getOpacity(), 255) << "the countdown runs";
    // Together with the 2 seconds before, this makes 4.5 seconds since Enter, by which time the
    // countdown has to be over and the round running.
    seconds(2.5f);
    ASSERT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
    EXPECT_EQ(hint->getOpacity(), 0);

    // Plays out the round. If it outlasts the frame limit, the state is still playing and the
    // assertion below fails.
    for (int frame = 0; frame < 36000 && match->getGameLogic()->getState() == GAME_STATE_PLAYING; ++frame) {
        step();
    }
    ASSERT_EQ(match->getGameLogic()->getState(), GAME_STATE_WAITING);
    seconds(1.0f);
    EXPECT_EQ(hint->getOpacity(), 0) << "between rounds the field is left alone";
    releaseKey(engine::KeyCode::Enter);
    seconds(1.0f);
    EXPECT_EQ(hint->getOpacity(), 255) << "the next countdown shows it again";
}

TEST_F(MatchGuidanceTest, SeatsAreNamedByTheColourTheyShowInEitherPalette) {
    struct Case {
        Constants::SeatPalette palette;
        std::vector<std::string> names;
    };
    const Case cases[] = {{Constants::SeatPalette::Standard, {"GREEN", "MAGENTA", "YELLOW", "RED"}},
                          {Constants::SeatPalette::ColourBlindSafe, {"BLUE", "PINK", "AMBER", "WHITE"}}};
    for (const Case& c : cases) {
        // The names follow the palette in force at the time of the call, so it is set before they
        // are asked for.
        Constants::setSeatPalette(c.palette);
        std::vector<std::string> names;
        for (PlayerNumber seat : {PLAYER_ONE, PLAYER_TWO, PLAYER_THREE, PLAYER_FOUR}) {
            names.emplace_back(WinnerBanner::seatColourName(seat));
        }
        EXPECT_EQ(names, c.names);
    }
    // The palette is static, so the standard one is put back for later tests.
    Constants::setSeatPalette(Constants::SeatPalette::Standard);
}

TEST_F(MatchGuidanceTest, TheWinnerIsNamedWithEverySeatsPointsAndEnterStartsARematch) {
    // With three CPUs the match plays itself, and empty seat two shows whether the points line and
    // the rematch keep to the seats in use.
    CurveGameScene* match = open({E, N, E, E}, 2);
    ASSERT_TRUE(playToWinner(match));
    // Gives the banner time to reach the full opacity checked below.
    seconds(0.5f);
    const auto winner = match->getGameLogic()->getWinner();
    WinnerBanner* banner = match->getWinnerBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getHeadline()->getString(),
              std::string(WinnerBanner::seatColourName(winner->getPlayerNumber())) + " WINS");
    EXPECT_EQ(banner->getHeadline()->getColor(), Constants::colorForPlayer(winner->getPlayerNumber()));
    // Joins the seats in player order with three spaces between them, as in "GREEN 2   YELLOW 0
    // RED 1". The separator goes in front of an entry, and the first has none.
    std::string points;
    for (const auto& player : match->getPlayers()) {
        points += (points.empty() ? "" : "   ") +
                  std::string(WinnerBanner::seatColourName(player->getPlayerNumber())) + " " +
                  std::to_string(player->getPoints());
    }
    EXPECT_EQ(banner->getPointsLine()->getString(), points);
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_NEAR(worldRotation(*banner->getHeadline()), 0.0f, 0.01f);

    // Taken before Enter, because a rematch pushed on top of the old match would show as one scene
    // more.
    const std::size_t stack = director_->sceneStackSize();
    releaseKey(engine::KeyCode::Enter);
    seconds(0.2f);
    // The cast gives null when another kind of scene, such as a menu, is running, and the
    // assertion below then stops the test.
    auto* rematch = dynamic_cast<CurveGameScene*>(director_->getRunningScene());
    ASSERT_NE(rematch, nullptr);
    EXPECT_NE(rematch, match);
    EXPECT_EQ(director_->sceneStackSize(), stack) << "the rematch takes the match's place";
    std::vector<PlayerNumber> seats;
    for (const auto& player : rematch->getPlayers()) {
        seats.push_back(player->getPlayerNumber());
        EXPECT_EQ(player->getPoints(), 0u);
    }
    // Seat two stays empty in the rematch, and the checks after this show that the goal and the
    // power-up choice carry over while the first round still waits to be started.
    EXPECT_EQ(seats, (std::vector<PlayerNumber>{PLAYER_ONE, PLAYER_THREE, PLAYER_FOUR}));
    EXPECT_EQ(rematch->getSeatKeysHint()->getGoalLabel()->getString(), "first to 2 points");
    EXPECT_EQ(rematch->getPowerUpActivator(), nullptr) << "the same (empty) power-up list";
    EXPECT_EQ(rematch->getGameLogic()->getState(), GAME_STATE_WAITING);
}

}  // namespace
}  // namespace zeltrix
