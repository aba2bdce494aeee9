#pragma once

// CPU players.
//
// A CPU player does not look at the curves themselves but at the occupancy grid, 31 × 54
// cells over the field, in which every solid head leaves blocked cells with a band of
// near-curve cells around them, and every cell carries a cost: trails pile it up, power-ups
// lower it, and a fresh field's interior cells cost 1. About four times a second each CPU
// player plans on a worker thread of its own. Its goal chooser names a goal cell: the easy
// player's TargetManager the centre of the 3 × 3 block of lowest summed cost, the hard
// player's FindPowerUpTargetManager the most attractive power-up (extra point first, open
// surroundings, near the head). AStar then searches a path from the head's cell to the goal,
// where entering a cell costs that cell's cost and a quarter of the straight-line distance
// to the goal guides the search; nothing is forbidden, so a trail is crossed where that is
// cheapest, and a closed cell is never reopened, so the path is good rather than always the
// cheapest. The plan goes on from the goal to the emptiest block, and the player steers
// along it until the next plan arrives.
//
// The worker threads only read the grid, each changing cell field under that cell's lock;
// the main thread writes it. Every CPU player owns its own search and goal objects.

#include "ai/AStar.h"
#include "ai/DistanceOrdering.h"
#include "ai/FieldIndexHash.h"
#include "ai/FindPowerUpTargetManager.h"
#include "ai/PathCostCalculationFunction.h"
#include "ai/PredictionFunction.h"
#include "ai/SimpleCostCalculation.h"
#include "ai/SimplePrediction.h"
#include "ai/TargetManager.h"
