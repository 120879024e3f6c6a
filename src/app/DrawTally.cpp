/*
 * Keeps running sums and maxima of the frames' figures, which summary divides by the frame count,
 * so no frame has to be stored.
 */
#include "app/DrawTally.h"

#include <algorithm>
#include <cstdio>

namespace app {

void DrawTally::add(const engine::Renderer::FrameStats& frame) {
    ++frames_;
    // A negative count adds nothing; cast straight to unsigned it would become a huge number.
    drawCalls_ += static_cast<std::uint64_t>(std::max(0, frame.drawCalls));
    textures_ += static_cast<std::uint64_t>(std::max(0, frame.textures));
    mostDrawCalls_ = std::max(mostDrawCalls_, frame.drawCalls);
    mostTextures_ = std::max(mostTextures_, frame.textures);
    // Shares of the screen are summed, not pixels, so frames of different sizes weigh the same:
    // 0.25 and 0.75 over two frames give 50.0 %. The test also keeps a screen of no pixels from
    // dividing by zero.
    if (frame.screenPixels > 0)
        redrawn_ += static_cast<double>(std::clamp(frame.redrawnPixels, 0L, frame.screenPixels)) /
                    static_cast<double>(frame.screenPixels);
    if (frame.redrawnPixels <= 0) ++unchanged_;
}

std::string DrawTally::summary() const {
    if (frames_ == 0) return "no frames drawn";
    const double frames = static_cast<double>(frames_);
    char text[240];
    std::snprintf(
        text, sizeof text,
        "%llu frames: %.2f draw calls and %.2f textures a frame (at most %d, %d); %.1f %% "
        "of the screen drawn anew a frame, %llu unchanged",
        static_cast<unsigned long long>(frames_), static_cast<double>(drawCalls_) / frames,
        static_cast<double>(textures_) / frames, mostDrawCalls_, mostTextures_,
        100.0 * redrawn_ / frames, static_cast<unsigned long long>(unchanged_));
    return text;
}

}  // namespace app
