/*
 * Plays clips on SDL_mixer channels and keeps a table of voices over them. A play takes its
 * samples in the device format from chunkFor(), a channel from freeChannel(), and volume and
 * panning from mixFor(), which applyMix() sets before the channel starts. The mixer hands a
 * channel out again once its sound ends, so channelOwner_ notes which voice last started on each,
 * and owns() is asked before a voice touches its channel. channelOwner_ and channelMix_ are
 * indexed by channel and must grow together with the mixer's channels.
 */
#include "engine/audio/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/SoundPlacement.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kChannelGrowth = 16;

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& error, Log* log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio subsystem: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        // Balances the SDL_InitSubSystem() above; once a MixerAudio exists, its destructor does
        // this instead.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may settle on other values than those asked for, and chunkFor() has to convert to
    // the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    // The constructor sizes channelOwner_ and channelMix_ to this same count.
    Mix_AllocateChannels(kInitialChannels);
    auto mixer = std::unique_ptr<MixerAudio>(new MixerAudio(frequency, format, channels));
    mixer->log_ = log;
    return mixer;
}

std::unique_ptr<AudioOutput> MixerAudio::openOrRecord(Log& log) {
    std::string error;
    if (std::unique_ptr<MixerAudio> mixer = open(error, &log)) return mixer;
    log.warning(error + "; sounds are recorded, not heard");
    return std::make_unique<RecordingAudio>();
}

MixerAudio::MixerAudio(int frequency, unsigned short format, int channels)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      channelOwner_(kInitialChannels, -1),
      channelMix_(kInitialChannels) {}

