/*
 * Adds the body, the three collider shapes and the hinge joint to a registry, as the first step of
 * registerEngineComponents.
 */
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CircleCollider.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/HingeJoint.h"
#include "engine/PolygonCollider.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<Body>();
    registry.add<BoxCollider>();
    registry.add<CircleCollider>();
    registry.add<PolygonCollider>();
    registry.add<HingeJoint>();
}

}  // namespace engine
