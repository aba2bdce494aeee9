#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

// Where the pictures, fonts and sounds are: the folder given on the command line when
// there is one (and only that), else an installed share folder beside the executable
// (<bin>/../share/zeltrix/resources), else the build tree's resources folder. Nothing when
// none of them is a folder. Pure apart from the isDirectory callback.
std::optional<std::string> findResourceDirectory(const std::string& given,
                                                 const std::string& executableDirectory,
                                                 const std::string& buildResources,
                                                 const std::function<bool(const std::string&)>& isDirectory);

}  // namespace app
