#pragma once
// The moment after the player's death, made readable: the player's death reloads the level at
// once, and the reloaded level opens with a short fade from red and a line saying what killed
// the player ("Killed by East Guard's pistol"), for about a second. It sits on an interface
// object of each level and shows only when the last scene left word of a death.

#include "engine/core/Component.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace Tarvolin {

class Death_Beat final : public engine::Component {
    ENGINE_COMPONENT(Death_Beat)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onFrameTick() override;

    engine::Ref<engine::UiImage> flash;
    engine::Ref<engine::UiText> message;
    float flashSeconds = 0.6f;
    float messageSeconds = 1.0f;  // held, then faded over fadeSeconds
    float fadeSeconds = 0.4f;

private:
    void show(float flashOpacity, float messageOpacity);

    bool running_ = false;
    float startedAt_ = 0.0f;
    float flashAlpha_ = 1.0f;
};

}  // namespace Tarvolin
