#pragma once
// What a level must hold for its enemy soldiers to work, checked before the level starts.

#include <string>

namespace engine {
class SceneObject;
struct Problems;
struct Project;
}  // namespace engine

namespace Tarvolin {

/// Every enemy root, in any scene, has a route of at least one point; in a level also a body and an
/// enemy combatant below it; every combatant has a route follower above it; every block or table
/// with one or two children names one of them "Enter_point1".
void checkEnemyObjects(const engine::SceneObject& top, bool isLevel, const std::string& file,
                       const engine::Project& project, engine::Problems& problems);

}  // namespace Tarvolin
