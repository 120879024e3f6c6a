/*
 * Keeps a tree of owned objects, each with a local transform, a world pose computed on demand,
 * components and an active flag. Transform setters write the local values and drop the world poses
 * kept from this object down; the next read rebuilds them through the parents. Changing the active
 * flag, adding a child or moving to another parent first updates links and version counters, and
 * only then tells the scene, which so finds the tree in its new shape.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Scene.h"

namespace engine {

// The product applies o first and this pose second, so a parent stands to the left of its child.
// The z offsets just add up, untouched by scale.
Pose Pose::operator*(const Pose& o) const {
    Pose r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.t = apply(o.t);
    r.z = z + o.z;
    return r;
}

Pose Pose::inverse() const {
    const float det = a * d - b * c;
    Pose r;
    // A zero scale on either axis makes the determinant zero, with nothing to divide by; the
    // result is then the identity pose, its z 0 too.
    if (std::fabs(det) < 1e-12f) return r;
    const float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // With scale 2 and t (4, 0), r.a is 0.5 and r.t becomes (-2, 0), which takes (4, 0) back to
    // the origin.
    r.t = {-(r.a * t.x + r.c * t.y), -(r.b * t.x + r.d * t.y)};
    r.z = -z;
    return r;
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    endLife();
    components_.clear();
    children_.clear();
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Told before tag_ is overwritten, so that the scene gets both the old and the new tag.
    if (scene_ && activeInHierarchy_) scene_->tagChanged(tag_, tag);
    tag_ = std::move(tag);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    for (const auto& c : components_) c->onLayerChanged();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    noteActivityChange();
    // A top object has no parent to ask, so being in a scene counts as having an active one.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
    if (scene_) scene_->activityChanged(*this, parentActive);
}

void SceneObject::setActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    for (const auto& c : components_) c->objectActive_ = active;
}

void SceneObject::noteActivityChange() {
    for (SceneObject* o = this; o; o = o->parent_) ++o->activityVersion_;
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    localPose_.t = p.xy();
    localPose_.z = p.z;
    poseChanged();
}

void SceneObject::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    updateLocalLinearPart();
    poseChanged();
}

void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    updateLocalLinearPart();
    poseChanged();
}

// Rotation times scale, by columns: 90 degrees with scale (2, 3) sends x to (0, 2) and y to (-3,
// 0).
void SceneObject::updateLocalLinearPart() {
    const float rad = localRotation_ * kDegToRad;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    localPose_.a = cs * localScale_.x;
    localPose_.b = sn * localScale_.x;
    localPose_.c = -sn * localScale_.y;
    localPose_.d = cs * localScale_.y;
}

const Pose& SceneObject::worldPose() const {
    if (worldPoseKept_) return worldPose_;
    if (parent_) {
        worldPose_ = parent_->worldPose() * localPose_;
        // Without this mark the parent would skip its children when it forgets its pose, and this
        // one would stay stale.
        parent_->childPoseKept_ = true;
    } else {
        worldPose_ = localPose_;
    }
    worldPoseKept_ = true;
    return worldPose_;
}

void SceneObject::forgetWorldPose() {
    if (!worldPoseKept_) return;
    worldPoseKept_ = false;
    if (!childPoseKept_) return;
    childPoseKept_ = false;
    for (const auto& child : children_) child->forgetWorldPose();
}

Vec3 SceneObject::position() const {
    const Pose& pose = worldPose();
    return {pose.t, pose.z};
}

void SceneObject::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    const Pose parentPose = parent_->worldPose();
    const Vec2 local = parentPose.inverse().apply(p.xy());
    setLocalPosition({local, p.z - parentPose.z});
}

// Sums the local angles instead of reading the pose, so scales along the chain have no effect on
// it.
float SceneObject::rotation() const {
    float sum = 0.0f;
    for (const SceneObject* o = this; o; o = o->parent_) sum += o->localRotation_;
    return wrapAngle(sum);
}

void SceneObject::setRotation(float degrees) {
    const float parentRotation = parent_ ? parent_->rotation() : 0.0f;
    setLocalRotation(wrapAngle(degrees - parentRotation));
}

// Multiplies the scales axis by axis and ignores rotations between the levels.
Vec2 SceneObject::lossyScale() const {
    Vec2 s{1.0f, 1.0f};
    for (const SceneObject* o = this; o; o = o->parent_) {
        s.x *= o->localScale_.x;
        s.y *= o->localScale_.y;
    }
    return s;
}

// Climbs to the object directly below the top of the tree; called on the top itself, it returns
// that.
SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_ && o->parent_->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// Empty steps are skipped, so "/a//b/" finds the same object as "a/b", and an empty path gives
// this object.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        if (!step.empty()) {
            current = current->findChild(step);
            if (!current) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::isDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string SceneObject::path() const {
    std::string result = name_;
    // The scene's root, or the unnamed holder of a scene being loaded, is not part of a path.
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        const bool holder = !o->parent_ && o->name_.empty();
        if (holder) break;
        result = o->name_ + "/" + result;
    }
    return result;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    // Moving an object below itself or its own descendant would make a cycle, so such a call does
    // nothing.
    if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(this)))
        return;
    // Read before the move, as both depend on the old chain of parents.
    const Vec3 worldPosition = position();
    const float worldRotation = rotation();
    SceneObject* target = newParent ? newParent : (scene_ ? &scene_->root() : nullptr);
    // A move takes ownership out of the parent's list, so an object without a parent cannot be
    // moved.
    if (!parent_ || !target) return;
    std::unique_ptr<SceneObject> self = parent_->detachChild(this);
    target->children_.push_back(std::move(self));
    setParentLink(target);
    // detachChild has counted the change for the old ancestors; this counts it for the new ones.
    target->noteActivityChange();
    // Position and rotation are restored, but the local scale stays as it was, so the world scale
    // may change.
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    if (scene_) {
        scene_->treeChanged();
        scene_->activityChanged(*this, target->activeInHierarchy_);
    }
}

SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->setParentLink(this);
    children_.push_back(std::move(child));
    noteActivityChange();
    if (scene_) {
        // The whole branch must know its scene before the scene hears of its activity.
        raw->joinScene(scene_);
        scene_->activityChanged(*raw, activeInHierarchy_);
    }
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* child) {
    // Looked for from the last: what goes is mostly spawned and short-lived, after the level's
    // own objects, and only those after it move up.
    const auto found = std::find_if(children_.rbegin(), children_.rend(),
                                    [child](const auto& c) { return c.get() == child; });
    if (found == children_.rend()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*found);
    // A reverse iterator's base lies one past its element. For B in A, B, C, found.base() is at C
    // and the next one's base at B, the emptied entry to erase.
    children_.erase(std::next(found).base());
    owned->setParentLink(nullptr);
    noteActivityChange();
    return owned;
}

std::vector<std::unique_ptr<SceneObject>> SceneObject::detachChildren() {
    std::vector<std::unique_ptr<SceneObject>> all = std::move(children_);
    children_.clear();
    for (const auto& child : all) child->setParentLink(nullptr);
    noteActivityChange();
    return all;
}

Component* SceneObject::attachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    // Copied before the scene is told, so the component already has the right flag when it is
    // activated.
    raw->objectActive_ = activeInHierarchy_;
    components_.push_back(std::move(component));
    if (scene_ && activeInHierarchy_) scene_->componentActivated(*raw);
    return raw;
}

Component* SceneObject::getComponent(std::string_view className) const {
    for (const auto& c : components_)
        if (className == c->className()) return c.get();
    return nullptr;
}

// A branch may be built outside a scene, so all of it is set, not just its top.
void SceneObject::joinScene(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) child->joinScene(scene);
}

}  // namespace engine
