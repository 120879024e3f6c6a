#pragma once
// The player's extraction zone and the objectives panel it drives: "Completed" in green once the
// VIP is dead, "Failed" once it has escaped, "Alarm" in red while the alarm is raised, and one
// comment at a time for 3 s. The player's soldier in the zone is told the mission is not
// completed, or offered the menu (VIP dead) or restart and menu (VIP escaped) through the HUD.
// One latch, `Wait`, is shared by the comments and the offer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

class Enemy_Control;
class Scene_Control;

class Extraction_Zone_Control final : public engine::Component {
    ENGINE_COMPONENT(Extraction_Zone_Control)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onStart() override;
    void onFrameTick() override;
    void onTriggerStays(const engine::Contact& contact) override;

    static constexpr engine::Color kCompletedColor{0.1f, 0.8f, 0.0f, 1.0f};
    static constexpr engine::Color kAlarmColor{0.7f, 0.0f, 0.0f, 1.0f};
    static constexpr float kCommentSeconds = 3.0f;

    engine::Ref<Enemy_Control> Target;
    engine::Ref<engine::UiImage> imgObjectives;
    engine::Ref<engine::UiImage> imgLevelAlarm;
    engine::Ref<engine::UiText> textObjectives;
    engine::Ref<engine::UiText> textLevelAlarm;
    engine::Ref<engine::UiText> TextObjectCommentObjectives;

private:
    engine::Routine wait();

    void showComment(const char* message);
    void offerEnd(bool restartToo);

    bool Wait = false;
    bool reinforcText = false;
    bool leftZoneText = false;
    engine::Ref<Scene_Control> sceneControl;
};

}  // namespace Tarvolin
