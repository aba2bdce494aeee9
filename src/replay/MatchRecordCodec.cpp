/*
 * Converts a match record to one self-checking string and back. Encoding writes header, start and
 * rounds, then patches in the length and appends the checksum. Decoding settles magic, version,
 * length and checksum first and only then parses the fields, each through a ByteReader that keeps
 * the first error. Both directions list the same fields in the same order with no tags between
 * them, so a change on one side needs its twin on the other and a new format version. Steering is
 * stored as runs, each later one coded relative to the direction before it.
 */
#include "replay/MatchRecordCodec.h"

#include <algorithm>
#include <cstdint>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"

namespace zeltrix {

namespace {

constexpr std::string_view kMagic = "ZXRP";
// Magic, format version, length.
constexpr std::size_t kFixedHeader = 4 + 2 + 4;
constexpr std::size_t kChecksumBytes = 8;
// The build name's length is written as a single byte, so this must stay at or below 255.
constexpr std::size_t kMaxBuildLength = 200;
constexpr std::uint32_t kMaxPoints = 999;
constexpr std::uint32_t kMaxSetting = 20;
// An hour of one round; no match logic keeps a round going that long.
constexpr std::uint32_t kMaxRoundSteps = 60 * 60 * 60;
constexpr float kMaxDesignSize = 16384.0f;

// The multiplication wraps modulo 2^64 by design. The cast makes bytes of 0x80 and up hash alike
// whether char is signed or not, so a record reads the same on every platform.
std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

// After a run of `previous`, `which` (0 or 1) picks one of the two other directions in
// STRAIGHT, LEFT, RIGHT order.
Direction otherDirection(Direction previous, std::uint32_t which) {
    // Counts the directions that are not previous: after LEFT, 0 gives STRAIGHT and 1 gives RIGHT.
    // The return after the loop is reached only for a which above 1, and the callers here pass
    // just 0 or 1.
    int candidate = 0;
    for (int d = DIRECTION_STRAIGHT; d <= DIRECTION_RIGHT; ++d) {
        if (d == previous) {
            continue;
        }
        if (candidate++ == static_cast<int>(which)) {
            return static_cast<Direction>(d);
        }
    }
    return DIRECTION_STRAIGHT;
}

std::uint32_t whichOther(Direction previous, Direction next) {
    return otherDirection(previous, 0) == next ? 0u : 1u;
}

// Writes the number of runs, then one varint a run holding steps - 1 above the direction bits. The
// first run spends two bits on its direction, later ones a single bit: a later run of 5 steps is 4
// << 1 = 8, plus 0 or 1 for the pick. Every run needs at least one step, or the subtraction wraps,
// and neighbours must differ in direction, since one bit cannot say "the same".
void encodeRuns(ByteWriter& out, const std::vector<SteeringRun>& runs) {
    out.varint(static_cast<std::uint32_t>(runs.size()));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::uint32_t length = runs[i].steps - 1;
        if (i == 0) {
            out.varint(length << 2 | static_cast<std::uint32_t>(runs[i].direction));
        } else {
            out.varint(length << 1 | whichOther(runs[i - 1].direction, runs[i].direction));
        }
    }
}

bool decodeRuns(ByteReader& in, std::uint32_t roundSteps, std::vector<SteeringRun>& runs) {
    std::uint32_t count = 0;
    // Every run takes at least one byte.
    const auto maxRuns = static_cast<std::uint32_t>(std::min<std::size_t>(in.remaining(), roundSteps));
    // A run also lasts at least one step, hence the second bound. Checking the count here keeps
    // the reserve below from being driven by a made-up number.
    if (!in.varint(count, 1, maxRuns, "number of steering runs")) {
        return false;
    }
    runs.reserve(count);
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t code = 0;
        if (!in.varint(code, 0, 0xffffffffu, "steering run")) {
            return false;
        }
        SteeringRun run;
        if (i == 0) {
            if ((code & 3u) == 3u) {
                return in.fail("corrupt: unknown steering");
            }
            run.direction = static_cast<Direction>(code & 3u);
            // Undoes the shift and the minus one: code 17 gives (17 >> 2) + 1 = 5 steps, with
            // direction bits 1.
            run.steps = (code >> 2) + 1;
        } else {
            run.direction = otherDirection(runs.back().direction, code & 1u);
            run.steps = (code >> 1) + 1;
        }
        total += run.steps;
        if (total > roundSteps) {
            return in.fail("corrupt: steering runs longer than their round");
        }
        runs.push_back(run);
    }
    return total == roundSteps || in.fail("corrupt: steering runs shorter than their round");
}

