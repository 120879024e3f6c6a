#include "engine/content/FieldValues.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Project.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

using nlohmann::json;

namespace {

bool isFiniteNumber(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

std::string kindOf(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true/false";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "a list";
    return "an object";
}

}  // namespace

std::optional<int> parseLayer(const Project& project, const json& value, std::string& error) {
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        if (layer >= 0 && layer < 32) return layer;
        error = "a layer number is 0-31";
        return std::nullopt;
    }
    if (value.is_string()) {
        if (const auto layer = project.layerByName(value.get<std::string>())) return layer;
        error = "unknown layer '" + value.get<std::string>() + "'";
        return std::nullopt;
    }
    error = "expected a layer name or number, found " + kindOf(value);
    return std::nullopt;
}

std::optional<Vec3> parseVec3(const json& value, float defaultZ, std::string& error) {
    if (value.is_array() && (value.size() == 2 || value.size() == 3)) {
        bool ok = true;
        for (const json& n : value) ok = ok && isFiniteNumber(n);
        if (ok)
            return Vec3{value[0].get<float>(), value[1].get<float>(),
                        value.size() == 3 ? value[2].get<float>() : defaultZ};
    }
    error = "expected [x, y] or [x, y, z] of numbers, found " + kindOf(value);
    return std::nullopt;
}

std::optional<Vec2> parseVec2(const json& value, std::string& error) {
    if (value.is_array() && value.size() == 2 && isFiniteNumber(value[0]) &&
        isFiniteNumber(value[1]))
        return Vec2{value[0].get<float>(), value[1].get<float>()};
    error = "expected [x, y] of numbers, found " + kindOf(value);
    return std::nullopt;
}

std::optional<Color> parseColor(const json& value, std::string& error) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        bool ok = true;
        for (const json& n : value) ok = ok && isFiniteNumber(n);
        if (ok)
            return Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                         value.size() == 4 ? value[3].get<float>() : 1.0f};
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            const auto channel = [&](std::size_t at) {
                return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        }
    }
    error = "expected [r, g, b, a] in 0-1 or \"#rrggbb\", found " + kindOf(value);
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------

SceneObject* ReferenceResolver::find(const std::string& ref, std::string& error) const {
    std::string path = ref;
    SceneObject* base = root;
    if (!path.empty() && path[0] == '#') {
        const std::size_t slash = path.find('/');
        const std::string id =
            path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        const auto it = ids ? ids->find(id) : decltype(ids->end()){};
        if (!ids || it == ids->end()) {
            error = "no object with id '" + id + "'";
            return nullptr;
        }
        base = it->second;
        path = slash == std::string::npos ? "" : path.substr(slash + 1);
    } else if (path.empty() && rootIsContainer) {
        error = "an empty reference names no object";
        return nullptr;
    }
    SceneObject* found = base ? base->find(path) : nullptr;
    if (!found) error = "no object at '" + ref + "'";
    return found;
}

bool ReferenceResolver::findAll(const std::string& ref, std::vector<SceneObject*>& out,
                                std::string& error) const {
    if (ref.size() >= 2 && ref.compare(ref.size() - 2, 2, "/*") == 0) {
        SceneObject* parent = find(ref.substr(0, ref.size() - 2), error);
        if (!parent) return false;
        for (const auto& child : parent->children()) out.push_back(child.get());
        return true;
    }
    SceneObject* one = find(ref, error);
    if (one) out.push_back(one);
    return one != nullptr;
}

// ---------------------------------------------------------------------------------------------

FieldSetter::FieldSetter(Engine& engine, ContentLoader& loader, const ReferenceResolver& resolver,
                         const json& fields)
    : engine_(engine), loader_(loader), resolver_(resolver), fields_(fields) {}

const json* FieldSetter::take(const char* name) {
    if (stateOnly_ || !fields_.is_object()) return nullptr;
    const auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    visited_.insert(name);
    return &*it;
}

void FieldSetter::visit(const char* name, bool& value) {
    if (const json* v = take(name)) {
        if (v->is_boolean())
            value = v->get<bool>();
        else
            fail(name, "expected true or false, found " + kindOf(*v));
    }
}

