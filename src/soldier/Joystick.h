#pragma once
// An on-screen stick for touch play. Dragging the handle moves it within a circle around its
// rest position and feeds two named virtual axes with the offset scaled to -1..1. The soldier
// reads `moveStick` (the stick is held) and `shoot` (the finger is pushed into the shoot range,
// a margin near the edge of the stick's travel). The rest position is where the interface's layout
// puts the handle: taken at the first frame and again whenever the layout moves the handle.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/PointerWidget.h"

class Joystick final : public engine::PointerWidget {
    ENGINE_COMPONENT(Joystick)
public:
    enum class AxisOption : int { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onLaidOut() override;

    bool ShootRange = false;
    bool shoot = false;
    bool moveStick = false;
    int MovementRange = 100;
    int ShootRangeValue = 1;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

private:
    void UpdateVirtualAxes(engine::Vec3 handlePosition);

    engine::Vec3 m_StartPos;
    bool m_UseX = false;
    bool m_UseY = false;
    // The names under which this stick registered its axes; empty when it registered none.
    std::string m_HorizontalVirtualAxis;
    std::string m_VerticalVirtualAxis;
};
