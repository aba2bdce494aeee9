/*
 * Checks the generated resources by name and by leading bytes. A fixed list of names must exist
 * and be non-empty in each tier, the font names must lead to real font data, and the contact sheet
 * must have a PNG header with a non-zero size. Neither fonts nor pictures are decoded here.
 */
#include <gtest/gtest.h>

#include "assets/ResourceFiles.h"

namespace assets_test {
namespace {

// Every file the game loads by name; fonts are loaded as "<name>.ttf".
const char* const kLoadedFiles[] = {
    "lcd-font.fnt",
    "Arial.ttf",
    "Arial Rounded MT Bold.ttf",
    "music-game-scene.m4a",
    "music-title-scene.m4a",
    "arrows.png",
    "back.png",
    "brondel-ring.png",
    "brondel-title.png",
    "brondel.png",
    "bubble-slot.png",
    "bubble-spritesheet.png",
    "curve-controls.png",
    "curve-two-player-controls.png",
    "main-menu.png",
    "more-info.png",
    "no.png",
    "personalized_ads.png",
    "playing-field-bg.png",
    "playing-field-border.png",
    "power-up-glow.png",
    "power-ups.png",
    "random_ads.png",
    "start-button.png",
    "start-game.png",
    "start-position-indicator.png",
    "start-round-glow.png",
    "start-round.png",
    "yes.png",
    "zeltrix-title-glow.png",
    "zeltrix-title.png",
    "Arial Rounded Bold.ttf",
    "button-sound.wav",
    "countdown-finished.wav",
    "countdown.wav",
    "curve_powerdown.wav",
    "curve_powerup.wav",
    "initialized_new_round.wav",
    "player_died_2.wav",
    "round_pop_click1.wav",
    "short_whoosh1.wav",
    "start-button-appears.wav",
};

TEST(ResourceFiles, EveryLoadedFileExistsInEveryTier) {
    for (const Tier& tier : kTiers) {
        for (const char* name : kLoadedFiles) {
            const auto file = tierFile(tier, name);
            // is_regular_file follows symbolic links, so a link passes when its target is a file
            // and a dangling one fails.
            EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
            EXPECT_GT(std::filesystem::file_size(file), 0u) << file;
        }
    }
}

TEST(ResourceFiles, FontLinksLeadToTrueTypeFiles) {
    for (const Tier& tier : kTiers) {
        for (const char* name : {"Arial.ttf", "Arial Rounded MT Bold.ttf", "Arial Rounded Bold.ttf"}) {
            const std::vector<std::uint8_t> bytes = readBytes(tierFile(tier, name));
            // Stops the test before the four header bytes are indexed if the file is missing or
            // too short.
            ASSERT_GE(bytes.size(), 4u) << name;
            // A font starts with the version bytes 00 01 00 00 for TrueType outlines or with OTTO
            // for CFF outlines; both are accepted.
            const bool trueType = bytes[0] == 0 && bytes[1] == 1 && bytes[2] == 0 && bytes[3] == 0;
            const bool openType = std::string(bytes.begin(), bytes.begin() + 4) == "OTTO";
            EXPECT_TRUE(trueType || openType) << tier.name << "/" << name;
        }
        // Both rounded names must give the same font, and it must differ from Arial, so one
        // fallback font under all three names would fail.
        EXPECT_EQ(readBytes(tierFile(tier, "Arial Rounded Bold.ttf")),
                  readBytes(tierFile(tier, "Arial Rounded MT Bold.ttf")));
        EXPECT_NE(readBytes(tierFile(tier, "Arial Rounded Bold.ttf")),
                  readBytes(tierFile(tier, "Arial.ttf")));
    }
}

TEST(ResourceFiles, ContactSheetIsWritten) {
    const PngSize size = pngSize(resources() / "contact-sheet.png");
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
}

}  // namespace
}  // namespace assets_test
