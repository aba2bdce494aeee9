/*
 * Plays a recorded match again and reports the first round whose length, end hash or outcome
 * departs from the record. It restores the origin, builds players, activator, logic and stepper in
 * a scene, and advances the director frame by frame; RecordedSteering supplies the directions and
 * RoundEnds collects what the stepper reports. The shared director and notification center are
 * reset before and after, so a caller must not count on their state surviving a call.
 */
#include "replay/ReplayVerifier.h"

#include <boost/make_shared.hpp>

#include "model/Constants.h"
#include "model/CurveGameLogic.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "powerups/PowerUpActivator.h"
#include "replay/FixedStepClock.h"
#include "replay/MatchOrigin.h"
#include "replay/MatchStepper.h"
#include "replay/RecordedSteering.h"

namespace zeltrix {

namespace {

// Collects each round's end and the points then.
class RoundEnds : public StepObserver {
public:
    RoundEnds(const MatchRecord& record, const PlayerList& players) : record_(record), players_(players) {}

    void beforeStep(const PlayerList&, std::size_t, std::size_t) override {}
    void afterStep(const PlayerList&, std::size_t, std::size_t) override {}
    void roundEnded(std::size_t round, std::size_t steps, std::uint64_t stateHash, bool) override {
        ReplayVerifier::Round ended;
        ended.replayedSteps = steps;
        // A round beyond the recorded ones has nothing to be compared with and keeps Round's
        // defaults for recordedSteps and matches.
        if (round < record_.rounds.size()) {
            ended.recordedSteps = record_.rounds[round].steps;
            ended.matches = steps == ended.recordedSteps && stateHash == record_.rounds[round].endHash;
        }
        std::size_t player = 0;
        // Seats can have gaps but the player list has none. With seats 0 and 2 taken, players_[0]
        // fills points[0] and players_[1] fills points[2].
        for (int seat = 0; seat < 4; ++seat) {
            if (record_.seats[seat] != PLAYER_TYPE_NONE && player < players_.size()) {
                ended.points[seat] = players_[player++]->getPoints();
            }
        }
        rounds.push_back(ended);
    }

    std::vector<ReplayVerifier::Round> rounds;

private:
    const MatchRecord& record_;
    // Held by reference because verify makes this object while the list is still empty and fills
    // it afterwards.
    const PlayerList& players_;
};

}  // namespace

ReplayVerifier::Result ReplayVerifier::verify(const MatchRecord& record, ReplayWatcher* watcher) {
    engine::Director::resetInstance();
    engine::NotificationCenter::resetInstance();
    engine::Director* director = engine::Director::getInstance();
    MatchOrigin::restore(record);
    Grid::sharedGrid()->restoreInitialState();

    // Nothing is drawn: pictures it cannot find are no news.
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    // Remembered so that the caller's setting can be put back at the end.
    const bool reported = files.reportsMissing();
    files.setReportsMissing(false);

    Result result;
    // These three are declared outside the block because the stepper only borrows them: they have
    // to outlive the scene that holds it.
    PlayerList players;
    RoundEnds ends(record, players);
    RecordedSteering steering(record);
    {
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        director->runWithScene(scene.get());
        const float speed = Constants::playerSpeed(record.speedSetting);
        const float radius = Constants::playerCurveRadius(record.radiusSetting);
        for (int seat = 0; seat < 4; ++seat) {
            if (record.seats[seat] != PLAYER_TYPE_NONE) {
                // The seat index becomes the player number, so seats 0 and 2 give numbers 0 and 2
                // although the list has just two entries.
                players.push_back(
                    boost::make_shared<PlayerModel>(static_cast<PlayerNumber>(seat), speed, radius));
            }
        }
        // The match scene's order: players, the activator, the logic.
        PowerUpActivator* activator = nullptr;
        // Without power-ups the activator stays null, and the state hash then leaves out the
        // power-up part altogether.
        if (!record.powerUps.empty()) {
            activator = PowerUpActivator::create(players, record.powerUps, nullptr);
            scene->addChild(activator, 0);
        }
        engine::RefPtr<CurveGameLogic> logic = CurveGameLogic::create(players, record.pointsForVictory);
        scene->addChild(logic.get());
        MatchStepper* stepper = MatchStepper::create(players, *logic, activator);
        // Source and observer are set before the first frame, so no step of a round runs unsteered
        // or unseen.
        stepper->setSteeringSource(&steering);
        stepper->setObserver(&ends);
        scene->addChild(stepper);
        if (watcher != nullptr) {
            watcher->matchBuilt(*scene, players);
        }

        for (std::size_t r = 0; r < record.rounds.size() && logic->getState() != GAME_STATE_FINISHED; ++r) {
            logic->initializeNewRound();
            logic->startNewRound();
            if (watcher != nullptr) {
                watcher->roundStarts(r);
            }
            // The loop below ends once round r is reported, the round runs past its limit or the
            // logic stops playing. With a limit of 300 it stops at step 301 at the latest, and
            // after at most 316 frames.
            const std::size_t limit = record.rounds[r].steps;
            // A step per frame; a few frames more than steps in case the first frame only
            // brings the scene in.
            for (std::size_t frame = 0;
                 frame < limit + 16 && ends.rounds.size() <= r && stepper->stepsInRound() <= limit &&
                 logic->getState() == GAME_STATE_PLAYING;
                 ++frame) {
                if (watcher != nullptr) {
                    // The time at the end of the coming step, hence the added one: after 59 steps
                    // it is 60/60 s, one second into the round.
                    watcher->frameStarts(static_cast<double>(stepper->stepsInRound() + 1) *
                                         FixedStepClock::kStepSeconds);
                }
                director->stepFrame(FixedStepClock::kStepSeconds);
            }
            // No end was reported for this round, so an entry is added by hand. It keeps the list
            // in line with r, which the lookup after it relies on.
            if (ends.rounds.size() <= r) {
                // Still running one step past its recorded end.
                Round overran;
                overran.recordedSteps = limit;
                overran.replayedSteps = limit + 1;
                ends.rounds.push_back(overran);
            }
            // Later rounds start from the state this one left, so after a difference comparing
            // them would tell nothing more.
            if (!ends.rounds[r].matches) {
                result.firstDifferingRound = r;
                break;
            }
        }
        // If three rounds are recorded and the match finishes after two that agree, the size is 2,
        // which is the index of the first round not played.
        if (!result.firstDifferingRound && ends.rounds.size() < record.rounds.size()) {
            // The match finished before its recorded rounds ran out.
            result.firstDifferingRound = ends.rounds.size();
        }
        // All rounds agree here, but only one side counts the match as finished. The last round
        // played is named, or 0 if there was none.
        if (!result.firstDifferingRound && record.finished != (logic->getState() == GAME_STATE_FINISHED)) {
            result.firstDifferingRound = ends.rounds.empty() ? 0 : ends.rounds.size() - 1;
        }
        // A winner is given only for a match that finished in the replay, whatever the comparison
        // found.
        if (const auto winner = logic->getWinner(); winner && logic->getState() == GAME_STATE_FINISHED) {
            result.winnerSeat = winner->getPlayerNumber();
        }
        if (watcher != nullptr) {
            // Called inside the block, while the scene and the players still exist.
            watcher->matchEnds();
        }
    }
    result.rounds = ends.rounds;
    // The director was handed the scene, so it is reset before the player list that the scene's
    // nodes refer to is emptied.
    engine::Director::resetInstance();
    players.clear();
    engine::NotificationCenter::resetInstance();
    files.setReportsMissing(reported);
    return result;
}

}  // namespace zeltrix
