/*
 * Adds the physics component types to the registry it is given, the concrete colliders included;
 * the abstract Collider base is not registered itself.
 */
#include "engine/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<Body>();
    registry.add<BoxCollider>();
    registry.add<CircleCollider>();
    registry.add<PolygonCollider>();
    registry.add<HingeJoint>();
}

}  // namespace engine
