#pragma once

#include <optional>
#include <string>

#include "replay/MatchRecord.h"

namespace zeltrix {

// Match records on disk. Writing is atomic (a temporary file beside the target, then a
// rename), so a failed or interrupted write never leaves a half record under the name.
// Reading refuses, with one line saying why, a file that cannot be read, is too large, cut,
// corrupt, of another format version or of another build than this one.
class MatchRecordFile {
public:
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;

    struct Loaded {
        std::optional<MatchRecord> record;
        std::string error;  // empty when record is set
    };

    // False with error set when the file cannot be written; never throws.
    static bool save(const std::string& path, const MatchRecord& record, std::string& error);
    static Loaded load(const std::string& path);
};

}  // namespace zeltrix
