/*
 * Parses the layer map and answers which folder may include which. parse() works in three passes:
 * it reads the lines into direct_, checks that every named folder has a line, then walks each
 * folder's targets to fill below_ and refuse cycles. allows() consults only below_, so it needs no
 * walk of its own.
 */
#include "layers/LayerMap.h"

#include <sstream>
#include <vector>

namespace layers {

namespace {

// Without a '#', find() gives npos and substr() returns the whole line.
std::string withoutComment(const std::string& line) {
    return line.substr(0, line.find('#'));
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

}  // namespace

std::optional<LayerMap> LayerMap::parse(std::istream& text, std::string& error) {
    LayerMap map;
    int number = 0;
    for (std::string line; std::getline(text, line);) {
        ++number;
        const std::vector<std::string> parts = words(withoutComment(line));
        if (parts.empty()) {
            continue;
        }
        // "platform/engine ->" has two words and passes with an empty set of targets: a folder
        // that may include only itself.
        if (parts.size() < 2 || parts[1] != "->") {
            error = "line " + std::to_string(number) + " is not 'folder -> folders': " + line;
            return std::nullopt;
        }
        // emplace() leaves the first entry in place and reports false for a repeated folder.
        if (!map.direct_.emplace(parts[0], std::set<std::string>(parts.begin() + 2, parts.end())).second) {
            error = "line " + std::to_string(number) + " names " + parts[0] + " a second time";
            return std::nullopt;
        }
    }
    for (const auto& [from, targets] : map.direct_) {
        for (const std::string& to : targets) {
            // SDL is the one target that needs no line, being a library and not a folder.
            if (map.direct_.count(to) == 0 && to != "SDL") {
                error = from + " may include " + to + ", which has no line of its own";
                return std::nullopt;
            }
        }
    }
    for (const auto& [from, targets] : map.direct_) {
        // Creates the entry even for a folder without targets; knows() depends on that.
        std::set<std::string>& reached = map.below_[from];
        std::vector<std::string> open(targets.begin(), targets.end());
        while (!open.empty()) {
            const std::string folder = open.back();
            open.pop_back();
            // Skipping what was already reached ends the walk even on a cycle such as a -> b -> a.
            if (!reached.insert(folder).second) {
                continue;
            }
            if (const auto next = map.direct_.find(folder); next != map.direct_.end()) {
                open.insert(open.end(), next->second.begin(), next->second.end());
            }
        }
        // The walk starts from the targets, not from the folder itself, so finding it here means a
        // path leads back to it.
        if (reached.count(from) != 0) {
            error = from + " lies below itself: the map has a cycle";
            return std::nullopt;
        }
    }
    return map;
}

bool LayerMap::allows(const std::string& from, const std::string& to) const {
    const auto reached = below_.find(from);
    return reached != below_.end() && (from == to || reached->second.count(to) != 0);
}

}  // namespace layers
