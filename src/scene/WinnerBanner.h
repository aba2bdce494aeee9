#pragma once

#include <string>

#include "model/PlayerList.h"
#include "model/SharedEnums.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

// The end of a match told in words, upright whatever the rotating button does: "GREEN
// WINS" in the winner's colour above the centre, every seat's final points in its colour
// below that, and under the centre how to go on (Enter or A: rematch; a touch on WINS: the
// title).
class WinnerBanner : public engine::Node {
public:
    static WinnerBanner* create(const PlayerList& players, PlayerNumber winner);

    // "GREEN", "MAGENTA", "YELLOW", "RED" for seats 1 to 4.
    static const char* seatColourName(PlayerNumber seat);

    engine::LabelTTF* getHeadline() const { return headline_.get(); }
    engine::LabelTTF* getPointsLine() const { return points_.get(); }
    engine::LabelTTF* getNextStepLine() const { return nextStep_.get(); }

protected:
    WinnerBanner() = default;
    bool init(const PlayerList& players, PlayerNumber winner);

private:
    engine::RefPtr<engine::LabelTTF> headline_;
    engine::RefPtr<engine::LabelTTF> points_;
    engine::RefPtr<engine::LabelTTF> nextStep_;
};

}  // namespace zeltrix
