#pragma once

#include "scene/ButtonControllerView.h"

namespace zeltrix {

// The controller of a match with exactly two human players. Placed at the origin
// unrotated, its left button covers the top-left screen corner and its right button the
// bottom-left one; the scene turns the second player's controller by 180 degrees about the
// top-right screen corner, which puts its buttons on the right side.
class Controller2PView : public ButtonControllerView {
public:
    static Controller2PView* create(boost::shared_ptr<PlayerModel> player);

protected:
    using ButtonControllerView::ButtonControllerView;
    bool init() override;
};

}  // namespace zeltrix
