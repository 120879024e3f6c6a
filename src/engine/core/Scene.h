#pragma once
// One loaded scene: its object tree, tick lists, routine scheduler, removal queue and physics.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScenePhysics.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SoundCues.h"

namespace engine {

class AssetStore;
class AudioOutput;
class ComponentRegistry;
class Input;
class Log;
class Random;
class SceneRequests;
class Settings;
class TextTable;
struct Cursor;
struct Handover;
struct Project;
struct Time;

/// What a scene is given by the host that makes it, and hands on to its components: each the
/// one piece of the host that a component uses, never the host itself.
struct SceneServices {
    Time& time;
    Input& input;
    Random& random;
    Settings& settings;
    const std::unique_ptr<AudioOutput>& audio;  // followed as the host changes its output
    Cursor& cursor;
    SceneRequests& requests;
    Handover& handover;
    Log& log;
    AssetStore& assets;
    TextTable& texts;
    const Project& project;
    const Vec2& screenSize;  // of the window or image drawn into; followed as it changes
    const ComponentRegistry& classes;
    std::function<std::unique_ptr<ScenePhysics>(Scene&)> makePhysics;
};

class Scene {
public:
    Scene(const SceneServices& services, std::string name, int buildIndex = -1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    /// The component classes this scene's engine was made with.
    const ComponentRegistry& classes() const { return classes_; }
    Time& time() const { return time_; }
    Input& input() const { return input_; }
    Random& random() const { return random_; }
    /// The player's stored settings and progress.
    Settings& settings() const { return settings_; }
    /// Where sounds go now (the host may change it between frames).
    AudioOutput& audio() const { return *audio_.get(); }
    /// The pointer's picture.
    Cursor& cursor() const { return cursor_; }
    /// Another scene, this one again, or the end.
    SceneRequests& requests() const { return requests_; }
    Handover& handover() const { return handover_; }
    Log& log() const { return log_; }
    AssetStore& assets() const { return assets_; }
    /// The player's texts in the language in use.
    TextTable& texts() const { return texts_; }
    /// What the sounds of this scene mean, as they play (the captions read them).
    SoundCues& soundCues() { return soundCues_; }
    const SoundCues& soundCues() const { return soundCues_; }
    const Project& project() const { return project_; }
    Vec2 screenSize() const { return screenSize_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    /// What the scene was loaded from: its build-list name or the file it was read from.
    const std::string& source() const { return source_.empty() ? name_ : source_; }
    void setSource(std::string source) { source_ = std::move(source); }
    PhysicsWorld& physics() const { return physics_->world(); }

    // Objects
    SceneObject& root() const { return *root_; }
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* addObject(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr);
    /// Makes loaded top-level objects part of the scene: every creation hook, then every enable.
    void adopt(std::vector<std::unique_ptr<SceneObject>> tops);
    /// Copies a template at a world position and rotation; creation and enable hooks have run
    /// when this returns. References inside the template point at the copy's own parts.
    SceneObject* spawn(const TemplateAsset& prefab, Vec3 position, float rotation,
                       SceneObject* parent = nullptr);
    SceneObject* spawn(const Template& prefab, Vec3 position, float rotation,
                       SceneObject* parent = nullptr) {
        return prefab ? spawn(*prefab, position, rotation, parent) : nullptr;
    }
    /// Schedules removal `delay` seconds of game time from now, at the end of that frame.
    void destroy(SceneObject* object, float delay = 0.0f);

    // Look-ups
    SceneObject* findWithTag(std::string_view tag) const;
    /// Appends the active objects with `tag`, in scene order. The list of each tag asked for is
    /// kept from frame to frame and gathered anew only after objects with that tag came, went,
    /// moved in the tree or changed their tag.
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    /// Grows whenever an active object changes its tag: what keeps lists by tag can tell when to
    /// gather them anew.
    std::uint64_t tagsVersion() const { return tagsVersion_; }

    /// The components of the classes of `tags` (their classTag()) on active objects, in scene
    /// order, each object's in its own order. The list is kept from frame to frame and gathered
    /// anew only after objects with such components came, went or moved in the tree; it is valid
    /// until the tree next changes.
    const std::vector<Component*>& activeOfClasses(std::initializer_list<const void*> tags);
    SceneObject* find(std::string_view path) const { return root_->find(path); }

    // Frame phases, called by the engine in its frame order.
    void physicsTick();
    void frameTick();
    void resumeRoutines();
    void animatorStep(float dt);
    void lateFrameTick();
    void removeDue();

    // Routines and delayed calls (reached through Component).
    void startRoutine(Component& owner, std::string_view name);
    void stopRoutines(const Component& owner, std::string_view name);
    void stopAllRoutines(const Component& owner);
    void invokeLater(Component& owner, std::string_view operation, float delay);
    std::size_t runningRoutineCount(const Component& owner, std::string_view name) const;

    // Hooks from objects and components.
    /// Recomputes activity below `object` after its flag or parent changed, running the hooks.
    void activityChanged(SceneObject& object, bool parentActive);
    /// An object moved to another parent: the scene order of what is below it changed.
    void treeChanged();
    /// An active object's tag changes from `from` to `to`.
    void tagChanged(std::string_view from, std::string_view to);
    void componentActivated(Component& component);
    void componentEnabledChanged(Component& component);
    /// See Component::setPhysicsTicking.
    void setPhysicsTicking(Component& component, bool ticking);

private:
    struct PendingRemoval {
        Ref<SceneObject> object;
        float dueAt;
    };

    void ensureStarted(Component& component);
    void startWaiting();
    /// Takes a parked component back into the first-frame passes, in its place by creation.
    void unparkStart(Component& component);
    void collectChanged(SceneObject& object, bool parentActive, std::vector<SceneObject*>& out);
    void runActivation(const std::vector<SceneObject*>& changed);
    void runDeactivation(const std::vector<SceneObject*>& changed);
    void notifyActivity(const std::vector<SceneObject*>& changed);
    void createComponent(Component& component);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void registerTicks(Component& component);
    /// Ends the components and objects from `object` down, adding the components to `ended`.
    void runRemoval(SceneObject& object, std::vector<Component*>& ended);
    void disableSubtree(SceneObject& object);
    /// Takes the ended components out of the tick lists.
    void compactLists(std::vector<Component*>& ended);
    /// Takes resting components out of the physics tickers and woken ones back in their places.
    void settlePhysicsTickers();
    struct ClassList {
        std::vector<const void*> tags;
        std::vector<Component*> members;
        bool stale = true;
        bool holds(const Component& c) const {
            return std::find(tags.begin(), tags.end(), c.tag()) != tags.end();
        }
    };
    struct TagList {
        std::string tag;
        std::vector<SceneObject*> members;
        bool stale = true;
    };
    /// Marks stale the class lists that an object's components belong to and its tag's list.
    void noteClassesOf(const SceneObject& object);
    void gather(ClassList& list);
    void gather(TagList& list) const;
    /// A physics ticker with its place among the others, kept while it rests.
    struct PhysicsTicker {
        Component* component;
        std::uint64_t order;
    };
    static Component* tickerOf(Component* component) { return component; }
    static Component* tickerOf(const PhysicsTicker& ticker) { return ticker.component; }
    std::vector<PhysicsTicker>::iterator tickingPlaceOf(const Component& component);
    std::vector<PhysicsTicker>::iterator restingPlaceOf(const Component& component);
    void dropPhysicsTicker(const Component& component);
    template <class List, class Fn>
    void tickList(List& list, Fn&& hook);

    Time& time_;
    Input& input_;
    Random& random_;
    Settings& settings_;
    const std::unique_ptr<AudioOutput>& audio_;
    Cursor& cursor_;
    SceneRequests& requests_;
    Handover& handover_;
    Log& log_;
    AssetStore& assets_;
    TextTable& texts_;
    const Project& project_;
    const Vec2& screenSize_;
    const ComponentRegistry& classes_;
    Scheduler scheduler_;
    SoundCues soundCues_;
    std::string name_;
    int buildIndex_;
    std::string source_;
    std::unique_ptr<ScenePhysics> physics_;
    std::unique_ptr<SceneObject> root_;

    std::vector<PhysicsTicker> physicsTickers_;  // by order
    std::vector<PhysicsTicker> restingPhysicsTickers_;
    std::vector<Component*> physicsTickersToSettle_;  // began or ended resting since the last tick
    std::uint64_t componentOrders_ = 0;
    std::vector<Component*> frameTickers_;
    std::vector<Component*> lateTickers_;
    std::vector<Component*> animated_;
    // The objects whose activity one change turns, one list per nesting level (hooks may change
    // activity again), kept so that a change allocates nothing once warmed up.
    std::deque<std::vector<SceneObject*>> activityChanges_;
    std::vector<ClassList> classLists_;
    mutable std::vector<TagList> tagLists_;
    std::uint64_t tagsVersion_ = 0;
    std::size_t activityDepth_ = 0;
    std::vector<Component*> unstarted_;  // by creation order; the parked ones left out
    struct StartPass {
        bool running = false;
        std::size_t index = 0;  // of the one whose first-frame hook runs
        std::size_t count = 0;  // of those the pass takes
    } startPass_;

    std::vector<PendingRemoval> removals_;
};

}  // namespace engine
