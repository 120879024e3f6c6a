/*
 * Drives components through creation, enabling, ticking and removal within one object tree. An
 * activity change first sets the flags of the whole subtree, then runs the hooks; creation enters
 * a component into the tick lists and the queue for its first-frame hook. The tick phases walk
 * these lists by index up to a fixed count, so that hooks may add to them. Removal is queued by
 * destroy and carried out in removeDue, which runs the last hooks, clears the raw pointers out of
 * the lists and only then frees the objects. Look-up lists are marked stale by changes and
 * gathered again on demand.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Cloning.h"
#include "engine/core/Log.h"
#include "engine/core/SceneOrder.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene(const SceneServices& services, std::string name, int buildIndex)
    : time_(services.time),
      input_(services.input),
      random_(services.random),
      settings_(services.settings),
      audio_(services.audio),
      cursor_(services.cursor),
      requests_(services.requests),
      handover_(services.handover),
      log_(services.log),
      assets_(services.assets),
      texts_(services.texts),
      project_(services.project),
      screenSize_(services.screenSize),
      classes_(services.classes),
      scheduler_(services.time, services.log, services.classes),
      name_(std::move(name)),
      buildIndex_(buildIndex) {
    // The factory gets the scene while root_ is still null, so it may keep the reference but must
    // not walk the tree yet.
    physics_ = services.makePhysics(*this);
    root_ = std::make_unique<SceneObject>("");
    root_->scene_ = this;
    // The root has no parent to take its activity from, so its flag is set by hand; top-level
    // objects then count as having an active parent.
    root_->setActiveInHierarchy(true);
}

// Tears down in the order a removal uses: every disable hook, then every removal hook, then the
// memory. The hooks still find the whole tree, the scheduler and the physics in place.
Scene::~Scene() {
    physics_->beginShutdown();
    for (const auto& child : root_->children_) {
        if (child->activeInHierarchy_) disableSubtree(*child);
    }
    std::vector<Component*> all;
    root_->getComponentsInChildren(all, true);
    // A component whose object was never active has had no onCreate, so it gets no onRemove
    // either.
    for (Component* c : all)
        if (c->created_) c->onRemove();
    // Last, so that a routine started by a hook above goes too.
    scheduler_.clear();
    // The lists hold raw pointers into the tree, so they are emptied before root_.reset() frees
    // the components. The reset is explicit so that the objects go while the other members still
    // exist.
    physicsTickers_.clear();
    restingPhysicsTickers_.clear();
    physicsTickersToSettle_.clear();
    frameTickers_.clear();
    lateTickers_.clear();
    animated_.clear();
    unstarted_.clear();
    root_.reset();
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject* Scene::createObject(std::string name, SceneObject* parent) {
    return addObject(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject* Scene::addObject(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    return (parent ? parent : root_.get())->addChild(std::move(object));
}

// Places the copy by turning the world pose into one local to the host. With an unrotated,
// unscaled host at x 10 and z 2, a position of x 13 and z 5 becomes local x 3 and z 3. The pose is
// set before addChild, so hooks that run on joining already see the final place. A template
// without a root gives null.
SceneObject* Scene::spawn(const TemplateAsset& prefab, Vec3 position, float rotation,
                          SceneObject* parent) {
    if (!prefab.root) return nullptr;
    std::unique_ptr<SceneObject> copy = cloneDetached(*prefab.root);
    SceneObject* host = parent ? parent : root_.get();
    const Pose hostPose = host == root_.get() ? Pose{} : host->worldPose();
    const Vec2 local = hostPose.inverse().apply(position.xy());
    copy->setLocalPosition({local, position.z - hostPose.z});
    copy->setLocalRotation(wrapAngle(rotation - (host == root_.get() ? 0.0f : host->rotation())));
    return host->addChild(std::move(copy));
}

// Links all the objects into the tree before any hook runs, so a creation hook in the first can
// already find the last. Objects switched off themselves are linked too but not collected, so
// their components are created only when they are first activated.
void Scene::adopt(std::vector<std::unique_ptr<SceneObject>> tops) {
    std::vector<SceneObject*> changed;
    for (std::unique_ptr<SceneObject>& top : tops) {
        top->setParentLink(root_.get());
        top->joinScene(this);
        SceneObject* raw = top.get();
        root_->children_.push_back(std::move(top));
        root_->noteActivityChange();
        collectChanged(*raw, true, changed);
    }
    runActivation(changed);
}

// Only queues the removal: the object stays alive and ticking until removeDue finds it due. At
// time 12 a delay of 1.5 gives 13.5, and a negative delay counts as 0. Null, the root and objects
// of another scene are ignored; the same object may be queued more than once.
void Scene::destroy(SceneObject* object, float delay) {
    if (!object || object == root_.get() || object->scene_ != this) return;
    removals_.push_back({Ref<SceneObject>(object), time_.now + std::max(0.0f, delay)});
}

// ---------------------------------------------------------------------------------------------
// Look-ups

namespace {

// Searches depth first, a child before its own descendants and those before the next sibling. An
// inactive child hides its whole subtree, and the starting object itself is not tested.
SceneObject* findTagged(const SceneObject& object, std::string_view tag) {
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        if (child->compareTag(tag)) return child.get();
        if (SceneObject* found = findTagged(*child, tag)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* Scene::findWithTag(std::string_view tag) const {
    return findTagged(*root_, tag);
}

void Scene::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    auto found = std::find_if(tagLists_.begin(), tagLists_.end(),
                              [&](const TagList& list) { return list.tag == tag; });
    if (found == tagLists_.end()) {
        // A new list starts out stale, so the gathering below fills it. The iterator is taken
        // again because push_back may move the elements.
        tagLists_.push_back({std::string(tag), {}, true});
        found = tagLists_.end() - 1;
    }
    if (found->stale) gather(*found);
    out.insert(out.end(), found->members.begin(), found->members.end());
}

void Scene::gather(TagList& list) const {
    list.members.clear();
    collectTagged(*root_, list.tag, list.members, Walk::ActiveOnly);
    list.stale = false;
}

// Both lists change, as the object leaves one and joins the other. The version grows even if
// neither tag has a list here, since others may keep lists of their own.
void Scene::tagChanged(std::string_view from, std::string_view to) {
    ++tagsVersion_;
    for (TagList& list : tagLists_)
        if (list.tag == from || list.tag == to) list.stale = true;
}

// ---------------------------------------------------------------------------------------------
// Activity and component hooks

void Scene::collectChanged(SceneObject& object, bool parentActive, std::vector<SceneObject*>& out) {
    const bool active = parentActive && object.activeSelf_;
    // An object whose state stays the same ends the walk, because nothing below it can change
    // either. For example, when a parent is switched on, a child with its own flag off stays
    // inactive and its subtree is left alone.
    if (active == object.activeInHierarchy_) return;
    object.setActiveInHierarchy(active);
    // Parked components return to the start queue while the flags are being set, before any hook
    // of this change runs.
    if (active)
        for (const auto& c : object.components_)
            if (c->enabled_) unparkStart(*c);
    out.push_back(&object);
    for (const auto& child : object.children_) collectChanged(*child, active, out);
}

// Hooks may call this again while `changed` is still being walked, so each nesting level has its
// own list: the outer call uses list 0, and one made from its hooks uses list 1. Growing a deque
// at its end leaves references to its elements valid, so the outer reference survives.
void Scene::activityChanged(SceneObject& object, bool parentActive) {
    if (activityDepth_ == activityChanges_.size()) activityChanges_.emplace_back();
    std::vector<SceneObject*>& changed = activityChanges_[activityDepth_];
    changed.clear();
    collectChanged(object, parentActive, changed);
    if (changed.empty()) return;
    ++activityDepth_;
    // One flag decides for the whole list, since a single change turns all the collected objects
    // the same way.
    if (object.activeInHierarchy_)
        runActivation(changed);
    else
        runDeactivation(changed);
    --activityDepth_;
}

// Every creation hook comes before the first enable hook, so onEnable can rely on its neighbours
// having been created. Components are created even if disabled. The inner loops go by index
// because a hook may add components to the object.
void Scene::runActivation(const std::vector<SceneObject*>& changed) {
    for (SceneObject* o : changed)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (!o->components_[i]->created_) createComponent(*o->components_[i]);
    for (SceneObject* o : changed)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Activity is read again here, since a creation hook may have switched the object or
            // the component off, and enabledInScene_ keeps onEnable from running twice.
            if (o->activeInHierarchy_ && c.enabled_ && !c.enabledInScene_) enableComponent(c);
        }
    notifyActivity(changed);
}

void Scene::runDeactivation(const std::vector<SceneObject*>& changed) {
    for (SceneObject* o : changed) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabledInScene_) disableComponent(c);
            // Routines are stopped for disabled components as well, and after onDisable, so that
            // one started in that hook ends too. Disabling only the component, through
            // componentEnabledChanged, does not stop its routines here.
            stopAllRoutines(c);
        }
    }
    notifyActivity(changed);
}

void Scene::notifyActivity(const std::vector<SceneObject*>& changed) {
    for (SceneObject* o : changed) {
        noteClassesOf(*o);
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            o->components_[i]->onActiveInHierarchyChanged();
    }
}

// ---------------------------------------------------------------------------------------------
// Class lists

const std::vector<Component*>& Scene::activeOfClasses(std::initializer_list<const void*> tags) {
    // The tags are compared in order and in number, so the same classes asked for in another order
    // get a list of their own.
    const auto same = [&](const ClassList& list) {
        return std::equal(list.tags.begin(), list.tags.end(), tags.begin(), tags.end());
    };
    auto found = std::find_if(classLists_.begin(), classLists_.end(), same);
    if (found == classLists_.end()) {
        classLists_.push_back({std::vector<const void*>(tags), {}, true});
        found = classLists_.end() - 1;
    }
    if (found->stale) gather(*found);
    return found->members;
}

void Scene::gather(ClassList& list) {
    list.members.clear();
    visitActiveInSceneOrder(*root_, [&](SceneObject& object) {
        for (const auto& component : object.components_)
            if (list.holds(*component)) list.members.push_back(component.get());
    });
    list.stale = false;
}

void Scene::noteClassesOf(const SceneObject& object) {
    for (ClassList& list : classLists_) {
        // A stale list is skipped because it will be gathered anyway, which saves looking through
        // the components.
        if (list.stale) continue;
        list.stale = std::any_of(object.components_.begin(), object.components_.end(),
                                 [&](const auto& component) { return list.holds(*component); });
    }
    for (TagList& list : tagLists_)
        if (list.tag == object.tag_) list.stale = true;
}

void Scene::treeChanged() {
    for (ClassList& list : classLists_) list.stale = true;
    for (TagList& list : tagLists_) list.stale = true;
}

// Creation comes before the enable test, so a component that disables itself in onCreate gets no
// onEnable. One that was already enabled from within that hook is not enabled again.
void Scene::componentActivated(Component& component) {
    noteClassesOf(*component.object_);
    if (!component.created_) createComponent(component);
    if (component.enabled_ && !component.enabledInScene_ && component.object_->activeInHierarchy_)
        enableComponent(component);
}

void Scene::componentEnabledChanged(Component& component) {
    if (component.isActiveAndEnabled()) unparkStart(component);
    // Without creation or an active object only the flag counts for now; runActivation reads it
    // when the object becomes active.
    if (!component.created_ || !component.object_->activeInHierarchy_) return;
    if (component.enabled_ && !component.enabledInScene_)
        enableComponent(component);
    else if (!component.enabled_ && component.enabledInScene_)
        disableComponent(component);
}

void Scene::setPhysicsTicking(Component& component, bool ticking) {
    // The flag is the opposite of the argument, so unequal values mean that nothing changes:
    // resting false with ticking true is the state it already has.
    if (component.physicsResting_ != ticking) return;
    component.physicsResting_ = !ticking;
    // The lists change only between passes, so that a tick pass never sees them move. One not
    // yet in them takes its list from the flag when it is created.
    if (component.created_ && (component.hookFlags() & kHookPhysicsTick))
        physicsTickersToSettle_.push_back(&component);
}

// A binary search gives the first place whose order is not below the one sought, so the component
// must be compared as well. With orders 3, 7 and 9 ticking, a search for the resting 5 lands on 7
// and gives end().
std::vector<Scene::PhysicsTicker>::iterator Scene::tickingPlaceOf(const Component& component) {
    // The ticking ones are in the order of their registration, which each one keeps.
    const auto place = std::lower_bound(
        physicsTickers_.begin(), physicsTickers_.end(), component.order_,
        [](const PhysicsTicker& t, std::uint64_t order) { return t.order < order; });
    return place != physicsTickers_.end() && place->component == &component ? place
                                                                            : physicsTickers_.end();
}

// Resting ones are kept in the order they came to rest, not by registration, so this search is
// linear.
std::vector<Scene::PhysicsTicker>::iterator Scene::restingPlaceOf(const Component& component) {
    return std::find_if(restingPhysicsTickers_.begin(), restingPhysicsTickers_.end(),
                        [&](const PhysicsTicker& t) { return t.component == &component; });
}

void Scene::settlePhysicsTickers() {
    // Each that changed goes to the list of its flag as it is now; one that changed back and
    // forth, or twice, is there already.
    for (Component* c : physicsTickersToSettle_) {
        if (c->physicsResting_) {
            const auto ticking = tickingPlaceOf(*c);
            if (ticking == physicsTickers_.end()) continue;
            restingPhysicsTickers_.push_back(*ticking);
            physicsTickers_.erase(ticking);
        } else {
            const auto resting = restingPlaceOf(*c);
            if (resting == restingPhysicsTickers_.end()) continue;
            // Copied before the erase, which would leave the iterator invalid. The insertion
            // restores the registration order: 5 woken into 3 and 9 gives 3, 5, 9, as the binary
            // search in tickingPlaceOf requires.
            const PhysicsTicker woken = *resting;
            restingPhysicsTickers_.erase(resting);
            physicsTickers_.insert(
                std::upper_bound(physicsTickers_.begin(), physicsTickers_.end(), woken,
                                 [](const PhysicsTicker& a, const PhysicsTicker& b) {
                                     return a.order < b.order;
                                 }),
                woken);
        }
    }
    physicsTickersToSettle_.clear();
}

// The flag is set first so that an activity change inside onCreate does not create the component
// again. Registering before the hook gives a component lower order than those its onCreate brings
// in, such as 1 for itself and 2 for the one it adds.
void Scene::createComponent(Component& component) {
    component.created_ = true;
    registerTicks(component);
    component.onCreate();
}

// Here and in disableComponent the flag changes before the hook, so that a nested activity or
// enable change made by the hook sees the new state.
void Scene::enableComponent(Component& component) {
    component.enabledInScene_ = true;
    component.onEnable();
}

void Scene::disableComponent(Component& component) {
    component.enabledInScene_ = false;
    component.onDisable();
}

// The order number only grows, so appending keeps the physics tickers and the start queue sorted.
// Every component joins the start queue, even one without tick hooks.
void Scene::registerTicks(Component& component) {
    const unsigned flags = component.hookFlags();
    component.order_ = ++componentOrders_;
    if (flags & kHookPhysicsTick) {
        const PhysicsTicker ticker{&component, component.order_};
        if (component.physicsResting_)
            restingPhysicsTickers_.push_back(ticker);
        else
            physicsTickers_.push_back(ticker);
    }
    if (flags & kHookFrameTick) frameTickers_.push_back(&component);
    if (flags & kHookLateFrameTick) lateTickers_.push_back(&component);
    if (flags & kHookAnimatorStep) animated_.push_back(&component);
    unstarted_.push_back(&component);
}

// Runs onStart at most once, as the flag is set before the hook. Both the start pass and tickList
// call it, so a component created after the frame's last start pass is still started before its
// first tick.
void Scene::ensureStarted(Component& component) {
    if (component.started_ || !component.isActiveAndEnabled()) return;
    component.started_ = true;
    component.onStart();
}

// ---------------------------------------------------------------------------------------------
// Frame phases

template <class List, class Fn>
void Scene::tickList(List& list, Fn&& hook) {
    // The count is fixed at the start: if a list of 10 gains two during the pass, those at index
    // 10 and 11 wait for the next one. Access by index holds even when the vector reallocates.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = tickerOf(list[i]);
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        ensureStarted(*c);
        hook(*c);
    }
}

// Runs, in creation order, the first-frame hooks of the waiting components that are active and
// enabled. Hooks may activate or spawn more components: those spawned wait for the next pass,
// those switched on join this one if they come later in the order (see unparkStart). One that
// stays off after the pass is parked: left out of the passes until it is switched on, so that
// the disabled parts of a level cost nothing in every frame.
void Scene::startWaiting() {
    startPass_ = {true, 0, unstarted_.size()};
    for (; startPass_.index < startPass_.count; ++startPass_.index) {
        Component* c = unstarted_[startPass_.index];
        if (c->alive()) ensureStarted(*c);
    }
    startPass_.running = false;
    // Dead and started components leave for good. Those still waiting but active, such as ones
    // spawned during the pass, stay for the next, and the inactive rest is parked. The erase comes
    // after the loop because it shifts the indexes.
    std::erase_if(unstarted_, [](Component* c) {
        if (!c->alive() || c->started()) return true;
        if (c->isActiveAndEnabled()) return false;
        c->startParked_ = true;
        return true;
    });
}

void Scene::unparkStart(Component& component) {
    if (!component.startParked_) return;
    component.startParked_ = false;
    if (component.started_ || !component.alive()) return;
    const auto place =
        std::upper_bound(unstarted_.begin(), unstarted_.end(), component.order_,
                         [](std::uint64_t order, const Component* c) { return order < c->order_; });
    const auto at = static_cast<std::size_t>(place - unstarted_.begin());
    unstarted_.insert(place, &component);
    if (!startPass_.running) return;
    // Where the pass would have met it in a list that never let it go: behind the one starting
    // now it waits for the next pass, ahead of it it starts in this one.
    if (at <= startPass_.index) ++startPass_.index;
    if (at <= startPass_.count) ++startPass_.count;
}

void Scene::physicsTick() {
    // Every component's first-frame hook comes before the first tick of any kind in its frame,
    // so that a tick never meets a neighbour that has not started.
    startWaiting();
    // Settled after the start hooks, so a choice made in onStart holds for this tick; one made
    // during onPhysicsTick holds from the next.
    settlePhysicsTickers();
    tickList(physicsTickers_, [](Component& c) { c.onPhysicsTick(); });
}

void Scene::frameTick() {
    // Run here again for components that were created or switched on since the physics tick.
    startWaiting();
    tickList(frameTickers_, [](Component& c) { c.onFrameTick(); });
}

// This phase and the late one have no start pass of their own; tickList starts a component that is
// still waiting before its first step.
void Scene::animatorStep(float dt) {
    tickList(animated_, [dt](Component& c) { c.onAnimatorStep(dt); });
}

void Scene::lateFrameTick() {
    tickList(lateTickers_, [](Component& c) { c.onLateFrameTick(); });
}

// ---------------------------------------------------------------------------------------------
// Routines and delayed calls

void Scene::startRoutine(Component& owner, std::string_view name) {
    scheduler_.start(owner, name);
}

void Scene::stopRoutines(const Component& owner, std::string_view name) {
    scheduler_.stop(owner, name);
}

void Scene::stopAllRoutines(const Component& owner) {
    scheduler_.stopAll(owner);
}

std::size_t Scene::runningRoutineCount(const Component& owner, std::string_view name) const {
    return scheduler_.runningCount(owner, name);
}

void Scene::invokeLater(Component& owner, std::string_view operation, float delay) {
    scheduler_.invokeLater(owner, operation, delay);
}

void Scene::resumeRoutines() {
    scheduler_.resume();
}

// ---------------------------------------------------------------------------------------------
// Removal

void Scene::disableSubtree(SceneObject& object) {
    // Only components that had onEnable get onDisable. The activity flags of the objects stay as
    // they are, and no activity notification follows.
    for (const auto& c : object.components_)
        if (c->enabledInScene_) disableComponent(*c);
    for (const auto& child : object.children_) disableSubtree(*child);
}

// Ends one subtree in steps: disable hooks, removal hooks, then the end of life of components and
// objects. All removal hooks run before the first endLife, so they can still work with one
// another. Nothing is freed here; removeDue does that later.
void Scene::runRemoval(SceneObject& object, std::vector<Component*>& ended) {
    if (object.activeInHierarchy_) disableSubtree(object);
    // `ended` collects over several subtrees, so the loops below start at this subtree's own part.
    const std::size_t first = ended.size();
    object.getComponentsInChildren(ended, true);
    for (std::size_t i = first; i < ended.size(); ++i)
        if (ended[i]->created_) ended[i]->onRemove();
    for (std::size_t i = first; i < ended.size(); ++i) ended[i]->endLife();
    std::vector<SceneObject*> objects{&object};
    // The list grows while it is walked, which visits the whole subtree level by level without
    // recursion.
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (const auto& child : objects[i]->children_) objects.push_back(child.get());
    for (SceneObject* o : objects) {
        noteClassesOf(*o);
        o->endLife();
    }
}

namespace {

/// The components a removal ended, looked up by address: a filter of one bit per 64-byte line of
/// address (folded into 256 bits) passes most others over before the search of the sorted list.
class EndedSet {
public:
    // Sorts the caller's vector in place and keeps a reference to it, so the vector must outlive
    // the set and stay unchanged.
    explicit EndedSet(std::vector<Component*>& ended) : ended_(ended) {
        std::sort(ended.begin(), ended.end());
        for (const Component* c : ended_) lines_[word(c)] |= bit(c);
    }
    bool contains(const Component* c) const {
        // A clear bit proves absence. A set bit may come from another address, so the sorted list
        // decides.
        return (lines_[word(c)] & bit(c)) && std::binary_search(ended_.begin(), ended_.end(), c);
    }

private:
    static unsigned line(const Component* c) {
        return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(c) >> 6) & 255u;
    }
    static unsigned word(const Component* c) { return line(c) >> 6; }
    static std::uint64_t bit(const Component* c) { return std::uint64_t{1} << (line(c) & 63u); }

    const std::vector<Component*>& ended_;
    std::array<std::uint64_t, 4> lines_{};
};

}  // namespace

void Scene::compactLists(std::vector<Component*>& ended) {
    // The lists are searched for the ended components by address, and only the tick lists that
    // the classes of the ended ones are in: a look at every component of the scene would bring
    // each one's memory in for every removal.
    unsigned hooks = 0;
    // Components never created were never registered, so their hooks are left out. The calls need
    // the components still in memory, which is why removeDue frees them only afterwards.
    for (const Component* c : ended)
        if (c->created_) hooks |= c->hookFlags();
    const EndedSet endedSet(ended);
    const auto dead = [&](const Component* c) { return endedSet.contains(c); };
    if (hooks & kHookPhysicsTick) {
        // Each physics ticker is found by its place (it is mostly a short-lived effect or two),
        // not by a look at all of them.
        for (const Component* c : ended)
            if (c->created_ && (c->hookFlags() & kHookPhysicsTick)) dropPhysicsTicker(*c);
        // An entry left here would have settlePhysicsTickers read a freed component at the next
        // tick.
        std::erase_if(physicsTickersToSettle_, dead);
    }
    if (hooks & kHookFrameTick) std::erase_if(frameTickers_, dead);
    if (hooks & kHookLateFrameTick) std::erase_if(lateTickers_, dead);
    if (hooks & kHookAnimatorStep) std::erase_if(animated_, dead);
    std::erase_if(unstarted_, dead);  // short: only those that wait for their first frame
    scheduler_.dropEnded(ended);
}

// Looks in the lists themselves and not at physicsResting_, because a change of that flag not yet
// settled leaves the component in its former list.
void Scene::dropPhysicsTicker(const Component& component) {
    if (const auto ticking = tickingPlaceOf(component); ticking != physicsTickers_.end())
        physicsTickers_.erase(ticking);
    else if (const auto resting = restingPlaceOf(component);
             resting != restingPhysicsTickers_.end())
        restingPhysicsTickers_.erase(resting);
}

void Scene::removeDue() {
    const float now = time_.now;
    std::vector<SceneObject*> due;
    for (const PendingRemoval& p : removals_)
        if (p.dueAt <= now + kTimeTolerance && p.object) due.push_back(p.object.get());
    // The due entries leave the queue before any hook runs, so a destroy called from a removal
    // hook adds to the queue undisturbed and is handled by a later call. Entries whose object is
    // already gone are dropped too.
    std::erase_if(removals_, [now](const PendingRemoval& p) {
        return !p.object || p.dueAt <= now + kTimeTolerance;
    });
    if (due.empty()) return;
    // An object whose ancestor is removed too goes with that ancestor.
    std::vector<SceneObject*> tops;
    // If a child and its parent are due and the parent was queued twice, only the parent remains,
    // once. Otherwise the child would be ended twice and then freed along with its parent.
    for (SceneObject* o : due) {
        bool ancestorDue = false;
        for (SceneObject* p = o->parent_; p && !ancestorDue; p = p->parent_)
            ancestorDue = std::find(due.begin(), due.end(), p) != due.end();
        if (!ancestorDue && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
    }
    std::vector<Component*> ended;
    // All hooks run first, then the lists are cleared in one go for all subtrees, and only then is
    // memory freed, so no list is left pointing at a freed component.
    for (SceneObject* o : tops) runRemoval(*o, ended);
    if (!ended.empty()) compactLists(ended);
    for (SceneObject* o : tops)
        if (o->parent_) o->parent_->detachChild(o).reset();
}

}  // namespace engine
