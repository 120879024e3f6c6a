#pragma once
// Keeps what the camera shows inside the level: the box around every collider on the `walls`
// layers, taken once when the level starts (the outer walls bound it). Where the level is wider
// or taller than the view, the view is held inside that box; where it is smaller, the view is
// centred on it. Walls that do not surround the followed object (the camera itself when it follows
// nothing) do not hold the view. It sits last on the camera, after the follow, the lean and the
// zoom, so it holds whatever they made of the frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class Camera;

class CameraBounds final : public Component {
    ENGINE_COMPONENT(CameraBounds)
public:
    void describe(Describer& v);

    void onStart() override;
    void onLateFrameTick() override;

    /// Whether a box was found: no collider on the layers leaves the camera free.
    bool bounded() const { return bounded_; }
    Vec2 boundsMin() const { return min_; }
    Vec2 boundsMax() const { return max_; }

    /// Where a view of half size `half` centred at `wanted` is held: inside [min, max] on each
    /// axis the box is longer than the view, at the box's middle on the others.
    static Vec2 held(Vec2 wanted, Vec2 half, Vec2 min, Vec2 max);

private:
    void measureWalls();
    bool followsInside() const;

    LayerMask walls_;
    bool bounded_ = false;
    Vec2 min_, max_;
};

}  // namespace engine
