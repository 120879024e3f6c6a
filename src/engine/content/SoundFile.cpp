#include "engine/content/SoundFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

constexpr std::array<std::string_view, 2> kSoundExtensions = {".ogg", ".wav"};

bool startsWith(const std::string& file, const char (&magic)[5]) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    char head[4] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got == sizeof head && std::memcmp(head, magic, sizeof head) == 0;
}

bool sane(long rate, long channels, std::string_view shownAs, std::string& error) {
    if (channels < 1 || channels > 2) {
        error = "sound '" + std::string(shownAs) + "' has " + std::to_string(channels) +
                " channels (1 or 2 are played)";
        return false;
    }
    if (rate < 8000 || rate > 192000) {
        error = "sound '" + std::string(shownAs) + "' has a sample rate of " +
                std::to_string(rate) + " Hz (8000 to 192000 are played)";
        return false;
    }
    return true;
}

std::string tooLong(std::string_view shownAs) {
    return "sound '" + std::string(shownAs) + "' is longer than ten minutes";
}

std::shared_ptr<SoundAsset> decodeVorbis(const std::string& file, std::string_view shownAs,
                                         std::string& error) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) {
        error = "cannot decode sound '" + std::string(shownAs) + "': not an Ogg Vorbis stream";
        return nullptr;
    }
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&vorbis};
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || !sane(info->rate, info->channels, shownAs, error)) {
        if (!info) error = "cannot decode sound '" + std::string(shownAs) + "': no stream info";
        return nullptr;
    }
    if (ov_streams(&vorbis) != 1) {
        error = "sound '" + std::string(shownAs) + "' holds more than one stream";
        return nullptr;
    }
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    if (frames < 0 || frames * info->channels > kMaxSoundSamples) {
        error = frames < 0 ? "cannot decode sound '" + std::string(shownAs) + "': unknown length"
                           : tooLong(shownAs);
        return nullptr;
    }
    auto clip = std::make_shared<SoundAsset>();
    clip->sampleRate = static_cast<int>(info->rate);
    clip->channels = info->channels;
    clip->samples.resize(static_cast<std::size_t>(frames * info->channels));
    std::size_t filled = 0;
    const std::size_t total = clip->samples.size();
    while (filled < total) {
        int section = 0;
        const long bytes = ov_read(
            &vorbis, reinterpret_cast<char*>(clip->samples.data() + filled),
            static_cast<int>(std::min<std::size_t>((total - filled) * sizeof(short), 65536)),
            SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
        if (bytes == OV_HOLE) continue;
        if (bytes < 0) {
            error = "cannot decode sound '" + std::string(shownAs) + "': damaged stream";
            return nullptr;
        }
        if (bytes == 0) break;
        filled += static_cast<std::size_t>(bytes) / sizeof(short);
    }
    clip->samples.resize(filled);
    return clip;
}

std::shared_ptr<SoundAsset> decodeWav(const std::string& file, std::string_view shownAs,
                                      std::string& error) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &buffer, &length)) {
        error = "cannot decode sound '" + std::string(shownAs) + "': " + SDL_GetError();
        return nullptr;
    }
    const int channels = format.channels > 1 ? 2 : 1;
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                      static_cast<Uint8>(channels), format.freq);
    std::vector<Uint8> data(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(buffer, buffer + length, data.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = data.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = "cannot convert sound '" + std::string(shownAs) + "'";
        return nullptr;
    }
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    if (bytes / sizeof(short) > static_cast<std::size_t>(kMaxSoundSamples)) {
        error = tooLong(shownAs);
        return nullptr;
    }
    auto clip = std::make_shared<SoundAsset>();
    clip->sampleRate = format.freq;
    clip->channels = channels;
    clip->samples.resize(bytes / sizeof(short));
    std::memcpy(clip->samples.data(), data.data(), clip->samples.size() * sizeof(short));
    return clip;
}

}  // namespace

std::vector<std::string> soundFileCandidates(std::string_view assetPath) {
    std::vector<std::string> names{std::string(assetPath)};
    const std::size_t slash = assetPath.rfind('/');
    const std::size_t dot = assetPath.rfind('.');
    const bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    const std::string_view stem = hasExtension ? assetPath.substr(0, dot) : assetPath;
    const std::string_view extension = hasExtension ? assetPath.substr(dot) : std::string_view{};
    if (hasExtension && std::find(kSoundExtensions.begin(), kSoundExtensions.end(), extension) ==
                            kSoundExtensions.end())
        return names;  // another kind of file: only its own name
    for (const std::string_view other : kSoundExtensions)
        if (other != extension) names.push_back(std::string(stem) + std::string(other));
    return names;
}

std::shared_ptr<SoundAsset> decodeSoundFile(const std::string& file, std::string_view shownAs,
                                            std::string& error) {
    if (startsWith(file, "OggS")) return decodeVorbis(file, shownAs, error);
    if (startsWith(file, "RIFF")) return decodeWav(file, shownAs, error);
    error = "cannot decode sound '" + std::string(shownAs) + "': neither Ogg Vorbis nor WAV";
    return nullptr;
}

}  // namespace engine
