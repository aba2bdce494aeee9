#include <gtest/gtest.h>

#include <set>

#include "app/ResourceDirectory.h"

namespace app {
namespace {

TEST(ResourceDirectoryTest, GivenFolderElseInstalledElseBuildTree) {
    struct Case {
        std::string given;
        std::set<std::string> existing;
        std::optional<std::string> expected;
    };
    const std::string installed = "/opt/z/bin/../share/zeltrix/resources";
    const Case cases[] = {
        {"", {installed, "/build/resources"}, installed},
        {"", {"/build/resources"}, "/build/resources"},
        {"", {}, std::nullopt},
        {"/mine", {"/mine", installed, "/build/resources"}, "/mine"},
        // A given folder that is missing is an error, not a reason to look elsewhere.
        {"/mine", {installed, "/build/resources"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found =
            findResourceDirectory(c.given, "/opt/z/bin/", "/build/resources",
                                  [&](const std::string& p) { return c.existing.count(p) != 0; });
        EXPECT_EQ(found, c.expected) << "given '" << c.given << "'";
    }
    // An executable folder without its trailing separator.
    EXPECT_EQ(
        findResourceDirectory("", "/opt/z/bin", "", [&](const std::string& p) { return p == installed; }),
        installed);
}

}  // namespace
}  // namespace app
