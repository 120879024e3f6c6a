/*
 * Turns Ogg Vorbis and WAV files into sound assets whose samples are decoded only when the asset's
 * decoder is called. Opening picks the format by the file's first four bytes, checks it, fills in
 * rate, channels and frame count, and stores a decoder that holds the path and those figures. The
 * decoder opens the file afresh on each call and refuses it when rate or channels no longer match.
 * Functions that can fail return false or null and put the reason in the caller's error string. A
 * separate helper lists the file names under which an asset may be found.
 */
#include "engine/content/SoundFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

// The order matters: alternatives are offered in this sequence, so Ogg comes before WAV when a
// path has no extension.
constexpr std::array<std::string_view, 2> kSoundExtensions = {".ogg", ".wav"};

// The magic is four characters plus the terminating zero, hence the array of five; only the four
// are compared. A file that cannot be opened or is shorter than four bytes counts as no match.
bool startsWith(const std::string& file, const char (&magic)[5]) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    char head[4] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got == sizeof head && std::memcmp(head, magic, sizeof head) == 0;
}

// Limits are inclusive: 8000 and 192000 Hz both pass. The error is written only when the result is
// false.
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

/// An open Ogg Vorbis file, closed when it goes.
class VorbisFile {
public:
    explicit VorbisFile(const std::string& file) : open_(ov_fopen(file.c_str(), &file_) == 0) {}
    // A copy would share the decoder state, and both destructors would then clear it.
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;
    ~VorbisFile() {
        // Only a successful open leaves something to clear; vorbisfile releases its own state when
        // opening fails.
        if (open_) ov_clear(&file_);
    }
    bool open() const { return open_; }
    OggVorbis_File* get() { return &file_; }

private:
    OggVorbis_File file_;
    bool open_;
};

/// Reads the format and length of an Ogg Vorbis file from its headers, decoding nothing.
bool readVorbisHeader(VorbisFile& vorbis, std::string_view shownAs, SoundAsset& clip,
                      std::string& error) {
    if (!vorbis.open()) {
        error = "cannot decode sound '" + std::string(shownAs) + "': not an Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(vorbis.get(), -1);
    if (!info) {
        error = "cannot decode sound '" + std::string(shownAs) + "': no stream info";
        return false;
    }
    if (!sane(info->rate, info->channels, shownAs, error)) return false;
    // Chained streams may each have their own rate and channel count. With exactly one, the info
    // read above holds for the whole file, and decoding can ignore the section number.
    if (ov_streams(vorbis.get()) != 1) {
        error = "sound '" + std::string(shownAs) + "' holds more than one stream";
        return false;
    }
    const ogg_int64_t frames = ov_pcm_total(vorbis.get(), -1);
    // The limit counts samples over all channels, so a stereo file may have half as many frames as
    // a mono one. The negative case is an error code from the library, not a length.
    if (frames < 0 || frames * info->channels > kMaxSoundSamples) {
        error = frames < 0 ? "cannot decode sound '" + std::string(shownAs) + "': unknown length"
                           : tooLong(shownAs);
        return false;
    }
    clip.sampleRate = static_cast<int>(info->rate);
    clip.channels = info->channels;
    clip.frames = static_cast<std::size_t>(frames);
    return true;
}

/// Decodes the samples of an Ogg Vorbis file whose header gave `expected`; a file that has
/// changed its format since is refused, and no more samples are read than the header promised.
bool decodeVorbis(const std::string& file, const std::string& shownAs, const SoundAsset& expected,
                  std::vector<short>& samples, std::string& error) {
    VorbisFile vorbis(file);
    SoundAsset now;
    if (!readVorbisHeader(vorbis, shownAs, now, error)) return false;
    if (now.sampleRate != expected.sampleRate || now.channels != expected.channels) {
        error = "sound '" + shownAs + "' changed its format since it was loaded";
        return false;
    }
    // The smaller frame count wins: if the header promised 1000 stereo frames and the file now has
    // 1200, 2000 samples are read.
    const std::size_t total =
        std::min(now.frames, expected.frames) * static_cast<std::size_t>(now.channels);
    samples.resize(total);
    std::size_t filled = 0;
    while (filled < total) {
        int section = 0;
        // Asks for signed 16-bit samples in the machine's byte order. One call may return far less
        // than requested, hence the loop; the cap of 65536 bytes also keeps the size within an
        // int.
        const long bytes = ov_read(
            vorbis.get(), reinterpret_cast<char*>(samples.data() + filled),
            static_cast<int>(std::min<std::size_t>((total - filled) * sizeof(short), 65536)),
            SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
        // A hole is a gap in the data that the library can continue after, so it does not end the
        // decoding.
        if (bytes == OV_HOLE) continue;
        if (bytes < 0) {
            error = "cannot decode sound '" + shownAs + "': damaged stream";
            return false;
        }
        if (bytes == 0) break;
        filled += static_cast<std::size_t>(bytes) / sizeof(short);
    }
    // If the stream ended early, this cuts off the zeros left from the first resize.
    samples.resize(filled);
    return true;
}

std::shared_ptr<SoundAsset> openVorbis(const std::string& file, std::string_view shownAs,
                                       std::string& error) {
    auto clip = std::make_shared<SoundAsset>();
    VorbisFile vorbis(file);
    if (!readVorbisHeader(vorbis, shownAs, *clip, error)) return nullptr;
    // The lambda owns its strings, because the view may be gone when it runs. It copies the asset
    // while its decoder is still empty; capturing the shared pointer instead would make the asset
    // keep itself alive.
    clip->decoder = [file, shown = std::string(shownAs), expected = *clip](
                        std::vector<short>& samples, std::string& why) {
        return decodeVorbis(file, shown, expected, samples, why);
    };
    return clip;
}

/// Decodes a PCM WAV file whole into 16-bit samples at its own rate.
bool decodeWav(const std::string& file, std::string_view shownAs, SoundAsset& clip,
               std::vector<short>& samples, std::string& error) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &buffer, &length)) {
        error = "cannot decode sound '" + std::string(shownAs) + "': " + SDL_GetError();
        return false;
    }
    const int channels = format.channels > 1 ? 2 : 1;
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only sample format and channel count are converted.
    SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                      static_cast<Uint8>(channels), format.freq);
    // SDL converts in place, and the data may grow on the way, so the buffer is len_mult times the
    // loaded size.
    std::vector<Uint8> data(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(buffer, buffer + length, data.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = data.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = "cannot convert sound '" + std::string(shownAs) + "'";
        return false;
    }
    // The converted length is set only by a conversion. For example, 1000 bytes of 8-bit mono
    // become 2000 bytes, which is 1000 samples.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    if (bytes / sizeof(short) > static_cast<std::size_t>(kMaxSoundSamples)) {
        error = tooLong(shownAs);
        return false;
    }
    clip.sampleRate = format.freq;
    clip.channels = channels;
    samples.resize(bytes / sizeof(short));
    std::memcpy(samples.data(), data.data(), samples.size() * sizeof(short));
    clip.frames = samples.size() / static_cast<std::size_t>(channels);
    return true;
}

