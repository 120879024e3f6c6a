/*
 * Plays one of two ambience clips through a single audio source, chosen by the Street flag. Each
 * tick compares Street with the clip the source holds; on a mismatch it disables the source and
 * clears Play, and those two states together let a later tick start the clip that fits.
 */
#include "world/Sounds_Control.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace Tarvolin {

void Sounds_Control::describe(engine::Describer& v) {
    v.field("insideAudioClip", insideAudioClip);
    v.field("outsideAudioClip", outsideAudioClip);
    v.state("myAudioSours", myAudioSours);
    v.field("Street", Street);
    v.state("Play", Play);
}

void Sounds_Control::onStart() {
    Street = true;
    Play = true;
    myAudioSours = object().getComponent<engine::AudioSource>();
    if (!myAudioSours) return;
    myAudioSours->setClip(outsideAudioClip);
    myAudioSours->setEnabled(true);
}

void Sounds_Control::startClip(const engine::SoundClip& clip) {
    Play = true;
    myAudioSours->setClip(clip);
    myAudioSours->setEnabled(true);
}

void Sounds_Control::onFrameTick() {
    engine::AudioSource* source = myAudioSours.get();
    if (!source) return;
    // This test comes before the mismatch checks, so a source they disable stays silent until the
    // next tick.
    if (!Play && !source->enabled()) startClip(Street ? outsideAudioClip : insideAudioClip);
    if (source->clip() == outsideAudioClip && !Street) {
        source->setEnabled(false);
        Play = false;
    }
    if (source->clip() == insideAudioClip && Street) {
        source->setEnabled(false);
        Play = false;
    }
}

}  // namespace Tarvolin
