#pragma once
// The end-of-level count-down: 3 s of game time shown in whole seconds, then the finished level's
// number is stored as the progress and the main menu opens. It starts when its object first
// becomes active, so a level keeps it inactive until the level is finished.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiText.h"

class Ana_Menu_Git final : public engine::Component {
    ENGINE_COMPONENT(Ana_Menu_Git)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onStart() override;
    void onFrameTick() override;

    static constexpr float kCountDownSeconds = 3.0f;
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 4;
    /// Seconds as the count-down shows them: the nearest whole number, halves away from zero.
    static std::string secondsText(float seconds);

    float Tiime = 0.0f;
    int Level = 0;
    engine::Ref<engine::UiText> Time_Text;
};
