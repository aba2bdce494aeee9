#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where the pictures, fonts and sounds are: the folder given on the command line when
// there is one (and only that), else the first of `searched` that is a folder, each an
// absolute path or one relative to the executable's folder (the installed share folder,
// then the build tree's resources, both worked out when the build was configured). Nothing
// when none of them is a folder. Pure apart from the isDirectory callback.
std::optional<std::string> findResourceDirectory(const std::string& given,
                                                 const std::string& executableDirectory,
                                                 const std::vector<std::string>& searched,
                                                 const std::function<bool(const std::string&)>& isDirectory);

}  // namespace app
