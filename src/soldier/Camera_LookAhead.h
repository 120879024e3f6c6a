#pragma once
// Lets the player see where they aim: the camera leans from the soldier toward the pointer, a
// share of the pointer's offset from the middle of the screen, eased. Off in touch play, where
// there is no pointer to aim with. It sits on the camera after its follow component, which puts
// the camera over the soldier at once every frame; this adds the lean to that.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tarvolin {

class Camera_LookAhead final : public engine::Component {
    ENGINE_COMPONENT(Camera_LookAhead)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onLateFrameTick() override;

    float share = 1.0f / 3.0f;  // of the way from the soldier to the pointer
    float easing = 4.0f;        // per second
    float maxLean = 40.0f;      // units

    engine::Vec2 lean() const { return lean_; }

private:
    engine::Vec2 wantedLean() const;

    bool touchPlay_ = false;
    engine::Vec2 lean_;
};

}  // namespace Tarvolin
