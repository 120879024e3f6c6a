#pragma once
// The engine's own component classes: bodies, colliders, joints, drawing, cameras, widgets,
// sound and the animator.

namespace engine {

class Catalogue;

void addEngineClasses(Catalogue& catalogue);

/// A catalogue of the engine's classes alone.
Catalogue engineCatalogue();

}  // namespace engine
