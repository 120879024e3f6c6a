#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameStart.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "soldier/Joystick.h"
#include "soldier/SoldierTestKit.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"

namespace {

// May return null when the start fails, so the caller has to check. The log's echo is switched off
// only after that, which leaves messages from the start itself visible.
std::unique_ptr<engine::Engine> startDemo(std::vector<std::string> sets) {
    app::RunOptions options;
    options.assetsDir = std::string(TARVOLIN_TEST_DATA) + "/../../assets";
    options.settingsDir = testing_support::freshFolder("field-override");
    options.scene = "Demo_Scen";
    options.sets = std::move(sets);
    std::unique_ptr<engine::Engine> game = app::startGame(options, true);
    if (game) game->log().setEcho(false);
    return game;
}

/// What the set-up copied or derived from the overridden values, as the dump shows it.
struct Derived {
    nlohmann::json soldier;
    int aimStickRange;
    bool rifleSilencer, rifleFlash;
};

Derived derived(engine::Engine& game) {
    engine::Scene& scene = *game.scene();
    Derived d;
    d.soldier = soldier_testing::fieldsOf(
        *scene.find("Player/Soldier_default")->getComponent<Tarvolin::Soldier_Control>());
    d.aimStickRange = scene.find("Mobile_Controls/Aim_Stick_Base/Aim_Stick")
                          ->getComponent<Joystick>()
                          ->ShootRangeValue;
    d.rifleSilencer =
        scene.find("Player/Soldier_default/Torso_Group/Rifle1/Rifle1_Silencer")->activeSelf();
    d.rifleFlash =
        scene.find("Player/Soldier_default/Torso_Group/Rifle1/Rifle1_flash")->activeSelf();
    return d;
}

// What set-up copies or derives follows a designer's --set as it follows the level file, also
// when the level is loaded again (the player's death).
TEST(FieldOverrideTest, SetActsBeforeTheSetUpAndAgainAtEveryReload) {
    const std::string soldier = "Player/Soldier_default:Soldier_Control.";
    auto game = startDemo(
        {soldier + "mainBullets=50", soldier + "moveSpeed=200", soldier + "MainWeaponSilencer=true",
         soldier + "alternativeMobileControl=true", "Hub:Scene_Control.UseDecoli=false"});
    ASSERT_NE(game, nullptr);
    for (const char* when : {"at the start", "after a reload"}) {
        SCOPED_TRACE(when);
        game->frame(0.02f);
        const Derived d = derived(*game);
        EXPECT_EQ(d.soldier["mainSetBullets"], 50) << "the full magazine";
        EXPECT_FLOAT_EQ(d.soldier["setMoveSpeed"].get<float>(), 200.0f) << "the push in force";
        EXPECT_EQ(d.soldier["decoli"], false) << "no shells";
        EXPECT_TRUE(d.rifleSilencer);
        EXPECT_FALSE(d.rifleFlash);
        // The stored scheme (desktop here) is applied after the level's: the soldier is the
        // one a level without the alternative sticks gives, its aim stick at its own range.
        EXPECT_EQ(d.aimStickRange, 20) << "the aim stick's own shoot range";
        game->reloadScene();
        game->frame(0.02f);
    }
}

}  // namespace
