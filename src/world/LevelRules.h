#pragma once
// What a level must hold for the world's classes to work, checked before the level starts.

#include <string>

namespace engine {
class SceneObject;
struct Problems;
struct Project;
}  // namespace engine

namespace Tarvolin {

/// One hub tagged "Respawn" with its hub component, alarm sound source and indoor trigger; one
/// camera tagged "MainCamera" with the ambience and its sound source; a trigger collider on every
/// extraction and success zone, and both halves of an extraction pointed at the same VIP; a
/// player's soldier whose object tagged "Player" has a collider of its own for the zones to see.
void checkWorldObjects(const engine::SceneObject& top, bool isLevel, const std::string& file,
                       const engine::Project& project, engine::Problems& problems);

}  // namespace Tarvolin
