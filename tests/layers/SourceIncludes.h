#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// One #include of a source file below a source root, by the folders involved.
struct SourceInclude {
    std::string file;  // relative to the root, "model/Grid.cpp"
    int line = 0;
    std::string from;  // the file's folder, "model"
    // The included file's folder: "platform/engine" for "platform/engine/Node.h" or for
    // "Node.h" beside a file of platform/engine; "SDL" for <SDL...>. Other includes, of the
    // standard library and other libraries, are not listed.
    std::string to;
};

// Every include of every .h and .cpp below root, in file then line order.
std::vector<SourceInclude> includesBelow(const std::filesystem::path& root);

}  // namespace layers
