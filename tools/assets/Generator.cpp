#include "Generator.h"

#include <fstream>
#include <stdexcept>

#include "Art.h"
#include "BitmapFont.h"
#include "Sound.h"

namespace assets {

namespace {

void writeBytes(const std::filesystem::path& file, const void* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void copyFont(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        throw std::runtime_error("cannot copy " + from.string() + " to " + to.string() + ": " +
                                 error.message());
    }
}

}  // namespace

void writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
    }
}

void generateResources(const std::filesystem::path& out, const Fonts& fonts) {
    const std::vector<PictureDrawing> pictures = allPictures();
    std::vector<Sound> sounds = synthesiseEffects();
    for (Sound& music : synthesiseMusic()) {
        sounds.push_back(std::move(music));
    }
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> encoded;
    encoded.reserve(sounds.size());
    for (const Sound& sound : sounds) {
        encoded.emplace_back(sound.name, encodeWav(sound));
    }

    for (const Tier& tier : kTiers) {
        const std::filesystem::path dir = out / tier.name;
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (error) {
            throw std::runtime_error("cannot create " + dir.string() + ": " + error.message());
        }
        const DrawContext context{tier.scale, fonts};
        for (const PictureDrawing& picture : pictures) {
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

        copyFont(fonts.roundedFile(), dir / "Arial Rounded Bold.ttf");
        copyFont(fonts.roundedFile(), dir / "Arial Rounded MT Bold.ttf");
        copyFont(fonts.sansFile(), dir / "Arial.ttf");

        for (const auto& [name, bytes] : encoded) {
            writeBytes(dir / name, bytes.data(), bytes.size());
        }
    }
}

}  // namespace assets
