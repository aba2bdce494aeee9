/*
 * Holds the real source tree to its layer map, and tests the checker itself on small maps and a
 * temporary tree. LayerMap::parse() gives the rules, includesBelow() the includes, and
 * violations() compares the two. The results are joined into one string, so a failure prints every
 * offending include at once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layers/LayerMap.h"
#include "layers/SourceIncludes.h"
#include "support/TempDir.h"

namespace layers {
namespace {

// "file:line: from includes to", for every include the map does not allow; a folder the map
// does not name, once at its first include.
std::vector<std::string> violations(const LayerMap& map, const std::vector<SourceInclude>& includes) {
    // An unmapped folder is tested first, since allows() would be false for each of its includes
    // and repeat the same cause.
    std::vector<std::string> found;
    std::set<std::string> unmapped;
    for (const SourceInclude& include : includes) {
        if (!map.knows(include.from)) {
            if (unmapped.insert(include.from).second) {
                found.push_back(include.file + ":" + std::to_string(include.line) + ": folder " +
                                include.from + " is not in the layer map");
            }
        } else if (!map.allows(include.from, include.to)) {
            found.push_back(include.file + ":" + std::to_string(include.line) + ": " + include.from +
                            " includes " + include.to);
        }
    }
    return found;
}

// EXPECT does not stop the test on a bad map, so an empty map is returned and the cause is
// reported through the failure message.
LayerMap parsed(const std::string& text) {
    std::istringstream in(text);
    std::string error;
    std::optional<LayerMap> map = LayerMap::parse(in, error);
    EXPECT_TRUE(map.has_value()) << error;
    return map.value_or(LayerMap{});
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Reads the map and the tree from the source directory compiled into the test.
TEST(LayerRuleTest, EveryIncludeOfTheSourceTreeFollowsTheLayerMap) {
    std::ifstream file(ZELTRIX_SOURCE_DIR "/layers.txt");
    ASSERT_TRUE(file) << "no " ZELTRIX_SOURCE_DIR "/layers.txt";
    std::string error;
    const std::optional<LayerMap> map = LayerMap::parse(file, error);
    ASSERT_TRUE(map.has_value()) << error;
    const std::vector<SourceInclude> includes = includesBelow(ZELTRIX_SOURCE_DIR);
    // An empty scan would have no violations and pass unnoticed; this lower bound rules that out.
    ASSERT_GT(includes.size(), 100u) << "the scan found the tree's includes";
    EXPECT_EQ(joined(violations(*map, includes)), "");
}

TEST(LayerRuleTest, UpwardIncludesUnmappedFoldersAndStrayLibrariesAreFound) {
    // scene names only model, yet may include platform/engine through it. Only platform/sdl names
    // SDL.
    const LayerMap map = parsed(
        "scene -> model  # a comment\n"
        "model -> platform/engine\n"
        "platform/engine ->\n"
        "platform/sdl -> platform/engine SDL\n");
    TempDir tree;
    tree.write("scene/Match.h", "#include \"model/Curve.h\"\n#include \"platform/engine/Node.h\"\n");
    tree.write("model/Curve.h", "#include <vector>\n  #  include \"scene/Match.h\"\n#include \"Curve.h\"\n");
    tree.write("platform/engine/Node.h", "#include <SDL.h>\n");
    tree.write("platform/sdl/Window.cpp", "#include <SDL_video.h>\n#include \"platform/engine/Node.h\"\n");
    // Two includes from an unmapped folder, but one report, at the first.
    tree.write("tools/Tool.cpp", "#include \"model/Curve.h\"\n#include \"scene/Match.h\"\n");
    EXPECT_EQ(joined(violations(map, includesBelow(tree.path()))),
              "model/Curve.h:2: model includes scene\n"
              "platform/engine/Node.h:1: platform/engine includes SDL\n"
              "tools/Tool.cpp:1: folder tools is not in the layer map\n");
}

TEST(LayerRuleTest, AMapThatIsMalformedOrNotOneWayIsRefused) {
    // Each message is matched as a part of the error, so the three-folder cycle need not say which
    // folder was caught. In the third case engine has no line, which is refused before the search
    // for cycles.
    const std::pair<const char*, const char*> cases[] = {
        {"model platform/engine\n", "line 1 is not 'folder -> folders'"},
        {"model -> engine\nengine ->\nmodel -> engine\n", "line 3 names model a second time"},
        {"model -> engine\n", "model may include engine, which has no line of its own"},
        {"a -> b\nb -> c\nc -> a\n", "lies below itself"},
        {"a -> a\n", "a lies below itself"},
    };
    for (const auto& [text, message] : cases) {
        std::istringstream in(text);
        std::string error;
        EXPECT_FALSE(LayerMap::parse(in, error).has_value()) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
    }
}

}  // namespace
}  // namespace layers
