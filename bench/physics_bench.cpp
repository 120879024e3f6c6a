// One physics tick of N soldier-like bodies through the engine's physics layer against a bare
// Box2D world holding the same bodies and fixtures and making the same queries. Each soldier is a
// body with drag carrying a circle, and a child object with a box; every tick it is pushed, looks
// around with a view-circle query and casts one unbounded ray at what it found.
//
// Prints, per size, the cost of a tick in each and "physics ratio N=200: 1.12" (ours over bare),
// the median over alternating rounds so that a noisy machine affects both sides alike.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Engine.h"
#include "engine/EngineCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kTick = 0.02f;
// Turns engine units into Box2D metres. BareArena applies it to each length and force it hands to
// Box2D.
constexpr float kScale = engine::PhysicsWorld::kMetresPerUnit;
constexpr float kSpacing = 14.0f;
// Three times the spacing, so at the start a soldier's circle reaches the centres of neighbours
// three cells away along a row.
constexpr float kViewRange = 42.0f;
constexpr float kPush = 120.0f;
constexpr float kMass = 8.0f;
constexpr float kDrag = 1.0f;
constexpr int kWarmUpTicks = 30;
constexpr int kTicksPerRound = 150;
// An odd number, so that median() returns the true middle value.
constexpr int kRounds = 7;

// Side of the smallest square grid that holds `count`: 50 gives 8, 200 gives 15, 500 gives 23.
int gridSide(int count) {
    return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
}

// With 50 soldiers, number 11 is in column 3 of row 1, at (42, 14).
engine::Vec2 startOf(int i, int count) {
    const int side = gridSide(count);
    return {static_cast<float>(i % side) * kSpacing, static_cast<float>(i / side) * kSpacing};
}

// Depends on nothing but the index and the tick, so both arenas push alike as long as their tick
// counts agree. The strength stays kPush while the direction turns 0.03 radians a tick, a full
// circle in about 209 ticks.
engine::Vec2 pushOf(int i, long tick) {
    const float angle = static_cast<float>(i) * 0.7f + static_cast<float>(tick) * 0.03f;
    return {std::cos(angle) * kPush, std::sin(angle) * kPush};
}

float arenaSize(int count) {
    return static_cast<float>(gridSide(count)) * kSpacing;
}

// ---------------------------------------------------------------------------------------------
// Through the engine

class Walker final : public engine::Component {
    ENGINE_COMPONENT(Walker)
public:
    template <class V>
    void describe(V&) {}

    int index = 0;
    // Points at the tick_ of the EngineArena, so that arena must stay where it is while its
    // walkers run.
    long* tick = nullptr;
    engine::Body* body = nullptr;
    // Kept between ticks so that the query can be handed the same vector again.
    std::vector<engine::Collider*> seen;
    int hits = 0;

    // Push, circle query, then one ray: the steps BareArena::tick and look make by hand. A change
    // to the work here needs the same change there, or the ratio compares different things.
    void onPhysicsTick() override {
        body->addForce(pushOf(index, *tick));
        const engine::Vec2 here = object().position().xy();
        engine::PhysicsWorld& physics = scene().physics();
        physics.overlapCircle(here, kViewRange, engine::LayerMask::all(), seen);
        for (engine::Collider* c : seen) {
            if (&c->object() == &object()) continue;
            const engine::Vec2 there = c->object().position().xy();
            if (physics.raycast(here, there - here, engine::PhysicsWorld::kUnbounded,
                                engine::LayerMask::all()))
                ++hits;
            // The first collider on another object ends the loop, so a tick casts at most one ray
            // however many were found.
            break;
        }
    }
};

class EngineArena {
public:
    explicit EngineArena(int count) {
        const auto folder = std::filesystem::temp_directory_path() / "tarvolin-physics-bench";
        // The folder is made before the engine is given its path. It serves as the assets folder
        // too, since the arena is built in code and loads no asset.
        std::filesystem::create_directories(folder);
        engine::EngineOptions options;
        options.assetsDir = folder.string();
        options.settingsDir = folder.string();
        game_ = std::make_unique<engine::Engine>(options, engine::engineCatalogue());
        game_->log().setEcho(false);
        engine::Scene& scene = game_->newEmptyScene("Arena");
        addWalls(scene, arenaSize(count));
        for (int i = 0; i < count; ++i) addSoldier(scene, i, count);
    }

