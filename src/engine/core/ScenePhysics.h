#pragma once
// What a scene holds of its physics world. The engine makes the world; the scene keeps it for its
// life and tells it when it closes.

namespace engine {

class PhysicsWorld;

class ScenePhysics {
public:
    virtual ~ScenePhysics() = default;
    /// The scene stops reporting contacts while it is being torn down.
    virtual void beginShutdown() = 0;
    virtual PhysicsWorld& world() = 0;
};

}  // namespace engine
