/*
 * Turns a source and a listener position into volume and panning, and plays one-shots as heard
 * from the main camera.
 */
#include "engine/audio/SoundPlacement.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Scene.h"
#include "engine/draw/Camera.h"

namespace engine {

StereoGain placeSound(Vec2 source, Vec2 listener) {
    const float d = distance(source, listener);
    StereoGain gain;
    // At 65 units this gives (120 - 65) / 110 = 0.5.
    gain.volume =
        std::clamp((kSilentDistance - d) / (kSilentDistance - kFullVolumeDistance), 0.0f, 1.0f);
    // A source 40 units to the right has pan 0.5: left falls to 0.5, right stays at 1. The cap is
    // reached at 64 units.
    const float pan = std::clamp((source.x - listener.x) / kFullPanOffset, -kMaxPan, kMaxPan);
    gain.left = std::min(1.0f, 1.0f - pan);
    gain.right = std::min(1.0f, 1.0f + pan);
    return gain;
}

void followMainCamera(const Scene& scene, AudioOutput& output) {
    if (const Camera* camera = Camera::main(scene))
        output.setListener(camera->object().position().xy());
}

void playClipAt(const Scene& scene, const SoundClip& clip, Vec2 position) {
    if (!clip) return;
    AudioOutput& output = scene.audio();
    // Must precede the play, whose mix is worked out once.
    followMainCamera(scene, output);
    output.playOneShot(clip, position, true, 1.0f, SoundChannel::Effects);
}

void playClipAt(Scene& scene, const SoundClip& clip, Vec2 position, std::string_view caption) {
    if (!clip) return;
    playClipAt(scene, clip, position);
    scene.soundCues().raise(caption, position);
}

}  // namespace engine
