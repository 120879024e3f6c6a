/*
 * Keeps a reference to the scene, which must outlive the world.
 */
#include "engine/PhysicsWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}

}  // namespace engine
