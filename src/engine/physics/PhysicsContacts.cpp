/*
 * Turns Box2D's contacts into entered, stays and exited calls on components. collectTouching()
 * lists the pairs touching now, mergeTouching() compares them with the pairs known before and
 * queues events, and dispatch() delivers those, in that order. The comparison is a single walk
 * over two lists, so both must be sorted the same way. Handlers may switch colliders off during
 * delivery, so pairs are marked as ended rather than erased, which keeps the queued indices valid.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SimulationUnits.h"

namespace engine {

using namespace simulation;

// Puts the collider with the lower order first, so a contact seen from either side gives the same
// pair: orders 7 and 3 become 3 and 7 whichever was fixture A. A new pair is neither reported nor
// ended.
PhysicsWorld::TouchingPair PhysicsWorld::TouchingPair::of(Collider* a, Collider* b, bool trigger) {
    if (a->order() > b->order()) std::swap(a, b);
    return {a, b, trigger, false, false, a->order(), b->order()};
}

namespace {

constexpr std::ptrdiff_t kSortedRun = 16;

/// Sorts the pairs with `scratch` as room to merge in (nothing is allocated once both have
/// grown): runs sorted in place, then merged pairwise. The order the world lists its contacts
/// in defeats a quicksort's choice of pivots.
template <class Pair>
void sortPairs(std::vector<Pair>& pairs, std::vector<Pair>& scratch) {
    const auto n = static_cast<std::ptrdiff_t>(pairs.size());
    for (std::ptrdiff_t at = 0; at < n; at += kSortedRun) {
        const auto begin = pairs.begin() + at;
        const auto end = pairs.begin() + std::min(n, at + kSortedRun);
        // Insertion sort: upper_bound finds the place of *i in the sorted part before it, and
        // rotate moves it there.
        for (auto i = begin; i != end; ++i) std::rotate(std::upper_bound(begin, i, *i), i, i + 1);
    }
    scratch.resize(pairs.size());
    // With 40 pairs the runs are 16, 16 and 8. Width 16 yields runs of 32 and 8, width 32 yields
    // all 40, and the loop stops at 64. A run without a partner has middle == end and is just
    // copied.
    for (std::ptrdiff_t width = kSortedRun; width < n; width *= 2) {
        for (std::ptrdiff_t at = 0; at < n; at += 2 * width) {
            const auto begin = pairs.begin() + at;
            const auto middle = pairs.begin() + std::min(n, at + width);
            const auto end = pairs.begin() + std::min(n, at + 2 * width);
            std::merge(begin, middle, middle, end, scratch.begin() + at);
        }
        // Swapping after each pass leaves the latest result in `pairs`, whatever the number of
        // passes.
        pairs.swap(scratch);
    }
}

}  // namespace

void PhysicsWorld::collectTouching() {
    fresh_.clear();
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D keeps a contact as soon as the boxes overlap; only those whose shapes touch count.
        if (!contact->IsTouching()) continue;
        const b2Fixture* fa = contact->GetFixtureA();
        const b2Fixture* fb = contact->GetFixtureB();
        fresh_.push_back(
            TouchingPair::of(colliderOf(fa), colliderOf(fb), fa->IsSensor() || fb->IsSensor()));
    }
    sortPairs(fresh_, merged_);
    // Colliders with several fixtures can have several contacts with each other. Sorting has put
    // these side by side, so one pair remains.
    fresh_.erase(
        std::unique(fresh_.begin(), fresh_.end(),
                    [](const TouchingPair& x, const TouchingPair& y) { return x.samePair(y); }),
        fresh_.end());
}

void PhysicsWorld::mergeTouching() {
    merged_.clear();
    events_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // Only triggers have an exit hook, and an entry that was never told needs no exit. The pair
    // will not be in the merged list, so the event carries the colliders themselves.
    const auto ended = [this](const TouchingPair& p) {
        if (p.trigger && p.reported)
            events_.push_back({EventKind::Exited, true, kNoPair, p.first, p.second});
    };
    const auto began = [this](const TouchingPair& p) {
        merged_.push_back(p);
        // An index rather than a pointer, since merged_ may still grow; it holds after the swap
        // into touching_ below.
        const std::size_t index = merged_.size() - 1;
        events_.push_back({EventKind::Entered, p.trigger, index, nullptr, nullptr});
        events_.push_back({EventKind::Stays, p.trigger, index, nullptr, nullptr});
    };
    while (i < touching_.size() || j < fresh_.size()) {
        // takePairsOf() has already dealt with the exit of such a pair. If its colliders touch
        // again, the fresh pair counts as a new one.
        if (i < touching_.size() && touching_[i].ended) {
            ++i;
            continue;
        }
        if (j == fresh_.size()) {
            ended(touching_[i++]);
            continue;
        }
        if (i == touching_.size()) {
            began(fresh_[j++]);
            continue;
        }
        const TouchingPair& old = touching_[i];
        const TouchingPair& now = fresh_[j];
        // If the old list is 1-2, 1-3 and the fresh one is 1-3, 2-3, then 1-2 ends, 1-3 is kept
        // and 2-3 begins.
        if (old < now) {
            ended(touching_[i++]);
        } else if (now < old) {
            began(fresh_[j++]);
        } else {
            // The old entry is kept for its reported flag, which decides between entered and
            // stays.
            merged_.push_back(old);
            events_.push_back({old.reported ? EventKind::Stays : EventKind::Entered, old.trigger,
                               merged_.size() - 1, nullptr, nullptr});
            ++i;
            ++j;
        }
    }
    std::swap(touching_, merged_);
    // Marks where the sorted part ends; pairs appended after it are sorted in by dispatch().
    mergedPairs_ = touching_.size();
}

void PhysicsWorld::dispatch() {
    for (std::size_t e = 0; e < events_.size(); ++e) {
        // Copied, and looped over by index, so that events_ may grow while a handler runs.
        const PairEvent event = events_[e];
        Collider* a = event.first;
        Collider* b = event.second;
        if (event.pair != kNoPair) {
            TouchingPair& pair = touching_[event.pair];
            if (pair.ended) continue;
            if (event.kind == EventKind::Stays && !pair.reported) continue;
            // Set before the handlers run, so that if one switches a collider off, takePairsOf()
            // sees the entry as told and hands back its exit.
            if (event.kind == EventKind::Entered) pair.reported = true;
            a = pair.first;
            b = pair.second;
        } else if (event.kind == EventKind::Entered && (!a->inWorld() || !b->inWorld())) {
            // This relies on the exit being queued directly after its entry.
            ++e;  // a crossing whose collider left the world: its exit goes too
            continue;
        }
        deliver(event.kind, event.trigger, *a, *b);
        deliver(event.kind, event.trigger, *b, *a);
    }
    // Pairs added by sweeps sit after the merged ones, which are in order already; keep the
    // whole list in order for the next merge.
    if (touching_.size() > mergedPairs_) {
        const auto added = touching_.begin() + static_cast<std::ptrdiff_t>(mergedPairs_);
        std::sort(added, touching_.end());
        merged_.resize(touching_.size());
        std::merge(touching_.begin(), added, added, touching_.end(), merged_.begin());
        touching_.swap(merged_);
    }
    mergedPairs_ = touching_.size();
}

// Tells the components on the collider's own object first, then those on its body's object if that
// is a different one. The contact is described from the side of `own`, so callers deliver twice
// with the colliders exchanged.
void PhysicsWorld::deliver(EventKind kind, bool trigger, Collider& own, Collider& other) {
    const Contact contact{&own, &other, &other.object(), other.bodyObject()};
    // Only the components whose class has a hook for this kind of contact are told.
    const unsigned listens = trigger ? kHookTriggerContacts : kHookCollisionContacts;
    const auto tell = [&](SceneObject& object) {
        const auto& components = object.components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            if (!(c.hookFlags() & listens) || !c.isActiveAndEnabled()) continue;
            if (trigger) {
                if (kind == EventKind::Entered)
                    c.onTriggerEntered(contact);
                else if (kind == EventKind::Stays)
                    c.onTriggerStays(contact);
                else
                    c.onTriggerExited(contact);
            } else if (kind == EventKind::Entered) {
                c.onCollisionEntered(contact);
            } else if (kind == EventKind::Stays) {
                c.onCollisionStays(contact);
            }
        }
    };
    SceneObject& object = own.object();
    tell(object);
    SceneObject* body = own.bodyObject();
    if (body && body != &object) tell(*body);
}

void PhysicsWorld::takePairsOf(const Collider& collider, std::vector<TouchingPair>* exits) {
    for (TouchingPair& pair : touching_) {
        if (pair.ended || (pair.first != &collider && pair.second != &collider)) continue;
        // Marked only, because dispatch() may be partway through events that index this list; the
        // next merge drops it.
        pair.ended = true;
        if (exits && pair.trigger && pair.reported) exits->push_back(pair);
    }
}

void PhysicsWorld::deliverExits(const std::vector<TouchingPair>& exits) {
    if (shuttingDown_) return;
    for (const TouchingPair& pair : exits) {
        deliver(EventKind::Exited, true, *pair.first, *pair.second);
        deliver(EventKind::Exited, true, *pair.second, *pair.first);
    }
}

}  // namespace engine
