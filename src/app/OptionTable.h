#pragma once

// The options of a command as one table of rows, the one loop that reads arguments against
// it, and the usage lines it prints. Used by `zeltrix`, `zeltrix simulate` and the asset
// generator; a new option is one row in its command's table.
//
// Options are "--name", "--name VALUE" or "--name=VALUE", or a row's short name ("-h");
// each may be given once. A value may look like an option ("--data-dir --fullscreen").

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace app {

template <typename Target>
struct OptionRow {
    std::string_view name;       // "--windowed"
    std::string_view shortName;  // "-h"; empty when the option has none
    std::string_view valueName;  // "WxH"; empty for a flag, which takes no value
    std::string help;            // its line in the usage; '\n' continues under it
    // Applies the value (empty for a flag); returns an error, or "" when the value is good.
    std::function<std::string(Target&, std::string_view value)> apply;
};

template <typename Target>
using OptionTable = std::vector<OptionRow<Target>>;

struct OptionParse {
    std::string error;                 // empty when every argument was understood
    std::set<std::string_view> given;  // the long names of the options given, so far
    bool ok() const { return error.empty(); }
    bool has(std::string_view name) const { return given.count(name) != 0; }
};

// A whole decimal number from low to high, nothing else ("+1", " 1", "1.0" are not).
inline std::optional<std::uint64_t> parseWholeNumber(std::string_view text, std::uint64_t low,
                                                     std::uint64_t high) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || next != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Reads every argument into target, stopping at the first that is not understood.
template <typename Target>
OptionParse parseOptions(const OptionTable<Target>& table, const std::vector<std::string_view>& arguments,
                         Target& target) {
    OptionParse parse;
    for (std::size_t i = 0; i < arguments.size() && parse.ok(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        const auto row = std::find_if(table.begin(), table.end(), [name](const OptionRow<Target>& r) {
            return r.name == name || (!r.shortName.empty() && r.shortName == name);
        });
        if (row == table.end()) {
            parse.error = argument.starts_with("-") ? "unknown option '" + std::string(argument) + "'"
                                                    : "unexpected argument '" + std::string(argument) + "'";
        } else if (!parse.given.insert(row->name).second) {
            parse.error = std::string(row->name) + " is given more than once";
        } else if (row->valueName.empty()) {
            parse.error = inlineValue ? std::string(row->name) + " takes no value" : row->apply(target, {});
        } else if (inlineValue) {
            parse.error = row->apply(target, *inlineValue);
        } else if (i + 1 < arguments.size()) {
            parse.error = row->apply(target, arguments[++i]);
        } else {
            parse.error = std::string(row->name) + " needs a value (" + std::string(row->valueName) + ")";
        }
    }
    return parse;
}

// One line per row: "  -h, --help      show this help", long names and help texts aligned.
template <typename Target>
std::string optionUsage(const OptionTable<Target>& table) {
    const auto left = [](const OptionRow<Target>& row) {
        std::string text = row.shortName.empty() ? "      " : "  " + std::string(row.shortName) + ", ";
        text += row.name;
        if (!row.valueName.empty()) {
            text += " " + std::string(row.valueName);
        }
        return text;
    };
    std::size_t width = 0;
    for (const OptionRow<Target>& row : table) {
        width = std::max(width, left(row).size() + 2);
    }
    std::string usage;
    for (const OptionRow<Target>& row : table) {
        std::string line = left(row);
        line.resize(width, ' ');
        for (const char c : row.help) {
            line += c == '\n' ? "\n" + std::string(width, ' ') : std::string(1, c);
        }
        usage += line + "\n";
    }
    return usage;
}

// What a command prints when its arguments are not understood: the error on one line, then
// where to read more ("zeltrix: unknown option '-x'\nTry 'zeltrix --help'.\n").
inline std::string badOptionMessage(std::string_view command, std::string_view error) {
    return std::string(command) + ": " + std::string(error) + "\nTry '" + std::string(command) +
           " --help'.\n";
}

// The apply step of a flag that turns one setting on.
template <typename Target>
auto setsFlag(bool Target::*flag) {
    return [flag](Target& target, std::string_view) {
        target.*flag = true;
        return std::string();
    };
}

// The apply step of a flag whose presence the caller reads from OptionParse::given.
template <typename Target>
std::string noEffect(Target&, std::string_view) {
    return {};
}

// The apply step of an option whose value is a whole number from low to high.
template <typename Target, typename Number>
auto takesWholeNumber(Number Target::*number, std::string_view name, Number low, Number high) {
    return [number, name, low, high](Target& target, std::string_view value) {
        const auto parsed = parseWholeNumber(value, low, high);
        if (!parsed) {
            return std::string(name) + " takes a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high);
        }
        target.*number = static_cast<Number>(*parsed);
        return std::string();
    };
}

}  // namespace app
