#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The lines of a settings file: entries "KEY=type:value" in file order, with the comments
// and blank lines between them kept as they were.
//
// parse() is forgiving per line. A UTF-8 byte-order mark at the start is skipped, a last
// line without its newline counts, any '\r' before a newline is dropped, and spaces or tabs
// around KEY and type are ignored. A line that is neither blank, a comment ('#' first) nor
// an entry with a valid key, a lower-case type name and a printable-ASCII value is left
// out and its number (from 1) is listed in `skippedLines`. A key given twice keeps its last
// value at its first place.
class SettingsDocument {
public:
    struct Entry {
        std::string type;
        std::string value;
        bool operator==(const Entry&) const = default;
    };
    struct Parsed;

    static Parsed parse(std::string_view content);

    const Entry* find(const std::string& key) const;
    // Replaces the value in its line, or appends a line for a new key.
    void set(const std::string& key, const Entry& entry);
    // One line each, every line ending in '\n'.
    std::string serialized() const;

    // KEY: one or more of [A-Z0-9_].
    static bool isValidKey(std::string_view key);

private:
    struct Line {
        std::string key;   // empty for a comment or blank line
        std::string text;  // the comment or blank line as read
    };

    std::vector<Line> lines_;
    std::map<std::string, Entry, std::less<>> entries_;
};

struct SettingsDocument::Parsed {
    SettingsDocument document;
    std::vector<int> skippedLines;
};

}  // namespace engine
