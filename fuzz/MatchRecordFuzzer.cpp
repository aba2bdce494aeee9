// Feeds arbitrary bytes to the match record reader twice: as a whole file, and as the body
// of a file whose header and checksum are made to fit, so the fuzzer reaches the fields
// behind the checksum. Whatever decodes must hold together and survive a round trip.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/MatchRecordCodec.h"

namespace {

[[noreturn]] void failed(const char* what) {
    std::fprintf(stderr, "match record fuzzer: %s\n", what);
    std::abort();
}

void appendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

// "ZXRP", this format version, the length, body, then the FNV-1a checksum.
std::string sealed(std::string_view body) {
    std::string bytes = "ZXRP";
    appendLittleEndian(bytes, zeltrix::MatchRecord::kFormatVersion, 2);
    appendLittleEndian(bytes, 4 + 2 + 4 + body.size() + 8, 4);
    bytes.append(body);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    appendLittleEndian(bytes, hash, 8);
    return bytes;
}

void check(std::string_view bytes) {
    const zeltrix::MatchRecordCodec::Decoded decoded = zeltrix::MatchRecordCodec::decode(bytes);
    if (decoded.record.has_value() == !decoded.error.empty()) {
        failed("a record and an error, or neither");
    }
    if (!decoded.record) {
        if (decoded.error.find('\n') != std::string::npos) {
            failed("an error of more than one line");
        }
        return;
    }
    const zeltrix::MatchRecord& record = *decoded.record;
    if (record.playerCount() < 2 || record.rounds.empty()) {
        failed("accepted a record without two players or a round");
    }
    for (const zeltrix::RecordedRound& round : record.rounds) {
        if (round.steering.size() != record.playerCount()) {
            failed("a round without steering for every player");
        }
        for (const auto& runs : round.steering) {
            std::uint64_t total = 0;
            for (const zeltrix::SteeringRun& run : runs) {
                if (run.steps == 0 || run.direction < zeltrix::DIRECTION_STRAIGHT ||
                    run.direction > zeltrix::DIRECTION_RIGHT) {
                    failed("accepted an empty run or unknown steering");
                }
                total += run.steps;
            }
            if (total != round.steps) {
                failed("accepted runs that do not fill their round");
            }
        }
    }
    const zeltrix::MatchRecordCodec::Decoded again =
        zeltrix::MatchRecordCodec::decode(zeltrix::MatchRecordCodec::encode(record));
    if (!again.record || !(*again.record == record)) {
        failed("a decoded record does not survive encoding");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    // The fuzzer's seeds are whole records: past their fixed header, they are bodies too.
    check(sealed(bytes.size() > 10 ? bytes.substr(10, bytes.size() > 18 ? bytes.size() - 18 : 0) : bytes));
    return 0;
}
