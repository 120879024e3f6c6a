#pragma once
// Sound on a real device through SDL2_mixer. Clips are decoded and converted to the device format
// at their first play and kept while the clip is loaded; a clip that does not decode is noted in
// the log once and stays silent. Positional one-shots and spatial voices are attenuated
// and panned by their distance from the listener (SoundPlacement.h); every sound is scaled by the
// effects or ambience volume. Every play is recorded as well, so the dump is the same with or
// without a device.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

class Log;

class MixerAudio final : public AudioOutput {
public:
    /// The mixer on the default device, or nothing with `error` set when no device opens. Clips
    /// that do not decode are noted in `log`.
    static std::unique_ptr<MixerAudio> open(std::string& error, Log* log = nullptr);
    /// The mixer, or a recording (with a warning in the log) when no device opens.
    static std::unique_ptr<AudioOutput> openOrRecord(Log& log);

    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    void playOneShot(const SoundClip& clip, Vec2 position, bool positional, float volume,
                     SoundChannel channel) override;
    int startVoice(const SoundClip& clip, bool loop, float volume, SoundChannel channel) override;
    void stopVoice(int voice) override;
    bool voicePlaying(int voice) const override;
    void placeVoice(int voice, Vec2 position) override;
    void setListener(Vec2 position) override;
    void setVolumes(float effects, float ambience) override;

    /// What a mixer channel was last set to: volume 0-128, panning 0-255 per side.
    struct ChannelMix {
        int channel = -1;
        int volume = 0;
        int left = 255;
        int right = 255;
    };
    /// The mix of the sound started last, and of a voice (channel -1 when it does not play).
    const ChannelMix& lastStarted() const { return lastStarted_; }
    ChannelMix voiceMix(int voice) const;

private:
    struct Chunk {
        std::weak_ptr<const SoundAsset> clip;
        std::vector<unsigned char> samples;  // in the device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        SoundChannel kind = SoundChannel::Effects;
        float volume = 1.0f;
        bool positional = false;
        Vec2 position;
    };

    MixerAudio(int frequency, unsigned short format, int channels);
    Mix_Chunk* chunkFor(const SoundClip& clip);
    void dropUnloadedClips();
    int freeChannel();
    ChannelMix mixFor(int channel, SoundChannel kind, float volume, bool positional,
                      Vec2 position) const;
    void applyMix(const ChannelMix& mix);
    void remix(int voiceId, Voice& voice);
    float channelVolume(SoundChannel kind) const;
    bool owns(int voiceId, const Voice& voice) const;

    int frequency_;
    unsigned short format_;
    int channels_;
    std::map<const SoundAsset*, Chunk> chunks_;
    Log* log_ = nullptr;  // where clips that do not decode are noted
    std::map<int, Voice> voices_;
    std::vector<int> channelOwner_;  // voice id per mixer channel, -1 for one-shots
    std::vector<ChannelMix> channelMix_;
    int nextVoice_ = 0;
    ChannelMix lastStarted_;
};

}  // namespace engine
