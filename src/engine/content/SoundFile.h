#pragma once
// Sound clips on disk: Ogg Vorbis (what the game ships) or PCM WAV. Loading a clip reads its
// format and length; its 16-bit samples are decoded when the mixer first plays it. A level names a
// clip by its path under assets/; the file of that name is used if there is one, else the same name
// with ".ogg", else with ".wav", so the extension may be left out or name the other format.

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

/// The clip in `file` (found on disk), told apart by its content, not its name, with its format
/// and length and a decoder of its samples; `shownAs` names it in errors.
std::shared_ptr<SoundAsset> openSoundFile(const std::string& file, std::string_view shownAs,
                                          std::string& error);

}  // namespace engine
