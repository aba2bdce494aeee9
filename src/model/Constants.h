#pragma once

// The playfield and its curves.
//
// Everything that can be hit is a Section: a thin rectangle around a segment, tested
// against others with a separating-axis test. A player's trail is a Curve of sections,
// newest (the head) first; its CurveManipulator grows the head every frame, straight on
// or around a circle of the curve radius, and starts a new head section every 2 units.
// The SectionCreator decides each new section's type, so that solid runs of 15 to 30
// units alternate at random with holes of 5.5 to 11 units, and makes the section with
// which a curve re-enters the field at the opposite wall. The field itself is a 432 x 242
// rectangle centred on the design window, walled by fieldBoundaries(). The Grid mirrors
// the field in 8 x 8 cells for the CPU players: heads stamp it from the main thread while
// path searches read it on worker threads, each cell under its own lock.
//
// All positions are design units with y up. Constants reads the design window from the
// engine's director on every call; fieldBoundaries() keeps its walls while that size stays.
// Random numbers come from one process-wide generator (RandomSeed), drawn on the main
// thread only.

#include <boost/shared_ptr.hpp>
#include <vector>

#include "model/SharedEnums.h"
#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

class Section;

class Constants {
public:
    Constants() = delete;

    // Screen.
    static engine::Size screenSize();
    static engine::Vec2 screenCenter(float dx, float dy);
    // 480 / ((design width / design height) * 320): 1 on a 3:2 window.
    static float aspectRatioScale();

    // Field: 432 x 242 centred on the window, read from the window on every call.
    static engine::Vec2 fieldLowerLeft();
    static engine::Vec2 fieldLowerRight();
    static engine::Vec2 fieldUpperLeft();
    static engine::Vec2 fieldUpperRight();
    static float fieldWidth();
    static float fieldHeight();
    // The four walls (SOLID, thickness 0.15): bottom LL->LR, right LR->UR, top UL->UR,
    // left LL->UL, in this order. Built from the window size of the call; later calls
    // return the same list and section objects until the design size changes.
    static const std::vector<boost::shared_ptr<Section>>& fieldBoundaries();
    static float wallThickness();

    // Per player. Numbers outside PLAYER_ONE..PLAYER_FOUR get PLAYER_ONE's values.
    // Everything tinted by seat takes its colour from here, in the chosen palette.
    static engine::Color3B colorForPlayer(PlayerNumber number);
    // Standard: green, magenta, yellow, red. Colour-blind safe: blue, rose, amber, white,
    // which stay apart under protanopia, deuteranopia and tritanopia. Standard at start.
    enum class SeatPalette { Standard, ColourBlindSafe };
    static void setSeatPalette(SeatPalette palette);
    static SeatPalette seatPalette();
    static engine::Vec2 controllerPositionForPlayer(PlayerNumber number);
    static float controllerRotationForPlayer(PlayerNumber number);  // degrees
    static engine::Vec2 pointsViewAnchorForPlayer(PlayerNumber number);
    static engine::Vec2 pointsViewPositionForPlayer(PlayerNumber number, bool open);

    // Tuning.
    static float playerSpeed(unsigned option);        // 5 * option + 10 units per second
    static float playerCurveRadius(unsigned option);  // option + 5 units
    static float playerSpeedUpFactor();
    static float powerUpDuration();
    static float changeControlsDuration();
    static float justCurvesDuration();
    static float invincibleDuration();
    static int powerUpMaxCount();
    static float curveThickness();
    static float minHoleSectionLength();
    static float maxHoleSectionLength();
    static float minSolidSectionLength();
    static float maxSolidSectionLength();

    // Steering filters a power-up installs in a player.
    static Direction replaceDirectionWithIdentity(Direction direction);
    static Direction replaceDirectionWithOppositeDirection(Direction direction);
    static Direction replaceDirectionWithJustCurves(Direction direction);
};

}  // namespace zeltrix
