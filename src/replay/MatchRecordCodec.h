#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"
#include "replay/MatchRecord.h"

namespace zeltrix {

// The bytes of a match record file (docs/match-records.md): a fixed header with the format
// version and the file's length, the start, the rounds with their steering as run lengths,
// and an FNV-1a checksum of everything before it.
//
// decode treats every byte as hostile: it reads nothing past the end, allocates no more
// than the input's length can justify, checks every value's range, that each player's
// runs fill its round exactly and that the checksum holds, and names the first fault in one
// line. It does not judge the build: that is the caller's (MatchRecordFile).
class MatchRecordCodec {
public:
    struct Decoded {
        std::optional<MatchRecord> record;
        std::string error;  // empty when record is set
    };

    static std::string encode(const MatchRecord& record);
    static Decoded decode(std::string_view bytes);

    // The start alone (build, seed, strip, design size, seats, options, power-ups, the
    // finished flag), as the file holds it after its header; decodeStart checks it as decode
    // does. For other carriers of a match's start.
    static void encodeStart(ByteWriter& out, const MatchRecord& record);
    static bool decodeStart(ByteReader& in, MatchRecord& record);
};

}  // namespace zeltrix
