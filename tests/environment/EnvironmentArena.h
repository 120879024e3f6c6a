/*
 * Sets up the ground that tests of level parts share: an engine on the game's assets, an empty
 * scene and the hub, which is there before the test body spawns anything. Tests derive from the
 * fixture, spawn templates by path and let time pass with frames().
 */
#pragma once
// An empty scene with the level hub and the real templates of the game, for the components of
// the level's furniture and effects.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "support/TestEngine.h"

class EnvironmentArena : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets");
        game->newEmptyScene("Arena");
        // Placed far from the origin, where the tests put their objects. This needs the scene made
        // just above.
        hub = spawn("prefabs/hub.json", {0, 500});
    }

    engine::Scene& scene() { return *game->scene(); }
    engine::Time& time() { return game->time(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }

    engine::Template loadTemplate(const std::string& path) {
        engine::Problems problems;
        engine::ContentLoader loader = game->contentLoader();
        engine::Template prefab = loader.loadTemplate(path, problems);
        // Notes the failure but still returns the empty template, which spawn() turns into null;
        // callers check for it.
        EXPECT_TRUE(prefab) << problems.describe();
        return prefab;
    }
    engine::SceneObject* spawn(const std::string& path, engine::Vec2 at, float rotation = 0.0f) {
        engine::Template prefab = loadTemplate(path);
        return prefab ? scene().spawn(prefab, engine::Vec3(at, 0.0f), rotation) : nullptr;
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        // Counts only objects at the top level, not their children.
        for (const auto& top : game->scene()->root().children()) n += top->name() == name ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::Engine> game;
    engine::SceneObject* hub = nullptr;
};
