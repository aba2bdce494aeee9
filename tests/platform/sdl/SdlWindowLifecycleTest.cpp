#include <SDL.h>

#include <string>
#include <vector>

#include "ai/AIPlayer.h"
#include "menus/AppDelegate.h"
#include "model/Curve.h"
#include "model/RandomSeed.h"
#include "model/Section.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "platform/sdl/SdlMatchFixture.h"
#include "scene/BackToMainMenuScene.h"
#include "scene/CurveGameScene.h"
#include "scene/ResumeCountdown.h"
#include "scene/StartNewRoundButton.h"

namespace engine::test {
namespace {

using zeltrix::CurveGameScene;

void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A click at a window position in SDL's window units.
void click(int x, int y) {
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.type = SDL_MOUSEBUTTONDOWN;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
}

void key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    push(e);
}

// A round of CPU players in the real match scene, run by the real start-up handler on a
// hidden 480 x 320 window, so that the window's events reach the handler's background and
// foreground steps as they do in the game.
class SdlWindowLifecycleTest : public SdlMatchFixture {
protected:
    void SetUp() override {
        SdlMatchFixture::SetUp();
        zeltrix::RandomSeed::seedWith(77);
        UserDefault::getInstance()->setDirectory((dir_ / "data").string() + "/");
        FileUtils::getInstance()->setSearchPaths({});
        delegate_ = std::make_unique<zeltrix::AppDelegate>(ZELTRIX_TEST_RESOURCES);
        application_ = std::make_unique<Application>(*delegate_, *backend_);
        ASSERT_TRUE(application_->launch());
        director_ = Director::getInstance();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

        match_ = CurveGameScene::create(zeltrix::PLAYER_TYPE_EASY_CPU, zeltrix::PLAYER_TYPE_HARD_CPU,
                                        zeltrix::PLAYER_TYPE_NONE, zeltrix::PLAYER_TYPE_NONE, 50, 5, 5, {});
        ASSERT_NE(match_.get(), nullptr);
        director_->replaceScene(match_);
        frames(10);
    }
    void TearDown() override {
        match_ = nullptr;
        application_.reset();
        resetEngineSingletons();
        delegate_.reset();
        SdlMatchFixture::TearDown();
    }

    void resize(int w, int h) {
        SDL_SetWindowSize(SDL_GetWindowFromID(backend_->windowId()), w, h);
        frames(1);
    }
    zeltrix::GameState state() const { return match_->getGameLogic()->getState(); }
    bool countingDown() const { return match_->getStartNewRoundButton()->getLabel()->getString() == "3"; }
    // Past the countdown into a running round.
    void playRound() {
        for (int i = 0; i < 600 && state() != zeltrix::GAME_STATE_PLAYING; ++i) {
            frames(1);
        }
        ASSERT_EQ(state(), zeltrix::GAME_STATE_PLAYING);
        frames(30);
        ASSERT_EQ(state(), zeltrix::GAME_STATE_PLAYING);
    }
    std::vector<Vec2> heads() const {
        std::vector<Vec2> points;
        for (const auto& player : match_->getPlayers()) {
            points.push_back(player->playerCurve()->getHead().start());
        }
        return points;
    }
    // The real frame loop on the real clock for about `seconds`.
    void runLoop(double seconds) {
        const double until = backend_->now() + seconds;
        while (backend_->now() < until) {
            application_->tick();
            SDL_Delay(2);
        }
    }

    // Escape on the leave dialog, then frames until the resume countdown is over; the
    // numbers it showed, in order. With `still`, the heads must stay there meanwhile.
    std::vector<std::string> answerNoAndCountDown(const std::vector<Vec2>* still = nullptr) {
        key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
        frames(1);
        EXPECT_EQ(director_->getRunningScene(), match_.get());
        std::vector<std::string> shown;
        int counted = 0;
        for (; match_->getResumeCountdown() != nullptr && counted < 600; ++counted) {
            const std::string text = match_->getResumeCountdown()->getLabel()->getString();
            if (shown.empty() || shown.back() != text) {
                shown.push_back(text);
            }
            if (still != nullptr) {
                EXPECT_EQ(heads(), *still) << "frame " << counted << " of the countdown";
            }
            frames(1);
        }
        // Three steps of half a second at 60 frames a second.
        EXPECT_NEAR(counted, 90, 2);
        return shown;
    }

