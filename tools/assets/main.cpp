// zeltrix-assets: draws every picture, font page and sound the game loads.
//
//   zeltrix-assets --out DIR [--fonts-from DIR]
//   zeltrix-assets --contact-sheet FILE.png [--tier small|medium|high] [--fonts-from DIR]
//   zeltrix-assets --icons DIR
//
// Any of them may be given in one run. Exits non-zero with a message on any failure.

#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "Generator.h"

namespace {

int usage(const char* message) {
    std::cerr << "zeltrix-assets: " << message << "\n"
              << "usage: zeltrix-assets [--out DIR] [--contact-sheet FILE.png [--tier small|medium|high]]"
                 " [--fonts-from DIR] [--icons DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> sheet;
    std::optional<std::filesystem::path> icons;
    std::filesystem::path fontDirectory = assets::kDefaultFontDirectory;
    std::string tierName = "small";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage("writes the game's resources");
            return 0;
        }
        if (i + 1 >= argc) {
            return usage(("missing value after " + arg).c_str());
        }
        const char* value = argv[++i];
        if (arg == "--out") {
            out = value;
        } else if (arg == "--contact-sheet") {
            sheet = value;
        } else if (arg == "--icons") {
            icons = value;
        } else if (arg == "--tier") {
            tierName = value;
        } else if (arg == "--fonts-from") {
            fontDirectory = value;
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (!out && !sheet && !icons) {
        return usage("nothing to do: give --out, --contact-sheet or --icons");
    }
    const assets::Tier* tier = nullptr;
    for (const assets::Tier& t : assets::kTiers) {
        if (tierName == t.name) {
            tier = &t;
        }
    }
    if (tier == nullptr) {
        return usage(("unknown tier " + tierName).c_str());
    }
    try {
        if (icons) {
            assets::writeAppIcons(*icons);
        }
        if (!out && !sheet) {
            return 0;
        }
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
