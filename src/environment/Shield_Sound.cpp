/*
 * Plays the shield's clip at the shield's own position when the object entering its trigger
 * carries the bullet tag; contacts without an object or with another tag are ignored.
 */
#include "environment/Shield_Sound.h"

#include "engine/audio/SoundPlacement.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "world/WorldNames.h"

namespace Tarvolin {

void Shield_Sound::describe(engine::Describer& v) {
    v.field("shieldHitAudio", shieldHitAudio);
}

void Shield_Sound::onTriggerEntered(const engine::Contact& contact) {
    if (!contact.otherObject || !contact.otherObject->compareTag(Tags::Bullet)) return;
    engine::playClipAt(scene(), shieldHitAudio, object().position().xy());
}

}  // namespace Tarvolin
