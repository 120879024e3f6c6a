/*
 * Keeps each layer's colliders sorted by creation order, with two version counters that tell when
 * the parts built from them are stale. Adding, removing and noting changes only raise counters;
 * ready() does the rebuilding, once per stale part however many changes came before.
 */
#include "engine/physics/LayerShapes.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/SimulationUnits.h"

namespace engine {

using namespace simulation;

namespace {

bool inOrder(const Collider* a, const Collider* b) {
    return a->order() < b->order();
}

}  // namespace

void LayerShapes::add(Collider& collider) {
    Layer& layer = layers_[collider.object().layer() & 31];
    // The binary search here and in remove() relies on order() being set before the collider is
    // added and not changing while it is listed.
    layer.colliders.insert(
        std::upper_bound(layer.colliders.begin(), layer.colliders.end(), &collider, inOrder),
        &collider);
    collider.listedLayer_ = collider.object().layer() & 31;
    // Both parts go stale, since a collider without a body yet cannot be told apart as fixed or
    // moving.
    ++layer.fixedVersion;
    ++layer.movingVersion;
}

void LayerShapes::remove(Collider& collider) {
    if (collider.listedLayer_ < 0) return;
    // Uses the layer it was listed under, because its object may already be on another.
    Layer& layer = layers_[collider.listedLayer_];
    const auto at =
        std::lower_bound(layer.colliders.begin(), layer.colliders.end(), &collider, inOrder);
    if (at != layer.colliders.end() && *at == &collider) layer.colliders.erase(at);
    collider.listedLayer_ = -1;
    ++layer.fixedVersion;
    ++layer.movingVersion;
}

void LayerShapes::relayer(Collider& collider) {
    if (collider.listedLayer_ < 0 || collider.listedLayer_ == (collider.object().layer() & 31))
        return;
    remove(collider);
    add(collider);
}

void LayerShapes::noteFixture(const b2Fixture& fixture) {
    // The layer comes from the fixture itself, which may differ from the list its collider is in.
    Layer& layer = layers_[layerOf(&fixture) & 31];
    ++(isFixed(*colliderOf(&fixture)) ? layer.fixedVersion : layer.movingVersion);
}

void LayerShapes::note(const Collider& collider) {
    for (const b2Fixture* fixture : collider.fixtures_) noteFixture(*fixture);
    if (collider.listedLayer_ >= 0) {
        // Whatever fixtures it had or will have: the parts it belongs to are built anew.
        Layer& layer = layers_[collider.listedLayer_];
        ++(isFixed(collider) ? layer.fixedVersion : layer.movingVersion);
    }
}

void LayerShapes::note(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) noteFixture(*f);
}

LayerShapes::Layer& LayerShapes::ready(int index) {
    Layer& layer = layers_[index];
    // The built versions start at the largest value, so the first call builds even at version 0.
    if (layer.fixedBuilt != layer.fixedVersion) {
        layer.fixed.reset();
        for (Collider* c : layer.colliders) {
            if (!isFixed(*c) || !c->ownBody_->IsEnabled()) continue;
            if (!layer.fixed) layer.fixed = std::make_unique<b2DynamicTree>();
            // The tree stores a copy of each box, so a fixed shape that changes must be noted. The
            // moving list below stores only fixtures.
            for (b2Fixture* fixture : c->fixtures_)
                layer.fixed->CreateProxy(fixture->GetAABB(0), fixture);
        }
        layer.fixedBuilt = layer.fixedVersion;
    }
    if (layer.movingBuilt != layer.movingVersion) {
        layer.moving.clear();
        for (Collider* c : layer.colliders) {
            if (isFixed(*c)) continue;
            const b2Body* body = c->simulatedBody();
            if (!body || !body->IsEnabled()) continue;
            layer.moving.insert(layer.moving.end(), c->fixtures_.begin(), c->fixtures_.end());
        }
        layer.movingBuilt = layer.movingVersion;
    }
    return layer;
}

}  // namespace engine
