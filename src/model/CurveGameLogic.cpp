/*
 * Moves all players each frame, then tests them against each curve and the walls, and only then
 * decides whether the round or the match is over. A hit sets its player to waiting at once, and
 * later tests of the same pass read that state, so player order can decide who still collects
 * points. A round is prepared by initializeNewRound and set running by startNewRound; until then
 * update returns at once.
 */
#include "model/CurveGameLogic.h"

#include <algorithm>

#include "model/Constants.h"
#include "model/GameEvents.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/NotificationCenter.h"

namespace zeltrix {

namespace {

constexpr const char* kPlayerDiedSound = "player_died_2.wav";

void post(const char* event) {
    engine::NotificationCenter::getInstance()->postNotification(event);
}

}  // namespace

CurveGameLogic::CurveGameLogic(PlayerList& players, unsigned pointsForVictory)
    : players_(players), pointsForVictory_(pointsForVictory) {}

CurveGameLogic::~CurveGameLogic() = default;

CurveGameLogic* CurveGameLogic::create(PlayerList& players, unsigned pointsForVictory) {
    auto* logic = new CurveGameLogic(players, pointsForVictory);
    if (!logic->init()) {
        // Not yet in the autorelease pool, so it must be freed here.
        delete logic;
        return nullptr;
    }
    // Before every other step of the frame: the power-up activator, made earlier, then sees
    // the heads where this frame's moves left them.
    logic->scheduleUpdateWithPriority(-1);
    logic->autorelease();
    return logic;
}

void CurveGameLogic::update(float seconds) {
    if (state_ != GAME_STATE_PLAYING) {
        return;
    }
    updateAllPlayersWithTime(seconds);
    disableCollidingPlayers();
    // Taken once, after all collisions of the frame. A player who reaches the victory points in
    // mid-round therefore wins only when the round ends, and can still be caught up before that.
    const bool roundOver = isOnePlayerLeft();
    if (roundOver && getWinner()) {
        // The winner's state is left as it is: the scene shows the final field.
        state_ = GAME_STATE_FINISHED;
        post(EVENT_GAME_FINISHED);
    }
    // False once the block above has finished the match, so a step announces either the finish or
    // the round's end.
    if (state_ == GAME_STATE_PLAYING && roundOver) {
        state_ = GAME_STATE_WAITING;
        setAllPlayersToWaiting();
        post(EVENT_GAME_ROUND_ENDED);
    }
}

void CurveGameLogic::updateAllPlayersWithTime(float seconds) {
    for (const auto& player : players_) {
        player->update(seconds);
    }
}

void CurveGameLogic::disableCollidingPlayers() {
    for (const auto& player : players_) {
        disablePlayersHittingPlayer(player);
        // Read again before each test, because the one before may have put the player out; scoring
        // the same death twice would give the others two points.
        if (player->isPlaying()) {
            disablePlayerIfHittingSelf(player);
        }
        if (player->isPlaying()) {
            disablePlayerIfHittingSide(player);
        }
    }
}

void CurveGameLogic::disablePlayersHittingPlayer(const boost::shared_ptr<PlayerModel>& player) {
    for (const auto& other : players_) {
        if (other.get() == player.get()) {
            continue;
        }
        // Comes before the trail test: a head-on hit leaves both waiting, so other is not also
        // scored for running into player's curve.
        disableBothPlayersAddingPointsToAllPlayers(player, other);
        // The curve is an obstacle whether or not its owner is still playing.
        if (other->isPlaying() && player->wasHitByOtherPlayer(*other)) {
            post(EVENT_PLAYER_HITS_OTHER_PLAYER);
            disablePlayerAndAddPointsToOtherPlayers(other);
        }
    }
}

void CurveGameLogic::disablePlayerIfHittingSelf(const boost::shared_ptr<PlayerModel>& player) {
    if (player->wasHitBySelf()) {
        post(EVENT_PLAYER_HITS_SELF);
        disablePlayerAndAddPointsToOtherPlayers(player);
    }
}

void CurveGameLogic::disablePlayerIfHittingSide(const boost::shared_ptr<PlayerModel>& player) {
    if (player->isHittingFieldSide(Constants::fieldBoundaries())) {
        disablePlayerAndAddPointsToOtherPlayers(player);
    }
}

void CurveGameLogic::disablePlayerAndAddPointsToOtherPlayers(const boost::shared_ptr<PlayerModel>& player) {
    playPlayerDiedSound();
    // Comes before the points, so that the player going out gets none. With A, B and C playing,
    // A's death gives B and C one each; if B dies next, only C gains, and the round ends at 0, 1
    // and 2.
    player->changePlayerStateTo(PlayerModel::WAITING);
    addPointToAllPlayersIfPlaying();
    post(EVENT_PLAYER_GAINED_POINT);
}

void CurveGameLogic::disableBothPlayersAddingPointsToAllPlayers(
    const boost::shared_ptr<PlayerModel>& first, const boost::shared_ptr<PlayerModel>& second) {
    if (!first->isPlaying() || !second->isPlaying()) {
        return;
    }
    Curve& firstCurve = first->getCurve();
    Curve& secondCurve = second->getCurve();
    if (firstCurve.isEmpty() || secondCurve.isEmpty() ||
        !firstCurve.getHead().intersectingWithSection(secondCurve.getHead())) {
        return;
    }
    post(EVENT_PLAYER_HITS_HEAD_HEAD);
    // Given while both still count as playing; once they wait, the call for all players reaches
    // only the others. With three playing, each ends up with one point.
    first->addPointIfPlaying();
    second->addPointIfPlaying();
    first->changePlayerStateTo(PlayerModel::WAITING);
    second->changePlayerStateTo(PlayerModel::WAITING);
    addPointToAllPlayersIfPlaying();
    post(EVENT_PLAYER_GAINED_POINT);
    playPlayerDiedSound();
}

void CurveGameLogic::addPointToAllPlayersIfPlaying() {
    for (const auto& player : players_) {
        player->addPointIfPlaying();
    }
}

void CurveGameLogic::playPlayerDiedSound() {
    engine::AudioEngine::getInstance()->playEffect(kPlayerDiedSound, false, 1.0f, 0.0f, 1.0f);
}

boost::shared_ptr<PlayerModel> CurveGameLogic::getWinner() const {
    if (playersReachedNecessaryPoints() == 0) {
        return {};
    }
    // At least pointsForVictory_, since someone reached it. With 10 needed, 12, 11 and 3 points
    // make the first player the winner; 12, 12 and 3 give none, and another round follows.
    const unsigned best = getCurrentMaxPoints();
    boost::shared_ptr<PlayerModel> winner;
    for (const auto& player : players_) {
        if (player->getPoints() == best) {
            if (winner) {
                return {};  // a tie at the top: no winner yet
            }
            winner = player;
        }
    }
    return winner;
}

unsigned CurveGameLogic::getCurrentMaxPoints() const {
    unsigned best = 0;
    for (const auto& player : players_) {
        best = std::max(best, player->getPoints());
    }
    return best;
}

unsigned CurveGameLogic::playersReachedNecessaryPoints() const {
    unsigned count = 0;
    for (const auto& player : players_) {
        if (player->getPoints() >= pointsForVictory_) {
            ++count;
        }
    }
    return count;
}

bool CurveGameLogic::isOnePlayerLeft() const {
    std::size_t playing = 0;
    for (const auto& player : players_) {
        if (player->isPlaying()) {
            ++playing;
        }
    }
    // Zero counts too: a head-on hit between the last two leaves nobody playing, and the round
    // still has to end.
    return playing < 2;
}

void CurveGameLogic::setAllPlayersToWaiting() {
    for (const auto& player : players_) {
        player->changePlayerStateTo(PlayerModel::WAITING);
    }
}

std::vector<engine::Vec2> CurveGameLogic::generateStartPositionsForPlayers() const {
    const engine::Vec2 lowerLeft = Constants::fieldLowerLeft();
    const float w = Constants::fieldWidth();
    const float h = Constants::fieldHeight();
    // x from, x to, y from, y to, as fractions of the field.
    static constexpr float kRanges[4][4] = {
        {0.1f, 0.3f, 0.1f, 0.45f},
        {0.1f, 0.3f, 0.55f, 0.9f},
        {0.7f, 0.9f, 0.55f, 0.9f},
        {0.7f, 0.9f, 0.1f, 0.45f},
    };
    std::vector<engine::Vec2> positions;
    positions.reserve(4);
    for (const auto& range : kRanges) {
        // On the 432 x 242 field the first row spans 43.2 to 129.6 across and 24.2 to 108.9 up
        // from the lower left corner.
        const float x = randomFloat(lowerLeft.x + range[0] * w, lowerLeft.x + range[1] * w);
        const float y = randomFloat(lowerLeft.y + range[2] * h, lowerLeft.y + range[3] * h);
        positions.emplace_back(x, y);
    }
    return positions;
}

void CurveGameLogic::initializeNewRound() {
    Grid::sharedGrid()->resetGrid();
    std::vector<engine::Vec2> positions = generateStartPositionsForPlayers();
    for (const auto& player : players_) {
        if (positions.empty()) {
            break;  // more than four players: the rest stay where they are
        }
        // The chosen position is erased below, so no two players share a quadrant; the upper bound
        // shrinks from 3 for the first player to 0 for the fourth.
        const auto index = static_cast<std::size_t>(randomInt(0, static_cast<int>(positions.size()) - 1));
        const engine::Vec2 position = positions[index];
        player->resetPlayer(position);
        if (delegate_ != nullptr) {
            delegate_->curveGameLogicNewPlayerAtPosition(*player, position);
        }
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void CurveGameLogic::startNewRound() {
    state_ = GAME_STATE_PLAYING;
    // The flag is not set again, so one logic object announces the start of a single match.
    if (firstRound_) {
        post(EVENT_GAME_STARTED);
        firstRound_ = false;
    }
    post(EVENT_GAME_ROUND_STARTED);
}

}  // namespace zeltrix
