// An enemy whose eye sees the player in its very first physics tick, at load or when it is
// activated later (reinforcements coming in within sight), raises its weapon and fires: its
// soldier has started before the eye's first tick reaches it.

#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_FieldOfView.h"
#include "soldier/Soldier_Control.h"
#include "support/ScriptedGame.h"
#include "world/Scene_Control.h"

using testing_support::ScriptedGame;

namespace {

constexpr int kPlentyOfLife = 100000;

Tarvolin::Enemy_Control* soldierOf(ScriptedGame& g, const std::string& enemy) {
    return g.component<Tarvolin::Enemy_Control>(enemy + "/Soldier");
}

void expectEngaged(ScriptedGame& g, const std::string& enemy) {
    const auto* eye = g.component<Tarvolin::Enemy_FieldOfView>(enemy);
    const Tarvolin::Enemy_Control* soldier = soldierOf(g, enemy);
    ASSERT_NE(eye, nullptr) << enemy;
    ASSERT_NE(soldier, nullptr) << enemy;
    EXPECT_TRUE(soldier->TargetIn) << enemy << " sees the player";
    EXPECT_EQ(soldier->Aim, eye->Aim) << enemy << ": the soldier aims as its eye says";
    EXPECT_LT(soldier->mainBullets, 30) << enemy << " has fired";
}

TEST(FirstTickScenario, GuardWithThePlayerInViewAtLoadAimsAndFires) {
    ScriptedGame g("Demo_Scen");
    ASSERT_TRUE(g.loaded);
    g.component<Tarvolin::Soldier_Control>("Player/Soldier_default")->HP = kPlentyOfLife;
    const engine::Vec2 guard = g.find("DemoEnemies/Yard_Rifleman")->position().xy();
    g.find("Player")->setPosition(engine::Vec2{guard.x + 20.0f, guard.y});
    g.frames(150);
    expectEngaged(g, "DemoEnemies/Yard_Rifleman");
}

TEST(FirstTickScenario, ReinforcementsArrivingInViewAimAndFire) {
    ScriptedGame g("Demo_Scen");
    ASSERT_TRUE(g.loaded);
    auto* hub = Tarvolin::Scene_Control::find(g.scene());
    ASSERT_NE(hub, nullptr);
    hub->Alarm = true;
    hub->ReinforcmentsTime = 8.0f;
    g.component<Tarvolin::Soldier_Control>("Player/Soldier_default")->HP = kPlentyOfLife;
    // Down and left into the yard, where the reinforcements come in after 8 s.
    g.script(
        "0 mouse_move 640 100\n1 key_down S\n1 key_down A\n40 key_up S\n165 key_up A\n"
        "166 key_down S\n300 key_up S\n");
    g.frames(900);
    ASSERT_TRUE(g.find("DemoEnemies/Reinforcements")->activeInHierarchy());
    expectEngaged(g, "DemoEnemies/Reinforcements/Rifleman_A");
    expectEngaged(g, "DemoEnemies/Reinforcements/Rifleman_B");
}

}  // namespace
