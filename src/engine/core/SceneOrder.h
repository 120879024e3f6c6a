#pragma once
// Scene order: the depth-first order of the object tree, a parent before its children. Drawing
// ties and the stacking of interface widgets follow it.

#include "engine/core/SceneObject.h"

namespace engine {

/// Calls `visit(object)` for `top` and every active descendant in scene order, skipping
/// inactive branches. `visit` must not add or remove objects.
template <class Visit>
void visitActiveInSceneOrder(SceneObject& top, Visit&& visit) {
    if (!top.activeSelf()) return;
    visit(top);
    for (const auto& child : top.children()) visitActiveInSceneOrder(*child, visit);
}

}  // namespace engine
