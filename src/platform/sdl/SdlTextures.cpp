/*
 * Makes SDL textures from image files and from text, and hands them out as ids that find turns
 * back into textures. Both ways build a surface in memory, upload it, free it and pass the texture
 * to adopt, which issues the id. Pictures are also measured for softness on the way, and the
 * answer is kept by id until release. Fonts are opened on demand and stay cached until
 * destruction, failed ones included.
 */
#include "platform/sdl/SdlTextures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine/TexelAlignment.h"

namespace engine {

namespace {

bool isSoftPicture(SDL_Surface* surface) {
    // RGBA32 fixes the byte order as R, G, B, A on any machine, so the pixels can be read as plain
    // bytes. This is a copy; the caller keeps its own surface. A picture that cannot be converted
    // or locked counts as not soft.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return false;
    }
    bool soft = false;
    if (SDL_LockSurface(rgba) == 0) {
        soft = largestNeighbourStep(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h,
                                    rgba->pitch, SdlTextures::kSoftStep) <= SdlTextures::kSoftStep;
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return soft;
}

}  // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextures::~SdlTextures() {
    for (auto& [id, texture] : textures_) {
        SDL_DestroyTexture(texture);
    }
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

TextureInfo SdlTextures::loadPng(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        reportOnce("cannot load image", path);
        return {};
    }
    // Measured here because the surface with its pixels is freed below, while the id to store the
    // answer under exists only after adopt.
    const bool soft = isSoftPicture(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        reportOnce("cannot make a texture of", path);
        return {};
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureInfo info = adopt(texture);
    if (soft) {
        soft_.insert(info.id);
    }
    return info;
}

TextureInfo SdlTextures::createText(const TextRequest& request) {
    if (request.text.empty() || request.pixelSize < 1) {
        return {};
    }
    TTF_Font* f = font(request.fontPath, request.pixelSize);
    if (f == nullptr) {
        return {};
    }
    int align = TTF_WRAPPED_ALIGN_LEFT;
    if (request.alignment == TextAlignment::Center) {
        align = TTF_WRAPPED_ALIGN_CENTER;
    } else if (request.alignment == TextAlignment::Right) {
        align = TTF_WRAPPED_ALIGN_RIGHT;
    }
    // The font is cached and shared between requests, so the alignment left by an earlier text has
    // to be overwritten each time.
    TTF_SetFontWrappedAlign(f, align);
    // A wrap length of 0 breaks at '\n' only.
    const SDL_Color white{255, 255, 255, 255};
    // A negative wrap width is raised to 0 before the cast, as -1 would become 4294967295 as a
    // Uint32.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        f, request.text.c_str(), white, static_cast<Uint32>(std::max(0, request.wrapWidth)));
    if (surface == nullptr) {
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return {};
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return adopt(texture);
}

void SdlTextures::release(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) {
        return;
    }
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
    soft_.erase(id);
}

bool SdlTextures::isSoft(TextureId id) const {
    return soft_.count(id) != 0;
}

SDL_Texture* SdlTextures::find(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

TextureInfo SdlTextures::adopt(SDL_Texture* texture) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Ids are never reused, so a stale id cannot reach a newer texture.
    const TextureId id = nextId_++;
    textures_.emplace(id, texture);
    return {id, w, h};
}

TTF_Font* SdlTextures::font(const std::string& path, int pixelSize) {
    // The size is part of the key: one file at 12 and at 20 pixels is two open fonts.
    const auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    // SDL_ttf sizes are points at 72 dpi, which makes them pixels.
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (f == nullptr) {
        reportOnce("cannot open font", path);
    }
    // Null is stored as well, so a font that failed is not opened again for each text.
    fonts_.emplace(key, f);
    return f;
}

void SdlTextures::reportOnce(const std::string& what, const std::string& path) {
    // insert reports true only for a new path, and the path alone counts: a font that fails at a
    // second size prints nothing more.
    if (reported_.insert(path).second) {
        std::fprintf(stderr, "zeltrix: %s %s: %s\n", what.c_str(), path.c_str(), SDL_GetError());
    }
}

}  // namespace engine
