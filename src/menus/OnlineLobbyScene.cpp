/*
 * Draws the lobby from the shared OnlineSession and turns touches, keys and buttons into calls on
 * it. The session owns the seats and the link; this scene keeps labels, buttons and the match
 * options, and rewrites its text when the session hands out events or a seat changes. Host and
 * guest run the same scene: the host's input starts a match, while a guest polls for the start in
 * update. Both ways end in enterMatch. Once done_ is set a scene change is under way, and later
 * input and updates are ignored.
 */
#include "menus/OnlineLobbyScene.h"

#include "menus/OnlineAddresses.h"
#include "model/Constants.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "scene/CurveGameScene.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr const char* kClick = "round_pop_click1.wav";
// Shares of the screen height: the four seat lines stand at 0.64, 0.53, 0.42 and 0.31.
constexpr float kSeatTop = 0.64f;
constexpr float kSeatGap = 0.11f;

// Names at most the first three addresses, so that the line stays short; the port is given even
// when no address was found.
std::string joinedAddresses(const std::vector<std::string>& addresses, std::uint16_t port) {
    if (addresses.empty()) {
        return "no network address found; port " + std::to_string(port);
    }
    std::string text = "join at ";
    for (std::size_t i = 0; i < addresses.size() && i < 3; ++i) {
        text += (i == 0 ? "" : " or ") + addresses[i];
    }
    return text + ", port " + std::to_string(port);
}

// The touch is converted to the node's own space, so the test is a plain rectangle from (0, 0) to
// the content size, edges included.
bool touchIsOn(const engine::Node& node, engine::Touch* touch) {
    const engine::Vec2 p = node.convertTouchToNodeSpace(touch);
    const engine::Size size = node.getContentSize();
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= size.width && p.y <= size.height;
}
}  // namespace

// Returns nullptr when init fails; the scene is deleted by hand there because it has not been
// autoreleased yet.
OnlineLobbyScene* OnlineLobbyScene::create(std::shared_ptr<OnlineSession> session, const MatchSetup& setup) {
    auto* scene = new OnlineLobbyScene;
    if (!scene->init(std::move(session), setup)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The button callbacks capture this scene, so they are taken off in case a button outlives it. A
// guest has no start button, hence the null test.
OnlineLobbyScene::~OnlineLobbyScene() {
    for (engine::ControlButton* button : {startButton_.get(), backButton_.get()}) {
        if (button != nullptr) {
            button->removeTarget(this, engine::ControlEvent::TouchUpInside);
        }
    }
}

// A seat of this machine reads "you" on the host and "you (NAME)" on a guest. A host player
// without a name shows as "the host" to the others.
std::string OnlineLobbyScene::holderText(const net::LobbySeat& seat, bool own) {
    switch (seat.holder) {
        case net::SeatHolder::HostPlayer:
            return own ? "you" : (seat.name.empty() ? "the host" : seat.name);
        case net::SeatHolder::Guest:
            return own ? "you (" + seat.name + ")" : seat.name;
        case net::SeatHolder::EasyCpu:
            return "CPU easy";
        case net::SeatHolder::HardCpu:
            return "CPU hard";
        case net::SeatHolder::Empty:
            break;
    }
    return "empty";
}

// Centres the line horizontally; heightShare is multiplied by the screen height, so 0.5 is the
// middle. Returns nullptr when the label cannot be made, which init checks for the lines it later
// writes to.
engine::LabelTTF* OnlineLobbyScene::addLine(const std::string& text, float size, float heightShare) {
    engine::LabelTTF* label = guiCreateLabel(text, size);
    if (label == nullptr) {
        return nullptr;
    }
    label->setColor(engine::Color3B::white());
    label->setPosition(Constants::screenCenter(0.0f, 0.0f).x, heightShare * Constants::screenSize().height);
    addChild(label);
    return label;
}

// Fails without a session or without a seat, address or status line, since refresh writes to those
// unchecked. A missing button is tolerated, and its later uses test for null. The session is
// stored first because the heading already depends on which side this is.
bool OnlineLobbyScene::init(std::shared_ptr<OnlineSession> session, const MatchSetup& setup) {
    if (!Scene::init() || !session) {
        return false;
    }
    session_ = std::move(session);
    setup_ = setup;
    const engine::Size screen = Constants::screenSize();
    const engine::Vec2 centre = Constants::screenCenter(0.0f, 0.0f);

    addLine(session_->hosts() ? "Online Match: you host" : "Online Match", 25.0f, 0.9f);
    address_ = addLine("", 15.0f, 0.78f);
    for (std::size_t seat = 0; seat < seats_.size(); ++seat) {
        seats_[seat] = addLine("", 17.0f, kSeatTop - kSeatGap * static_cast<float>(seat));
        if (!seats_[seat]) {
            return false;
        }
        seats_[seat]->setColor(Constants::colorForPlayer(static_cast<PlayerNumber>(seat)));
    }
    status_ = addLine("", 13.0f, 0.2f);
    if (!address_ || !status_) {
        return false;
    }

    if (session_->hosts()) {
        startButton_ = guiButtonWithSprite("start-game.png");
        if (startButton_) {
            startButton_->setPosition(centre.x + 0.25f * screen.width, 0.1f * screen.height);
            startButton_->addTarget(
                this, [this](engine::Ref*, engine::ControlEvent) { startMatch(); },
                engine::ControlEvent::TouchUpInside);
            addChild(startButton_);
        }
    }
    backButton_ = guiButtonWithSprite("back.png");
    if (backButton_) {
        backButton_->setPosition(centre.x - 0.25f * screen.width, 0.1f * screen.height);
        backButton_->addTarget(
            this, [this](engine::Ref*, engine::ControlEvent) { leave(); },
            engine::ControlEvent::TouchUpInside);
        addChild(backButton_);
    }

    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* touches = engine::TouchListener::create();
    // Each touch is accepted where it begins; the seat it means is decided by where it ends.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        for (std::size_t seat = 0; seat < seats_.size(); ++seat) {
            if (touchIsOn(*seats_[seat], touch)) {
                seatTouched(static_cast<int>(seat));
            }
        }
    };
    dispatcher.addTouchListener(touches, this);
    auto* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        // A key event that arrives already cancelled does nothing in the lobby.
        if (!event->isCancelled()) {
            keyReleased(key);
        }
    };
    dispatcher.addKeyboardListener(keys, this);
    // The lines were created empty and update rewrites them only after an event, so the first text
    // has to be set here.
    refresh();
    scheduleUpdate();
    return true;
}