    std::unique_ptr<zeltrix::AppDelegate> delegate_;
    std::unique_ptr<Application> application_;
    RefPtr<CurveGameScene> match_;
};

TEST_F(SdlWindowLifecycleTest, MinimisedRoundStandsStillAndRestoreGoesOnWithOneFrameStep) {
    click(240, 160);  // the start-round button at the field's centre
    frames(1);
    ASSERT_TRUE(countingDown());
    playRound();

    // The per-frame steps the director hands out, to see the first one after the restore.
    RefPtr<Node> probe(Node::create());
    std::vector<float> steps;
    director_->getScheduler().scheduleUpdate(
        probe.get(), 0, [&](float dt) { steps.push_back(dt); }, false);

    // Minimised alone; the focus loss that comes with it in a desktop opens the leave
    // dialog, which its own test follows.
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    application_->tick();
    EXPECT_TRUE(backend_->inBackground());
    EXPECT_FALSE(director_->isAnimating());
    const std::vector<Vec2> before = heads();
    const std::uint64_t framesBefore = director_->frameCount();
    steps.clear();
    runLoop(0.3);
    EXPECT_EQ(director_->frameCount(), framesBefore);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(heads(), before);
    EXPECT_EQ(state(), zeltrix::GAME_STATE_PLAYING);

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    while (director_->frameCount() == framesBefore) {
        application_->tick();
        SDL_Delay(1);
    }
    EXPECT_TRUE(director_->isAnimating());
    EXPECT_FALSE(backend_->inBackground());
    // The time spent minimised is not handed on: one step of one frame interval.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_LE(steps[0], delegate_->kFrameInterval * 1.001f);
    const std::vector<Vec2> after = heads();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (state() == zeltrix::GAME_STATE_PLAYING && match_->getPlayers()[i]->isPlaying()) {
            const float moved = after[i].distance(before[i]);
            EXPECT_GT(moved, 0.0f) << "player " << i;
            EXPECT_LT(moved, 2.0f) << "player " << i;  // 35 units/s for 1/60 s is 0.6
        }
    }
    director_->getScheduler().unscheduleUpdate(probe.get());
}

TEST_F(SdlWindowLifecycleTest, ClickAfterAResizeHitsTheStartButtonWhereItIsDrawnNow) {
    // 960 x 400: the 480 x 320 design area scales by 1.25 to 600 x 400, bars of 180 beside it,
    // so the field's centre is at window (480, 200).
    resize(960, 400);
    click(240, 160);  // the centre before the resize: now design (48, 192), beside the button
    frames(1);
    EXPECT_FALSE(countingDown());
    click(480, 200);
    frames(1);
    EXPECT_TRUE(countingDown());

    const SdlFramePixels p = frame();
    ASSERT_EQ(p.width, 960);
    ASSERT_EQ(p.height, 400);
    EXPECT_TRUE(near(p.at(90, 200), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(870, 200), {0, 0, 0, 255}));
    // The field's dark blue background, scaled with the area.
    EXPECT_FALSE(near(p.at(300, 120), {0, 0, 0, 255}, 0));
    EXPECT_FALSE(near(p.at(660, 300), {0, 0, 0, 255}, 0));
}

TEST_F(SdlWindowLifecycleTest, FullscreenToggledMidRoundLeavesTheRoundRunning) {
    click(240, 160);
    frames(1);
    playRound();
    for (const SDL_Scancode toggle : {SDL_SCANCODE_F11, SDL_SCANCODE_F11}) {
        const bool was = backend_->isFullscreen();
        key(SDL_KEYDOWN, toggle);
        key(SDL_KEYUP, toggle);
        const std::vector<Vec2> before = heads();
        frames(5);
        EXPECT_NE(backend_->isFullscreen(), was);
        ASSERT_EQ(state(), zeltrix::GAME_STATE_PLAYING);
        EXPECT_NE(heads(), before);
        EXPECT_TRUE(director_->isAnimating());
        EXPECT_FALSE(director_->isPaused());
    }
}

