#include "environment/Smooth_Sprite_Out.h"

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "world/Scene_Control.h"

namespace Tarvolin {

namespace {

// The hub's own default, for a sprite spawned in a scene that has no hub.
constexpr float kShowTimeWithoutHub = 10.0f;

}  // namespace

void Smooth_Sprite_Out::describe(engine::Describer& v) {
    v.state("mySpriteRender", mySpriteRender);
    v.state("waitTime", waitTime);
    v.state("Out", Out);
    v.state("poligonColiderOFF", poligonColiderOFF);
    v.state("opacityHide", opacityHide);
    v.state("sceneControl", sceneControl);
    v.state("myPolygonCollider", myPolygonCollider);
    v.routine("waitPoligonColider", &Smooth_Sprite_Out::waitPoligonColider);
    v.routine("waitOut", &Smooth_Sprite_Out::waitOut);
}

void Smooth_Sprite_Out::onStart() {
    opacityHide = 1.0f;
    Out = false;
    poligonColiderOFF = false;
    mySpriteRender = object().getComponent<engine::SpriteRenderer>();
    myPolygonCollider = object().getComponent<engine::PolygonCollider>();
    sceneControl = Scene_Control::find(scene());
    waitTime = sceneControl ? sceneControl->decoliShowTime : kShowTimeWithoutHub;
    // Until a wait ends the physics tick has nothing to do; each wait takes it back.
    setPhysicsTicking(false);
    start("waitPoligonColider");
    start("waitOut");
}

engine::Routine Smooth_Sprite_Out::waitPoligonColider() {
    co_await engine::wait(kColliderSeconds);
    poligonColiderOFF = true;
    setPhysicsTicking(true);
}

engine::Routine Smooth_Sprite_Out::waitOut() {
    co_await engine::wait(waitTime);
    Out = true;
    setPhysicsTicking(true);
}

void Smooth_Sprite_Out::onPhysicsTick() {
    if (myPolygonCollider && poligonColiderOFF) myPolygonCollider->setEnabled(false);
    if (!Out) {
        setPhysicsTicking(false);  // the collider stays off; rest until the fade begins
        return;
    }
    opacityHide -= kFadePerTick;
    if (mySpriteRender) mySpriteRender->setColor({1.0f, 1.0f, 1.0f, opacityHide});
    if (opacityHide <= 0.0f) scene().destroy(&object());
}

}  // namespace Tarvolin