void FieldSetter::visit(const char* name, int& value) {
    if (const json* v = take(name)) {
        if (v->is_number_integer())
            value = v->get<int>();
        else
            fail(name, "expected a whole number, found " + kindOf(*v));
    }
}

void FieldSetter::visit(const char* name, float& value) {
    if (const json* v = take(name)) {
        if (isFiniteNumber(*v))
            value = v->get<float>();
        else
            fail(name, "expected a number, found " + kindOf(*v));
    }
}

void FieldSetter::visit(const char* name, std::string& value) {
    if (const json* v = take(name)) {
        if (v->is_string())
            value = v->get<std::string>();
        else
            fail(name, "expected a text, found " + kindOf(*v));
    }
}

void FieldSetter::visit(const char* name, Vec2& value) {
    if (const json* v = take(name)) {
        std::string error;
        if (const auto parsed = parseVec2(*v, error))
            value = *parsed;
        else
            fail(name, error);
    }
}

void FieldSetter::visit(const char* name, Vec3& value) {
    if (const json* v = take(name)) {
        std::string error;
        if (const auto parsed = parseVec3(*v, value.z, error))
            value = *parsed;
        else
            fail(name, error);
    }
}

void FieldSetter::visit(const char* name, std::vector<Vec2>& value) {
    if (const json* v = take(name)) {
        if (!v->is_array()) return fail(name, "expected a list of [x, y], found " + kindOf(*v));
        std::vector<Vec2> points;
        for (const json& p : *v) {
            std::string error;
            const auto parsed = parseVec2(p, error);
            if (!parsed) return fail(name, error);
            points.push_back(*parsed);
        }
        value = std::move(points);
    }
}

void FieldSetter::visit(const char* name, Color& value) {
    if (const json* v = take(name)) {
        std::string error;
        if (const auto parsed = parseColor(*v, error))
            value = *parsed;
        else
            fail(name, error);
    }
}

void FieldSetter::visit(const char* name, LayerMask& value) {
    if (const json* v = take(name)) {
        if (v->is_number_unsigned()) {
            value.bits = v->get<std::uint32_t>();
            return;
        }
        if (!v->is_array())
            return fail(name, "expected a list of layer names, found " + kindOf(*v));
        LayerMask mask;
        for (const json& layer : *v) {
            std::string error;
            const auto index = parseLayer(engine_.project(), layer, error);
            if (!index) return fail(name, error);
            mask.bits |= 1u << *index;
        }
        value = mask;
    }
}

void FieldSetter::visit(const char* name, EnumSlot value) {
    if (const json* v = take(name)) {
        if (v->is_string())
            for (std::size_t i = 0; i < value.names.size(); ++i)
                if (v->get<std::string>() == value.names[i]) {
                    *value.value = static_cast<int>(i);
                    return;
                }
        std::string allowed;
        for (const char* n : value.names) allowed += std::string(allowed.empty() ? "" : ", ") + n;
        fail(name, "expected one of " + allowed + ", found " +
                       (v->is_string() ? "'" + v->get<std::string>() + "'" : kindOf(*v)));
    }
}

void FieldSetter::visit(const char* name, Ref<SceneObject>& value) {
    if (const json* v = take(name)) {
        if (v->is_null()) return value.reset();
        if (!v->is_string()) return fail(name, "expected an object path, found " + kindOf(*v));
        std::string error;
        SceneObject* target = resolver_.find(v->get<std::string>(), error);
        if (!target) return fail(name, error);
        value = target;
    }
}

void FieldSetter::visit(const char* name, std::vector<Ref<SceneObject>>& value) {
    if (const json* v = take(name)) {
        std::vector<Ref<SceneObject>> refs;
        const json list = v->is_string() ? json::array({*v}) : *v;
        if (!list.is_array())
            return fail(name, "expected a list of object paths, found " + kindOf(*v));
        for (const json& item : list) {
            if (!item.is_string())
                return fail(name, "expected an object path, found " + kindOf(item));
            std::vector<SceneObject*> found;
            std::string error;
            if (!resolver_.findAll(item.get<std::string>(), found, error)) return fail(name, error);
            for (SceneObject* o : found) refs.emplace_back(o);
        }
        value = std::move(refs);
    }
}

