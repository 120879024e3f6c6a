#pragma once
// Tiny physics scenes for the engine's physics tests: an engine on the physics fixture project
// and a component that writes every contact it is told into one shared log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "support/TestEngine.h"

namespace physics_kit {

constexpr int kBulletLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kGhostLayer = 10;  // does not touch walls
constexpr int kHighLayer = 20;

/// Logs "<own object>: <what> <other object> (<other body object>)".
class ContactLog final : public engine::Component {
    ENGINE_COMPONENT(ContactLog)
public:
    template <class V>
    void describe(V&) {}

    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }
    static std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(lines());
        return taken;
    }

    void onTriggerEntered(const engine::Contact& c) override { note("trigger entered", c); }
    void onTriggerStays(const engine::Contact& c) override { note("trigger stays", c); }
    void onTriggerExited(const engine::Contact& c) override { note("trigger exited", c); }
    void onCollisionEntered(const engine::Contact& c) override { note("collision entered", c); }
    void onCollisionStays(const engine::Contact& c) override { note("collision stays", c); }

private:
    void note(const char* what, const engine::Contact& c) {
        std::string line = object().name() + ": " + what + " " + c.otherObject->name();
        if (c.otherBody != c.otherObject) line += " (" + c.otherBody->name() + ")";
        ASSERT_EQ(&c.own->object() == &object() || c.own->bodyObject() == &object(), true);
        lines().push_back(std::move(line));
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/physics");
        scene = &game->newEmptyScene();
        ContactLog::lines().clear();
    }

    engine::PhysicsWorld& physics() const { return scene->physics(); }

    /// One frame of exactly one physics tick.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) game->frame(game->time().fixedDelta);
    }

    engine::SceneObject* object(const std::string& name, engine::Vec2 at, int layer = 0,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = scene->createObject(name, parent);
        o->setLayer(layer);
        o->setPosition(at);
        return o;
    }

    /// A static trigger box that logs its contacts.
    engine::SceneObject* zone(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                              int layer = 0) {
        engine::SceneObject* o = object(name, at, layer);
        auto* box = o->addComponent<engine::BoxCollider>();
        box->setSize(size);
        box->setTrigger(true);
        o->addComponent<ContactLog>();
        return o;
    }

    /// A dynamic body with a circle that logs its contacts.
    engine::SceneObject* ball(const std::string& name, engine::Vec2 at, float radius = 1.0f,
                              bool trigger = false, int layer = 0) {
        engine::SceneObject* o = object(name, at, layer);
        o->addComponent<engine::Body>();
        auto* circle = o->addComponent<engine::CircleCollider>();
        circle->setRadius(radius);
        circle->setTrigger(trigger);
        o->addComponent<ContactLog>();
        return o;
    }

    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
};

}  // namespace physics_kit