// Reads what encodeStart writes after the build name. Power-ups are appended, so the record must
// come in with an empty list; leftovers would stay and upset the order check.
bool decodeStartFields(ByteReader& in, MatchRecord& record) {
    std::uint32_t value = 0;
    std::uint64_t seed = 0;
    if (!in.fixed(seed, 4)) {
        return false;
    }
    record.seed = static_cast<std::uint32_t>(seed);
    if (!in.byteIn(value, 2, "power-up strip")) {
        return false;
    }
    record.stripIndex = static_cast<std::uint8_t>(value);
    if (!in.real(record.designWidth, 1.0f, kMaxDesignSize, "design width") ||
        !in.real(record.designHeight, 1.0f, kMaxDesignSize, "design height")) {
        return false;
    }
    for (auto& seat : record.seats) {
        if (!in.byteIn(value, PLAYER_TYPE_NONE, "seat")) {
            return false;
        }
        seat = static_cast<CurveGamePlayerType>(value);
    }
    if (record.playerCount() < 2) {
        return in.fail("corrupt: fewer than two players");
    }
    if (!in.varint(record.pointsForVictory, 1, kMaxPoints, "points for victory") ||
        !in.varint(record.speedSetting, 0, kMaxSetting, "speed setting") ||
        !in.varint(record.radiusSetting, 0, kMaxSetting, "radius setting") ||
        !in.byteIn(value, POWER_UP_BREAK_THROUGH_WALLS + 1, "number of power-ups")) {
        return false;
    }
    const std::uint32_t kinds = value;
    for (std::uint32_t i = 0; i < kinds; ++i) {
        if (!in.byteIn(value, POWER_UP_BREAK_THROUGH_WALLS, "power-up")) {
            return false;
        }
        // Strictly rising order also rules out duplicates: 2, 5, 5 is refused at the second 5.
        if (!record.powerUps.empty() && static_cast<int>(value) <= record.powerUps.back()) {
            return in.fail("corrupt: power-ups not in type order");
        }
        record.powerUps.push_back(static_cast<PowerUpType>(value));
    }
    if (!in.byteIn(value, 1, "finished flag")) {
        return false;
    }
    record.finished = value == 1;
    return true;
}

bool decodeRounds(ByteReader& in, MatchRecord& record) {
    std::uint32_t count = 0;
    // A round takes at least 9 bytes per player beyond its steps.
    const auto maxRounds = static_cast<std::uint32_t>(in.remaining() / 10);
    // With two players a round takes at least 13 bytes: 1 for its length, 8 for the hash and 2 for
    // each player's runs. Dividing by 10 therefore never refuses a genuine count, yet ties the
    // reserve to the input's size. The floor of 1 keeps the range valid for very short input.
    if (!in.varint(count, 1, std::max<std::uint32_t>(maxRounds, 1), "number of rounds")) {
        return false;
    }
    record.rounds.reserve(count);
    for (std::uint32_t r = 0; r < count; ++r) {
        RecordedRound round;
        std::uint64_t hash = 0;
        if (!in.varint(round.steps, 1, kMaxRoundSteps, "round length") || !in.fixed(hash, 8)) {
            return false;
        }
        round.endHash = hash;
        // The number of lists is not in the file but follows from the seats, so a record to be
        // encoded must hold exactly one list per filled seat in every round.
        round.steering.resize(record.playerCount());
        for (auto& runs : round.steering) {
            if (!decodeRuns(in, round.steps, runs)) {
                return false;
            }
        }
        record.rounds.push_back(std::move(round));
    }
    return true;
}

}  // namespace

