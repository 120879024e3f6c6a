#pragma once
// Where sounds go: a mixer on a sound device, or a recording for headless runs and tests.

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

enum class SoundChannel { Effects, Ambience };

struct PlayedSound {
    std::string clip;  // path under assets/
    Vec2 position;
    float time;
    bool positional;
    SoundChannel channel;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Plays a clip once. Positional sounds are attenuated and panned by `listener` distance.
    virtual void playOneShot(const SoundClip& clip, Vec2 position, bool positional, float volume,
                             SoundChannel channel) = 0;
    /// Starts a voice for an audio source; returns a voice id (or -1).
    virtual int startVoice(const SoundClip& clip, bool loop, float volume,
                           SoundChannel channel) = 0;
    virtual void stopVoice(int voice) = 0;
    virtual bool voicePlaying(int voice) const = 0;
    /// Moves a positional voice; voices are not positional until placed.
    virtual void placeVoice(int voice, Vec2 position) {}
    virtual void setListener(Vec2 position) { listener_ = position; }
    virtual void setVolumes(float effects, float ambience) {
        effectsVolume_ = effects;
        ambienceVolume_ = ambience;
    }
    float effectsVolume() const { return effectsVolume_; }
    float ambienceVolume() const { return ambienceVolume_; }
    Vec2 listener() const { return listener_; }

    /// Every sound started, for the dump and for tests.
    const std::vector<PlayedSound>& played() const { return played_; }
    void setClock(const float* now) { now_ = now; }

protected:
    void record(const SoundClip& clip, Vec2 position, bool positional, SoundChannel channel) {
        // A long session in the window keeps the most recent plays, not all of them.
        if (played_.size() >= kMaxRecorded)
            played_.erase(played_.begin(), played_.begin() + kMaxRecorded / 2);
        played_.push_back({clip ? clip->path : std::string(), position, now_ ? *now_ : 0.0f,
                           positional, channel});
    }
    static constexpr std::size_t kMaxRecorded = 100000;

    Vec2 listener_;
    float effectsVolume_ = 1.0f;
    float ambienceVolume_ = 1.0f;

private:
    std::vector<PlayedSound> played_;
    const float* now_ = nullptr;
};

/// Keeps every play and never makes a sound: the backend of headless runs.
class RecordingAudio final : public AudioOutput {
public:
    void playOneShot(const SoundClip& clip, Vec2 position, bool positional, float,
                     SoundChannel channel) override {
        record(clip, position, positional, channel);
    }
    int startVoice(const SoundClip& clip, bool, float, SoundChannel channel) override {
        record(clip, {}, false, channel);
        voices_.push_back(true);
        return static_cast<int>(voices_.size()) - 1;
    }
    void stopVoice(int voice) override {
        if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[voice] = false;
    }
    bool voicePlaying(int voice) const override {
        return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice];
    }

private:
    std::vector<bool> voices_;
};

}  // namespace engine
