#pragma once
// What a player sees of a shot: a short streak behind every bullet in flight (fainter for a
// silenced weapon, never gone), and where the bullet stops an impact (a mark and a spark on a
// wall, a spark on flesh or on a shield, with the wall's or the flesh's sound; a shield rings by
// itself). It sits on the bullet
// template after `Bullet`, so that at a contact it sees whether the bullet has just stopped. It
// changes nothing of the bullet's flight or damage.

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}

namespace Tarvolin {

class Bullet;

enum class ImpactKind { Wall, Flesh, Shield };

class Bullet_Tracer final : public engine::Component {
    ENGINE_COMPONENT(Bullet_Tracer)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onPhysicsTick() override;
    void onLateFrameTick() override;
    void onTriggerEntered(const engine::Contact& contact) override;

    float tracerLength = 7.0f;
    float tracerWidth = 0.4f;
    engine::Color tracerColor{1.0f, 0.86f, 0.45f, 0.9f};
    float silencedAlpha = 0.4f;  // share of the colour's alpha a silenced shot keeps
    bool silenced = false;       // written by the shooter
    engine::Template wallImpact;
    engine::Template fleshImpact;
    engine::Template shieldImpact;
    std::string weaponName;  // what the killed are told shot them: "rifle" (text "weapon.rifle")

private:
    void spawnImpact(const engine::Contact& contact);
    engine::Vec2 impactPoint(const engine::Contact& contact) const;
    engine::Vec2 flightDirection() const;
    void tellWhoHit(const engine::Contact& contact) const;

    engine::Ref<Bullet> bullet_;
    engine::Ref<engine::LineRenderer> line_;
    engine::Vec2 origin_;
    engine::Vec2 lastPosition_;
    bool impacted_ = false;
};

/// What a bullet that stops at this contact has struck: a shield (which rings by itself), a
/// soldier's flesh, or a wall (or a door, a crate, a table, anything else).
ImpactKind impactKindOf(const engine::Contact& contact, const Bullet& bullet);

}  // namespace Tarvolin
