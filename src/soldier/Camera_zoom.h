#pragma once
// Zooms the top-down view by changing only the camera's depth: with the mouse wheel in
// keyboard-and-mouse play (between zoomMin and zoomMax), with an on-screen slider in mobile play,
// always eased toward the wanted depth in the late frame tick.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiSlider.h"

namespace Tarvolin {

class Camera_zoom final : public engine::Component {
    ENGINE_COMPONENT(Camera_zoom)
public:
    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;
    void onLateFrameTick() override;

    float wantedDepth() const { return zoom; }

    engine::Ref<engine::UiSlider> mobileZoomSlider;
    float zoomSensitivity = 15.0f;
    float zoomSpeed = 5.0f;
    float zoomMin = -12.0f;
    float zoomMax = -4.0f;

private:
    bool mobileControl = false;
    float zoom = 0.0f;
};

}  // namespace Tarvolin
