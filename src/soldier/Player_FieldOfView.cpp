#include "soldier/Player_FieldOfView.h"

#include "soldier/Soldier_Control.h"

namespace Tarvolin {

void Player_FieldOfView::describe(engine::Describer& v) {
    v.field("fieldOfViewDraw", fieldOfViewDraw);
    v.field("myRotationTransform", myRotationTransform);
    v.field("TargetLayer", TargetLayer);
    v.field("targetTag", targetTag);
    v.field("viewRange", viewRange);
    v.field("viewAngel", viewAngel);
    v.field("fieldImage", fieldImage);
    v.field("viewForceAngel", viewForceAngel);
    v.field("viewForceRange", viewForceRange);
    v.field("fieldOfViewForceDraw", fieldOfViewForceDraw);
    v.field("grenadeForceImage", grenadeForceImage);
    v.state("soldierControl", soldierControl);
}

}  // namespace Tarvolin
