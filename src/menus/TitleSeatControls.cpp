/*
 * Lets keyboards and pads do what dragging does on the title. init() builds a focus group over the
 * seats and the start button, places the hint text and listens for steering keys and pads that
 * disconnect. Seat changes go through the title's setSeatType(), so this class keeps no seat state
 * of its own; which pad steers which seat is kept in GamepadSeats. The title's seat bar must exist
 * before create() is called, since the focus items are taken from it.
 */
#include "menus/TitleSeatControls.h"

#include <algorithm>

#include "menus/BubbleSlotBar.h"
#include "menus/BubbleSlotView.h"
#include "menus/TitleSceneMobile.h"
#include "model/Constants.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "scene/ControllerView.h"
#include "scene/GamepadSeats.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr unsigned kSeats = 4;
constexpr float kHintSize = 8.0f;
// Between the bubble bar (from 0.2 of the height up) and the maker's name.
constexpr float kHintBelowBar = 9.0f;
constexpr float kHintAboveMakerTitle = 1.0f;
constexpr float kMakerTitleBottomMargin = 1.0f;
// The maker's name leaves 3 of the 28 rows of its picture empty above and below.
constexpr float kMakerTitleInset = 3.0f / 28.0f;
// The order in which a seat changes: one step forward from empty gives a human, and one step past
// the hard CPU gives empty again.
constexpr CurveGamePlayerType kCycle[] = {PLAYER_TYPE_NONE, PLAYER_TYPE_HUMAN, PLAYER_TYPE_EASY_CPU,
                                          PLAYER_TYPE_HARD_CPU};

PlayerNumber seatNumber(unsigned slot) {
    return static_cast<PlayerNumber>(slot);
}
}  // namespace

TitleSeatControls* TitleSeatControls::create(TitleSceneMobile& title) {
    auto* controls = new TitleSeatControls(title);
    if (!controls->init()) {
        delete controls;
        return nullptr;
    }
    controls->autorelease();
    return controls;
}

CurveGamePlayerType TitleSeatControls::cycledType(CurveGamePlayerType type, int step) {
    constexpr int n = static_cast<int>(std::size(kCycle));
    int at = 0;
    while (at < n && kCycle[at] != type) {
        ++at;
    }
    // Adding n keeps the index from going negative. Back from empty: 0 - 1 + 4 = 3, the hard CPU;
    // forward from there: 3 + 1 + 4 = 8, and 8 % 4 = 0, empty. A type not in the list leaves `at`
    // at 4, which counts as 0.
    return kCycle[((at % n) + step % n + n) % n];
}

std::string TitleSeatControls::hintText() {
    std::string keys;
    for (unsigned slot = 0; slot < kSeats; ++slot) {
        keys += ControllerView::steeringKeyName(seatNumber(slot), true) + "/" +
                ControllerView::steeringKeyName(seatNumber(slot), false) + (slot + 1 < kSeats ? ", " : "");
    }
    return "Drag a bubble into a seat, or join with your keys (" + keys +
           ") or a pad's A.\n"
           "Tab picks a seat, Enter changes it, Escape quits.";
}

bool TitleSeatControls::init() {
    if (!engine::Node::init()) {
        return false;
    }
    focus_ = guiFocusGroup();
    hint_ = guiCreateLabel(hintText(), kHintSize);
    if (!focus_ || !hint_) {
        return false;
    }
    focus_->setArrowKeysMoveFocus(false);
    focus_->setUpDownInOrder(true);
    focus_->onGamepadPressed = [this](int gamepad, engine::GamepadButton button) {
        return gamepadPressed(gamepad, button);
    };
    focus_->onBack = [this] { title_.quitGame(); };
    addFocusItems();
    addChild(focus_);

    hint_->setAnchorPoint({0.5f, 0.5f});
    hint_->setColor(engine::Color3B::white());
    hint_->setPosition(Constants::screenCenter(0.0f, 0.0f).x,
                       0.2f * Constants::screenSize().height - kHintBelowBar);
    addChild(hint_);
    // Needs the hint's final position, because it measures the hint against the maker's name.
    makeRoomForHint();
    listenToSteeringKeys();
    return true;
}

