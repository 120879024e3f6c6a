#pragma once
// The player's soldier from its real template in a small arena, stepped one physics tick per
// frame, with the interface's pointer dispatch so that touches reach the on-screen sticks.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/content/FieldWriter.h"
#include "engine/content/Problems.h"
#include "engine/ui/UiSystem.h"
#include "soldier/Joystick.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"

namespace soldier_testing {

using testing_support::gameAssets;
inline std::string arenaFile() {
    return std::string(TARVOLIN_TEST_DATA) + "/soldier/arena.json";
}

using testing_support::fieldsOf;

class SoldierArena : public ::testing::Test {
protected:
    static constexpr float kTick = 0.02f;

    void SetUp() override { load(); }

    void load(const std::string& file = arenaFile()) {
        game = testing_support::makeEngine(gameAssets());
        game->dispatchPointers = [this] { ui.dispatch(game->scene(), game->input()); };
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow(file, problems)) << problems.describe();
        soldierObject = game->scene()->find("Player/Soldier_default");
        ASSERT_NE(soldierObject, nullptr);
        soldier = soldierObject->getComponent<Tarvolin::Soldier_Control>();
        animator = soldierObject->getComponent<engine::Animator>();
        ASSERT_NE(soldier, nullptr);
    }

    /// Loads the arena with these values of the soldier's controller in the level file, so that
    /// its set-up sees them as a level designer's.
    void loadWith(const nlohmann::json& controllerFields) {
        nlohmann::json arena = nlohmann::json::parse(std::ifstream(arenaFile()));
        for (nlohmann::json& entry : arena["objects"])
            if (entry["name"] == "Player")
                entry["overrides"]["Soldier_default"]["fields"]["Soldier_Control"].update(
                    controllerFields);
        const std::string file = testing_support::freshFolder("soldier-arena") + "/arena.json";
        std::ofstream(file) << arena.dump();
        load(file);
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) game->frame(kTick);
    }
    /// Runs frames until the condition holds or `limit` frames have passed.
    template <class Condition>
    bool framesUntil(Condition condition, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            frames();
        }
        return condition();
    }

    nlohmann::json state() { return fieldsOf(*soldier); }
    bool aiming() { return state()["Aim"].get<bool>(); }
    bool fireWindowOpen() { return state()["shootON"].get<bool>(); }

    /// Right click, then waits for the raise animation to open the fire window.
    void raiseWeapon() {
        click(engine::MouseButton::Right);
        ASSERT_TRUE(framesUntil([&] { return aiming() && fireWindowOpen(); }));
    }
    void click(engine::MouseButton button) {
        game->input().pressMouse(button);
        frames();
        game->input().releaseMouse(button);
    }
    void press(engine::Key key) {
        game->input().pressKey(key);
        frames();
        game->input().releaseKey(key);
    }
    /// Puts the mouse pointer this many pixels from the soldier's spot at the screen's centre.
    void pointMouse(engine::Vec2 offset) {
        game->input().moveMouse(engine::Vec2(640, 360) + offset);
    }

    int playsOf(const std::string& clip) const {
        int n = 0;
        for (const auto& played : game->audio().played()) n += played.clip == clip;
        return n;
    }
    /// Plays of any clip whose path starts so ("sounds/step_wood_" counts every variant).
    int playsStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& played : game->audio().played()) n += played.clip.rfind(prefix, 0) == 0;
        return n;
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const auto& top : game->scene()->root().children()) n += top->name() == name;
        return n;
    }
    engine::SceneObject* find(const std::string& path) const { return game->scene()->find(path); }

    std::unique_ptr<engine::Engine> game;
    engine::UiSystem ui;
    engine::SceneObject* soldierObject = nullptr;
    Tarvolin::Soldier_Control* soldier = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace soldier_testing
