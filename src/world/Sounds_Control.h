#pragma once
// The level's ambience on the camera: the outdoor clip while the player is outdoors, the indoor
// clip while the player is in the hub's indoor zone. A change takes two frame ticks: the clip
// that no longer fits stops, and in the next tick the other starts from its beginning.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace Tarvolin {

class Sounds_Control final : public engine::Component {
    ENGINE_COMPONENT(Sounds_Control)
public:
    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;

    engine::SoundClip insideAudioClip;
    engine::SoundClip outsideAudioClip;
    bool Street = false;

private:
    void startClip(const engine::SoundClip& clip);

    engine::Ref<engine::AudioSource> myAudioSours;
    bool Play = false;
};

}  // namespace Tarvolin
