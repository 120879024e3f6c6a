/*
 * Turns the stored progress into what the main menu's two buttons do. onStart reads the progress
 * into Level, onFrameTick switches the continue button off while Level is 0, and Devam looks the
 * next scene up in sceneAfter.
 */
#include "interface/Level_Kayit.h"

#include "engine/content/Settings.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRequests.h"

void Level_Kayit::describe(engine::Describer& v) {
    v.field("Devam_Et", Devam_Et);
    v.field("Level", Level);
    v.operation("New_Game", &Level_Kayit::New_Game);
    v.operation("Devam", &Level_Kayit::Devam);
}

void Level_Kayit::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!Devam_Et) problems.push_back({"Devam_Et", "the menu needs its continue button"});
}

const char* Level_Kayit::sceneAfter(int level) {
    switch (level) {
        case 1:
            return "2";
        case 2:
            return "3";
        case 3:
            return "4";
        default:
            return nullptr;
    }
}

void Level_Kayit::onStart() {
    // Replaces whatever the scene file gave for Level; a missing entry reads as 0.
    Level = scene().settings().getInt(kProgressKey, 0);
}

void Level_Kayit::onFrameTick() {
    if (Level == 0 && Devam_Et) Devam_Et->setInteractable(false);
}

void Level_Kayit::New_Game() {
    // The stored progress stays: the first level finished overwrites it.
    Level = 0;
    scene().requests().loadScene(kFirstLevel);
}

void Level_Kayit::Devam() {
    // Levels outside 1 to 3 have no next scene, so nothing is requested.
    if (const char* next = sceneAfter(Level)) scene().requests().loadScene(next);
}
