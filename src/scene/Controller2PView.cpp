/*
 * Sets up one of two players' controls: initButtons() makes the buttons, and init() places them
 * along the left edge.
 */
#include "scene/Controller2PView.h"

#include "model/Constants.h"

namespace zeltrix {

Controller2PView* Controller2PView::create(boost::shared_ptr<PlayerModel> player) {
    auto* view = new Controller2PView(std::move(player));
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool Controller2PView::init() {
    if (!initButtons()) {
        return false;
    }
    if (leftButton_) {
        // The top-left anchor lets the button hang from the edge: on a 320-unit-high screen it
        // spans y = 243 to 320.
        leftButton_->setPosition(0.0f, Constants::screenSize().height);
        addChild(leftButton_);
    }
    if (rightButton_) {
        rightButton_->setPosition(0.0f, 0.0f);
        addChild(rightButton_);
    }
    return true;
}

}  // namespace zeltrix
