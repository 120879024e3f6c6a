#pragma once
// How loud, and from which side, a sound at a world position is heard by the listener (the main
// camera), and the one-shot helper the game plays its clips with.
//
// Volume: full within 10 units of the listener, falling linearly to silence at 120 units.
// Pan: by the horizontal offset, fully to one side at 80 units, and never more than 80 % off
// centre, so that a sound beside the listener is still heard a little in the other ear.

#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class AudioOutput;
class Scene;

struct StereoGain {
    float volume = 1.0f;  // 0 to 1, from the distance
    float left = 1.0f;    // 0 to 1, from the side
    float right = 1.0f;
};

constexpr float kFullVolumeDistance = 10.0f;
constexpr float kSilentDistance = 120.0f;
constexpr float kFullPanOffset = 80.0f;
constexpr float kMaxPan = 0.8f;

StereoGain placeSound(Vec2 source, Vec2 listener);

/// Moves the listener of `output` to the main camera of `scene`, if it has one.
void followMainCamera(const Scene& scene, AudioOutput& output);

/// Plays a clip once at a world position on the scene's effects channel, heard from its main
/// camera.
void playClipAt(const Scene& scene, const SoundClip& clip, Vec2 position);

/// The same, and tells the scene's captions what the sound is (`caption`, a key of the language
/// tables) when a clip plays.
void playClipAt(Scene& scene, const SoundClip& clip, Vec2 position, std::string_view caption);

}  // namespace engine
