/*
 * Keeps one arrow on whatever the level wants next. At the start findGoals pairs targets with the
 * objects that mark their ways out, and that list is not rebuilt later. Each late tick chooses one
 * point from it, remembers that point for readers of pointedAt, sets the arrow's scale, position
 * and rotation, and switches the arrow on or off to match.
 */
#include "interface/Objective_Marker.h"

#include <algorithm>
#include <cmath>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_Icon_Control.h"
#include "engine/content/Settings.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/draw/Camera.h"
#include "engine/ui/UiRect.h"
#include "world/Death_Test.h"
#include "world/Extraction_Zone_Control.h"
#include "world/Mission_Succes.h"

namespace Tarvolin {

namespace {

bool dead(const Enemy_Control& enemy) {
    return enemy.DeathTest || enemy.HP <= 0;
}

/// Seen by the player: its icon control says so (an enemy without one is always shown).
bool seen(const Enemy_Control& enemy) {
    const auto* icon = enemy.object().getComponentInParent<Enemy_Icon_Control>();
    return !icon || !icon->Hide;
}

}  // namespace

void Objective_Marker::describe(engine::Describer& v) {
    v.field("arrow", arrow);
    v.field("edgeMargin", edgeMargin);
    v.field("hover", hover);
    v.field("referenceDepth", referenceDepth);
    v.state("pointing", pointing_);
    v.state("pointedAt", pointedAt_);
}

void Objective_Marker::checkFields(std::vector<engine::FieldProblem>& problems) const {
    // The range is tested as a negated "inside", so a NaN fails it too. The limit of 300 leaves
    // 120 of the 720 reference pixels between the two margins.
    if (!(edgeMargin >= 0.0f && edgeMargin <= 300.0f))
        problems.push_back({"edgeMargin", "must be from 0 to 300 pixels"});
    if (!(hover >= 0.0f && hover <= 100.0f))
        problems.push_back({"hover", "must be from 0 to 100 units"});
    if (!(referenceDepth < 0.0f && referenceDepth >= -100000.0f))
        problems.push_back({"referenceDepth", "must be below 0, down to -100000"});
}

void Objective_Marker::onStart() {
    findGoals();
}

void Objective_Marker::findGoals() {
    goals_.clear();
    // Success zones are listed before extractions, and choosePoint takes the first match, so this
    // order is also the priority.
    for (engine::Component* c : scene().activeOfClasses({Death_Test::classTag()})) {
        auto& test = static_cast<Death_Test&>(*c);
        if (test.EnemyC && test.MS) goals_.push_back({test.EnemyC, &test.MS.get()->object()});
    }
    for (engine::Component* c : scene().activeOfClasses({Extraction_Zone_Control::classTag()})) {
        auto& zone = static_cast<Extraction_Zone_Control&>(*c);
        if (zone.Target) goals_.push_back({zone.Target, &zone.object()});
    }
}

/// The first way out that is open, else the first target alive and in sight.
bool Objective_Marker::choosePoint(engine::Vec2& point) const {
    // Ways out get their own pass first: with target A alive and target B dead, the arrow goes to
    // B's way out even if A stands earlier in the list.
    for (const Goal& goal : goals_) {
        if (goal.target && goal.wayOut && dead(*goal.target)) {
            point = goal.wayOut->position().xy();
            return true;
        }
    }
    for (const Goal& goal : goals_) {
        if (goal.target && !dead(*goal.target) && seen(*goal.target)) {
            point = goal.target->object().position().xy();
            return true;
        }
    }
    return false;
}

void Objective_Marker::onLateFrameTick() {
    engine::SceneObject* marker = arrow.get();
    if (!marker) return;
    engine::Vec2 point;
    pointing_ = choosePoint(point);
    if (pointing_) {
        pointedAt_ = point;
        place(point);
    }
    // Comes after place, so an arrow being switched on is already at its new point.
    if (marker->activeSelf() != pointing_) marker->setActive(pointing_);
}

void Objective_Marker::place(engine::Vec2 point) {
    const engine::Camera* camera = engine::Camera::main(scene());
    engine::SceneObject& marker = *arrow;
    if (!camera) return;
    const float depth = camera->depth();
    // The arrow grows with the camera's distance: with referenceDepth at -64, a depth of -128
    // gives 2 and -32 gives 0.5. checkFields wants the divisor below zero.
    const float size = depth < 0.0f ? depth / referenceDepth : 1.0f;
    marker.setLocalScale(engine::Vec3(size, size, 1.0f));

    const engine::Vec2 screen = camera->viewportSize();
    const float margin =
        edgeMargin * engine::UiRect::scaleFor(screen, scene().settings().interfaceScale());
    const engine::Vec2 low = camera->screenToWorld({margin, margin}).xy();
    const engine::Vec2 high = camera->screenToWorld(screen - engine::Vec2{margin, margin}).xy();
    const engine::Vec2 above = point + engine::Vec2{0.0f, hover * size};
    const bool onScreen =
        above.x >= low.x && above.x <= high.x && above.y >= low.y && above.y <= high.y;
    if (onScreen) {
        marker.setPosition(above);
        marker.setRotation(180.0f);  // the arrow is drawn pointing up
        return;
    }
    const engine::Vec2 held{std::clamp(point.x, low.x, high.x), std::clamp(point.y, low.y, high.y)};
    marker.setPosition(held);
    const engine::Vec2 toward = point - held;
    // atan2 counts from the right while the arrow is drawn pointing up, hence the 90 taken off:
    // straight right gives 0 - 90 = -90, straight up gives 90 - 90 = 0.
    marker.setRotation(std::atan2(toward.y, toward.x) * engine::kRadToDeg - 90.0f);
}

}  // namespace Tarvolin
