#pragma once
// Adds the engine's own component classes (bodies, colliders, drawing, widgets, sound, animator)
// to the registry.

namespace engine {

class ComponentRegistry;

void registerEngineComponents(ComponentRegistry& registry);
void registerPhysicsComponents(ComponentRegistry& registry);
void registerPresentationComponents(ComponentRegistry& registry);

}  // namespace engine
