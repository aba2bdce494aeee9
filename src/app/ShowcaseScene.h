#pragma once

namespace engine {
class Scene;
}

namespace app {

// A stand-in first scene until the menus exist: every kind of node the game uses, drawn
// from the generated resources, so the SDL backend can be seen at work. Two scenes take
// turns: the first pushes the second with a 0.3 s cross-fade after a few seconds (or when
// its button is pressed), the second pops back. Replaced by the real start-up later.
class ShowcaseScene {
public:
    // Autoreleased; needs the director's design size and search paths set.
    static engine::Scene* createFirst();
    static engine::Scene* createSecond();

    static constexpr float kSecondsPerScene = 2.5f;
    static constexpr float kCrossFadeSeconds = 0.3f;
};

}  // namespace app
