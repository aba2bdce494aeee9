#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "net/NetHost.h"
#include "net/support/ChildProcess.h"
#include "net/support/HeadlessNetMatch.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::net::testing {

// What a forked host does with its guest.
enum class HostPlay {
    OneMatch,    // plays a match until the guest is gone
    OffStep,     // the same from another seed than the start it sent, as a host whose match
                 // went another way would: the guest's first round end differs from its own
    TwoMatches,  // after the first match's winner, once the guest holds all of it, waits for
                 // goOn() before it goes back to the lobby and starts the second
};

// Set in the forked host by goOn()'s signal.
inline volatile std::sig_atomic_t forkedHostMayGoOn = 0;
extern "C" inline void letForkedHostGoOn(int) {
    forkedHostMayGoOn = 1;
}

// A host in another process, on 127.0.0.1 at a port of its choosing (read with port()). It
// waits for one guest, gives seat 2 to its own hard CPU player and plays with it as `play`
// says, until the guest is gone. Fork it before this process opens a link of its own: the
// child would share its socket.
class ForkedHost {
public:
    static constexpr const char* kName = "hostess";

    explicit ForkedHost(HostPlay play) : process_([play](int fd) { host(play, fd); }) {}

    // The port it listens on, once it said so; nothing if it could not open.
    std::optional<std::uint16_t> port() const {
        std::uint16_t port = 0;
        if (!process_.started() ||
            ::read(process_.fd(), &port, sizeof port) != static_cast<ssize_t>(sizeof port) || port == 0) {
            return std::nullopt;
        }
        return port;
    }

    void kill() const { process_.kill(); }
    void goOn() const { process_.signal(SIGUSR1); }

private:
    [[noreturn]] static void host(HostPlay play, int fd) {
        std::signal(SIGUSR1, letForkedHostGoOn);
        {
            engine::test::HeadlessEngine engine;
            HostOptions options;
            options.bindAddress = "127.0.0.1";
            options.hostName = kName;
            std::string error;
            std::unique_ptr<NetHost> link = NetHost::open(options, error);
            const std::uint16_t port = link ? link->port() : 0;
            if (::write(fd, &port, sizeof port) != static_cast<ssize_t>(sizeof port) || !link) {
                ::_exit(1);
            }
            ::close(fd);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            const auto guestIn = [&link] { return link->lobby().seat(0).holder == SeatHolder::Guest; };
            while (!guestIn() && std::chrono::steady_clock::now() < deadline) {
                link->pump(5);
            }
            MatchOptions match;
            match.pointsForVictory = 3;
            if (!guestIn() || !link->setSeat(1, SeatHolder::HardCpu)) {
                ::_exit(1);
            }
            const int matches = play == HostPlay::TwoMatches ? 2 : 1;
            for (int number = 0; number < matches && guestIn(); ++number) {
                if (number > 0) {
                    while (guestIn() && !(link->guestsCaughtUp() && forkedHostMayGoOn != 0) &&
                           std::chrono::steady_clock::now() < deadline) {
                        link->pump(1);
                        link->takeEvents();
                    }
                    link->backToLobby();
                }
                const std::optional<MatchRecord> start = link->startMatch(match);
                if (!start) {
                    ::_exit(1);
                }
                MatchRecord played = *start;
                if (play == HostPlay::OffStep) {
                    played.seed ^= 0x5a5au;
                }
                HeadlessNetMatch game(
                    played, [](int seat) { return seat == 1; }, link->steering(), link->observer());
                link->attachPlayers(game.players());
                link->setCpuFactory([&game](PlayerNumber seat) { return game.hardCpu(seat); });
                const bool last = number + 1 == matches;
                while (guestIn() && !(game.finished() && !last) &&
                       std::chrono::steady_clock::now() < deadline) {
                    link->pump(game.waiting() ? 1 : 0);
                    link->takeEvents();
                    if (!game.finished()) {
                        game.frame();
                    }
                    // The guest's match waits on these frames, a guest's at a human's pace.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            link->close();
        }
        ::_exit(0);
    }

    ChildProcess process_;
};

}  // namespace zeltrix::net::testing
