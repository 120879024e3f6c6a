// An enemy whose eye sees the player in its very first physics tick, at load or when it is
// activated later (reinforcements coming in within sight), raises its weapon and fires: its
// soldier has started before the eye's first tick reaches it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "enemy/Enemy_Control.h"
#include "soldier/Soldier_Control.h"
#include "support/ScriptedGame.h"
#include "world/Scene_Control.h"

using testing_support::ScriptedGame;

namespace {

constexpr int kPlentyOfLife = 100000;

Tarvolin::Enemy_Control* soldierOf(ScriptedGame& g, const std::string& enemy) {
    return g.component<Tarvolin::Enemy_Control>(enemy + "/Soldier");
}

/// Plays until every one of `enemies` has fired (its magazine was seen below full), at most
/// `limit` frames; then each sees the player and holds its weapon raised.
void expectEngaged(ScriptedGame& g, const std::vector<std::string>& enemies, int limit) {
    std::set<std::string> fired;
    g.framesUntil(
        [&] {
            for (const std::string& enemy : enemies)
                if (const auto* soldier = soldierOf(g, enemy); soldier && soldier->mainBullets < 30)
                    fired.insert(enemy);
            return fired.size() == enemies.size();
        },
        limit);
    for (const std::string& enemy : enemies) {
        const Tarvolin::Enemy_Control* soldier = soldierOf(g, enemy);
        ASSERT_NE(soldier, nullptr) << enemy;
        EXPECT_TRUE(fired.count(enemy)) << enemy << " never fired";
        EXPECT_TRUE(soldier->TargetIn) << enemy << " sees the player";
        EXPECT_TRUE(soldier->Aim) << enemy << " raised its weapon";
    }
}

TEST(FirstTickScenario, GuardWithThePlayerInViewAtLoadAimsAndFires) {
    ScriptedGame g("Demo_Scen");
    ASSERT_TRUE(g.loaded);
    g.component<Tarvolin::Soldier_Control>("Player/Soldier_default")->HP = kPlentyOfLife;
    const engine::Vec2 guard = g.find("DemoEnemies/Yard_Rifleman")->position().xy();
    g.find("Player")->setPosition(engine::Vec2{guard.x + 20.0f, guard.y});
    expectEngaged(g, {"DemoEnemies/Yard_Rifleman"}, 150);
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
    ASSERT_TRUE(g.framesUntil(
        [&] { return g.find("DemoEnemies/Reinforcements")->activeInHierarchy(); }, 600));
    expectEngaged(
        g, {"DemoEnemies/Reinforcements/Rifleman_A", "DemoEnemies/Reinforcements/Rifleman_B"}, 300);
}

}  // namespace
