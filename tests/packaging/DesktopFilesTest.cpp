/*
 * Checks the desktop entry, the metainfo and the icons as files on disk, without installing them.
 * The text files are read whole into a string and searched with two small scanners: one collects
 * the keys of a desktop entry, the other cuts out the content of an XML element. The icon test
 * decodes each PNG and samples a few pixels. One app id ties everything together: it names the
 * files and must also appear inside them as icon, window class, component id and launchable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "assets/ResourceFiles.h"

namespace {

const std::string kAppId = "com.brondel.zeltrix";

// A file that can't be opened gives an empty string instead of an error, which is why the desktop
// entry and metainfo tests assert early on that the text isn't empty.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys of the [Desktop Entry] group; the first group of the file must be that one.
std::map<std::string, std::string> desktopEntry(const std::string& text, std::string& firstGroup) {
    std::map<std::string, std::string> keys;
    std::string group;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t eol = text.find('\n', start);
        const std::string line =
            text.substr(start, eol == std::string::npos ? std::string::npos : eol - start);
        // Steps past the newline. A last line without one sets start to the text's size, which
        // ends the loop.
        start = eol == std::string::npos ? text.size() : eol + 1;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
            // Later headers leave the value alone, so the caller must pass in an empty string.
            if (firstGroup.empty()) {
                firstGroup = group;
            }
            continue;
        }
        const std::size_t eq = line.find('=');
        // Keys of other groups are ignored. The split is at the first '=', so "Exec=a b=c" gives
        // the value "a b=c", and a repeated key keeps its last value.
        if (group == "Desktop Entry" && eq != std::string::npos) {
            keys[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return keys;
}

TEST(DesktopFile, HasTheKeysALauncherNeeds) {
    const std::string text = readText(std::filesystem::path(ZELTRIX_PACKAGING_DIR) / (kAppId + ".desktop"));
    ASSERT_FALSE(text.empty());
    std::string firstGroup;
    const auto keys = desktopEntry(text, firstGroup);
    EXPECT_EQ(firstGroup, "Desktop Entry");
    for (const char* key : {"Type", "Name", "Comment", "Exec", "Icon", "Categories"}) {
        // The count comes first because at() throws for a missing key, which would end the test
        // before the remaining keys are reported.
        EXPECT_TRUE(keys.count(key) == 1 && !keys.at(key).empty()) << "missing " << key;
    }
    EXPECT_EQ(keys.count("Type") ? keys.at("Type") : "", "Application");
    EXPECT_EQ(keys.count("Exec") ? keys.at("Exec") : "", "zeltrix");
    EXPECT_EQ(keys.count("Icon") ? keys.at("Icon") : "", kAppId);
    // The class the game gives its window, so a dock groups the window with this entry.
    EXPECT_EQ(keys.count("StartupWMClass") ? keys.at("StartupWMClass") : "", kAppId);
    const std::string categories = keys.count("Categories") ? keys.at("Categories") : "";
    EXPECT_NE(categories.find("Game;"), std::string::npos);
    EXPECT_NE(categories.find("ArcadeGame;"), std::string::npos);
    EXPECT_EQ(categories.back(), ';');
}

// The text of the first <tag ...>...</tag> element; empty when there is none.
std::string element(const std::string& xml, const std::string& tag) {
    const std::size_t open = xml.find("<" + tag);
    if (open == std::string::npos) {
        return {};
    }
    // Starting the search at the tag skips its attributes, so the content begins after the whole
    // opening tag.
    const std::size_t contentStart = xml.find('>', open);
    const std::size_t close = xml.find("</" + tag + ">", open);
    // An element without a closing tag counts as empty. The order check keeps the unsigned length
    // below from wrapping round when the closing tag lies before the first '>'.
    if (contentStart == std::string::npos || close == std::string::npos || close < contentStart) {
        return {};
    }
    return xml.substr(contentStart + 1, close - contentStart - 1);
}

TEST(MetaInfo, NamesTheAppAndDescribesIt) {
    const std::string xml =
        readText(std::filesystem::path(ZELTRIX_CONFIGURED_PACKAGING_DIR) / (kAppId + ".metainfo.xml"));
    ASSERT_FALSE(xml.empty());
    // With position 0, rfind can match only at the very start, so even a blank line before the
    // declaration fails.
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    EXPECT_NE(xml.find("<component type=\"desktop-application\">"), std::string::npos);
    EXPECT_EQ(element(xml, "id"), kAppId);
    EXPECT_FALSE(element(xml, "name").empty());
    EXPECT_FALSE(element(xml, "summary").empty());
    EXPECT_NE(element(xml, "description").find("<p>"), std::string::npos);
    EXPECT_EQ(element(xml, "launchable"), kAppId + ".desktop");
    EXPECT_FALSE(element(xml, "metadata_license").empty());
    EXPECT_EQ(xml.find('@'), std::string::npos) << "a placeholder was left unconfigured";
}

// What software centres show besides the text: pictures, a place for bug reports and the
// ways to play.
TEST(MetaInfo, HasScreenshotsABugTrackerAndTheControls) {
    const std::string xml =
        readText(std::filesystem::path(ZELTRIX_CONFIGURED_PACKAGING_DIR) / (kAppId + ".metainfo.xml"));
    const std::string screenshots = element(xml, "screenshots");
    std::size_t images = 0;
    // Searching on from at + 1 keeps the loop from finding the same image again. Without a
    // screenshots element the string is empty and the count stays 0.
    for (std::size_t at = screenshots.find("<image"); at != std::string::npos;
         at = screenshots.find("<image", at + 1)) {
        ++images;
        // Compares the eight characters right after the tag's '>', so a space or line break before
        // the address fails too.
        EXPECT_EQ(screenshots.compare(screenshots.find('>', at) + 1, 8, "https://"), 0) << screenshots;
    }
    EXPECT_EQ(images, 2u);
    EXPECT_NE(xml.find("<url type=\"bugtracker\">https://"), std::string::npos);
    const std::string supports = element(xml, "supports");
    for (const char* control : {"keyboard", "pointing", "gamepad", "touch"}) {
        EXPECT_NE(supports.find(std::string("<control>") + control + "</control>"), std::string::npos)
            << control;
    }
}

// Every size holds the rounded tile: opaque in the middle, see-through in the corners.
TEST(AppIcons, EverySizeIsDrawnAtItsSize) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string edge = std::to_string(size);
        // For size 48 this is hicolor/48x48/apps, and the PNG's own width and height must agree
        // with that folder name.
        const auto file = std::filesystem::path(ZELTRIX_ICONS_DIR) / "hicolor" / (edge + "x" + edge) /
                          "apps" / (kAppId + ".png");
        const assets_test::PngSize png = assets_test::pngSize(file);
        EXPECT_EQ(png.width, size) << file;
        EXPECT_EQ(png.height, size) << file;
        const assets_test::Picture picture(file);
        // An assert rather than an expect, because the pixel reads below need a decoded picture.
        ASSERT_TRUE(picture.ok()) << file;
        EXPECT_EQ(picture.alpha(size / 2, size / 2), 255) << file;
        EXPECT_EQ(picture.alpha(0, 0), 0) << file;
        // The last pixel is at size - 1, for example 15 in the 16 pixel icon.
        EXPECT_EQ(picture.alpha(size - 1, size - 1), 0) << file;
    }
    // The scalable icon is the same drawing as vector paths on a square page.
    const std::string svg = readText(std::filesystem::path(ZELTRIX_ICONS_DIR) / "hicolor" / "scalable" /
                                     "apps" / (kAppId + ".svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 64 64\""), std::string::npos) << svg.substr(0, 300);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "the icon must not embed a bitmap";
}

}  // namespace
