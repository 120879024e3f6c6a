/*
 * Draws a diagnostic view over the game each late frame from pooled line and text objects. The use
 * counters go back to zero, every shape takes the next pooled object or creates one when the pool
 * is used up, and hideUnused then switches off what was not taken. Sound circles are watched even
 * while the view is off, so their open state stays current. found_ and points_ are scratch buffers
 * shared by the methods, so filling one discards what an earlier step left there.
 */
#include "interface/Tactical_Overlay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "enemy/EnemyAwareness.h"
#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/draw/Camera.h"
#include "engine/draw/LineRenderer.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

constexpr int kOverlayOrder = 200;  // over everything in the world
constexpr int kCircleSegments = 48;
constexpr float kPointMark = 0.8f;

constexpr engine::Color kPlayerNoise{0.3f, 0.9f, 1.0f, 0.9f};
constexpr engine::Color kEnemyNoise{1.0f, 0.6f, 0.2f, 0.9f};
constexpr engine::Color kGrenadeNoise{1.0f, 0.95f, 0.3f, 0.9f};
constexpr engine::Color kViewRange{1.0f, 1.0f, 1.0f, 0.25f};
constexpr engine::Color kSightClear{0.35f, 1.0f, 0.35f, 0.9f};
constexpr engine::Color kSightBlocked{0.6f, 0.6f, 0.6f, 0.6f};
constexpr engine::Color kRoute{0.55f, 0.75f, 1.0f, 0.7f};
constexpr engine::Color kWallPass{0.85f, 0.45f, 1.0f, 0.9f};

// The switch has no default, which lets compilers warn when a new Awareness value lacks a colour;
// the return after it covers values outside the enumeration.
engine::Color stateColor(Awareness awareness) {
    switch (awareness) {
        case Awareness::Calm:
            return {0.6f, 1.0f, 0.6f, 1.0f};
        case Awareness::Searching:
            return {1.0f, 0.85f, 0.3f, 1.0f};
        case Awareness::Engaging:
            return {1.0f, 0.35f, 0.3f, 1.0f};
        case Awareness::Dead:
            return {0.7f, 0.7f, 0.7f, 1.0f};
    }
    return {};
}

/// Whose noise a sound circle is: the player's side, a grenade's, or an enemy's.
engine::Color noiseColor(const engine::SceneObject& circle) {
    // The grenade tag is looked for on the direct parent, the player's team one level higher.
    // Grenade is tested first, so a grenade below a blue-team object keeps its own colour. A
    // circle matching neither, even one without a parent, counts as an enemy's.
    const engine::SceneObject* parent = circle.parent();
    if (parent && parent->compareTag(Tags::Grenade)) return kGrenadeNoise;
    const engine::SceneObject* outer = parent ? parent->parent() : nullptr;
    if (outer && outer->compareTag(Tags::BlueTeam)) return kPlayerNoise;
    return kEnemyNoise;
}

engine::Color faded(engine::Color c, float share) {
    c.a *= std::clamp(share, 0.0f, 1.0f);
    return c;
}

}  // namespace

void Tactical_Overlay::describe(engine::Describer& v) {
    v.field("shown", shown);
    v.field("lineWidth", lineWidth);
    v.field("ringSeconds", ringSeconds);
}

void Tactical_Overlay::onLateFrameTick() {
    if (scene().input().keyDown(engine::Key::F3)) shown = !shown;
    // Must precede any drawing: the counters are also the index of the next free pool entry.
    linesUsed_ = labelsUsed_ = 0;
    // Runs whether or not the view is shown, so switching it on also shows rings opened just
    // before.
    noticeOpenedCircles();
    if (shown) {
        drawRings();
        const engine::SceneObject* player = scene().findWithTag(Tags::BlueTeam);
        // Cleared once for two look-ups that add to the same list, so living and dead enemies are
        // drawn by one loop. Nothing called from that loop may refill found_.
        found_.clear();
        scene().findAllWithTag(Tags::RedTeam, found_);
        scene().findAllWithTag(Tags::Death, found_);
        for (const engine::SceneObject* enemy : found_)
            if (const auto* follower = enemy->getComponent<Folow_Point_Control>())
                drawEnemy(*follower, player);
        drawWallPasses();
    }
    // Also runs while the view is off; both counters are then zero, so every pooled object is
    // hidden.
    hideUnused();
}

// ---------------------------------------------------------------------------------------------
// What is drawn

