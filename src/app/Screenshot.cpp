/*
 * Draws the engine's current scene into an SDL surface in memory and saves it as a PNG. The size
 * is checked first, then the surface and its software renderer are made, the scene is drawn, and
 * the picture is encoded into a MemoryStream. The file is opened only once encoding has succeeded,
 * so an earlier failure leaves an existing picture untouched. The engine keeps the picture's size
 * as its screen size afterwards.
 */
#include "app/Screenshot.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include "app/SdlHandles.h"
#include "engine/Engine.h"
#include "engine/draw/Renderer.h"

namespace app {

namespace {

/// Collects what SDL_image writes, so that writing the file can be checked to its last byte.
class MemoryStream {
public:
    MemoryStream() : stream_(SDL_AllocRW()) {
        if (!stream_) return;
        stream_->type = SDL_RWOPS_UNKNOWN;
        // The callbacks capture nothing, so write finds its object through this pointer. A copy
        // would leave the callback filling the first object, and both would free the stream; hence
        // copying is deleted.
        stream_->hidden.unknown.data1 = this;
        stream_->size = [](SDL_RWops*) -> Sint64 { return -1; };
        stream_->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
        stream_->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        stream_->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) {
            auto* self = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
            const auto* bytes = static_cast<const unsigned char*>(data);
            self->bytes_.insert(self->bytes_.end(), bytes, bytes + size * count);
            return count;
        };
        stream_->close = [](SDL_RWops*) { return 0; };
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() {
        if (stream_) SDL_FreeRW(stream_);
    }
    SDL_RWops* get() const { return stream_; }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    SDL_RWops* stream_;
    std::vector<unsigned char> bytes_;
};

/// Writes every byte and closes the file; empty on success, else why not (errno at once).
std::string writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string error;
    // One write may take only part of the bytes, so done moves on by what was taken. An EINTR
    // leaves error empty and done unchanged, and the same piece is tried again.
    for (std::size_t done = 0; done < bytes.size() && error.empty();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) error = std::strerror(errno);
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    // A write error can show up as late as close; an earlier error is kept, being the cause.
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}

}  // namespace

bool saveScreenshot(engine::Engine& engine, int width, int height, const std::string& pngPath,
                    std::string& error) {
    if (width <= 0 || height <= 0 || width > kLargestPictureSide || height > kLargestPictureSide) {
        error = "screenshot size " + std::to_string(width) + "x" + std::to_string(height) +
                " is not between 1 and " + std::to_string(kLargestPictureSide);
        return false;
    }
    const SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot make a picture to draw into: ") + SDL_GetError();
        return false;
    }
    const RendererHandle target(SDL_CreateSoftwareRenderer(surface.get()));
    if (!target) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return false;
    }
    engine.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    {
        engine::Renderer renderer(target.get(), engine.drawSources());
        renderer.draw();
    }
    // SDL queues draw calls and presenting carries them out, so the surface is read only after
    // this.
    SDL_RenderPresent(target.get());
    MemoryStream png;
    // The 0 tells SDL_image not to close the stream, which the destructor of MemoryStream frees.
    if (!png.get() || IMG_SavePNG_RW(surface.get(), png.get(), 0) != 0) {
        error = "cannot encode the screenshot '" + pngPath + "': " + IMG_GetError();
        return false;
    }
    if (const std::string why = writeWholeFile(pngPath, png.bytes()); !why.empty()) {
        error = "cannot write the screenshot '" + pngPath + "': " + why;
        return false;
    }
    return true;
}

}  // namespace app