    void tick() {
        game_->frame(kTick);
        // Counted after the frame, so the walkers' first push uses tick 0, as in BareArena.
        ++tick_;
    }

private:
    // The walls stand 10 units outside the grid and overlap at the corners. For a size of 112 they
    // are centred at -10 and 122 and run from -20 to 132, so no corner is open.
    static void addWalls(engine::Scene& scene, float size) {
        const engine::Vec2 centres[] = {
            {size / 2, -10}, {size / 2, size + 10}, {-10, size / 2}, {size + 10, size / 2}};
        const engine::Vec2 sizes[] = {
            {size + 40, 4}, {size + 40, 4}, {4, size + 40}, {4, size + 40}};
        for (int w = 0; w < 4; ++w) {
            engine::SceneObject* wall = scene.createObject("wall");
            wall->setPosition(centres[w]);
            wall->addComponent<engine::BoxCollider>()->setSize(sizes[w]);
        }
    }

    void addSoldier(engine::Scene& scene, int i, int count) {
        engine::SceneObject* root = scene.createObject("enemy");
        root->setPosition(startOf(i, count));
        auto* body = root->addComponent<engine::Body>();
        body->setMass(kMass);
        body->setLinearDrag(kDrag);
        body->setFixedRotation(true);
        root->addComponent<engine::CircleCollider>()->setRadius(3.0f);
        engine::SceneObject* soldier = scene.createObject("soldier", root);
        // This offset and the box size below correspond to the second fixture in
        // BareArena::addSoldier.
        soldier->setLocalPosition({0, 1, 0});
        soldier->addComponent<engine::BoxCollider>()->setSize({2, 4});
        auto* walker = root->addComponent<Walker>();
        // These fields must be set before the first frame, because onPhysicsTick uses both
        // pointers without a check.
        walker->index = i;
        walker->tick = &tick_;
        walker->body = body;
    }

    std::unique_ptr<engine::Engine> game_;
    long tick_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Bare Box2D

struct ClosestRay final : b2RayCastCallback {
    b2Fixture* best = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        best = f;
        // Returning the fraction cuts the ray off at this hit, so a later report can only be
        // nearer and the last one kept is the closest.
        return fraction;
    }
};

// Narrows a box query down to a circle: QueryAABB reports fixtures whose bounding boxes overlap,
// and the exact test here drops those the circle misses. Both pointers are borrowed and must be
// set before the query.
struct CircleOverlap final : b2QueryCallback {
    const b2Shape* probe = nullptr;
    std::vector<b2Fixture*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (b2TestOverlap(probe, 0, f->GetShape(), 0, b2Transform(b2Vec2_zero, b2Rot(0.0f)),
                          f->GetBody()->GetTransform()))
            out->push_back(f);
        // True asks for further fixtures; false would end the query at the first.
        return true;
    }
};

class BareArena {
public:
    // Box2D rays need an end point. One and a half times the side is longer than the grid's
    // diagonal of about 1.41 sides: 168 against 158 units for 50 soldiers.
    explicit BareArena(int count) : world_(b2Vec2(0.0f, 0.0f)), reach_(arenaSize(count) * 1.5f) {
        // Resting bodies would otherwise fall asleep and drop out of the step's cost.
        world_.SetAllowSleeping(false);
        addWalls(arenaSize(count));
        for (int i = 0; i < count; ++i) addSoldier(i, count);
    }

    void tick() {
        // All pushes and looks come before the single Step, so every soldier sees the positions
        // left by the previous tick. The place in bodies_ is the soldier's index in pushOf.
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            b2Body* body = bodies_[i];
            const engine::Vec2 push = pushOf(static_cast<int>(i), tick_);
            body->ApplyForceToCenter(b2Vec2(push.x * kScale, push.y * kScale), true);
            look(*body);
        }
        world_.Step(kTick, 8, 3);
        ++tick_;
    }

