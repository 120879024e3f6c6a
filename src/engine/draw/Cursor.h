#pragma once
// The game's own mouse cursor: a picture and the point of it that is the pointer's tip.

#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

enum class CursorMode { Auto, ForceSoftware };

struct Cursor {
    Texture picture;  // none: the system's cursor
    Vec2 hotspot;     // pixels from the picture's top left
    CursorMode mode = CursorMode::Auto;

    void set(Texture newPicture, Vec2 newHotspot, CursorMode newMode = CursorMode::Auto) {
        picture = std::move(newPicture);
        hotspot = newHotspot;
        mode = newMode;
    }
    void reset() { set(nullptr, {}); }
    bool custom() const { return picture != nullptr; }
};

}  // namespace engine
