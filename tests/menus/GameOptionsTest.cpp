/*
 * Tests the options screen from stored settings to the match it launches, together with its layout
 * in several window shapes. The fixture replaces the match factory, so pressing start records the
 * setup and shows an empty scene instead of a real match. Values go from the settings store into
 * the steppers and toggles, from there into the recorded setup, and back into the store when the
 * screen is left or covered. Tests of that last step read the store's directory through a second
 * store object, as a new start would. The layout suite collects the boxes of texts and buttons and
 * compares them in pairs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "menus/AccessibilityChoices.h"
#include "menus/GameOptionsFocus.h"
#include "menus/GameOptionsScene.h"
#include "menus/MatchLauncher.h"
#include "menus/MenusTestSupport.h"
#include "menus/StoredSettings.h"
#include "platform/engine/FocusGroup.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scene.h"

namespace zeltrix {
namespace {

class GameOptionsTest : public testing::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Whether the focus ring is shown is shared between groups, so a test that used the keys
        // could otherwise affect the next one.
        engine::FocusGroup::resetRingShown();
        // A plain root below the options gives the back button a scene to return to.
        director_->runWithScene(engine::Scene::create());
        // The callback holds this fixture, so TearDown has to take it out again before the fixture
        // is gone.
        MatchLauncher::setFactory([this](const MatchSetup& setup) {
            launched_.push_back(setup);
            match_ = engine::Scene::create();
            return match_;
        });
    }
    void TearDown() override {
        // Must come before the fixture dies, since the callback writes to its members.
        MatchLauncher::setFactory(nullptr);
        MenusTest::TearDown();
    }

    GameOptionsScene* open(CurveGamePlayerType t0 = PLAYER_TYPE_HUMAN,
                           CurveGamePlayerType t1 = PLAYER_TYPE_EASY_CPU,
                           CurveGamePlayerType t2 = PLAYER_TYPE_NONE,
                           CurveGamePlayerType t3 = PLAYER_TYPE_NONE) {
        GameOptionsScene* options = GameOptionsScene::create(t0, t1, t2, t3);
        EXPECT_NE(options, nullptr);
        // The transition takes 0.3 s and the wait 0.5 s, so the options are settled when the
        // caller begins to tap.
        director_->pushScene(options, 0.3f);
        wait(0.5f);
        return options;
    }
    // The store as the next start of the game reads it.
    static engine::UserDefault reloadedStore(const std::string& dir) { return engine::UserDefault(dir); }

    // One entry for each launch, so its size also shows whether a second press started another
    // match.
    std::vector<MatchSetup> launched_;
    // The scene of the latest launch, null until then. A plain pointer used for comparison; the
    // fixture does not own it.
    engine::Scene* match_ = nullptr;
};

TEST_F(GameOptionsTest, FirstRunShowsTheDefaults) {
    GameOptionsScene* options = open();
    EXPECT_EQ(options->getPointsStepper()->getValue(), 10);
    EXPECT_EQ(options->getPointsStepper()->getValueLabel()->getString(), "10");
    EXPECT_EQ(options->getSpeedStepper()->getValue(), 5);
    EXPECT_EQ(options->getRadiusStepper()->getValue(), 5);
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(options->getPowerUpButton(static_cast<PowerUpType>(k))->isActive()) << k;
    }
}

TEST_F(GameOptionsTest, StepperPressesStopAtTheBoundsAndStoredValuesShowAsStored) {
    // One press on a stepper: the stored value, the button, the number shown before the press and
    // the number after it.
    struct Case {
        int stored;
        bool plus;
        int shownFirst;
        int afterPress;
    };
    // Plus gives the value + 1 but at most 99, minus gives the value - 1 but at least 1. So 150
    // drops to 99 on plus and to 149 on minus, while -5 becomes -4 on plus and 1 on minus. At the
    // largest int, plus has to reach 99 without first computing a sum that overflows.
    const Case cases[] = {
        {99, true, 99, 99},
        {1, false, 1, 1},
        {150, true, 150, 99},
        {150, false, 150, 149},
        {0, true, 0, 1},
        {0, false, 0, 1},
        {42, true, 42, 43},
        {-5, true, -5, -4},
        {-5, false, -5, 1},
        {std::numeric_limits<int>::min(), true, std::numeric_limits<int>::min(),
         std::numeric_limits<int>::min() + 1},
        {std::numeric_limits<int>::max(), true, std::numeric_limits<int>::max(), 99},
        {std::numeric_limits<int>::max(), false, std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << (c.plus ? " plus" : " minus"));
        // Has to be stored before the scene is created, because the steppers take their values
        // from the store.
        engine::UserDefault::getInstance()->setIntegerForKey(settings::kPointsToVictory, c.stored);
        GameOptionsScene* options = GameOptionsScene::create(PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN,
                                                             PLAYER_TYPE_NONE, PLAYER_TYPE_NONE);
        GameOptionsStepper* points = options->getPointsStepper();
        EXPECT_EQ(points->getValueLabel()->getString(), std::to_string(c.shownFirst));
        if (c.plus) {
            // Calls the handler directly, so this scene needs neither to run nor to receive a
            // touch.
            points->plusButtonTouched(nullptr);
        } else {
            points->minusButtonTouched(nullptr);
        }
        EXPECT_EQ(points->getValue(), c.afterPress);
        EXPECT_EQ(points->getValueLabel()->getString(), std::to_string(c.afterPress));
    }
}

TEST_F(GameOptionsTest, NegativeStoredValuesShowAsStoredButStartTheMatchAtTheMinimum) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The start raises values below 1 to 1, so -5 and the smallest int both become 1. It applies
    // no upper bound, and 150 passes through.
    store->setIntegerForKey(settings::kPointsToVictory, -5);
    store->setIntegerForKey(settings::kCurveSpeed, std::numeric_limits<int>::min());
    store->setIntegerForKey(settings::kCurveRadius, 150);
    GameOptionsScene* options = open();
    EXPECT_EQ(options->getPointsStepper()->getValueLabel()->getString(), "-5");
    EXPECT_EQ(options->getSpeedStepper()->getValueLabel()->getString(), "-2147483648");
    EXPECT_EQ(options->getRadiusStepper()->getValueLabel()->getString(), "150");

    tap(options->getStartButton());
    ASSERT_EQ(launched_.size(), 1u);
    EXPECT_EQ(launched_[0].pointsToVictory, 1);
    EXPECT_EQ(launched_[0].curveSpeed, 1);
    EXPECT_EQ(launched_[0].curveRadius, 150) << "a positive value goes to the match as stored";
    // Lets the match cover the options, which is when they are written to the store read below.
    wait(0.5f);
    // Unpressed steppers store their values unchanged.
    EXPECT_EQ(reloadedStore(dataDir_).getIntegerForKey(settings::kPointsToVictory, 0), -5);
    EXPECT_EQ(reloadedStore(dataDir_).getIntegerForKey(settings::kCurveSpeed, 0),
              std::numeric_limits<int>::min());
}

TEST_F(GameOptionsTest, OnScreenArrowsAndToggleReactToTouchesWithTheClick) {
    GameOptionsScene* options = open();
    // Drops the sounds of opening the screen, so that the three taps must account for exactly
    // three clicks.
    playedEffects();
    tap(options->getSpeedStepper()->getPlusButton());
    tap(options->getRadiusStepper()->getMinusButton());
    tap(options->getPowerUpButton(POWER_UP_SPEED_UP)->getButton());
    EXPECT_EQ(options->getSpeedStepper()->getValue(), 6);
    EXPECT_EQ(options->getRadiusStepper()->getValue(), 4);
    GameOptionsPowerUpButton* speed = options->getPowerUpButton(POWER_UP_SPEED_UP);
    EXPECT_FALSE(speed->isActive());
    // A switched-off power-up dims its name to 100 instead of hiding it, while its glow goes out
    // completely.
    EXPECT_EQ(speed->getNameLabel()->getOpacity(), 100);
    EXPECT_EQ(speed->getGlow()->getOpacity(), 0);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>(3, "round_pop_click1.wav")));
    tap(speed->getButton());
    EXPECT_TRUE(speed->isActive());
    EXPECT_EQ(speed->getGlow()->getOpacity(), 255);

    // The points stepper holds the focus from the start. Touches must leave it there and the ring
    // hidden, so that the two ways of input do not mix.
    const GameOptionsFocus* keys = options->getKeyboardFocus();
    EXPECT_EQ(keys->getFocus()->getFocusedNode(), options->getPointsStepper()) << "touches move no focus";
    EXPECT_FALSE(keys->getFocus()->isRingShown()) << "nor show it";
    EXPECT_EQ(keys->getHintLabel()->getString(), "");
}

TEST_F(GameOptionsTest, StartHandsSeatTypesValuesAndEnabledPowerUpsToTheMatchOnce) {
    GameOptionsScene* options =
        open(PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE, PLAYER_TYPE_HUMAN);
    // 10 + 1 gives the 11 points expected below. Switching off power-ups 1 and 5 leaves 0, 2, 3
    // and 4.
    options->getPointsStepper()->plusButtonTouched(nullptr);
    options->getPowerUpButton(POWER_UP_ADD_POINT)->deactivate();
    options->getPowerUpButton(POWER_UP_BREAK_THROUGH_WALLS)->deactivate();
    // Music is set playing first, so that the later check shows the start stopped it.
    backend_->recordedAudio().playMusic("title", true);

    tap(options->getStartButton());
    // Comes while the first start's transition may still run, which is when a second launch could
    // slip through.
    tap(options->getStartButton());
    ASSERT_EQ(launched_.size(), 1u) << "a second press does nothing";
    EXPECT_TRUE(testing::sameSetup(
        launched_[0], {{PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE, PLAYER_TYPE_HUMAN},
                       11,
                       5,
                       5,
                       {0, 2, 3, 4}}));
    EXPECT_FALSE(backend_->recordedAudio().isMusicPlaying());

    wait(0.5f);
    EXPECT_EQ(director_->getRunningScene(), match_);
    // Covered by the match, the options were stored.
    EXPECT_EQ(reloadedStore(dataDir_).getIntegerForKey(settings::kPointsToVictory, 0), 11);
    EXPECT_FALSE(reloadedStore(dataDir_).getBoolForKey(settings::kFreedomActivated, true));
}

TEST_F(GameOptionsTest, AllPowerUpsOffGiveAnEmptyList) {
    GameOptionsScene* options = open();
    for (int k = 0; k < 6; ++k) {
        // All six begin active, so one tap on each switches it off.
        tap(options->getPowerUpButton(static_cast<PowerUpType>(k))->getButton());
    }
    tap(options->getStartButton());
    ASSERT_EQ(launched_.size(), 1u);
    EXPECT_TRUE(launched_[0].powerUps.empty());
}

TEST_F(GameOptionsTest, ValuesChangedAndLeftBackwardsSurviveARestart) {
    GameOptionsScene* options = open();
    // Takes the speed from 5 to 4; the radius goes from 5 to 6 and one power-up goes off.
    options->getSpeedStepper()->minusButtonTouched(nullptr);
    options->getRadiusStepper()->plusButtonTouched(nullptr);
    options->getPowerUpButton(POWER_UP_INVINCIBLE)->buttonTouched(nullptr);
    // Two back presses within one frame: the first leaves, the second must not pop the root.
    backend_->injectKeyReleased(engine::KeyCode::Escape);
    // Both keys are injected before the single step below, so they are handled in the same frame.
    backend_->injectKeyReleased(engine::KeyCode::Escape);
    step();
    // One scene left and no ending director mean that the second key was ignored.
    EXPECT_EQ(director_->sceneStackSize(), 1u);
    EXPECT_FALSE(director_->isEnding());

    // The next start of the game reads the file afresh.
    engine::UserDefault::destroyInstance();
    // The new instance must be pointed at the test's directory before the options read from it.
    engine::UserDefault::getInstance()->setDirectory(dataDir_);
    GameOptionsScene* again = open();
    EXPECT_EQ(again->getPointsStepper()->getValue(), 10);
    EXPECT_EQ(again->getSpeedStepper()->getValue(), 4);
    EXPECT_EQ(again->getRadiusStepper()->getValue(), 6);
    EXPECT_FALSE(again->getPowerUpButton(POWER_UP_INVINCIBLE)->isActive());
    EXPECT_TRUE(again->getPowerUpButton(POWER_UP_ADD_POINT)->isActive());
}

TEST_F(GameOptionsTest, SettingsThatCannotBeSavedAreSaidOnceAndKeptForTheRun) {
    // A folder below a plain file cannot be made, for root as well.
    const std::string plainFile = dataDir_ + "plain-file";
    // The temporary stream closes at the end of this statement, so the file exists before the
    // store is directed below it.
    std::ofstream(plainFile) << "x";
    ::testing::internal::CaptureStderr();
    // From here on each save fails, but the values set in this instance stay readable.
    engine::UserDefault::getInstance()->setDirectory(plainFile + "/zeltrix");
    GameOptionsScene* options = open();
    options->getSpeedStepper()->plusButtonTouched(nullptr);
    // The first attempt to save. Starting the match further down makes a second one, which must
    // not repeat the message.
    tap(options->getBackButton());
    GameOptionsScene* again = open();
    EXPECT_EQ(again->getSpeedStepper()->getValue(), 6) << "kept in memory";
    again->getPointsStepper()->plusButtonTouched(nullptr);
    tap(again->getStartButton());
    wait(0.5f);
    // The capture ends before the assertions, so a fatal one cannot leave stderr redirected for
    // later tests.
    const std::string said = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(launched_.size(), 1u);
    EXPECT_EQ(launched_[0].curveSpeed, 6);
    EXPECT_EQ(launched_[0].pointsToVictory, 11);
    EXPECT_NE(said.find("cannot be saved"), std::string::npos) << said;
    // The first line break is the last character, so there is exactly one line. For an empty text
    // both sides would be equal too, which the check above rules out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_EQ(director_->getRunningScene(), match_);
}

TEST_F(GameOptionsTest, MissingPictureIsLeftOutAndTheOptionsStillWork) {
    const std::string resources = std::string(ZELTRIX_TEST_RESOURCES) + "/small";
    // Each pass leaves out a single picture, so a failure can be traced to that one file.
    for (const char* hidden :
         {"arrows.png", "power-ups.png", "power-up-glow.png", "start-game.png", "back.png"}) {
        SCOPED_TRACE(hidden);
        // The small tier, less one file.
        const std::filesystem::path folder = dataDir_ + "resources-without-" + hidden;
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(resources)) {
            if (entry.path().filename() != hidden) {
                // The link stores the path as it is given. A relative resource path would be
                // resolved from the link's own folder, so ZELTRIX_TEST_RESOURCES has to be
                // absolute.
                std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
            }
        }
        // A fresh instance drops whatever the last pass had looked up, and it needs the search
        // path set again.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({folder.string()});
        // Forgets the last pass's launch, so that the expected size of 1 holds in each pass.
        launched_.clear();

        ::testing::internal::CaptureStderr();
        GameOptionsScene* options = open(PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(director_->getRunningScene(), options);
        GameOptionsStepper* speed = options->getSpeedStepper();
        GameOptionsPowerUpButton* freedom = options->getPowerUpButton(POWER_UP_BREAK_THROUGH_WALLS);
        // Without its picture the arrow button does not exist. The tap is then skipped and the
        // speed stays at 5.
        if (speed->getPlusButton() != nullptr) {
            tap(speed->getPlusButton());
        }
        // Goes through the handler and not a touch, so the toggle is exercised whichever picture
        // is missing.
        freedom->buttonTouched(nullptr);
        if (options->getStartButton() != nullptr) {
            tap(options->getStartButton());
            ASSERT_EQ(launched_.size(), 1u);
            EXPECT_EQ(launched_[0].powerUps, (std::vector<int>{0, 1, 2, 3, 4}));
            // Takes the match off again, so that the back key below acts on the options.
            director_->popScene();
            wait(0.5f);
        }
        releaseKey(engine::KeyCode::Escape);
        const std::string said = ::testing::internal::GetCapturedStderr();

        EXPECT_NE(director_->getRunningScene(), options) << "the back key leaves";
        EXPECT_NE(said.find(hidden), std::string::npos) << said;
        // The first and last place of the name are the same, so it appears just once.
        EXPECT_EQ(said.find(hidden), said.rfind(hidden)) << "named once: " << said;
        const bool arrows = std::string(hidden) != "arrows.png";
        // Speed 5 + 1 = 6 where the arrow could be tapped, otherwise the untouched default 5.
        EXPECT_EQ(reloadedStore(dataDir_).getIntegerForKey(settings::kCurveSpeed, 0), arrows ? 6 : 5);
        EXPECT_FALSE(reloadedStore(dataDir_).getBoolForKey(settings::kFreedomActivated, true));
        // Puts the defaults back for the next pass. The handler toggles, so a power-up left off
        // would be switched on there.
        engine::UserDefault::getInstance()->setBoolForKey(settings::kFreedomActivated, true);
        engine::UserDefault::getInstance()->setIntegerForKey(settings::kCurveSpeed, 5);
    }
}

TEST_F(GameOptionsTest, OnScreenBackPopsWithTheClickAndStores) {
    // Kept to check that back returns to the same scene object and not merely to some other scene.
    engine::Scene* root = director_->getRunningScene();
    GameOptionsScene* options = open();
    playedEffects();
    tap(options->getBackButton());
    EXPECT_EQ(director_->getRunningScene(), root);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"round_pop_click1.wav"}));
    // Nothing was changed, yet the default 5 is written; the fallback 0 would reveal a key that
    // was not stored.
    EXPECT_EQ(reloadedStore(dataDir_).getIntegerForKey(settings::kCurveSpeed, 0), 5) << "written on exit";
}

// A 480-unit-wide window of each shape: 3:2, 16:9, 21:9, 3:1 and portrait (560 x 900).
class GameOptionsLayoutTest : public testing::MenusTest, public ::testing::WithParamInterface<float> {
protected:
    // The width is fixed at 480 and only the height varies, so each parameter stands for one
    // window shape.
    GameOptionsLayoutTest() : MenusTest({480, GetParam()}, {480, GetParam()}) {}

    // The name only serves the failure message; the box is what gets compared.
    struct Piece {
        std::string name;
        engine::Rect box;
    };
    // Every shown text and every button (as one box with what it holds) in world space.
    static void collect(const engine::Node& node, std::vector<Piece>& pieces) {
        // Returning here leaves out the whole subtree, not just the node, so nothing below a
        // hidden node or a focus group is collected.
        if (!node.isVisible() || dynamic_cast<const engine::FocusGroup*>(&node) != nullptr) {
            return;
        }
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node)) {
            // An empty label takes part in no comparison; the keyboard hint, for one, is empty
            // until it is needed.
            if (!label->getString().empty()) {
                pieces.push_back({"\"" + label->getString() + "\"", engine::FocusGroup::worldBounds(label)});
            }
            return;
        }
        // The search stops at a button, because its own title lies inside its box and would be
        // reported as overlapping it.
        if (dynamic_cast<const engine::ControlButton*>(&node) != nullptr) {
            const engine::Vec2 at = worldPosition(&node);
            engine::Rect box = engine::FocusGroup::worldBounds(&node);
            // Start and Back fade out over their outer 3 of 42 rows, a glow text may touch.
            if (box.size.height > 30.0f * node.getScale()) {
                // A box 42 high loses 3 at the top and 3 at the bottom, which leaves 36. The
                // threshold grows with the node's scale, so the same buttons are trimmed when the
                // layout shrinks them.
                const float glow = 3.0f / 42.0f * box.size.height;
                box = engine::Rect(box.minX(), box.minY() + glow, box.size.width,
                                   box.size.height - 2.0f * glow);
            }
            pieces.push_back({"button at " + std::to_string(at.x) + ", " + std::to_string(at.y), box});
            return;
        }
        for (const engine::Node* child : node.getChildren()) {
            collect(*child, pieces);
        }
    }
};

TEST_P(GameOptionsLayoutTest, NoTextOrButtonOverlapsAnotherAndThreeToTwoKeepsItsLayout) {
    const float h = GetParam();
    director_->runWithScene(engine::Scene::create());
    GameOptionsScene* options =
        GameOptionsScene::create(PLAYER_TYPE_HUMAN, PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE);
    ASSERT_NE(options, nullptr);
    director_->pushScene(options, 0.3f);
    wait(0.5f);
    std::vector<Piece> pieces;
    collect(*options, pieces);
    // With nothing collected the loops below would pass without checking anything, so a minimum is
    // required first.
    ASSERT_GE(pieces.size(), 20u) << "titles, steppers, power-ups, choices and buttons";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_GE(pieces[i].box.minY(), 0.0f) << pieces[i].name;
        EXPECT_LE(pieces[i].box.maxY(), h) << pieces[i].name;
        // Starting at i + 1 compares each pair once and no piece with itself.
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const engine::Rect& a = pieces[i].box;
            const engine::Rect& b = pieces[j].box;
            // Strict comparisons: boxes that merely share an edge do not overlap. One ending at 56
            // and another beginning at 56 pass.
            const bool overlap =
                a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
            EXPECT_FALSE(overlap) << pieces[i].name << " and " << pieces[j].name;
        }
    }
    // An exact comparison works here, since h is the very parameter 320.0f and has not been
    // through any arithmetic.
    if (h == 320.0f) {
        // The places the screen has always had at 3:2, at full size.
        const AccessibilityChoices* choices = nullptr;
        // One walk does two jobs: it checks that each direct child is unscaled and finds the
        // accessibility choices among them.
        for (const engine::Node* child : options->getChildren()) {
            EXPECT_FLOAT_EQ(child->getScale(), 1.0f);
            if (const auto* found = dynamic_cast<const AccessibilityChoices*>(child)) {
                choices = found;
            }
        }
        ASSERT_NE(choices, nullptr);
        // Expected world positions at 480 by 320. Moving one of these pieces at 3:2 means changing
        // its entry here.
        const std::pair<const engine::Node*, engine::Vec2> places[] = {
            {choices->getPaletteLabel(), {144.0f, 56.0f}},
            {choices->getFlashingLabel(), {336.0f, 56.0f}},
            {options->getBackButton(), {120.0f, 32.0f}},
            {options->getStartButton(), {360.0f, 32.0f}},
            {options->getRadiusStepper(), {144.0f, 80.0f}},
            {options->getPointsStepper(), {144.0f, 208.0f}},
            {options->getPowerUpButton(POWER_UP_BREAK_THROUGH_WALLS), {288.0f, 80.0f}},
        };
        for (const auto& [node, place] : places) {
            EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
            EXPECT_NEAR(worldPosition(node).x, place.x, 1e-3f);
            EXPECT_NEAR(worldPosition(node).y, place.y, 1e-3f);
        }
    }
}

// Heights for a width of 480: 480 * 2 / 3 = 320, 480 * 9 / 16 = 270, 480 * 9 / 21 = 205.7, 480 / 3
// = 160 and 480 * 900 / 560 = 771.4. The exact-position check runs for the first alone.
INSTANTIATE_TEST_SUITE_P(WindowShapes, GameOptionsLayoutTest,
                         ::testing::Values(320.0f, 270.0f, 205.7f, 160.0f, 771.4f));

}  // namespace
}  // namespace zeltrix
