/*
 * Picks a random sprite and rotation once, when the decal starts, and keeps the drawn number as
 * state.
 */
#include "environment/Blood_Control.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"

namespace Tarvolin {

void Blood_Control::describe(engine::Describer& v) {
    v.field("bloodSprite1", bloodSprite1);
    v.field("bloodSprite2", bloodSprite2);
    v.field("bloodSprite3", bloodSprite3);
    v.state("randomSprite", randomSprite);
}

void Blood_Control::onStart() {
    // The upper bound is exclusive for whole numbers, so this draws 1, 2 or 3.
    randomSprite = scene().random().range(1, 4);
    if (auto* renderer = object().getComponent<engine::SpriteRenderer>())
        renderer->setSprite(spriteOfLook());
    object().setLocalRotation(scene().random().range(kLowestAngle, kHighestAngle));
}

const engine::Sprite& Blood_Control::spriteOfLook() const {
    switch (randomSprite) {
        case 1:
            return bloodSprite1;
        case 2:
            return bloodSprite2;
        // Takes the draw of 3, and also the 0 that stands before onStart has run.
        default:
            return bloodSprite3;
    }
}

}  // namespace Tarvolin
