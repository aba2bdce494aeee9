/*
 * Keeps a bounded folder of match records whose file names are the only index. Storing makes the
 * folder if needed, picks an unused name from the UTC time, writes through MatchRecordFile and
 * then prunes; listing filters by name and sorts, which puts the files in order of age.
 */
#include "replay/ReplayArchive.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "replay/MatchRecordFile.h"

namespace zeltrix {

namespace {

constexpr std::string_view kPrefix = "match-";
constexpr std::string_view kSuffix = ".zxr";

bool isRecordName(const std::string& name) {
    // The length test demands something between prefix and suffix. A temporary file ending in
    // ".part" fails the suffix test, so it is neither listed nor pruned.
    return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

// "20261224T175301.123Z"
std::string utcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // Zero-padded fields of fixed width make text order equal time order. tm_year counts from 1900
    // and tm_mon from 0, hence the additions.
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

std::string ReplayArchive::store(const MatchRecord& record, std::string& error) const {
    try {
        std::error_code failure;
        std::filesystem::create_directories(folder_, failure);
        if (failure) {
            error = "cannot make " + folder_ + ": " + failure.message();
            return {};
        }
        const std::string stamp = utcStamp();
        std::filesystem::path path;
        // Two matches in one millisecond (tests) get numbers; the names still sort by age.
        for (int n = 1; n < 1000; ++n) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "-%03d", n);
            path = std::filesystem::path(folder_) /
                   (std::string(kPrefix) + stamp + suffix + std::string(kSuffix));
            // A lookup that fails also returns false and ends the search; save then reports
            // whatever keeps the path from being written.
            if (!std::filesystem::exists(path, failure)) {
                break;
            }
        }
        if (!MatchRecordFile::save(path.string(), record, error)) {
            return {};
        }
        // Reached only after a successful save, so a failed store deletes no older record.
        removeOldest();
        return path.string();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "cannot store the record in " + folder_;
    }
    return {};
}

std::vector<std::string> ReplayArchive::records() const {
    std::vector<std::string> found;
    std::error_code failure;
    std::filesystem::directory_iterator entries(folder_, failure);
    // A folder that does not exist yet ends up here too and counts as empty.
    if (failure) {
        return found;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (isRecordName(name) && entry.is_regular_file(failure)) {
            found.push_back(entry.path().string());
        }
    }
    // Directory iteration has no defined order. The folder part is the same in each path, so the
    // file names decide.
    std::sort(found.begin(), found.end());
    return found;
}

void ReplayArchive::removeOldest() const {
    const std::vector<std::string> kept = records();
    // Adding on the left avoids the unsigned wrap of size minus kKept: with 3 files nothing is
    // removed, with 22 the first two go.
    for (std::size_t i = 0; i + kKept < kept.size(); ++i) {
        std::error_code failure;
        // A file that cannot be removed is skipped, and the next successful store tries it again.
        std::filesystem::remove(kept[i], failure);
    }
}

}  // namespace zeltrix
