#pragma once
// Plays one clip for its object: from the start whenever it is enabled, stopped when disabled.
// A looping source (ambience, a siren) plays until stopped. A spatial source is attenuated and
// panned by its object's distance from the listener (see SoundPlacement.h), updated every frame.
// "Play" and "Stop" can be called by name (buttons, animation events).

#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    void describe(Describer& v);

    AudioSource() = default;
    /// A copy shares the settings, not the playing voice.
    AudioSource(const AudioSource& other);

    void checkFields(std::vector<FieldProblem>& problems) const override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrameTick() override;

    const SoundClip& clip() const { return clip_; }
    /// Swaps the clip. A source that is playing restarts at once with the new clip from its start;
    /// one that is not keeps quiet until it is played or enabled.
    void setClip(SoundClip clip);
    /// Plays the clip from its start, restarting it if it plays already. A disabled source, or one
    /// on an inactive object, stays silent.
    void play();
    void stop();
    bool isPlaying() const;

    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }
    SoundChannel channel() const { return channel_; }
    void setChannel(SoundChannel channel) { channel_ = channel; }
    bool spatial() const { return spatial_; }
    void setSpatial(bool spatial) { spatial_ = spatial; }

private:
    SoundClip clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    SoundChannel channel_ = SoundChannel::Effects;
    bool spatial_ = false;

    AudioOutput* output_ = nullptr;  // the output the voice plays on
    int voice_ = -1;
};

}  // namespace engine
