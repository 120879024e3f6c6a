/*
 * Turns drags on the handle into virtual axis values and the `moveStick` and `shoot` flags.
 * Enabling registers the axes and disabling removes them, so drags need the stick enabled. Offsets
 * are measured from `m_StartPos`, which must hold the current rest position before a drag arrives;
 * releasing the pointer returns the handle there and zeroes the axes.
 */
#include "soldier/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

void Joystick::describe(engine::Describer& v) {
    v.field("ShootRange", ShootRange);
    v.field("shoot", shoot);
    v.field("moveStick", moveStick);
    v.field("MovementRange", MovementRange);
    v.field("ShootRangeValue", ShootRangeValue);
    v.field("axesToUse", axesToUse, {"Both", "OnlyHorizontal", "OnlyVertical"});
    v.field("horizontalAxisName", horizontalAxisName);
    v.field("verticalAxisName", verticalAxisName);
    v.state("m_StartPos", m_StartPos);
    v.state("m_UseX", m_UseX);
    v.state("m_UseY", m_UseY);
    v.state("m_HorizontalVirtualAxis", m_HorizontalVirtualAxis);
    v.state("m_VerticalVirtualAxis", m_VerticalVirtualAxis);
}

void Joystick::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (MovementRange <= 0)
        problems.push_back({"MovementRange", "must be positive: it is the divisor of the axes"});
    // A name is required only for an axis that `axesToUse` turns on.
    if (horizontalAxisName.empty() && axesToUse != AxisOption::OnlyVertical)
        problems.push_back(
            {"horizontalAxisName", "the stick feeds a horizontal axis with no name"});
    if (verticalAxisName.empty() && axesToUse != AxisOption::OnlyHorizontal)
        problems.push_back({"verticalAxisName", "the stick feeds a vertical axis with no name"});
}

void Joystick::onEnable() {
    m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    engine::Input& input = scene().input();
    if (m_UseX) {
        // The name is copied so that `onDisable` removes the axis that was registered, even if the
        // public field changes in between.
        m_HorizontalVirtualAxis = horizontalAxisName;
        input.registerVirtualAxis(m_HorizontalVirtualAxis);
    }
    if (m_UseY) {
        m_VerticalVirtualAxis = verticalAxisName;
        input.registerVirtualAxis(m_VerticalVirtualAxis);
    }
}

void Joystick::onStart() {
    m_StartPos = object().position();
}

void Joystick::onLaidOut() {
    m_StartPos = object().position();
}

void Joystick::onDisable() {
    engine::Input& input = scene().input();
    if (m_UseX && !m_HorizontalVirtualAxis.empty())
        input.removeVirtualAxis(m_HorizontalVirtualAxis);
    if (m_UseY && !m_VerticalVirtualAxis.empty()) input.removeVirtualAxis(m_VerticalVirtualAxis);
    m_HorizontalVirtualAxis.clear();
    m_VerticalVirtualAxis.clear();
}

void Joystick::UpdateVirtualAxes(engine::Vec3 handlePosition) {
    // A range the level left at zero or below would divide by nothing; such a stick reads 0.
    const float range = MovementRange > 0 ? static_cast<float>(MovementRange) : 0.0f;
    const auto scaled = [range](float offset) { return range > 0.0f ? offset / range : 0.0f; };
    engine::Input& input = scene().input();
    // With a range of 100, a handle 50 to the left of rest gives -0.5.
    if (m_UseX)
        input.setVirtualAxis(m_HorizontalVirtualAxis, scaled(handlePosition.x - m_StartPos.x));
    if (m_UseY)
        input.setVirtualAxis(m_VerticalVirtualAxis, scaled(handlePosition.y - m_StartPos.y));
}

// A press alone changes nothing: `moveStick` and the axes wait for the first drag.
void Joystick::onPointerDown(const engine::PointerEvent&) {}

void Joystick::onDrag(const engine::PointerEvent& event) {
    engine::Vec2 offset;
    // Offsets are cut to whole units toward zero, and an unused axis stays at 0, so the handle
    // slides along one line.
    if (m_UseX) offset.x = std::trunc(event.position.x - m_StartPos.x);
    if (m_UseY) offset.y = std::trunc(event.position.y - m_StartPos.y);

    engine::Vec2 clamped = offset;
    const float range = static_cast<float>(std::max(MovementRange, 0));
    // Shortening the vector keeps its direction: with a range of 100, an offset of (120, 160) has
    // length 200 and becomes (60, 80), so the axes read 0.6 and 0.8. With a range of 0 the handle
    // stays at rest, and a zero vector is never normalized.
    if (clamped.length() > range) clamped = clamped.normalized() * range;

    const engine::Vec3 handle(m_StartPos.x + clamped.x, m_StartPos.y + clamped.y, m_StartPos.z);
    object().setPosition(handle);
    UpdateVirtualAxes(handle);
    moveStick = true;

    if (ShootRange) {
        const float margin = static_cast<float>(MovementRange - ShootRangeValue);
        // This tests the finger's offset before shortening, one axis at a time, so a finger beyond
        // the circle still counts. With a range of 100 and a `ShootRangeValue` of 1 the margin is
        // 99: a pull of 100 straight right shoots, one of 99 does not.
        shoot = offset.x > margin || offset.y > margin || offset.x < -margin || offset.y < -margin;
    }
}

void Joystick::onPointerUp(const engine::PointerEvent&) {
    object().setPosition(m_StartPos);
    // Passing the rest position makes both offsets zero, so the axes return to 0 instead of
    // holding the last drag.
    UpdateVirtualAxes(m_StartPos);
    moveStick = false;
    if (ShootRange) shoot = false;
}
