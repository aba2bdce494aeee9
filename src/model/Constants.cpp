/*
 * Computes the screen and field geometry, each player's place and colour, and the fixed numbers of
 * the match. Positions are worked out from the director's current window size on each call, so
 * they follow a change of design size; only the field's walls are cached, and they are rebuilt
 * when the size differs. The seat palette is the one setting here that can be changed, and it is
 * shared by the whole program. The direction functions at the end map one steering direction to
 * another and keep no state.
 */
#include "model/Constants.h"

#include "model/Section.h"
#include "platform/engine/Director.h"

namespace zeltrix {

namespace {

// Half sizes measured from the screen centre: the field is 432 by 242 on any screen. At 480 by 320
// that leaves 24 at each side and 39 above and below.
constexpr float kHalfFieldWidth = 216.0f;
constexpr float kHalfFieldHeight = 121.0f;

// Bottom, right, top and left wall, in that order; neighbours share a corner point, so the outline
// is closed.
std::vector<boost::shared_ptr<Section>> buildFieldBoundaries() {
    const engine::Vec2 ll = Constants::fieldLowerLeft();
    const engine::Vec2 lr = Constants::fieldLowerRight();
    const engine::Vec2 ul = Constants::fieldUpperLeft();
    const engine::Vec2 ur = Constants::fieldUpperRight();
    const float t = Constants::wallThickness();
    return {
        boost::shared_ptr<Section>(new Section(ll, lr, Section::SOLID, t)),
        boost::shared_ptr<Section>(new Section(lr, ur, Section::SOLID, t)),
        boost::shared_ptr<Section>(new Section(ul, ur, Section::SOLID, t)),
        boost::shared_ptr<Section>(new Section(ll, ul, Section::SOLID, t)),
    };
}

}  // namespace

engine::Size Constants::screenSize() {
    return engine::Director::getInstance()->getWinSize();
}

engine::Vec2 Constants::screenCenter(float dx, float dy) {
    const engine::Size s = screenSize();
    return {s.width / 2.0f + dx, s.height / 2.0f + dy};
}

float Constants::aspectRatioScale() {
    const engine::Size s = screenSize();
    // Comes to 1.5 divided by the aspect ratio, so only the shape of the screen counts: 480 by 320
    // gives 1, 568 by 320 about 0.85, 1024 by 768 gives 1.125.
    return 480.0f / ((s.width / s.height) * 320.0f);
}

engine::Vec2 Constants::fieldLowerLeft() {
    return screenCenter(-kHalfFieldWidth, -kHalfFieldHeight);
}
engine::Vec2 Constants::fieldLowerRight() {
    return screenCenter(kHalfFieldWidth, -kHalfFieldHeight);
}
engine::Vec2 Constants::fieldUpperLeft() {
    return screenCenter(-kHalfFieldWidth, kHalfFieldHeight);
}
engine::Vec2 Constants::fieldUpperRight() {
    return screenCenter(kHalfFieldWidth, kHalfFieldHeight);
}
float Constants::fieldWidth() {
    return fieldLowerRight().x - fieldLowerLeft().x;
}
float Constants::fieldHeight() {
    return fieldUpperLeft().y - fieldLowerLeft().y;
}

const std::vector<boost::shared_ptr<Section>>& Constants::fieldBoundaries() {
    // Built again when the design size changed (a replay takes its record's).
    static engine::Size builtFor;
    static std::vector<boost::shared_ptr<Section>> walls;
    const engine::Size now = screenSize();
    if (walls.empty() || now.width != builtFor.width || now.height != builtFor.height) {
        // Replaces the contents of the vector that callers hold by reference: iterators from
        // before a size change are no longer valid, while a copied shared_ptr keeps its old wall.
        walls = buildFieldBoundaries();
        builtFor = now;
    }
    return walls;
}

float Constants::wallThickness() {
    return 0.15f;
}

namespace {
// Read at each colorForPlayer() call; colours handed out earlier do not change with it.
Constants::SeatPalette g_seatPalette = Constants::SeatPalette::Standard;
}  // namespace

void Constants::setSeatPalette(SeatPalette palette) {
    g_seatPalette = palette;
}

Constants::SeatPalette Constants::seatPalette() {
    return g_seatPalette;
}

engine::Color3B Constants::colorForPlayer(PlayerNumber number) {
    static constexpr engine::Color3B kStandard[4] = {{0, 255, 0}, {255, 0, 255}, {255, 255, 0}, {255, 0, 0}};
    static constexpr engine::Color3B kColourBlindSafe[4] = {
        {64, 160, 255}, {255, 64, 128}, {255, 192, 0}, {255, 255, 255}};
    // A number outside the four players falls back to player one, which keeps the index within
    // both tables.
    const int seat = number >= PLAYER_ONE && number <= PLAYER_FOUR ? static_cast<int>(number) : PLAYER_ONE;
    return g_seatPalette == SeatPalette::ColourBlindSafe ? kColourBlindSafe[seat] : kStandard[seat];
}

// Anticlockwise from the lower left corner: one, two, three, four. Any other number gets player
// one's corner, as in the three functions that follow.
engine::Vec2 Constants::controllerPositionForPlayer(PlayerNumber number) {
    const engine::Size s = screenSize();
    switch (number) {
        case PLAYER_TWO:
            return {s.width, 0.0f};
        case PLAYER_THREE:
            return {s.width, s.height};
        case PLAYER_FOUR:
            return {0.0f, s.height};
        default:
            return {0.0f, 0.0f};
    }
}

// Drops by 90 degrees from corner to corner in the same order: 0 (or 360), 270, 180, 90.
float Constants::controllerRotationForPlayer(PlayerNumber number) {
    switch (number) {
        case PLAYER_TWO:
            return 270.0f;
        case PLAYER_THREE:
            return 180.0f;
        case PLAYER_FOUR:
            return 90.0f;
        default:
            return 0.0f;
    }
}

// The anchor is the view's corner nearest the screen centre, so a view that grows spreads away
// from the centre. It has to match the signs in pointsViewPositionForPlayer(): player one sits to
// the lower left and is held by its upper right corner.
engine::Vec2 Constants::pointsViewAnchorForPlayer(PlayerNumber number) {
    switch (number) {
        case PLAYER_TWO:
            return {0.0f, 1.0f};
        case PLAYER_THREE:
            return {0.0f, 0.0f};
        case PLAYER_FOUR:
            return {1.0f, 0.0f};
        default:
            return {1.0f, 1.0f};
    }
}

// Opening moves the view outwards from the centre: at 480 by 320, player one goes from (230, 155)
// to (180, 130).
engine::Vec2 Constants::pointsViewPositionForPlayer(PlayerNumber number, bool open) {
    const float dx = open ? 60.0f : 10.0f;
    const float dy = open ? 30.0f : 5.0f;
    switch (number) {
        case PLAYER_TWO:
            return screenCenter(dx, -dy);
        case PLAYER_THREE:
            return screenCenter(dx, dy);
        case PLAYER_FOUR:
            return screenCenter(-dx, dy);
        default:
            return screenCenter(-dx, -dy);
    }
}

// Option 1 gives 15, option 5 gives 35 and option 10 gives 60.
float Constants::playerSpeed(unsigned option) {
    return 5.0f * static_cast<float>(option) + 10.0f;
}
// Option 1 gives 6, option 5 gives 10 and option 10 gives 15.
float Constants::playerCurveRadius(unsigned option) {
    return static_cast<float>(option) + 5.0f;
}
float Constants::playerSpeedUpFactor() {
    return 1.8f;
}
float Constants::powerUpDuration() {
    return 5.0f;
}
float Constants::changeControlsDuration() {
    return 5.0f;
}
float Constants::justCurvesDuration() {
    return 8.0f;
}
float Constants::invincibleDuration() {
    return 8.0f;
}
int Constants::powerUpMaxCount() {
    return 3;
}
float Constants::curveThickness() {
    return 3.5f;
}
// The shortest hole is 2 longer than the curve is thick (5.5 against 3.5), and the longest hole,
// 11, stays below the shortest solid stretch, 15.
float Constants::minHoleSectionLength() {
    return 5.5f;
}
float Constants::maxHoleSectionLength() {
    return 11.0f;
}
float Constants::minSolidSectionLength() {
    return 15.0f;
}
float Constants::maxSolidSectionLength() {
    return 30.0f;
}

// Has the same signature as the two functions below, so it can stand in for either where the
// direction should stay unchanged.
Direction Constants::replaceDirectionWithIdentity(Direction direction) {
    return direction;
}

// Applied twice it gives left and right back, but not KEEP, which ends as STRAIGHT.
Direction Constants::replaceDirectionWithOppositeDirection(Direction direction) {
    switch (direction) {
        case DIRECTION_LEFT:
            return DIRECTION_RIGHT;
        case DIRECTION_RIGHT:
            return DIRECTION_LEFT;
        default:
            return DIRECTION_STRAIGHT;  // KEEP becomes STRAIGHT too
    }
}

// The result is never STRAIGHT; left, right and KEEP pass through unchanged.
Direction Constants::replaceDirectionWithJustCurves(Direction direction) {
    return direction == DIRECTION_STRAIGHT ? DIRECTION_KEEP : direction;
}

}  // namespace zeltrix
