#pragma once

#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace layers {

// Which folder of src/ may include which, as src/layers.txt writes it: one line a folder,
// "from -> to to ...", '#' to the end of a line a comment. A folder may include its own
// files and, transitively, every folder its line names.
class LayerMap {
public:
    // Nothing, with the cause in `error`, when a line is malformed, a folder has two lines,
    // a named folder has no line of its own, or the map has a cycle.
    static std::optional<LayerMap> parse(std::istream& text, std::string& error);

    bool knows(const std::string& folder) const { return below_.count(folder) != 0; }
    // Whether files of `from` may include files of `to`; false for folders it does not know.
    bool allows(const std::string& from, const std::string& to) const;

private:
    std::map<std::string, std::set<std::string>> direct_;
    std::map<std::string, std::set<std::string>> below_;  // the transitive closure of direct_
};

}  // namespace layers