// A human in seat 1 beside a CPU player steers with a held key or a held mouse button on its
// bottom-left control; losing the focus lets go of either, so the curve runs straight on.
TEST_F(SdlWindowLifecycleTest, LosingTheFocusReleasesTheHeldSteeringControl) {
    match_ = CurveGameScene::create(zeltrix::PLAYER_TYPE_HUMAN, zeltrix::PLAYER_TYPE_EASY_CPU,
                                    zeltrix::PLAYER_TYPE_NONE, zeltrix::PLAYER_TYPE_NONE, 50, 5, 5, {});
    ASSERT_NE(match_.get(), nullptr);
    director_->replaceScene(match_);
    frames(10);
    const auto& human = match_->getPlayers()[0];
    for (const bool withMouse : {false, true}) {
        SCOPED_TRACE(withMouse ? "mouse" : "key");
        if (state() != zeltrix::GAME_STATE_PLAYING) {
            click(240, 160);
            frames(1);
            playRound();
        }
        if (withMouse) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 20;
            e.button.y = 300;
            push(e);
        } else {
            key(SDL_KEYDOWN, SDL_SCANCODE_Z);
        }
        frames(1);
        ASSERT_NE(human->getMoveDirection(), zeltrix::DIRECTION_STRAIGHT);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        frames(1);
        EXPECT_EQ(human->getMoveDirection(), zeltrix::DIRECTION_STRAIGHT);
        answerNoAndCountDown();
    }
}

TEST_F(SdlWindowLifecycleTest, FocusLostMidRoundOpensTheLeaveDialogAndNoResumesAfterACountdown) {
    // Between rounds nothing runs that could be lost: the match stays as it is.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(30);
    ASSERT_EQ(director_->getRunningScene(), match_.get());

    click(240, 160);
    frames(1);
    playRound();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(30);  // past the dialog's cross-fade
    ASSERT_NE(dynamic_cast<zeltrix::BackToMainMenuScene*>(director_->getRunningScene()), nullptr);
    const std::vector<Vec2> paused = heads();
    frames(60);
    EXPECT_EQ(heads(), paused);
    EXPECT_EQ(state(), zeltrix::GAME_STATE_PLAYING);

    const std::vector<std::string> shown = answerNoAndCountDown(&paused);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    frames(2);
    EXPECT_NE(heads(), paused) << "the round goes on";
}

// A plain red design area of 100 x 100 in windows of other shapes: after each resize the
// drawing fills the new letterboxed area, and a point inside it maps back the same way.
TEST_F(SdlBackendTest, ResizedWindowLetterboxesTheDesignAreaAnew) {
    Director* director = Director::getInstance();
    director->setBackend(backend_.get());
    director->setDesignResolutionSize(100, 100);
    director->setClearColor({0, 0, 0, 255});
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}, 100, 100));
    director->runWithScene(scene);

    struct Case {
        int w, h;
        int inX, inY;    // a window pixel inside the design area
        int barX, barY;  // one in a bar
        Vec2 design;     // what (inX, inY) maps to
    };
    const Case cases[] = {
        {300, 100, 100, 50, 99, 50, {0.5f, 49.5f}},       // bars of 100 left and right
        {100, 300, 50, 100, 50, 99, {50.5f, 99.5f}},      // bars of 100 above and below
        {200, 400, 199, 299, 100, 300, {99.75f, 0.25f}},  // scaled by 2
    };
    const Color4B red{255, 0, 0, 255}, black{0, 0, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        SDL_SetWindowSize(SDL_GetWindowFromID(backend_->windowId()), c.w, c.h);
        director->stepFrame(1.0f / 60.0f);
        const SdlFramePixels p = frame();
        ASSERT_EQ(p.width, c.w);
        ASSERT_EQ(p.height, c.h);
        EXPECT_TRUE(near(p.at(c.inX, c.inY), red));
        EXPECT_TRUE(near(p.at(c.barX, c.barY), black));
        const Vec2 design = director->windowToDesign({c.inX + 0.5f, c.inY + 0.5f});
        EXPECT_NEAR(design.x, c.design.x, 1e-3f);
        EXPECT_NEAR(design.y, c.design.y, 1e-3f);
    }
    Director::resetInstance();
}

}  // namespace
}  // namespace engine::test
