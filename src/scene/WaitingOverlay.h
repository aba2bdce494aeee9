#pragma once

#include <optional>
#include <string>

#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

// "waiting for NAME" over a dimmed field while an online match stands still because a
// machine has gone quiet; hidden otherwise. Shown and hidden at once: a stall is news.
class WaitingOverlay : public engine::Node {
public:
    static WaitingOverlay* create();

    // Shows the line for `name`, or hides it when there is none.
    void showWaitingFor(const std::optional<std::string>& name);
    bool isShowing() const { return isVisible(); }
    const std::string& getText() const { return text_; }

protected:
    WaitingOverlay() = default;

private:
    bool init() override;

    engine::RefPtr<engine::LayerColor> dim_;
    engine::RefPtr<engine::LabelTTF> label_;
    std::string text_;
};

}  // namespace zeltrix
