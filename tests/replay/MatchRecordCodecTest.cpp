/*
 * Encodes match records to bytes, decodes them again and checks that the record comes back or that
 * decode() refuses with the right message. Damage is done at two levels: to the bytes after
 * encoding, where length and checksum are at stake, and to the record before encoding, where the
 * bytes are well formed and the values are wrong. A refusal shows as an empty record together with
 * an error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "replay/MatchRecordCodec.h"
#include "replay/ReplayTestSupport.h"

namespace zeltrix {
namespace {

using testing::smallRecord;

TEST(MatchRecordCodecTest, EveryFieldComesBackAsWritten) {
    MatchRecord unfinished = smallRecord();
    unfinished.finished = false;
    unfinished.powerUps.clear();
    unfinished.build = std::string(300, 'b');  // kept to its first 200 bytes
    for (const MatchRecord& record : {smallRecord(), unfinished}) {
        const MatchRecordCodec::Decoded decoded = MatchRecordCodec::decode(MatchRecordCodec::encode(record));
        ASSERT_TRUE(decoded.record) << decoded.error;
        MatchRecord expected = record;
        // A build text within 200 bytes passes through substr unchanged, while the 300 letters of
        // the unfinished record shrink to 200, so one expectation serves both records.
        expected.build = expected.build.substr(0, 200);
        EXPECT_EQ(*decoded.record, expected);
    }
}

TEST(MatchRecordCodecTest, EveryCutAndEveryFlippedByteIsRefused) {
    const std::string bytes = MatchRecordCodec::encode(smallRecord());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const MatchRecordCodec::Decoded decoded = MatchRecordCodec::decode(bytes.substr(0, length));
        EXPECT_FALSE(decoded.record) << "cut to " << length;
        // Shorter cuts must be refused too, but their message is left open. From ten bytes on it
        // has to begin with "cut short:", which is what rfind at position 0 returning 0 tests.
        if (length >= 10) {
            EXPECT_EQ(decoded.error.rfind("cut short:", 0), 0u) << decoded.error;
        }
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // Each value flips a single bit, the lowest or the highest of the byte, so even the
        // smallest damage at any position has to be noticed.
        for (unsigned char flip : {0x01, 0x80}) {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            const MatchRecordCodec::Decoded decoded = MatchRecordCodec::decode(damaged);
            EXPECT_FALSE(decoded.record) << "byte " << at << " flipped by " << int(flip);
            EXPECT_FALSE(decoded.error.empty());
        }
    }
    // One byte too many is refused as well, although all the bytes before it are intact.
    EXPECT_EQ(MatchRecordCodec::decode(bytes + "x").error, "corrupt: the length does not match the file");
}

TEST(MatchRecordCodecTest, AnotherFormatVersionIsNamed) {
    std::string bytes = MatchRecordCodec::encode(smallRecord());
    // The byte at index 4 carries the format version. Nothing else is adjusted to the change, so
    // the version has to be judged before the checksum, or the message would speak of corruption.
    bytes[4] = 2;
    EXPECT_EQ(MatchRecordCodec::decode(bytes).error, "record format version 2; this build reads version 1");
    EXPECT_EQ(MatchRecordCodec::decode("PK\x03\x04 a zip file").error, "not a Zeltrix match record");
    EXPECT_EQ(MatchRecordCodec::decode("").error, "not a Zeltrix match record");
}

// Checksummed, so only a writer could make these: the reader still judges every value.
TEST(MatchRecordCodecTest, WellSealedRecordsWithImpossibleContentAreRefused) {
    struct Case {
        const char* name;
        // Changes a valid record before it is encoded, so the checksum fits the spoiled content.
        std::function<void(MatchRecord&)> spoil;
        const char* error;
    };
    // The steering cases work on round 0 of smallRecord(), which lasts 300 steps: runs of 1 and
    // 298 make 299, one short, and a single run of 301 is one over.
    const std::vector<Case> cases = {
        {"runs short of the round", [](MatchRecord& r) { r.rounds[0].steering[1][1].steps = 298; },
         "corrupt: steering runs shorter than their round"},
        {"runs past the round", [](MatchRecord& r) { r.rounds[0].steering[2][0].steps = 301; },
         "corrupt: steering runs longer than their round"},
        {"a seat kind that does not exist",
         [](MatchRecord& r) { r.seats[1] = static_cast<CurveGamePlayerType>(7); },
         "corrupt: seat out of range"},
        {"one player",
         [](MatchRecord& r) {
             // The steering still holds three lists here, so the seats have to be judged before
             // the steering for this message to appear.
             r.seats = {PLAYER_TYPE_HUMAN, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE};
         },
         "corrupt: fewer than two players"},
        {"no points to win", [](MatchRecord& r) { r.pointsForVictory = 0; },
         "corrupt: points for victory out of range"},
        {"a design size of nothing", [](MatchRecord& r) { r.designHeight = 0.0f; },
         "corrupt: design height out of range"},
        {"a design size that is no number", [](MatchRecord& r) { r.designWidth = std::nanf(""); },
         "corrupt: design width out of range"},
        {"a strip that does not exist", [](MatchRecord& r) { r.stripIndex = 3; },
         "corrupt: power-up strip out of range"},
        {"power-ups twice",
         [](MatchRecord& r) {
             // Order by type is strict: a repeated type breaks it just as a descending pair would.
             r.powerUps = {POWER_UP_SPEED_UP, POWER_UP_SPEED_UP};
         },
         "corrupt: power-ups not in type order"},
        {"an unknown power-up", [](MatchRecord& r) { r.powerUps = {static_cast<PowerUpType>(6)}; },
         "corrupt: power-up out of range"},
        {"a round of no steps", [](MatchRecord& r) { r.rounds[1].steps = 0; },
         "corrupt: round length out of range"},
        {"no rounds", [](MatchRecord& r) { r.rounds.clear(); }, "corrupt: number of rounds out of range"},
        {"a player without steering", [](MatchRecord& r) { r.rounds[0].steering[0].clear(); },
         "corrupt: number of steering runs out of range"},
        {"unknown steering", [](MatchRecord& r) { r.rounds[0].steering[0][0].direction = DIRECTION_KEEP; },
         "corrupt: unknown steering"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one case's damage does not reach the next.
        MatchRecord record = smallRecord();
        c.spoil(record);
        const MatchRecordCodec::Decoded decoded = MatchRecordCodec::decode(MatchRecordCodec::encode(record));
        EXPECT_FALSE(decoded.record);
        EXPECT_EQ(decoded.error, c.error);
    }
}

}  // namespace
}  // namespace zeltrix
