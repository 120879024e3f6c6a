#include "engine/core/Cloning.h"

#include <unordered_map>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

struct CloneMaps {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

std::unique_ptr<SceneObject> cloneTree(const SceneObject& source, CloneMaps& maps) {
    auto copy = std::make_unique<SceneObject>(source.name());
    copy->setTag(source.tag());
    copy->setLayer(source.layer());
    copy->setActive(source.activeSelf());
    copy->setLocalPosition(source.localPosition());
    copy->setLocalRotation(source.localRotation());
    copy->setLocalScale(source.localScale());
    maps.objects[&source] = copy.get();
    for (const auto& component : source.components()) {
        std::unique_ptr<Component> c = component->cloneComponent();
        maps.components[component.get()] = c.get();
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
    SceneObject* mapObject(SceneObject* o) const {
        const auto it = maps_.objects.find(o);
        return it == maps_.objects.end() ? o : it->second;
    }
    Component* mapComponent(Component* c) const {
        const auto it = maps_.components.find(c);
        return it == maps_.components.end() ? c : it->second;
    }
    const CloneMaps& maps_;
};

}  // namespace

std::unique_ptr<SceneObject> cloneDetached(const SceneObject& source) {
    CloneMaps maps;
    std::unique_ptr<SceneObject> copy = cloneTree(source, maps);
    RemapVisitor remap(maps);
    Describer describer(&remap);
    for (const auto& [original, clone] : maps.components) clone->describeFields(describer);
    return copy;
}

}  // namespace engine
