#pragma once
// The real player's soldier facing up at the origin and three real riflemen standing still
// (their route following off), for what the player sees of enemies. One physics tick per frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/draw/FilledImage.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "soldier/Player_FieldOfView.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"

namespace sight_testing {

class SightArena : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets");
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow(std::string(TARVOLIN_TEST_DATA) + "/enemy/sight_arena.json",
                                       problems))
            << problems.describe();
        for (const char* enemy : {"Watched", "Hidden", "Plain"})
            find(enemy)->getComponent<Tarvolin::Folow_Point_Control>()->setEnabled(false);
        faceUp();
        frames(1);
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }
    engine::SceneObject* find(const std::string& path) const { return game->scene()->find(path); }

    /// The soldier is at the screen's centre; the pointer straight above it turns it to face up.
    void faceUp() { game->input().moveMouse({640, 700}); }
    void place(const std::string& enemy, engine::Vec2 at) { find(enemy)->setPosition(at); }

    Tarvolin::Player_FieldOfView& view() {
        return *find("Player")->getComponent<Tarvolin::Player_FieldOfView>();
    }
    Tarvolin::Soldier_Control& soldier() {
        return *find("Player/Soldier_default")->getComponent<Tarvolin::Soldier_Control>();
    }
    Tarvolin::Enemy_Icon_Control& icon(const std::string& enemy) {
        return *find(enemy)->getComponent<Tarvolin::Enemy_Icon_Control>();
    }
    Tarvolin::Enemy_Control& combat(const std::string& enemy) {
        return *find(enemy + "/Soldier")->getComponent<Tarvolin::Enemy_Control>();
    }
    engine::SpriteRenderer& marker(const std::string& enemy) {
        return *find(enemy + "/Enemy_Icon")->getComponent<engine::SpriteRenderer>();
    }
    engine::FilledImage& enemyCone(const std::string& enemy) {
        return *find(enemy + "/View_Cone")->getComponent<engine::FilledImage>();
    }
    /// How many of the enemy's body-part sprites are drawn.
    int spritesShown(const std::string& enemy) {
        std::vector<engine::SpriteRenderer*> renderers;
        find(enemy + "/Soldier")->getComponentsInChildren(renderers);
        int shown = 0;
        for (const engine::SpriteRenderer* r : renderers) shown += r->enabled();
        return shown;
    }
    int spritesOf(const std::string& enemy) {
        std::vector<engine::SpriteRenderer*> renderers;
        find(enemy + "/Soldier")->getComponentsInChildren(renderers);
        return static_cast<int>(renderers.size());
    }
    /// A wall of the given layer across the soldier's view, `y` units ahead.
    void wallAcross(float y, const char* layer) {
        auto wall = std::make_unique<engine::SceneObject>("Wall");
        wall->setTag("Wall");
        wall->setLayer(*game->project().layerByName(layer));
        wall->setPosition(engine::Vec2(0, y));
        wall->addComponent<engine::BoxCollider>()->setSize({40, 2});
        game->scene()->addObject(std::move(wall));
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const auto& top : game->scene()->root().children()) n += top->name() == name;
        return n;
    }

    std::unique_ptr<engine::Engine> game;
};

}  // namespace sight_testing
