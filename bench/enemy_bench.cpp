// The enemy soldiers in stress arenas of 50, 200, 500 and 2 000 riflemen from the real template,
// each patrolling a route of two points on a grid, while the player's stand-in in the middle fires
// a rifle shot (a sound circle of radius 60) twice a second: they walk, look, hear, investigate and
// raise the alarm. Half of them check the shooter on the player's layer when they hear it, the
// level-wide query and sight ray of hearing in line of sight.
//
// Prints, per size, the median cost of one frame (its physics tick and frame ticks, routines and
// animators: --dt 0.02 gives one physics tick per frame) and "enemy ratio N=200: X", the frame
// against the same arena with every component of the enemies but their bodies and colliders
// switched off, which leaves the bare physics of the same bodies and colliders. A second ratio,
// "enemy ratio with sight", takes as its base the same bare arena that also runs, for every body
// and every tick, the physics queries a soldier's eyes cannot do without: the search of its view
// circle among its targets' colliders and a sight ray to each target inside it. Rounds alternate
// between the arenas so that a noisy machine affects them alike. Then "enemy cost per head us N=…",
// the frame beyond its bare physics per enemy, and its growth from 200 to 2 000 enemies. The sizes
// may be given instead: enemy_bench 200 2000. For a profiler, "enemy_bench --profile N FRAMES" runs
// only the enemies' arena of N for FRAMES frames ("--profile N FRAMES sight" or "... bare" one of
// the floors instead).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameCatalogue.h"
#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "world/WorldNames.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 0.02f;
constexpr float kSpacing = 30.0f;
constexpr float kRouteLeg = 12.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kFramesPerRound = 100;
constexpr int kRounds = 9;
constexpr int kShotEveryFrames = 25;
constexpr float kPatrolPush = 120.0f;
// The range every soldier's eyes are given at their start.
constexpr float kViewRange = Tarvolin::Enemy_FieldOfView::kForcedViewRange;

enum class ArenaMode { Enemies, BarePhysics, PhysicsWithSight };

class EnemyArena {
public:
    EnemyArena(int count, ArenaMode mode)
        : enemiesOn_(mode == ArenaMode::Enemies),
          sightQueries_(mode == ArenaMode::PhysicsWithSight) {
        const auto folder = std::filesystem::temp_directory_path() / "tarvolin-enemy-bench";
        std::filesystem::create_directories(folder);
        engine::EngineOptions options;
        options.assetsDir = TARVOLIN_ASSETS_DIR;
        options.settingsDir = folder.string();
        game_ = std::make_unique<engine::Engine>(options, app::gameCatalogue());
        game_->log().setEcho(false);
        engine::Scene& scene = game_->newEmptyScene("EnemyArena");
        engine::ContentLoader loader = game_->contentLoader();
        engine::Problems problems;
        scene.spawn(loader.loadTemplate("prefabs/hub.json", problems), {-500, -500, 0}, 0.0f);
        scene.spawn(loader.loadTemplate("prefabs/camera.json", problems), {0, 0, -95}, 0.0f);
        const engine::Template rifleman =
            loader.loadTemplate("prefabs/enemy_rifleman.json", problems);
        if (!problems.empty()) std::fprintf(stderr, "%s\n", problems.describe().c_str());
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const float middle = static_cast<float>(side - 1) * kSpacing * 0.5f;
        addPlayer(scene, {middle + kSpacing * 0.5f, middle + kSpacing * 0.5f});
        for (int i = 0; i < count; ++i) {
            const engine::Vec2 at{static_cast<float>(i % side) * kSpacing,
                                  static_cast<float>(i / side) * kSpacing};
            addEnemy(scene, rifleman, at, i);
        }
    }

    void frame() {
        if (!enemiesOn_)  // the same bodies, pushed as a patrol pushes them
            for (engine::Body* body : bodies_) body->addForce(body->object().up() * kPatrolPush);
        if (sightQueries_) lookAround();
        if (enemiesOn_ && frames_ % kShotEveryFrames == 0) shot_->setEnabled(true);
        if (enemiesOn_ && frames_ % kShotEveryFrames == 5) shot_->setEnabled(false);
        game_->frame(kFrame);
        ++frames_;
    }

private:
    // What an eye cannot do without: the search of its view circle among the colliders of its
    // target's tag, as the soldier's eyes make it, and a sight ray to each target standing in the
    // circle. (A ray to the player from every soldier, near or far, and a search of every collider
    // in the circle, would be work the eyes never do, and flatter the enemies' figure.)
    void lookAround() {
        engine::PhysicsWorld& physics = game_->scene()->physics();
        for (engine::Body* body : bodies_) {
            const engine::Vec2 at = body->object().position().xy();
            const auto standsInside = [&](const engine::Collider& collider) {
                return engine::distance(collider.object().position().xy(), at) <= kViewRange;
            };
            physics.overlapCircle(at, kViewRange, sightMask_, targetTag_, standsInside, seen_);
            for (const engine::Collider* target : seen_) {
                const engine::Vec2 there = target->object().position().xy();
                physics.raycast(at, there - at, engine::distance(there, at) + kViewRange,
                                sightMask_);
            }
        }
    }

