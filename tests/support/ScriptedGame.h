#pragma once
// A shipped scene played as the headless runner plays it: the game's own assets, a private
// settings folder, one physics tick per frame, the interface's pointer dispatch, and an input
// script ("FRAME event args", `click PATH` included) fed frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/InputScript.h"
#include "engine/Engine.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace testing_support {

class ScriptedGame {
public:
    static constexpr float kTick = 0.02f;

    /// Opens `scene`; `settingsDir` empty gives a fresh folder.
    explicit ScriptedGame(const std::string& scene, std::string settingsDir = "",
                          std::uint32_t seed = 7) {
        engine::EngineOptions options;
        options.assetsDir = gameAssets();
        options.settingsDir = settingsDir.empty() ? freshFolder("scripted") : settingsDir;
        options.seed = seed;
        game = std::make_unique<engine::Engine>(options, testCatalogue());
        game->log().setEcho(false);
        game->dispatchPointers = [this] { ui.dispatch(game->scene(), game->input()); };
        engine::Problems problems;
        loaded = game->loadSceneNow(scene, problems);
        EXPECT_TRUE(loaded) << problems.describe();
    }

    /// Replaces the script; its frames count from the next frame played.
    void script(const std::string& text) {
        std::string error;
        auto parsed = app::InputScript::parse(text, error);
        ASSERT_TRUE(parsed) << error;
        input = std::move(*parsed);
        scriptStart = played;
    }

    void frames(int n = 1) {
        for (int i = 0; i < n && !game->quitRequested(); ++i) {
            input.apply(played - scriptStart, *game);
            game->frame(kTick);
            ++played;
        }
    }

    template <class Condition>
    bool framesUntil(Condition condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            frames();
        }
        return condition();
    }

    engine::Scene& scene() const { return *game->scene(); }
    engine::SceneObject* find(const std::string& path) const { return game->scene()->find(path); }
    bool shown(const std::string& path) const {
        const engine::SceneObject* object = find(path);
        return object && object->activeInHierarchy();
    }
    template <class T>
    T* component(const std::string& path) const {
        engine::SceneObject* object = find(path);
        return object ? object->getComponent<T>() : nullptr;
    }

    std::unique_ptr<engine::Engine> game;
    engine::UiSystem ui;
    app::InputScript input;
    std::uint64_t played = 0;
    std::uint64_t scriptStart = 0;
    bool loaded = false;
};

}  // namespace testing_support
