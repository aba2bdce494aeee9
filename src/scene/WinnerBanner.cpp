#include "scene/WinnerBanner.h"

#include "model/Constants.h"
#include "model/PlayerModel.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr float kHeadlineSize = 24.0f;
constexpr float kPointsSize = 13.0f;
constexpr float kNextStepSize = 11.0f;
// Clear of the winner button (radius 44, glow 66) and the points displays around it.
constexpr float kHeadlineAbove = 96.0f;
constexpr float kPointsAbove = 72.0f;
constexpr float kNextStepBelow = 76.0f;

engine::LabelTTF* addLine(engine::Node& banner, const std::string& text, float size, engine::Vec2 at,
                          engine::Color3B colour) {
    engine::LabelTTF* label = guiCreateLabel(text, size);
    if (!label)
        return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setColor(colour);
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
    switch (seat) {
        case PLAYER_TWO:
            return "MAGENTA";
        case PLAYER_THREE:
            return "YELLOW";
        case PLAYER_FOUR:
            return "RED";
        default:
            return "GREEN";
    }
}

bool WinnerBanner::init(const PlayerList& players, PlayerNumber winner) {
    if (!engine::Node::init())
        return false;
    setCascadeOpacityEnabled(true);
    std::string points;
    for (const auto& player : players) {
        if (!points.empty())
            points += "   ";
        points += std::string(seatColourName(player->getPlayerNumber())) + " " +
                  std::to_string(player->getPoints());
    }
    headline_ = addLine(*this, std::string(seatColourName(winner)) + " WINS", kHeadlineSize,
                        Constants::screenCenter(0.0f, kHeadlineAbove), Constants::colorForPlayer(winner));
    points_ = addLine(*this, points, kPointsSize, Constants::screenCenter(0.0f, kPointsAbove),
                      engine::Color3B::white());
    nextStep_ = addLine(*this, "Enter or A: rematch      touch WINS: title", kNextStepSize,
                        Constants::screenCenter(0.0f, -kNextStepBelow), engine::Color3B::white());
    return headline_ != nullptr;
}

}  // namespace zeltrix
