/*
 * Turns JSON scenes, drawn maps and templates into object trees, adding what is wrong to a problem
 * list and going on where it can, so one load reports many mistakes. Entries are built depth
 * first, while field values are only queued in a context that belongs to one file. They are set
 * once the whole tree stands, so a reference can name an object further down the file, and the
 * components' own checks run after that. Templates go through the same steps, recursively, and are
 * kept in the asset store and copied wherever an entry names them. A scene or template that added
 * a problem is not handed out.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/AssetStore.h"
#include "engine/content/FieldSetter.h"
#include "engine/content/FieldValues.h"
#include "engine/content/JsonText.h"
#include "engine/content/Project.h"
#include "engine/content/SceneShorthands.h"
#include "engine/content/TiledMap.h"
#include "engine/core/Cloning.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FileReader.h"
#include "engine/core/Limits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// An empty parent adds no slash, so paths start with a name: "" and "Hub" give "Hub", then "Hub"
// and "Door" give "Hub/Door".
std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Opens `file` but lists problems under `shownAs`. Either failure is reported here, so callers
// that get nothing back need not add a message of their own.
std::optional<json> readJsonFile(const std::string& file, const std::string& shownAs,
                                 Problems& problems) {
    const FileText text = readFile(file);
    if (!text.ok()) {
        problems.add(shownAs, "", "", text.error);
        return std::nullopt;
    }
    std::string error;
    std::optional<json> doc = parseJson(text.text, error);
    if (!doc) problems.add(shownAs, "", "", error);
    return doc;
}

/// Levels of objects in a tree, the root's own included.
int treeHeight(const SceneObject& object) {
    // An object without children has height 1, and one with a child and a grandchild has height 3.
    int below = 0;
    for (const auto& child : object.children()) below = std::max(below, treeHeight(*child));
    return below + 1;
}

/// How many levels `inner` lies below `outer` (0 when it is `outer`).
int levelsBelow(const SceneObject& inner, const SceneObject& outer) {
    int levels = 0;
    // The walk also ends where there is no parent, so an `outer` that is not above `inner` gives
    // the number of levels up to the top instead of a null access.
    for (const SceneObject* o = &inner; o && o != &outer; o = o->parent()) ++levels;
    return levels;
}

/// A number a float holds, at most `most` in size, else nothing.
std::optional<float> boundedNumber(const json& v, float most) {
    // The size is compared as a double, before narrowing, so 1e300 is refused rather than
    // converted to a float that cannot hold it. Written as "not at most", the test refuses a NaN
    // as well.
    if (!v.is_number() || !(std::abs(v.get<double>()) <= most)) return std::nullopt;
    return v.get<float>();
}

/// Each factor of a scale is 0 or from the smallest to the largest scale in size.
bool usableScale(const Vec3& scale) {
    for (const float f : {scale.x, scale.y, scale.z}) {
        // The sign is dropped first: -2 passes as a mirrored 2, 0 passes without meeting the lower
        // bound, and 0.00001 fails because it lies below the smallest scale.
        const float size = std::abs(f);
        if (size != 0.0f && !(size >= kSmallestScale && size <= kLargestScale)) return false;
    }
    return true;
}

// A NaN coordinate fails too, since each comparison with it is false.
bool withinReach(const Vec3& p) {
    return std::abs(p.x) <= kFarthestPosition && std::abs(p.y) <= kFarthestPosition &&
           std::abs(p.z) <= kFarthestPosition;
}

// Searches depth first and stops at the first match. The object passed in is not tested itself,
// and inactive objects count like active ones.
bool hasTagBelow(const SceneObject& object, const std::string& tag) {
    for (const auto& child : object.children())
        if (child->compareTag(tag) || hasTagBelow(*child, tag)) return true;
    return false;
}

/// Every level needs its hub, its camera and the player's soldier.
void requireLevelObjects(const SceneObject& top, const std::string& file, Problems& problems) {
    // Each missing tag gets its own problem, so a level with none of the three reports three.
    // Several objects with the same tag pass this check.
    const struct {
        const char* tag;
        const char* what;
    } required[] = {{"Respawn", "the level hub"},
                    {"MainCamera", "the camera"},
                    {"Player", "the player's soldier"}};
    for (const auto& r : required)
        if (!hasTagBelow(top, r.tag))
            problems.add(
                file, "", "",
                std::string("missing ") + r.what + " (an object tagged \"" + r.tag + "\")");
}

}  // namespace

// Field values waiting for the tree to be complete. The JSON is a copy, but the component is a
// bare pointer: it stays valid because nothing is queued for an entry before its last early
// return, and finished objects change owner without being moved in memory.
struct ContentLoader::PendingFields {
    Component* component;
    std::string objectPath;
    json fields;
};

// State of one file while it is built. A template named by that file gets a context of its own, so
// its ids, queued fields, depth and object count do not mix with those of the file that includes
// it.
struct ContentLoader::Context {
    std::string file;
    SceneObject* root = nullptr;   // references resolve from here
    bool rootIsContainer = false;  // scenes: the root holds the tops, paths start below it
    std::map<std::string, SceneObject*> ids;
    std::vector<PendingFields> pending;
    Problems* problems = nullptr;
    int depth = 0;  // of the object whose entry is being applied; its children lie one below
    std::size_t objects = 0;  // made so far, copies of templates included
};

namespace {

// Counts the object itself too, so a root with two childless children gives 3.
std::size_t objectCount(const SceneObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.children()) count += objectCount(*child);
    return count;
}

}  // namespace

/// One load of a scene or a template from outside: what failed is forgotten when the outermost
/// one ends, so that a file mended meanwhile is read again by the next load.
class ContentLoader::LoadPass {
public:
    explicit LoadPass(ContentLoader& loader) : loader_(loader) { ++loader_.loads_; }
    // Nested template loads raise the count as well, so a broken template named ten times in one
    // scene is read once and its own problems are listed once. A destructor does this so that
    // early returns and exceptions lower the count too.
    ~LoadPass() {
        if (--loader_.loads_ == 0) loader_.failed_.clear();
    }
    LoadPass(const LoadPass&) = delete;
    LoadPass& operator=(const LoadPass&) = delete;

private:
    ContentLoader& loader_;
};

/// Counts `count` more objects for the file being built; false, reported once, past the limit.
bool ContentLoader::makeRoom(std::size_t count, Context& context, const std::string& path) {
    // The count stays past the limit once it has crossed it, and this test then turns away later
    // objects without a second message. One below the limit, a template of 3 objects takes the
    // count to two above it, is reported and is not copied.
    if (context.objects > kMostObjects) return false;
    context.objects += count;
    if (context.objects <= kMostObjects) return true;
    context.problems->add(context.file, path, "",
                          "more than " + std::to_string(kMostObjects) +
                              " objects (counting every copy of the templates it includes)");
    return false;
}

ContentLoader::ContentLoader(const ContentSources& sources) : sources_(sources) {}

std::function<Template(const std::string&, Problems&)> ContentLoader::templateLoader() {
    // The function holds a pointer to this loader and must not be called after the loader is gone.
    return [this](const std::string& assetPath, Problems& problems) {
        return loadTemplate(assetPath, problems);
    };
}

ContentLoader::SceneSource ContentLoader::sceneSource(const std::string& nameOrFile) const {
    const fs::path given(nameOrFile);
    // A slash or one of the two endings marks a file path, which is used as it stands, without the
    // assets root. "maps/yard.tmj" is read as a map named "yard", while plain "yard" is looked up
    // in the assets folder. A path with a slash but another ending is read as scene JSON.
    if (nameOrFile.find('/') != std::string::npos || given.extension() == ".json" ||
        given.extension() == ".tmj")
        return {nameOrFile, nameOrFile, given.stem().string(), given.extension() == ".tmj"};
    return sceneSourceInAssets(sources_.assets.root(), nameOrFile);
}

ContentLoader::SceneSource ContentLoader::sceneSourceInAssets(const std::string& assetsRoot,
                                                              const std::string& name) {
    const std::string scene = "scenes/" + name + ".json";
    const std::string map = "maps/" + name + ".tmj";
    std::error_code ec;
    // The scene file wins when both exist. When neither does, the scene path is kept, so the read
    // that fails later names scenes/<name>.json. The error code overloads keep a failed look at
    // the disk from throwing.
    const bool drawnAsMap =
        !fs::exists(fs::path(assetsRoot) / scene, ec) && fs::exists(fs::path(assetsRoot) / map, ec);
    const std::string& shownAs = drawnAsMap ? map : scene;
    return {(fs::path(assetsRoot) / shownAs).string(), shownAs, name, drawnAsMap};
}

// ---------------------------------------------------------------------------------------------
// Entries

std::unique_ptr<SceneObject> ContentLoader::buildEntry(const json& entry, Context& context,
                                                       const std::string& parentPath) {
    // A null result means the entry was dropped with its reason listed (the object limit is listed
    // only the first time). Callers skip it and go on with its siblings, so their problems are
    // found in the same load.
    Problems& problems = *context.problems;
    if (!entry.is_object()) {
        problems.add(context.file, parentPath, "", "an object entry must be a JSON object");
        return nullptr;
    }
    // A missing name or one of the wrong type falls back to "Object", so that problems below have
    // a path to show. The wrong type itself is reported later by applyProperties.
    const std::string name = entry.contains("name") && entry["name"].is_string()
                                 ? entry["name"].get<std::string>()
                                 : std::string("Object");
    const std::string path = joinPath(parentPath, name);
    // The context holds the depth of the parent here, 0 for a top object, so tops lie on level 1.
    const int depth = context.depth + 1;
    if (depth > kDeepestObjects) {
        problems.add(context.file, path, "children",
                     "objects nest deeper than " + std::to_string(kDeepestObjects) + " levels");
        return nullptr;
    }

    std::unique_ptr<SceneObject> object;
    if (entry.contains("template")) {
        const json& ref = entry["template"];
        if (!ref.is_string()) {
            problems.add(context.file, path, "template", "expected a template path");
            return nullptr;
        }
        const Template prefab = loadTemplate(ref.get<std::string>(), problems);
        if (!prefab) {
            problems.add(context.file, path, "template",
                         "template '" + ref.get<std::string>() + "' could not be loaded");
            return nullptr;
        }
        // The template's root takes level `depth`, so its deepest object lands on depth - 1 +
        // height: at depth 3, a template of height 2 reaches level 4. The template's own load
        // counted its depth from zero and could not check this.
        if (depth - 1 + treeHeight(*prefab->root) > kDeepestObjects) {
            problems.add(context.file, path, "template",
                         "with template '" + ref.get<std::string>() +
                             "' objects nest deeper than " + std::to_string(kDeepestObjects) +
                             " levels");
            return nullptr;
        }
        // Room is claimed before the copy is made, so a template too large for the file costs no
        // copying.
        if (!makeRoom(objectCount(*prefab->root), context, path)) return nullptr;
        // The kept template is shared by everything that names it, so the entry's changes go to a
        // copy.
        object = cloneDetached(*prefab->root);
    } else {
        if (!makeRoom(1, context, path)) return nullptr;
        object = std::make_unique<SceneObject>(name);
    }
    // addChildren and applyOverrides read the depth of this object from the context. It must be
    // put back below, or the next sibling would be counted one level too deep.
    context.depth = depth;
    applyEntry(*object, entry, context, path, true);
    // Overrides come after the entry, so their paths also reach children the entry has just added,
    // and where both set the same property the override's value stays.
    if (entry.contains("overrides")) applyOverrides(*object, entry["overrides"], context, path);
    context.depth = depth - 1;
    return object;
}

void ContentLoader::applyEntry(SceneObject& object, const json& entry, Context& context,
                               const std::string& path, bool includeChildren) {
    reportUnknownKeys(entry, context, path);
    applyProperties(object, entry, context, path);
    applyPlacement(object, entry, context, path);
    registerId(object, entry, context, path);
    // This runs before addComponents, so "fields" reaches components the object already has, such
    // as those copied from a template. A component added by this same entry takes its values from
    // the "fields" inside its own list item.
    queueFieldChanges(object, entry, context, path);
    if (entry.contains("components")) addComponents(object, entry["components"], context, path);
    if (includeChildren) addChildren(object, entry, context, path);
}

void ContentLoader::reportUnknownKeys(const json& entry, Context& context,
                                      const std::string& path) {
    Problems& problems = *context.problems;
    // A new object property must be listed here as well as read elsewhere, or each file that uses
    // it fails to load. "comment" is accepted and not read.
    static const char* const kKeys[] = {"name",      "tag",    "layer",      "active",   "position",
                                        "rotation",  "scale",  "components", "children", "template",
                                        "overrides", "fields", "id",         "comment"};
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) problems.add(context.file, path, key, "unknown object property");
    }
}

void ContentLoader::applyProperties(SceneObject& object, const json& entry, Context& context,
                                    const std::string& path) {
    // An absent key leaves the value the object already has, which for a template copy is the
    // template's. A bad value is reported and changes nothing either.
    Problems& problems = *context.problems;
    if (entry.contains("name")) {
        if (entry["name"].is_string())
            object.setName(entry["name"].get<std::string>());
        else
            problems.add(context.file, path, "name", "expected a text");
    }
    if (entry.contains("tag")) {
        const json& tag = entry["tag"];
        if (!tag.is_string())
            problems.add(context.file, path, "tag", "expected a text");
        else if (!sources_.project.hasTag(tag.get<std::string>()))
            problems.add(context.file, path, "tag", "unknown tag '" + tag.get<std::string>() + "'");
        else
            object.setTag(tag.get<std::string>());
    }
    if (entry.contains("layer")) {
        std::string error;
        const std::optional<int> layer = parseLayer(sources_.project, entry["layer"], error);
        if (layer)
            object.setLayer(*layer);
        else
            problems.add(context.file, path, "layer", error);
    }
    if (entry.contains("active")) {
        if (entry["active"].is_boolean())
            object.setActive(entry["active"].get<bool>());
        else
            problems.add(context.file, path, "active", "expected true or false");
    }
}

void ContentLoader::applyPlacement(SceneObject& object, const json& entry, Context& context,
                                   const std::string& path) {
    Problems& problems = *context.problems;
    // An absent or unreadable vector gives back the object's present value, so setting it below
    // changes nothing. This is how a template copy keeps its placement when the entry names only
    // some of the keys.
    const auto vector3 = [&](const char* key, Vec3 fallback) {
        if (!entry.contains(key)) return fallback;
        std::string error;
        const std::optional<Vec3> v = parseVec3(entry[key], fallback.z, error);
        if (!v) problems.add(context.file, path, key, error);
        return v.value_or(fallback);
    };
    const Vec3 position = vector3("position", object.localPosition());
    if (withinReach(position))
        object.setLocalPosition(position);
    else
        problems.add(context.file, path, "position",
                     "each coordinate must be from -1000000 to 1000000");
    const Vec3 scale = vector3("scale", object.localScale());
    if (usableScale(scale))
        object.setLocalScale(scale);
    else
        problems.add(context.file, path, "scale",
                     "each factor must be 0 or from 0.0001 to 10000 in size (negative mirrors)");
    if (entry.contains("rotation")) {
        if (const std::optional<float> degrees = boundedNumber(entry["rotation"], kLargestRotation))
            object.setLocalRotation(*degrees);
        else
            problems.add(context.file, path, "rotation",
                         "expected a number of degrees from -1000000 to 1000000");
    }
}

void ContentLoader::registerId(SceneObject& object, const json& entry, Context& context,
                               const std::string& path) {
    Problems& problems = *context.problems;
    if (entry.contains("id")) {
        if (!entry["id"].is_string())
            problems.add(context.file, path, "id", "expected a text");
        else if (!context.ids.emplace(entry["id"].get<std::string>(), &object).second)
            problems.add(context.file, path, "id",
                         "id '" + entry["id"].get<std::string>() + "' is used twice");
    }
}

void ContentLoader::queueFieldChanges(SceneObject& object, const json& entry, Context& context,
                                      const std::string& path) {
    Problems& problems = *context.problems;
    if (entry.contains("fields")) {
        const json& byType = entry["fields"];
        if (!byType.is_object()) {
            problems.add(context.file, path, "fields", "expected { \"Component\": { ... } }");
        } else {
            for (const auto& [type, fields] : byType.items()) {
                Component* target = object.getComponent(type);
                if (!target) {
                    problems.add(context.file, path, type,
                                 "the object has no component '" + type + "'");
                    continue;
                }
                context.pending.push_back({target, path, fields});
            }
        }
    }
}

void ContentLoader::addChildren(SceneObject& object, const json& entry, Context& context,
                                const std::string& path) {
    Problems& problems = *context.problems;
    if (!entry.contains("children")) return;
    const json& children = entry["children"];
    if (!children.is_array()) {
        problems.add(context.file, path, "children", "expected a list of objects");
        return;
    }
    // A child is built whole before it is attached and has no parent meanwhile. That is why its
    // depth and path come from the context and the `path` argument rather than from the object.
    for (const json& child : children)
        if (std::unique_ptr<SceneObject> built = buildEntry(child, context, path))
            object.addChild(std::move(built));
}

void ContentLoader::addComponents(SceneObject& object, const json& list, Context& context,
                                  const std::string& path) {
    Problems& problems = *context.problems;
    if (!list.is_array()) {
        problems.add(context.file, path, "components", "expected a list of components");
        return;
    }
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            problems.add(context.file, path, "components", "each component needs a \"type\"");
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        const ComponentType* registered = sources_.catalogue.classes().find(type);
        if (!registered) {
            problems.add(context.file, path, type, "unknown component '" + type + "'");
            continue;
        }
        Component* component = object.attachComponent(registered->make());
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean())
                component->setEnabled(entry["enabled"].get<bool>());
            else
                problems.add(context.file, path, type + ".enabled", "expected true or false");
        }
        // A value written beside "type" instead of under "fields" would otherwise be lost
        // silently; it is reported as, for instance, "Mover.speed".
        for (const auto& [key, value] : entry.items())
            if (key != "type" && key != "enabled" && key != "fields")
                problems.add(context.file, path, type + "." + key,
                             "unknown key; put field values under \"fields\"");
        // The value is queued unchecked. One that is not a JSON object is reported by
        // resolveFields.
        if (entry.contains("fields")) context.pending.push_back({component, path, entry["fields"]});
    }
}

void ContentLoader::applyOverrides(SceneObject& object, const json& overrides, Context& context,
                                   const std::string& path) {
    if (!overrides.is_object()) {
        context.problems->add(context.file, path, "overrides", "expected { \"path\": { ... } }");
        return;
    }
    for (const auto& [innerPath, entry] : overrides.items()) {
        SceneObject* target = object.find(innerPath);
        const std::string targetPath = joinPath(path, innerPath);
        if (!target) {
            context.problems->add(context.file, path, "overrides",
                                  "the template has no object at '" + innerPath + "'");
            continue;
        }
        if (!entry.is_object()) {
            context.problems->add(context.file, targetPath, "",
                                  "an override must be a JSON object");
            continue;
        }
        // New children are counted one level below the context's depth, so it must be the target's
        // while the override is applied. With the object on level 2 and a target at "Body/Arm",
        // two levels down, it becomes 4 and added children lie on level 5. It is put back for the
        // next override.
        const int depth = context.depth;
        context.depth = depth + levelsBelow(*target, object);
        applyEntry(*target, entry, context, targetPath, true);
        context.depth = depth;
    }
}

// ---------------------------------------------------------------------------------------------
// Fields

void ContentLoader::resolveFields(Context& context) {
    ReferenceResolver resolver;
    resolver.root = context.root;
    resolver.rootIsContainer = context.rootIsContainer;
    resolver.ids = &context.ids;
    // Applied in the order queued, so an override's fields are set after those of the entry it
    // changes. Each item gets its own setter, which keeps errors and visited keys apart.
    for (PendingFields& p : context.pending) {
        FieldSetter setter(sources_.project, sources_.assets, templateLoader(), resolver, p.fields);
        Describer describer(&setter);
        p.component->describeFields(describer);
        const std::string type = p.component->className();
        for (const FieldProblem& e : setter.errors())
            context.problems->add(context.file, p.objectPath, type + "." + e.field, e.message);
        if (!p.fields.is_object()) {
            context.problems->add(context.file, p.objectPath, type, "fields must be a JSON object");
            continue;
        }
        // describeFields has now shown the setter the component's fields, so a key it did not
        // visit belongs to none of them. This is what catches a misspelt field name.
        for (const auto& [key, value] : p.fields.items())
            if (!setter.visited(key))
                context.problems->add(context.file, p.objectPath, type + "." + key,
                                      "unknown field of " + type);
    }
    context.pending.clear();
}

// Must run after resolveFields, as the checks look at final values. It covers template copies
// again, since an entry or override may have changed fields that passed in the template's own
// load.
void ContentLoader::checkComponents(const SceneObject& object, Context& context) {
    for (const auto& c : object.components()) {
        std::vector<FieldProblem> found;
        c->checkFields(found);
        for (const FieldProblem& f : found)
            context.problems->add(context.file, object.path(),
                                  std::string(c->className()) + "." + f.field, f.message);
    }
    for (const auto& child : object.children()) checkComponents(*child, context);
}

bool ContentLoader::setField(Component& component, SceneObject& top, const std::string& field,
                             const json& value, Problems& problems) {
    // Only problems added from here on make the result false; the list may already hold others.
    const std::size_t before = problems.size();
    ReferenceResolver resolver;
    resolver.root = &top;
    resolver.rootIsContainer = true;
    json fields = json::object();
    // The single value is wrapped as a "fields" object, so it passes through the same setter as
    // values read from files. The resolver gets no ids, because they live only in the context of a
    // build.
    fields[field] = value;
    FieldSetter setter(sources_.project, sources_.assets, templateLoader(), resolver, fields);
    Describer describer(&setter);
    component.describeFields(describer);
    const std::string where = component.object().path();
    const std::string name = std::string(component.className()) + "." + field;
    for (const FieldProblem& e : setter.errors()) problems.add("--set", where, name, e.message);
    if (!setter.visited(field)) problems.add("--set", where, name, "unknown field");
    std::vector<FieldProblem> checked;
    // Checks the whole component, so a complaint about another field also gives false. The value
    // is already set by now and is not put back on failure.
    component.checkFields(checked);
    for (const FieldProblem& f : checked)
        problems.add("--set", where, std::string(component.className()) + "." + f.field, f.message);
    return problems.size() == before;
}

// ---------------------------------------------------------------------------------------------
// Templates and scenes

Template ContentLoader::loadTemplate(const std::string& assetPath, Problems& problems) {
    if (Template kept = sources_.assets.findTemplate(assetPath)) return kept;
    if (failed_.count(assetPath)) return nullptr;  // its problems are listed already
    const LoadPass pass(*this);
    // `loading_` lists the templates being built, outermost first. If a.json includes b.json and
    // b.json includes a.json, the second request for a.json ends here instead of recursing without
    // end. The problem added makes both builds fail, and each is then noted in `failed_`.
    for (const std::string& busy : loading_)
        if (busy == assetPath) {
            problems.add(assetPath, "", "template", "the template includes itself");
            return nullptr;
        }
    if (loading_.size() >= kDeepestTemplates) {
        problems.add(assetPath, "", "template",
                     "templates include one another more than " +
                         std::to_string(kDeepestTemplates) + " deep");
        return nullptr;
    }
    std::string error;
    const std::optional<std::string> file = sources_.assets.resolve(assetPath, error);
    if (!file) {
        problems.add(assetPath, "", "", error);
        failed_.insert(assetPath);
        return nullptr;
    }
    const std::optional<json> doc = readJsonFile(*file, assetPath, problems);
    if (!doc) {
        failed_.insert(assetPath);
        return nullptr;
    }

    // Pushed only once the file has been read, so the early returns above need no matching pop.
    // The catch below lets the pop run after a JSON exception too; an entry left behind would make
    // later loads report a false cycle.
    loading_.push_back(assetPath);
    const std::size_t before = problems.size();
    Context context;
    context.file = assetPath;
    context.problems = &problems;
    std::unique_ptr<SceneObject> root;
    try {
        root = buildEntry(*doc, context, "");
        if (root) {
            // References in a template resolve from its own root, which is known only now. They
            // are settled before the template is kept, and so before any copy is made.
            context.root = root.get();
            resolveFields(context);
            checkComponents(*root, context);
        }
    } catch (const json::exception& e) {
        problems.add(assetPath, "", "", std::string("a value of the wrong kind: ") + e.what());
    }
    loading_.pop_back();
    // Problems of nested templates land in the same list, so a template that includes a broken one
    // fails as well.
    if (!root || problems.size() != before) {
        failed_.insert(assetPath);
        return nullptr;
    }

    auto prefab = std::make_shared<TemplateAsset>();
    prefab->path = assetPath;
    prefab->root = std::move(root);
    sources_.assets.keepTemplate(assetPath, prefab);
    return prefab;
}

std::optional<ContentLoader::SceneBuild> ContentLoader::buildScene(const std::string& nameOrFile,
                                                                   Problems& problems) {
    const SceneSource source = sceneSource(nameOrFile);
    const std::string& shownAs = source.shownAs;
    // Held for the whole scene, so templates that fail stay noted from one entry to the next.
    const LoadPass pass(*this);
    const std::size_t before = problems.size();
    std::optional<json> doc = readJsonFile(source.file, shownAs, problems);
    // A drawn map is turned into a scene document first, so everything below treats both kinds
    // alike.
    if (doc && source.isMap) doc = sceneFromTiledMap(*doc, shownAs, problems);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        problems.add(shownAs, "", "", "a scene must be a JSON object");
        return std::nullopt;
    }

    SceneBuild build;
    build.name = source.name;
    build.file = shownAs;
    // The nameless top only holds the scene's objects together while it is built; paths and
    // references start below it.
    build.top = std::make_unique<SceneObject>("");
    if (doc->contains("level")) {
        if ((*doc)["level"].is_boolean())
            build.isLevel = (*doc)["level"].get<bool>();
        else
            problems.add(shownAs, "", "level", "expected true or false");
    }
    // A new scene property must be added to this list, or scenes that use it are refused.
    for (const auto& [key, value] : doc->items())
        if (key != "level" && key != "objects" && key != "walls" && key != "floors" &&
            key != "routes" && key != "comment")
            problems.add(shownAs, "", key, "unknown scene property");

    Context context;
    context.file = shownAs;
    context.problems = &problems;
    context.root = build.top.get();
    context.rootIsContainer = true;
    try {
        const json objects = expandSceneShorthands(*doc, shownAs, problems);
        // One context serves all entries, so ids are unique and objects are counted across the
        // whole scene. A dropped entry leaves the others to be built.
        for (const json& entry : objects)
            if (std::unique_ptr<SceneObject> built = buildEntry(entry, context, ""))
                build.top->addChild(std::move(built));
        resolveFields(context);
        checkComponents(*build.top, context);
    } catch (const json::exception& e) {
        // Every value is checked before it is read; this is the net below those checks.
        problems.add(shownAs, "", "", std::string("a value of the wrong kind: ") + e.what());
        return std::nullopt;
    }
    // These checks run even when problems are already listed, so a scene rule may be handed a tree
    // from which faulty entries are missing.
    if (build.isLevel) requireLevelObjects(*build.top, shownAs, problems);
    for (const SceneRule& rule : sources_.catalogue.sceneRules())
        rule(*build.top, build.isLevel, shownAs, sources_.project, problems);
    if (problems.size() != before) return std::nullopt;
    return build;
}

void ContentLoader::adopt(Scene& scene, SceneBuild& build) {
    // Only the children pass to the scene, and the nameless top stays in `build`. A build can
    // therefore fill a scene once.
    scene.adopt(build.top->detachChildren());
}

}  // namespace engine