    void addPlayer(engine::Scene& scene, engine::Vec2 at) {
        engine::SceneObject* player = scene.createObject("Player");
        player_ = player;
        player->setTag(Tarvolin::Tags::BlueTeam);
        player->setLayer(*game_->project().layerByName("Player"));
        player->setPosition(at);
        player->addComponent<engine::Body>()->setBodyType(engine::BodyType::Kinematic);
        player->addComponent<engine::CircleCollider>()->setRadius(2.6f);
        engine::SceneObject* soldier = scene.createObject(Tarvolin::Parts::SoldierDefault, player);
        soldier->setTag(Tarvolin::Tags::Player);
        engine::SceneObject* circle = scene.createObject(Tarvolin::Parts::SoundWave, soldier);
        circle->setTag(Tarvolin::Tags::SoundWave);
        circle->setLayer(*game_->project().layerByName("SoundWave"));
        shot_ = circle->addComponent<engine::CircleCollider>();
        shot_->setTrigger(true);
        shot_->setRadius(Tarvolin::SoundRadius::MainWeapon);
        shot_->setEnabled(false);
    }

    void addEnemy(engine::Scene& scene, const engine::Template& rifleman, engine::Vec2 at, int i) {
        engine::SceneObject* enemy = scene.spawn(rifleman, {at.x, at.y, 0}, 0.0f);
        auto* route = enemy->getComponent<Tarvolin::Folow_Point_Control>();
        const std::string name = "Route" + std::to_string(i);
        engine::SceneObject* points = scene.createObject(name);
        for (int p = 0; p < 2; ++p) {
            engine::SceneObject* point =
                scene.createObject("Point" + std::to_string(p + 1), points);
            point->setPosition(
                engine::Vec2{at.x + (p == 0 ? 0.0f : kRouteLeg), at.y + kRouteLeg * 0.5f});
            route->PointRouts.emplace_back(point);
        }
        bodies_.push_back(enemy->getComponent<engine::Body>());
        const auto* eyes = enemy->getComponent<Tarvolin::Enemy_FieldOfView>();
        sightMask_ = eyes->TargetLayer;
        targetTag_ = eyes->targetTag;
        if (i % 2 == 1)
            route->TargetCheckLayer =
                engine::LayerMask::of(*game_->project().layerByName("Player"));
        if (enemiesOn_) return;
        // Everything of the soldier but its bodies and colliders is off: its eyes, route, combat,
        // icon, outfit, badges and animator.
        std::vector<engine::Component*> parts;
        enemy->getComponentsInChildren(parts, /*includeInactive=*/true);
        for (engine::Component* part : parts)
            if (!engine::componentAs<engine::Body>(part) &&
                !engine::componentAs<engine::Collider>(part))
                part->setEnabled(false);
    }

    std::unique_ptr<engine::Engine> game_;
    engine::CircleCollider* shot_ = nullptr;
    std::vector<engine::Body*> bodies_;
    std::vector<engine::Collider*> seen_;
    engine::SceneObject* player_ = nullptr;
    engine::LayerMask sightMask_;
    std::string targetTag_;
    bool enemiesOn_;
    bool sightQueries_;
    long frames_ = 0;
};

double secondsPerFrame(EnemyArena& arena) {
    std::vector<double> samples;
    for (int f = 0; f < kFramesPerRound; ++f) {
        const auto start = Clock::now();
        arena.frame();
        samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--profile") {
        const std::string arena = argc == 5 ? argv[4] : "enemies";
        const ArenaMode mode = arena == "sight"  ? ArenaMode::PhysicsWithSight
                               : arena == "bare" ? ArenaMode::BarePhysics
                                                 : ArenaMode::Enemies;
        EnemyArena enemies(std::clamp(std::atoi(argv[2]), 1, 20000), mode);
        const int frames = std::clamp(std::atoi(argv[3]), 1, 1000000);
        for (int i = 0; i < frames; ++i) enemies.frame();
        return 0;
    }
    // The sizes may be given on the command line (for a profile of one size).
    std::vector<int> counts{50, 200, 500, 2000};
    if (argc > 1) counts.clear();
    for (int i = 1; i < argc; ++i) counts.push_back(std::clamp(std::atoi(argv[i]), 1, 20000));
    double perHeadAt200 = 0.0;
    for (const int count : counts) {
        EnemyArena enemies(count, ArenaMode::Enemies);
        EnemyArena bare(count, ArenaMode::BarePhysics);
        EnemyArena sight(count, ArenaMode::PhysicsWithSight);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            enemies.frame();
            bare.frame();
            sight.frame();
        }
        std::vector<double> enemyTimes, bareTimes, sightTimes, ratios, sightRatios;
        for (int round = 0; round < kRounds; ++round) {
            const double a = secondsPerFrame(enemies);
            const double b = secondsPerFrame(bare);
            const double c = secondsPerFrame(sight);
            enemyTimes.push_back(a);
            bareTimes.push_back(b);
            sightTimes.push_back(c);
            ratios.push_back(a / b);
            sightRatios.push_back(a / c);
        }
        std::printf("enemy frame ms N=%d: %.3f\n", count, median(enemyTimes) * 1e3);
        std::printf("bare physics frame ms N=%d: %.3f\n", count, median(bareTimes) * 1e3);
        std::printf("physics with sight frame ms N=%d: %.3f\n", count, median(sightTimes) * 1e3);
        std::printf("enemy ratio N=%d: %.2f\n", count, median(ratios));
        std::printf("enemy ratio with sight N=%d: %.2f\n", count, median(sightRatios));
        // What the enemies' own components and animators cost per head beyond their physics.
        const double perHead = (median(enemyTimes) - median(bareTimes)) / count * 1e6;
        std::printf("enemy cost per head us N=%d: %.2f\n", count, perHead);
        if (count == 200) perHeadAt200 = perHead;
        if (count == 2000 && perHeadAt200 > 0.0)
            std::printf("enemy cost per head ratio N=2000/N=200: %.2f\n", perHead / perHeadAt200);
    }
    return 0;
}
