/*
 * Checks a loaded level's object tree for the objects and components the world's classes depend
 * on, and adds a problem for each gap. checkWorldObjects runs the hub, camera, zone and player
 * checks in turn; each collects its objects afresh by tag or type and shares nothing with the
 * others except the problem list. A finding does not stop the later checks, so one pass can report
 * several faults in a level.
 */
#include "world/LevelRules.h"

#include <vector>

#include "enemy/Enemy_Control.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Problems.h"
#include "engine/content/Project.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "world/Extraction_Enemy_Control.h"
#include "world/Extraction_Zone_Control.h"
#include "world/Mission_Succes.h"
#include "world/Scene_Control.h"
#include "world/Sounds_Control.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

// Looks at the object's own components only, not at its children. A switched-off trigger still
// counts, unlike in hasEnabledCollider.
bool hasTrigger(const engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
            collider && collider->isTrigger())
            return true;
    return false;
}

void checkHub(const engine::SceneObject& top, const std::string& file, engine::Problems& problems) {
    std::vector<const engine::SceneObject*> hubs;
    engine::collectTagged(top, Tags::Respawn, hubs);
    // However many extra hubs there are, only the second is named; the checks below then go on
    // with the first.
    if (hubs.size() > 1)
        problems.add(file, hubs[1]->path(), "tag",
                     "a level has one hub tagged \"Respawn\"; this is another");
    if (hubs.empty()) return;  // the loader reports a missing hub itself
    const engine::SceneObject& hub = *hubs.front();
    if (!hub.getComponent<Scene_Control>())
        problems.add(file, hub.path(), "Scene_Control", "the hub needs a Scene_Control");
    if (!hub.getComponent<engine::AudioSource>())
        problems.add(file, hub.path(), "AudioSource",
                     "the hub needs an audio source for the alarm");
    if (!hasTrigger(hub))
        problems.add(file, hub.path(), "Collider",
                     "the hub needs a trigger collider covering the indoor area");
}

// Accepts a collider whether or not it is a trigger, but it must be switched on.
bool hasEnabledCollider(const engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
            collider && collider->enabled())
            return true;
    return false;
}

// The indoor zone and the extraction zones react to a collider on the object tagged "Player"
// itself, not to the body's collider on the soldier's outer object; it must be switched on and
// lie on a layer that touches the hub's.
void checkPlayer(const engine::SceneObject& top, const engine::Project& project,
                 const std::string& file, engine::Problems& problems) {
    std::vector<const engine::SceneObject*> players, hubs;
    engine::collectTagged(top, Tags::Player, players);
    engine::collectTagged(top, Tags::Respawn, hubs);
    if (players.empty()) return;  // the loader reports a missing player itself
    const engine::SceneObject& player = *players.front();
    // Without a hub there is no layer to compare, so the layer test passes and only the player's
    // own collider decides.
    const bool touchesHub =
        hubs.empty() || project.layersCollide(player.layer(), hubs.front()->layer());
    // Either failure, a layer that does not touch the hub's or no enabled collider, leads to the
    // one message below, which names both conditions.
    if (touchesHub && hasEnabledCollider(player)) return;
    problems.add(file, player.path(), "Collider",
                 "the object tagged \"Player\" needs a collider of its own (a trigger inside the "
                 "body circle), switched on, on a layer that touches the hub's, for the indoor "
                 "zone and the extraction zones to see it");
}

void checkCamera(const engine::SceneObject& top, const std::string& file,
                 engine::Problems& problems) {
    std::vector<const engine::SceneObject*> cameras;
    engine::collectTagged(top, Tags::MainCamera, cameras);
    if (cameras.size() > 1)
        problems.add(file, cameras[1]->path(), "tag",
                     "a level has one camera tagged \"MainCamera\"; this is another");
    // A level without a camera gets no problem from this check; the component checks below need
    // one to look at.
    if (cameras.empty()) return;
    const engine::SceneObject& camera = *cameras.front();
    if (!camera.getComponent<Sounds_Control>())
        problems.add(file, camera.path(), "Sounds_Control",
                     "the camera needs a Sounds_Control for the ambience");
    if (!camera.getComponent<engine::AudioSource>())
        problems.add(file, camera.path(), "AudioSource",
                     "the camera needs an audio source for the ambience");
}

