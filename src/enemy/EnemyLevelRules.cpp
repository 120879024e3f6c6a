/*
 * Walks an object tree from parent to children and adds an entry to the problem list for a broken
 * rule, going on after a failure so that one pass gathers them together. checkEnemyObjects chooses
 * the walk: checkTree applies the full set of rules to a level, checkRoutes looks at routes alone
 * elsewhere. Both end in checkRoute for a follower, so the route rule is worded in one place. The
 * objects are only read.
 */
#include "enemy/EnemyLevelRules.h"

#include "enemy/Enemy_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/Problems.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

void checkRoute(const engine::SceneObject& root, const Folow_Point_Control& follower,
                const std::string& file, engine::Problems& problems) {
    if (follower.PointRouts.empty())
        problems.add(file, root.path(), "Folow_Point_Control.PointRouts",
                     "the enemy has no route: give it at least one point");
}

// The three tests are independent: an enemy lacking route, body and Enemy_Control yields three
// entries, not one.
void checkRouteFollower(const engine::SceneObject& root, const Folow_Point_Control& follower,
                        const std::string& file, engine::Problems& problems) {
    checkRoute(root, follower, file, problems);
    if (!root.getComponent<engine::Body>())
        problems.add(file, root.path(), "Body", "the enemy root needs a body to walk with");
    if (!root.getComponentInChildren<Enemy_Control>(true))
        problems.add(file, root.path(), "Enemy_Control", "no Enemy_Control below the enemy root");
}

void checkObstacle(const engine::SceneObject& obstacle, const std::string& file,
                   engine::Problems& problems) {
    const std::size_t children = obstacle.childCount();
    // An obstacle with no children, or with three or more, passes without a look at the names.
    // With two children it is enough that one has the name; with a single child, that child must
    // have it.
    if ((children == 1 || children == 2) && !obstacle.findChild(Parts::EnterPoint1))
        problems.add(file, obstacle.path(), "children",
                     "a block or table with one or two children names one \"Enter_point1\"");
}

void checkTree(const engine::SceneObject& object, const std::string& file,
               engine::Problems& problems) {
    if (const Folow_Point_Control* follower = object.getComponent<Folow_Point_Control>())
        checkRouteFollower(object, *follower, file, problems);
    // The counterpart of the test in checkRouteFollower, which starts at a follower and looks
    // down. Starting at the soldier catches one placed under no follower at all, which that test
    // would never visit.
    if (object.getComponent<Enemy_Control>() && !object.getComponentInParent<Folow_Point_Control>())
        problems.add(file, object.path(), "Enemy_Control",
                     "no Folow_Point_Control on the enemy soldier or above it");
    if (object.compareTag(Tags::Block) || object.compareTag(Tags::Table))
        checkObstacle(object, file, problems);
    for (const auto& child : object.children()) checkTree(*child, file, problems);
}

// An enemy walks its route in any scene, so outside a level its route is still checked.
void checkRoutes(const engine::SceneObject& object, const std::string& file,
                 engine::Problems& problems) {
    if (const Folow_Point_Control* follower = object.getComponent<Folow_Point_Control>())
        checkRoute(object, *follower, file, problems);
    for (const auto& child : object.children()) checkRoutes(*child, file, problems);
}

}  // namespace

void checkEnemyObjects(const engine::SceneObject& top, bool isLevel, const std::string& file,
                       const engine::Project&, engine::Problems& problems) {
    if (isLevel)
        checkTree(top, file, problems);
    else
        checkRoutes(top, file, problems);
}

}  // namespace Tarvolin
