#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menus/MatchLauncher.h"
#include "menus/OnlineSession.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Input.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"

namespace zeltrix {

// The lobby of an online match, over the title.
//
// On the host: the addresses and the port the guests join with (every IPv4 address of this
// machine but loopback), the four seats in the players' colours with who holds each (you,
// a guest by name, CPU easy, CPU hard, empty), and the start button, live once two seats
// are filled. Touching a seat no guest holds, or its number key 1 to 4, gives it the next
// holder: you, CPU easy, CPU hard, empty. Guests take empty seats first, then CPU ones.
// Start (or Enter) begins the match with the host's match options.
//
// On a guest: "connected to HOST" (or "connecting to" until let in), the seats with its own
// marked, and "waiting for the host to start"; the match replaces the lobby when the host
// starts it. A guest whose host goes returns to the title, which says why.
//
// After a match's winner the lobby comes back over the title on every machine, the link and
// the seats kept, and the host may start the next match.
//
// Back (or Escape) leaves for the title: a host's guests are told it left.
class OnlineLobbyScene : public engine::Scene {
public:
    // setup: the host's match options (a guest's are the host's).
    static OnlineLobbyScene* create(std::shared_ptr<OnlineSession> session, const MatchSetup& setup);
    ~OnlineLobbyScene() override;

    void update(float seconds) override;
    void seatTouched(int seat);
    // Host: begins the match if two seats are filled.
    void startMatch();
    void leave();

    const OnlineSession& session() const { return *session_; }
    engine::LabelTTF* getAddressLine() const { return address_.get(); }
    engine::LabelTTF* getSeatLine(int seat) const { return seats_[static_cast<std::size_t>(seat)].get(); }
    engine::LabelTTF* getStatusLine() const { return status_.get(); }
    engine::ControlButton* getStartButton() const { return startButton_.get(); }
    engine::ControlButton* getBackButton() const { return backButton_.get(); }

    // What a seat line says for a holder: "you", "NAME", "CPU easy", "CPU hard", "empty".
    static std::string holderText(const net::LobbySeat& seat, bool own);

protected:
    OnlineLobbyScene() = default;

private:
    bool init(std::shared_ptr<OnlineSession> session, const MatchSetup& setup);
    engine::LabelTTF* addLine(const std::string& text, float size, float heightShare);
    void refresh();
    void enterMatch(const MatchRecord& origin);
    void keyReleased(engine::KeyCode key);

    std::shared_ptr<OnlineSession> session_;
    MatchSetup setup_;
    engine::RefPtr<engine::LabelTTF> address_;
    std::array<engine::RefPtr<engine::LabelTTF>, 4> seats_;
    engine::RefPtr<engine::LabelTTF> status_;
    engine::RefPtr<engine::ControlButton> startButton_;
    engine::RefPtr<engine::ControlButton> backButton_;
    bool done_ = false;
};

}  // namespace zeltrix
