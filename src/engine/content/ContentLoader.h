#pragma once
// Builds templates and scenes from their JSON files, validating everything before a scene starts.
//
// Object entry:  { "name", "tag", "layer" (name or number), "active", "position", "rotation",
//                  "scale", "id" (scenes), "components": [ { "type", "enabled", "fields": {} } ],
//                  "children": [ entries ],
//                  "template": "prefabs/x.json"  (include a template; the entry's own keys and
//                  "fields": { "Type": { ... } } apply to its root),
//                  "overrides": { "path/in/template": { same keys as an entry } } }
// References are paths of names: from the template's root inside a template ("" is the root),
// from the scene's top inside a scene, or "#id". "path/*" names all children of an object.
// Asset paths are relative to assets/ and may not leave it.
//
// Limits (engine/core/Limits.h): positions within 10^6 units of the origin on each axis,
// rotations at most 10^6 degrees in size, each factor of a scale 0 or 10^-4 to 10^4 in size.
// Objects nest at most kDeepestObjects levels, counting those that included templates bring;
// templates include one another at most kDeepestTemplates deep. A scene or a template makes at
// most kMostObjects objects, counting every copy of an included template. Each template file is
// read once per load, and a broken one reported once however often it is included. Files are
// regular files of at most 64 MiB whose lists and objects nest at most 512 deep
// (engine/content/JsonText.h).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Catalogue.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"

namespace engine {

class AssetStore;
class Component;
class Scene;
class SceneObject;
struct Project;

/// What a loader reads with: the project's tags and layers, the asset store that finds and keeps
/// files, and the catalogue of the classes and scene rules it may build.
struct ContentSources {
    const Project& project;
    AssetStore& assets;
    const Catalogue& catalogue;
};

class ContentLoader {
public:
    static constexpr int kDeepestObjects = 64;
    static constexpr std::size_t kDeepestTemplates = 64;
    static constexpr std::size_t kMostObjects = 100000;

    explicit ContentLoader(const ContentSources& sources);

    struct SceneBuild {
        std::string name;
        std::string file;
        bool isLevel = true;
        std::unique_ptr<SceneObject> top;  // holds the scene's objects as children
    };

    /// Builds and validates a scene by build-list name or by file path; nothing on a problem.
    std::optional<SceneBuild> buildScene(const std::string& nameOrFile, Problems& problems);
    /// Makes a built scene current in `scene`: the objects join and their hooks run.
    static void adopt(Scene& scene, SceneBuild& build);

    /// A template by asset path, built once and kept by the asset store.
    Template loadTemplate(const std::string& assetPath, Problems& problems);

    /// Sets one declared field of a component from a JSON value, with the loader's checks.
    /// References resolve from `top`, the object holding the scene's objects: a built scene's
    /// top before it starts, or the root of a running scene.
    bool setField(Component& component, SceneObject& top, const std::string& field,
                  const nlohmann::json& value, Problems& problems);

    /// Where a scene comes from: a file path as given (".tmj" for a Tiled map), or a build-list
    /// name, found as scenes/NAME.json or, when the level is drawn as a map, maps/NAME.tmj.
    struct SceneSource {
        std::string file;     // the path to read
        std::string shownAs;  // how problems name it
        std::string name;     // the scene's name
        bool isMap = false;
    };
    SceneSource sceneSource(const std::string& nameOrFile) const;
    static SceneSource sceneSourceInAssets(const std::string& assetsRoot, const std::string& name);

private:
    struct Context;
    class LoadPass;
    bool makeRoom(std::size_t count, Context& context, const std::string& path);
    std::function<Template(const std::string&, Problems&)> templateLoader();
    struct PendingFields;

    std::unique_ptr<SceneObject> buildEntry(const nlohmann::json& entry, Context& context,
                                            const std::string& parentPath);
    void applyEntry(SceneObject& object, const nlohmann::json& entry, Context& context,
                    const std::string& objectPath, bool includeChildren);
    void reportUnknownKeys(const nlohmann::json& entry, Context& context, const std::string& path);
    void applyProperties(SceneObject& object, const nlohmann::json& entry, Context& context,
                         const std::string& path);
    void applyPlacement(SceneObject& object, const nlohmann::json& entry, Context& context,
                        const std::string& path);
    void registerId(SceneObject& object, const nlohmann::json& entry, Context& context,
                    const std::string& path);
    void queueFieldChanges(SceneObject& object, const nlohmann::json& entry, Context& context,
                           const std::string& path);
    void addChildren(SceneObject& object, const nlohmann::json& entry, Context& context,
                     const std::string& path);
    void addComponents(SceneObject& object, const nlohmann::json& list, Context& context,
                       const std::string& objectPath);
    void applyOverrides(SceneObject& object, const nlohmann::json& overrides, Context& context,
                        const std::string& objectPath);
    void resolveFields(Context& context);
    void checkComponents(const SceneObject& object, Context& context);

    ContentSources sources_;
    std::vector<std::string> loading_;  // templates being built, to catch inclusion cycles
    std::set<std::string> failed_;      // templates that failed in this load, reported already
    int loads_ = 0;                     // loads under way: the outermost one forgets failures
};

}  // namespace engine
