#pragma once

#include "scene/ButtonControllerView.h"

namespace zeltrix {

// The controller of a match with a single human player, at the origin: both buttons are
// turned a quarter counter-clockwise, the left one in the bottom-left screen corner and
// the right one in the bottom-right corner.
class Controller1PView : public ButtonControllerView {
public:
    static Controller1PView* create(boost::shared_ptr<PlayerModel> player);

protected:
    using ButtonControllerView::ButtonControllerView;
    bool init() override;
};

}  // namespace zeltrix
