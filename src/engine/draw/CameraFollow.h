#pragma once
// Keeps the camera over a target (the player) without turning with it; the depth is left alone.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Keeps the camera over a target without turning with it.
class CameraFollow final : public Component {
    ENGINE_COMPONENT(CameraFollow)
public:
    void describe(Describer& v);

    void onLateFrameTick() override;

    Ref<SceneObject> target() const { return target_; }
    void setTarget(SceneObject* target) { target_ = target; }

private:
    Ref<SceneObject> target_;
    float smoothing_ = 0.0f;  // follow rate per second; 0 follows at once
};

}  // namespace engine
