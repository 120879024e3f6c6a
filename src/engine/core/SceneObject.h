#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

/// A 2D affine transform (2x2 linear part and translation) with a z offset.
struct Pose {
    float a = 1, b = 0, c = 0, d = 1;  // columns: (a, b) is the image of x, (c, d) of y
    Vec2 t;
    float z = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Pose operator*(const Pose& o) const;
    Pose inverse() const;
};

class SceneObject : public Lifetime {
public:
    explicit SceneObject(std::string name = "Object");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // Identity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    /// Grows whenever the active flag of this object or of one below it changes, and whenever
    /// an object joins or leaves the tree below it: what reads the flags of its descendants
    /// can tell that none of them changed since it last looked.
    unsigned activityVersion() const { return activityVersion_; }

    // Transform, local
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    // Transform, world. The world pose is kept once computed, until this object's own local pose
    // or that of an ancestor is written or the object is moved under another parent.
    const Pose& worldPose() const;
    Vec3 position() const;
    void setPosition(Vec3 p);
    void setPosition(Vec2 p) { setPosition(Vec3(p, position().z)); }
    float rotation() const;
    void setRotation(float degrees);
    Vec2 lossyScale() const;
    Vec2 up() const { return upOf(rotation()); }
    Vec2 right() const { return rotate({1.0f, 0.0f}, rotation()); }
    Vec2 transformPoint(Vec2 local) const { return worldPose().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldPose().inverse().apply(world); }
    /// Grows whenever this object's own local pose is written.
    unsigned poseVersion() const { return poseVersion_; }
    /// Grows whenever the local pose of an object below this one (not of this one) is written:
    /// what keeps the poses of its descendants can tell that none of them was moved.
    unsigned posesBelowVersion() const { return posesBelowVersion_; }

    // Hierarchy
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return children_[i].get(); }
    SceneObject* findChild(std::string_view name) const;
    /// A descendant by a path of names "a/b/c"; inactive ones included.
    SceneObject* find(std::string_view path) const;
    bool isDescendantOf(const SceneObject* ancestor) const;
    /// Path of names from the scene root (or the template root), "a/b/c".
    std::string path() const;
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    /// Adds a child at the end; the object joins the scene if this object is in one.
    SceneObject* addChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> detachChild(SceneObject* child);
    /// Every child at once, in order (one pass, however many there are).
    std::vector<std::unique_ptr<SceneObject>> detachChildren();

    // Components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attachComponent(std::move(component));
        return raw;
    }
    Component* attachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* typed = componentAs<T>(c.get())) return typed;
        return nullptr;
    }
    Component* getComponent(std::string_view className) const;
    /// First on this object or its active descendants, depth first, this object first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (T* own = getComponent<T>()) return own;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    /// Nearest on this object or its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* found = o->getComponent<T>()) return found;
        return nullptr;
    }
    /// All on this object and its (active) descendants, depth first.
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components_)
            if (auto* typed = componentAs<T>(c.get())) out.push_back(typed);
        for (const auto& child : children_)
            if (includeInactive || child->activeSelf())
                child->getComponentsInChildren(out, includeInactive);
    }

    Scene* scene() const { return scene_; }

private:
    friend class Scene;

    void joinScene(Scene* scene);
    void poseChanged() {
        ++poseVersion_;
        for (SceneObject* o = parent_; o; o = o->parent_) ++o->posesBelowVersion_;
        forgetWorldPose();
    }
    /// Drops the kept world pose of this object and of its descendants. An object whose world
    /// pose is kept always has its parent's kept too, so the walk stops where none is kept, and
    /// it looks at the children only when one of them may have kept its own.
    void forgetWorldPose();
    /// Counts a change of activity or of membership below each object from here to the top.
    void noteActivityChange();
    /// Sets activeInHierarchy, and the copy of it each of its components keeps.
    void setActiveInHierarchy(bool active);
    void setParentLink(SceneObject* parent) {
        parent_ = parent;
        forgetWorldPose();
    }
    void updateLocalLinearPart();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    Pose localPose_;  // the three above as one transform, kept in step by the setters
    unsigned poseVersion_ = 0;
    unsigned posesBelowVersion_ = 0;
    unsigned activityVersion_ = 0;
    mutable Pose worldPose_;  // parent's world pose times localPose_, valid while worldPoseKept_
    mutable bool worldPoseKept_ = false;
    mutable bool childPoseKept_ = false;  // set when a child keeps its pose, cleared by forgetting

    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
};

/// Which objects a walk of the tree takes: every one (a scene being built, before anything is
/// active), or the active ones only, passing over all below an inactive object.
enum class Walk { All, ActiveOnly };

/// Appends the objects below `object` (not itself) tagged `tag`, in scene order.
template <class Out>
void collectTagged(const SceneObject& object, std::string_view tag, std::vector<Out*>& out,
                   Walk walk = Walk::All) {
    for (const auto& child : object.children()) {
        if (walk == Walk::ActiveOnly && !child->activeInHierarchy()) continue;
        if (child->compareTag(tag)) out.push_back(child.get());
        collectTagged(*child, tag, out, walk);
    }
}

template <class T>
T* firstOfItsObject(Component& component) {
    T* typed = componentAs<T>(&component);
    return typed && component.object().getComponent<T>() == typed ? typed : nullptr;
}

}  // namespace engine
