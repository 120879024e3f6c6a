#pragma once
// Sound clips on disk: Ogg Vorbis (what the game ships) or PCM WAV, decoded into the 16-bit
// samples that the mixer and the headless recorder share. A level names a clip by its path under
// assets/; the file of that name is used if there is one, else the same name with ".ogg", else
// with ".wav", so the extension may be left out or name the other format.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"

namespace engine {

/// Longest clip that is decoded: ten minutes of stereo at 48 kHz.
constexpr long kMaxSoundSamples = 10L * 60L * 48000L * 2L;

/// The asset paths a clip name may be found under, in the order they are tried.
std::vector<std::string> soundFileCandidates(std::string_view assetPath);

/// Decodes `file` (found on disk) by its content, not its name; `shownAs` names it in errors.
std::shared_ptr<SoundAsset> decodeSoundFile(const std::string& file, std::string_view shownAs,
                                            std::string& error);

}  // namespace engine
