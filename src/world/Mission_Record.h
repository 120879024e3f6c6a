#pragma once
// The tally of one run of a level, kept beside the hub (tag "Respawn") for the debrief: the
// player's shots and the ones that hit an enemy, the enemies killed, how often an enemy spotted
// the player, the grenades thrown and whether the alarm went off. Whoever does the thing tells it
// (the player's soldier, its bullets, the enemies and their vision); the record counts the time
// from its first frame, in game time, so a pause is not counted.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MissionFigures.h"

namespace engine {
class Scene;
}

namespace Tarvolin {

class Scene_Control;

class Mission_Record final : public engine::Component {
    ENGINE_COMPONENT(Mission_Record)
public:
    void describe(engine::Describer& v);

    /// The record on the level's hub, or nothing in a scene without one.
    static Mission_Record* find(engine::Scene& scene);

    void onStart() override;
    void onFrameTick() override;

    void shotFired() { ++shotsFired; }
    void shotHit() { ++shotsHit; }
    void enemyKilled() { ++kills; }
    void playerSeen() { ++timesSeen; }
    void grenadeThrown() { ++grenades; }
    /// The run so far.
    engine::MissionFigures figures() const;

    int shotsFired = 0;
    int shotsHit = 0;
    int kills = 0;
    int timesSeen = 0;
    int grenades = 0;
    bool alarm = false;

private:
    engine::Ref<Scene_Control> hub;
    double startedAt = 0.0;
};

}  // namespace Tarvolin
