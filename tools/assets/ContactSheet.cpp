/*
 * Renders the pictures and the font page for one tier and lays them out as labelled tiles on a
 * single PNG. Tiles are built first, then placed in rows to find the page size, and only then
 * painted. Layout is in small-tier units, so image sizes are divided by the tier's scale. The
 * tiles hold raw surfaces that are released by hand once they have been painted.
 */
#include <algorithm>

#include "Art.h"
#include "BitmapFont.h"
#include "Generator.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr double kPad = 10;
constexpr double kLabelHeight = 16;
constexpr double kPageWidth = 1000;

struct Tile {
    std::string label;
    std::vector<cairo_surface_t*> images;  // owned
};

double imageWidth(cairo_surface_t* s, int scale) {
    return static_cast<double>(cairo_image_surface_get_width(s)) / scale;
}
double imageHeight(cairo_surface_t* s, int scale) {
    return static_cast<double>(cairo_image_surface_get_height(s)) / scale;
}

double tileWidth(const Tile& tile, int scale) {
    double w = kPad;
    for (cairo_surface_t* s : tile.images) {
        w += imageWidth(s, scale) + kPad;
    }
    // The minimum leaves room for the label: a single 66-unit image needs only 86 units, but its
    // tile gets 120.
    return std::max(w, 120.0);
}

double tileHeight(const Tile& tile, int scale) {
    double h = 0;
    for (cairo_surface_t* s : tile.images) {
        h = std::max(h, imageHeight(s, scale));
    }
    // Padding above and below the tallest image, plus the label strip: 66 units of image make a
    // tile of 102.
    return h + 2 * kPad + kLabelHeight;
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.19);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.24);
    const double square = 8;
    for (double sy = y; sy < y + h; sy += square) {
        for (double sx = x; sx < x + w; sx += square) {
            // Column plus row number decides the colour, so squares that share an edge differ.
            if (static_cast<long>((sx - x) / square + (sy - y) / square) % 2 == 0) {
                cairo_rectangle(cr, sx, sy, square, square);
            }
        }
    }
    // The clip trims squares that run past the right and lower edges.
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void writeContactSheet(const std::filesystem::path& file, const Tier& tier, const Fonts& fonts) {
    const DrawContext context{tier.scale, fonts};
    const Rgb tints[] = {palette::kGreen, palette::kMagenta, palette::kYellow, palette::kRed};
    std::vector<Tile> tiles;
    int tintIndex = 0;
    for (const PictureDrawing& picture : allPictures()) {
        Tile tile{picture.name + "  " + std::to_string(picture.width * tier.scale) + " x " +
                      std::to_string(picture.height * tier.scale),
                  {renderPicture(picture, context)}};
        if (picture.tintable) {
            // The plain picture stays first and a tinted copy is set beside it. The index moves on
            // only for tintable pictures and wraps after four colours.
            tile.images.push_back(tintedCopy(tile.images.front(), tints[tintIndex++ % 4]));
        }
        tiles.push_back(std::move(tile));
    }
    LcdFont font = makeLcdFont(tier.scale);
    // The tile takes over the font's page, which is then released with the other images.
    tiles.push_back({std::string(kLcdFontPage) + " (" + kLcdFontFile + ")", {font.page}});

    // Flow the tiles into rows.
    struct Placed {
        // Points into tiles, so that vector must not grow or shrink once placing has begun.
        const Tile* tile;
        double x, y, w, h;
    };
    std::vector<Placed> placed;
    double x = kPad;
    // The extra 30 units hold the title line.
    double y = kPad + 30;
    double rowHeight = 0;
    for (const Tile& tile : tiles) {
        const double w = tileWidth(tile, tier.scale);
        const double h = tileHeight(tile, tier.scale);
        // A tile too wide for the page still goes at the start of a row; without the second test
        // it would leave an empty row above it.
        if (x + w > kPageWidth - kPad && x > kPad) {
            x = kPad;
            y += rowHeight + kPad;
            rowHeight = 0;
        }
        placed.push_back({&tile, x, y, w, h});
        x += w + kPad;
        rowHeight = std::max(rowHeight, h);
    }
    const double pageHeight = y + rowHeight + kPad;
    // The page grows past 1000 units if a tile reaches further, so wide pictures are not cut off.
    const double pageWidth = std::max(kPageWidth, [&] {
        double widest = 0;
        for (const Placed& p : placed) {
            widest = std::max(widest, p.x + p.w + kPad);
        }
        return widest;
    }());

    cairo_surface_t* page =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(pageWidth * tier.scale),
                                   static_cast<int>(pageHeight * tier.scale));
    cairo_t* cr = cairo_create(page);
    cairo_scale(cr, tier.scale, tier.scale);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_paint(cr);
    cairo_move_to(cr, kPad, kPad + 14);
    cairo_set_font_face(cr, fonts.rounded());
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_text(cr, (std::string("Zeltrix resources, tier ") + tier.name).c_str());

    cairo_set_font_face(cr, fonts.sans());
    cairo_set_font_size(cr, 10);
    for (const Placed& p : placed) {
        checker(cr, p.x, p.y, p.w, p.h - kLabelHeight);
        double ix = p.x + kPad;
        for (cairo_surface_t* image : p.tile->images) {
            cairo_save(cr);
            cairo_translate(cr, ix, p.y + kPad);
            // Undoes the page's scale so that each image pixel lands on one page pixel. It follows
            // the translation, which is still in units.
            cairo_scale(cr, 1.0 / tier.scale, 1.0 / tier.scale);
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            // The same step as in tileWidth, so the images fit the width reserved for them.
            ix += imageWidth(image, tier.scale) + kPad;
        }
        cairo_set_source_rgb(cr, 0.85, 0.87, 0.9);
        cairo_move_to(cr, p.x + 2, p.y + p.h - 4);
        cairo_show_text(cr, p.tile->label.c_str());
    }
    cairo_destroy(cr);
    // The images are already painted into the page, so they can go before the file is written.
    for (Tile& tile : tiles) {
        for (cairo_surface_t* image : tile.images) {
            cairo_surface_destroy(image);
        }
    }
    try {
        writePng(page, file);
    } catch (...) {
        // Releases the page when writing fails too, then passes the exception on.
        cairo_surface_destroy(page);
        throw;
    }
    cairo_surface_destroy(page);
}

}  // namespace assets
