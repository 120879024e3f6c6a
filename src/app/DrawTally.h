#pragma once
// The draw calls and distinct textures of the frames a window has drawn, summed up for
// --draw-stats: on average and at most; and how much of the screen was drawn anew.

#include <cstdint>
#include <string>

#include "engine/draw/Renderer.h"

namespace app {

class DrawTally {
public:
    void add(const engine::Renderer::FrameStats& frame);
    /// "N frames: C draw calls and T textures a frame (at most C', T'); P % of the screen drawn
    /// anew a frame, U unchanged", or that none was drawn.
    std::string summary() const;

private:
    std::uint64_t frames_ = 0;
    std::uint64_t drawCalls_ = 0;
    std::uint64_t textures_ = 0;
    int mostDrawCalls_ = 0;
    int mostTextures_ = 0;
    double redrawn_ = 0.0;  // screens
    std::uint64_t unchanged_ = 0;
};

}  // namespace app