/// Sound circles are open for a tenth of a second; each opening is kept as a ring for a while.
void Tactical_Overlay::noticeOpenedCircles() {
    found_.clear();
    scene().findAllWithTag(Tags::SoundWave, found_);
    const float now = scene().time().now;
    for (engine::SceneObject* object : found_) {
        auto* circle = object->getComponent<engine::CircleCollider>();
        if (!circle) continue;
        auto known = std::find_if(listened_.begin(), listened_.end(),
                                  [&](const Listened& l) { return l.circle.get() == circle; });
        // A circle seen for the first time is entered as closed, so one that is already open still
        // gives a ring. The iterator is taken again from insert because growing the vector
        // invalidates the old one.
        if (known == listened_.end()) known = listened_.insert(listened_.end(), {circle, false});
        const bool open = circle->isActiveAndEnabled();
        // Only the change from closed to open adds a ring; a circle that stays open for several
        // frames adds one. The ring copies position, radius and colour, so it does not depend on
        // the circle afterwards.
        if (open && !known->open)
            rings_.push_back({object->position().xy(), circle->radius(), now, noiseColor(*object)});
        known->open = open;
    }
    // Drops entries whose collider is gone, so the list does not grow with every circle that ever
    // existed.
    std::erase_if(listened_, [](const Listened& l) { return !l.circle; });
    std::erase_if(rings_, [&](const Ring& r) { return now - r.openedAt > ringSeconds; });
}

void Tactical_Overlay::drawRings() {
    const float now = scene().time().now;
    for (const Ring& ring : rings_) {
        const float age = (now - ring.openedAt) / ringSeconds;
        // Starts at half the radius and is full after an eighth of the ring's life: 0.5 + 0.125 *
        // 4 = 1, which is 0.1 seconds at the default 0.8.
        const float growing = std::min(1.0f, 0.5f + age * 4.0f);  // opens out, then holds
        circle(ring.centre, ring.radius * growing, faded(ring.color, 1.0f - age), lineWidth * 1.5f);
    }
}

// Draws one enemy's word, route, view range and sight line, stopping early where a part does not
// apply. The route line is drawn before the marks because segment and circle overwrite points_.
void Tactical_Overlay::drawEnemy(const Folow_Point_Control& enemy,
                                 const engine::SceneObject* player) {
    const engine::SceneObject& root = enemy.object();
    const engine::Vec2 at = root.position().xy();
    const Awareness awareness = awarenessOf(enemy);
    const char* word = awarenessName(awareness);
    // An alarm replaces the word but not the colour, which still tells the awareness. A dead enemy
    // keeps its own word even if its alarm flag is set.
    label(at + engine::Vec2(0.0f, -5.0f),
          enemy.Alarm && awareness != Awareness::Dead ? "alarm" : word, stateColor(awareness));
    if (awareness == Awareness::Dead) return;

    points_.clear();
    // Empty route entries are skipped, so the line joins the neighbours on either side of a gap.
    for (const engine::Ref<engine::SceneObject>& point : enemy.PointRouts)
        if (point) points_.push_back(point->position().xy());
    if (points_.size() > 1) polyline(points_, kRoute, lineWidth);
    for (const engine::Ref<engine::SceneObject>& point : enemy.PointRouts) {
        if (!point) continue;
        const engine::Vec2 p = point->position().xy();
        // The two half-diagonals of the cross that marks a point, 1.6 units wide and high.
        const engine::Vec2 d{kPointMark, kPointMark}, e{kPointMark, -kPointMark};
        segment(p - d, p + d, kRoute, lineWidth);
        segment(p - e, p + e, kRoute, lineWidth);
    }

    const auto* vision = root.getComponent<Enemy_FieldOfView>();
    if (!vision) return;
    circle(at, vision->viewRange, kViewRange, lineWidth * 0.6f);
    if (!player) return;
    const engine::Vec2 target = player->position().xy();
    const engine::Vec2 toward = target - at;
    const float distance = toward.length();
    // Beyond the view range there is no sight line. The lower limit keeps the division below from
    // blowing up when the player stands on the enemy.
    if (distance > vision->viewRange || distance < 1e-3f) return;
    // The direction is normalised by hand and the ray has no length limit, as the range has
    // already been checked.
    const std::optional<engine::RayHit> hit = scene().physics().raycast(
        at, toward * (1.0f / distance), engine::PhysicsWorld::kUnbounded, vision->TargetLayer);
    const bool clear = hit && hit->collider->object().compareTag(vision->targetTag);
    // A clear ray ends at the player and a blocked one at the obstacle. If the ray hits nothing
    // the line still runs to the player, but in the blocked colour.
    segment(at,
            clear ? target
            : hit ? hit->point
                  : target,
            clear ? kSightClear : kSightBlocked, lineWidth);
}

