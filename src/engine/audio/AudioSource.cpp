/*
 * Ties one voice on the scene's audio output to the component's enabled state. The voice is a
 * pair, its id and the output that issued it: play() sets both and stop() resets both. The id
 * counts only while that output is still the scene's, so both stop() and isPlaying() compare the
 * two before using it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/SoundPlacement.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// voice_ and output_ keep their defaults, so stopping the copy cannot halt the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      channel_(other.channel_),
      spatial_(other.spatial_) {}

void AudioSource::checkFields(std::vector<FieldProblem>& problems) const {
    // Negating the range also catches NaN, which fails both comparisons.
    if (!(volume_ >= 0.0f && volume_ <= 1.0f))
        problems.push_back({"volume", "must be from 0 to 1"});
}

void AudioSource::onEnable() {
    play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onLateFrameTick() {
    if (!spatial_ || voice_ < 0) return;
    AudioOutput& output = scene().audio();
    followMainCamera(scene(), output);
    if (output_ == &output) output_->placeVoice(voice_, object().position().xy());
}

void AudioSource::setClip(SoundClip clip) {
    const bool wasPlaying = isPlaying();
    clip_ = std::move(clip);
    if (wasPlaying) play();
}

void AudioSource::play() {
    stop();
    // Tested after stop(), so a refused play still ends the old voice.
    if (!clip_ || !object().scene() || !isActiveAndEnabled()) return;
    AudioOutput& output = scene().audio();
    // The listener moves first, so the voice is placed against the camera's present position.
    if (spatial_) followMainCamera(scene(), output);
    voice_ = output.startVoice(clip_, loop_, volume_, channel_);
    output_ = &output;
    if (spatial_ && voice_ >= 0) output.placeVoice(voice_, object().position().xy());
}

void AudioSource::stop() {
    // The engine's output may have been replaced since the voice started; the old one is gone.
    if (voice_ >= 0 && object().scene() && output_ == &scene().audio()) output_->stopVoice(voice_);
    voice_ = -1;
    output_ = nullptr;
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && object().scene() && output_ == &scene().audio() &&
           output_->voicePlaying(voice_);
}

void AudioSource::describe(Describer& v) {
    v.field("clip", clip_);
    v.field("loop", loop_);
    v.field("volume", volume_);
    v.field("channel", channel_, {"Effects", "Ambience"});
    v.field("spatial", spatial_);
    v.operation("Play", &AudioSource::play);
    v.operation("Stop", &AudioSource::stop);
}

}  // namespace engine
