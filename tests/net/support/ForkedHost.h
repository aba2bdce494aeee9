#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// A host in another process, on 127.0.0.1 at a port of its choosing (read with port()). It
// waits for one guest, gives seat 2 to its own hard CPU player and plays a match with it
// until the guest is gone. `offStep`: it plays the match from another seed than the start
// it sent, as a host whose match went another way would, so the guest's first round end
// differs from its own. Fork it before this process opens a link of its own: the child
// would share its socket.
class ForkedHost {
public:
    static constexpr const char* kName = "hostess";

    explicit ForkedHost(bool offStep) : process_([offStep](int fd) { host(offStep, fd); }) {}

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

private:
    [[noreturn]] static void host(bool offStep, int fd) {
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
            std::optional<MatchRecord> start;
            if (guestIn() && link->setSeat(1, SeatHolder::HardCpu)) {
                start = link->startMatch(match);
            }
            if (!start) {
                ::_exit(1);
            }
            MatchRecord played = *start;
            if (offStep) {
                played.seed ^= 0x5a5au;
            }
            HeadlessNetMatch game(
                played, [](int seat) { return seat == 1; }, link->steering(), link->observer());
            link->attachPlayers(game.players());
            link->setCpuFactory([&game](PlayerNumber number) { return game.hardCpu(number); });
            while (guestIn() && std::chrono::steady_clock::now() < deadline) {
                link->pump(game.waiting() ? 1 : 0);
                link->takeEvents();
                if (!game.finished()) {
                    game.frame();
                }
                // The guest's match waits on these frames, a guest's at a human's pace.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            link->close();
        }
        ::_exit(0);
    }

    ChildProcess process_;
};

}  // namespace zeltrix::net::testing
