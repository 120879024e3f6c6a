#pragma once
// The level's ambience on the camera: the outdoor clip while the player is outdoors, the indoor
// clip while the player is in the hub's indoor zone. A change takes two frame ticks: the clip
// that no longer fits stops, and in the next tick the other starts from its beginning.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Tarvolin {

class Sounds_Control final : public engine::Component {
    ENGINE_COMPONENT(Sounds_Control)
public:
    template <class V>
    void describe(V& v) {
        v.field("insideAudioClip", insideAudioClip);
        v.field("outsideAudioClip", outsideAudioClip);
        v.state("myAudioSours", myAudioSours);
        v.field("Street", Street);
        v.state("Play", Play);
    }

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
