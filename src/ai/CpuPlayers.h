#pragma once

// CPU players.
//
// A CPU player does not look at the curves themselves but at the occupancy grid, 31 × 54
// cells over the field, in which every solid head leaves blocked cells with a band of
// near-curve cells around them, and every cell carries a cost: trails pile it up, power-ups
// lower it, and a fresh field's interior cells cost 1. About four times a second each CPU
// player plans on a worker thread of its own: a goal cell, a path to it from AStar, and on
// from the goal to where the plan should end; it steers along that path every frame
// (MovementManager), always with the command its controls turn into the wanted move at that
// moment (ControlResponse).
//
// The easy player's TargetManager names the centre of the 3 × 3 block of lowest summed cost;
// its path search steps at the grid's costs, so a trail is crossed where that is cheapest.
//
// The hard player first surveys the field from its head (FieldSurvey: trails, room around
// each cell, the way there without crossing a trail, the other heads). Its
// FindPowerUpTargetManager aims at an extra point or invincibility only when the way is safe,
// otherwise at open space ahead of the head, away from the other heads; its step cost
// (SurveyCost) keeps paths off trails, unwanted power-ups and other heads; and before every
// move a LookAhead checks straight on, left and right over a few turning radii and refuses
// a move that runs into a trail, a closed wall or another head's way.
//
// The worker threads only read the grid, each changing cell field under that cell's lock;
// the main thread writes it. Every CPU player owns its own search and goal objects.

#include "ai/AStar.h"
#include "ai/ControlResponse.h"
#include "ai/DistanceOrdering.h"
#include "ai/FieldIndexHash.h"
#include "ai/FieldSurvey.h"
#include "ai/FindPowerUpTargetManager.h"
#include "ai/LookAhead.h"
#include "ai/MovementManager.h"
#include "ai/PathCostCalculationFunction.h"
#include "ai/PredictionFunction.h"
#include "ai/SimpleCostCalculation.h"
#include "ai/SimplePrediction.h"
#include "ai/SurveyCost.h"
#include "ai/TargetManager.h"
