#pragma once

// The frame of a running match the drawing budgets are measured on: the real match scene
// with four human seats (so four corner controllers), three power-ups on the field, the
// points displays, the field, and four curves of 3 000 sections each.

#include <boost/make_shared.hpp>
#include <cmath>
#include <cstdio>

#include "model/Curve.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "model/Section.h"
#include "platform/engine/Director.h"
#include "scene/CurveGameScene.h"

namespace bench {

// 3 000 sections of 2 units winding through the field, solid runs of 10 sections and
// holes of 4, as a match leaves them.
inline void fillLongCurve(zeltrix::Curve& curve, int seat) {
    using zeltrix::Section;
    curve.clearCurve();
    engine::Vec2 at(40.0f + 100.0f * static_cast<float>(seat), 40.0f);
    float heading = 0.3f * static_cast<float>(seat);
    for (int i = 0; i < 3000; ++i) {
        heading += 0.05f * std::sin(static_cast<float>(i) * 0.01f);
        const engine::Vec2 next = at + engine::Vec2(std::cos(heading), std::sin(heading)) * 2.0f;
        const Section::SectionType type = (i % 14) < 10 ? Section::SOLID : Section::HOLE;
        curve.addSectionAtFront(boost::make_shared<Section>(next, at, i == 0 ? Section::SOLID : type));
        at = next;
    }
}

// Runs the match to that frame on the director (whose search paths hold the pictures);
// nullptr, having said why, when it cannot. The frame is meant to be drawn, not stepped,
// so the long curves stay as they are.
inline zeltrix::CurveGameScene* startLongCurveMatch(engine::Director& director) {
    zeltrix::RandomSeed::seedWith(5);
    const auto h = zeltrix::PLAYER_TYPE_HUMAN;
    zeltrix::CurveGameScene* match = zeltrix::CurveGameScene::create(
        h, h, h, h, 10, 5, 5,
        {zeltrix::POWER_UP_INVINCIBLE, zeltrix::POWER_UP_ADD_POINT, zeltrix::POWER_UP_SPEED_UP,
         zeltrix::POWER_UP_JUST_CURVES, zeltrix::POWER_UP_CHANGE_CONTROLS,
         zeltrix::POWER_UP_BREAK_THROUGH_WALLS});
    if (!match) {
        std::fprintf(stderr, "no match scene (are the pictures in the search paths?)\n");
        return nullptr;
    }
    director.runWithScene(match);
    director.stepFrame(1.0f / 60.0f);
    // Start the round and run its countdown: the power-ups are placed when it starts.
    match->startNewRoundButtonTouched(match->getStartNewRoundButton()->getButton());
    for (int frame = 0; frame < 5 * 60 && match->getGameLogic()->getState() != zeltrix::GAME_STATE_PLAYING;
         ++frame) {
        director.stepFrame(1.0f / 60.0f);
    }
    const std::size_t powerUps =
        match->getPowerUpActivator() ? match->getPowerUpActivator()->getPowerUps().size() : 0;
    if (match->getGameLogic()->getState() != zeltrix::GAME_STATE_PLAYING || powerUps != 3 ||
        match->getControllers().size() != 4) {
        std::fprintf(stderr, "the match frame is not the one to measure (%zu power-ups, %zu controllers)\n",
                     powerUps, match->getControllers().size());
        return nullptr;
    }
    int seat = 0;
    for (const auto& player : match->getPlayers()) {
        fillLongCurve(*player->playerCurve(), seat++);
    }
    return match;
}

}  // namespace bench
