/*
 * Publishes `Destroy` as a named operation, so that an animation event can remove the whole
 * object, not just this component.
 */
#include "enemy/Foot_Icon.h"

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

namespace Tarvolin {

void Foot_Icon::describe(engine::Describer& v) {
    v.operation("Destroy", &Foot_Icon::Destroy);
}

void Foot_Icon::Destroy() {
    scene().destroy(&object());
}

}  // namespace Tarvolin
