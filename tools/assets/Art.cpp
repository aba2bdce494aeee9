#include "Art.h"

namespace assets {

std::vector<PictureSpec> allPictures() {
    std::vector<PictureSpec> pictures;
    addFieldArt(pictures);
    addControllerArt(pictures);
    addPowerUpArt(pictures);
    addButtonArt(pictures);
    addRoundButtonArt(pictures);
    addLogoArt(pictures);
    addBubbleArt(pictures);
    return pictures;
}

cairo_surface_t* renderPicture(const PictureSpec& spec, const DrawContext& context) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width * context.scale,
                                                          spec.height * context.scale);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, context.scale, context.scale);
    spec.draw(cr, context);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace assets
