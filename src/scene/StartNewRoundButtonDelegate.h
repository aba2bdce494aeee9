#pragma once

namespace zeltrix {

// Told by the start-round button when its countdown has run out and the round may begin.
class StartNewRoundButtonDelegate {
public:
    virtual void startNewRoundButtonCountdownFinished() = 0;
    virtual ~StartNewRoundButtonDelegate() = default;
};

}  // namespace zeltrix
