#pragma once

#include <cstdint>
#include <string>

namespace app {

// What --reset-settings did to the settings file of a folder.
struct SettingsReset {
    enum class Outcome { NoFile, KeptAside, Failed };
    Outcome outcome = Outcome::NoFile;
    std::string keptAs;  // KeptAside: the file's new path
    std::string error;   // Failed: why the file is still in place
};

// Renames the folder's settings file (engine::UserDefault::kFileName) to
// "<file>.reset-<secondsSinceEpoch>", or "…-<seconds>-1", "-2", … when that name is taken,
// so a store opened on the folder afterwards starts from the defaults while the old
// settings stay on disk. Call it before the game's store reads the folder.
SettingsReset setSettingsAside(const std::string& folder, std::int64_t secondsSinceEpoch);

// The name part between the file name and the seconds: ".reset-".
inline constexpr const char* kSettingsResetSuffix = ".reset-";

}  // namespace app
