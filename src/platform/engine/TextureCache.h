#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

// Image textures by full path, shared while anyone holds them.
//
// The cache does not own its textures: an entry lives as long as some node (or RefPtr)
// retains the texture and goes when the texture is freed. Names are resolved through
// FileUtils; textures are loaded through the director's backend at the director's content
// scale. Main thread only.
class TextureCache {
public:
    // Lives for the whole process.
    static TextureCache* getInstance();

    // The texture of an image, autoreleased when new; nullptr when the file is missing or
    // unreadable or there is no backend. A missing file is named once on stderr
    // (FileUtils::reportOnce); an unreadable one is the backend's to report. A PNG file is
    // read only as far as its size here and decoded when first drawn (see Texture2D), so one
    // damaged past its header gives a texture drawn as nothing; decodes() tells that apart.
    Texture2D* addImage(const std::string& name);
    // Whether the backend decodes the image, read whole and let go at once; false when it is
    // missing or there is no backend. Leaves the cache as it was.
    bool decodes(const std::string& name) const;
    // The cached texture of a name, or nullptr; never loads.
    Texture2D* getTextureForKey(const std::string& name) const;
    std::size_t cachedTextureCount() const { return textures_.size(); }

    // Called by a texture that is being freed.
    void forget(const Texture2D* texture);

    // The director calls this after each frame it draws. A cached texture not drawn in the
    // last kIdleFrames drawn frames gives its backend texture back (a picture of a covered
    // scene, or one loaded and never shown); drawing it again loads it again. Frames not
    // drawn (a calm screen) do not count.
    void frameDrawn();
    static constexpr std::uint64_t kIdleFrames = 300;
    std::uint64_t drawnFrames() const { return drawnFrames_; }

private:
    TextureCache() = default;

    std::unordered_map<std::string, Texture2D*> textures_;  // not retained
    std::uint64_t drawnFrames_ = 0;
};

}  // namespace engine
