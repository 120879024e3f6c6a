/*
 * Draws the streak of a bullet and spawns one impact where it stops. onStart finds the bullet and
 * its line, each late frame stretches the line behind the bullet, and a contact is acted on only
 * once the Bullet reports itself stopped. The position saved at each physics tick lets impactPoint
 * trace back to the surface that was struck. For flesh, the victim's Hit_Feedback is also told the
 * shooter and weapon.
 */
#include "environment/Bullet_Tracer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/LineRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "environment/Bullet.h"
#include "environment/Shield_Sound.h"
#include "world/soldiers/Hit_Feedback.h"

namespace Tarvolin {

void Bullet_Tracer::describe(engine::Describer& v) {
    v.field("tracerLength", tracerLength);
    v.field("tracerWidth", tracerWidth);
    v.field("tracerColor", tracerColor);
    v.field("silencedAlpha", silencedAlpha);
    v.field("silenced", silenced);
    v.field("wallImpact", wallImpact);
    v.field("fleshImpact", fleshImpact);
    v.field("shieldImpact", shieldImpact);
    v.field("weaponName", weaponName);
    v.state("impacted", impacted_);
}

void Bullet_Tracer::checkFields(std::vector<engine::FieldProblem>& problems) const {
    // The ranges are written as negated conditions so that NaN, which fails every comparison, is
    // refused too.
    if (!(tracerLength >= 0.0f && tracerLength <= 100.0f))
        problems.push_back({"tracerLength", "must be from 0 to 100 units"});
    if (!(tracerWidth >= 0.0f && tracerWidth <= 10.0f))
        problems.push_back({"tracerWidth", "must be from 0 to 10 units"});
    if (!(silencedAlpha > 0.0f && silencedAlpha <= 1.0f))
        problems.push_back({"silencedAlpha",
                            "must be above 0 and at most 1: a silenced shot is fainter, "
                            "never invisible"});
}

void Bullet_Tracer::onStart() {
    bullet_ = object().getComponent<Bullet>();
    line_ = object().getComponent<engine::LineRenderer>();
    // Both points start at the spawn position, so the line has no length until the bullet moves.
    origin_ = lastPosition_ = object().position().xy();
    if (!line_) return;
    engine::Color color = tracerColor;
    // With the default values, 0.9 alpha times 0.4 leaves 0.36.
    if (silenced) color.a *= silencedAlpha;
    line_->setColor(color);
    line_->setWidth(tracerWidth);
    line_->setPositionCount(2);
    line_->setPosition(0, origin_);
    line_->setPosition(1, origin_);
}

void Bullet_Tracer::onPhysicsTick() {
    lastPosition_ = object().position().xy();
}

void Bullet_Tracer::onLateFrameTick() {
    if (!line_) return;
    if (bullet_ && bullet_->stopped()) {
        // The bullet object outlasts its stop for a moment; the streak must not.
        line_->setEnabled(false);
        return;
    }
    const engine::Vec2 head = object().position().xy();
    const float flown = (head - origin_).length();
    // The tail never reaches behind the starting point. With a length of 7, a bullet that has
    // flown 3 units draws 3, and one that has flown 20 draws 7.
    const engine::Vec2 tail = head - flightDirection() * std::min(flown, tracerLength);
    line_->setPosition(0, tail);
    line_->setPosition(1, head);
}

void Bullet_Tracer::onTriggerEntered(const engine::Contact& contact) {
    // A contact the bullet passes through leaves stopped() false and shows nothing. This relies on
    // Bullet handling the same contact first. After one impact, further contacts are ignored.
    if (impacted_ || !bullet_ || !bullet_->stopped() || !contact.otherObject) return;
    impacted_ = true;
    spawnImpact(contact);
}

void Bullet_Tracer::spawnImpact(const engine::Contact& contact) {
    // The wall's impact is the default, and the cases below replace it for flesh and shields.
    const engine::Template* impact = &wallImpact;
    switch (impactKindOf(contact, *bullet_)) {
        case ImpactKind::Flesh:
            impact = &fleshImpact;
            tellWhoHit(contact);
            break;
        case ImpactKind::Shield:
            impact = &shieldImpact;
            break;
        case ImpactKind::Wall:
            break;
    }
    // The impact takes the bullet's rotation, so it is turned along the shot.
    scene().spawn(*impact, engine::Vec3(impactPoint(contact), 0.0f), object().rotation());
}

/// The hit soldier learns who shot it: the shooter's name as the level gives it, and the weapon.
void Bullet_Tracer::tellWhoHit(const engine::Contact& contact) const {
    // The collider may be a child part of the soldier, so the object of its body is preferred as
    // the place to search from.
    const engine::SceneObject* soldier =
        contact.otherBody ? contact.otherBody : contact.otherObject;
    Hit_Feedback* feedback = soldier ? soldier->getComponentInChildren<Hit_Feedback>() : nullptr;
    // A shooter already removed has no name to give, so nothing is reported.
    if (!feedback || !bullet_->parentTransform) return;
    std::string shooter = bullet_->parentTransform->name();
    // Works on a copy of the name: "Guard_Two" is passed on as "Guard Two".
    std::replace(shooter.begin(), shooter.end(), '_', ' ');
    feedback->hitBy(std::move(shooter), weaponName);
}

/// Where the bullet met the collider: on its path since the last physics tick, or, when the path
/// does not cross it (the bullet started inside), where the bullet is now.
engine::Vec2 Bullet_Tracer::impactPoint(const engine::Contact& contact) const {
    const engine::Vec2 now = object().position().xy();
    const engine::Vec2 path = now - lastPosition_;
    const float length = path.length();
    // A path this short has no usable direction, and dividing by its length could divide by zero.
    if (!contact.other || length < 1e-4f) return now;
    // The ray covers only the last step and only the struck collider's layer, so objects on other
    // layers cannot block it. Going from (0, 0) to (4, 0) with a wall face at x = 3, it returns
    // (3, 0).
    const std::optional<engine::RayHit> hit =
        scene().physics().raycast(lastPosition_, path * (1.0f / length), length,
                                  engine::LayerMask::of(contact.other->object().layer()));
    // If another collider on that layer is hit first, the point is not on the struck one and the
    // current position is used.
    return hit && hit->collider == contact.other ? hit->point : now;
}

engine::Vec2 Bullet_Tracer::flightDirection() const {
    if (const auto* body = object().getComponent<engine::Body>()) {
        const engine::Vec2 velocity = body->velocity();
        // Below this speed the direction is unreliable, so the object's own facing, its rotated x
        // axis, is used, as it is without a body.
        if (velocity.length() > 1e-3f) return velocity * (1.0f / velocity.length());
    }
    return engine::rotate({1.0f, 0.0f}, object().rotation());
}

ImpactKind impactKindOf(const engine::Contact& contact, const Bullet& bullet) {
    const auto onTeam = [&](const engine::SceneObject* o) {
        return o && (o->tag() == bullet.RedTeamTag || o->tag() == bullet.BlueTeamTag);
    };
    // Shields are tested first: a shield whose body is a soldier with a team tag would otherwise
    // count as flesh through otherBody.
    if (contact.otherObject && contact.otherObject->getComponent<Shield_Sound>())
        return ImpactKind::Shield;
    // A part of a soldier's body below its team root counts as the soldier.
    if (onTeam(contact.otherObject) || onTeam(contact.otherBody)) return ImpactKind::Flesh;
    return ImpactKind::Wall;
}

}  // namespace Tarvolin
