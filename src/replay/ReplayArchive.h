#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "replay/MatchRecord.h"

namespace zeltrix {

// The folder of the last matches' records ("replays/" in the data folder). Each record is a
// file "match-<UTC time>-<n>.zxr" whose name sorts by age; after a store only the newest
// kKept such files remain, oldest removed first. Other files in the folder are left alone.
// Nothing here throws: a failure is reported and the caller's match goes on.
class ReplayArchive {
public:
    static constexpr std::size_t kKept = 20;
    static constexpr const char* kFolderName = "replays";

    explicit ReplayArchive(std::string folder) : folder_(std::move(folder)) {}

    // The path written, or empty with error set.
    std::string store(const MatchRecord& record, std::string& error) const;
    // The record files, oldest first.
    std::vector<std::string> records() const;
    const std::string& folder() const { return folder_; }

private:
    void removeOldest() const;

    std::string folder_;
};

}  // namespace zeltrix