private:
    void look(b2Body& body) {
        b2CircleShape probe;
        probe.m_p = body.GetPosition();
        probe.m_radius = kViewRange * kScale;
        // Clearing keeps the vector's capacity, so later ticks seldom need to allocate.
        seen_.clear();
        CircleOverlap overlap;
        overlap.probe = &probe;
        overlap.out = &seen_;
        b2AABB box;
        // The square that encloses the view circle, in metres and world coordinates.
        box.lowerBound = probe.m_p - b2Vec2(probe.m_radius, probe.m_radius);
        box.upperBound = probe.m_p + b2Vec2(probe.m_radius, probe.m_radius);
        world_.QueryAABB(&overlap, box);
        for (b2Fixture* f : seen_) {
            if (f->GetBody() == &body) continue;
            b2Vec2 direction = f->GetBody()->GetPosition() - body.GetPosition();
            // Brought to length 1, so that the factor below alone sets the length of the ray.
            direction.Normalize();
            ClosestRay ray;
            // Box2D reports no hit for a shape that contains the start of the ray, so the
            // soldier's own circle and box, both around this point, don't stop it.
            world_.RayCast(&ray, body.GetPosition(),
                           body.GetPosition() + reach_ * kScale * direction);
            if (ray.best) ++hits_;
            break;
        }
    }

    void addWalls(float size) {
        const engine::Vec2 centres[] = {
            {size / 2, -10}, {size / 2, size + 10}, {-10, size / 2}, {size + 10, size / 2}};
        const engine::Vec2 sizes[] = {
            {size + 40, 4}, {size + 40, 4}, {4, size + 40}, {4, size + 40}};
        for (int w = 0; w < 4; ++w) {
            b2BodyDef def;
            def.position = b2Vec2(centres[w].x * kScale, centres[w].y * kScale);
            b2PolygonShape shape;
            // SetAsBox takes half the width and height, hence the division by 2.
            shape.SetAsBox(sizes[w].x * kScale / 2, sizes[w].y * kScale / 2);
            world_.CreateBody(&def)->CreateFixture(&shape, 1.0f);
        }
    }

    void addSoldier(int i, int count) {
        const engine::Vec2 at = startOf(i, count);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = b2Vec2(at.x * kScale, at.y * kScale);
        def.linearDamping = kDrag;
        def.angularDamping = 0.05f;
        def.fixedRotation = true;
        b2Body* body = world_.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 3.0f * kScale;
        body->CreateFixture(&circle, 1.0f);
        b2PolygonShape box;
        // Half sizes again: 1 by 2 gives the 2 by 4 box, centred one unit above the body.
        box.SetAsBox(1.0f * kScale, 2.0f * kScale, b2Vec2(0.0f, 1.0f * kScale), 0.0f);
        body->CreateFixture(&box, 1.0f);
        b2MassData mass;
        body->GetMassData(&mass);
        // The inertia is scaled by the same factor as the mass, so the old mass must be read
        // before the next line replaces it. A computed mass of 4 would double both.
        mass.I *= kMass / mass.mass;
        mass.mass = kMass;
        // Done after both fixtures are attached, because adding a fixture with density makes Box2D
        // compute the mass afresh.
        body->SetMassData(&mass);
        bodies_.push_back(body);
    }

    b2World world_;
    float reach_;
    std::vector<b2Body*> bodies_;
    std::vector<b2Fixture*> seen_;
    long tick_ = 0;
    int hits_ = 0;
};

// Times the whole round with one pair of clock reads and returns the mean, so reading the clock
// hardly weighs on a tick.
template <class Arena>
double secondsPerTick(Arena& arena) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kTicksPerRound; ++i) arena.tick();
    return std::chrono::duration<double>(Clock::now() - start).count() / kTicksPerRound;
}

// Works on a copy, so the caller's list keeps its order. The list must not be empty; seven values
// give the one at index 3 after sorting.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    for (const int count : {50, 200, 500}) {
        EngineArena ours(count);
        BareArena bare(count);
        // Both arenas run the same number of ticks here and in each round, which keeps their
        // pushes in step: round r starts at tick 30 + 150 * r on both sides.
        for (int i = 0; i < kWarmUpTicks; ++i) {
            ours.tick();
            bare.tick();
        }
        std::vector<double> ratios;
        std::vector<double> ourTimes;
        std::vector<double> bareTimes;
        for (int round = 0; round < kRounds; ++round) {
            const double a = secondsPerTick(ours);
            const double b = secondsPerTick(bare);
            ourTimes.push_back(a);
            bareTimes.push_back(b);
            // Each ratio comes from two runs made one after the other. The result is the median of
            // these ratios, not the ratio of the two medians printed above it.
            ratios.push_back(a / b);
        }
        std::printf("physics tick N=%d: ours %.1f us, bare Box2D %.1f us\n", count,
                    median(ourTimes) * 1e6, median(bareTimes) * 1e6);
        std::printf("physics ratio N=%d: %.2f\n", count, median(ratios));
    }
    return 0;
}
