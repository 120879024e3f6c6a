#pragma once
// The scene's 2D physics world, on Box2D: keeps bodies and colliders in step with their objects,
// steps the simulation, reports trigger and collision contacts and answers queries.
//
// Units: the game works in level units; the simulation runs in metres, one level unit being
// kMetresPerUnit metres, so that bullets stay far below the simulation's speed limit per step.
// Angles are degrees at this interface and radians inside.
//
// Contacts of one step are delivered in a stable order: pairs by the creation order of their
// colliders (entered, stays or exited for each), then the colliders that continuous bodies
// crossed during the step, nearest first. Contacts need at least one dynamic body in the pair.
// Each is told only to the components whose class has a hook of its kind (kHookTriggerContacts,
// kHookCollisionContacts).
//
// One class, in files by concept: the world, its bodies and shapes and the step here
// (PhysicsWorld.cpp), the pairs that touch and their delivery (PhysicsContacts.cpp), what fast
// bodies cross within a step (BulletSweeps.cpp) and the queries (PhysicsQueries.cpp). Rays and
// sweeps walk the shapes by layer (LayerShapes); a body that rests with nothing to collide is
// taken out of Box2D's world until something asks for it (see Body::sleeping).

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/ScenePhysics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderFilter.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/LayerTouches.h"
#include "engine/physics/RayFan.h"

class b2Body;
class b2CircleShape;
class b2Fixture;
class b2World;

namespace engine {

class Body;
class Collider;
class HingeJoint;
class LayerShapes;
class Log;
class Scene;
class SceneObject;
struct Pose;

struct RayHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
};

class PhysicsWorld final : public ScenePhysics {
public:
    static constexpr float kMetresPerUnit = 0.1f;
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    /// Layers touch as `touches` says, read at every contact (so later changes hold at once).
    PhysicsWorld(Scene& scene, const LayerTouches& touches, Log& log);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    /// Moves bodies and shapes to where code put their objects, steps the simulation, writes the
    /// bodies' poses back to their objects, then delivers that step's contacts.
    void step(float dt);

