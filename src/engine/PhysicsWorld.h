#pragma once
// The scene's 2D physics world.

namespace engine {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    /// One physics step followed by that step's trigger and collision contacts.
    void step(float dt);

private:
    Scene& scene_;
};

}  // namespace engine
