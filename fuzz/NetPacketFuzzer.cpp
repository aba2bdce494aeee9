// Feeds arbitrary bytes to the network packet reader, as they come off the wire and behind a
// header made to fit (so the fuzzer reaches every message's fields). Whatever decodes must
// keep within the protocol's limits and survive a round trip; whatever does not must say why
// in one line.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "net/PacketCodec.h"

namespace {

// Aborts instead of returning, since the fuzzing engine takes a crash as a finding and keeps the
// input behind it; the text on stderr tells which check gave way.
[[noreturn]] void failed(const char* what) {
    std::fprintf(stderr, "net packet fuzzer: %s\n", what);
    std::abort();
}

void checkMatch(std::uint32_t match) {
    if (match >= zeltrix::net::kMaxMatches) {
        failed("a match number past the last");
    }
}

// Visitor for std::visit with one overload for each message type that has limits here. The
// template at the end accepts the other types without a check, so a new message type compiles
// unnoticed until it gets its own overload.
struct Limits {
    void operator()(const zeltrix::net::Hello& hello) const {
        if (hello.names.empty() || hello.names.size() > 4) {
            failed("a hello without one to four players");
        }
    }
    void operator()(const zeltrix::net::Frames& frames) const {
        checkMatch(frames.match);
        // firstStep + size is the step just after the run, so a run may end exactly at
        // kMaxRoundSteps: ten steps may start at kMaxRoundSteps - 10 but no later.
        if (frames.steps.empty() || frames.steps.size() > zeltrix::net::kMaxFramesPerPacket ||
            frames.firstStep + frames.steps.size() > zeltrix::net::kMaxRoundSteps) {
            failed("frames out of their bounds");
        }
        // One step byte holds the directions of all four seats.
        for (std::uint8_t step : frames.steps) {
            for (int seat = 0; seat < 4; ++seat) {
                if (zeltrix::net::seatDirection(step, seat) > zeltrix::DIRECTION_RIGHT) {
                    failed("a frame with unknown steering");
                }
            }
        }
    }
    void operator()(const zeltrix::net::Steering& steering) const {
        checkMatch(steering.match);
        // One bit per seat: seats 0 and 2 make it 5, and a second 2 then finds its bit set. The
        // range test below comes first so that the shift stays within the width of unsigned.
        unsigned seen = 0;
        for (const auto& seat : steering.seats) {
            if (seat.seat > 3 || seat.direction > zeltrix::DIRECTION_RIGHT ||
                (seen & (1u << seat.seat)) != 0) {
                failed("steering of a seat out of range, twice, or unknown");
            }
            seen |= 1u << seat.seat;
        }
    }
    void operator()(const zeltrix::net::MatchStart& start) const {
        checkMatch(start.match);
        if (start.origin.playerCount() < 2 || !start.origin.rounds.empty()) {
            failed("a start without two players, or with rounds");
        }
    }
    void operator()(const zeltrix::net::RoundEnd& end) const { checkMatch(end.match); }
    void operator()(const zeltrix::net::BackToLobby& back) const { checkMatch(back.match); }
    template <typename Other>
    void operator()(const Other&) const {}
};

void check(std::string_view bytes) {
    const zeltrix::net::PacketCodec::Decoded decoded = zeltrix::net::PacketCodec::decode(bytes);
    // Equal sides mean a broken answer: true on both is a message with an error text, false on
    // both is neither.
    if (decoded.message.has_value() == !decoded.error.empty()) {
        failed("a message and an error, or neither");
    }
    if (!decoded.message) {
        if (decoded.error.find('\n') != std::string::npos) {
            failed("an error of more than one line");
        }
        return;
    }
    std::visit(Limits{}, *decoded.message);
    // Messages are compared, not bytes, so an input may decode from a form that encode() would not
    // write itself.
    const zeltrix::net::PacketCodec::Decoded again =
        zeltrix::net::PacketCodec::decode(zeltrix::net::PacketCodec::encode(*decoded.message));
    if (!again.message || !(*again.message == *decoded.message)) {
        failed("a decoded packet does not survive encoding");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    // The seeds are whole packets; their first byte past the header picks the message type.
    if (size > 3) {
        std::string fitted{static_cast<char>(zeltrix::net::kMagic),
                           static_cast<char>(zeltrix::net::kProtocolVersion)};
        fitted.append(bytes.substr(3));
        check(fitted);
    }
    return 0;
}
