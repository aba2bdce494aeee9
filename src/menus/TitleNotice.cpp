/*
 * Keeps one line of text in a function-local static and turns it into a label when the title is
 * entered. There is a single slot and no queue, so a second post before that entry replaces the
 * first.
 */
#include "menus/TitleNotice.h"

#include "model/Constants.h"
#include "platform/engine/Scene.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr float kTextSize = 14.0f;
// Above the artwork, clear of the seats below it.
constexpr float kHeightShare = 0.955f;

std::string& pendingLine() {
    static std::string line;
    return line;
}
}  // namespace

void TitleNotice::post(std::string line) {
    pendingLine() = std::move(line);
}

const std::string& TitleNotice::pending() {
    return pendingLine();
}

void TitleNotice::showOn(engine::Scene& title) {
    if (engine::Node* old = title.getChildByTag(kTag)) {
        old->removeFromParent();
    }
    if (pendingLine().empty()) {
        return;
    }
    engine::LabelTTF* label = guiCreateLabel(pendingLine(), kTextSize);
    // Cleared before the label is checked, so the line counts as used even if no label was made.
    pendingLine().clear();
    if (label == nullptr) {
        return;
    }
    label->setColor(engine::Color3B::white());
    label->setPosition(Constants::screenCenter(0.0f, 0.0f).x, kHeightShare * Constants::screenSize().height);
    title.addChild(label, 5, kTag);
}

}  // namespace zeltrix
