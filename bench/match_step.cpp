// One match step with four players whose curves hold 3 000 sections each: every head
// moves and is stamped into the grid, then every collision test of the step runs (each
// curve scanned by every other head, every head against its own curve and the walls).
//
// Each curve winds in rows 4 units apart through its own quadrant, so nobody dies; the
// heads run along a free row. Every 60 steps the curves are put back (outside the timing)
// so that they neither grow nor reach anything.

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>
#include <deque>
#include <vector>

#include "model/Constants.h"
#include "model/Curve.h"
#include "model/CurveGameLogic.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"

namespace {

using engine::Vec2;
using zeltrix::Section;

constexpr int kSections = 3000;
constexpr int kStepsPerRestore = 60;

// Rows of 110 pieces of 1.8 units, alternating in direction, joined by 4-unit pieces.
boost::shared_ptr<zeltrix::Curve> windingCurve(int quadrant) {
    const Vec2 ll = zeltrix::Constants::fieldLowerLeft();
    const int quadrantColumn = quadrant % 2;
    const int quadrantRow = quadrant / 2;
    const Vec2 origin = ll + Vec2(8.0f + 216.0f * static_cast<float>(quadrantColumn),
                                  6.0f + 121.0f * static_cast<float>(quadrantRow));
    std::vector<Vec2> points;
    for (int row = 0; static_cast<int>(points.size()) <= kSections; ++row) {
        for (int k = 0; k <= 110 && static_cast<int>(points.size()) <= kSections; ++k) {
            const float along = 1.8f * static_cast<float>(row % 2 == 0 ? k : 110 - k);
            points.emplace_back(origin.x + along, origin.y + 4.0f * static_cast<float>(row));
        }
    }
    auto curve = boost::make_shared<zeltrix::Curve>();
    for (std::size_t i = 1; i < points.size(); ++i) {
        curve->addSectionAtFront(boost::make_shared<Section>(points[i], points[i - 1], Section::SOLID));
    }
    return curve;
}

class Match {
public:
    Match() {
        engine::Director::getInstance()->setDesignResolutionSize(480, 320);
        zeltrix::RandomSeed::seedWith(1);
        for (int i = 0; i < 4; ++i) {
            auto player = boost::make_shared<zeltrix::PlayerModel>(zeltrix::PlayerNumber(i), windingCurve(i),
                                                                   zeltrix::Constants::playerSpeed(5),
                                                                   zeltrix::Constants::playerCurveRadius(5));
            player->changePlayerStateTo(zeltrix::PlayerModel::PLAYING);
            snapshots.push_back(player->getCurve().getSections());
            headStarts.push_back(player->getCurve().getHead().start());
            players.push_back(player);
        }
        logic = zeltrix::CurveGameLogic::create(players, 10);
        logic->retain();
        logic->startNewRound();
        zeltrix::Grid::sharedGrid()->resetGrid();
    }
    ~Match() {
        logic->release();
        engine::AutoreleasePool::shared().drain();
    }

    void restore() {
        for (std::size_t i = 0; i < players.size(); ++i) {
            zeltrix::Curve& curve = players[i]->getCurve();
            curve.getSections() = snapshots[i];
            curve.getHead().start() = headStarts[i];
            curve.getHead().refreshNormalsAndBoundingBox();
        }
        zeltrix::Grid::sharedGrid()->resetGrid();
    }

    bool everybodyPlays() {
        for (const auto& p : players) {
            if (!p->isPlaying()) {
                return false;
            }
        }
        return logic->getState() == zeltrix::GAME_STATE_PLAYING;
    }

    zeltrix::PlayerList players;
    std::vector<zeltrix::Curve::Sections> snapshots;
    std::vector<Vec2> headStarts;
    zeltrix::CurveGameLogic* logic = nullptr;
};

void BM_MatchStep(benchmark::State& state) {
    Match match;
    int steps = 0;
    for (auto _ : state) {
        match.logic->update(1.0f / 60.0f);
        if (++steps == kStepsPerRestore) {
            state.PauseTiming();
            if (!match.everybodyPlays()) {
                state.SkipWithError("a player died: the layout is not collision-free");
                break;
            }
            match.restore();
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MatchStep)->Unit(benchmark::kMicrosecond);

// The collision pass alone, on curves that do not change.
void BM_CollisionPass(benchmark::State& state) {
    Match match;
    for (auto _ : state) {
        match.logic->disableCollidingPlayers();
    }
    if (!match.everybodyPlays()) {
        state.SkipWithError("a player died: the layout is not collision-free");
    }
}
BENCHMARK(BM_CollisionPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
