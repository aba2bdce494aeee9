/*
 * Checks setSettingsAside against real files in a temporary folder. The function renames
 * settings.ini to a name built from the time it is given, adds a counter when that name is taken,
 * and reports one of three outcomes: kept aside, no file, or failed. The tests look at the outcome
 * and then at the folder, because the settings must survive unchanged under one name or the other.
 * The first one also opens a UserDefault store on the folder afterwards, to see that it starts
 * from defaults.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/SettingsReset.h"
#include "platform/engine/UserDefault.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class SettingsResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zeltrix-reset-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left. Leftover copies would
        // change the name that the next copy gets.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void write(const fs::path& path, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the next line of a test looks at it.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
};

TEST_F(SettingsResetTest, TheFileIsKeptAsideAndTheStoreStartsFromTheDefaults) {
    const std::string stored = "POINTS_TO_VICTORY=int:3\nDATA_PRIVACY_SCREEN_SHOWN=bool:true\n";
    write(dir_ / "settings.ini", stored);

    // The time is passed in and not read from the clock, so the test knows the new name in
    // advance.
    const SettingsReset reset = setSettingsAside(dir_.string(), 1700000000);
    ASSERT_EQ(reset.outcome, SettingsReset::Outcome::KeptAside) << reset.error;
    EXPECT_EQ(fs::path(reset.keptAs), dir_ / "settings.ini.reset-1700000000");
    EXPECT_EQ(read(reset.keptAs), stored) << "kept unchanged";
    EXPECT_FALSE(fs::exists(dir_ / "settings.ini"));

    engine::UserDefault store(dir_.string());
    // The fallbacks 10 and false differ from the stored 3 and true, so a value that survived the
    // reset would show.
    EXPECT_EQ(store.getIntegerForKey("POINTS_TO_VICTORY", 10), 10);
    EXPECT_FALSE(store.getBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", false));
}

TEST_F(SettingsResetTest, EarlierCopiesAreNeverOverwritten) {
    // Both the plain name for time 5 and its first numbered variant are taken, so the new copy has
    // to go on to "-5-2".
    write(dir_ / "settings.ini.reset-5", "first");
    write(dir_ / "settings.ini.reset-5-1", "second");
    write(dir_ / "settings.ini", "third");
    const SettingsReset reset = setSettingsAside(dir_.string(), 5);
    ASSERT_EQ(reset.outcome, SettingsReset::Outcome::KeptAside) << reset.error;
    EXPECT_EQ(fs::path(reset.keptAs), dir_ / "settings.ini.reset-5-2");
    EXPECT_EQ(read(dir_ / "settings.ini.reset-5"), "first");
    EXPECT_EQ(read(dir_ / "settings.ini.reset-5-1"), "second");
    EXPECT_EQ(read(dir_ / "settings.ini.reset-5-2"), "third");
}

TEST_F(SettingsResetTest, NothingToKeepInAnEmptyOrMissingFolder) {
    EXPECT_EQ(setSettingsAside(dir_.string(), 1).outcome, SettingsReset::Outcome::NoFile);
    EXPECT_EQ(setSettingsAside((dir_ / "missing").string(), 1).outcome, SettingsReset::Outcome::NoFile);
    // Also shows that the call for the missing folder did not create it, as it would lie inside
    // this one.
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SettingsResetTest, ADanglingLinkInThePlaceOfTheFileIsMovedToo) {
    fs::create_symlink(dir_ / "gone", dir_ / "settings.ini");
    const SettingsReset reset = setSettingsAside(dir_.string(), 9);
    ASSERT_EQ(reset.outcome, SettingsReset::Outcome::KeptAside) << reset.error;
    // exists() follows links and would say no for this one whether it was moved or not. Both
    // checks therefore look at the link itself, here and through symlink_status below.
    EXPECT_TRUE(fs::is_symlink(reset.keptAs));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "settings.ini")));
}

TEST_F(SettingsResetTest, AFileThatCannotBeMovedIsReportedAndStaysInPlace) {
    // Root may write anywhere, but no one may make a path longer than PATH_MAX: the file's
    // own path fits, the new name does not.
    fs::path deep = dir_;
    // The folder is to be exactly 4096 - 13 - 8 = 4075 characters long. Each pass adds 201, a
    // separator and 200 letters, while the result stays below that. From 30 characters, twenty
    // passes give 4050, and the last part then adds a separator and 24 letters. The file's path
    // comes to 4088 characters and fits, while ".reset-1700000000" adds 17 more and makes 4105,
    // over the limit.
    while (deep.string().size() + 1 + 200 < 4096 - std::string("/settings.ini").size() - 8) {
        deep /= std::string(200, 'd');
    }
    deep /= std::string(4096 - std::string("/settings.ini").size() - 8 - deep.string().size() - 1, 'e');
    ASSERT_TRUE(fs::create_directories(deep));
    write(deep / "settings.ini", "kept");
    // Proves that the original path can be used, so the failure below comes from the new name
    // alone.
    ASSERT_EQ(read(deep / "settings.ini"), "kept");

    const SettingsReset reset = setSettingsAside(deep.string(), 1700000000);
    EXPECT_EQ(reset.outcome, SettingsReset::Outcome::Failed);
    EXPECT_FALSE(reset.error.empty());
    EXPECT_EQ(read(deep / "settings.ini"), "kept");
}

}  // namespace
}  // namespace app
