#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/engine/Backend.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's name

namespace engine {

// The textures of one SDL renderer, known to the engine by small ids, and the TrueType
// fonts used to rasterise text, cached per (file, pixel size). Owns every SDL texture and
// font it hands out; all are destroyed with it. The renderer must outlive it. Main thread
// only. Expects SDL_image and SDL_ttf to be initialised.
class SdlTextures {
public:
    explicit SdlTextures(SDL_Renderer* renderer);
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    // An unreadable or undecodable file gives an invalid TextureInfo and one line on stderr
    // (once per path).
    TextureInfo loadPng(const std::string& path);
    // White glyphs on transparency. Empty text, a missing font or a pixel size below 1
    // give an invalid TextureInfo.
    TextureInfo createText(const TextRequest& request);
    void release(TextureId id);

    // Null for kNoTexture and for ids that were released or never issued.
    SDL_Texture* find(TextureId id) const;
    // Whether a loaded picture's neighbouring texels differ by at most kSoftStep levels
    // (see largestNeighbourStep), as a glow's do; false for text and for unknown ids.
    bool isSoft(TextureId id) const;
    static constexpr int kSoftStep = 8;
    std::size_t count() const { return textures_.size(); }

private:
    TextureInfo adopt(SDL_Texture* texture);
    TTF_Font* font(const std::string& path, int pixelSize);
    void reportOnce(const std::string& what, const std::string& path);

    SDL_Renderer* renderer_;
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::unordered_set<TextureId> soft_;
    // A null entry remembers a font that failed to open.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

}  // namespace engine
