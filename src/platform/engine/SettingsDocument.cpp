/*
 * Reads settings text into two linked structures and writes it back from them. lines_ keeps the
 * file order and the text of comments, while entries_ holds the current value of each key; an
 * entry's line stores only its key. Parsing adds entries through set(), so a repeated key and a
 * later change follow the same path, and serialized() walks the lines and looks the values up.
 */
#include "platform/engine/SettingsDocument.h"

#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isTypeName(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

// Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or not (above 0x7e). Tabs
// fail too, and an empty string passes, so "KEY=type:" has an empty value.
bool isPrintable(std::string_view s) {
    for (char c : s) {
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool isBlankOrComment(std::string_view line) {
    const std::string_view content = trimmed(line);
    return content.empty() || content.front() == '#';
}

std::optional<std::pair<std::string_view, SettingsDocument::Entry>> entryOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    // A missing '=' is passed on as npos, so the one check below covers both separators.
    const std::size_t colon = eq == std::string_view::npos ? eq : line.find(':', eq + 1);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view key = trimmed(line.substr(0, eq));
    const std::string_view type = trimmed(line.substr(eq + 1, colon - eq - 1));
    // The value starts after the first colon that follows '=' and is not trimmed: "A = int:5:6"
    // gives key "A", type "int" and value "5:6".
    const std::string_view value = line.substr(colon + 1);
    if (!SettingsDocument::isValidKey(key) || !isTypeName(type) || !isPrintable(value)) {
        return std::nullopt;
    }
    return std::make_pair(key, SettingsDocument::Entry{std::string(type), std::string(value)});
}

}  // namespace

SettingsDocument::Parsed SettingsDocument::parse(std::string_view content) {
    Parsed parsed;
    if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        content.remove_prefix(kByteOrderMark.size());
    }
    int number = 0;
    while (!content.empty()) {
        ++number;
        const std::size_t eol = content.find('\n');
        std::string_view line = content.substr(0, eol);
        // After a final newline the rest is empty and the loop ends, so no extra blank line is
        // counted.
        content = eol == std::string_view::npos ? std::string_view() : content.substr(eol + 1);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // A comment holding a NUL byte is not kept: it goes on to entryOf, which rejects it
        // because '#' cannot be in a key, and its number is listed as skipped.
        if (isBlankOrComment(line) && line.find('\0') == std::string_view::npos) {
            parsed.document.lines_.push_back(Line{{}, std::string(line)});
        } else if (const auto entry = entryOf(line)) {
            parsed.document.set(std::string(entry->first), entry->second);
        } else {
            parsed.skippedLines.push_back(number);
        }
    }
    return parsed;
}

const SettingsDocument::Entry* SettingsDocument::find(const std::string& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void SettingsDocument::set(const std::string& key, const Entry& entry) {
    const auto [it, added] = entries_.insert_or_assign(key, entry);
    // Only a new key gets a line. After "A=int:1" and "A=int:2" there is one line, still in the
    // first place, with the value 2.
    if (added) {
        lines_.push_back(Line{key, {}});
    }
}

std::string SettingsDocument::serialized() const {
    std::string out;
    for (const Line& line : lines_) {
        if (line.key.empty()) {
            out += line.text;
        } else {
            // The lookup is not checked because set() stores the entry before adding its line, and
            // entries are not erased.
            const Entry& entry = entries_.find(line.key)->second;
            out += line.key;
            out += '=';
            out += entry.type;
            out += ':';
            out += entry.value;
        }
        out += '\n';
    }
    return out;
}

bool SettingsDocument::isValidKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
