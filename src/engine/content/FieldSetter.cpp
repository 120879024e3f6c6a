/*
 * Writes JSON values into a component's fields. The component describes its fields one by one, and
 * each description arrives at the `visit` for that type, which asks `take` for the JSON, checks
 * its kind and then assigns the value or records an error with `fail`. A field the JSON does not
 * mention is left alone. Lists are gathered in a local and stored only when every item was
 * accepted, so one bad item does not leave a half-filled field. The names that were found are
 * remembered, which lets the caller report keys that no field asked for.
 */
#include "engine/content/FieldSetter.h"

#include <utility>

#include "engine/content/AssetStore.h"
#include "engine/content/FieldValues.h"
#include "engine/content/Problems.h"
#include "engine/core/SceneObject.h"

namespace engine {

using nlohmann::json;

FieldSetter::FieldSetter(const Project& project, AssetStore& assets, TemplateLoader loadTemplate,
                         const ReferenceResolver& resolver, const json& fields)
    : project_(project),
      assets_(assets),
      loadTemplate_(std::move(loadTemplate)),
      resolver_(resolver),
      fields_(fields) {}

// The gate that every visit goes through; nullptr means there is nothing to set. The name is
// marked as visited before its value is checked, so { "speed": "fast" } gives one error about the
// kind and none about an unknown field. The pointer leads into `fields_` and is valid only as long
// as that JSON is.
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
        // The test is on how the number is written: 3 is accepted, but 3.0 is parsed as a
        // floating-point number and refused, so nothing is rounded silently.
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
        // The field's present z goes along as the value to fall back on, so it must be read before
        // the assignment.
        if (const auto parsed = parseVec3(*v, value.z, error))
            value = *parsed;
        else
            fail(name, error);
    }
}

// The list replaces the old points as a whole, and an empty list clears them. The first bad point
// ends the visit with the field unchanged.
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

// Takes either a plain number, used directly as the bits, or a list of layers in which each index
// sets one bit. Layers with the indexes 0 and 3 give 1 | 8 = 9. Naming a layer twice changes
// nothing, and a negative number is refused because it is not unsigned.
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
            const auto index = parseLayer(project_, layer, error);
            if (!index) return fail(name, error);
            mask.bits |= 1u << *index;
        }
        value = mask;
    }
}

// Stores the position of the matching name, so the names must stand in the order of the enum's
// values, counted from 0: with the names Idle and Run, "Run" stores 1. Upper and lower case must
// match. A value of another kind or an unknown name reaches the error below, which lists the names
// allowed.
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

// null clears the reference on purpose, which differs from leaving the key out: that keeps what
// the field already holds, for example from a template.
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

// Finds the object first and then a component on it that the slot accepts. It reports its own
// failure, so a caller that gets nullptr must not add a second error.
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

// The slot hides the component class: `accepts` tests a candidate and `assign` stores it in the
// typed reference. Only a component that passed `accepts` may be given to `assign`.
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
        // The typed array can only be changed through the slot, so it is emptied and refilled
        // here, after the last point at which the visit can fail.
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

// The shared path for fields that hold one asset. null clears the field, and a failed load leaves
// the old asset in place. `load` must set its error text when it returns nothing, since that text
// is all the user sees.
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

// Unlike a single asset, an item may not be null, because loadAsset takes only texts. An empty
// list is valid and clears the field.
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

// The asset visits differ only in the AssetStore method they pass on. A new asset type needs a
// load method with the same two parameters and a visit like this one.
void FieldSetter::visit(const char* name, Sprite& value) {
    setAsset(name, value,
             [this](const std::string& p, std::string& e) { return assets_.loadSprite(p, e); });
}

void FieldSetter::visit(const char* name, std::vector<Sprite>& value) {
    setAssetList(name, value,
                 [this](const std::string& p, std::string& e) { return assets_.loadSprite(p, e); });
}

void FieldSetter::visit(const char* name, SoundClip& value) {
    setAsset(name, value,
             [this](const std::string& p, std::string& e) { return assets_.loadSound(p, e); });
}

void FieldSetter::visit(const char* name, std::vector<SoundClip>& value) {
    setAssetList(name, value,
                 [this](const std::string& p, std::string& e) { return assets_.loadSound(p, e); });
}

void FieldSetter::visit(const char* name, Texture& value) {
    setAsset(name, value,
             [this](const std::string& p, std::string& e) { return assets_.loadImage(p, e); });
}

// Goes through the loader's function because the store keeps templates but does not build them.
// Their problems land in a separate list, and only the first is quoted, so the user gets one error
// on this field that includes the cause.
void FieldSetter::visit(const char* name, Template& value) {
    if (const json* v = take(name)) {
        if (v->is_null()) return value.reset();
        if (!v->is_string()) return fail(name, "expected a template path, found " + kindOf(*v));
        Problems inner;
        value = loadTemplate_(v->get<std::string>(), inner);
        if (!value) {
            std::string why = inner.empty() ? "" : ": " + inner.list.front().describe();
            fail(name, "template '" + v->get<std::string>() + "' could not be loaded" + why);
        }
    }
}

// The field receives only the handle; the parsed JSON is reached through AssetStore::document.
void FieldSetter::visit(const char* name, DataFile& value) {
    setAsset(name, value,
             [this](const std::string& p, std::string& e) { return assets_.loadData(p, e); });
}

}  // namespace engine
