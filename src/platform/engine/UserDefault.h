#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Stored settings: booleans and integers by key, persisted in one file of a folder.
//
// File "settings.ini" in the folder, one entry a line, each line ending in '\n':
//     KEY=type:value
// KEY is one or more of [A-Z0-9_]; type is a lower-case word ("bool" with "true" or
// "false", "int" with a decimal 32-bit integer); value runs to the end of the line and
// holds printable ASCII only. Blank lines and lines starting with '#' are skipped.
//
// Reading is forgiving per entry and strict per file. A file with any line that does not
// have this shape (binary data, a truncated line, a last line without its newline, a file
// over 1 MiB, of which no more is read), or that is not a regular file we can open, is
// renamed to "settings.ini.corrupt-<seconds since epoch>[-n]" and the store starts empty.
// An empty file is an empty store. Within a
// well-formed file, entries of types or keys this build does not know are kept and
// written back unchanged; a value that does not parse, or that has another type than the
// one asked for, reads as the caller's default. A key outside [A-Z0-9_] is never stored
// and always reads as the default.
//
// flush() replaces the file atomically (temporary file in the same folder, fsync,
// rename), so the old content survives any failed write. It returns false when the file
// cannot be written, and says so once on stderr per store; the values stay in memory.
// A store without a folder keeps its values in memory only and its flush returns false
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
    struct Entry {
        std::string type;
        std::string value;
    };

    void load();
    void setAsideCorruptFile();
    const Entry* find(const std::string& key, const char* type) const;
    std::string serialized() const;

    std::string directory_;
    std::map<std::string, Entry> entries_;
    bool warnedUnwritable_ = false;

    static std::unique_ptr<UserDefault> instance_;
};

}  // namespace engine
