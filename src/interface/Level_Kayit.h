#pragma once
// The main menu's new-game and continue buttons. The stored progress ("Level", the number of the
// last level finished) decides where continue leads: 1 to "2", 2 to "3", 3 to "4"; with nothing
// finished the continue button is not interactable, and beyond the last level it does nothing
// while `allFinishedNote`, when the menu has one, says that every level is finished.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiButton.h"

class Level_Kayit final : public engine::Component {
    ENGINE_COMPONENT(Level_Kayit)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onStart() override;
    void onFrameTick() override;

    void New_Game();
    void Devam();

    /// The scene continue opens after `level` was finished, or nothing.
    static const char* sceneAfter(int level);

    static constexpr const char* kProgressKey = "Level";
    static constexpr const char* kFirstLevel = "1";

    engine::Ref<engine::UiButton> Devam_Et;
    int Level = 0;
    engine::Ref<engine::SceneObject> allFinishedNote;
};