namespace {

/// The first component of an object that a reference of this class can hold.
Component* firstAccepted(const SceneObject& object, bool (*accepts)(Component*)) {
    for (const auto& c : object.components())
        if (accepts(c.get())) return c.get();
    return nullptr;
}

}  // namespace

Component* FieldSetter::findComponent(const char* name, const std::string& ref,
                                      const ComponentRefSlot& slot) {
    std::string error;
    SceneObject* target = resolver_.find(ref, error);
    if (!target) {
        fail(name, error);
        return nullptr;
    }
    Component* found = firstAccepted(*target, slot.accepts);
    if (!found) fail(name, "object '" + ref + "' has no " + slot.className);
    return found;
}

void FieldSetter::visit(const char* name, ComponentRefSlot value) {
    if (const json* v = take(name)) {
        if (v->is_null()) {
            value.assign(value.ref, nullptr);
            return;
        }
        if (!v->is_string()) return fail(name, "expected an object path, found " + kindOf(*v));
        if (Component* c = findComponent(name, v->get<std::string>(), value))
            value.assign(value.ref, c);
    }
}

void FieldSetter::visit(const char* name, ComponentRefArraySlot value) {
    if (const json* v = take(name)) {
        const json list = v->is_string() ? json::array({*v}) : *v;
        if (!list.is_array())
            return fail(name, "expected a list of object paths, found " + kindOf(*v));
        std::vector<Component*> found;
        for (const json& item : list) {
            if (!item.is_string())
                return fail(name, "expected an object path, found " + kindOf(item));
            std::vector<SceneObject*> objects;
            std::string error;
            if (!resolver_.findAll(item.get<std::string>(), objects, error))
                return fail(name, error);
            for (SceneObject* o : objects) {
                Component* match = firstAccepted(*o, value.accepts);
                if (!match)
                    return fail(name, "object '" + o->path() + "' has no " + value.className);
                found.push_back(match);
            }
        }
        value.clear(value.array);
        for (Component* c : found) value.append(value.array, c);
    }
}

namespace {

/// Loads one asset named by a JSON text with `load(path, error)`; nothing with `error` set.
template <class Asset, class Load>
Asset loadAsset(const json& v, Load&& load, std::string& error) {
    if (!v.is_string()) {
        error = "expected an asset path, found " + kindOf(v);
        return nullptr;
    }
    return load(v.get<std::string>(), error);
}

}  // namespace

template <class Asset, class Load>
void FieldSetter::setAsset(const char* name, Asset& value, Load&& load) {
    const json* v = take(name);
    if (!v) return;
    if (v->is_null()) return value.reset();
    std::string error;
    Asset loaded = loadAsset<Asset>(*v, load, error);
    if (!loaded) return fail(name, error);
    value = std::move(loaded);
}

template <class Asset, class Load>
void FieldSetter::setAssetList(const char* name, std::vector<Asset>& value, Load&& load) {
    const json* v = take(name);
    if (!v) return;
    if (!v->is_array()) return fail(name, "expected a list of asset paths, found " + kindOf(*v));
    std::vector<Asset> list;
    for (const json& item : *v) {
        std::string error;
        Asset loaded = loadAsset<Asset>(item, load, error);
        if (!loaded) return fail(name, error);
        list.push_back(std::move(loaded));
    }
    value = std::move(list);
}

void FieldSetter::visit(const char* name, Sprite& value) {
    setAsset(name, value, [this](const std::string& p, std::string& e) {
        return engine_.assets().loadSprite(p, e);
    });
}

void FieldSetter::visit(const char* name, std::vector<Sprite>& value) {
    setAssetList(name, value, [this](const std::string& p, std::string& e) {
        return engine_.assets().loadSprite(p, e);
    });
}

void FieldSetter::visit(const char* name, SoundClip& value) {
    setAsset(name, value, [this](const std::string& p, std::string& e) {
        return engine_.assets().loadSound(p, e);
    });
}

void FieldSetter::visit(const char* name, std::vector<SoundClip>& value) {
    setAssetList(name, value, [this](const std::string& p, std::string& e) {
        return engine_.assets().loadSound(p, e);
    });
}

void FieldSetter::visit(const char* name, Texture& value) {
    setAsset(name, value, [this](const std::string& p, std::string& e) {
        return engine_.assets().loadImage(p, e);
    });
}

