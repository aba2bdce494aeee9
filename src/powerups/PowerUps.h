#pragma once

// Power-ups.
//
// During a round three power-ups are always in play. Each lies on the field (waiting) until a
// playing player's head meets its ring of sections; then it acts on that player (invincible,
// add point, speed-up) or on every player of the match (just curves, change controls, break
// through walls) and counts its effect down (activated), and finally it ends by itself and
// undoes what its kind undoes (deactivated). A pick-up of a kind that already runs for the
// same player, or of just-curves while one runs for anyone, lengthens the running one and is
// consumed without an effect of its own. The activator replaces every power-up that leaves
// play in the same frame, at a spread-out place, and enters it into the occupancy grid for
// the CPU players. A round's end stops every power-up at once: no effect is undone and no end
// event is posted, since the players' reset before the next round restores them. Power-ups
// act only through the player model and tell the rest of the game through their events.

#include "powerups/AddPointPowerUp.h"
#include "powerups/BreakThroughWallsPowerUp.h"
#include "powerups/ChangeControlsPowerUp.h"
#include "powerups/InvinciblePowerUp.h"
#include "powerups/JustCurvesPowerUp.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpActivator.h"
#include "powerups/PowerUpActivatorDelegate.h"
#include "powerups/PowerUpCreator.h"
#include "powerups/PowerUpRenderer.h"
#include "powerups/SpeedUpPowerUp.h"
#include "powerups/TimedPowerUp.h"
