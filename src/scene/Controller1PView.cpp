/*
 * Sets up a lone player's controls: create() runs init(), which has initButtons() make the
 * buttons, then turns and places them.
 */
#include "scene/Controller1PView.h"

#include "model/Constants.h"

namespace zeltrix {

Controller1PView* Controller1PView::create(boost::shared_ptr<PlayerModel> player) {
    auto* view = new Controller1PView(std::move(player));
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool Controller1PView::init() {
    if (!initButtons()) {
        return false;
    }
    if (leftButton_) {
        // Turning about the top-left anchor swings the button from below the origin up into the
        // visible 77 x 77 corner square.
        leftButton_->setRotation(-90.0f);
        leftButton_->setPosition(0.0f, 0.0f);
        addChild(leftButton_);
    }
    if (rightButton_) {
        rightButton_->setPosition(Constants::screenSize().width, 0.0f);
        rightButton_->setRotation(-90.0f);
        addChild(rightButton_);
    }
    return true;
}

}  // namespace zeltrix
