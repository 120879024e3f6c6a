// The demo compound as shipped: the pieces of content that the player's soldier, the enemies,
// the grenades and the camera bring along fit together.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/Problems.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/PolygonCollider.h"
#include "interface/Outfits.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"
#include "world/Scene_Control.h"

namespace {

// Plays the shipped demo compound in steps of 0.02 s and checks what the grenade, the cursor and
// the enemies show. Each test calls start() first, since the engine and the player pointer are
// null until then. It then acts through key input, moved objects or fields written straight into
// components, runs some frames and reads the scene back. The player pointer belongs to the loaded
// scene, so a second start() replaces it together with the engine.
class DemoPieces : public ::testing::Test {
protected:
    void start(const std::string& scheme = "desktop") {
        game = testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets");
        // The scheme is set before the scene loads, so the level starts under it.
        game->settings().setInputScheme(scheme);
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
        player = Tarvolin::Soldier_Control::findPlayer(*game->scene());
        ASSERT_NE(player, nullptr);
        player->HP = 100000;  // lives through what the tests bring upon it
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }
    engine::SceneObject* find(const std::string& path) const {
        engine::SceneObject* found = game->scene()->find(path);
        // A wrong path is reported by its name but does not end the test here: the ASSERT macros
        // need a function that returns void.
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    std::vector<engine::SceneObject*> topObjectsNamed(const std::string& name) const {
        std::vector<engine::SceneObject*> found;
        // Looks at the direct children of the scene's root and no deeper. Names may repeat there,
        // so all matches are returned and the caller can check their number.
        for (const auto& top : game->scene()->root().children())
            if (top->name() == name) found.push_back(top.get());
        return found;
    }
    /// The sprites of an enemy that the screen would show: on active objects, switched on.
    static std::vector<std::string> shownPieces(const engine::SceneObject& enemy) {
        std::vector<engine::SpriteRenderer*> renderers;
        enemy.getComponentsInChildren(renderers);
        std::vector<std::string> shown;
        // The sprite of the object named Enemy_Icon is left out, so the list holds the pieces of
        // the figure alone.
        for (const engine::SpriteRenderer* r : renderers)
            if (r->enabled() && r->object().name() != "Enemy_Icon")
                shown.push_back(r->object().name());
        return shown;
    }

    std::unique_ptr<engine::Engine> game;
    Tarvolin::Soldier_Control* player = nullptr;
};

TEST_F(DemoPieces, AGrenadePinStopsBouncingAfterASecondThenFadesAndGoes) {
    start();
    frames();
    game->input().pressKey(engine::Key::E);
    frames(5);
    game->input().releaseKey(engine::Key::E);
    std::vector<engine::SceneObject*> pins;
    // Waits up to 60 frames, 1.2 s, and stops at the first frame that has a pin.
    for (int i = 0; i < 60 && pins.empty(); ++i) {  // the throw lets the grenade go
        frames();
        pins = topObjectsNamed("Grenade_Pin");
    }
    ASSERT_EQ(pins.size(), 1u) << "the grenade kicks off its pin";
    // The pin is due to be removed during the test. The Ref turns false then, where the plain
    // pointer from the list would dangle.
    const engine::Ref<engine::SceneObject> pin(pins.front());
    auto* outline = pin->getComponent<engine::PolygonCollider>();
    ASSERT_NE(outline, nullptr) << "the pin bounces with an outline that the fade switches off";
    EXPECT_TRUE(outline->enabled());

    // 51 frames are 1.02 s, just past the second after which the outline must be off.
    frames(51);
    EXPECT_FALSE(outline->enabled()) << "a second after it flew off";
    const float showTime = Tarvolin::Scene_Control::find(*game->scene())->decoliShowTime;
    // Runs on to 10 frames past the show time, less the 51 already played. A show time of 5 s,
    // say, gives 250 - 51 + 10 = 209 more frames, which ends 0.2 s into the fade.
    frames(static_cast<int>(showTime / 0.02f) - 51 + 10);
    ASSERT_TRUE(pin);
    EXPECT_LT(pin->getComponent<engine::SpriteRenderer>()->color().a, 1.0f) << "fading";
    // Now 30 frames, 0.6 s, past the show time.
    frames(20);
    EXPECT_FALSE(pin) << "faded out and removed";
}

TEST_F(DemoPieces, TouchPlayShowsNoCrosshairWhereTheUnusedMouseRests) {
    for (const auto& [scheme, crosshair] : {std::pair{"desktop", true}, {"touch", false}}) {
        SCOPED_TRACE(scheme);
        // Builds a new engine for each scheme, so the second round inherits no cursor from the
        // first.
        start(scheme);
        frames(3);
        EXPECT_EQ(game->cursor().custom(), crosshair);
    }
}

TEST_F(DemoPieces, AFiringRiflemanShowsItsMuzzleFlash) {
    start();
    frames();
    engine::SceneObject* rifleman = find("DemoEnemies/Yard_Rifleman");
    const engine::Vec2 at = rifleman->position().xy();
    find("Player")->setPosition(engine::Vec2{at.x + 20.0f, at.y});
    auto* control = rifleman->getComponentInChildren<Tarvolin::Enemy_Control>();
    const engine::SceneObject* flash =
        find("DemoEnemies/Yard_Rifleman/Soldier/Torso_Group/Rifle2/Rifle2_flash");
    // Counts over 250 frames, 5 s. A shot is a frame in which the magazine went down; a reload
    // raises the number and so is not counted.
    int shots = 0, framesFlashing = 0;
    for (int i = 0; i < 250; ++i) {
        const int before = control->mainBullets;
        frames();
        shots += control->mainBullets < before;
        // The flash object stays in the scene and is judged by its scale: zero across means that
        // it does not show.
        framesFlashing += flash->lossyScale().x > 0.0f;
    }
    ASSERT_GT(shots, 0) << "the rifleman engages the player standing in front of it";
    EXPECT_GT(framesFlashing, 0);
    EXPECT_LT(framesFlashing, 250) << "the flash shows at the shots only";
}

TEST_F(DemoPieces, AHiddenEnemyStaysWhollyHiddenWhateverItsOutfitPutsOnAndShowsWholeDead) {
    start();
    frames();
    engine::SceneObject* rifleman = find("DemoEnemies/Yard_Rifleman");
    auto* icon = rifleman->getComponent<Tarvolin::Enemy_Icon_Control>();
    ASSERT_TRUE(icon->HideOn);
    auto* outfit = rifleman->getComponentInChildren<Tarvolin::Outfits>();
    outfit->HelmON = true;  // a piece that was off at the enemy's first frame
    outfit->Bulletproof_VestON = false;
    frames(5);
    ASSERT_TRUE(icon->Hide) << "the player, far in the east, does not see the yard";
    // The helmet's object is active, so the empty list below proves that its sprite is switched
    // off, not that the helmet was never put on.
    EXPECT_TRUE(find("DemoEnemies/Yard_Rifleman/Soldier/Healm")->activeInHierarchy());
    EXPECT_EQ(shownPieces(*rifleman), std::vector<std::string>{});

    rifleman->getComponentInChildren<Tarvolin::Enemy_Control>()->Damage = 1000;
    frames(5);
    const std::vector<std::string> corpse = shownPieces(*rifleman);
    for (const char* piece : {"Healm", "Head", "Torso", "Legs", "Foots", "Rifle2"})
        EXPECT_NE(std::find(corpse.begin(), corpse.end(), piece), corpse.end()) << piece;
    // Death brings back the sprites of what the enemy wears, while the vest taken off above stays
    // away.
    EXPECT_EQ(std::find(corpse.begin(), corpse.end(), "Bulletproof_Vest"), corpse.end());
}

TEST_F(DemoPieces, TheShieldBearerFacingThePlayerIsSeenBehindItsShield) {
    start();
    frames();
    engine::SceneObject* bearer = find("DemoEnemies/West_Room_Shield");
    const engine::Vec2 at = bearer->position().xy();
    const engine::Vec2 facing = bearer->find("Soldier")->up();
    // Placed from the bearer's own facing, so the test holds whichever way the level turns it.
    find("Player")->setPosition(at + facing * 16.0f);  // in front of the shield, in the room
    game->input().moveMouse({640, 100});               // the player looks down at it
    frames(15);
    // Two unit vectors give -1 when exactly opposed; below -0.9 leaves about 26 degrees of slack.
    // Without this check a player looking elsewhere would make the result below meaningless.
    ASSERT_LT(engine::dot(find("Player/Soldier_default")->up(), facing), -0.9f) << "face to face";
    EXPECT_FALSE(bearer->getComponent<Tarvolin::Enemy_Icon_Control>()->Hide);
    EXPECT_NE(shownPieces(*bearer), std::vector<std::string>{});
}

}  // namespace
