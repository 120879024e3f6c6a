/*
 * Forwards a component's requests to the scene its object is in, passing the component itself
 * along. The two setters also work outside a scene, where they change only the component's own
 * flag; the other methods need one.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene& Component::scene() const {
    return *object_->scene();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already set, so the scene sees the new value through enabled().
    if (object_ && object_->scene()) object_->scene()->componentEnabledChanged(*this);
}

void Component::setPhysicsTicking(bool ticking) {
    if (object_ && object_->scene())
        object_->scene()->setPhysicsTicking(*this, ticking);
    else
        physicsResting_ = !ticking;
}

void Component::start(std::string_view routineName) {
    scene().startRoutine(*this, routineName);
}

void Component::stop(std::string_view routineName) {
    scene().stopRoutines(*this, routineName);
}

void Component::stopAllRoutines() {
    scene().stopAllRoutines(*this);
}

void Component::invokeLater(std::string_view operationName, float delaySeconds) {
    scene().invokeLater(*this, operationName, delaySeconds);
}

bool Component::call(std::string_view operationName) {
    const ComponentType* type = scene().classes().find(className());
    const Operation* op = type ? type->findOperation(operationName) : nullptr;
    // A class the registry lacks and a name the class does not declare both end here.
    if (!op) return false;
    (*op)(*this);
    return true;
}

}  // namespace engine