// Works on the hint's top and bottom edges and on the visible part of the picture, without its
// empty rows. Take a picture from 2 to 30 (inset 3) and a hint 24 high with its top at 43: its
// bottom is 19 and the overlap 30 - 3 + 1 - 19 = 9. The name can sink 2 + 3 - 1 = 4, which leaves
// 43 - 24 = 19 of room, so the hint is scaled to 19/24.
void TitleSeatControls::makeRoomForHint() {
    engine::Sprite* maker = title_.getMakerTitle();
    const float height = hint_->getContentSize().height;
    if (maker == nullptr || height <= 0.0f) {
        return;
    }
    const engine::Vec2 at = hint_->getPosition();
    const float top = at.y + 0.5f * height;
    const engine::Rect picture = maker->getBoundingBox();
    const float inset = kMakerTitleInset * picture.size.height;
    const float overlap = picture.maxY() - inset + kHintAboveMakerTitle - (top - height);
    if (overlap <= 0.0f) {
        return;
    }
    // First the name sinks into the bottom margin, then the hint shrinks, its top kept.
    const float sink = std::clamp(picture.minY() + inset - kMakerTitleBottomMargin, 0.0f, overlap);
    // The clamp above needs an upper bound that is not negative, which the early return on
    // `overlap` ensures.
    const engine::Vec2 makerAt = maker->getPosition();
    maker->setPosition(makerAt.x, makerAt.y - sink);
    const float room = top - (picture.maxY() - inset - sink + kHintAboveMakerTitle);
    if (room >= height) {
        return;
    }
    const float scale = std::max(0.0f, room) / height;
    hint_->setScale(scale);
    // The anchor is the middle, so a smaller hint has to be moved up to keep its top edge.
    hint_->setPosition(at.x, top - 0.5f * scale * height);
}

void TitleSeatControls::addFocusItems() {
    BubbleSlotBar* bar = title_.getBubbleSlotBar();
    for (unsigned slot = 0; slot < kSeats; ++slot) {
        focus_->addItem({.node = bar->getSlotView(slot),
                         .activate = [this, slot] { cycleSeat(slot, 1); },
                         .adjust = [this, slot](int step) { cycleSeat(slot, step); }});
    }
    // The start button is added even while hidden; `available` asks the bar each time whether it
    // is shown.
    if (engine::ControlButton* start = bar->getStartButton()) {
        focus_->addItem({.node = start,
                         .activate = [this] { title_.bubbleSlotBarStartButtonTouched(); },
                         .available = [bar] { return bar->isStartButtonShown(); }});
    }
}

void TitleSeatControls::listenToSteeringKeys() {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* keys = engine::KeyboardListener::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { steeringKeyPressed(key); };
    dispatcher.addKeyboardListener(keys, this);
    auto* pads = engine::GamepadListener::create();
    // Frees the pad's claim on its seat; the seat's type is left as it is.
    pads->onDisconnected = [](int gamepad) { GamepadSeats::release(gamepad); };
    dispatcher.addGamepadListener(pads, this);
}

// Either steering key of a seat makes it human, also when a CPU sat there. If a human already
// holds it, setSeatType() does nothing.
void TitleSeatControls::steeringKeyPressed(engine::KeyCode key) {
    for (unsigned slot = 0; slot < kSeats; ++slot) {
        const PlayerNumber seat = seatNumber(slot);
        if (key == ControllerView::steeringKey(seat, true) ||
            key == ControllerView::steeringKey(seat, false)) {
            title_.setSeatType(slot, PLAYER_TYPE_HUMAN);
            return;
        }
    }
}

bool TitleSeatControls::gamepadPressed(int gamepad, engine::GamepadButton button) {
    return button == engine::GamepadButton::A && joinWithGamepad(gamepad);
}

// A pad whose claimed seat is still human cannot join twice, but it may join again once that seat
// was emptied or given to a CPU. It takes the lowest empty seat and, unlike a steering key, does
// not displace a CPU. Returns false when no seat is empty.
bool TitleSeatControls::joinWithGamepad(int gamepad) {
    const auto seat = GamepadSeats::seatOf(gamepad);
    if (seat && title_.getSeatType(static_cast<unsigned>(*seat)) == PLAYER_TYPE_HUMAN) {
        return false;
    }
    for (unsigned slot = 0; slot < kSeats; ++slot) {
        if (title_.getSeatType(slot) == PLAYER_TYPE_NONE) {
            title_.setSeatType(slot, PLAYER_TYPE_HUMAN);
            GamepadSeats::claim(gamepad, seatNumber(slot));
            return true;
        }
    }
    return false;
}

void TitleSeatControls::cycleSeat(unsigned slot, int step) {
    title_.setSeatType(slot, cycledType(title_.getSeatType(slot), step));
}

}  // namespace zeltrix
