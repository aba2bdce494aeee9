#include "app/ResourceDirectory.h"

#include <vector>

namespace app {

std::optional<std::string> findResourceDirectory(const std::string& given,
                                                 const std::string& executableDirectory,
                                                 const std::string& buildResources,
                                                 const std::function<bool(const std::string&)>& isDirectory) {
    std::vector<std::string> candidates;
    if (!given.empty()) {
        candidates.push_back(given);
    } else {
        if (!executableDirectory.empty()) {
            std::string bin = executableDirectory;
            if (bin.back() != '/') {
                bin += '/';
            }
            candidates.push_back(bin + "../share/zeltrix/resources");
        }
        if (!buildResources.empty()) {
            candidates.push_back(buildResources);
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