// Rewrites all lines from the session's present state, so it can be called after any change
// without knowing what changed. The host's addresses are read anew each time.
void OnlineLobbyScene::refresh() {
    const net::Lobby& lobby = session_->lobby();
    const std::vector<int> own = session_->ownSeats();
    for (int seat = 0; seat < net::Lobby::kSeats; ++seat) {
        const bool mine = std::find(own.begin(), own.end(), seat) != own.end();
        seats_[static_cast<std::size_t>(seat)]->setString(std::to_string(seat + 1) + "  " +
                                                          holderText(lobby.seat(seat), mine));
    }
    if (session_->hosts()) {
        address_->setString(joinedAddresses(localIpv4Addresses(), session_->port()));
        // CPU seats count as well as people: the host plus one CPU is enough to start.
        const bool ready = lobby.players() >= 2;
        if (startButton_) {
            startButton_->setEnabled(ready);
            startButton_->setOpacity(ready ? 255 : 90);
        }
        status_->setString(ready ? "touch a seat (or press 1 to 4) to change it; start when all are in"
                                 : "a match needs two players: wait for a guest or add a CPU");
        return;
    }
    address_->setString((session_->joined() ? "connected to " : "connecting to ") + session_->hostAddress());
    status_->setString(session_->joined() ? "waiting for the host to start" : "");
}

// The end of the link is checked first, so a guest that lost its host goes to the title rather
// than into a match. Taking the events empties the session's list, so a batch of them causes one
// refresh.
void OnlineLobbyScene::update(float) {
    if (done_) {
        return;
    }
    if (session_->endedBecause()) {
        done_ = true;
        engine::Director::getInstance()->popToRootScene();
        return;
    }
    if (!session_->takeEvents().empty()) {
        refresh();
    }
    if (!session_->hosts()) {
        // The session gives out each start once, so the same match is not entered again on the
        // next frame.
        if (const auto origin = session_->takeReceivedStart()) {
            enterMatch(*origin);
        }
    }
}

void OnlineLobbyScene::seatTouched(int seat) {
    if (done_ || !session_->hosts()) {
        return;
    }
    // The click and the new text come only when the seat really changed; a seat held by a guest is
    // refused by the session.
    if (session_->cycleSeat(seat)) {
        engine::AudioEngine::getInstance()->playEffect(kClick);
        refresh();
    }
}

// Enter and the button both come here, so the conditions are tested here and by the session, not
// just by the button's enabled state. Without an origin from the session the lobby stays as it is.
void OnlineLobbyScene::startMatch() {
    if (done_ || !session_->hosts()) {
        return;
    }
    if (const auto origin = session_->startMatch(setup_)) {
        engine::AudioEngine::getInstance()->playEffect(kClick);
        enterMatch(*origin);
    }
}

// Shared end of the host's and the guest's way into a match. The match scene is given the same
// session, which keeps the link open when the lobby scene goes. done_ is set only after the scene
// was made.
void OnlineLobbyScene::enterMatch(const MatchRecord& origin) {
    engine::Scene* match = CurveGameScene::createOnline(origin, session_);
    if (match == nullptr) {
        return;
    }
    done_ = true;
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    // In the lobby's place: leaving the match lands on the title.
    engine::Director::getInstance()->replaceScene(match);
}

// Does not close the link itself: the session's destructor does so when the last scene sharing it
// lets go.
void OnlineLobbyScene::leave() {
    if (done_) {
        return;
    }
    done_ = true;
    engine::AudioEngine::getInstance()->playEffect(kClick);
    engine::Director::getInstance()->popToRootScene();
}

void OnlineLobbyScene::keyReleased(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Escape:
        case engine::KeyCode::Back:
            leave();
            break;
        case engine::KeyCode::Enter:
            startMatch();
            break;
        case engine::KeyCode::Num1:
        case engine::KeyCode::Num2:
        case engine::KeyCode::Num3:
        case engine::KeyCode::Num4:
            // Relies on the number keys having consecutive codes: Num3 minus Num1 gives seat 2,
            // the third line.
            seatTouched(static_cast<int>(key) - static_cast<int>(engine::KeyCode::Num1));
            break;
        default:
            break;
    }
}

}  // namespace zeltrix
