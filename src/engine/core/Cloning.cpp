#include "engine/core/Cloning.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

/// Each part of the template beside its copy, sorted by the template's part once the copy is
/// made: a template has a few parts, which a sorted list finds faster than a hash map is filled.
template <class T>
class PartMap {
public:
    void add(const T* original, T* copy) { pairs_.emplace_back(original, copy); }
    void sort() {
        std::sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) {
            return std::less<const T*>()(a.first, b.first);
        });
    }
    /// The copy of a part of the template; anything else stays as it is.
    T* map(T* part) const {
        const auto it = std::lower_bound(
            pairs_.begin(), pairs_.end(), part,
            [](const auto& pair, const T* p) { return std::less<const T*>()(pair.first, p); });
        return it != pairs_.end() && it->first == part ? it->second : part;
    }
    const std::vector<std::pair<const T*, T*>>& pairs() const { return pairs_; }

private:
    std::vector<std::pair<const T*, T*>> pairs_;
};

struct CloneMaps {
    PartMap<SceneObject> objects;
    PartMap<Component> components;
};

std::unique_ptr<SceneObject> cloneTree(const SceneObject& source, CloneMaps& maps) {
    auto copy = std::make_unique<SceneObject>(source.name());
    copy->setTag(source.tag());
    copy->setLayer(source.layer());
    copy->setActive(source.activeSelf());
    copy->setLocalPosition(source.localPosition());
    copy->setLocalRotation(source.localRotation());
    copy->setLocalScale(source.localScale());
    maps.objects.add(&source, copy.get());
    for (const auto& component : source.components()) {
        std::unique_ptr<Component> c = component->cloneComponent();
        maps.components.add(component.get(), c.get());
        copy->attachComponent(std::move(c));
    }
    for (const auto& child : source.children()) copy->addChild(cloneTree(*child, maps));
    return copy;
}

/// Points references at parts of the template to the matching parts of the copy.
class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const CloneMaps& maps) : maps_(maps) {}
    using FieldVisitor::visit;
    void visit(const char*, Ref<SceneObject>& value) override { value = mapObject(value.get()); }
    void visit(const char*, std::vector<Ref<SceneObject>>& value) override {
        for (Ref<SceneObject>& r : value) r = mapObject(r.get());
    }
    void visit(const char*, ComponentRefSlot slot) override {
        if (Component* target = slot.get()) slot.assign(slot.ref, mapComponent(target));
    }
    void visit(const char*, ComponentRefArraySlot slot) override {
        std::vector<Component*> targets;
        for (std::size_t i = 0; i < slot.size(slot.array); ++i)
            targets.push_back(slot.at(slot.array, i));
        slot.clear(slot.array);
        for (Component* t : targets) slot.append(slot.array, t ? mapComponent(t) : nullptr);
    }

private:
    SceneObject* mapObject(SceneObject* o) const { return maps_.objects.map(o); }
    Component* mapComponent(Component* c) const { return maps_.components.map(c); }
    const CloneMaps& maps_;
};

}  // namespace

std::unique_ptr<SceneObject> cloneDetached(const SceneObject& source) {
    CloneMaps maps;
    std::unique_ptr<SceneObject> copy = cloneTree(source, maps);
    maps.objects.sort();
    maps.components.sort();
    RemapVisitor remap(maps);
    Describer describer(&remap);
    for (const auto& [original, clone] : maps.components.pairs()) clone->describeFields(describer);
    return copy;
}

}  // namespace engine