void MatchRecordCodec::encodeStart(ByteWriter& out, const MatchRecord& record) {
    const std::string build = record.build.substr(0, kMaxBuildLength);
    out.byte(static_cast<std::uint32_t>(build.size()));
    out.text(build);
    out.fixed(record.seed, 4);
    out.byte(record.stripIndex);
    out.real(record.designWidth);
    out.real(record.designHeight);
    for (CurveGamePlayerType seat : record.seats) {
        out.byte(static_cast<std::uint32_t>(seat));
    }
    out.varint(record.pointsForVictory);
    out.varint(record.speedSetting);
    out.varint(record.radiusSetting);
    out.byte(static_cast<std::uint32_t>(record.powerUps.size()));
    for (PowerUpType kind : record.powerUps) {
        out.byte(static_cast<std::uint32_t>(kind));
    }
    out.byte(record.finished ? 1u : 0u);
}

bool MatchRecordCodec::decodeStart(ByteReader& in, MatchRecord& record) {
    std::uint32_t buildLength = 0;
    return in.byteIn(buildLength, kMaxBuildLength, "build name length") &&
           in.text(record.build, buildLength) && decodeStartFields(in, record);
}

std::string MatchRecordCodec::encode(const MatchRecord& record) {
    ByteWriter out;
    out.text(kMagic);
    out.fixed(MatchRecord::kFormatVersion, 2);
    out.fixed(0, 4);  // the length, filled in below
    encodeStart(out, record);
    out.varint(static_cast<std::uint32_t>(record.rounds.size()));
    for (const RecordedRound& round : record.rounds) {
        out.varint(round.steps);
        out.fixed(round.endHash, 8);
        for (const auto& runs : round.steering) {
            encodeRuns(out, runs);
        }
    }
    std::string& bytes = out.bytes();
    // The length counts the whole file, checksum included: 92 bytes so far give 100. It goes in at
    // offset 6, after 4 bytes of magic and 2 of version.
    const auto length = static_cast<std::uint32_t>(bytes.size() + kChecksumBytes);
    for (int i = 0; i < 4; ++i) {
        bytes[6 + i] = static_cast<char>((length >> (8 * i)) & 0xffu);
    }
    // Comes after the length is patched in, because the checksum covers the header too. bytes
    // refers to the writer's own string, so the returned copy includes these 8 bytes.
    out.fixed(checksum(bytes), 8);
    return bytes;
}

MatchRecordCodec::Decoded MatchRecordCodec::decode(std::string_view bytes) {
    Decoded result;
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
        result.error = "not a Zeltrix match record";
        return result;
    }
    ByteReader header(bytes.substr(kMagic.size()));
    std::uint64_t version = 0;
    std::uint64_t length = 0;
    if (!header.fixed(version, 2) || !header.fixed(length, 4)) {
        result.error = "cut short in its header";
        return result;
    }
    // Checked before length and checksum, so a record of another format is reported by its version
    // rather than as corrupt.
    if (version != MatchRecord::kFormatVersion) {
        result.error = "record format version " + std::to_string(version) + "; this build reads version " +
                       std::to_string(MatchRecord::kFormatVersion);
        return result;
    }
    if (bytes.size() < length) {
        result.error =
            "cut short: " + std::to_string(bytes.size()) + " of " + std::to_string(length) + " bytes";
        return result;
    }
    // Past this point the size equals the length and is at least 18, so both the cut before the
    // checksum and the one after the 10-byte header lie inside the input.
    if (bytes.size() > length || length < kFixedHeader + kChecksumBytes) {
        result.error = "corrupt: the length does not match the file";
        return result;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    ByteReader trailer(bytes.substr(body.size()));
    std::uint64_t stored = 0;
    trailer.fixed(stored, 8);
    if (stored != checksum(body)) {
        result.error = "corrupt: checksum mismatch";
        return result;
    }

    // The reader ends where the checksum begins, so no field can run into it.
    ByteReader in(body.substr(kFixedHeader));
    MatchRecord record;
    if (decodeStart(in, record) && decodeRounds(in, record) && in.remaining() != 0) {
        in.fail("corrupt: bytes after the last round");
    }
    if (!in.ok()) {
        result.error = in.error();
        return result;
    }
    // The record is handed over only after every check has passed; a half-filled one stays local.
    result.record = std::move(record);
    return result;
}

}  // namespace zeltrix
