/*
 * Builds one JSON value from a running engine: counters and clock first, then the scene's objects,
 * the sounds played and the log. Objects are gathered by walking the tree below the scene's root,
 * and each component reports its own fields through a describer.
 */
#include "engine/StateDump.h"

#include "engine/Engine.h"
#include "engine/content/FieldWriter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

using nlohmann::json;

namespace {

// The writer fills `fields` while the component describes itself, so `fields` is copied into the
// result only after that call.
json dumpComponent(Component& component) {
    json fields = json::object();
    FieldWriter writer(fields);
    Describer describer(&writer);
    component.describeFields(describer);
    return {{"type", component.className()}, {"enabled", component.enabled()}, {"fields", fields}};
}

// Appends the object before its children, so the tree becomes one flat list with parents ahead of
// descendants; the path tells where each belongs.
void dumpObject(const SceneObject& object, json& out) {
    const Vec3 p = object.position();
    json components = json::array();
    for (const auto& c : object.components()) components.push_back(dumpComponent(*c));
    out.push_back({{"path", object.path()},
                   {"name", object.name()},
                   {"tag", object.tag()},
                   {"layer", object.layer()},
                   {"active", object.activeInHierarchy()},
                   {"activeSelf", object.activeSelf()},
                   {"position", {p.x, p.y, p.z}},
                   {"rotation", object.rotation()},
                   {"components", components}});
    for (const auto& child : object.children()) dumpObject(*child, out);
}

}  // namespace

json dumpState(Engine& engine) {
    json state;
    // There may be no scene. The name is then null and the object list empty, but both keys are
    // still there.
    Scene* scene = engine.scene();
    state["scene"] = scene ? json(scene->name()) : json(nullptr);
    state["sceneLoads"] = engine.sceneLoads();
    state["frames"] = engine.time().frameCount;
    state["physicsTicks"] = engine.time().physicsTickCount;
    state["time"] = engine.time().now;
    state["timeScale"] = engine.time().timeScale;
    state["screen"] = {engine.screenSize().x, engine.screenSize().y};
    // Made an array explicitly, because a default json is null and an empty list would otherwise
    // not come out as [].
    json objects = json::array();
    if (scene)
        for (const auto& top : scene->root().children()) dumpObject(*top, objects);
    state["objects"] = objects;
    json sounds = json::array();
    for (const PlayedSound& s : engine.audio().played())
        sounds.push_back(
            {{"clip", s.clip},
             {"position", {s.position.x, s.position.y}},
             {"time", s.time},
             {"positional", s.positional},
             {"channel", s.channel == SoundChannel::Ambience ? "ambience" : "effects"}});
    state["sounds"] = sounds;
    json log = json::array();
    for (const Log::Line& line : engine.log().lines())
        log.push_back(
            {{"level", Log::levelName(line.level)}, {"text", line.text}, {"time", line.time}});
    state["log"] = log;
    return state;
}

}  // namespace engine