// Walks the tree depth first and appends to `out`, a parent before its children. The object passed
// in is not examined itself, so a zone component on the level's top object would not be collected.
template <class Zone>
void collectZones(const engine::SceneObject& object, std::vector<const Zone*>& out) {
    for (const auto& child : object.children()) {
        if (const Zone* zone = child->getComponent<Zone>()) out.push_back(zone);
        collectZones(*child, out);
    }
}

// The trigger has to be on the same object as the zone component; one on a child or parent does
// not satisfy this check.
template <class Zone>
void requireTriggers(const std::vector<const Zone*>& zones, const std::string& file,
                     engine::Problems& problems) {
    for (const Zone* zone : zones)
        if (!hasTrigger(zone->object()))
            problems.add(file, zone->object().path(), "Collider",
                         std::string("a ") + Zone::kClassName +
                             " zone needs a trigger collider on its own object");
}

/// The VIP an enemy extraction point lets out: the Enemy_Control on its Target or below.
const Enemy_Control* vipOf(const Extraction_Enemy_Control& point) {
    // The search starts at Target, so the point may name an outer object while the Enemy_Control
    // is further down. checkZones compares the result with the exit's Target, which refers to an
    // Enemy_Control directly.
    return point.Target ? point.Target->getComponentInChildren<Enemy_Control>(true) : nullptr;
}

void checkZones(const engine::SceneObject& top, const std::string& file,
                engine::Problems& problems) {
    std::vector<const Extraction_Enemy_Control*> points;
    std::vector<const Extraction_Zone_Control*> exits;
    std::vector<const Mission_Succes*> successes;
    collectZones(top, points);
    collectZones(top, exits);
    collectZones(top, successes);
    requireTriggers(points, file, problems);
    requireTriggers(exits, file, problems);
    requireTriggers(successes, file, problems);
    // Both halves of an extraction watch the same VIP.
    for (const Extraction_Zone_Control* exit : exits) {
        bool paired = false;
        // Compares identity, not names or tags: both ends must lead to the very same
        // Enemy_Control. Several points may share a VIP, since one match is enough.
        for (const Extraction_Enemy_Control* point : points)
            paired |= vipOf(*point) == exit->Target.get();
        if (!paired)
            problems.add(file, exit->object().path(), "Extraction_Zone_Control.Target",
                         "no Extraction_Enemy_Control of the level lets this VIP out; point both "
                         "at the same VIP");
    }
    // The reverse direction is needed as well. With exits watching A and points for A and B, the
    // loop above finds nothing wrong, and only this one reports the point for B. With one exit on
    // A and one point for B, both loops report, giving two problems.
    for (const Extraction_Enemy_Control* point : points) {
        bool paired = false;
        for (const Extraction_Zone_Control* exit : exits)
            paired |= vipOf(*point) == exit->Target.get();
        if (!paired)
            problems.add(file, point->object().path(), "Extraction_Enemy_Control.Target",
                         "no Extraction_Zone_Control of the level watches this VIP; point both "
                         "at the same VIP");
    }
}

}  // namespace

// Scenes that are not levels return at once, so a menu needs no hub, camera or zones. The order of
// the calls affects only the order of the reported problems.
void checkWorldObjects(const engine::SceneObject& top, bool isLevel, const std::string& file,
                       const engine::Project& project, engine::Problems& problems) {
    if (!isLevel) return;
    checkHub(top, file, problems);
    checkCamera(top, file, problems);
    checkZones(top, file, problems);
    checkPlayer(top, project, file, problems);
}

}  // namespace Tarvolin
