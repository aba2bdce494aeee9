#pragma once

// The buttons, labels and colour cycle that the match scene, the start-round button and the
// menus share. Pictures and fonts are loaded by bare name through the engine's search paths.
// Every function returns a new engine object, autoreleased and not added anywhere, or
// nullptr when its picture cannot be loaded. Main thread only.

#include <string>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/FocusGroup.h"
#include "platform/engine/LabelTTF.h"

namespace zeltrix {

// A button showing the whole picture, at the picture's size.
engine::ControlButton* guiButtonWithSprite(const std::string& fileName);

// A button showing cell index of a picture that is one row of square cells, each as high as
// the picture: the rectangle (height × index, 0, height, height), at that size.
engine::ControlButton* guiButtonWithVerticalQuadraticSpriteSheet(const std::string& fileName, int index);

// Five 1 s tints: white, green, magenta, yellow, red. Meant to be wrapped in a repeat-forever.
engine::Sequence* guiColorChangingAnimation();
// How often a menu whose only motion is such an ambient animation is drawn once calm.
inline constexpr float kMenuAmbientFrameInterval = 1.0f / 12.0f;

// A TrueType label in the game's font ("Arial Rounded Bold.ttf"), centred horizontally,
// aligned to the top, without fixed dimensions.
engine::LabelTTF* guiCreateLabel(const std::string& text, float fontSize);

// The keyboard and pad focus of a menu screen, its ring cycling through the colours of
// guiColorChangingAnimation like the title's glow. Add it to the scene above the items.
engine::FocusGroup* guiFocusGroup();

}  // namespace zeltrix