void FieldSetter::visit(const char* name, Template& value) {
    if (const json* v = take(name)) {
        if (v->is_null()) return value.reset();
        if (!v->is_string()) return fail(name, "expected a template path, found " + kindOf(*v));
        Problems inner;
        value = loader_.loadTemplate(v->get<std::string>(), inner);
        if (!value) {
            std::string why = inner.empty() ? "" : ": " + inner.list.front().describe();
            fail(name, "template '" + v->get<std::string>() + "' could not be loaded" + why);
        }
    }
}

void FieldSetter::visit(const char* name, DataFile& value) {
    setAsset(name, value, [this](const std::string& p, std::string& e) {
        return engine_.assets().loadData(p, e);
    });
}

// ---------------------------------------------------------------------------------------------

void FieldWriter::visit(const char* name, float& value) {
    out_[name] = std::isfinite(value) ? json(value) : json(nullptr);
}

void FieldWriter::visit(const char* name, std::vector<Vec2>& value) {
    json list = json::array();
    for (const Vec2& p : value) list.push_back({p.x, p.y});
    out_[name] = list;
}

void FieldWriter::visit(const char* name, EnumSlot value) {
    const int v = *value.value;
    out_[name] =
        v >= 0 && v < static_cast<int>(value.names.size()) ? json(value.names[v]) : json(v);
}

void FieldWriter::visit(const char* name, Ref<SceneObject>& value) {
    out_[name] = value ? json(value->path()) : json(nullptr);
}

void FieldWriter::visit(const char* name, std::vector<Ref<SceneObject>>& value) {
    json list = json::array();
    for (const Ref<SceneObject>& r : value) list.push_back(r ? json(r->path()) : json(nullptr));
    out_[name] = list;
}

void FieldWriter::visit(const char* name, ComponentRefSlot value) {
    Component* c = value.get();
    out_[name] = c ? json(c->object().path()) : json(nullptr);
}

void FieldWriter::visit(const char* name, ComponentRefArraySlot value) {
    json list = json::array();
    for (std::size_t i = 0; i < value.size(value.array); ++i) {
        Component* c = value.at(value.array, i);
        list.push_back(c ? json(c->object().path()) : json(nullptr));
    }
    out_[name] = list;
}

void FieldWriter::visit(const char* name, Sprite& value) {
    out_[name] = value ? json(value->path()) : json(nullptr);
}

void FieldWriter::visit(const char* name, std::vector<Sprite>& value) {
    json list = json::array();
    for (const Sprite& s : value) list.push_back(s ? json(s->path()) : json(nullptr));
    out_[name] = list;
}

void FieldWriter::visit(const char* name, SoundClip& value) {
    out_[name] = value ? json(value->path) : json(nullptr);
}

void FieldWriter::visit(const char* name, std::vector<SoundClip>& value) {
    json list = json::array();
    for (const SoundClip& s : value) list.push_back(s ? json(s->path) : json(nullptr));
    out_[name] = list;
}

void FieldWriter::visit(const char* name, Texture& value) {
    out_[name] = value ? json(value->path) : json(nullptr);
}

void FieldWriter::visit(const char* name, DataFile& value) {
    out_[name] = value ? json(value->path) : json(nullptr);
}

void FieldWriter::visit(const char* name, Template& value) {
    out_[name] = value ? json(value->path) : json(nullptr);
}

// ---------------------------------------------------------------------------------------------

