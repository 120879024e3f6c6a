/*
 * Holds the visits that need more than a plain assignment. What a field refers to is written as a
 * path, and an empty reference as null. Lists are built aside and then stored under the field's
 * name, with null standing in for empty elements so that the others keep their positions.
 */
#include "engine/content/FieldWriter.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

using nlohmann::json;

// JSON has no NaN or infinity. Storing null here makes the document in memory agree with the text
// it is written as.
void FieldWriter::visit(const char* name, float& value) {
    out_[name] = std::isfinite(value) ? json(value) : json(nullptr);
}

void FieldWriter::visit(const char* name, std::vector<Vec2>& value) {
    // Starting from an explicit array makes an empty field come out as [] and not as null.
    json list = json::array();
    for (const Vec2& p : value) list.push_back({p.x, p.y});
    out_[name] = list;
}

void FieldWriter::visit(const char* name, EnumSlot value) {
    const int v = *value.value;
    // With three names, 1 is written as the second name, but 3 or -1 as the bare number, so a bad
    // value still shows and names is not read out of range.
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
    // The path is that of the object owning the component; the component's type is not part of the
    // output.
    out_[name] = c ? json(c->object().path()) : json(nullptr);
}

void FieldWriter::visit(const char* name, ComponentRefArraySlot value) {
    json list = json::array();
    // The slot hides the element type, so the size and the elements are reached through its own
    // functions, which take the array as an argument.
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

// Stores the template's path alone, not the objects it would make.
void FieldWriter::visit(const char* name, Template& value) {
    out_[name] = value ? json(value->path) : json(nullptr);
}

}  // namespace engine
