#pragma once
// Gives a short-lived sprite (a spent shell, a pin, blood, debris) a limited life: its polygon
// collider stops taking part in physics 1 s after it starts, the sprite stays fully visible until
// the hub's `decoliShowTime`, then fades out over 25 physics ticks and its object is removed.
// Between those moments it rests, out of the physics ticks, so that a floor strewn with spent
// cases and blood costs nothing per tick.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/PolygonCollider.h"

namespace Tarvolin {

class Scene_Control;

class Smooth_Sprite_Out final : public engine::Component {
    ENGINE_COMPONENT(Smooth_Sprite_Out)
public:
    static constexpr float kColliderSeconds = 1.0f;
    static constexpr float kFadePerTick = 0.04f;

    void describe(engine::Describer& v);

    void onStart() override;
    void onPhysicsTick() override;

    bool fading() const { return Out; }
    float opacity() const { return opacityHide; }

private:
    engine::Routine waitPoligonColider();
    engine::Routine waitOut();

    engine::Ref<engine::SpriteRenderer> mySpriteRender;
    float waitTime = 0.0f;
    bool Out = false;
    bool poligonColiderOFF = false;
    float opacityHide = 1.0f;
    engine::Ref<Scene_Control> sceneControl;
    engine::Ref<engine::PolygonCollider> myPolygonCollider;
};

}  // namespace Tarvolin
