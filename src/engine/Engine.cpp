/*
 * Sets up the engine's services and then advances the game one frame at a time. `frame` turns real
 * time into fixed physics ticks, runs the scene's other steps and applies a requested load last,
 * so that a scene is not replaced while its own code runs. `loadScene` and `reloadScene` only
 * record a name, which `applyPendingLoad` later hands to `loadSceneNow`; if the build fails there,
 * the current scene stays. `loadSceneNow` and `setScene` swap at once and so do not belong inside
 * a tick.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// `random_` takes its seed from the member `options_`, which relies on `options_` being declared
// before it.
Engine::Engine(EngineOptions options, Catalogue catalogue)
    : options_(std::move(options)), catalogue_(std::move(catalogue)), random_(options_.seed) {
    log_.setClock(&time_.now);
    audio_ =
        options_.headless ? std::make_unique<RecordingAudio>() : MixerAudio::openOrRecord(log_);
    audio_->setClock(&time_.now);
    assets_.setRoot(options_.assetsDir);
    Problems problems;
    const std::string projectFile =
        (std::filesystem::path(options_.assetsDir) / "project.json").string();
    // A missing project file is no error and leaves the project's defaults. The tick length is
    // copied from the project below, so loading comes first.
    if (std::filesystem::exists(projectFile)) project_.load(projectFile, problems);
    for (const Problem& p : problems.list) log_.error(p.describe());
    time_.fixedDelta = project_.fixedDelta;
    settings_.open(options_.settingsDir.empty() ? Settings::defaultFolder() : options_.settingsDir,
                   &log_);
    input_.setBindings(settings_.bindings());
    audio_->setVolumes(settings_.effectsVolume(), settings_.ambienceVolume());
    texts_.load(
        options_.assetsDir,
        TextTable::choose(options_.assetsDir, settings_.language(), TextTable::systemLocale()),
        &log_);
}

Engine::~Engine() {
    // The scene goes while the services it was given still exist; left to member order,
    // `handover_`, declared after it, would be destroyed before it.
    scene_.reset();
}

void Engine::setAudioOutput(std::unique_ptr<AudioOutput> output) {
    // `output` must not be null, as it is used at once. A new output knows neither the clock nor
    // the volumes, so both are set again.
    audio_ = std::move(output);
    audio_->setClock(&time_.now);
    audio_->setVolumes(settings_.effectsVolume(), settings_.ambienceVolume());
}

void Engine::loadScene(std::string name) {
    pendingLoad_ = std::move(name);
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(project_.scenes.size())) {
        log_.error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = project_.scenes[static_cast<std::size_t>(buildIndex)];
}

void Engine::reloadScene() {
    if (scene_) pendingLoad_ = scene_->source();
}

void Engine::setSceneEdit(std::string name, SceneEdit edit) {
    editedScene_ = std::move(name);
    sceneEdit_ = std::move(edit);
}

bool Engine::loadSceneNow(const std::string& name, Problems& problems) {
    ContentLoader loader = contentLoader();
    std::optional<ContentLoader::SceneBuild> build = loader.buildScene(name, problems);
    if (!build) return false;
    if (sceneEdit_ && name == editedScene_) {
        // Only problems added by the edit refuse the load: if the build left 2 in the list, a
        // count of 2 afterwards goes on.
        const std::size_t before = problems.size();
        sceneEdit_(*build->top, problems);
        if (problems.size() != before) return false;
    }
    // The old scene goes before the new one starts, so that nothing of it reaches the new one.
    scene_.reset();
    scene_ = makeScene(build->name);
    scene_->setSource(name);
    ContentLoader::adopt(*scene_, *build);
    ++sceneLoads_;
    if (sceneLoaded) sceneLoaded(*scene_);
    return true;
}

Scene& Engine::setScene(std::unique_ptr<Scene> scene) {
    scene_.reset();
    scene_ = std::move(scene);
    ++sceneLoads_;
    if (sceneLoaded) sceneLoaded(*scene_);
    return *scene_;
}

Scene& Engine::newEmptyScene(const std::string& name) {
    return setScene(makeScene(name));
}

std::unique_ptr<Scene> Engine::makeScene(const std::string& name) {
    // Passed as a function because the physics world needs a reference to the scene, which does
    // not exist until `Scene` is constructed.
    const auto makePhysics = [this](Scene& scene) {
        return std::make_unique<PhysicsWorld>(scene, project_.touches, log_);
    };
    const SceneServices services{
        time_,      input_, random_, settings_, audio_,   cursor_,     *this,
        handover_,  log_,   assets_, texts_,    project_, screenSize_, catalogue_.classes(),
        makePhysics};
    return std::make_unique<Scene>(services, name, project_.sceneIndex(name).value_or(-1));
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_) return;
    // The request is taken out before loading, so one made while the new scene is being set up is
    // kept for the next frame.
    const std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    Problems problems;
    if (!loadSceneNow(name, problems)) {
        log_.error("scene '" + name + "' was not loaded:");
        for (const Problem& p : problems.list) log_.error("  " + p.describe());
    }
}

void Engine::frame(float realDelta) {
    // A frame time that is not a number (a broken clock) counts as no time at all.
    const float dt = std::isfinite(realDelta) ? std::clamp(realDelta, 0.0f, kMaxFrameTime) : 0.0f;
    // Time is capped: after a stall of 0.5 s only 0.1 s counts, here and in `realTime`, so the
    // game slows down instead of running a long burst of ticks.
    time_.unscaledDelta = dt;
    time_.realTime += dt;
    ++time_.frameCount;

    if (scene_) {
        // 1. Input has been sampled by the backend; widgets see the pointers first.
        if (dispatchPointers) dispatchPointers();

        // 2. Physics ticks from the accumulator.
        accumulator_ += static_cast<double>(dt) * time_.timeScale;
        const double fixed = time_.fixedDelta;
        // With a tick of 0.02 s, a frame of 0.05 s runs two ticks and leaves 0.01 s for the next.
        // The small tolerance lets a sum that rounding left just short of a tick still run it.
        while (scene_ && accumulator_ + 1e-9 >= fixed) {
            accumulator_ -= fixed;
            // Summed in double and then narrowed, since adding small steps to a large float would
            // lose part of each.
            time_.preciseNow += fixed;
            time_.now = static_cast<float>(time_.preciseNow);
            // During physics ticks `deltaTime` is the tick's length, which code such as
            // `turnToward` relies on; the frame ticks below get the scaled frame time.
            time_.deltaTime = time_.fixedDelta;
            ++time_.physicsTickCount;
            scene_->physicsTick();
            scene_->physics().step(time_.fixedDelta);
        }

        // 3. First-frame hooks and frame ticks.
        time_.deltaTime = dt * time_.timeScale;
        scene_->frameTick();

        // 4. and 5. Routines, delayed calls and animators stop while the time scale is 0.
        if (time_.timeScale > 0.0f) {
            scene_->resumeRoutines();
            scene_->animatorStep(dt * time_.timeScale);
        }

        // 6. Late frame ticks. Sounds are heard from where the camera ended, at the set volumes.
        scene_->lateFrameTick();
        followMainCamera(*scene_, *audio_);
        audio_->setVolumes(settings_.effectsVolume(), settings_.ambienceVolume());

        // 7. Drawing, removals, then a requested scene load.
        if (draw) draw();
        scene_->removeDue();
    }
    // These run without a scene too, so a requested load can bring in the first one.
    input_.endFrame();
    applyPendingLoad();
}

}  // namespace engine
