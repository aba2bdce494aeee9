/*
 * Lays out the end-of-match text as centred lines, each over its own dark strip. create() hands
 * the players and winner to init(), which builds the strings and passes each to addLine(); that
 * adds strip and label as children and returns the label for init() to keep. The seat names come
 * from the palette in force when the banner is built, so a later palette change does not reach the
 * text.
 */
#include "scene/WinnerBanner.h"

#include <cstdint>

#include "model/Constants.h"
#include "model/PlayerModel.h"
#include "platform/engine/Layer.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr float kHeadlineSize = 24.0f;
constexpr float kPointsSize = 13.0f;
constexpr float kNextStepSize = 11.0f;
// Clear of the winner button (radius 44, glow 66) and the points displays around it.
constexpr float kHeadlineAbove = 96.0f;
constexpr float kPointsAbove = 72.0f;
constexpr float kNextStepBelow = 98.0f;
// A dark strip behind each line keeps it readable over the curves.
constexpr std::uint8_t kBackingOpacity = 170;
constexpr float kBackingPadX = 8.0f;
constexpr float kBackingPadY = 2.0f;

// The label is made first because its measured size sets the size of the strip. The strip is added
// before the label so that the text draws on top. Without a label nothing is added and the result
// is nullptr.
engine::LabelTTF* addLine(engine::Node& banner, const std::string& text, float fontSize, engine::Vec2 at,
                          engine::Color3B colour) {
    engine::LabelTTF* label = guiCreateLabel(text, fontSize);
    if (!label) {
        return nullptr;
    }
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setColor(colour);
    const engine::Size size = label->getContentSize();
    auto* backing =
        engine::LayerColor::create(engine::Color4B{0, 0, 0, kBackingOpacity},
                                   size.width + 2.0f * kBackingPadX, size.height + 2.0f * kBackingPadY);
    // The strip is placed by its lower left corner, the label by its centre. A 100 by 20 label at
    // (240, 232) gets a 116 by 24 strip at (182, 220), centred on the same point.
    backing->setPosition(at.x - size.width / 2.0f - kBackingPadX, at.y - size.height / 2.0f - kBackingPadY);
    banner.addChild(backing);
    banner.addChild(label);
    return label;
}
}  // namespace

WinnerBanner* WinnerBanner::create(const PlayerList& players, PlayerNumber winner) {
    auto* banner = new WinnerBanner;
    if (!banner->init(players, winner)) {
        delete banner;
        return nullptr;
    }
    banner->autorelease();
    return banner;
}

const char* WinnerBanner::seatColourName(PlayerNumber seat) {
    static const char* const kStandard[4] = {"GREEN", "MAGENTA", "YELLOW", "RED"};
    static const char* const kColourBlindSafe[4] = {"BLUE", "PINK", "AMBER", "WHITE"};
    // A seat outside PLAYER_ONE to PLAYER_FOUR takes the name of PLAYER_ONE, which keeps the index
    // inside the four-entry tables.
    const int index = seat >= PLAYER_ONE && seat <= PLAYER_FOUR ? static_cast<int>(seat) : PLAYER_ONE;
    return Constants::seatPalette() == Constants::SeatPalette::ColourBlindSafe ? kColourBlindSafe[index]
                                                                               : kStandard[index];
}

bool WinnerBanner::init(const PlayerList& players, PlayerNumber winner) {
    if (!engine::Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    std::string points;
    for (const auto& player : players) {
        // The gap goes only between entries: players with 12 and 9 points read "GREEN 12   MAGENTA
        // 9", in the order of the list.
        if (!points.empty()) {
            points += "   ";
        }
        points += std::string(seatColourName(player->getPlayerNumber())) + " " +
                  std::to_string(player->getPoints());
    }
    headline_ = addLine(*this, std::string(seatColourName(winner)) + " WINS", kHeadlineSize,
                        Constants::screenCenter(0.0f, kHeadlineAbove), Constants::colorForPlayer(winner));
    points_ = addLine(*this, points, kPointsSize, Constants::screenCenter(0.0f, kPointsAbove),
                      engine::Color3B::white());
    nextStep_ = addLine(*this, "Enter or A: rematch      touch WINS: title", kNextStepSize,
                        Constants::screenCenter(0.0f, -kNextStepBelow), engine::Color3B::white());
    // Only a missing headline makes create() fail; the getters of the other two lines may return
    // nullptr.
    return headline_ != nullptr;
}

}  // namespace zeltrix
