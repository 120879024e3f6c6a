/*
 * Finds what the triggers of continuous bodies passed through within one step, which Box2D's own
 * continuous collision leaves out for sensors. rememberSweepStarts() must record the poses before
 * the step and sweepContinuous() run after it, once the touching pairs are merged. Each trigger is
 * swept by sweepCollider(), which casts a line along the path of each fixture's centre and adds
 * its hits to sweepHits_. Those hits then become enter, stay and exit events.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerShapes.h"
#include "engine/physics/SimulationUnits.h"

namespace engine {

using namespace simulation;

/// Every collider a moving point crosses, with the fraction of the path where it enters.
class PhysicsWorld::Crossing {
public:
    const PhysicsWorld* world = nullptr;
    Collider* mover = nullptr;
    const b2Body* moverBody = nullptr;
    std::vector<SweepHit>* hits = nullptr;
    /// Only these are ever crossed: asked before the shape test.
    bool mayCross(const b2Fixture& fixture) const {
        // Leaves out the mover's own body and, like Box2D's contacts, pairs in which neither body
        // is dynamic.
        return fixture.GetBody() != moverBody &&
               world->touches().touch(mover->object().layer(), layerOf(&fixture)) &&
               (moverBody->GetType() == b2_dynamicBody ||
                fixture.GetBody()->GetType() == b2_dynamicBody);
    }
    float cross(b2Fixture* fixture, float fraction) {
        hits->push_back({mover, colliderOf(fixture), fraction, false});
        // Returning 1 leaves the ray at full length, as in Box2D's ray casts, so farther fixtures
        // are found too.
        return 1.0f;
    }
};

void PhysicsWorld::rememberSweepStarts() {
    for (Body* body : bodies_) {
        if (!body->continuous_) continue;
        body->sweepStart_ = {body->body_->GetPosition().x, body->body_->GetPosition().y};
        body->sweepStartAngle_ = body->body_->GetAngle();
    }
}

void PhysicsWorld::sweepContinuous() {
    sweepHits_.clear();
    for (Body* body : bodies_) {
        if (!body->continuous_ || !body->body_->IsEnabled() ||
            body->body_->GetType() == b2_staticBody)
            continue;
        for (Collider* collider : body->colliders_)
            if (collider->isTrigger_) sweepCollider(*collider, *body->body_);
    }
    // Among the merged pairs, which stay in order while crossings are added after them.
    const auto alreadyTouching = [this](const TouchingPair& pair) {
        const auto known = touching_.begin() + static_cast<std::ptrdiff_t>(mergedPairs_);
        const auto at = std::lower_bound(touching_.begin(), known, pair);
        return at != known && at->samePair(pair);
    };
    for (const SweepHit& hit : sweepHits_) {
        const TouchingPair pair = TouchingPair::of(hit.mover, hit.crossed, true);
        // A pair already touching has had its enter event, so the crossing adds nothing.
        if (alreadyTouching(pair)) continue;
        if (hit.insideAtEnd) {
            // Still inside after the step: it stays touching from now on, as any other pair.
            touching_.push_back(pair);
            // Refers to the pair by index, because a later push_back may move the vector's
            // elements.
            events_.push_back({EventKind::Entered, true, touching_.size() - 1, nullptr, nullptr});
            events_.push_back({EventKind::Stays, true, touching_.size() - 1, nullptr, nullptr});
        } else {
            // Entered and left within the step: the pair is not stored in touching_, so the events
            // carry the two colliders themselves.
            events_.push_back({EventKind::Entered, true, kNoPair, pair.first, pair.second});
            events_.push_back({EventKind::Exited, true, kNoPair, pair.first, pair.second});
        }
    }
}

void PhysicsWorld::sweepCollider(Collider& mover, const b2Body& body) {
    const Body& owner = *mover.body_;
    const b2Transform before(b2Vec2(owner.sweepStart_.x, owner.sweepStart_.y),
                             b2Rot(owner.sweepStartAngle_));
    const b2Transform after = body.GetTransform();
    sweepScratch_.clear();
    Crossing crossing;
    crossing.world = this;
    crossing.mover = &mover;
    crossing.moverBody = &body;
    crossing.hits = &sweepScratch_;
    for (b2Fixture* fixture : mover.fixtures_) {
        b2MassData centre;
        // Only the centre is wanted; density 1 gives one even for a trigger whose own density is
        // 0.
        fixture->GetShape()->ComputeMass(&centre, 1.0f);
        const b2Vec2 from = b2Mul(before, centre.center);
        // Turning counts as well as moving: a centre at (1, 0) on a body that turns 90 degrees in
        // place goes from (1, 0) to (0, 1).
        const b2Vec2 to = b2Mul(after, centre.center);
        // Shorter paths than Box2D's slop are skipped, which also avoids casting a ray of no
        // length.
        if (b2DistanceSquared(from, to) < b2_linearSlop * b2_linearSlop) continue;
        shapes_->cast(
            from, to, LayerMask{touches_.rows[mover.object().layer() & 31]},
            [&](const b2Fixture& f) { return crossing.mayCross(f); },
            [&](b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) {
                return crossing.cross(f, fraction);
            });
    }
    // Puts hits on one collider side by side, nearest first, for std::unique to keep the first. A
    // 0.6, B 0.3, A 0.2 becomes A 0.2, A 0.6, B 0.3, then A 0.2, B 0.3. Comparing order() rather
    // than addresses keeps the result independent of memory layout.
    std::sort(sweepScratch_.begin(), sweepScratch_.end(), [](const SweepHit& a, const SweepHit& b) {
        return a.crossed != b.crossed ? a.crossed->order() < b.crossed->order()
                                      : a.fraction < b.fraction;
    });
    // One hit per crossed collider, at its nearest entry.
    sweepScratch_.erase(
        std::unique(sweepScratch_.begin(), sweepScratch_.end(),
                    [](const SweepHit& a, const SweepHit& b) { return a.crossed == b.crossed; }),
        sweepScratch_.end());
    // Back into the order met along the path, with ties settled by order(), so that events follow
    // the movement.
    std::sort(sweepScratch_.begin(), sweepScratch_.end(), [](const SweepHit& a, const SweepHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction
                                        : a.crossed->order() < b.crossed->order();
    });
    for (SweepHit& hit : sweepScratch_) {
        // One overlapping pair of fixtures at the end poses is enough to count as still inside.
        for (b2Fixture* own : mover.fixtures_)
            for (b2Fixture* other : hit.crossed->fixtures_)
                hit.insideAtEnd =
                    hit.insideAtEnd || b2TestOverlap(own->GetShape(), 0, other->GetShape(), 0,
                                                     after, other->GetBody()->GetTransform());
        sweepHits_.push_back(hit);
    }
}

}  // namespace engine
