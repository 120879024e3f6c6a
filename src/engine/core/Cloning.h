#pragma once
// Deep copies of object trees, with references inside the tree pointing at the copy's own parts.

#include <memory>

namespace engine {

class SceneObject;

/// Copies `source` and everything below it; the copy belongs to no scene yet.
std::unique_ptr<SceneObject> cloneDetached(const SceneObject& source);

}  // namespace engine
