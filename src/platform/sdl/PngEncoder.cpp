/*
 * Collects what SDL_image writes in a string by posing as an SDL stream. encode puts a
 * GrowingBuffer on its stack, stores its address in the stream and sets the callbacks, which find
 * it again through bufferOf; the finished bytes are moved out to the caller.
 */
#include "platform/sdl/PngEncoder.h"

#include <SDL_image.h>
#include <SDL_rwops.h>

#include <cstring>

namespace engine {

namespace {

// An SDL stream appending to a string, with a position for encoders that seek back.
struct GrowingBuffer {
    std::string bytes;
    std::size_t position = 0;
};

GrowingBuffer& bufferOf(SDL_RWops* rw) {
    return *static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL bufferSize(SDL_RWops* rw) {
    return static_cast<Sint64>(bufferOf(rw).bytes.size());
}

Sint64 SDLCALL bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    GrowingBuffer& b = bufferOf(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) {
        base = static_cast<Sint64>(b.position);
    } else if (whence == RW_SEEK_END) {
        base = static_cast<Sint64>(b.bytes.size());
    }
    const Sint64 target = base + offset;
    // Seeking past the end is refused, so a write never leaves a gap: with 100 bytes and position
    // 40, an offset of 70 from the current position gives 110 and returns -1.
    if (target < 0 || target > static_cast<Sint64>(b.bytes.size())) {
        return -1;
    }
    b.position = static_cast<std::size_t>(target);
    return target;
}

size_t SDLCALL bufferRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t SDLCALL bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    GrowingBuffer& b = bufferOf(rw);
    const std::size_t n = size * count;
    // Writing after a seek back replaces bytes in place and grows the string only by the excess: 8
    // bytes at position 96 of 100 give 104.
    if (b.position + n > b.bytes.size()) {
        b.bytes.resize(b.position + n);
    }
    std::memcpy(b.bytes.data() + b.position, data, n);
    b.position += n;
    return count;
}

int SDLCALL bufferClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::optional<std::string> PngEncoder::encode(SDL_Surface* surface) {
    GrowingBuffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = bufferSize;
    rw->seek = bufferSeek;
    rw->read = bufferRead;
    rw->write = bufferWrite;
    rw->close = bufferClose;
    rw->hidden.unknown.data1 = &buffer;
    // The 1 makes SDL_image close the stream, which frees it through bufferClose, so rw must not
    // be used after this line.
    const bool encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;
    if (!encoded || buffer.bytes.empty()) {
        return std::nullopt;
    }
    return std::move(buffer.bytes);
}

}  // namespace engine