namespace {

/// [x, y, w, h] with x, y the lower-left corner.
bool readRect(const json& v, Vec2& center, Vec2& size) {
    if (!v.is_array() || v.size() != 4) return false;
    for (const json& n : v)
        if (!isFiniteNumber(n)) return false;
    size = {v[2].get<float>(), v[3].get<float>()};
    center = {v[0].get<float>() + size.x / 2, v[1].get<float>() + size.y / 2};
    return size.x > 0 && size.y > 0;
}

json spriteRenderer(const json& sprite, Vec2 size, int order) {
    return {{"type", "SpriteRenderer"},
            {"fields",
             {{"sprite", sprite},
              {"drawMode", "Tiled"},
              {"size", {size.x, size.y}},
              {"sortingOrder", order}}}};
}

void expandWalls(const json& walls, const std::string& file, Problems& problems, json& out) {
    if (!walls.is_array()) return problems.add(file, "walls", "", "expected a list of walls");
    json group = {{"name", "Walls"}, {"children", json::array()}};
    int index = 0;
    for (const json& wall : walls) {
        const std::string name = "Wall" + std::to_string(++index);
        if (!wall.is_object()) {
            problems.add(file, "walls/" + name, "",
                         "a wall is { \"rect\": [x, y, w, h] } or { \"polygon\": [...] }");
            continue;
        }
        json entry = {{"name", name},
                      {"tag", wall.value("tag", "Wall")},
                      {"layer", wall.value("layer", json("Wall"))}};
        json components = json::array();
        Vec2 center, size;
        if (wall.contains("rect")) {
            if (!readRect(wall["rect"], center, size)) {
                problems.add(file, "Walls/" + name, "rect",
                             "expected [x, y, width, height] with a positive size");
                continue;
            }
            entry["position"] = {center.x, center.y};
            if (wall.contains("rotation")) entry["rotation"] = wall["rotation"];
            components.push_back(
                {{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y}}}}});
            if (wall.contains("sprite"))
                components.push_back(
                    spriteRenderer(wall["sprite"], size, wall.value("sortingOrder", 5)));
        } else if (wall.contains("polygon")) {
            components.push_back(
                {{"type", "PolygonCollider"}, {"fields", {{"points", wall["polygon"]}}}});
        } else {
            problems.add(file, "Walls/" + name, "", "a wall needs \"rect\" or \"polygon\"");
            continue;
        }
        entry["components"] = components;
        group["children"].push_back(entry);
    }
    out.push_back(group);
}

void expandFloors(const json& floors, const std::string& file, Problems& problems, json& out) {
    if (!floors.is_array())
        return problems.add(file, "floors", "", "expected a list of floor regions");
    json group = {{"name", "Floors"}, {"children", json::array()}};
    int index = 0;
    for (const json& floor : floors) {
        const std::string name = "Floor" + std::to_string(++index);
        Vec2 center, size;
        if (!floor.is_object() || !floor.contains("rect") ||
            !readRect(floor["rect"], center, size)) {
            problems.add(file, "Floors/" + name, "rect",
                         "expected { \"tag\": ..., \"rect\": [x, y, width, height] }");
            continue;
        }
        json components = json::array();
        components.push_back({{"type", "BoxCollider"},
                              {"fields", {{"size", {size.x, size.y}}, {"isTrigger", true}}}});
        if (floor.contains("sprite"))
            components.push_back(
                spriteRenderer(floor["sprite"], size, floor.value("sortingOrder", -100)));
        group["children"].push_back({{"name", name},
                                     {"tag", floor.value("tag", "Floor")},
                                     {"layer", floor.value("layer", json("Ground"))},
                                     {"position", {center.x, center.y}},
                                     {"components", components}});
    }
    out.push_back(group);
}

void expandRoutes(const json& routes, const std::string& file, Problems& problems, json& out) {
    if (!routes.is_object())
        return problems.add(file, "routes", "", "expected { \"name\": [[x, y], ...] }");
    json group = {{"name", "Routes"}, {"children", json::array()}};
    for (const auto& [name, points] : routes.items()) {
        json route = {{"name", name}, {"children", json::array()}};
        if (!points.is_array()) {
            problems.add(file, "Routes/" + name, "", "a route is a list of [x, y] points");
            continue;
        }
        int index = 0;
        for (const json& p : points)
            route["children"].push_back(
                {{"name", "Point" + std::to_string(++index)}, {"position", p}});
        group["children"].push_back(route);
    }
    out.push_back(group);
}

}  // namespace

json expandSceneShorthands(const json& scene, const std::string& file, Problems& problems) {
    json out = json::array();
    if (scene.contains("objects")) {
        if (scene["objects"].is_array())
            out = scene["objects"];
        else
            problems.add(file, "", "objects", "expected a list of objects");
    }
    if (scene.contains("floors")) expandFloors(scene["floors"], file, problems, out);
    if (scene.contains("walls")) expandWalls(scene["walls"], file, problems, out);
    if (scene.contains("routes")) expandRoutes(scene["routes"], file, problems, out);
    return out;
}

}  // namespace engine
