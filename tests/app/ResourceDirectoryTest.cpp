#include <gtest/gtest.h>

#include <set>

#include "app/ResourceDirectory.h"

namespace app {
namespace {

TEST(ResourceDirectoryTest, GivenFolderElseTheSearchedOnesInOrder) {
    struct Case {
        std::string given;
        std::string executableDirectory;
        std::set<std::string> existing;
        std::optional<std::string> expected;
    };
    const std::vector<std::string> searched = {"../share/zeltrix/resources", "../../resources"};
    const std::string installed = "/usr/games/../share/zeltrix/resources";
    const std::string buildTree = "/usr/games/../../resources";
    const Case cases[] = {
        {"", "/usr/games/", {installed, buildTree}, installed},
        {"", "/usr/games/", {buildTree}, buildTree},
        {"", "/usr/games/", {}, std::nullopt},
        // An executable folder without its trailing separator.
        {"", "/usr/games", {installed}, installed},
        // Without the executable's folder, relative places mean nothing.
        {"", "", {"../share/zeltrix/resources", installed}, std::nullopt},
        {"/mine", "/usr/games/", {"/mine", installed, buildTree}, "/mine"},
        // A given folder that is missing is an error, not a reason to look elsewhere.
        {"/mine", "/usr/games/", {installed, buildTree}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found =
            findResourceDirectory(c.given, c.executableDirectory, searched,
                                  [&](const std::string& p) { return c.existing.count(p) != 0; });
        EXPECT_EQ(found, c.expected) << "given '" << c.given << "' from '" << c.executableDirectory << "'";
    }
    // A data folder configured as an absolute path is taken as it is, wherever the game runs.
    EXPECT_EQ(findResourceDirectory("", "/anywhere/", {"/opt/zeltrix/data", "../../resources"},
                                    [](const std::string& p) { return p == "/opt/zeltrix/data"; }),
              "/opt/zeltrix/data");
}

}  // namespace
}  // namespace app
