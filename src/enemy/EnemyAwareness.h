#pragma once
// What an enemy is about, as the player is shown it: calm on its route or post, searching
// (investigating a sound, or frozen where it lost its target),
// engaging a target in sight, or dead. Read from the route follower's flags; it changes nothing.

namespace Tarvolin {

class Folow_Point_Control;

enum class Awareness { Calm, Searching, Engaging, Dead };

Awareness awarenessOf(const Folow_Point_Control& enemy);

const char* awarenessName(Awareness awareness);

}  // namespace Tarvolin
