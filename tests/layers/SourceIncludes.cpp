/*
 * Lists the includes of a source tree as pairs of folders. includesBelow() collects and sorts the
 * source files, matches each line against a pattern, and lets includedFolder() turn the name into
 * a folder. Includes that lead to no file of the tree and are not SDL headers are dropped there.
 */
#include "layers/SourceIncludes.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>

namespace layers {

namespace {

namespace fs = std::filesystem;

// A file directly in the root gives an empty folder name.
std::string folderOf(const fs::path& relative) {
    return relative.parent_path().generic_string();
}

// The folder an include names, or nothing for a header from outside the tree.
std::optional<std::string> includedFolder(const fs::path& root, const fs::path& file, bool quoted,
                                          const std::string& name) {
    if (!quoted) {
        return name.starts_with("SDL") ? std::optional<std::string>("SDL") : std::nullopt;
    }
    // A path from the root wins over a file beside the including one, so the order of these two
    // checks decides when both exist.
    if (fs::exists(root / name)) {
        return folderOf(fs::path(name));
    }
    if (const fs::path beside = file.parent_path() / name; fs::exists(beside)) {
        // Resolves dots in the name: "../engine/Node.h" in platform/sdl gives platform/engine.
        return folderOf(fs::relative(beside, root).lexically_normal());
    }
    return std::nullopt;
}

}  // namespace

std::vector<SourceInclude> includesBelow(const fs::path& root) {
    // Group 1 is the opening quote or bracket, group 2 the name. Compiled once, as building a
    // regex is costly.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp")) {
            files.push_back(path);
        }
    }
    // Directory iteration has no fixed order; sorting keeps the results the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<SourceInclude> includes;
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, root);
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, kInclude)) {
                continue;
            }
            if (const auto to = includedFolder(root, file, match[1] == "\"", match[2])) {
                includes.push_back({relative.generic_string(), number, folderOf(relative), *to});
            }
        }
    }
    return includes;
}

}  // namespace layers
