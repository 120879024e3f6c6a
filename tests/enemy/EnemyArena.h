#pragma once
// A small arena on the real enemy templates: the hub, the camera, a stand-in for the player's
// soldier (kinematic, moved by the test), a noise it can make, a grenade's noise, a patrol of
// three points, a one-point post, an alarm route of four points, a block with two enter points,
// a wall and an inactive reinforcement group.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/Problems.h"
#include "engine/physics/CircleCollider.h"
#include "support/TestEngine.h"
#include "world/Scene_Control.h"

namespace enemy_testing {

using testing_support::gameAssets;
inline std::string arenaFile(const char* name) {
    return std::string(TARVOLIN_TEST_DATA) + "/enemy/" + name;
}

class EnemyArena : public ::testing::Test {
protected:
    void SetUp() override { load("arena.json"); }

    void load(const char* file) {
        game = testing_support::makeEngine(gameAssets());
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow(arenaFile(file), problems)) << problems.describe();
        hub = Tarvolin::Scene_Control::find(*game->scene());
        ASSERT_NE(hub, nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }
    float now() const { return game->time().now; }

    engine::SceneObject* find(const std::string& path) const { return game->scene()->find(path); }
    Tarvolin::Folow_Point_Control& route(const std::string& enemy) const {
        return *find(enemy)->getComponent<Tarvolin::Folow_Point_Control>();
    }
    Tarvolin::Enemy_Control& combat(const std::string& enemy) const {
        return *find(enemy + "/Soldier")->getComponent<Tarvolin::Enemy_Control>();
    }
    Tarvolin::Enemy_FieldOfView& vision(const std::string& enemy) const {
        return *find(enemy)->getComponent<Tarvolin::Enemy_FieldOfView>();
    }
    engine::CircleCollider& soundCircle(const std::string& owner) const {
        return *find(owner + "/Sound_wave")->getComponent<engine::CircleCollider>();
    }

    /// A private field of a component, as the state dump shows it (read from that component
    /// alone: dumping the whole scene for one field costs more than the frame it looks at).
    static nlohmann::json state(const engine::Component& component, const char* field) {
        // Describing to a writer reads the fields and changes nothing.
        nlohmann::json fields =
            testing_support::fieldsOf(const_cast<engine::Component&>(component));
        EXPECT_TRUE(fields.contains(field)) << component.className() << " has no field " << field;
        return fields[field];
    }

    void placePlayer(engine::Vec2 at) { find("Player")->setPosition(at); }
    void placeEnemy(const std::string& enemy, engine::Vec2 at, float rotation = 0.0f) {
        find(enemy)->setPosition(at);
        find(enemy)->setRotation(rotation);
    }
    /// The player's side makes a noise: its sound circle is on for 0.1 s.
    void playerNoise(engine::Vec2 at, float radius = 60.0f) {
        placePlayer(at);
        soundCircle("Player/Gun").setRadius(radius);
        soundCircle("Player/Gun").setEnabled(true);
        frames(5);
        soundCircle("Player/Gun").setEnabled(false);
    }

    int soundsPlayed(const std::string& clip) const {
        int n = 0;
        for (const auto& s : game->audio().played()) n += s.clip == clip;
        return n;
    }

    std::unique_ptr<engine::Engine> game;
    Tarvolin::Scene_Control* hub = nullptr;
};

}  // namespace enemy_testing
