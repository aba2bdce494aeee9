// zeltrix-assets: draws every picture, font page and sound the game loads.
//
//   zeltrix-assets --out DIR [--fonts-from DIR]
//   zeltrix-assets --contact-sheet FILE.png [--tier small|medium|high] [--fonts-from DIR]
//   zeltrix-assets --icons DIR
//
// Any of them may be given in one run. Exits non-zero with a message on any failure.

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "Generator.h"
#include "app/OptionTable.h"

namespace {

// An empty path means that output was not asked for. main unpacks the members by position, so a
// change to their number or order must be matched in its structured binding.
struct ToolOptions {
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> sheet;
    std::optional<std::filesystem::path> icons;
    std::filesystem::path fontDirectory = assets::kDefaultFontDirectory;
    std::string tierName = "small";
};

// Builds a handler that stores the option's value in the chosen member, so one function serves the
// three output options.
auto takesPath(std::optional<std::filesystem::path> ToolOptions::*path) {
    return [path](ToolOptions& o, std::string_view value) {
        o.*path = std::filesystem::path(value);
        return std::string();
    };
}

// Built on the first call and shared by parsing and the --help text, so an option added here
// appears in both.
const app::OptionTable<ToolOptions>& optionTable() {
    static const app::OptionTable<ToolOptions> table{
        {"--help", "-h", "", "show this help and exit", app::noEffect<ToolOptions>},
        {"--out", "", "DIR", "write every tier's resources below DIR", takesPath(&ToolOptions::out)},
        {"--contact-sheet", "", "FILE.png", "draw every picture of one tier into FILE.png",
         takesPath(&ToolOptions::sheet)},
        {"--tier", "", "NAME", "the contact sheet's tier: small, medium or high (default small)",
         [](ToolOptions& o, std::string_view value) {
             o.tierName = value;
             return std::string();
         }},
        {"--fonts-from", "", "DIR", "read the TrueType fonts from DIR",
         [](ToolOptions& o, std::string_view value) {
             o.fontDirectory = std::filesystem::path(value);
             return std::string();
         }},
        {"--icons", "", "DIR", "write the desktop icons below DIR", takesPath(&ToolOptions::icons)},
    };
    return table;
}

// Status 2 marks a bad command line; work that fails midway exits with 1.
int usageError(const std::string& message) {
    std::cerr << app::badOptionMessage("zeltrix-assets", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ToolOptions options;
    const app::OptionParse parse =
        app::parseOptions(optionTable(), std::vector<std::string_view>(argv + 1, argv + argc), options);
    // Errors are tested before --help, so a faulty command line gets the message even when it also
    // asks for help.
    if (!parse.ok()) {
        return usageError(parse.error);
    }
    if (parse.has("--help")) {
        std::cout << "usage: zeltrix-assets [options]\n" << app::optionUsage(optionTable());
        return 0;
    }
    const auto& [out, sheet, icons, fontDirectory, tierName] = options;
    if (!out && !sheet && !icons) {
        return usageError("nothing to do: give --out, --contact-sheet or --icons");
    }
    // The tier is looked up even when no contact sheet is wanted, so "--out DIR --tier huge" stops
    // with status 2 before anything is written.
    const assets::Tier* tier = nullptr;
    for (const assets::Tier& t : assets::kTiers) {
        if (tierName == t.name) {
            tier = &t;
        }
    }
    if (tier == nullptr) {
        return usageError("unknown tier " + tierName);
    }
    try {
        // Icons are drawn without the fonts, so they come first, and a run with only --icons
        // returns before the font directory is used. If the fonts then fail to load, icons already
        // written stay on disk.
        if (icons) {
            assets::writeAppIcons(*icons);
        }
        if (!out && !sheet) {
            return 0;
        }
        // One set of fonts serves both the resources and the contact sheet.
        const assets::Fonts fonts(fontDirectory);
        if (out) {
            assets::generateResources(*out, fonts);
        }
        if (sheet) {
            assets::writeContactSheet(*sheet, *tier, fonts);
        }
    } catch (const std::exception& e) {
        std::cerr << "zeltrix-assets: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
