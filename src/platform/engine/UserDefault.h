#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/engine/SettingsDocument.h"

namespace engine {

// Stored settings: booleans and integers by key, persisted in one file of a folder.
//
// File "settings.ini" in the folder, one entry a line:
//     KEY=type:value
// KEY is one or more of [A-Z0-9_]; type is a lower-case word ("bool" with "true" or
// "false", "int" with a decimal 32-bit integer); value runs to the end of the line and
// holds printable ASCII only. Blank lines and comments (lines starting with '#') are kept
// as they are. SettingsDocument says what else a line may hold.
//
// Reading goes line by line: every good line's value counts. When a line is skipped, the
// file as it was is kept as "settings.ini.corrupt-<seconds since epoch>[-n]", the file
// is written again without the skipped lines, and one line on stderr names them. A file
// that cannot be trusted at all (over 1 MiB, of which no more is read, or not a regular
// file we can open) is renamed to that name and the store starts empty. Entries of types
// this build does not know are kept and written back unchanged; a value that does not
// parse, or that has another type than the one asked for, reads as the caller's default.
// A key outside [A-Z0-9_] is never stored and always reads as the default.
//
// Several games may share the folder. flush() writes only the keys this store changed
// since it last saved, merged onto the file as it is on disk at that moment, so another
// game's change to another key survives. It holds the folder's lock (FolderLock) around
// read, merge and rename; the file is replaced atomically (FileUtils::replaceFile), so the
// old content survives any failed write. Loading also takes the lock, to remove the
// temporary files of saves that were killed midway. flush() returns false when the file
// cannot be written, and says so once on stderr per store; the values stay in memory. A
// store without a folder keeps its values in memory only and its flush returns false
// silently.
class UserDefault {
public:
    static constexpr const char* kFileName = "settings.ini";

    UserDefault() = default;
    explicit UserDefault(const std::string& directory);

    // The game's store. It has no folder until setDirectory is called at start-up.
    static UserDefault* getInstance();
    static void destroyInstance();

    // Loads the file of the folder, replacing what this store held.
    void setDirectory(const std::string& directory);
    const std::string& getDirectory() const { return directory_; }
    std::string filePath() const;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);

    bool flush();

    static bool isValidKey(const std::string& key);

private:
    using Entry = SettingsDocument::Entry;

    void load();
    void set(const std::string& key, const Entry& entry);
    void setAsideUnreadableFile();
    void keepCopyAndRewrite(const std::string& content, const SettingsDocument::Parsed& parsed);
    std::string asidePath() const;
    const Entry* find(const std::string& key, const char* type) const;

    std::string directory_;
    SettingsDocument document_;
    std::set<std::string> changed_;
    bool warnedUnwritable_ = false;

    static std::unique_ptr<UserDefault> instance_;
};

}  // namespace engine
