// The demo's enemy group with the real player's soldier: patrols walk, the VIP waits, a seen
// player is engaged and shot at, the alarm follows, the VIP runs for the gate and the
// reinforcements come in.

#include <gtest/gtest.h>

#include "enemy/Enemy_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/Problems.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"
#include "world/Scene_Control.h"

namespace {

class DemoEnemiesScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets");
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow(
            std::string(TARVOLIN_TEST_DATA) + "/enemy/demo_enemies_arena.json", problems))
            << problems.describe();
        hub = Tarvolin::Scene_Control::find(*game->scene());
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f); ++i) game->frame(0.02f);
    }
    engine::SceneObject* find(const std::string& path) const { return game->scene()->find(path); }
    Tarvolin::Folow_Point_Control& route(const std::string& enemy) const {
        return *find("DemoEnemies/" + enemy)->getComponent<Tarvolin::Folow_Point_Control>();
    }

    std::unique_ptr<engine::Engine> game;
    Tarvolin::Scene_Control* hub = nullptr;
};

TEST_F(DemoEnemiesScenario, SeenPlayerIsShotAtTheAlarmRunsTheVipAndBringsTheReinforcements) {
    const engine::Vec2 yardStart = find("DemoEnemies/Yard_Rifleman")->position().xy();
    seconds(5);
    EXPECT_GT(engine::distance(find("DemoEnemies/Yard_Rifleman")->position().xy(), yardStart),
              20.0f)
        << "the yard patrol walks";
    EXPECT_FALSE(hub->Alarm);
    EXPECT_FALSE(find("DemoEnemies/Reinforcements")->activeSelf());

    // The player steps into the yard patrol's view.
    const engine::Vec2 rifleman = find("DemoEnemies/Yard_Rifleman")->position().xy();
    find("Player")->setPosition(engine::Vec2{rifleman.x + 25.0f, rifleman.y});
    auto* player = find("Player/Soldier_default")->getComponent<Tarvolin::Soldier_Control>();
    player->HP = 100000;  // lives through the fight: a dead player reloads the level
    const int hp = player->HP;
    seconds(2.5f);
    EXPECT_TRUE(route("Yard_Rifleman").targetInSight);
    EXPECT_TRUE(hub->Alarm) << "raised 2 s after the first engagement";
    seconds(1.5f);
    EXPECT_LT(player->HP, hp) << "the rifleman raises its rifle and hits the player";

    const engine::Vec2 vipStart = find("DemoEnemies/VIP")->position().xy();
    seconds(31);
    EXPECT_TRUE(find("DemoEnemies/Reinforcements")->activeSelf());
    EXPECT_TRUE(hub->ReinforcementON);
    EXPECT_GT(engine::distance(find("DemoEnemies/VIP")->position().xy(), vipStart), 10.0f)
        << "the VIP sets off on its alarm route";
    seconds(3);
    const engine::Vec2 gate{0, -110};  // where the reinforcement waited
    EXPECT_GT(
        engine::distance(find("DemoEnemies/Reinforcements/Rifleman_A")->position().xy(), gate),
        10.0f)
        << "the reinforcement comes in";
}

}  // namespace
