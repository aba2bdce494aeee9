/*
 * Plays the title screen through injected touches and keys on a headless backend: the logo's
 * entry, filling seats and opening the options, when an ad may run and how it pauses the game, the
 * seat colours after a palette change, and leaving with Escape. runTitle has to come before the
 * other helpers, since the bars they use do not exist in the first frames. openOptions builds on
 * it and leaveAMatch on openOptions, and both may run again on the same title.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "menus/BubbleSlotView.h"
#include "menus/BubbleView.h"
#include "menus/GameOptionsScene.h"
#include "menus/MenusTestSupport.h"
#include "menus/TitleSceneMobile.h"
#include "model/Constants.h"
#include "platform/engine/Scene.h"

namespace zeltrix {
namespace {

class TitleSceneTest : public testing::MenusTest {
protected:
    // The wait covers the logo's move and the arrival of the seat and bubble bars;
    // getBubbleSlotBar returns null before that.
    TitleSceneMobile* runTitle(bool logoAtCentre) {
        TitleSceneMobile::setSkipAds();  // as at application start
        TitleSceneMobile* title = TitleSceneMobile::create(logoAtCentre);
        director_->runWithScene(title);
        wait(1.5f);
        return title;
    }
    // Two seats filled, then the start button: the options are on top.
    GameOptionsScene* openOptions(TitleSceneMobile* title) {
        BubbleSlotBar* slots = title->getBubbleSlotBar();
        BubbleViewBar* bar = title->getBubbleViewBar();
        for (unsigned seat : {0u, 2u}) {
            // Both bubbles are picked up from the same place in the bar, so the wait after a drop
            // must leave time for the next one to be there.
            drag(bar->convertToWorldSpace(bar->positionForBubble(BubbleView::BUBBLE_TYPE_EASY_CPU, 3)),
                 worldPosition(slots->getSlotView(seat)));
            wait(0.4f);
        }
        tap(slots->getStartButton());
        wait(0.5f);
        return dynamic_cast<GameOptionsScene*>(director_->getRunningScene());
    }
    // The options, a match pushed over them, and the match left with a pop to the root.
    void leaveAMatch(TitleSceneMobile* title) {
        // An ASSERT leaves just this function, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_NE(openOptions(title), nullptr);
        // An empty scene is enough for the match, as what counts is the way back: the stack is
        // title, options, match, and the pop drops the upper two. The wait of 0.5 s outlasts the
        // 0.3 s transition.
        director_->pushScene(engine::Scene::create(), 0.3f);
        wait(0.5f);
        director_->popToRootScene();
        step();
    }
};

TEST_F(TitleSceneTest, LogoAtCentreMovesUpBeforeTheSelectionAppears) {
    struct Case {
        bool atCentre;
        float startY;
    };
    // With a design height of 320 the centre is 160 and the final place 256, so the second case
    // starts where it ends and the first has to move.
    for (const Case c : {Case{true, 160.0f}, Case{false, 256.0f}}) {
        SCOPED_TRACE(c.atCentre);
        TitleSceneMobile* title = TitleSceneMobile::create(c.atCentre);
        director_->runWithScene(title);
        step();
        EXPECT_FLOAT_EQ(title->getLogoContainer()->getPosition().y, c.startY);
        EXPECT_EQ(title->getBubbleSlotBar(), nullptr);
        wait(0.7f);
        EXPECT_NE(title->getBubbleSlotBar(), nullptr);
        wait(0.5f);
        EXPECT_FLOAT_EQ(title->getLogoContainer()->getPosition().y, 256.0f);
        EXPECT_EQ(backend_->recordedAudio().currentMusic().find("music-title-scene.m4a") != std::string::npos,
                  true);
        // The next case needs a fresh director. The reset discards the old one, so director_ is
        // fetched again and given its backend and design size; without that, later code would work
        // with a stale pointer.
        engine::Director::resetInstance();
        director_ = engine::Director::getInstance();
        director_->setBackend(backend_);
        director_->setDesignResolutionSize(480, 320);
    }
}

TEST_F(TitleSceneTest, StartButtonOpensTheOptionsWithTheSeatTypes) {
    TitleSceneMobile* title = runTitle(false);
    GameOptionsScene* options = openOptions(title);
    ASSERT_NE(options, nullptr);
    const MatchSetup setup = options->matchSetup();
    EXPECT_EQ(setup.types[0], PLAYER_TYPE_EASY_CPU);
    EXPECT_EQ(setup.types[1], PLAYER_TYPE_NONE);
    EXPECT_EQ(setup.types[2], PLAYER_TYPE_EASY_CPU);
    EXPECT_EQ(setup.types[3], PLAYER_TYPE_NONE);
}

TEST_F(TitleSceneTest, AdsOnlyOnReturnFromAMatchNeverOnFirstEntryOrBackFromTheOptions) {
    // ads.plays adds up over the whole test: 0 after the entry and the options, 1 after the first
    // match, and still 1 after the second, when no ad is ready.
    AdStandIn ads;
    registerAdStandIn(ads);
    TitleSceneMobile* title = runTitle(false);
    EXPECT_EQ(ads.plays, 0) << "first entry";

    GameOptionsScene* options = openOptions(title);
    ASSERT_NE(options, nullptr);
    tap(options->getBackButton());
    ASSERT_EQ(director_->getRunningScene(), title);
    EXPECT_EQ(ads.plays, 0) << "back from the options";

    ASSERT_NO_FATAL_FAILURE(leaveAMatch(title));
    ASSERT_EQ(director_->getRunningScene(), title);
    EXPECT_EQ(ads.plays, 1) << "back from a match";

    ads.ready = false;
    ASSERT_NO_FATAL_FAILURE(leaveAMatch(title));
    EXPECT_EQ(ads.plays, 1) << "no ad ready, no ad";
}

TEST_F(TitleSceneTest, WithoutTheBridgeClassTheTitleComesBackWithoutAnAd) {
    TitleSceneMobile* title = runTitle(false);
    ASSERT_NO_FATAL_FAILURE(leaveAMatch(title));
    EXPECT_EQ(director_->getRunningScene(), title);
    EXPECT_TRUE(director_->isAnimating());
    EXPECT_FALSE(director_->isPaused());
}

TEST_F(TitleSceneTest, AdFromThePlatformThreadPausesTheGameAndItsEndResumesIt) {
    TitleSceneMobile* title = runTitle(false);
    EXPECT_EQ(VungleX::sharedVungleX()->getDelegate(), title);

    // join makes sure the call has returned before the check, so a game still running means the
    // work was queued for the main thread, not that the thread was slow.
    std::thread([] { Java_com_brondel_VungleX_VungleXBridge_onVungleAdStart(nullptr, nullptr); }).join();
    EXPECT_FALSE(director_->isPaused()) << "nothing happens off the main thread";
    step();
    EXPECT_TRUE(director_->isPaused());
    EXPECT_FALSE(director_->isAnimating());
    EXPECT_FALSE(backend_->recordedAudio().isMusicPlaying());

    std::thread([] { Java_com_brondel_VungleX_VungleXBridge_onVungleAdEnd(nullptr, nullptr); }).join();
    director_->mainLoop();  // the stopped loop still runs the main-thread queue
    EXPECT_FALSE(director_->isPaused());
    EXPECT_TRUE(director_->isAnimating());
    EXPECT_TRUE(backend_->recordedAudio().isMusicPlaying());
}

TEST_F(TitleSceneTest, AnAdEndingWhileTheOptionsAreOnTopIsIgnored) {
    TitleSceneMobile* title = runTitle(false);
    ASSERT_NE(openOptions(title), nullptr);
    EXPECT_EQ(VungleX::sharedVungleX()->getDelegate(), nullptr);
    // Paused by hand, so that an end of ad passed on to the title would show as a resume.
    director_->pause();
    std::thread([] { Java_com_brondel_VungleX_VungleXBridge_onVungleAdEnd(nullptr, nullptr); }).join();
    step();
    EXPECT_TRUE(director_->isPaused()) << "not forwarded to the covered title";
}

TEST_F(TitleSceneTest, SeatsTakeThePaletteSwitchedOnTheOptionsScreenOnTheWayBack) {
    TitleSceneMobile* title = runTitle(false);
    GameOptionsScene* options = openOptions(title);  // easy CPUs in seats 1 and 3
    ASSERT_NE(options, nullptr);
    releaseKey(engine::KeyCode::C);
    ASSERT_EQ(Constants::seatPalette(), Constants::SeatPalette::ColourBlindSafe);
    tap(options->getBackButton());
    ASSERT_EQ(director_->getRunningScene(), title);

    // The frame that brought the title back already shows the new colours.
    for (unsigned seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        const BubbleSlotView* slot = title->getBubbleSlotBar()->getSlotView(seat);
        const engine::Color3B colour = Constants::colorForPlayer(static_cast<PlayerNumber>(seat));
        EXPECT_EQ(slot->getRing()->getColor(), colour);
        EXPECT_EQ(slot->getHintLabel()->getColor(), colour);
        if (seat == 0 || seat == 2) {
            ASSERT_NE(slot->getContent(), nullptr);
            EXPECT_EQ(slot->getContent()->getColor(), colour);
        }
        bool drawn = false;
        for (const auto& draw : backend_->draws()) {
            if (draw.texture != slot->getRing()->getTexture()->getId()) {
                continue;
            }
            // A node's colour alone does not prove it was drawn that way, so one vertex with the
            // seat's red, green and blue is looked for among the draws with the ring's texture.
            // Opacity is left out of the match.
            drawn = drawn || std::any_of(draw.vertices.begin(), draw.vertices.end(), [colour](const auto& v) {
                        return v.color.r == colour.r && v.color.g == colour.g && v.color.b == colour.b;
                    });
        }
        EXPECT_TRUE(drawn) << "no ring drawn in the seat's new colour";
    }

    // A bubble seated after the way back takes the new colour too.
    title->setSeatType(1, PLAYER_TYPE_HUMAN);
    step();
    ASSERT_NE(title->getBubbleSlotBar()->getSlotView(1)->getContent(), nullptr);
    EXPECT_EQ(title->getBubbleSlotBar()->getSlotView(1)->getContent()->getColor(),
              Constants::colorForPlayer(PLAYER_TWO));
    // The palette is static and would carry over into later tests of the same process.
    Constants::setSeatPalette(Constants::SeatPalette::Standard);
}

TEST_F(TitleSceneTest, BackKeyOnTheTitleEndsTheGame) {
    runTitle(true);
    playedEffects();
    releaseKey(engine::KeyCode::Space);
    EXPECT_FALSE(director_->isEnding());
    // Escape still held when the window loses focus is let go of, not pressed.
    backend_->injectKeyPressed(engine::KeyCode::Escape);
    backend_->injectFocusLost();
    step();
    EXPECT_FALSE(director_->isEnding());
    releaseKey(engine::KeyCode::Escape);
    EXPECT_TRUE(director_->isEnding());
    // A single click also shows that neither Space nor the lost focus made a sound.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"round_pop_click1.wav"}));
}

}  // namespace
}  // namespace zeltrix