MixerAudio::~MixerAudio() {
    // Channels are halted first so that none still reads samples that are about to go.
    // Mix_FreeChunk() releases only the chunk, as the samples belong to the entry's vector, and it
    // ignores the null chunk of a clip that failed.
    Mix_HaltChannel(-1);
    for (auto& [asset, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---------------------------------------------------------------------------------------------
// Clips

Mix_Chunk* MixerAudio::chunkFor(const SoundClip& clip) {
    if (!clip || clip->frames == 0 || clip->sampleRate <= 0 || clip->channels <= 0) return nullptr;
    // The key is an address, which a new asset can be given after the old one is freed. An entry
    // therefore counts only while its weak pointer is alive; an expired one is swept out below and
    // made anew.
    if (const auto it = chunks_.find(clip.get()); it != chunks_.end()) {
        if (!it->second.clip.expired()) return it->second.chunk;
    }
    dropUnloadedClips();
    // A clip that does not decode or convert is noted once and stays silent.
    Chunk& entry = chunks_[clip.get()];
    // The entry is in the map before decoding starts, so each early return below leaves a null
    // chunk that the next call finds and returns without trying again.
    entry = Chunk{};
    entry.clip = clip;
    std::string error;
    const std::vector<short> decoded = clip->decode(error);
    if (decoded.empty()) {
        if (log_ && !error.empty()) log_->error(error);
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                          format_, static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    const std::size_t bytes = decoded.size() * sizeof(short);
    // SDL converts in place and needs room for the largest intermediate size: with len_mult 4,
    // 1000 decoded bytes get a 4000-byte buffer, and len_cvt then tells how many of them hold the
    // result.
    entry.samples.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(entry.samples.data(), decoded.data(), bytes);
    std::size_t converted = bytes;
    if (cvt.needed) {
        cvt.buf = entry.samples.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            entry.samples.clear();
            return nullptr;
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    entry.samples.resize(converted);
    entry.samples.shrink_to_fit();
    // The chunk points at the samples without copying them, so it is made only after the last
    // resize and shrink, either of which may move them.
    entry.chunk = Mix_QuickLoad_RAW(entry.samples.data(), static_cast<Uint32>(converted));
    return entry.chunk;
}

// Runs when chunkFor() meets a clip without a live entry; until then the samples of unloaded clips
// stay in memory.
void MixerAudio::dropUnloadedClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);  // halts the channels still playing it
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Channels

int MixerAudio::freeChannel() {
    // Takes any idle channel, and adds 16 at a time when all are busy: 32, 48, 64 and so on up to
    // 256. With 256 sounds playing the result is -1, which callers must check before indexing by
    // it.
    int channel = Mix_GroupAvailable(-1);
    while (channel < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        const int count = static_cast<int>(channelOwner_.size()) + kChannelGrowth;
        Mix_AllocateChannels(count);
        channelOwner_.resize(static_cast<std::size_t>(count), -1);
        channelMix_.resize(static_cast<std::size_t>(count));
        channel = Mix_GroupAvailable(-1);
    }
    return channel;
}

float MixerAudio::channelVolume(SoundChannel kind) const {
    return kind == SoundChannel::Ambience ? ambienceVolume_ : effectsVolume_;
}

// Multiplies the sound's own volume, its kind's volume and the distance gain. A sound at 0.5 on a
// kind set to 0.8, heard from 65 units (gain 0.5), has level 0.2, which becomes 26 of 128.
MixerAudio::ChannelMix MixerAudio::mixFor(int channel, SoundChannel kind, float volume,
                                          bool positional, Vec2 position) const {
    const StereoGain gain = positional ? placeSound(position, listener_) : StereoGain{};
    const float level = std::clamp(volume * channelVolume(kind) * gain.volume, 0.0f, 1.0f);
    ChannelMix mix;
    mix.channel = channel;
    mix.volume = static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
    mix.left = static_cast<int>(std::lround(gain.left * 255.0f));
    mix.right = static_cast<int>(std::lround(gain.right * 255.0f));
    return mix;
}

void MixerAudio::applyMix(const ChannelMix& mix) {
    // A channel keeps its volume from one sound to the next, so it is set anew before every start.
    Mix_Volume(mix.channel, mix.volume);
    Mix_SetPanning(mix.channel, static_cast<Uint8>(mix.left), static_cast<Uint8>(mix.right));
    channelMix_[static_cast<std::size_t>(mix.channel)] = mix;
}

// ---------------------------------------------------------------------------------------------
// Plays

void MixerAudio::playOneShot(const SoundClip& clip, Vec2 position, bool positional, float volume,
                             SoundChannel channel) {
    // Recorded before anything can fail, so plays that find no channel or are out of earshot are
    // listed too.
    record(clip, position, positional, channel);
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    const ChannelMix mix = mixFor(freeChannel(), channel, volume, positional, position);
    if (mix.channel < 0 || mix.volume == 0) return;  // out of channels, or too far to be heard
    applyMix(mix);
    if (Mix_PlayChannel(mix.channel, chunk, 0) < 0) return;
    // Ends the claim of a voice that used this channel earlier; otherwise owns() would take the
    // one-shot for that voice's sound.
    channelOwner_[static_cast<std::size_t>(mix.channel)] = -1;
    lastStarted_ = mix;
}

int MixerAudio::startVoice(const SoundClip& clip, bool loop, float volume, SoundChannel channel) {
    record(clip, {}, false, channel);
    // Voices that ended by themselves are still in the map; sweeping them here keeps it from
    // growing with every start.
    std::erase_if(voices_, [this](const auto& item) { return !owns(item.first, item.second); });
    Mix_Chunk* chunk = chunkFor(clip);
    const int channelIndex = chunk ? freeChannel() : -1;
    if (channelIndex < 0) return -1;
    Voice voice;
    voice.channel = channelIndex;
    voice.kind = channel;
    voice.volume = volume;
    const ChannelMix mix = mixFor(channelIndex, channel, volume, false, {});
    applyMix(mix);
    // The last argument counts repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channelIndex, chunk, loop ? -1 : 0) < 0) return -1;
    // A counter, not the channel number, gives the id, so a caller with the id of an ended voice
    // cannot stop the sound that took over its channel.
    const int id = nextVoice_++;
    channelOwner_[static_cast<std::size_t>(channelIndex)] = id;
    voices_[id] = voice;
    lastStarted_ = mix;
    return id;
}

// If voice 7 ends on channel 3 and a one-shot starts there, the channel is playing but its owner
// is -1, so voice 7 no longer owns it.
bool MixerAudio::owns(int voiceId, const Voice& voice) const {
    return voice.channel >= 0 &&
           channelOwner_[static_cast<std::size_t>(voice.channel)] == voiceId &&
           Mix_Playing(voice.channel) != 0;
}

void MixerAudio::stopVoice(int voiceId) {
    const auto it = voices_.find(voiceId);
    if (it == voices_.end()) return;
    // A voice that has lost its channel is only forgotten, since halting would cut off another
    // sound.
    if (owns(voiceId, it->second)) {
        Mix_HaltChannel(it->second.channel);
        channelOwner_[static_cast<std::size_t>(it->second.channel)] = -1;
    }
    voices_.erase(it);
}

bool MixerAudio::voicePlaying(int voiceId) const {
    const auto it = voices_.find(voiceId);
    return it != voices_.end() && owns(voiceId, it->second);
}

MixerAudio::ChannelMix MixerAudio::voiceMix(int voiceId) const {
    const auto it = voices_.find(voiceId);
    if (it == voices_.end() || !owns(voiceId, it->second)) return {};
    return channelMix_[static_cast<std::size_t>(it->second.channel)];
}

void MixerAudio::placeVoice(int voiceId, Vec2 position) {
    const auto it = voices_.find(voiceId);
    if (it == voices_.end()) return;
    // Stays set, so later setListener() calls remix this voice as well.
    it->second.positional = true;
    it->second.position = position;
    remix(voiceId, it->second);
}

void MixerAudio::remix(int voiceId, Voice& voice) {
    if (!owns(voiceId, voice)) return;
    applyMix(mixFor(voice.channel, voice.kind, voice.volume, voice.positional, voice.position));
}

void MixerAudio::setListener(Vec2 position) {
    // Each playing spatial source sends the camera's position every frame; a repeated one ends
    // here instead of remixing all positional voices. One-shots keep the mix they started with.
    if (position == listener_) return;
    listener_ = position;
    for (auto& [id, voice] : voices_)
        if (voice.positional) remix(id, voice);
}

void MixerAudio::setVolumes(float effects, float ambience) {
    if (effects == effectsVolume_ && ambience == ambienceVolume_) return;
    effectsVolume_ = effects;
    ambienceVolume_ = ambience;
    // Each voice keeps its own unscaled volume, so the new levels are applied afresh and do not
    // pile up over repeated changes.
    for (auto& [id, voice] : voices_) remix(id, voice);
}

}  // namespace engine
