/*
 * Starts a match over the title scene and then follows, step by step, which scene is running. A
 * scheduled callback compares the running scene with the two held here and remembers the last
 * state, because what was on top before the title returned decides what happens next. Either a
 * fresh match is pushed or the watching ends. Both scenes are held by counted references, so they
 * can be compared after the director has let go of them.
 */
#include "app/MatchStart.h"

#include <limits>

#include "menus/GameOptionsScene.h"
#include "menus/MatchLauncher.h"
#include "menus/TitleScene.h"
#include "model/CurveGameLogic.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "scene/CurveGameScene.h"

namespace app {

namespace {
constexpr float kCrossFadeSeconds = 0.3f;

zeltrix::CurveGameScene* asCurveGame(engine::Scene* scene) {
    return dynamic_cast<zeltrix::CurveGameScene*>(scene);
}
}  // namespace

MatchStart::MatchStart(std::array<zeltrix::CurveGamePlayerType, 4> seats, bool autostart)
    : seats_(seats), autostart_(autostart) {}

MatchStart::~MatchStart() {
    stopWatching();
}

engine::Scene* MatchStart::createMatch() const {
    // The options scene holds how the stored settings read (defaults, ranges); it is made
    // only to read them and never shown.
    zeltrix::GameOptionsScene* options =
        zeltrix::GameOptionsScene::create(seats_[0], seats_[1], seats_[2], seats_[3]);
    if (options == nullptr) {
        return nullptr;
    }
    engine::Scene* match = zeltrix::MatchLauncher::createMatchScene(options->matchSetup());
    // The cast of a null scene is null, so a match that could not be made passes through as null
    // for the callers to check.
    if (zeltrix::CurveGameScene* game = asCurveGame(match)) {
        game->setAutostart(autostart_);
    }
    return match;
}

bool MatchStart::begin(engine::Director& director) {
    // Both scenes are made and held before the director is touched, so a failure changes nothing
    // on screen.
    engine::RefPtr<engine::Scene> title(zeltrix::TitleScene::create(false));
    engine::RefPtr<engine::Scene> match(createMatch());
    if (!title || !match) {
        return false;
    }
    // Must come before director_ is overwritten: an earlier callback has to be removed from the
    // scheduler it was registered with.
    stopWatching();
    director_ = &director;
    title_ = title;
    match_ = match;
    director.replaceScene(title_.get());
    // As from the options: the title's music stops, the match plays its own.
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    director.pushScene(match_.get());
    ++matchesStarted_;
    // The push may not be applied by the next step, so the title can be seen running first.
    // Pending keeps that from being read as a return from the match.
    lastTop_ = Top::Pending;
    owner_ = engine::Node::create();
    director.getScheduler().scheduleUpdate(
        owner_.get(), std::numeric_limits<int>::min(), [this](float) { watch(); }, false);
    return true;
}

void MatchStart::watch() {
    engine::Scene* top = director_->getRunningScene();
    if (top == match_.get()) {
        lastTop_ = Top::Match;
        return;
    }
    if (top != title_.get()) {
        // The leave dialog (or whatever else) over the match; a push of ours not yet applied
        // keeps Pending.
        if (lastTop_ != Top::Pending) {
            lastTop_ = Top::Other;
        }
        return;
    }
    if (lastTop_ == Top::Pending) {
        return;
    }
    zeltrix::CurveGameScene* game = asCurveGame(match_.get());
    // Reaching the title straight from a finished match counts as the autostart press. If a dialog
    // was on top at the step before, lastTop_ is Other and the repetition ends, even when the
    // match was finished.
    const bool wonAndPressedOn = lastTop_ == Top::Match && autostart_ && game != nullptr &&
                                 game->getGameLogic() != nullptr &&
                                 game->getGameLogic()->getState() == zeltrix::GAME_STATE_FINISHED;
    if (!wonAndPressedOn) {
        // Left through the dialog, or a player pressed WINS: the title is theirs now.
        stopWatching();
        match_ = nullptr;
        return;
    }
    // Made before match_ is replaced, because a failure here must end the watching and leave the
    // player on the title.
    engine::RefPtr<engine::Scene> next(createMatch());
    if (!next) {
        stopWatching();
        match_ = nullptr;
        return;
    }
    match_ = next;
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    director_->pushScene(match_.get(), kCrossFadeSeconds);
    ++matchesStarted_;
    // Back to Pending for the new push; otherwise the title, still running until the push is
    // applied, would be taken for another return.
    lastTop_ = Top::Pending;
}

void MatchStart::stopWatching() {
    // With no owner_ there is nothing to unschedule, so repeated calls do nothing more. The scenes
    // and director_ are left as they are.
    if (director_ != nullptr && owner_ && engine::Director::instanceIfExists() == director_) {
        director_->getScheduler().unscheduleUpdate(owner_.get());
    }
    owner_ = nullptr;
}

std::unique_ptr<MatchStart> startFromCommandLine(const Options& options, engine::Director& director,
                                                 bool& failed) {
    // A null result means either that no match was asked for or that it could not start; only this
    // flag tells them apart.
    failed = false;
    if (!options.matchSeats) {
        return nullptr;
    }
    auto start = std::make_unique<MatchStart>(*options.matchSeats, options.autostart);
    if (!start->begin(director)) {
        failed = true;
        return nullptr;
    }
    return start;
}

}  // namespace app
