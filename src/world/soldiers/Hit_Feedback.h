#pragma once
// What a player sees and hears of a soldier being hit: its sprites flash for a moment, and when
// it dies it cries out (one of the numbered variants of `deathCry`). It sits on the soldier's own
// object beside its controller; the shared soldier mechanics tell it of each hit and the death.

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "world/soldiers/ClipVariety.h"

namespace engine {
class SpriteRenderer;
}

namespace Tarvolin {

class Hit_Feedback final : public engine::Component {
    ENGINE_COMPONENT(Hit_Feedback)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onCreate() override;
    void onFrameTick() override;

    /// The soldier took damage: flash.
    void hit();
    /// The soldier died: cry out, and when it is the one that `reportsDeath`, leave the next
    /// scene word of what killed it (the scene's handover, as its end note).
    void died();
    /// Who last hit the soldier ("East Guard") and with what ("pistol", the text "weapon.pistol"
    /// names it; empty when unknown).
    void hitBy(std::string shooter, std::string weapon) {
        lastShooter = std::move(shooter);
        lastWeapon = std::move(weapon);
    }

    bool flashing() const { return !tinted_.empty(); }

    engine::Color flashColor{1.0f, 0.3f, 0.25f, 1.0f};  // multiplies each piece, opacity too
    float flashSeconds = 0.12f;
    engine::SoundClip deathCry;
    bool reportsDeath = false;
    std::string lastShooter;
    std::string lastWeapon;

private:
    /// "Killed by East Guard's pistol" in the player's language.
    std::string deathNote() const;

    void endFlash();

    struct Tinted {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color color;  // its own colour, given back when the flash ends
    };
    std::vector<Tinted> tinted_;
    std::vector<engine::SpriteRenderer*> found_;  // reused by every flash
    float flashEnds_ = 0.0f;
    ClipVariety cries_;
};

}  // namespace Tarvolin
