/*
 * Splits zooming into choosing and moving: the frame tick sets the wanted depth in `zoom` from the
 * slider or the wheel, and the late frame tick eases the object's local z toward it. The play mode
 * is read from the soldier once, at start.
 */
#include "soldier/Camera_zoom.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "soldier/Soldier_Control.h"

namespace Tarvolin {

namespace {

constexpr const char* kWheelAxis = "Mouse ScrollWheel";

}  // namespace

void Camera_zoom::describe(engine::Describer& v) {
    v.state("mobileControl", mobileControl);
    v.field("mobileZoomSlider", mobileZoomSlider);
    v.field("zoomSensitivity", zoomSensitivity);
    v.field("zoomSpeed", zoomSpeed);
    v.field("zoomMin", zoomMin);
    v.field("zoomMax", zoomMax);
    v.state("zoom", zoom);
}

void Camera_zoom::onStart() {
    if (const Soldier_Control* soldier = Soldier_Control::findPlayer(scene()))
        mobileControl = soldier->MobileControl;
    // Starting from the depth the object already has keeps the view still until the player zooms;
    // the slider is set to match, since mobile play reads it back every frame.
    zoom = object().localPosition().z;
    if (mobileZoomSlider) mobileZoomSlider->setValue(zoom);
}

void Camera_zoom::onFrameTick() {
    if (mobileControl) {
        if (mobileZoomSlider) zoom = mobileZoomSlider->value();
        return;
    }
    zoom += scene().input().axis(kWheelAxis) * zoomSensitivity;
    // Depths are negative, so `zoomMin` is the farther end, and it must not exceed `zoomMax`.
    zoom = std::clamp(zoom, zoomMin, zoomMax);
}

void Camera_zoom::onLateFrameTick() {
    // The cap stops a long frame from overshooting: at speed 5, a 0.3 s frame gives 1.5, cut to 1,
    // which lands exactly on `zoom`.
    const float share = std::min(scene().time().deltaTime * zoomSpeed, 1.0f);
    engine::Vec3 position = object().localPosition();
    position.z = engine::lerp(position.z, zoom, share);
    object().setLocalPosition(position);
}

}  // namespace Tarvolin
