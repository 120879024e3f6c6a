#pragma once
// The host: owns time, input, settings, sound output, assets and the current scene, and runs
// the frame in its fixed order.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/content/AssetStore.h"
#include "engine/content/Catalogue.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Project.h"
#include "engine/content/Settings.h"
#include "engine/content/TextTable.h"
#include "engine/core/Handover.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneRequests.h"
#include "engine/core/Time.h"
#include "engine/draw/Cursor.h"
#include "engine/draw/DrawSources.h"

namespace engine {

class Scene;
class SceneObject;
struct Problems;

struct EngineOptions {
    std::string assetsDir;
    std::string settingsDir;  // empty: the user's data folder
    std::uint32_t seed = 1;
    bool headless = true;
};

class Engine final : public SceneRequests {
public:
    /// The catalogue names every component class and scene rule the engine can load.
    Engine(EngineOptions options, Catalogue catalogue);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine() override;

    const EngineOptions& options() const { return options_; }
    const Project& project() const { return project_; }
    Project& project() { return project_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Settings& settings() { return settings_; }
    Cursor& cursor() { return cursor_; }
    /// What a scene leaves for the next one (the reloaded level hears what ended the last).
    Handover& handover() { return handover_; }
    AudioOutput& audio() { return *audio_; }
    void setAudioOutput(std::unique_ptr<AudioOutput> output);
    Log& log() { return log_; }
    AssetStore& assets() { return assets_; }
    const Catalogue& catalogue() const { return catalogue_; }
    const ComponentRegistry& registry() const { return catalogue_.classes(); }
    /// A loader of this engine's content: its project, assets and catalogue.
    ContentLoader contentLoader() { return ContentLoader({project_, assets_, catalogue_}); }
    /// What a renderer draws of this engine, followed as it changes.
    DrawSources drawSources() {
        return {scene_, screenSize_, cursor_, input_, options_.assetsDir, log_};
    }

    // Scenes
    Scene* scene() const { return scene_.get(); }
    /// Requests a load by name or build index; it takes effect at the end of the frame.
    void loadScene(std::string name) override;
    void loadScene(int buildIndex) override;
    void reloadScene() override;
    /// The scene a load has been requested for this frame, if any.
    const std::optional<std::string>& pendingScene() const { return pendingLoad_; }
    /// Loads a scene at once (start-up, tests). False, with the problems, if it is not valid.
    bool loadSceneNow(const std::string& name, Problems& problems);
    /// Changes made to the objects of a built scene before they join it, so that their creation
    /// hooks see them as if the scene file had said so (a designer's --set). A problem refuses
    /// the load.
    using SceneEdit = std::function<void(SceneObject& top, Problems& problems)>;
    /// Applies `edit` at every load of the scene `name`, its reloads included.
    void setSceneEdit(std::string name, SceneEdit edit);
    /// Installs a scene built in code (tests).
    Scene& setScene(std::unique_ptr<Scene> scene);
    Scene& newEmptyScene(const std::string& name = "Test");
    /// How many scenes have become current since the engine started: a reload counts too.
    int sceneLoads() const { return sceneLoads_; }

    /// The size in pixels of the window (or of the headless image) the game is drawn into.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // The frame
    void frame(float realDelta);
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Set by the presentation layer: pointer dispatch to widgets (step 1) and drawing (step 7).
    std::function<void()> dispatchPointers;
    std::function<void()> draw;
    /// Called after a new scene has become current.
    std::function<void(Scene&)> sceneLoaded;

    static constexpr float kMaxFrameTime = 0.1f;

private:
    void applyPendingLoad();
    std::unique_ptr<Scene> makeScene(const std::string& name);

    EngineOptions options_;
    Catalogue catalogue_;
    Project project_;
    Time time_;
    Random random_;
    Input input_;
    Settings settings_;
    TextTable texts_;
    Cursor cursor_;
    Log log_;
    AssetStore assets_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingLoad_;
    std::string editedScene_;
    SceneEdit sceneEdit_;
    int sceneLoads_ = 0;
    Vec2 screenSize_{1280.0f, 720.0f};
    Handover handover_;
    double accumulator_ = 0.0;
    bool quitRequested_ = false;
};

}  // namespace engine
