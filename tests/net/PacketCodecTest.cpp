/*
 * Checks the wire codec from both sides: messages built here must survive encode and decode
 * unchanged, while cut, lengthened or hand-made faulty packets must come back without a message. A
 * decode result holds either the message or a fault with its error text, so the tests look at the
 * message before they read it. Sample messages feed the round trip and the truncation test, and
 * raw packets built on a common header feed the table of faults. The last two tests tie stored
 * seed files and fitted player names to what the decoder accepts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "net/PacketCodec.h"
#include "replay/BuildIdentity.h"

namespace zeltrix::net {
namespace {

// A start the decoder accepts, with three of the four seats played. The refusal cases copy it and
// spoil one thing each, so it must stay valid or they would fail for another reason.
MatchRecord startOfFour() {
    MatchRecord start;
    start.build = BuildIdentity::current();
    start.seed = 0xfeedbeefu;
    start.stripIndex = 1;
    start.seats = {PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN, PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_NONE};
    start.pointsForVictory = 12;
    start.powerUps = {POWER_UP_SPEED_UP, POWER_UP_CHANGE_CONTROLS};
    return start;
}

std::vector<Message> everyKind() {
    LobbyState lobby;
    // The guest number has to agree with the holder: the CPU seat keeps 0 because the decoder
    // refuses one that names a guest.
    lobby.seats[0] = LobbySeat{SeatHolder::HostPlayer, 0, "anna"};
    lobby.seats[1] = LobbySeat{SeatHolder::Guest, 2, "ben"};
    lobby.seats[2] = LobbySeat{SeatHolder::HardCpu, 0, ""};
    // Four seats share this byte, two bits each. Every call returns the byte with one more seat
    // set, so its result has to go into the next call.
    std::uint8_t allRight = 0;
    for (int seat = 0; seat < 4; ++seat) {
        allRight = withSeatDirection(allRight, seat, DIRECTION_RIGHT);
    }
    // Many values sit on the last one allowed: a 16-byte name (17 is refused), four players, the
    // last match, and 64 steps that begin at kMaxRoundSteps - 64 and so end exactly on the limit.
    // The password holds a zero byte, which is lost if any code treats it as a C string.
    return {
        Hello{"build 1", std::string("p\0w", 3), {"ben", "cleo", "d", "0123456789abcdef"}},
        Welcome{3, "host"},
        lobby,
        MatchStart{0, startOfFour()},
        MatchStart{kMaxMatches - 1, startOfFour()},
        Frames{kMaxMatches - 1, kMaxRounds - 1, kMaxRoundSteps - 64, 0x0f,
               std::vector<std::uint8_t>(64, allRight)},
        Frames{0, 0, 0, 0x04, {0x00, 0x24}},
        Steering{3, 7, 1234, {{3, DIRECTION_LEFT}, {0, DIRECTION_RIGHT}}},
        Steering{0, 0, 0, {}},
        RoundEnd{200, 4095, 1, 0xffffffffffffffffull},
        Ping{},
        Countdown{17},
        BackToLobby{0},
        BackToLobby{kMaxMatches - 1},
    };
}

TEST(PacketCodecTest, EveryMessageComesBackAsItWent) {
    for (const Message& message : everyKind()) {
        const std::string bytes = PacketCodec::encode(message);
        // A larger packet would be refused by the decoder for its size alone.
        ASSERT_LE(bytes.size(), kMaxPacketBytes);
        const PacketCodec::Decoded decoded = PacketCodec::decode(bytes);
        // Must be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(decoded.message.has_value()) << decoded.error << " for type " << message.index();
        EXPECT_EQ(*decoded.message, message);
    }
}

TEST(PacketCodecTest, EveryTruncationAndEveryAppendedByteIsRefused) {
    for (const Message& message : everyKind()) {
        const std::string bytes = PacketCodec::encode(message);
        // Starts at 0, so the empty packet and a cut header are covered too, and stops one byte
        // short of the whole packet.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_FALSE(PacketCodec::decode(bytes.substr(0, length)).message)
                << "type " << message.index() << " cut to " << length;
        }
        // A message has to end exactly where its packet ends, so even one spare zero byte is a
        // fault.
        const PacketCodec::Decoded longer = PacketCodec::decode(bytes + '\0');
        EXPECT_FALSE(longer.message) << "type " << message.index();
        EXPECT_EQ(longer.fault, DisconnectReason::BadPacket);
    }
}

// The bytes after the 3-byte header of a packet of `type`.
std::string packet(std::uint8_t type, const std::string& body) {
    // The braces make a string of exactly three chars: magic, version, type. The casts are needed
    // because braces forbid narrowing.
    return std::string{static_cast<char>(kMagic), static_cast<char>(kProtocolVersion),
                       static_cast<char>(type)} +
           body;
}

TEST(PacketCodecTest, FieldsOutOfRangeAreRefusedNamingTheFault) {
    // Seven bits a byte, lowest first: 0x80 and 0x80 add nothing but continue, then 4 << 14 =
    // 65536. The explicit lengths here and below keep zero bytes that would otherwise end the
    // literal.
    const std::string kMatchPastTheLast("\x80\x80\x04", 3);  // kMaxMatches as a varint
    // Each seat takes three bytes: holder, guest, name length. All four are filled in so that the
    // mismatch is the only thing wrong.
    std::string lobbyGuestMismatch;
    for (int seat = 0; seat < 4; ++seat) {
        lobbyGuestMismatch += std::string("\x02\x01\x00", 3);  // an easy CPU that names a guest
    }
    const MatchRecord start = startOfFour();
    // This record and the next go through encode, which writes them as they are; it is decode that
    // must refuse them.
    MatchRecord lonely = start;
    lonely.seats = {PLAYER_TYPE_HUMAN, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE};
    MatchRecord finished = start;
    finished.finished = true;
    // Bodies are written by hand in wire order. Frames, for example, hold match, round, first
    // step, replaced seats, step count, then a byte a step: bf 97 0d is 63 + 23 * 128 + 13 * 16384
    // = 215999, and two steps from there pass the 216000 of an hour at 60 a second. In steering,
    // the seat is in the low two bits and the direction above, so 01 and 05 both name seat 1.
    const struct {
        const char* what;
        std::string bytes;
        DisconnectReason fault;
        // A part of the expected text, not the whole of it.
        std::string error;
    } cases[] = {
        {"oversized", packet(8, std::string(kMaxPacketBytes, 'x')), DisconnectReason::BadPacket, "more than"},
        {"no magic", std::string("\x5b\x01\x08", 3), DisconnectReason::BadPacket, "not a Zeltrix packet"},
        {"the version before", std::string("\x5a\x01\x08", 3), DisconnectReason::WrongVersion,
         "protocol version 1"},
        {"a later version", std::string("\x5a\x03\x08", 3), DisconnectReason::WrongVersion,
         "protocol version 3"},
        {"unknown type", packet(11, ""), DisconnectReason::BadPacket, "unknown message type 11"},
        {"type 0", packet(0, ""), DisconnectReason::BadPacket, "unknown message type 0"},
        {"hello with no player", packet(1, std::string("\x00\x00\x00", 3)), DisconnectReason::BadPacket,
         "no players"},
        {"hello with five players", packet(1, std::string("\x00\x00\x05", 3)), DisconnectReason::BadPacket,
         "number of players"},
        {"empty name", packet(1, std::string("\x00\x00\x01\x00", 4)), DisconnectReason::BadPacket,
         "empty name"},
        {"name too long", packet(1, std::string("\x00\x00\x01\x11", 4) + std::string(17, 'a')),
         DisconnectReason::BadPacket, "name length"},
        {"name with a control byte",
         packet(1, std::string("\x00\x00\x01\x02"
                               "a\n",
                               6)),
         DisconnectReason::BadPacket, "not printable"},
        {"password too long", packet(1, std::string("\x00\x41", 2) + std::string(65, 'p')),
         DisconnectReason::BadPacket, "password length"},
        {"guest 0 welcomed", packet(2, std::string("\x00\x00", 2)), DisconnectReason::BadPacket, "guest 0"},
        {"guest 4 welcomed", packet(2, std::string("\x04\x00", 2)), DisconnectReason::BadPacket,
         "guest out of range"},
        {"seat holder 5", packet(3, std::string("\x05\x00\x00", 3)), DisconnectReason::BadPacket,
         "seat holder"},
        {"a CPU seat naming a guest", packet(3, lobbyGuestMismatch), DisconnectReason::BadPacket,
         "no guest holds"},
        {"a start of one player", PacketCodec::encode(MatchStart{0, lonely}), DisconnectReason::BadPacket,
         "fewer than two"},
        {"a start already finished", PacketCodec::encode(MatchStart{0, finished}),
         DisconnectReason::BadPacket, "starts finished"},
        {"a start of match 65536", packet(4, kMatchPastTheLast), DisconnectReason::BadPacket,
         "match out of range"},
        {"frames of no step", packet(5, std::string("\x00\x00\x00\x00\x00", 5)), DisconnectReason::BadPacket,
         "steps out of range"},
        {"frames of 65 steps", packet(5, std::string("\x00\x00\x00\x00\x41", 5) + std::string(65, '\0')),
         DisconnectReason::BadPacket, "number of steps"},
        {"frames past an hour", packet(5, std::string("\x00\x00\xbf\x97\x0d\x00\x02\x00\x00", 9)),
         DisconnectReason::BadPacket, "steps out of range"},
        {"frames of round 4096", packet(5, std::string("\x00\x80\x20\x00\x00\x01\x00", 7)),
         DisconnectReason::BadPacket, "round out of range"},
        {"frames of match 65536", packet(5, kMatchPastTheLast + std::string("\x00\x00\x00\x01\x00", 5)),
         DisconnectReason::BadPacket, "match out of range"},
        {"a fifth seat replaced", packet(5, std::string("\x00\x00\x00\x10\x01\x00", 6)),
         DisconnectReason::BadPacket, "replaced seats"},
        {"steering 3 in a frame", packet(5, std::string("\x00\x00\x00\x00\x01\x30", 6)),
         DisconnectReason::BadPacket, "unknown steering"},
        {"a varint that never ends", packet(5, std::string(6, '\xff')), DisconnectReason::BadPacket,
         "is not a number"},
        {"steering of five seats", packet(6, std::string("\x00\x00\x00\x05", 4)), DisconnectReason::BadPacket,
         "number of seats"},
        {"a seat twice", packet(6, std::string("\x00\x00\x00\x02\x01\x05", 6)), DisconnectReason::BadPacket,
         "a seat twice"},
        {"direction KEEP", packet(6, std::string("\x00\x00\x00\x01\x0c", 5)), DisconnectReason::BadPacket,
         "seat steering"},
        {"steering of match 65536", packet(6, kMatchPastTheLast + std::string("\x00\x00\x00", 3)),
         DisconnectReason::BadPacket, "match out of range"},
        {"a round of no step", packet(7, std::string("\x00\x00\x00", 3) + std::string(8, '\0')),
         DisconnectReason::BadPacket, "round length"},
        {"a round end of match 65536",
         packet(7, kMatchPastTheLast + std::string("\x00\x01", 2) + std::string(8, '\0')),
         DisconnectReason::BadPacket, "match out of range"},
        {"a ping with a body", packet(8, "x"), DisconnectReason::BadPacket, "bytes after the message"},
        {"back to the lobby of no match", packet(10, ""), DisconnectReason::BadPacket, "runs past the end"},
        {"back to the lobby of match 65536", packet(10, kMatchPastTheLast), DisconnectReason::BadPacket,
         "match out of range"},
    };
    for (const auto& c : cases) {
        const PacketCodec::Decoded decoded = PacketCodec::decode(c.bytes);
        EXPECT_FALSE(decoded.message) << c.what;
        EXPECT_EQ(decoded.fault, c.fault) << c.what;
        // Most cases share BadPacket, so only the text shows that the intended check refused the
        // packet and not an earlier one.
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.what << ": " << decoded.error;
    }
}

// The fuzzer starts from these: stale ones (another version) would leave whole messages unreached.
TEST(PacketCodecTest, TheFuzzSeedsAreOnePacketOfEveryMessageOfThisVersion) {
    std::set<std::size_t> kinds;
    // Every entry of the directory has to decode, so nothing but packets can be kept there.
    for (const auto& entry : std::filesystem::directory_iterator(ZELTRIX_NET_PACKET_SEEDS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Stream buffer iterators read raw bytes; formatted reading would skip those that look
        // like white space.
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const PacketCodec::Decoded decoded = PacketCodec::decode(bytes);
        ASSERT_TRUE(decoded.message.has_value()) << entry.path() << ": " << decoded.error;
        kinds.insert(decoded.message->index());
    }
    // Two seeds of one kind count once. A kind newly added to Message fails here until it has a
    // seed.
    EXPECT_EQ(kinds.size(), std::variant_size_v<Message>);
}

// An empty name becomes the fallback, each byte that is not printable ASCII becomes a question
// mark (so a two-byte letter gives two), and the rest is cut to 16 bytes.
TEST(PacketCodecTest, NamesAreFittedToWhatTheWireCarries) {
    const struct {
        std::string name;
        std::string fitted;
    } cases[] = {
        {"ann", "ann"},
        {"", "guest"},
        {"tab	here", "tab?here"},
        {"\xc3\xa9mile", "??mile"},
        {"a name of twenty chars", "a name of twenty"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitName(c.name, "guest"), c.fitted) << c.name;
        // Whatever fitName returns must also pass the decoder's own name checks, so the two have
        // to change together.
        EXPECT_TRUE(
            PacketCodec::decode(PacketCodec::encode(Hello{"b", "", {fitName(c.name, "guest")}})).message);
    }
}

}  // namespace
}  // namespace zeltrix::net
