/*
 * Collects candidate folders in order of preference and returns the first one the callback
 * accepts, unchanged and not normalised.
 */
#include "app/ResourceDirectory.h"

namespace app {

std::optional<std::string> findResourceDirectory(const std::string& given,
                                                 const std::string& executableDirectory,
                                                 const std::vector<std::string>& searched,
                                                 const std::function<bool(const std::string&)>& isDirectory) {
    std::vector<std::string> candidates;
    if (!given.empty()) {
        candidates.push_back(given);
    } else {
        // The slash is added only when missing: "/opt/z/bin" with "../share" gives
        // "/opt/z/bin/../share".
        std::string bin = executableDirectory;
        if (!bin.empty() && bin.back() != '/') {
            bin += '/';
        }
        for (const std::string& path : searched) {
            if (path.empty()) {
                continue;
            }
            if (path.front() == '/') {
                // With an unknown executable folder, relative paths are skipped; otherwise they
                // would be looked up in the current working directory.
                candidates.push_back(path);
            } else if (!bin.empty()) {
                candidates.push_back(bin + path);
            }
        }
    }
    for (const std::string& c : candidates) {
        if (isDirectory(c)) {
            return c;
        }
    }
    return std::nullopt;
}

}  // namespace app
