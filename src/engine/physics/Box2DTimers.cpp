// Box2D's step timers.
//
// Box2D times every step, and every island of it, with a timer that reads the wall clock
// (gettimeofday) twice or more each time; the figures go only into the world's profile, which the
// game never reads. With a few dozen awake bodies that was a tenth of a headless frame. These
// definitions take the place of the shared library's own (the program's symbols come before those
// of its shared libraries): the timers read nothing and report no time. Nothing of the simulation
// depends on them. The build leaves this file out when Box2D is linked statically, where the two
// definitions would clash.

#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
