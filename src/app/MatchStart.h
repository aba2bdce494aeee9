#pragma once

#include <array>
#include <memory>

#include "app/CommandLine.h"
#include "model/SharedEnums.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"

namespace engine {
class Director;
}

namespace zeltrix {
class CurveGameScene;
}

namespace app {

// A match started from the command line instead of from the menus.
//
// begin() replaces the running scene (the splash) with the title and pushes the match
// over it: the title is the root as after the menus, so leaving the match through the
// leave dialog lands on it. The match takes the stored match options, as the options
// scene shows them for these seats, and is built through zeltrix::MatchLauncher.
//
// With autostart the match presses its own start-round button; when it has shown its
// winner, that press leaves to the title and the next step pushes a fresh match of the same
// seats (with a 0.3 s cross-fade, as from the options), so an attract mode plays for ever.
// Leaving through the dialog ends the repetition: the player stays on the title.
// Main thread only; the director must outlive the object.
class MatchStart {
public:
    MatchStart(std::array<zeltrix::CurveGamePlayerType, 4> seats, bool autostart);
    ~MatchStart();
    MatchStart(const MatchStart&) = delete;
    MatchStart& operator=(const MatchStart&) = delete;

    // False when the title or the match cannot be made; the running scene then stays.
    bool begin(engine::Director& director);

    // The match last pushed; null once the player has left it for good (or before begin).
    engine::Scene* currentMatch() const { return match_.get(); }
    engine::Scene* title() const { return title_.get(); }
    unsigned matchesStarted() const { return matchesStarted_; }

private:
    // The scene over the title that is ours and what was on top at the last step.
    enum class Top { Pending, Match, Other };

    engine::Scene* createMatch() const;
    void watch();
    void stopWatching();

    std::array<zeltrix::CurveGamePlayerType, 4> seats_;
    bool autostart_;
    engine::Director* director_ = nullptr;
    engine::RefPtr<engine::Node> owner_;  // the scheduler's target
    engine::RefPtr<engine::Scene> title_;
    engine::RefPtr<engine::Scene> match_;
    Top lastTop_ = Top::Pending;
    unsigned matchesStarted_ = 0;
};

// What the command line asks to show first, once the game has launched (its splash is
// running): a match (--match, --demo) started at once, or, when null, the menus as usual.
// `failed` is set when a match was asked for but could not be started.
std::unique_ptr<MatchStart> startFromCommandLine(const Options& options, engine::Director& director,
                                                 bool& failed);

}  // namespace app
