/*
 * Turns a MatchSetup into a scene, through the installed factory or, without one, as a
 * CurveGameScene.
 */
#include "menus/MatchLauncher.h"

#include <utility>

#include "scene/CurveGameScene.h"

namespace zeltrix {

namespace {
// Built on first use, so setFactory works even during the start-up of other static objects.
MatchLauncher::Factory& factory() {
    static MatchLauncher::Factory instance;
    return instance;
}
}  // namespace

void MatchLauncher::setFactory(Factory f) {
    factory() = std::move(f);
}

bool MatchLauncher::hasFactory() {
    return static_cast<bool>(factory());
}

engine::Scene* MatchLauncher::createMatchScene(const MatchSetup& setup) {
    if (factory()) {
        return factory()(setup);
    }
    std::vector<PowerUpType> powerUps;
    for (int kind : setup.powerUps) {
        powerUps.push_back(static_cast<PowerUpType>(kind));
    }
    // The casts need numbers that are not negative: -1 would become 4294967295 with a 32-bit
    // unsigned. GameOptionsScene::matchSetup replaces negative values beforehand.
    return CurveGameScene::create(setup.types[0], setup.types[1], setup.types[2], setup.types[3],
                                  static_cast<unsigned>(setup.pointsToVictory),
                                  static_cast<unsigned>(setup.curveSpeed),
                                  static_cast<unsigned>(setup.curveRadius), powerUps);
}

}  // namespace zeltrix
