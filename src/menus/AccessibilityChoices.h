#pragma once

#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

// The accessibility choices, stored like the match options and off by default: the
// colour-blind-safe seat palette (key C) and reduced flashing of invincible curves (key F).
// On the options screen this node names both choices with their keys and switches them;
// each switch is stored and applied at once, and applyStored sets them at launch.
class AccessibilityChoices : public engine::Node {
public:
    static constexpr const char* kPaletteKey = "COLOUR_BLIND_PALETTE";
    static constexpr const char* kReducedFlashingKey = "REDUCED_FLASHING";

    static void applyStored();
    static AccessibilityChoices* create();

    // True when the key was one of the two.
    bool handleKey(engine::KeyCode key);

    engine::LabelTTF* getPaletteLabel() const { return palette_.get(); }
    engine::LabelTTF* getFlashingLabel() const { return flashing_.get(); }

protected:
    AccessibilityChoices() = default;

private:
    bool init() override;
    void showChoices();

    engine::RefPtr<engine::LabelTTF> palette_;
    engine::RefPtr<engine::LabelTTF> flashing_;
};

}  // namespace zeltrix
