#pragma once
// A small engine for tests: the fixture content folder, a private settings folder, a fixed seed.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/Catalogue.h"
#include "engine/content/FieldWriter.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace testing_support {

/// The shipped game's assets folder.
inline std::string gameAssets() {
    return std::string(TARVOLIN_TEST_DATA) + "/../../assets";
}

/// The level a settings folder's settings.json stores as reached ("Level"), or -1 without one.
inline int storedLevel(const std::string& settingsDir) {
    std::ifstream in(settingsDir + "/settings.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("ints") || !doc["ints"].is_object()) return -1;
    return doc["ints"].value("Level", -1);
}

inline std::string contentDir() {
    return std::string(TARVOLIN_TEST_DATA) + "/content";
}

/// A fresh, empty folder below the system's temporary folder.
inline std::string freshFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tarvolin-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

/// Every declared field of a component, private ones included, as the dump shows them.
inline nlohmann::json fieldsOf(engine::Component& component) {
    nlohmann::json out;
    engine::FieldWriter writer(out);
    engine::Describer describer(&writer);
    component.describeFields(describer);
    return out;
}

/// The classes the tests of this program load: the engine's (and, outside the engine's own
/// tests, the game's) and Probe.
engine::Catalogue testCatalogue();

inline std::unique_ptr<engine::Engine> makeEngine(const std::string& assets = contentDir(),
                                                  engine::Catalogue catalogue = testCatalogue()) {
    engine::EngineOptions options;
    options.assetsDir = assets;
    options.settingsDir = freshFolder("settings");
    options.seed = 7;
    auto e = std::make_unique<engine::Engine>(options, std::move(catalogue));
    e->log().setEcho(false);
    return e;
}

/// Records the hooks it receives, in order, into a shared journal.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    template <class V>
    void describe(V& v) {
        v.field("label", label);
        v.field("count", count);
        v.field("speed", speed);
        v.field("friend", friendObject);
        v.field("partner", partner);
        v.field("group", group);
        v.field("flag", flag);
        v.field("picture", picture);
        v.field("spawnable", spawnable);
        v.field("mask", mask);
        v.operation("Poke", &Probe::Poke);
        v.routine("Blink", &Probe::Blink);
        v.routine("Count", &Probe::Count);
    }

    std::string label = "probe";
    int count = 0;
    float speed = 1.0f;
    bool flag = false;
    engine::Sprite picture;
    engine::Template spawnable;
    engine::LayerMask mask;
    engine::Ref<engine::SceneObject> friendObject;
    engine::Ref<Probe> partner;
    std::vector<engine::Ref<engine::SceneObject>> group;
    std::string startOnFrameTick;  // a routine the next frame tick starts

    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    void note(const std::string& what) { journal().push_back(label + ":" + what); }

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onPhysicsTick() override { note("physics"); }
    void onFrameTick() override {
        note("frame");
        if (!startOnFrameTick.empty()) start(std::exchange(startOnFrameTick, {}));
    }
    void onLateFrameTick() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onRemove() override { note("remove"); }
    void Poke() {
        note("poke");
        ++count;
    }

    engine::Routine Blink() {
        note("blink0");
        co_await engine::wait(0.5f);
        note("blink1");
        co_await engine::wait(0.5f);
        note("blink2");
    }
    engine::Routine Count() {
        for (;;) {
            ++count;
            co_await engine::nextFrame();
        }
    }
};

}  // namespace testing_support