    /// First collider on the layers of `mask` along the ray; `maxDistance` may be kUnbounded.
    /// A collider the ray starts inside is not reported.
    std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                  LayerMask mask) const;
    /// Readies `fan` for rays from `origin`, `maxDistance` long (it may be kUnbounded), that stop
    /// at colliders on the layers of `mask`.
    void aimRays(Vec2 origin, float maxDistance, LayerMask mask, RayFan& fan) const;
    /// The first hit of the fan's ray along `direction`: what raycast() from the fan's origin
    /// finds, as long as no collider moved or changed since aimRays. Of two colliders met at the
    /// same distance, the one created first.
    std::optional<RayHit> raycast(const RayFan& fan, Vec2 direction) const;
    /// Every collider on the layers of `mask` that overlaps the circle, in creation order.
    /// `out` is cleared first. A radius of kUnbounded covers the whole level.
    void overlapCircle(Vec2 center, float radius, LayerMask mask,
                       std::vector<Collider*>& out) const {
        overlapCircle(center, radius, mask, ColliderFilter{}, out);
    }
    /// The same, of only the colliders that `keep` keeps; `keep` is asked before the shape test.
    void overlapCircle(Vec2 center, float radius, LayerMask mask, ColliderFilter keep,
                       std::vector<Collider*>& out) const;
    /// The same, of only the colliders whose objects are tagged `tag`: what the filtered query
    /// above finds when `keep` also asks for the tag, found among that tag's colliders alone.
    void overlapCircle(Vec2 center, float radius, LayerMask mask, std::string_view tag,
                       ColliderFilter keep, std::vector<Collider*>& out) const;
    /// The first of the colliders that overlapCircle lists (none if it lists none), found
    /// without listing the others.
    Collider* firstOverlapping(Vec2 center, float radius, LayerMask mask) const;
    /// The first collider (in creation order) on the layers of `mask` containing the point.
    Collider* overlapPoint(Vec2 point, LayerMask mask) const;

    /// Grows whenever a collider on one of the layers of `mask` may have changed what a query
    /// of those layers meets: it came or went, changed its shape or layer, or its body moved
    /// (by code, or in a step while awake). What caches query results can tell when to ask again.
    std::uint64_t layersVersion(LayerMask mask) const;

    void beginShutdown() override { shuttingDown_ = true; }
    PhysicsWorld& world() override { return *this; }

    const LayerTouches& touches() const { return touches_; }
    /// Every body, those taken out of the simulation while they rest alone included.
    std::size_t bodyCount() const { return bodies_.size() + parked_.size(); }
    /// The bodies the simulation holds now.
    std::size_t simulatedBodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Body;
    friend class Collider;
    friend class HingeJoint;
    class Filter;
    class Queries;
    class Crossing;

    struct TouchingPair {
        Collider* first = nullptr;  // the earlier created of the two
        Collider* second = nullptr;
        bool trigger = false;
        bool reported = false;  // entered has been delivered
        bool ended = false;     // a collider left the world; exit already handled
        // The colliders' creation orders, kept here so that sorting and merging the pairs of
        // a step read nothing but the pairs themselves.
        std::uint64_t firstOrder = 0;
        std::uint64_t secondOrder = 0;

        /// The pair of `a` and `b`, the earlier created first.
        static TouchingPair of(Collider* a, Collider* b, bool trigger);
        /// The order of touching pairs: by their colliders' creation order, then solid before
        /// trigger.
        friend bool operator<(const TouchingPair& x, const TouchingPair& y) {
            if (x.firstOrder != y.firstOrder) return x.firstOrder < y.firstOrder;
            if (x.secondOrder != y.secondOrder) return x.secondOrder < y.secondOrder;
            return x.trigger < y.trigger;
        }
        bool samePair(const TouchingPair& other) const {
            return first == other.first && second == other.second && trigger == other.trigger;
        }
    };
    enum class EventKind : std::uint8_t { Entered, Stays, Exited };
    struct PairEvent {
        EventKind kind;
        bool trigger;
        std::size_t pair;  // index into touching_ for Entered and Stays
        Collider* first;   // for Exited (the pair is no longer kept)
        Collider* second;
    };
    /// The colliders in the world whose objects carry `tag`, in creation order; gathered anew
    /// after a tag changed in the scene, kept up as colliders join and leave in between.
    struct TaggedColliders {
        std::string tag;
        std::vector<Collider*> members;
        std::uint64_t tagsVersion = 0;
    };
    struct SweepHit {
        Collider* mover;
        Collider* crossed;
        float fraction;
        bool insideAtEnd;
    };

    // Membership, called by the components.
    std::uint64_t nextColliderOrder() { return ++colliderOrder_; }
    b2Body* createBody(Body& body);
    void destroyBody(Body& body);
    b2Body* createStaticBody(Collider& collider);
    void destroyStaticBody(b2Body* body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addJoint(HingeJoint& joint) { joints_.push_back(&joint); }
    void removeJoint(HingeJoint& joint);
    void releaseJointsOf(const Body& body);
    b2Body* groundBody();
    void fitCollider(Collider& collider);
    /// Wakes a moving body; for a static one, every moving body its shapes reach. Called before
    /// and after code changes what a body's shapes cover, so that the next step sees the pairs
    /// that begin and end even among resting bodies.
    void wake(b2Body& body);
    void markFitted(Collider& collider, const SceneObject& frameObject);
    /// The collider's outline in its body's frame: a circle, or the convex pieces; their count.
    std::size_t outlineInFrame(const Collider& collider, const Pose& frame, b2CircleShape& circle);
    void updateFixtures(Collider& collider, b2Body& target, std::size_t count,
                        const b2CircleShape& circle);
    void placeAfterFit(Collider& collider, b2Body& target);
    /// The collider's shapes changed: the box that holds them is gathered anew.
    void boundsChanged(const Collider& collider) {
        (collider.body_ || collider.placedByCode_ ? movingBoundsDirty_ : fixedBoundsDirty_) = true;
    }
    /// Code changed the shapes of a body (a step's moves are counted by the step).
    void movingBoundsChanged() { movingBoundsDirty_ = true; }
    /// Counts a change on the layers of the body's fixtures (see layersVersion).
    void noteGeometryChanged(const b2Body& body);
    void noteGeometryChanged(const Collider& collider);
    /// The same, for a change that the rays' lists of shapes by layer must be built anew for:
    /// fixtures that came or go, a body switched on or off, a fixed shape moved or reshaped.
    void noteShapesChanged(const b2Body& body);
    void noteShapesChanged(const Collider& collider);
    /// The collider's object moved to another layer.
    void relayer(Collider& collider);

    // The step.
    void syncFromObjects();
    void syncBody(Body& body);
    void syncCollider(Collider& collider);
    void refreshChangedBodies();
    void noteStepMoves();
    void writeBack();
    /// Takes the bodies that rest alone out of the simulation (see Body::sleeping), so that the
    /// steps no longer pass over them; code that moves their objects puts them back.
    void parkResting();
    void park(Body& body);
    void unpark(Body& body);
    void unparkMoved();
    void forgetParked(Body& body) { std::erase(parked_, &body); }

    // Contacts: the pairs that touch after a step, merged with those of the last, and the hooks
    // they call.
    void collectTouching();
    void mergeTouching();
    void dispatch();
    void deliver(EventKind kind, bool trigger, Collider& own, Collider& other);
    /// Ends every pair of the collider; the trigger pairs whose entered was delivered go to
    /// `exits`.
    void takePairsOf(const Collider& collider, std::vector<TouchingPair>* exits);
    /// Delivers exits taken by takePairsOf (unless the scene is being torn down).
    void deliverExits(const std::vector<TouchingPair>& exits);

    // Sweeps: the triggers that continuous bodies crossed within the step.
    void rememberSweepStarts();
    void sweepContinuous();
    void sweepCollider(Collider& mover, const b2Body& body);

    // Queries.
    float unboundedRayLength(Vec2 origin) const;
    const std::vector<Collider*>& collidersTagged(std::string_view tag) const;

    Scene& scene_;
    const LayerTouches& touches_;
    Log& log_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<LayerShapes> shapes_;
    b2Body* ground_ = nullptr;
    std::vector<Body*> bodies_;  // in creation order
    std::vector<Body*> parked_;  // out of the simulation while they rest alone
    std::uint64_t bodyOrder_ = 0;
    std::vector<Collider*> colliders_;  // in creation order
    mutable std::vector<TaggedColliders> tagged_;
    std::vector<Collider*> codePlaced_;  // with own static bodies that code moved
    std::vector<HingeJoint*> joints_;
    std::uint64_t colliderOrder_ = 0;
    bool shuttingDown_ = false;

    // Reused every step so that the step allocates nothing once warmed up.
    std::vector<TouchingPair> touching_;
    std::size_t mergedPairs_ = 0;  // the pairs of touching_ that the merge left, in order
    std::vector<TouchingPair> fresh_;
    std::vector<TouchingPair> merged_;
    std::vector<PairEvent> events_;
    std::vector<SweepHit> sweepHits_;
    std::vector<SweepHit> sweepScratch_;

    std::uint64_t layerVersions_[32] = {};
    ShapeOutline outline_;
    ConvexPieces pieces_;
    // The box around every shape, for rays of unbounded length: that of the fixed shapes (the
    // colliders' own static bodies that code never moved), kept until one of them changes, and
    // with it that of the shapes that move: the bodies' and the colliders' in codePlaced_.
    struct Bounds {
        Vec2 min;
        Vec2 max;
        bool empty = true;
        void add(Vec2 low, Vec2 high);
        void addShapesOf(const b2Body& body);
    };
    mutable bool fixedBoundsDirty_ = true;
    mutable bool movingBoundsDirty_ = true;
    mutable Bounds fixedBounds_;
    mutable Bounds bounds_;
};

}  // namespace engine
