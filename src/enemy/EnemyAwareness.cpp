/*
 * Reduces a route follower's flags to one state, and gives each state a word.
 */
#include "enemy/EnemyAwareness.h"

#include "enemy/Folow_Point_Control.h"

namespace Tarvolin {

// The order decides when flags overlap: death comes before the rest, and a target in sight but
// hidden counts as searching, not engaging.
Awareness awarenessOf(const Folow_Point_Control& enemy) {
    if (enemy.death) return Awareness::Dead;
    if (enemy.targetInSight && !enemy.targetHide) return Awareness::Engaging;
    if (enemy.SoundAlarm || enemy.targetHide) return Awareness::Searching;
    return Awareness::Calm;
}

const char* awarenessName(Awareness awareness) {
    switch (awareness) {
        case Awareness::Calm:
            return "calm";
        case Awareness::Searching:
            return "searching";
        case Awareness::Engaging:
            return "engaging";
        case Awareness::Dead:
            return "dead";
    }
    return "";
}

}  // namespace Tarvolin