void Tactical_Overlay::drawWallPasses() {
    found_.clear();
    scene().findAllWithTag(Tags::WallPass, found_);
    for (const engine::SceneObject* pass : found_) {
        const engine::Vec2 p = pass->position().xy();
        const float r = kPointMark * 1.5f;
        // A diamond reaching 0.8 * 1.5 = 1.2 units from its centre; the first corner is repeated
        // to close it.
        points_.assign({p + engine::Vec2(0, r), p + engine::Vec2(r, 0), p + engine::Vec2(0, -r),
                        p + engine::Vec2(-r, 0), p + engine::Vec2(0, r)});
        polyline(points_, kWallPass, lineWidth);
    }
}

// ---------------------------------------------------------------------------------------------
// Pooled lines and labels

void Tactical_Overlay::polyline(const std::vector<engine::Vec2>& points, engine::Color color,
                                float width) {
    // The pool grows only when every line in it is already taken this frame, so its size settles
    // at the busiest frame's need. New holders are children of the overlay's object.
    if (linesUsed_ == static_cast<int>(lines_.size())) {
        engine::SceneObject* holder = scene().createObject("Overlay_Line", &object());
        auto* line = holder->addComponent<engine::LineRenderer>();
        line->setSortingOrder(kOverlayOrder);
        lines_.emplace_back(line);
    }
    engine::LineRenderer& line = *lines_[linesUsed_++];
    // hideUnused may have switched this line off earlier, and it may last have drawn another
    // shape, so enabling, colour, width and points are all set each time.
    line.setEnabled(true);
    line.setColor(color);
    line.setWidth(width);
    line.setPositionCount(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        line.setPosition(static_cast<int>(i), points[i]);
}

void Tactical_Overlay::circle(engine::Vec2 centre, float radius, engine::Color color, float width) {
    points_.clear();
    // Runs to 48 inclusive: 49 points in steps of 7.5 degrees, the last falling on the first to
    // close the circle.
    for (int i = 0; i <= kCircleSegments; ++i) {
        const float a = 360.0f * engine::kDegToRad * static_cast<float>(i) / kCircleSegments;
        points_.push_back(centre + engine::Vec2(std::cos(a), std::sin(a)) * radius);
    }
    polyline(points_, color, width);
}

void Tactical_Overlay::segment(engine::Vec2 a, engine::Vec2 b, engine::Color color, float width) {
    points_.assign({a, b});
    polyline(points_, color, width);
}

// Without a main camera there is no screen position, so no label is taken from the pool or
// counted.
void Tactical_Overlay::label(engine::Vec2 world, const char* text, engine::Color color) {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return;
    if (labelsUsed_ == static_cast<int>(labels_.size())) {
        engine::SceneObject* holder = scene().createObject("Overlay_Label", &object());
        auto* rect = holder->addComponent<engine::UiRect>();
        rect->setAnchor(engine::UiAnchor::BottomLeft);
        rect->setSize({140.0f, 24.0f});
        auto* words = holder->addComponent<engine::UiText>();
        words->setFontSize(18);
        words->setAlignment(engine::TextAlignment::Center);
        labels_.emplace_back(words);
    }
    engine::UiText& words = *labels_[labelsUsed_++];
    words.setEnabled(true);
    words.setText(text);
    words.setColor(color);
    // Converted from world to screen on every call, so the word follows its enemy as the camera
    // moves while its font size stays fixed.
    words.object().setPosition(camera->worldToScreen(engine::Vec3(world, 0.0f)));
}

void Tactical_Overlay::hideUnused() {
    for (std::size_t i = static_cast<std::size_t>(linesUsed_); i < lines_.size(); ++i)
        if (lines_[i]) lines_[i]->setEnabled(false);
    for (std::size_t i = static_cast<std::size_t>(labelsUsed_); i < labels_.size(); ++i)
        if (labels_[i]) labels_[i]->setEnabled(false);
}

}  // namespace Tarvolin
