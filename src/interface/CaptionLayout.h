#pragma once
// Where a caption goes on the screen: near its source when the source is on screen (a little
// above it), at the screen's edge in the source's direction when it is off screen, at the top
// middle when the sound is heard everywhere alike; then slid along that edge or up and down until
// it covers nothing it must keep clear of (the HUD's read-outs, the crosshair, other captions).
// Screen pixels, origin at the bottom left.

#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace Tarvolin {

struct CaptionFrame {
    engine::Vec2 screen;  // the screen's size
    float margin = 0;     // kept from the screen's edges
    float lift = 0;       // from an on-screen source up to the caption's middle
    float top = 0;        // from the screen's top down to the middle of a caption heard everywhere
    float gap = 0;        // between a caption and what it slides away from
};

struct CaptionPlace {
    engine::ScreenRect box;
    bool offScreen = false;
    engine::Vec2 toward;  // the source's direction from the screen's middle, when off screen
};

/// Places a caption of `size` for a source seen at `source` (`placed` false: heard everywhere),
/// clear of every rect in `keepOut` when there is room for it.
CaptionPlace placeCaption(engine::Vec2 source, bool placed, engine::Vec2 size,
                          const CaptionFrame& frame, std::span<const engine::ScreenRect> keepOut);

/// An arrow that points along `direction` (one of eight), as the font draws it.
std::string_view arrowToward(engine::Vec2 direction);

bool overlaps(const engine::ScreenRect& a, const engine::ScreenRect& b);

}  // namespace Tarvolin
