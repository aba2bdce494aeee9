/*
 * Moves the settings file out of the way by renaming it, and reports failures in the result
 * instead of throwing.
 */
#include "app/SettingsReset.h"

#include <filesystem>

#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"

namespace app {

SettingsReset setSettingsAside(const std::string& folder, std::int64_t secondsSinceEpoch) {
    namespace fs = std::filesystem;
    SettingsReset result;
    const fs::path file = fs::path(folder) / engine::UserDefault::kFileName;
    std::error_code ec;
    // A dangling symbolic link is a file in the way too.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        return result;
    }
    // A free name is looked up first because rename() replaces an existing file on POSIX systems,
    // which would lose settings kept by an earlier reset.
    const std::string aside = engine::FileUtils::unusedPath(file.string() + kSettingsResetSuffix +
                                                            std::to_string(secondsSinceEpoch));
    fs::rename(file, aside, ec);
    // After a failure keptAs stays empty.
    if (ec) {
        result.outcome = SettingsReset::Outcome::Failed;
        result.error = ec.message();
        return result;
    }
    result.outcome = SettingsReset::Outcome::KeptAside;
    result.keptAs = aside;
    return result;
}

}  // namespace app
