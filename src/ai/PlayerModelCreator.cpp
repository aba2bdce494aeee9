/*
 * Wires up each kind of player from its parts and returns it ready to be seated. The CPU players
 * differ in what they hand to AIPlayer: the easy one pairs grid costs with the plain
 * TargetManager, while the hard one links its step cost and goal chooser through a common
 * FieldSurvey and adds a LookAhead.
 */
#include "ai/PlayerModelCreator.h"

#include <boost/make_shared.hpp>

#include "ai/AIPlayer.h"
#include "ai/AStar.h"
#include "ai/FieldSurvey.h"
#include "ai/FindPowerUpTargetManager.h"
#include "ai/LookAhead.h"
#include "ai/SimpleCostCalculation.h"
#include "ai/SimplePrediction.h"
#include "ai/SurveyCost.h"
#include "ai/TargetManager.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"

namespace zeltrix {

namespace {

// Makes new objects on each call, so two easy players do not share a search.
boost::shared_ptr<AStar> searchOn(Grid* grid) {
    return boost::make_shared<AStar>(boost::make_shared<SimplePrediction>(grid),
                                     boost::make_shared<SimpleCostCalculation>(grid), grid);
}

}  // namespace

boost::shared_ptr<PlayerModel> PlayerModelCreator::createPlayer(PlayerNumber number, float speed,
                                                                float radius) {
    return boost::make_shared<PlayerModel>(number, speed, radius);
}

boost::shared_ptr<PlayerModel> PlayerModelCreator::createDefaultAIPlayer(PlayerNumber number, float speed,
                                                                         float radius) {
    Grid* grid = Grid::sharedGrid().get();
    return boost::make_shared<AIPlayer>(number, grid, searchOn(grid), boost::make_shared<TargetManager>(grid),
                                        speed, radius);
}

boost::shared_ptr<PlayerModel> PlayerModelCreator::createBetterPowerUpFindingAIPlayer(
    PlayerNumber number, float speed, float radius, AIRenderHelper* renderHelper) {
    Grid* grid = Grid::sharedGrid().get();
    // Cost and goal chooser must get this same object: the chooser fills it and the cost reads it.
    // With two surveys the search would price cells from one that the chooser never updates.
    auto survey = boost::make_shared<FieldSurvey>(*grid, number);
    auto search = boost::make_shared<AStar>(boost::make_shared<SimplePrediction>(grid),
                                            boost::make_shared<SurveyCost>(survey), grid);
    auto player = boost::make_shared<AIPlayer>(
        number, grid, search, boost::make_shared<FindPowerUpTargetManager>(grid, survey), speed, radius);
    // Set before the player is handed out, so that its first steering step already looks ahead.
    player->getMovementManager().useLookAhead(std::make_unique<LookAhead>(*grid));
    player->setRenderHelder(renderHelper);
    return player;
}

}  // namespace zeltrix
