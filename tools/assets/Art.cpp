/*
 * Gathers the drawings of the art groups into one list and turns a single drawing into a picture
 * of a tier's size.
 */
#include "Art.h"

namespace assets {

std::vector<PictureDrawing> allPictures() {
    std::vector<PictureDrawing> pictures;
    addFieldArt(pictures);
    addControllerArt(pictures);
    addPowerUpArt(pictures);
    addButtonArt(pictures);
    addRoundButtonArt(pictures);
    addLogoArt(pictures);
    addBubbleArt(pictures);
    return pictures;
}

cairo_surface_t* renderPicture(const PictureDrawing& picture, const DrawContext& context) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width * context.scale,
                                                          picture.height * context.scale);
    cairo_t* cr = cairo_create(surface);
    // With the scale set before drawing, a 66-unit picture at scale 4 fills 264 pixels with its
    // coordinates unchanged.
    cairo_scale(cr, context.scale, context.scale);
    picture.draw(cr, context);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace assets