/// A WAV file holds no compressed stream to skip: it is decoded once to check it and learn its
/// length, and again when its samples are asked for. The game ships Ogg Vorbis.
std::shared_ptr<SoundAsset> openWav(const std::string& file, std::string_view shownAs,
                                    std::string& error) {
    auto clip = std::make_shared<SoundAsset>();
    std::vector<short> samples;
    if (!decodeWav(file, shownAs, *clip, samples, error)) return nullptr;
    clip->decoder = [file, shown = std::string(shownAs), expected = *clip](std::vector<short>& into,
                                                                           std::string& why) {
        SoundAsset now;
        // The samples are already in the caller's vector when the format is compared, so they
        // count only if the result is true.
        if (!decodeWav(file, shown, now, into, why)) return false;
        if (now.sampleRate == expected.sampleRate && now.channels == expected.channels) return true;
        why = "sound '" + shown + "' changed its format since it was loaded";
        return false;
    };
    return clip;
}

}  // namespace

// The given path comes first, then the same stem with the other known extensions: "a/shot.wav"
// gives itself and "a/shot.ogg", "a/shot" gives itself, "a/shot.ogg" and "a/shot.wav".
std::vector<std::string> soundFileCandidates(std::string_view assetPath) {
    std::vector<std::string> names{std::string(assetPath)};
    const std::size_t slash = assetPath.rfind('/');
    const std::size_t dot = assetPath.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/shot" has no extension.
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

// The content decides, not the extension, so Ogg data in a file named ".wav" is still opened as
// Vorbis.
std::shared_ptr<SoundAsset> openSoundFile(const std::string& file, std::string_view shownAs,
                                          std::string& error) {
    if (startsWith(file, "OggS")) return openVorbis(file, shownAs, error);
    if (startsWith(file, "RIFF")) return openWav(file, shownAs, error);
    error = "cannot decode sound '" + std::string(shownAs) + "': neither Ogg Vorbis nor WAV";
    return nullptr;
}

}  // namespace engine
