/*
 * Plays the whole game through its real launch: splash, privacy question, seats, options, a
 * finished match between CPU players, and then a second launch. startGame builds the application
 * objects anew, and the input helpers then drive the screens by touches, keys and elapsed time.
 * running looks up the current scene by type, so each stage first proves that the expected screen
 * is there before it uses it. The second half leans on the first, because the option values it
 * reads are the ones the first run stored.
 */
#include <gtest/gtest.h>

#include "menus/AppDelegate.h"
#include "menus/BubbleSlotView.h"
#include "menus/BubbleView.h"
#include "menus/DataPrivacyScene.h"
#include "menus/GameOptionsScene.h"
#include "menus/MenusTestSupport.h"
#include "menus/TitleSceneMobile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "scene/CurveGameScene.h"

namespace zeltrix {
namespace {

// A new player's first two starts of the game, with a whole match of CPU players between.
class WholeGameFlowTest : public testing::MenusTest {
protected:
    // Drops the settings store and search paths as the base set-up leaves them, so that the launch
    // does not find them prepared.
    void SetUp() override {
        MenusTest::SetUp();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    // A fresh start of the game on the same machine: nothing survives but the settings file.
    void startGame() {
        // The host was built on *app_, so it has to go before app_ is replaced below.
        host_.reset();
        engine::Director::resetInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        // running reads director_, so the pointer must name the instance that exists after the
        // reset.
        director_ = engine::Director::getInstance();
        app_ = std::make_unique<AppDelegate>(ZELTRIX_TEST_RESOURCES);
        host_ = std::make_unique<engine::Application>(*app_, *backend_);
        // A fatal failure here returns from startGame only; the test body carries on with its next
        // line.
        ASSERT_TRUE(host_->launch());
    }
    template <class T>
    T* running() const {
        // Gives null when the running scene is of another type, hence the null check after each
        // call.
        return dynamic_cast<T*>(director_->getRunningScene());
    }
    void seat(TitleSceneMobile* title, unsigned kind, unsigned slot) {
        // The kind doubles as the place in the bar of three, so the drag starts at that bubble's
        // home. The wait lets the animations end before the next drag.
        BubbleViewBar* bar = title->getBubbleViewBar();
        drag(bar->convertToWorldSpace(bar->positionForBubble(kind, 3)),
             worldPosition(title->getBubbleSlotBar()->getSlotView(slot)));
        wait(0.4f);
    }

    // Members are destroyed in reverse order, so the host goes before the delegate it refers to.
    // Keep app_ declared first.
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<engine::Application> host_;
};

TEST_F(WholeGameFlowTest, NewPlayerConsentsChoosesSeatsSetsOptionsStartsAndComesBackThenStartsAgain) {
    AdStandIn ads;
    registerAdStandIn(ads);
    startGame();

    wait(4.1f);
    DataPrivacyScene* privacy = running<DataPrivacyScene>();
    ASSERT_NE(privacy, nullptr) << "first start: the privacy question follows the splash";
    wait(1.5f);
    tap(privacy->getRandomAdsButton());
    wait(0.5f);
    TitleSceneMobile* title = running<TitleSceneMobile>();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isLogoAtCentre());
    // The random-ads button reports exactly one consent, with the value false.
    EXPECT_EQ(ads.consents, std::vector<bool>{false});

    wait(1.2f);
    seat(title, BubbleView::BUBBLE_TYPE_HUMAN, 0);
    seat(title, BubbleView::BUBBLE_TYPE_HARD_CPU, 3);
    // Seat 0 ends as easy CPU, seat 3 as hard CPU, and seat 1 is filled and emptied again, which
    // leaves two filled seats.
    seat(title, BubbleView::BUBBLE_TYPE_EASY_CPU, 0);  // the human makes way for a CPU player
    seat(title, BubbleView::BUBBLE_TYPE_EASY_CPU, 1);
    drag(worldPosition(title->getBubbleSlotBar()->getSlotView(1)), {240, 300});  // changed their mind
    wait(0.4f);
    ASSERT_EQ(title->getBubbleSlotBar()->getNumberOfFilledSlots(), 2u);
    ASSERT_TRUE(title->getBubbleSlotBar()->isStartButtonShown());
    tap(title->getBubbleSlotBar()->getStartButton());
    wait(0.5f);

    GameOptionsScene* options = running<GameOptionsScene>();
    ASSERT_NE(options, nullptr);
    // Eight presses take the points from the default 10 down to 2. The speed goes from 5 to 6, and
    // the power-up switched off is number 5, missing from the expected list.
    for (int i = 0; i < 8; ++i) {
        tap(options->getPointsStepper()->getMinusButton());
    }
    tap(options->getSpeedStepper()->getPlusButton());
    tap(options->getPowerUpButton(POWER_UP_BREAK_THROUGH_WALLS)->getButton());
    // The radius is left at its default.
    EXPECT_TRUE(testing::sameSetup(options->matchSetup(), {{PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_NONE,
                                                            PLAYER_TYPE_NONE, PLAYER_TYPE_HARD_CPU},
                                                           2,
                                                           6,
                                                           5,
                                                           {0, 1, 2, 3, 4}}));
    tap(options->getStartButton());
    wait(0.5f);

    auto* match = running<CurveGameScene>();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->getPlayers().size(), 2u);
    EXPECT_EQ(ads.plays, 0);
    // The loop below only steps frames, so the match has to go on without input.
    match->setAutostart(true);
    // Ten minutes of play at most; two points end it much sooner.
    for (int frame = 0; frame < 36000 && director_->getRunningScene() != title; ++frame) {
        step();
    }
    // Compares with the very title object seeded before the match: it stayed on the scene stack
    // and kept its seats.
    ASSERT_EQ(director_->getRunningScene(), title) << "the match ends with a winner and leaves to the title";
    EXPECT_EQ(ads.plays, 1) << "an ad on the return from a match";
    EXPECT_EQ(title->getBubbleSlotBar()->getNumberOfFilledSlots(), 2u) << "the seats keep their bubbles";

    startGame();
    wait(4.1f);
    TitleSceneMobile* again = running<TitleSceneMobile>();
    ASSERT_NE(again, nullptr) << "second start: straight from the splash to the title";
    EXPECT_TRUE(again->isLogoAtCentre());
    wait(1.5f);
    EXPECT_EQ(ads.plays, 1) << "no ad on the first title entry";
    seat(again, BubbleView::BUBBLE_TYPE_EASY_CPU, 0);
    seat(again, BubbleView::BUBBLE_TYPE_EASY_CPU, 1);
    tap(again->getBubbleSlotBar()->getStartButton());
    wait(0.5f);
    GameOptionsScene* kept = running<GameOptionsScene>();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getPointsStepper()->getValue(), 2);
    EXPECT_EQ(kept->getSpeedStepper()->getValue(), 6);
    EXPECT_FALSE(kept->getPowerUpButton(POWER_UP_BREAK_THROUGH_WALLS)->isActive());

    releaseKey(engine::KeyCode::Escape);
    EXPECT_EQ(director_->getRunningScene(), again);
    EXPECT_EQ(ads.plays, 1) << "no ad after leaving the options backwards";
    releaseKey(engine::KeyCode::Escape);
    EXPECT_TRUE(director_->isEnding()) << "the title's back key ends the game";
    // Taken down here in the order host, delegate, while ads still exists; as fixture members they
    // would outlast that local.
    host_.reset();
    app_.reset();
}

}  // namespace
}  // namespace zeltrix
