/*
 * Builds the shared buttons, labels and animations from engine objects. Both button functions
 * first measure the picture with pictureSize(), which also catches a file that cannot be loaded,
 * and then let buttonOnRect() wrap the chosen rectangle in a scalable background. guiFocusGroup()
 * runs the shared colour cycle endlessly on the group's ring.
 */
#include "widgets/Widgets.h"

#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

namespace zeltrix {

namespace {

// The picture's size in design units; false when it cannot be loaded.
bool pictureSize(const std::string& fileName, engine::Size& size) {
    // The sprite serves only to be measured and is not added to any node.
    engine::Sprite* probe = engine::Sprite::create(fileName);
    if (!probe) {
        return false;
    }
    size = probe->getContentSize();
    return true;
}

engine::ControlButton* buttonOnRect(const std::string& fileName, const engine::Rect& rect,
                                    const engine::Rect& capInsets) {
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(fileName, rect, capInsets);
    if (!background) {
        return nullptr;
    }
    engine::ControlButton* button = engine::ControlButton::create(background);
    if (button) {
        button->setPreferredSize(rect.size);
    }
    return button;
}

}  // namespace

engine::ControlButton* guiButtonWithSprite(const std::string& fileName) {
    engine::Size size;
    if (!pictureSize(fileName, size)) {
        return nullptr;
    }
    const engine::Rect whole(0.0f, 0.0f, size.width, size.height);
    return buttonOnRect(fileName, whole, whole);
}

engine::ControlButton* guiButtonWithVerticalQuadraticSpriteSheet(const std::string& fileName, int index) {
    engine::Size size;
    if (!pictureSize(fileName, size)) {
        return nullptr;
    }
    const float h = size.height;
    // For a 256 by 64 picture, index 2 selects the rectangle (128, 0, 64, 64). The cap insets
    // count from the corner of the cell, not of the sheet, so they start at zero for every index.
    // The caller keeps index within the row.
    return buttonOnRect(fileName, engine::Rect(h * static_cast<float>(index), 0.0f, h, h),
                        engine::Rect(0.0f, 0.0f, h, h));
}

engine::Sequence* guiColorChangingAnimation() {
    // Each tint starts from the colour the one before left, so a repeat fades from red back to
    // white without a jump; one round takes five seconds.
    return engine::Sequence::create(
        engine::TintTo::create(1.0f, 255, 255, 255), engine::TintTo::create(1.0f, 0, 255, 0),
        engine::TintTo::create(1.0f, 255, 0, 255), engine::TintTo::create(1.0f, 255, 255, 0),
        engine::TintTo::create(1.0f, 255, 0, 0));
}

engine::LabelTTF* guiCreateLabel(const std::string& text, float fontSize) {
    return engine::LabelTTF::create(text, "Arial Rounded Bold.ttf", fontSize, engine::Size(),
                                    engine::TextAlignment::Center, engine::VerticalTextAlignment::Top);
}

engine::FocusGroup* guiFocusGroup() {
    engine::FocusGroup* group = engine::FocusGroup::create();
    if (group) {
        group->getRing()->runAction(engine::RepeatForever::create(guiColorChangingAnimation()));
    }
    return group;
}

}  // namespace zeltrix
