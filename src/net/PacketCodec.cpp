/*
 * Turns message structs into packet bytes and back. A packet is three header bytes (magic,
 * protocol version, type) and then the message body. encode visits the variant, takes the type
 * byte from typeOf and picks the write overload for the body; decode checks the header and
 * switches to decodeAs, which runs the matching read. Body fields carry no labels, so each write
 * and its read must keep the same fields in the same order. Steering is packed as two bits per
 * seat, which the frame helpers near the end also rely on.
 */
#include "net/PacketCodec.h"

#include <type_traits>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"
#include "replay/MatchRecordCodec.h"

namespace zeltrix::net {

namespace {

// These values travel as the third header byte, so renumbering one makes peers of the same
// protocol version misread each other.
enum class Type : std::uint8_t {
    Hello = 1,
    Welcome = 2,
    LobbyState = 3,
    MatchStart = 4,
    Frames = 5,
    Steering = 6,
    RoundEnd = 7,
    Ping = 8,
    Countdown = 9,
    BackToLobby = 10,
};

// decode indexes bytes 0 to 2 only after checking this length.
constexpr std::size_t kHeaderBytes = 3;
// Has to stay within 255, because writeText puts the length in a single byte.
constexpr std::size_t kMaxBuildBytes = 200;

template <typename T>
constexpr Type typeOf() {
    if constexpr (std::is_same_v<T, Hello>) {
        return Type::Hello;
    } else if constexpr (std::is_same_v<T, Welcome>) {
        return Type::Welcome;
    } else if constexpr (std::is_same_v<T, LobbyState>) {
        return Type::LobbyState;
    } else if constexpr (std::is_same_v<T, MatchStart>) {
        return Type::MatchStart;
    } else if constexpr (std::is_same_v<T, Frames>) {
        return Type::Frames;
    } else if constexpr (std::is_same_v<T, Steering>) {
        return Type::Steering;
    } else if constexpr (std::is_same_v<T, RoundEnd>) {
        return Type::RoundEnd;
    } else if constexpr (std::is_same_v<T, Ping>) {
        return Type::Ping;
    } else if constexpr (std::is_same_v<T, Countdown>) {
        return Type::Countdown;
    } else {
        // A message type added to the variant without its own branch stops the build here instead
        // of being sent as BackToLobby.
        static_assert(std::is_same_v<T, BackToLobby>);
        return Type::BackToLobby;
    }
}

// Text beyond max is cut, not refused, so a reader using the same max accepts the length. The cut
// counts bytes, not characters.
void writeText(ByteWriter& out, const std::string& text, std::size_t max) {
    const std::string_view kept = std::string_view(text).substr(0, max);
    out.byte(static_cast<std::uint32_t>(kept.size()));
    out.text(kept);
}

bool readText(ByteReader& in, std::string& text, std::size_t max, const char* what) {
    std::uint32_t length = 0;
    // The length is checked against max first; if that fails, no text is read.
    return in.byteIn(length, static_cast<std::uint32_t>(max), what) && in.text(text, length);
}

bool readMatch(ByteReader& in, std::uint32_t& match) {
    return in.varint(match, 0, kMaxMatches - 1, "match");
}

// Only the names in Hello must be non-empty; the host name and the seat names may be empty.
bool readName(ByteReader& in, std::string& name, bool allowEmpty) {
    if (!readText(in, name, kMaxNameBytes, "name length")) {
        return false;
    }
    if (name.empty() && !allowEmpty) {
        return in.fail("corrupt: empty name");
    }
    for (char c : name) {
        // Bytes of 0x80 and up are refused whether char is signed or not: as negative values they
        // fall below 0x20, as positive ones they exceed 0x7e.
        if (c < 0x20 || c > 0x7e) {
            return in.fail("corrupt: name not printable");
        }
    }
    return true;
}

void write(ByteWriter& out, const Hello& hello) {
    writeText(out, hello.build, kMaxBuildBytes);
    writeText(out, hello.password, kMaxPasswordBytes);
    // The count is written as it stands, so the sender must supply between 1 and Lobby::kSeats
    // names for read to accept the message.
    out.byte(static_cast<std::uint32_t>(hello.names.size()));
    for (const std::string& name : hello.names) {
        writeText(out, name, kMaxNameBytes);
    }
}

bool read(ByteReader& in, Hello& hello) {
    std::uint32_t count = 0;
    if (!readText(in, hello.build, kMaxBuildBytes, "build length") ||
        !readText(in, hello.password, kMaxPasswordBytes, "password length") ||
        !in.byteIn(count, Lobby::kSeats, "number of players")) {
        return false;
    }
    if (count == 0) {
        return in.fail("corrupt: no players");
    }
    // count is already capped at Lobby::kSeats, so a packet can't force a large allocation here.
    hello.names.resize(count);
    for (std::string& name : hello.names) {
        if (!readName(in, name, false)) {
            return false;
        }
    }
    return true;
}

void write(ByteWriter& out, const Welcome& welcome) {
    out.byte(welcome.guest);
    writeText(out, welcome.hostName, kMaxNameBytes);
}

bool read(ByteReader& in, Welcome& welcome) {
    std::uint32_t guest = 0;
    if (!in.byteIn(guest, Lobby::kMaxGuests, "guest")) {
        return false;
    }
    // Guests are numbered from 1. In LobbyState a 0 marks a seat that no guest holds, so it can't
    // name a real guest.
    if (guest == 0) {
        return in.fail("corrupt: guest 0");
    }
    welcome.guest = static_cast<std::uint8_t>(guest);
    return readName(in, welcome.hostName, true);
}

// No seat count is written. The reader fills the seats its own struct has, so both ends must agree
// on how many there are.
void write(ByteWriter& out, const LobbyState& lobby) {
    for (const LobbySeat& seat : lobby.seats) {
        out.byte(static_cast<std::uint32_t>(seat.holder));
        out.byte(static_cast<std::uint32_t>(seat.guest));
        writeText(out, seat.name, kMaxNameBytes);
    }
}

bool read(ByteReader& in, LobbyState& lobby) {
    for (LobbySeat& seat : lobby.seats) {
        std::uint32_t holder = 0;
        std::uint32_t guest = 0;
        // SeatHolder::Guest serves as the upper bound, so a holder added with a higher value is
        // refused until this limit moves too.
        if (!in.byteIn(holder, static_cast<std::uint32_t>(SeatHolder::Guest), "seat holder") ||
            !in.byteIn(guest, Lobby::kMaxGuests, "guest") || !readName(in, seat.name, true)) {
            return false;
        }
        seat.holder = static_cast<SeatHolder>(holder);
        seat.guest = static_cast<int>(guest);
        // Holder and guest number must agree: a seat held by a guest needs a number from 1, any
        // other seat needs 0. A Guest seat with 0 is refused, and so is a different holder with 2.
        if ((seat.holder == SeatHolder::Guest) != (guest != 0)) {
            return in.fail("corrupt: guest of a seat no guest holds");
        }
    }
    return true;
}

void write(ByteWriter& out, const MatchStart& start) {
    out.varint(start.match);
    MatchRecordCodec::encodeStart(out, start.origin);
}

bool read(ByteReader& in, MatchStart& start) {
    if (!readMatch(in, start.match) || !MatchRecordCodec::decodeStart(in, start.origin)) {
        return false;
    }
    // The origin can be a well-formed record and still be refused, since a match that starts must
    // have play left in it.
    return !start.origin.finished || in.fail("corrupt: a match that starts finished");
}

void write(ByteWriter& out, const Frames& frames) {
    out.varint(frames.match);
    out.varint(frames.round);
    out.varint(frames.firstStep);
    out.byte(frames.replacedAtEnd);
    // The count takes one byte, as does each step, which packs the directions of the seats two
    // bits apiece.
    out.byte(static_cast<std::uint32_t>(frames.steps.size()));
    for (std::uint8_t step : frames.steps) {
        out.byte(step);
    }
}

bool read(ByteReader& in, Frames& frames) {
    std::uint32_t count = 0;
    std::uint32_t replaced = 0;
    // replacedAtEnd is a bit mask with one bit per seat: with four seats the limit is 15, and a
    // value of 5 means seats 0 and 2.
    if (!readMatch(in, frames.match) || !in.varint(frames.round, 0, kMaxRounds - 1, "round") ||
        !in.varint(frames.firstStep, 0, kMaxRoundSteps - 1, "step") ||
        !in.byteIn(replaced, (1u << Lobby::kSeats) - 1, "replaced seats") ||
        !in.byteIn(count, kMaxFramesPerPacket, "number of steps")) {
        return false;
    }
    frames.replacedAtEnd = static_cast<std::uint8_t>(replaced);
    // firstStep is an index and count a length, so their sum may equal kMaxRoundSteps but not pass
    // it. Starting at the last index, kMaxRoundSteps - 1, only one step fits. A packet with no
    // steps is refused.
    if (count == 0 || frames.firstStep + count > kMaxRoundSteps) {
        return in.fail("corrupt: steps out of range");
    }
    frames.steps.resize(count);
    for (std::uint8_t& step : frames.steps) {
        std::uint32_t value = 0;
        if (!in.byteIn(value, 0xff, "steering")) {
            return false;
        }
        step = static_cast<std::uint8_t>(value);
        // Two bits can hold 3, which is no valid direction. 0x24 gives seats 0 to 3 the values 0,
        // 1, 2, 0 and passes; 0x1b gives seat 0 the value 3 and is refused. This check lets
        // seatDirection cast the bits later without a test of its own.
        for (int seat = 0; seat < Lobby::kSeats; ++seat) {
            if (((value >> (2 * seat)) & 3u) == 3u) {
                return in.fail("corrupt: unknown steering");
            }
        }
    }
    return true;
}

void write(ByteWriter& out, const Steering& steering) {
    out.varint(steering.match);
    out.varint(steering.round);
    out.varint(steering.nextStep);
    out.byte(static_cast<std::uint32_t>(steering.seats.size()));
    for (const Steering::Seat& seat : steering.seats) {
        // The seat takes the low two bits and the direction the bits above: seat 2 with direction
        // value 1 becomes 1 << 2 | 2, which is 6.
        out.byte(static_cast<std::uint32_t>(seat.seat) | static_cast<std::uint32_t>(seat.direction) << 2);
    }
}

// Unlike Frames, the list may be empty, and nextStep may equal kMaxRoundSteps, which is the next
// step once the last one has been played.
bool read(ByteReader& in, Steering& steering) {
    std::uint32_t count = 0;
    if (!readMatch(in, steering.match) || !in.varint(steering.round, 0, kMaxRounds - 1, "round") ||
        !in.varint(steering.nextStep, 0, kMaxRoundSteps, "step") ||
        !in.byteIn(count, Lobby::kSeats, "number of seats")) {
        return false;
    }
    unsigned seen = 0;
    steering.seats.resize(count);
    for (Steering::Seat& seat : steering.seats) {
        std::uint32_t value = 0;
        // The limit is the highest direction combined with seat 3, so any value that passes yields
        // a direction of at most DIRECTION_RIGHT after the shift.
        if (!in.byteIn(value, DIRECTION_RIGHT << 2 | 3u, "seat steering")) {
            return false;
        }
        seat.seat = static_cast<std::uint8_t>(value & 3u);
        seat.direction = static_cast<Direction>(value >> 2);
        // seen holds one bit per seat already read. If seat 2 comes twice, the first sets bit 2
        // and the second finds it set.
        if ((seen & (1u << seat.seat)) != 0) {
            return in.fail("corrupt: a seat twice");
        }
        seen |= 1u << seat.seat;
    }
    return true;
}

void write(ByteWriter& out, const RoundEnd& end) {
    out.varint(end.match);
    out.varint(end.round);
    out.varint(end.steps);
    out.fixed(end.hash, 8);
}

// A round has at least one step, so a length of 0 is refused. The hash is taken as read, with no
// range check here.
bool read(ByteReader& in, RoundEnd& end) {
    return readMatch(in, end.match) && in.varint(end.round, 0, kMaxRounds - 1, "round") &&
           in.varint(end.steps, 1, kMaxRoundSteps, "round length") && in.fixed(end.hash, 8);
}

void write(ByteWriter& out, const Countdown& countdown) {
    out.varint(countdown.round);
}

bool read(ByteReader& in, Countdown& countdown) {
    return in.varint(countdown.round, 0, kMaxRounds - 1, "round");
}

void write(ByteWriter& out, const BackToLobby& back) {
    out.varint(back.match);
}

bool read(ByteReader& in, BackToLobby& back) {
    return readMatch(in, back.match);
}

// Ping has no body, yet encode and decodeAs need a write and a read for it. Bytes that follow its
// header are still refused by decodeAs.
void write(ByteWriter&, const Ping&) {}
bool read(ByteReader&, Ping&) {
    return true;
}

// Runs the read overload for T and fills in message only when the reader has no error. The result
// depends on in.ok(), not on what read returned, so a read that gives up must record its failure
// in the reader; otherwise a half-filled message would pass as good. The fault keeps its default,
// BadPacket.
template <typename T>
PacketCodec::Decoded decodeAs(ByteReader& in) {
    PacketCodec::Decoded decoded;
    T message;
    if (read(in, message) && in.remaining() != 0) {
        in.fail("corrupt: bytes after the message");
    }
    if (!in.ok()) {
        decoded.error = in.error();
        return decoded;
    }
    decoded.message = std::move(message);
    return decoded;
}

}  // namespace

std::string fitName(std::string_view name, std::string_view fallback) {
    std::string fitted(name.substr(0, kMaxNameBytes));
    for (char& c : fitted) {
        if (c < 0x20 || c > 0x7e) {
            c = '?';
        }
    }
    return fitted.empty() ? std::string(fallback.substr(0, kMaxNameBytes)) : fitted;
}

// For frame 0x24 and seat 2 the shift is 4, which leaves 2. seat must be 0 to 3, as a frame has
// only eight bits.
Direction seatDirection(std::uint8_t frame, int seat) {
    return static_cast<Direction>((frame >> (2 * seat)) & 3u);
}

// Clears the seat's two bits before setting them, so the other seats keep theirs. Frame 0x24 with
// seat 1 set to direction value 2 becomes 0x20 after clearing and 0x28 in the end.
std::uint8_t withSeatDirection(std::uint8_t frame, int seat, Direction direction) {
    const auto shift = static_cast<unsigned>(2 * seat);
    return static_cast<std::uint8_t>((frame & ~(3u << shift)) | (static_cast<unsigned>(direction) & 3u)
                                                                    << shift);
}

// Values go out as given, apart from texts cut to their limits; ranges and the packet size are
// checked in decode.
std::string PacketCodec::encode(const Message& message) {
    ByteWriter out;
    out.byte(kMagic);
    out.byte(kProtocolVersion);
    std::visit(
        [&out](const auto& body) {
            out.byte(static_cast<std::uint32_t>(typeOf<std::decay_t<decltype(body)>>()));
            write(out, body);
        },
        message);
    return std::move(out.bytes());
}

PacketCodec::Decoded PacketCodec::decode(std::string_view bytes) {
    Decoded fault;
    // The size is tested before any content is looked at, so an oversized packet costs no parsing.
    if (bytes.size() > kMaxPacketBytes) {
        fault.error = "packet of " + std::to_string(bytes.size()) + " bytes, more than " +
                      std::to_string(kMaxPacketBytes);
        return fault;
    }
    if (bytes.size() < kHeaderBytes || static_cast<std::uint8_t>(bytes[0]) != kMagic) {
        fault.error = "not a Zeltrix packet";
        return fault;
    }
    // The version is compared before the type and body, since another version may number or lay
    // them out differently. The peer then gets WrongVersion and not a misleading complaint about
    // the body.
    if (static_cast<std::uint8_t>(bytes[1]) != kProtocolVersion) {
        fault.fault = DisconnectReason::WrongVersion;
        fault.error = "protocol version " + std::to_string(static_cast<std::uint8_t>(bytes[1]));
        return fault;
    }
    // The reader starts after the header, so its remaining() counts body bytes only.
    ByteReader in(bytes.substr(kHeaderBytes));
    // Type has a fixed underlying type, so casting an unlisted byte is well defined; it matches no
    // case and reaches the error below.
    switch (static_cast<Type>(bytes[2])) {
        case Type::Hello:
            return decodeAs<Hello>(in);
        case Type::Welcome:
            return decodeAs<Welcome>(in);
        case Type::LobbyState:
            return decodeAs<LobbyState>(in);
        case Type::MatchStart:
            return decodeAs<MatchStart>(in);
        case Type::Frames:
            return decodeAs<Frames>(in);
        case Type::Steering:
            return decodeAs<Steering>(in);
        case Type::RoundEnd:
            return decodeAs<RoundEnd>(in);
        case Type::Ping:
            return decodeAs<Ping>(in);
        case Type::Countdown:
            return decodeAs<Countdown>(in);
        case Type::BackToLobby:
            return decodeAs<BackToLobby>(in);
    }
    fault.error = "unknown message type " + std::to_string(static_cast<std::uint8_t>(bytes[2]));
    return fault;
}

}  // namespace zeltrix::net
