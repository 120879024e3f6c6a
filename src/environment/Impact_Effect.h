#pragma once
// Where a bullet stopped: its sound, a spark that flares and fades at once, and an optional mark
// that stays a while and then fades. The object removes itself when both have gone.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace Tarvolin {

class Impact_Effect final : public engine::Component {
    ENGINE_COMPONENT(Impact_Effect)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onFrameTick() override;

    engine::SoundClip sound;
    engine::Ref<engine::SceneObject> spark;
    engine::Ref<engine::SceneObject> mark;
    float sparkSeconds = 0.12f;
    float markSeconds = 8.0f;      // the mark's whole life, its fade included
    float markFadeSeconds = 2.0f;  // at the end of its life

private:
    float age() const;

    float born_ = 0.0f;
};

}  // namespace Tarvolin
