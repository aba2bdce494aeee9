#include "menus/MatchLauncher.h"

#include <utility>

namespace zeltrix {

namespace {
MatchLauncher::Factory& factory() {
    static MatchLauncher::Factory instance;
    return instance;
}
}  // namespace

void MatchLauncher::setFactory(Factory f) { factory() = std::move(f); }

bool MatchLauncher::hasFactory() { return static_cast<bool>(factory()); }

engine::Scene* MatchLauncher::createMatchScene(const MatchSetup& setup) {
    return factory() ? factory()(setup) : nullptr;
}

}  // namespace zeltrix
