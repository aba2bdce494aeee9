/*
 * Builds the resource folders of all tiers. The sounds are encoded once up front, then each tier
 * gets its own rendering of the pictures, window icon and bitmap font, links to the TrueType
 * files, and a full copy of the sounds. A last pass compares the finished tiers and turns repeated
 * files into links. A later run finds those links in place, so the writers here remove a link
 * before they write to its path.
 */
#include "Generator.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Art.h"
#include "BitmapFont.h"
#include "Sound.h"

namespace assets {

namespace {

// A link left by an earlier run would be written through to the file it names.
void removeLink(const std::filesystem::path& file) {
    std::error_code ignored;
    // This tests the link itself and not its target, so a link whose target has gone is removed
    // too.
    if (std::filesystem::is_symlink(file, ignored)) {
        std::filesystem::remove(file, ignored);
    }
}

void writeBytes(const std::filesystem::path& file, const void* data, std::size_t size) {
    removeLink(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open also leaves the stream in a failed state, so this one check reports it as
    // well.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Music is the bulk of the download; at this quality the loops stay clean.
constexpr float kMusicQuality = 0.3F;

void replaceWithLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::error_code error;
    // A symlink cannot be created over an existing name. Removing a file that is not there is no
    // error, so this also works on a first run.
    std::filesystem::remove(link, error);
    if (!error) {
        std::filesystem::create_symlink(target, link, error);
    }
    if (error) {
        throw std::runtime_error("cannot link " + link.string() + " to " + target.string() + ": " +
                                 error.message());
    }
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> regularFilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // is_regular_file follows links, so the second test is what keeps out the font links and
        // files already replaced. The list is complete before the caller starts to swap files in
        // the same folder.
        if (entry.is_regular_file() && !entry.is_symlink()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A file of a tier that has the same bytes as the file of that name in an earlier tier
// becomes a link to it, so every file is stored once.
void linkRepeatsAcrossTiers(const std::filesystem::path& out) {
    for (std::size_t later = 1; later < std::size(kTiers); ++later) {
        for (const std::filesystem::path& file : regularFilesIn(out / kTiers[later].name)) {
            const std::vector<std::uint8_t> bytes = readBytes(file);
            // The earliest match wins. A sound that is the same in all tiers becomes ../small/name
            // in both medium and high; a file that differs from small but equals medium's links to
            // medium.
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                const std::filesystem::path original = out / kTiers[earlier].name / file.filename();
                // Only a real file may be a target, which keeps links from pointing at other
                // links.
                if (std::filesystem::is_symlink(original) || !std::filesystem::is_regular_file(original) ||
                    readBytes(original) != bytes) {
                    continue;
                }
                // A relative target is resolved from the folder that holds the link, so these
                // links still work when the whole output folder is moved.
                replaceWithLink(std::filesystem::path("..") / kTiers[earlier].name / file.filename(), file);
                break;
            }
        }
    }
}

}  // namespace

void writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    removeLink(file);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
    }
}

void generateResources(const std::filesystem::path& out, const Fonts& fonts) {
    const std::vector<PictureDrawing> pictures = allPictures();
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> encoded;
    for (const Sound& sound : synthesiseEffects()) {
        encoded.emplace_back(sound.name, encodeWav(sound));
    }
    // SDL_mixer tells the format by the content, so the music keeps the names the game loads.
    for (const Sound& music : synthesiseMusic()) {
        encoded.emplace_back(music.name, encodeOggVorbis(music, kMusicQuality));
    }

    for (const Tier& tier : kTiers) {
        const std::filesystem::path dir = out / tier.name;
        std::error_code error;
        // A folder that already exists is not an error, so a run can write over an earlier one.
        std::filesystem::create_directories(dir, error);
        if (error) {
            throw std::runtime_error("cannot create " + dir.string() + ": " + error.message());
        }
        const DrawContext context{tier.scale, fonts};
        for (const PictureDrawing& picture : pictures) {
            // The surface belongs to this loop and has to be destroyed on both the normal and the
            // throwing path.
            cairo_surface_t* surface = renderPicture(picture, context);
            try {
                writePng(surface, dir / picture.name);
            } catch (...) {
                cairo_surface_destroy(surface);
                throw;
            }
            cairo_surface_destroy(surface);
        }
        writeAppIcon(dir / kWindowIconFile, 64 * tier.scale);
        LcdFont font = makeLcdFont(tier.scale);
        writeBytes(dir / kLcdFontFile, font.descriptor.data(), font.descriptor.size());
        try {
            writePng(font.page, dir / kLcdFontPage);
        } catch (...) {
            cairo_surface_destroy(font.page);
            throw;
        }
        cairo_surface_destroy(font.page);

        // The game loads the system's fonts under the names it asks for.
        replaceWithLink(std::filesystem::absolute(fonts.roundedFile()), dir / "Arial Rounded Bold.ttf");
        replaceWithLink(std::filesystem::absolute(fonts.roundedFile()), dir / "Arial Rounded MT Bold.ttf");
        replaceWithLink(std::filesystem::absolute(fonts.sansFile()), dir / "Arial.ttf");

        for (const auto& [name, bytes] : encoded) {
            writeBytes(dir / name, bytes.data(), bytes.size());
        }
    }
    // Needs every tier complete, since it compares the files of each tier with those of the
    // earlier ones.
    linkRepeatsAcrossTiers(out);
}

}  // namespace assets
