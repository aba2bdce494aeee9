#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/NetGuest.h"
#include "net/support/ChildProcess.h"
#include "net/support/HeadlessNetMatch.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::net::testing {

// Frames of 1/60 s in real time when ZELTRIX_NET_REAL_TIME is set (for measuring traffic
// as a game makes it); as fast as they go otherwise.
inline bool realTime() {
    return std::getenv("ZELTRIX_NET_REAL_TIME") != nullptr;
}

inline void keepPace(std::chrono::steady_clock::time_point& next) {
    if (!realTime()) {
        return;
    }
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
}

// What a guest in another process saw, read back from its pipe.
struct GuestReport {
    // Per match played: its round ends and its winner's seat (-1 for none).
    std::vector<std::vector<RoundEndLog::End>> ends;
    std::vector<int> winnerSeats;
    std::string goneReason;
    Traffic traffic;
    std::uint64_t steps = 0;
    int exitStatus = -1;
};

// Writes what one match showed this guest to its report.
inline void reportMatch(std::ostream& out, const HeadlessNetMatch& match) {
    out << "match\n";
    for (const RoundEndLog::End& end : match.log.ends) {
        out << "end " << end.round << " " << end.steps << " " << end.hash << "\n";
    }
    out << "winner " << match.winnerSeat() << "\n";
}

// Plays one guest of a loopback match in the calling (forked) process: joins, builds each
// match from the host's start, steers its one player by a fixed pattern, plays to the
// winner; after `matches` matches (the host back in its lobby between them) it leaves and
// writes what it saw to `fd`. Never returns.
[[noreturn]] inline void playGuest(std::uint16_t port, const std::string& name, unsigned pattern, int matches,
                                   int fd) {
    int status = 1;
    std::ostringstream out;
    {
        engine::test::HeadlessEngine engine;
        JoinOptions join;
        join.port = port;
        join.playerNames = {name};
        std::string error;
        std::unique_ptr<NetGuest> guest = NetGuest::connect(join, error);
        std::unique_ptr<HeadlessNetMatch> match;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        auto next = std::chrono::steady_clock::now();
        std::uint32_t turn = pattern;
        std::uint64_t turnedAt = 1;
        std::uint64_t steps = 0;
        int played = 0;
        while (guest && !guest->gone() && std::chrono::steady_clock::now() < deadline) {
            guest->pump(match && match->waiting() ? 1 : 0);
            for (const NetEvent& event : guest->takeEvents()) {
                if (event.kind == NetEvent::Kind::HostGone) {
                    out << "gone " << event.reason << "\n";
                }
                if (event.kind == NetEvent::Kind::BackInLobby && match) {
                    reportMatch(out, *match);
                    steps += match->log.steps;
                    match.reset();
                    ++played;
                }
            }
            if (!match && guest->origin()) {
                match = std::make_unique<HeadlessNetMatch>(
                    *guest->origin(), [](int) { return false; }, guest->steering(), guest->observer());
                guest->attachPlayers(match->players());
            }
            if (!match && !guest->joined()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (!match) {
                continue;
            }
            if (match->finished() && played + 1 == matches) {
                status = 0;
                break;
            }
            if (match->finished()) {
                // Waits for the host's way back to the lobby.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            // A new direction every 20 of its own steps, from a small generator.
            if (match->log.steps % 20 == 0 && match->log.steps != turnedAt) {
                turnedAt = match->log.steps;
                turn = turn * 1103515245u + 12345u;
            }
            for (int seat : guest->ownSeats()) {
                guest->setLocalSteering(seat, static_cast<Direction>((turn >> 16) % 3));
            }
            match->frame();
            keepPace(next);
        }
        if (match) {
            reportMatch(out, *match);
            steps += match->log.steps;
        }
        out << "steps " << steps << "\n";
        if (guest) {
            out << "traffic " << guest->traffic().sentBytes << " " << guest->traffic().receivedBytes << "\n";
            guest->leave();
        }
        match.reset();
    }
    const std::string text = out.str();
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    ::_exit(status);
}

// A guest process and the read end of its pipe.
class ForkedGuest {
public:
    ForkedGuest(std::uint16_t port, const std::string& name, unsigned pattern, int matches = 1)
        : process_([&](int fd) { playGuest(port, name, pattern, matches, fd); }) {}

    bool started() const { return process_.started(); }
    void kill() const { process_.kill(); }

    // Waits for the process (killing it after `limit`) and reads its report.
    GuestReport finish(std::chrono::seconds limit) {
        GuestReport report;
        report.exitStatus = process_.wait(limit);
        const std::string text = process_.readAll();
        std::istringstream in(text);
        std::string word;
        while (in >> word) {
            if (word == "match") {
                report.ends.emplace_back();
                report.winnerSeats.push_back(-1);
            } else if (word == "end" && !report.ends.empty()) {
                RoundEndLog::End end;
                in >> end.round >> end.steps >> end.hash;
                report.ends.back().push_back(end);
            } else if (word == "winner" && !report.winnerSeats.empty()) {
                in >> report.winnerSeats.back();
            } else if (word == "steps") {
                in >> report.steps;
            } else if (word == "traffic") {
                in >> report.traffic.sentBytes >> report.traffic.receivedBytes;
            } else if (word == "gone") {
                std::getline(in, report.goneReason);
            }
        }
        return report;
    }

private:
    ChildProcess process_;
};

}  // namespace zeltrix::net::testing
